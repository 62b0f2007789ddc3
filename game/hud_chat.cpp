// hud_chat: the kill line of network games and the chat entry: a line typed into the banner with
// the keys taken from their commands until Enter sends it.
#include <cstdio>
#include <cstring>

#include "game/hud_internal.h"
#include "game/net_match.h"
#include "game/net_players.h"
#include "qInput/qinput.h"
#include "qNetwork/qnetwork.h"
#include "qUtil/qutil.h"
#include "qWeapon/qweapon.h"

namespace hud {

namespace {

void ChatKey(int32 keyCode) {
  if (g == nullptr || !g->chatTyping) return;
  const int32 ch = qInKbdKeyToChar(keyCode);
  if (ch == 0) return;
  g->chatBuffer.HandleChar(ch);
  // Enter has sent the line and closed the banner by now.
  if (g != nullptr && g->chatTyping) g->text.SetText(g->chatBuffer.GetText());
}

void TakeKey(int32 keyCode) {
  qInKbdClearKeyCallback(keyCode);
  qInKbdSetKeyCallback(keyCode, ChatKey);
}

// Appends as much of part as the line's room allows.
void Append(char* line, size_t size, const char* part) {
  const size_t used = std::strlen(line);
  if (part == nullptr || used + 1 >= size) return;
  std::snprintf(line + used, size - used, "%s", part);
}

}  // namespace

void CHudChatBuffer::OnEnter() { ChatSend(); }

void ChatLine(const char* name, const char* typed, char line[kChatLine + 1]) {
  line[0] = '\0';
  Append(line, kChatLine + 1, name != nullptr ? name : "");
  Append(line, kChatLine + 1, ":");
  Append(line, kChatLine + 1, typed);
}

void ChatSend() {
  g->chatTyping = 0;
  qInCmdMapPop();
  HudCloseBanner();
  const char* typed = g->chatBuffer.GetText();
  if (typed == nullptr || typed[0] == '\0') return;
  char line[kChatLine + 1];
  const CNetPlayer* local = NetFindPlayer(qNetGetPlayerId());
  ChatLine(local != nullptr ? local->name : "", typed, line);
  HudPostChatLine(line, 5.0f);
  NetSendChat(line);
}

}  // namespace hud

using namespace hud;

void HudShowKillLine(const CNetPlayer* killer, const WeaponDef* weapon, const CNetPlayer* victim) {
  if (g == nullptr) return;
  const char* verb = weapon != nullptr ? weapon->killVerb : qLocGetText(595);
  if (verb == nullptr) verb = "";
  // Cut to 79 characters.
  char line[kKillLine] = "";
  for (const char* part : {killer != nullptr ? killer->name : "", " ", verb, " ", victim != nullptr ? victim->name : ""}) {
    Append(line, sizeof line, part);
  }
  HudPostMessage(line, 2.0f);
}

void HudBeginChatEntry() {
  if (g == nullptr || CfgGetNetwork() == 0 || g->chatTyping) return;
  HudShowBanner(nullptr, "Message", "", 0.0f);
  g->chatTyping = 1;
  g->chatBuffer.SetCapacity(kChatCapacity);
  g->chatBuffer.SetText("");
  qInCmdMapPush(nullptr);
  for (int32 scan = 2; scan <= 53; ++scan) {
    if (scan == 15) continue;  // Tab keeps its command
    TakeKey(scan);
    TakeKey(scan | QIN_KEY_SHIFT);
  }
  TakeKey(57);
}
