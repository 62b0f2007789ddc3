// The mission's chunks: a round trip, the refusals of a damaged chunk (nothing of it applied,
// the read stopped), a saved game opened from the menus, and one of another mission read while a
// mission runs, which loads that mission inside the read.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/bytes/bytes.h"
#include "qClass/qclass.h"
#include "qUtil/qarchive.h"
#include "tests/game/mission/mission_fixture.h"

namespace {

using ktest::MissionSceneScript;

// The tests write or build saved-game bytes, feed them through the mission's read handlers, and
// compare the global mission state afterwards. Full round trips go through qSaveWrite and
// qSaveRead, for which the handlers must be registered first, while the refusal tests call the
// chunk readers directly with bytes of a chosen length. Load brings a mission up, Fill puts
// recognizable values into the state, and ExpectFilled checks them again after a read. The state
// outlives a save and a load, so a test clears or replaces it in between to prove that the values
// came from the saved game.
class MissionSave : public ktest::MissionTest {
 protected:
  std::string SavePath() const { return (tmp_.path() / "game.sav").string(); }
  // The mission number and its data paths are set before the scene and contents load. A failed
  // ASSERT leaves only this helper, and the calling test carries on.
  void Load(int n) {
    CMission::SetMission(n, 1);
    SetMissionDataPaths(n);
    ASSERT_EQ(CMission::LoadScene(), 1);
    ASSERT_EQ(CMission::LoadContents(), 1);
  }
  // The stats differ from one another, 10, 11, 12 and so on, so a swapped or shifted word shows
  // up. done[2] is left at 0 as the neighbour that must stay clear, and loadedFromSave is left
  // alone because the read has to set it.
  static void Fill(CMissionState& s) {
    CMissionObjectives& o = s.objectives;
    o.completedCount = 2;
    o.lastCompleted = 1;
    o.current = 3;
    o.reviewState = 103;
    o.reviewTime = 12.5f;
    o.done[0] = o.done[1] = 1;
    for (int32 i = 0; i < MISSION_STAT_COUNT; ++i) s.stats[i] = 10 + i;
  }
  static void ExpectFilled(const CMissionState& s) {
    const CMissionObjectives& o = s.objectives;
    EXPECT_EQ(o.completedCount, 2);
    EXPECT_EQ(o.lastCompleted, 1);
    EXPECT_EQ(o.current, 3);
    EXPECT_EQ(o.reviewState, 103);
    EXPECT_EQ(o.reviewTime, 12.5f);
    EXPECT_EQ(o.done[0], 1);
    EXPECT_EQ(o.done[1], 1);
    EXPECT_EQ(o.done[2], 0);
    for (int32 i = 0; i < MISSION_STAT_COUNT; ++i) EXPECT_EQ(s.stats[i], 10 + i);
    EXPECT_EQ(s.loadedFromSave, 1);
  }
  // A chunk's 23 words as bytes.
  static std::string Chunk(const int32 (&w)[23]) {
    std::string bytes(MISSION_DATA_SIZE, '\0');
    // Word i starts at byte 4 * i, low byte first whatever the host's byte order: word 6 fills
    // bytes 24 to 27, and the last word ends at byte 92.
    for (int i = 0; i < 23; ++i) plat::StoreS32LE(reinterpret_cast<u8*>(bytes.data()) + 4 * i, w[i]);
    return bytes;
  }
};

TEST_F(MissionSave, RoundTripIntoTheSameMission) {
  Mission(1, MissionSceneScript("m1_marker"));
  CMission::RegisterSaveHandlers();
  Load(1);
  Fill(CMission::State());
  ASSERT_NE(qSaveWrite(SavePath().c_str()), 0);
  // Without this reset the values from Fill would still be in place, and the check would pass even
  // if the read did nothing.
  CMission::State().objectives = CMissionObjectives();
  for (int32& s : CMission::State().stats) s = 0;
  ASSERT_EQ(qSaveRead(SavePath().c_str()), 1);
  ExpectFilled(CMission::State());
  EXPECT_EQ(CMission::GetMissionNumber(), 1);
  // The mark set by the read lasts only until play begins.
  CMission::BeginPlay();
  EXPECT_EQ(CMission::State().loadedFromSave, 0);
}

TEST_F(MissionSave, FromTheMenusTheChunkOnlyChoosesTheMissionAndStopsTheRead) {
  CMission::RegisterSaveHandlers();
  // A lambda without captures is passed as the handler, so its counter has to be static. It is
  // zeroed separately because a static keeps its value when the test is repeated in one process.
  static int probeChunks = 0;
  probeChunks = 0;
  qSaveRegisterHandler("Probe", nullptr, [](CQSaveContext*, const char*, void*, int, void*) { return ++probeChunks; },
                       1, nullptr);
  // The 17 words not listed are zero. The -1 in word 3 is accepted here, whereas the refusal cases
  // below reject -2 in the same place.
  const int32 w[23] = {4, 0, 0, -1, 0, 101};
  const std::string path = (tmp_.path() / "menu.sav").string();
  ASSERT_TRUE(ktest::WriteArchive(path, {{"Mission/MissionData", Chunk(w)}, {"Probe/x", "1"}}));
  // Stopping early still counts as a successful read, so the result is 1 although the Probe entry
  // is never handed over.
  ASSERT_EQ(qSaveRead(path.c_str()), 1);
  EXPECT_EQ(CMission::GetMissionNumber(), 4);
  EXPECT_EQ(CMission::GetPackedData(), 0);
  EXPECT_EQ(CMission::IsLoaded(), 0);
  EXPECT_EQ(CMission::State().loadedFromSave, 1);
  EXPECT_EQ(probeChunks, 0);  // the read stopped after the chunk
}

TEST_F(MissionSave, AnotherMissionsGameLoadsThatMissionInsideTheRead) {
  Mission(2, MissionSceneScript("m2_marker"));
  Mission(3, MissionSceneScript("m3_marker"));
  CMission::RegisterSaveHandlers();
  static bool sawMission3 = false;
  sawMission3 = false;
  // A later handler's chunk is read into mission 3's scene.
  qSaveRegisterHandler("Probe", [](CQSaveContext* c, void*) { return qSaveWriteChunk(c, "x", "1", 1); },
                       [](CQSaveContext*, const char*, void*, int, void*) {
                         // The scene is sampled at the moment this chunk arrives, so the flag
                         // becomes true only if mission 3 was already loaded by then, not merely
                         // by the end of the read.
                         sawMission3 = vwListFindNode(vwLIST_ALL, "m3_marker") != nullptr;
                         return 1;
                       },
                       100, nullptr);
  Load(3);
  Fill(CMission::State());
  ASSERT_NE(qSaveWrite(SavePath().c_str()), 0);
  // Mission 3 is taken down before mission 2 comes up, so a later m3_marker can only come from the
  // load inside the read.
  CMission::Unload();
  Load(2);
  ASSERT_NE(vwListFindNode(vwLIST_ALL, "m2_marker"), nullptr);
  ASSERT_EQ(qSaveRead(SavePath().c_str()), 1);
  EXPECT_EQ(CMission::GetMissionNumber(), 3);
  EXPECT_EQ(CMission::IsLoaded(), 1);
  EXPECT_EQ(vwListFindNode(vwLIST_ALL, "m2_marker"), nullptr);
  EXPECT_TRUE(sawMission3);
  // Loading the mission must not wipe what its chunk brought: the filled values have to be there
  // once both are done.
  ExpectFilled(CMission::State());
}

// One way to spoil a chunk: word is the index to overwrite with value, or -1 to leave the words
// alone, and size is the byte count handed to the reader.
struct Refusal {
  const char* name;
  int word;
  int32 value;
  int size;
};

class MissionChunkRefusals : public MissionSave, public ::testing::WithParamInterface<Refusal> {};

TEST_P(MissionChunkRefusals, NothingOfARefusedChunkIsApplied) {
  const Refusal& c = GetParam();
  Mission(1, MissionSceneScript("m1_marker"));
  Load(1);
  // The words behind the values checked below are nonzero (5 completed, stats of 7, done flags of
  // 1), while a freshly loaded mission has 0 there, so even a partly applied chunk is noticed.
  int32 w[23] = {1, 1, 5, 4, 5, 101, std::bit_cast<int32>(1.0f), 7, 7, 7, 7, 7, 1, 1};
  if (c.word >= 0) w[c.word] = c.value;
  std::string bytes = Chunk(w);
  // A size of 88 drops the last word and 96 adds four zero bytes, so the buffer is as long as the
  // size passed on.
  bytes.resize(static_cast<size_t>(c.size));
  ::testing::internal::CaptureStderr();
  CMission::LoadMission(nullptr, "MissionData", bytes.data(), c.size, nullptr);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("MissionData refused"), std::string::npos);
  const CMissionState& s = CMission::State();
  EXPECT_EQ(s.missionNumber, 1);
  EXPECT_EQ(s.objectives.completedCount, 0);
  EXPECT_EQ(s.stats[0], 0);
  EXPECT_EQ(s.objectives.done[0], 0);
  EXPECT_EQ(s.loadedFromSave, 0);
}

// Several values sit just past an edge: 0 and 100 for the mission, -1 and 11 for the current
// objective. 0x7FC00000 is the bit pattern of a float NaN, which fails every ordered comparison
// and so can slip through a range check written as two rejections.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissionChunkRefusals,
    ::testing::Values(Refusal{"short", -1, 0, 88}, Refusal{"long", -1, 0, 96}, Refusal{"mission_0", 0, 0, 92},
                      Refusal{"mission_100", 0, 100, 92}, Refusal{"current_11", 4, 11, 92},
                      Refusal{"current_negative", 4, -1, 92}, Refusal{"last_minus_2", 3, -2, 92},
                      Refusal{"last_10", 3, 10, 92}, Refusal{"completed_11", 2, 11, 92},
                      Refusal{"time_nan", 6, 0x7FC00000, 92}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(MissionSave, LateChunkHoldsTheWordOne) {
  Mission(1, MissionSceneScript("m1_marker"));
  CMission::RegisterSaveHandlers();
  Load(1);
  ASSERT_NE(qSaveWrite(SavePath().c_str()), 0);
  CQArchive archive;
  ASSERT_TRUE(archive.OpenRead(SavePath().c_str()));
  u8 word[8] = {};
  // The size goes in as the buffer's capacity, 8, and comes back as the entry's length, 4.
  unsigned size = sizeof word;
  ASSERT_EQ(archive.ReadEntry("MissionLate/LateMissionData", word, &size), 0);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(plat::LoadS32LE(word), 1);
  ::testing::internal::CaptureStderr();
  // The same bytes are offered with two lengths, so the size alone decides: 3 is refused with a
  // message and 4 is accepted.
  EXPECT_EQ(CMission::LoadLate(nullptr, "LateMissionData", word, 3, nullptr), 0);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("LateMissionData refused"), std::string::npos);
  EXPECT_EQ(CMission::LoadLate(nullptr, "LateMissionData", word, 4, nullptr), 1);
}

}  // namespace
