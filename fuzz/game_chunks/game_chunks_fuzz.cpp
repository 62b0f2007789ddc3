// The game's saved-game chunks from untrusted saved games, one decoder a tag: the input's first
// byte picks the chunk (0 "MissionData", 1 "LateMissionData", 2 the weapons' "WeaponData", 3 and
// 4 "VehicleList" of the player's tank and of another, 5 "Player", those three read into the
// vehicles of kfuzz_vehicles.h's small mission, 6 a "Mines" record; later decoders join the
// table),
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
#include "fuzz/support/kfuzz_vehicles.h"
#include "game/mission.h"
#include "game/player_load.h"
#include "game/vehicle_weapons.h"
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
    {"VehicleList", "tank_00", LoadVehicleList},
    {"VehicleList", "tank_01", LoadVehicleList},
    {"Player", "tank_00", LoadPlayer},
    {"Mines", "MineData000", LoadMines},
};
constexpr size_t kChunkCount = sizeof kChunks / sizeof kChunks[0];
constexpr size_t kFirstVehicleChunk = 3;  // the vehicle chunks need the vehicles' mission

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

// What a vehicle record restores, and what the player record does.
struct VehicleFacts {
  Vec3 position;
  float angles[3], health;
  int32 driveState, canisters, score;
  float healthFraction;
  int32 abilities[3];
};
VehicleFacts FactsOf(const CVehicle* v) {
  const CVehicleState* s = v->state;
  return VehicleFacts{s->position,  {s->angles[0], s->angles[1], s->angles[2]}, s->health, s->driveState,
                      s->canisters, PlayerScore(), PlayerHealthFraction(), {s->hasAmphib, s->hasHover, s->hasSub}};
}
bool Same(const VehicleFacts& a, const VehicleFacts& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A vehicle chunk read into the small mission's vehicles: a refused one changes nothing; an
// accepted one sets what it holds, and the vehicle drives on from there.
void VehicleChunk(const Chunk& chunk, const std::vector<uint8_t>& body) {
  kfuzz::Scene scene;
  if (kfuzz::OpenDataArchive("mission.qbd", kfuzz::VehicleMembers()) && kfuzz::VehicleSceneStart(&scene) &&
      PlayerLoad(scene.world, nullptr) == 1) {
    CVehicle* v = VehicleListHead();
    while (v != nullptr && std::strcmp(v->state->modelNode->description, chunk.name) != 0) v = v->next;
    KFUZZ_CHECK(v != nullptr);
    const VehicleFacts before = FactsOf(v);
    std::vector<uint8_t> copy = body;
    const int accepted = chunk.decode(nullptr, chunk.name, copy.empty() ? nullptr : copy.data(),
                                      static_cast<int>(copy.size()), nullptr);
    const VehicleFacts after = FactsOf(v);
    if (accepted == 0) {
      KFUZZ_CHECK(Same(before, after));
    } else if (chunk.decode == LoadPlayer) {
      KFUZZ_CHECK(body.size() == PLAYER_RECORD_SIZE || body.size() == PLAYER_RECORD_OLD_SIZE);
      KFUZZ_CHECK(after.score == plat::LoadS32LE(body.data() + 224));
      KFUZZ_CHECK(after.abilities[0] == plat::LoadS32LE(body.data() + 228));
    } else {
      KFUZZ_CHECK(body.size() == VEHICLE_RECORD_SIZE);
      KFUZZ_CHECK(after.driveState >= DRIVE_PLAYER_IDLE && after.driveState <= DRIVE_HELD &&
                  after.driveState != DRIVE_REMOTE && after.driveState != DRIVE_AI);  // no paths here
      KFUZZ_CHECK(after.health == plat::LoadF32LE(body.data() + 116));
      if (v == VehiclePlayer()) KFUZZ_CHECK(after.position.x == plat::LoadF32LE(body.data() + 16));
    }
    VehicleSimSetStep(1.0f / 60.0f, 0.0f);
    v->RunDynamics();
  }
  kfuzz::VehicleSceneStop(&scene);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const Chunk& chunk = kChunks[data[0] % kChunkCount];
  std::vector<uint8_t> body(data + 1, data + size);
  kfuzz::QuietStdout();
  qSaveInit();
  CMission::RegisterSaveHandlers();
  if (chunk.decode == LoadMines) {
    // Without a player laying mines no record places one; the names are read within bounds.
    std::vector<uint8_t> copy = body;
    KFUZZ_CHECK(LoadMines(nullptr, chunk.name, copy.empty() ? nullptr : copy.data(), static_cast<int>(copy.size()),
                          nullptr) == 1);
    KFUZZ_CHECK(MineRecordApply(copy.empty() ? nullptr : copy.data(), static_cast<int32>(copy.size())) == 0);
    qSaveShutdown();
    return 0;
  }
  if (chunk.decode == LoadVehicleList || chunk.decode == LoadPlayer) {
    VehicleChunk(chunk, body);
    qSaveShutdown();
    return 0;
  }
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

namespace {

// The vehicle chunks of a game saved in the small mission: each as written, and the player's in
// the older 292-byte form.
int WriteVehicleSeeds(const char* folder) {
  kfuzz::Scene scene;
  int result = 1;
  if (kfuzz::OpenDataArchive("mission.qbd", kfuzz::VehicleMembers()) && kfuzz::VehicleSceneStart(&scene) &&
      PlayerLoad(scene.world, nullptr) == 1) {
    RegisterVehicleSaveHandlers();
    CVehicleState* s = VehiclePlayer()->state;
    s->driveState = DRIVE_PLAYER;
    s->health = 60.0f;
    s->hasAmphib = 1;
    s->weaponRows[1].left.flags |= WEAPON_SLOT_AVAILABLE;
    s->weaponRows[1].left.ammo = 25.0f;
    PlayerSetScore(40);
    const std::string path = kfuzz::ScratchPath("vehicles.sav");
    CQArchive archive;
    result = qSaveWrite(path.c_str()) != 0 && archive.OpenRead(path.c_str()) ? 0 : 1;
    for (size_t tag = kFirstVehicleChunk; tag < kChunkCount && result == 0; ++tag) {
      const std::string member = std::string(kChunks[tag].handler) + "/" + kChunks[tag].name;
      std::string bytes(512, '\0');
      unsigned size = static_cast<unsigned>(bytes.size());
      if (archive.ReadEntry(member.c_str(), bytes.data(), &size) != 0) result = 1;
      bytes.resize(size);
      const std::string seed = std::string(1, static_cast<char>(tag)) + bytes;
      const std::string name = std::string(folder) + "/" + kChunks[tag].handler + "-" + kChunks[tag].name;
      if (!plat::WriteFileAtomic(name, seed.data(), seed.size())) result = 1;
      if (kChunks[tag].decode == LoadPlayer) {
        const std::string old = seed.substr(0, 1 + PLAYER_RECORD_OLD_SIZE);
        if (!plat::WriteFileAtomic(name + "-292", old.data(), old.size())) result = 1;
      }
    }
  }
  kfuzz::VehicleSceneStop(&scene);
  qSaveShutdown();
  return result;
}

}  // namespace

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
  for (size_t tag = 0; tag < kFirstVehicleChunk; ++tag) {
    const std::string member = std::string(kChunks[tag].handler) + "/" + kChunks[tag].name;
    std::string bytes(256, '\0');
    unsigned size = static_cast<unsigned>(bytes.size());
    if (archive.ReadEntry(member.c_str(), bytes.data(), &size) != 0) return 1;
    bytes.resize(size);
    const std::string seed = std::string(1, static_cast<char>(tag)) + bytes;
    const std::string out = std::string(folder) + "/" + kChunks[tag].name;
    if (!plat::WriteFileAtomic(out, seed.data(), seed.size())) return 1;
  }
  for (size_t tag = kFirstVehicleChunk; tag < kChunkCount; ++tag) {
    if (kChunks[tag].decode != LoadMines) continue;
    // No player here to save mines: the record as SaveMines writes one.
    u8 record[MINE_RECORD_SIZE];
    MineRecordEncode(record, 0, "wep_5.0", Vec3{10.0f, 2.0f, -30.0f}, Vec3{1.0f, 1.0f, 1.0f}, "tank_00");
    const std::string seed =
        std::string(1, static_cast<char>(tag)) + std::string(reinterpret_cast<const char*>(record), sizeof record);
    if (!plat::WriteFileAtomic(std::string(folder) + "/" + kChunks[tag].name, seed.data(), seed.size())) return 1;
  }
  s = CMissionState();
  qWepShutdown();
  qSaveShutdown();
  return WriteVehicleSeeds(folder);
}
