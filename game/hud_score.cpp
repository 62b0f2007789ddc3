// hud_score: the network scoreboard: one row per player, sorted by kills (and laps in a race),
// shown in up to eight lines under three column headers.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/hud_internal.h"
#include "game/net_players.h"
#include "platform/gdi/gdi.h"
#include "qNetwork/qnetwork.h"
#include "qUtil/qutil.h"

namespace hud {

namespace {

// Turns a list of player rows into a fixed grid of text widgets. Adding, updating or removing a
// player changes the rows and then calls Rebuild, which sorts them and refills the lines and
// headers. HudScoreboardSetLayout blends the board's place and size between play and game over and
// rebuilds it too. The texts share one font owned by the board, which Font makes on demand. The
// sorted order is also what HudScoreboardLocalLeads relies on.
const char* Text(int32 id) {
  const char* t = qLocGetText(id);
  return t != nullptr ? t : "";
}

// Rows whose id is the player's, among the first eight.
int32 FindRow(const HudScoreboard& board, const CNetPlayer* player) {
  const int32 n = std::min<int32>(int32(board.rows.size()), kScoreLines);
  for (int32 i = 0; i < n; ++i) {
    if (board.rows[size_t(i)].playerId == u32(player->id)) return i;
  }
  return -1;
}

}  // namespace

HudScoreboard::HudScoreboard() {
  static constexpr const char* kHeaders[3] = {"Player", "Laps", "Kills"};
  static constexpr int32 kAlign[3] = {QGUI_ALIGN_RIGHT, QGUI_ALIGN_CENTRE, QGUI_ALIGN_CENTRE};
  for (int32 c = 0; c < 3; ++c) {
    headers[c].SetText(kHeaders[c]);
    headers[c].align = kAlign[c];
    // Headers and lines start hidden, so nothing shows until Rebuild has a row to put there.
    headers[c].flags |= QGUI_HIDDEN;
    Add(&headers[c]);
  }
  for (auto& line : lines) {
    for (int32 c = 0; c < 3; ++c) {
      line[c].align = kAlign[c];
      line[c].flags |= QGUI_HIDDEN;
      Add(&line[c]);
    }
  }
  SetActive(1);
}

void HudScoreboard::Rebuild() {
  // More kills (a lap counts as a thousand) first; between equals the larger id.
  std::sort(rows.begin(), rows.end(), [](const HudScoreRow& a, const HudScoreRow& b) {
    // With 2 laps and 3 kills the key is 2003, ahead of 1 lap and 999 kills at 1999. std::sort is
    // not stable, so the id decides ties and keeps equal rows from swapping between rebuilds.
    const u32 ka = u32(a.kills) + 1000u * u32(a.laps), kb = u32(b.kills) + 1000u * u32(b.laps);
    return ka != kb ? ka > kb : a.playerId > b.playerId;
  });
  const bool race = Readers().isRace() != 0;
  const HudBoardLayout& l = current;
  const int32 used = std::min<int32>(int32(rows.size()), kScoreLines);
  for (int32 j = 0; j < kScoreLines; ++j) {
    CGuiText* const line = lines[j];
    // Lines past the last row are hidden, which clears the text of a player who has left.
    if (j >= used) {
      for (int32 c = 0; c < 3; ++c) {
        line[c].flags &= QGUI_HIDDEN;
        line[c].Show(false);
      }
      continue;
    }
    const HudScoreRow& row = rows[size_t(j)];
    // The headers sit at boardY and the rows below: with boardY 20 and rowStep 12 the first row is
    // at 32 and the eighth at 116.
    const int32 y = l.boardY + (j + 1) * l.rowStep;
    const int32 xs[3] = {l.boardX, l.boardX + l.col2Offset, l.boardX + l.col3Offset};
    for (int32 c = 0; c < 3; ++c) {
      CGuiText& t = line[c];
      t.SetColours(row.colour, row.colour);
      // Marks the text for redraw in both buffers without changing whether it is hidden.
      t.flags = (t.flags & QGUI_HIDDEN) | QGUI_DIRTY_A | QGUI_DIRTY_B;
      t.SetFontHandle(Font());
      t.SetPosition(xs[c], y);
    }
    line[0].SetText(row.name);
    // A race puts laps in the second column and kills in the third; otherwise kills take the
    // second and the third stays hidden.
    if (race) {
      line[1].Printf("%d", row.laps);
      line[2].Printf("%d", row.kills);
    } else {
      line[1].Printf("%d", row.kills);
    }
    line[0].Show(true);
    line[1].Show(true);
    line[2].Show(race && row.laps >= 0);
  }
  if (rows.empty()) return;
  const int32 xs[3] = {l.boardX, l.boardX + l.col2Offset, l.boardX + l.col3Offset};
  for (int32 c = 0; c < 3; ++c) {
    headers[c].SetFontHandle(Font());
    headers[c].SetPosition(xs[c], l.boardY);
  }
  headers[0].SetText("Player");
  headers[0].Show(true);
  // Shown in brackets after the second header in both modes, so in a race it stands beside the
  // laps.
  const int32 limit = Readers().killLimit();
  if (race) {
    headers[1].Printf("%s(%d)", Text(275), limit);
    headers[2].Printf("%s", Text(276));
    headers[1].Show(true);
    headers[2].Show(true);
  } else {
    headers[1].Printf("%s(%d)", Text(276), limit);
    headers[1].Show(true);
    headers[2].Show(false);
  }
}

HudScoreboard::~HudScoreboard() {
  // The texts are destroyed after this body, so they let go of the font before it is deleted.
  for (CGuiText& t : headers) t.SetFontHandle(nullptr);
  for (auto& line : lines) {
    for (CGuiText& t : line) t.SetFontHandle(nullptr);
  }
  if (font_ != nullptr) plat::GdiDeleteFont(font_);
}

qGuiFont HudScoreboard::Font() {
  // One face for every text of the board, made again only when the layout's size changes.
  if (font_ != nullptr && fontHeight_ == current.fontHeight && fontWidth_ == current.fontWidth) return font_;
  plat::GdiFontDesc d;
  d.face = "Arial";
  d.height = current.fontHeight;
  d.weight = 500;
  d.width = current.fontWidth;
  d.pitchAndFamily = 2;
  plat::GdiFont* const made = plat::GdiCreateFont(d);
  // On failure the old face stays in use, or null if there was none. The stored size is unchanged,
  // so the next call tries again.
  if (made == nullptr) return font_;
  for (CGuiText& t : headers) t.SetFontHandle(made);
  for (auto& line : lines) {
    for (CGuiText& t : line) t.SetFontHandle(made);
  }
  // The old face may go only now that every text holds the new one.
  if (font_ != nullptr) plat::GdiDeleteFont(font_);
  font_ = made;
  fontHeight_ = current.fontHeight;
  fontWidth_ = current.fontWidth;
  return font_;
}

void CHudScoreWidget::Update(float dt) {
  if (IsShown()) board.UpdateAll(dt);
}

}  // namespace hud

using namespace hud;

void HudScoreboardAdd(const CNetPlayer* player) {
  if (g == nullptr || player == nullptr) return;
  // Kills and laps start at zero until HudScoreboardUpdate fills them in.
  HudScoreRow row{};
  row.playerId = u32(player->id);
  // Keeps at most 63 characters of the name, plus the terminator.
  std::snprintf(row.name, sizeof row.name, "%.63s", player->name);
  row.colour = player->colour;
  g->scoreWidget.board.rows.push_back(row);
  g->scoreWidget.board.Rebuild();
}

void HudScoreboardUpdate(const CNetPlayer* player) {
  if (g == nullptr || player == nullptr) return;
  HudScoreboard& board = g->scoreWidget.board;
  const int32 i = FindRow(board, player);
  // The index holds only until Rebuild sorts the rows, so the row is written first.
  if (i >= 0) {
    HudScoreRow& row = board.rows[size_t(i)];
    row.colour = player->colour;
    row.kills = player->kills;
    row.laps = Readers().isRace() != 0 ? player->laps : -1;
  }
  board.Rebuild();
}

void HudScoreboardRemove(const CNetPlayer* player) {
  if (g == nullptr || player == nullptr) return;
  HudScoreboard& board = g->scoreWidget.board;
  const int32 i = FindRow(board, player);
  if (i >= 0) board.rows.erase(board.rows.begin() + i);
  board.Rebuild();
}

// Returns 1 if the local player is in the first row, 0 if another is, and -1 without a state or
// rows.
int32 HudScoreboardLocalLeads() {
  if (g == nullptr || g->scoreWidget.board.rows.empty()) return -1;
  return g->scoreWidget.board.rows.front().playerId == u32(qNetGetPlayerId()) ? 1 : 0;
}

void HudScoreboardSetLayout(float t) {
  if (g == nullptr) return;
  // Must come before the clamp, which would let a NaN through.
  if (!std::isfinite(t)) t = 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  HudScoreboard& board = g->scoreWidget.board;
  // Whole pixels, with the fraction cut off: from 10 to 111 at t 0.25 gives 35.
  auto mix = [t](int32 a, int32 b) { return int32(float(a) + float(b - a) * t); };
  const HudBoardLayout& a = board.inPlay;
  const HudBoardLayout& b = board.gameOver;
  board.current = HudBoardLayout{mix(a.boardX, b.boardX),         mix(a.boardY, b.boardY),
                                 mix(a.rowStep, b.rowStep),       mix(a.col2Offset, b.col2Offset),
                                 mix(a.col3Offset, b.col3Offset), mix(a.fontHeight, b.fontHeight),
                                 mix(a.fontWidth, b.fontWidth)};
  // Moves the texts to the blended places; Font makes a new face if the blended size differs.
  board.Rebuild();
}

void HudScoreboardTick(float dt) {
  if (g != nullptr) g->scoreWidget.Update(dt);
}
