// mp_sessions: the Multi Player Sessions dialog (resource 136), where a player names himself and
// hosts a new game or picks a session to join, and the online service's start (the network
// services' version check and the lobby).
// Until network play's screens are built the dialog lists no session and offers only Cancel,
// the version check declines and the lobby sets up no game.
// Main thread only.
#pragma once

#include <string>

#include "platform/afx/dialog.h"
#include "qNetwork/qnetwork.h"
#include "qtypes.h"

class CMultiPlayerSessionsDlg : public plat::afx::Dialog {
 public:
  enum : int32 { kResource = 136 };
  CMultiPlayerSessionsDlg();

  // What the dialog chose when it ended with OK.
  int32 hostNew = 0;        // 1: host a new game; 0: join `session`
  std::string playerName;   // the name typed
  NetSessionRequest session{};  // the session picked, with its game settings (user1 the world)
};

// The network services' version check of the online start: true when they will do. caption and
// format are the message texts of the box that says why not.
bool OnlineCheckWinsock(int32 captionText, int32 formatText);
// Runs the online lobby; true with the arena of the game it set up.
bool OnlineRunLobby(int32* arena);
