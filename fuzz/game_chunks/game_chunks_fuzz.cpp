// The game's saved-game chunks from untrusted saved games, one decoder a tag: the input's first
// byte picks the chunk (0 "MissionData", 1 "LateMissionData", 2 the weapons' "WeaponData";
// later decoders join the table),
// the rest is the chunk as the save reader hands it over. A refused chunk must change nothing;
// a "MissionData" chunk read into its own mission must save again as the same words (but the
// packed flag, which stays the running mission's; no settings here, so the difficulty saves as 0). Each input starts from a
// fresh mission state. Seeds: the chunks our own save handlers write.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "game/mission.h"
#include "platform/bytes/bytes.h"
#include "platform/fs/fs.h"
#include "qUtil/qarchive.h"
#include "qWeapon/qweapon.h"
#include "save/qsave.h"

namespace {

using Decoder = int (*)(CQSaveContext*, const char*, void*, int, void*);

struct Chunk {
  const char* handler;
  const char* name;
  Decoder decode;
};

const Chunk kChunks[] = {
    {"Mission", "MissionData", CMission::LoadMission},
    {"MissionLate", "LateMissionData", CMission::LoadLate},
    {"Weapons", "WeaponData", qWepLoadChunk},
};
constexpr size_t kChunkCount = sizeof kChunks / sizeof kChunks[0];

// What SaveMission writes of the state now, as 23 words.
std::vector<int32_t> SavedWords() {
  const std::string path = kfuzz::ScratchPath("words.sav");
  std::vector<int32_t> words;
  if (qSaveWrite(path.c_str()) == 0) return words;
  CQArchive archive;
  u8 bytes[MISSION_DATA_SIZE];
  unsigned size = sizeof bytes;
  if (!archive.OpenRead(path.c_str()) || archive.ReadEntry("Mission/MissionData", bytes, &size) != 0) return words;
  for (unsigned i = 0; i + 4 <= size; i += 4) words.push_back(plat::LoadS32LE(bytes + i));
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const Chunk& chunk = kChunks[data[0] % kChunkCount];
  std::vector<uint8_t> body(data + 1, data + size);
  kfuzz::QuietStdout();
  qSaveInit();
  CMission::RegisterSaveHandlers();
  if (chunk.decode == qWepLoadChunk) {
    // Four bytes are the counter; anything else leaves it.
    qWepSetHitCount(-7);
    std::vector<uint8_t> copy = body;
    const int taken = qWepLoadChunk(nullptr, chunk.name, copy.empty() ? nullptr : copy.data(),
                                    static_cast<int>(copy.size()), nullptr);
    KFUZZ_CHECK(taken == (body.size() == 4 ? 1 : 0));
    KFUZZ_CHECK(qWepGetHitCount() == (taken != 0 ? plat::LoadS32LE(body.data()) : -7));
    qWepSetHitCount(0);
    qSaveShutdown();
    return 0;
  }
  // Read while no mission is chosen (the menus' way), then into the chunk's own mission.
  for (int pass = 0; pass < 2; ++pass) {
    CMission::State() = CMissionState();
    int32_t mission = body.size() >= 4 ? plat::LoadS32LE(body.data()) : 0;
    if (pass == 1) CMission::State().missionNumber = mission;
    const CMissionState before = CMission::State();
    std::vector<uint8_t> copy = body;  // the decoder may not write into the reader's buffer
    const int accepted = chunk.decode(nullptr, chunk.name, copy.empty() ? nullptr : copy.data(),
                                      static_cast<int>(copy.size()), nullptr);
    const CMissionState& after = CMission::State();
    if (accepted == 0) {
      KFUZZ_CHECK(after.missionNumber == before.missionNumber && after.loadedFromSave == before.loadedFromSave);
      KFUZZ_CHECK(std::memcmp(after.stats, before.stats, sizeof after.stats) == 0);
      KFUZZ_CHECK(after.objectives.completedCount == before.objectives.completedCount);
      continue;
    }
    if (chunk.decode != CMission::LoadMission) continue;
    KFUZZ_CHECK(body.size() == MISSION_DATA_SIZE && after.missionNumber >= 1 && after.missionNumber <= 99);
    if (pass == 0) continue;
    const std::vector<int32_t> saved = SavedWords();
    KFUZZ_CHECK(saved.size() == MISSION_DATA_SIZE / 4);
    for (size_t i = 0; i < saved.size(); ++i) {
      int32_t want = plat::LoadS32LE(body.data() + 4 * i);
      if (i == 1) want = before.packedData;  // read into its own mission: that mission's flag
      if (i == 22) want = 0;
      KFUZZ_CHECK(saved[i] == want);
    }
  }
  CMission::State() = CMissionState();
  qSaveShutdown();
  return 0;
}

extern "C" int KFuzzWriteSeeds(const char* folder) {
  qSaveInit();
  CMission::RegisterSaveHandlers();
  qWepSetSavingEnabled(TRUE);
  qWepInit();
  qWepSetHitCount(0x01020304);
  CMissionState& s = CMission::State();
  s = CMissionState();
  s.missionNumber = 3;
  s.objectives.completedCount = 2;
  s.objectives.lastCompleted = 1;
  s.objectives.current = 2;
  s.objectives.reviewState = 101;
  s.objectives.reviewTime = 42.5f;
  s.objectives.done[0] = s.objectives.done[1] = 1;
  for (int32 i = 0; i < MISSION_STAT_COUNT; ++i) s.stats[i] = 3 * i + 1;
  const std::string path = kfuzz::ScratchPath("seed.sav");
  if (qSaveWrite(path.c_str()) == 0) return 1;
  CQArchive archive;
  if (!archive.OpenRead(path.c_str())) return 1;
  for (size_t tag = 0; tag < kChunkCount; ++tag) {
    const std::string member = std::string(kChunks[tag].handler) + "/" + kChunks[tag].name;
    std::string bytes(256, '\0');
    unsigned size = static_cast<unsigned>(bytes.size());
    if (archive.ReadEntry(member.c_str(), bytes.data(), &size) != 0) return 1;
    bytes.resize(size);
    const std::string seed = std::string(1, static_cast<char>(tag)) + bytes;
    const std::string out = std::string(folder) + "/" + kChunks[tag].name;
    if (!plat::WriteFileAtomic(out, seed.data(), seed.size())) return 1;
  }
  s = CMissionState();
  qWepShutdown();
  qSaveShutdown();
  return 0;
}
