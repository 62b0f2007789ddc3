// mp_sessions: the sessions dialog, the version check and the online start.
#include "game/mp_sessions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <numeric>

#include "game/KorvelFrame.h"
#include "game/cfg.h"
#include "platform/clock/clock.h"
#include "platform/messages/messages.h"
#include "platform/msgbox/msgbox.h"
#include "platform/net/net.h"
#include "qUtil/qutil.h"

namespace {

using plat::afx::ControlKind;
using plat::afx::DialogControl;
using plat::afx::DialogTemplate;

// Lets the player pick a connection, then join a listed session or host a new one. Choosing a
// connection selects it in the network layer and lists its sessions, which a timer polled from
// OnIdle keeps fresh. Play and NewGame leave their result in session, hostNew, modem and
// playerName, then close the dialog with OK. The lists are sorted for display, so connections_ and
// sessionIndex_ translate a line back to its entry and must be rebuilt together with their list.
// The Winsock version and its once-per-run flag are shared by all dialogs.
int32 g_winsockMajor = 2, g_winsockMinor = 0;
bool g_winsockChecked = false;  // the dialog's check, once per run

std::string Text(int32 id) {
  const char* t = qLocGetText(id);
  return t != nullptr ? t : std::string();
}

DialogTemplate SessionsTemplate() {
  using D = CMultiPlayerSessionsDlg;
  DialogTemplate t;
  t.id = D::kResource;
  t.caption = "Multi Player Sessions";
  t.width = 260;
  t.height = 170;
  t.controls = {
      {ControlKind::kText, 1000, "Player name:", 8, 10, 60, 10, 0},
      {ControlKind::kEdit, D::kName, "", 70, 8, 120, 12, 0},
      {ControlKind::kText, 1001, "Connection:", 8, 28, 60, 10, 0},
      {ControlKind::kChoice, D::kConnections, "", 70, 26, 180, 60, 0},
      {ControlKind::kText, 1002, "Game sessions:", 8, 46, 80, 10, 0},
      {ControlKind::kList, D::kSessions, "", 8, 58, 190, 100, 0},
      {ControlKind::kButton, D::kPlay, "Play", 204, 58, 50, 14, plat::afx::kCtlDefault},
      {ControlKind::kButton, D::kNewGame, "New Game...", 204, 76, 50, 14, 0},
      {ControlKind::kButton, plat::afx::kIdDlgCancel, "Cancel", 204, 94, 50, 14, 0},
      {ControlKind::kButton, D::kHelp, "Help", 204, 144, 50, 14, 0},
  };
  return t;
}

DialogTemplate AddressTemplate() {
  DialogTemplate t;
  t.id = 137;
  t.caption = "Host Address";
  t.width = 200;
  t.height = 70;
  t.controls = {
      {ControlKind::kText, 1000, "The host's address (empty: the local network):", 8, 8, 184, 10, 0},
      {ControlKind::kEdit, 1001, "", 8, 22, 184, 12, 0},
      {ControlKind::kButton, plat::afx::kIdDlgOk, "OK", 86, 46, 50, 14, plat::afx::kCtlDefault},
      {ControlKind::kButton, plat::afx::kIdDlgCancel, "Cancel", 142, 46, 50, 14, 0},
  };
  return t;
}

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

std::string Trim(const std::string& s) {
  const char* blanks = " \t\r\n";
  const size_t a = s.find_first_not_of(blanks);
  if (a == std::string::npos) return {};
  // For "  Bob " the first kept position is 2 and the last is 4, so three characters are copied.
  return s.substr(a, s.find_last_not_of(blanks) - a + 1);
}

// Fills a sorted list control from (text, data) pairs; the data in line order.
template <typename T>
std::vector<T> FillSorted(plat::afx::Dialog& d, int32 id, std::vector<std::pair<std::string, T>> items) {
  // Only the text is compared, so equal names keep their incoming order. The returned data follows
  // the same order as the lines added, which lets a line number index it directly.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  d.ListClear(id);
  std::vector<T> data;
  for (auto& [text, value] : items) {
    d.ListAdd(id, text);
    data.push_back(value);
  }
  return data;
}

}  // namespace

CMultiPlayerSessionsDlg::CMultiPlayerSessionsDlg() : Dialog(SessionsTemplate()) { session.index = -1; }

CMultiPlayerSessionsDlg::~CMultiPlayerSessionsDlg() {
  StopTimer();
  // The prompt hook is installed by OnInitDialog and must not outlive the dialog.
  plat::NetSetAddressPrompt({});
}

BOOL CMultiPlayerSessionsDlg::OnInitDialog() {
  plat::NetSetAddressPrompt(MpAskHostAddress);
  SetItemText(kName, CfgGetPlayerName());
  hostNew = modem = sessionCount = 0;
  session = NetSessionRequest{};
  // An index of -1 means no session has been chosen yet; Play replaces it.
  session.index = -1;
  std::vector<std::pair<std::string, const NetConnection*>> items;
  int32 count = 0;
  const NetConnection* list = qNetGetConnections(&count);
  for (int32 i = 0; i < count; ++i) {
    const std::string& name = list[i].name;
    if (Contains(name, "IPX") || Contains(name, "TCP/IP") || Contains(name, "Modem")) items.emplace_back(name, &list[i]);
  }
  // The null pointer marks a line that is no connection; ChooseConnection disables both buttons
  // when it is selected.
  items.emplace_back(Text(273), nullptr);
  connections_ = FillSorted(*this, kConnections, std::move(items));
  ListSelect(kConnections, 0);
  EnableItem(kPlay, false);
  EnableItem(kNewGame, false);
  SetItemText(kPlay, Text(55));
  return TRUE;
}

void CMultiPlayerSessionsDlg::OnChange(int32 id) {
  if (id == kConnections) {
    ChooseConnection();
  } else if (id == kName) {
    const std::string text = GetItemText(kName);
    if (text.size() > static_cast<size_t>(kNameLimit)) SetItemText(kName, text.substr(0, kNameLimit));
  }
}

void CMultiPlayerSessionsDlg::OnCommand(int32 id) {
  switch (id) {
    case kPlay:
      Play();
      break;
    case kNewGame:
      NewGame();
      break;
    case kHelp:
      KorvelOpenManual(nullptr);
      break;
    default:
      Dialog::OnCommand(id);
  }
}

void CMultiPlayerSessionsDlg::OnIdle() {
  if (!timerOn_ || plat::ClockMilliseconds() - timerStart_ < static_cast<uint32>(kTimerMs)) return;
  // Restarted before the enumeration, so the time the enumeration takes counts towards the next
  // interval.
  timerStart_ = plat::ClockMilliseconds();
  EnumerateSessions();
}

void CMultiPlayerSessionsDlg::StartTimer() {
  timerOn_ = true;
  timerStart_ = plat::ClockMilliseconds();
}

void CMultiPlayerSessionsDlg::ChooseConnection() {
  // Stopped first, so the early returns below do not leave the previous connection's sessions
  // being refreshed.
  StopTimer();
  const int32 line = ListSelection(kConnections);
  if (line < 0 || static_cast<size_t>(line) >= connections_.size()) return;
  const NetConnection* c = connections_[static_cast<size_t>(line)];
  if (c == nullptr) {
    EnableItem(kPlay, false);
    EnableItem(kNewGame, false);
    return;
  }
  if (Contains(c->name, "TCP/IP") && !g_winsockChecked) {
    // Set before the question is asked, so the answer is not requested again in this run. A No
    // puts the selection back on the first line and leaves the network connection unselected.
    g_winsockChecked = true;
    if (CheckWinsockVersion(18, 38) == 0) {
      ListSelect(kConnections, 0);
      EnableItem(kPlay, false);
      EnableItem(kNewGame, false);
      return;
    }
  }
  qNetSelectConnection(c);
  if (Contains(c->name, "Modem")) {
    // A modem line is not enumerated here, since Play does that on demand. The old lines and their
    // indices go together, and Play is enabled although the list is empty.
    ListClear(kSessions);
    sessionIndex_.clear();
    EnableItem(kPlay, true);
    SetItemText(kPlay, Text(53));
    SetItemText(kNewGame, Text(54));
    EnableItem(kNewGame, true);
    modem = 1;
    return;
  }
  // Zero sessions still starts the timer, so games that appear later get listed; only a negative
  // result leaves it off.
  if (EnumerateSessions() >= 0) StartTimer();
  EnableItem(kNewGame, true);
  SetItemText(kPlay, Text(55));
  SetItemText(kNewGame, Text(56));
  modem = 0;
}

// Rebuilds the session list and returns the network layer's own count, negative on failure, while
// sessionCount is held at zero or more. The selected line is remembered by its text because
// sorting and new sessions can move it.
int32 CMultiPlayerSessionsDlg::EnumerateSessions() {
  const int32 n = qNetEnumSessions();
  const int32 selected = ListSelection(kSessions);
  const std::string remembered = selected >= 0 ? ListText(kSessions, selected) : std::string();
  sessionCount = std::max<int32>(n, 0);
  if (sessionCount == 0) {
    ListClear(kSessions);
    sessionIndex_.clear();
    // Play sets the modem setting before it enumerates, so an empty result there leaves the button
    // usable for another try.
    if (CfgGetNetworkModem() == 0) EnableItem(kPlay, false);
    return n;
  }
  std::vector<std::pair<std::string, int32>> items;
  const std::string format = Text(274);
  for (int32 i = 0; i < sessionCount; ++i) {
    const char* name = qNetGetSessionName(i);
    int32 current = 0, maximum = 0;
    qNetGetSessionPlayers(i, &current, &maximum);
    std::string line;
    if (!plat::MessageFormat(&line, format.c_str(), name != nullptr ? name : "", maximum, current)) line = name;
    items.emplace_back(line, i);
  }
  sessionIndex_ = FillSorted(*this, kSessions, std::move(items));
  int32 pick = 0;
  for (int32 i = 0; i < ListCount(kSessions); ++i) {
    // With no line of the same text the pick stays at 0; among identical lines the last one wins.
    if (!remembered.empty() && ListText(kSessions, i) == remembered) pick = i;
  }
  ListSelect(kSessions, pick);
  EnableItem(kPlay, true);
  return n;
}

// Writes the trimmed name back into the field, and sets playerName only when something is left of
// it.
bool CMultiPlayerSessionsDlg::CheckName() {
  const std::string name = Trim(GetItemText(kName));
  SetItemText(kName, name);
  if (name.empty()) {
    plat::MsgBoxShow(nullptr, Text(23), Text(24), plat::kMbIconError);
    return false;
  }
  playerName = name;
  return true;
}

void CMultiPlayerSessionsDlg::Play() {
  if (!CheckName()) return;
  if (modem != 0) {
    // Must precede the enumeration, which reads this setting when it finds no sessions.
    CfgSetNetworkModem(1);
    if (EnumerateSessions() >= 0) {
      qNetGetEnumSessionSettings(0, &session);
      session.index = 0;
      EndDialog(plat::afx::kIdDlgOk);
    }
    return;
  }
  CfgSetNetworkModem(0);
  StopTimer();
  const int32 line = ListSelection(kSessions);
  if (line < 0 || static_cast<size_t>(line) >= sessionIndex_.size()) return;
  // The line is translated to the enumeration index first, because the list is sorted.
  qNetGetEnumSessionSettings(sessionIndex_[static_cast<size_t>(line)], &session);
  EndDialog(plat::afx::kIdDlgOk);
}

void CMultiPlayerSessionsDlg::NewGame() {
  if (!CheckName()) return;
  if (modem != 0) {
    NetSessionRequest request{256, 0, 10, 10, -1, 2, "ModemSession"};
    // The modem session is created while the dialog is still open, so a failure leaves hostNew at
    // 0 and the player can try again. On other connections only hostNew is set and nothing is
    // created here.
    if (qNetCreateSession(&request) == 1) {
      CfgSetNetwork(1);
      CfgSetNetworkModem(1);
      // The name typed now: the setting still holds the one of the last run.
      qNetCreatePlayer(playerName.c_str());
      hostNew = 1;
    }
  } else {
    StopTimer();
    hostNew = 1;
  }
  if (hostNew != 0) EndDialog(plat::afx::kIdDlgOk);
}

bool MpAskHostAddress(std::string* address) {
  // A non-empty environment value answers without showing the dialog.
  if (const char* env = std::getenv("KORVEL_NET_ADDRESS"); env != nullptr && *env != '\0') {
    *address = env;
    return true;
  }
  plat::afx::Dialog ask(AddressTemplate());
  // Cancel returns false and leaves the address untouched, whereas OK with an empty field returns
  // true with an empty address.
  if (ask.DoModal() != plat::afx::kIdDlgOk) return false;
  *address = Trim(ask.GetItemText(1001));
  return true;
}

int32 CheckWinsockVersion(int32 captionText, int32 formatText) {
  if (g_winsockMajor == 2 && g_winsockMinor == 0) return 1;
  std::string text;
  if (!plat::MessageFormat(&text, Text(formatText).c_str(), g_winsockMajor, g_winsockMinor)) text = Text(formatText);
  plat::MsgBeep(plat::kMbIconWarning);
  const int answer =
      plat::MsgBoxShow(nullptr, text, Text(captionText), plat::kMbYesNo | plat::kMbIconWarning);
  return answer == plat::kIdYes ? 1 : 0;
}

void MpSetReportedWinsockVersion(int32 major, int32 minor) {
  g_winsockMajor = major;
  g_winsockMinor = minor;
}

// Puts back the starting values, so the next TCP/IP choice runs the check again.
void MpSessionsShutdown() {
  MpSetReportedWinsockVersion(2, 0);
  g_winsockChecked = false;
}

bool OnlineRunLobby(int32*) { return false; }
