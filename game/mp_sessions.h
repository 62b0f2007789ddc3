// mp_sessions: the Multi Player Sessions dialog (resource 136), where a player names himself,
// picks a connection and hosts a new game or picks a session to join; the network services'
// version check; and the online service's start (the lobby).
//
// The dialog's logic drives the session layer (qNetwork) directly and is run headless by tests
// through the dialog service's script back end. While open it refreshes the session list once a
// second (a timer on the program clock, checked on every pass of the modal loop) and installs the
// question for the host's address that a TCP/IP enumeration asks.
// Until the lobby is built it sets up no game.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/dialog.h"
#include "qNetwork/qnetwork.h"
#include "qtypes.h"

class CMultiPlayerSessionsDlg : public plat::afx::Dialog {
 public:
  enum : int32 {
    kResource = 136,
    kNewGameResource = 146,  // the "New Game" dialog object, made and never shown
    kName = 1048,
    kConnections = 1114,
    kSessions = 1040,
    kPlay = 1,
    kNewGame = 1030,
    kHelp = 1029,
    kNameLimit = 21,
    kTimerMs = 1000,
  };
  CMultiPlayerSessionsDlg();
  ~CMultiPlayerSessionsDlg() override;

  // What the dialog chose when it ended with OK.
  int32 hostNew = 0;            // 1: host a new game; 0: join `session`
  int32 modem = 0;              // the chosen connection is a modem
  int32 sessionCount = 0;       // sessions last enumerated
  std::string playerName;       // the name typed, trimmed
  NetSessionRequest session{};  // the session picked, with its game settings (user1 the world)
  bool TimerRunning() const { return timerOn_; }

 protected:
  BOOL OnInitDialog() override;
  void OnCommand(int32 id) override;
  void OnChange(int32 id) override;
  void OnIdle() override;

 private:
  void ChooseConnection();
  int32 EnumerateSessions();
  bool CheckName();
  void Play();
  void NewGame();
  void StartTimer();
  void StopTimer() { timerOn_ = false; }

  std::vector<const NetConnection*> connections_;  // item data per line of kConnections
  std::vector<int32> sessionIndex_;                // item data per line of kSessions
  bool timerOn_ = false;
  uint32 timerStart_ = 0;
};

// Asks for the host's address of a TCP/IP game (empty: the local network); false when the user
// cancelled. KORVEL_NET_ADDRESS, when set, answers without asking.
bool MpAskHostAddress(std::string* address);

// The network services' version check: nonzero when version 2.0 is there or the user, told in a
// Yes/No warning box (caption and format are message texts; the format gets the major and minor
// version found), chose to go on.
int32 CheckWinsockVersion(int32 captionText, int32 formatText);
// Tests: the version the services report (2.0 by default; sockets here need no start-up).
void MpSetReportedWinsockVersion(int32 major, int32 minor);
// Returns the module to its initial state: the reported version 2.0, the dialog's once-per-run
// version check not yet made.
void MpSessionsShutdown();

// Runs the online lobby; true with the arena of the game it set up.
bool OnlineRunLobby(int32* arena);
