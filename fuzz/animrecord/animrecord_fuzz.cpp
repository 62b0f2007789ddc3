// Activation records received from peers (the payloads of message 19) on arbitrary bytes: each
// through the checked reader, the log's lookup and the replay, over the animation scene of a
// world file (kfuzz_anims.h), then 10 frames of what they started. A record that is read must
// store and read back the same; a record the log holds must be ignored when it comes again; the
// freed animations leave no action behind.
// Input: parts (kfuzz::SplitParts), each one record's bytes. Seeds: records of each form for the
// scene's animations (fuzz_animrecord --write-seeds).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "fuzz/support/kfuzz_anims.h"

namespace {

bool Decode(std::string_view part, qEffActivationRecord* r) {
  return qEffDecodeActivationRecord(reinterpret_cast<const u8*>(part.data()), static_cast<int32>(part.size()), r,
                                    nullptr) == 0;
}

int32 Receive(std::string_view part) {
  return qEffReceiveActivationRecord(reinterpret_cast<const u8*>(part.data()), static_cast<int32>(part.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> parts = kfuzz::SplitParts(data, size, 64);
  if (!kfuzz::AnimSceneStart()) kfuzz::Fail("the animation scene cannot be started");
  for (std::string_view part : parts) {
    qEffActivationRecord r{};
    const bool read = Decode(part, &r);
    KFUZZ_CHECK(read == (Receive(part) >= 0));
    if (!read) continue;
    u8 stored[QEFF_RECORD_SLOT_SIZE];
    const int32 n = qEffEncodeActivationRecord(&r, stored);
    qEffActivationRecord back{};
    KFUZZ_CHECK(n == qEffActivationRecordSize(&r));
    KFUZZ_CHECK(qEffDecodeActivationRecord(stored, n, &back, nullptr) == 0 && std::memcmp(&back, &r, sizeof r) == 0);
  }
  kfuzz::AnimSceneFrames(10);
  for (std::string_view part : parts) {
    qEffActivationRecord r{};
    if (Decode(part, &r) && qEffFindActivationRecord(&r)) KFUZZ_CHECK(Receive(part) == 0);
  }
  kfuzz::AnimSceneEnd();
  return 0;
}

// Records of every form for the scene's animations at its nodes, one seed each and one burst.
extern "C" int KFuzzWriteSeeds(const char* folder) {
  if (!kfuzz::AnimSceneStart()) return 1;
  auto index = [](const char* name, int32 n = 0) { return vClsNodeToFileIndex(kfuzz::AnimSceneNode(name, n)); };
  struct Seed {
    const char* file;
    int32 type;
    const char* anim;
    int32 node, nodeA, nodeB;
  } const seeds[] = {
      {"at", 1, "blast", -1, -1, -1},
      {"vector", 2, "slide", index("door"), -1, -1},
      {"at_node", 3, "beacon", index("post", 1), index("door"), -1},
      {"between", 4, "quiet", -1, index("post", 0), index("post", 1)},
  };
  std::vector<std::string> burst;
  int failed = 0;
  for (const Seed& s : seeds) {
    qEffActivationRecord r{};
    r.type = s.type;
    r.id = 0x0C000000u;
    std::snprintf(r.anim, sizeof r.anim, "%s", s.anim);
    r.node = s.node;
    r.nodeA = s.nodeA;
    r.nodeB = s.nodeB;
    r.position = Vec3{5, 1, -5};
    r.orientation = Vec3{0, 1.5f, 0};
    r.vector = s.type == 4 ? Vec3{} : Vec3{0, 2, 0};
    r.offsetA = s.type >= 3 ? Vec3{1, 0, 0} : Vec3{};
    r.offsetB = s.type == 4 ? Vec3{0, 0, 1} : Vec3{};
    u8 bytes[QEFF_RECORD_SLOT_SIZE];
    const int32 n = qEffEncodeActivationRecord(&r, bytes);
    const std::string record(reinterpret_cast<const char*>(bytes), size_t(n));
    burst.push_back(record);
    std::FILE* f = std::fopen((std::string(folder) + "/" + s.file).c_str(), "wb");
    failed |= f == nullptr || std::fwrite(record.data(), 1, record.size(), f) != record.size();
    if (f != nullptr) failed |= std::fclose(f) != 0;
  }
  kfuzz::AnimSceneStop();
  burst.push_back(burst[1]);  // the same record twice
  const std::string all = kfuzz::JoinParts(burst);
  std::FILE* f = std::fopen((std::string(folder) + "/burst").c_str(), "wb");
  failed |= f == nullptr || std::fwrite(all.data(), 1, all.size(), f) != all.size();
  if (f != nullptr) failed |= std::fclose(f) != 0;
  return failed;
}
