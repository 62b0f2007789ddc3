// The scoreboard's order, its race columns and layouts, the game timer's text and running, and
// its save chunk through the save registry, whole and damaged.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "game/mission.h"
#include "game/net_players.h"
#include "platform/bytes/bytes.h"
#include "qNetwork/qnetwork.h"
#include "save/qsave.h"
#include "tests/support/qbd_fixtures.h"
#include "tests/game/hud/hud_fixture.h"

namespace hudtest {
namespace {

// The readers are plain function pointers and can capture nothing, so the race switch has to be a
// global that Race returns.
int32 g_race = 0;
int32 Race() { return g_race; }
int32 Limit() { return 12; }

class Score : public HudTest {
 protected:
  void SetUp() override {
    Start();
    // The global outlives a test, and the race test leaves it at 1.
    g_race = 0;
    const HudGameReaders readers = {nullptr, nullptr, Race, Limit};
    HudSetGameReaders(&readers);
  }
  CNetPlayer* Player(int32 id, const char* name, int32 kills = 0, int32 laps = 0) {
    // Each player is allocated on its own, so the pointers handed out stay valid when the vector
    // grows.
    players_.push_back(std::make_unique<CNetPlayer>());
    CNetPlayer* p = players_.back().get();
    p->id = id;
    std::snprintf(p->name, sizeof p->name, "%s", name);
    p->kills = kills;
    p->laps = laps;
    p->colour = 0x0000FF;
    return p;
  }
  // The ids in the board's present row order, top row first.
  static std::vector<u32> Order() {
    std::vector<u32> ids;
    for (const auto& row : S().scoreWidget.board.rows) ids.push_back(row.playerId);
    return ids;
  }
  static hud::HudScoreboard& Board() { return S().scoreWidget.board; }

 private:
  // Destroyed with the fixture object, after TearDown has closed the HUD, so the players outlive
  // the board that was given them.
  std::vector<std::unique_ptr<CNetPlayer>> players_;
};

TEST_F(Score, MoreKillsFirstThenTheLargerId) {
  // Ids 5 and 9 tie at 3 kills and are added smaller id first, so the expected 2, 9, 5 needs both
  // the kill count and the tie rule.
  CNetPlayer* const players[] = {Player(5, "five", 3), Player(9, "nine", 3), Player(2, "two", 4)};
  for (CNetPlayer* p : players) HudScoreboardAdd(p);
  for (CNetPlayer* p : players) HudScoreboardUpdate(p);
  EXPECT_EQ(Order(), (std::vector<u32>{2, 9, 5}));
  EXPECT_STREQ(Board().lines[0][0].text, "two");
  EXPECT_STREQ(Board().lines[0][1].text, "4");
  EXPECT_FALSE(Board().lines[0][2].IsShown());  // no laps outside a race
  EXPECT_FALSE(Board().lines[3][0].IsShown());
  EXPECT_STREQ(Board().headers[1].text, "Kills(12)");
  EXPECT_FALSE(Board().headers[2].IsShown());
  // Rows 1..3 at the in-play layout's row steps below the headers.
  EXPECT_EQ(Board().lines[1][0].y, 30 + 2 * 12);
  // The in-play board's left edge, 100, plus the second column's offset, 35, both from the STATS
  // entry.
  EXPECT_EQ(Board().lines[1][1].x, 100 + 35);
  // A player without a row changes none; the first player's row goes with it.
  CNetPlayer* stranger = Player(77, "stranger", 500);
  // With 500 kills this player would top the board if an update could create a row.
  HudScoreboardUpdate(stranger);
  HudScoreboardRemove(stranger);
  EXPECT_EQ(Order(), (std::vector<u32>{2, 9, 5}));
  HudScoreboardRemove(players[2]);
  EXPECT_EQ(Order(), (std::vector<u32>{9, 5}));
  EXPECT_FALSE(Board().lines[2][0].IsShown());
}

TEST_F(Score, InARaceALapOutweighsKills) {
  g_race = 1;
  CNetPlayer* lapper = Player(3, "lapper", 0, 1);
  // Both the 999 kills and the larger id would put this player first outside a race.
  CNetPlayer* killer = Player(4, "killer", 999, 0);
  HudScoreboardAdd(killer);
  HudScoreboardAdd(lapper);
  HudScoreboardUpdate(killer);
  HudScoreboardUpdate(lapper);
  EXPECT_EQ(Order(), (std::vector<u32>{3, 4}));
  // In a race the second column holds the laps and the third the kills, and the limit in brackets
  // moves to the laps header.
  EXPECT_STREQ(Board().lines[0][1].text, "1");
  EXPECT_STREQ(Board().lines[0][2].text, "0");
  EXPECT_TRUE(Board().lines[0][2].IsShown());
  EXPECT_STREQ(Board().headers[1].text, "Laps(12)");
  EXPECT_STREQ(Board().headers[2].text, "Kills");
}

TEST_F(Score, WithoutReadersTheMissionTellsTheRace) {
  // Null drops the readers installed by SetUp, so the race flag and the limit come from the
  // mission's state.
  HudSetGameReaders(nullptr);
  CMission::State().isRace = 1;
  CMission::State().killLimit = 5;
  HudScoreboardAdd(Player(3, "racer"));
  EXPECT_STREQ(Board().headers[1].text, "Laps(5)");
  // The mission's state is shared beyond this test, so it is put back. The check above is an
  // EXPECT, which lets these lines run even when it fails.
  CMission::State().isRace = 0;
  CMission::State().killLimit = 0;
}

TEST_F(Score, LeaderAndLayout) {
  // An empty board has no leader, which is told apart from 0, another player leading.
  EXPECT_EQ(HudScoreboardLocalLeads(), -1);
  // One more than the local id, so the only row cannot be the local player's.
  HudScoreboardAdd(Player(qNetGetPlayerId() + 1, "other"));
  EXPECT_EQ(HudScoreboardLocalLeads(), 0);
  HudScoreboardSetLayout(0.5f);
  EXPECT_EQ(Board().current.boardX, 200);  // 100 + (301 - 100) x 0.5, truncated
  // Halfway between the font heights 8 and 16 of the STATS entry.
  EXPECT_EQ(Board().current.fontHeight, 12);
  HudScoreboardSetLayout(1.0f);
  EXPECT_EQ(Board().current.boardX, 301);
  EXPECT_EQ(Board().lines[0][0].x, 301);
  // No number counts as 0 and gives the in-play layout.
  HudScoreboardSetLayout(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Board().current.boardX, 100);
}

TEST_F(Score, TimerTexts) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{3725.5f, "01:02:05"}, {59.99f, "00:00:59"}, {-0.5f, "00:00:00"}, {1e10f, "00:00:00"},
               {-1e10f, "00:00:00"},  {std::numeric_limits<float>::quiet_NaN(), "00:00:00"},
               {std::numeric_limits<float>::infinity(), "00:00:00"}};
  for (const auto& c : cases) {
    // The text is set by this call itself, with no frame drawn. 3725.5 s is 1 h, 2 min and 5 s
    // with the fraction dropped; negative, huge and non-finite values show zero.
    HudTimerSetTimeAndRate(c.value, 1.0f);
    EXPECT_STREQ(S().timer.text, c.text) << c.value;
  }
}

TEST_F(Score, TimerCountsDownAtItsRate) {
  HudShow();
  HudTimerSetTimeAndRate(600.0f, -1.0f);
  Frames(1.0f);
  EXPECT_STREQ(S().timer.text, "00:10:00");  // stopped until it runs
  HudTimerRun(1);
  // Sixteen frames of 0.125 s at rate -1 take 600 down to 598, which is 9 min 58 s.
  Frames(2.0f);
  EXPECT_STREQ(S().timer.text, "00:09:58");
  EXPECT_FLOAT_EQ(HudTimerGetTime(), 598.0f);
  // A time set alone shows at the next running update.
  HudTimerRun(0);
  HudTimerSetTime(100.0f);
  Frames(0.5f);
  EXPECT_STREQ(S().timer.text, "00:09:58");
  HudTimerRun(1);
  HudTimerSetTimeAndRate(100.0f, 1.9f);  // the rate truncated to 1
  Frames(1.0f);
  EXPECT_STREQ(S().timer.text, "00:01:41");
}

TEST_F(Score, TimerChunkRoundTripAndDamagedChunks) {
  HudTimerSetTimeAndRate(123.5f, 1.0f);
  const std::string path = (Dir().path() / "saved.qbd").string();
  ASSERT_EQ(qSaveWrite(path.c_str()), 1);
  // A different time, so that the 123.5 found after reading can only come from the file.
  HudTimerSetTimeAndRate(7.0f, 1.0f);
  HudShow();
  ASSERT_EQ(HudShowBanner(nullptr, "Title", "Text", 0.0f), 1);
  // Nine frames, 1.125 s, carry the banner past its opening into state 2, so the change to 3 below
  // is the load's doing.
  Frames(1.1f);
  ASSERT_EQ(S().bannerState, 2);
  ASSERT_EQ(qSaveRead(path.c_str()), 1);
  EXPECT_FLOAT_EQ(HudTimerGetTime(), 123.5f);
  EXPECT_STREQ(S().timer.text, "00:02:03");
  EXPECT_EQ(S().bannerState, 3);  // a load closes the banner
  // Chunks too short to hold the value change nothing; a longer one gives its first four bytes.
  auto load = [&](const std::string& bytes) {
    // Writes an archive with the timer's chunk alone and reads it through the registry. The read
    // has to return 1 even when the chunk is unusable.
    const std::string saved = (Dir().path() / "chunk.qbd").string();
    ASSERT_TRUE(ktest::WriteArchive(saved, {{"HUDTimer/TimerData", bytes}}));
    ASSERT_EQ(qSaveRead(saved.c_str()), 1);
  };
  load("");
  load("abc");
  EXPECT_FLOAT_EQ(HudTimerGetTime(), 123.5f);
  u8 five[5] = {};
  // Stored as little-endian bytes, the chunk's own order, whatever the host's.
  plat::StoreF32LE(five, 42.0f);
  five[4] = 0xEE;
  load(std::string(reinterpret_cast<const char*>(five), 5));
  EXPECT_FLOAT_EQ(HudTimerGetTime(), 42.0f);
  plat::StoreF32LE(five, std::numeric_limits<float>::quiet_NaN());
  // Only four bytes are passed, leaving out the extra one; a stored value that is no number loads
  // as 0.
  load(std::string(reinterpret_cast<const char*>(five), 4));
  EXPECT_EQ(HudTimerGetTime(), 0.0f);
  // A saved game written while no HUD exists holds no timer; the handler stays harmless.
  HudDestroy();
  EXPECT_EQ(qSaveWrite(path.c_str()), 1);
  EXPECT_EQ(qSaveRead(path.c_str()), 1);
}

}  // namespace
}  // namespace hudtest
