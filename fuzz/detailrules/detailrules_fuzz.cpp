// The detail rules from untrusted bytes, read as the start-up reads them: the input's first 24
// bytes are the machine (six little-endian words: processor class, clock, video memory, main
// memory, 3D accelerator, MMX), the rest is "detail.qrd" in the data archive. The settings table
// is declared over it; a tree that reads must give every ranged setting a value in its range,
// and the rules answer alike when asked twice. Each input gets a fresh store and archive.
// Seeds: the game's own detail.qrd and a few odd rule lists, on a fast and a slow machine.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/support/kfuzz.h"
#include "fuzz/support/kfuzz_engine.h"
#include "fuzz/support/kfuzz_settings.h"
#include "platform/bytes/bytes.h"
#include "platform/fs/fs.h"
#include "tools/qrdc/qrd_text.h"

namespace {

constexpr size_t kMachineBytes = 24;

DetailMachine MachineOf(const uint8_t* data, size_t size) {
  uint8_t bytes[kMachineBytes] = {};
  for (size_t i = 0; i < kMachineBytes && i < size; ++i) bytes[i] = data[i];
  int32 w[6];
  for (int i = 0; i < 6; ++i) w[i] = plat::LoadS32LE(bytes + 4 * i);
  return DetailMachine{w[0], w[1], w[2], w[3], w[4], w[5]};
}

const char* const kKeys[] = {"EffectsLevel_SW", "ObjectLOD_HW", "VMode", "Lighting", "GlobalLight_HW", "Nothing"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const DetailMachine machine = MachineOf(data, size);
  const size_t skip = size < kMachineBytes ? size : kMachineBytes;
  const std::string_view tree(reinterpret_cast<const char*>(data) + skip, size - skip);
  DetailSetMachine(&machine);
  if (!kfuzz::OpenDataArchive("rules.qbd", {{"detail.qrd", tree}})) {
    qRdrShutdown();
    return 0;
  }
  if (qRdrNode* rules = qRdrOpen("detail.qrd")) {
    for (const char* key : kKeys) {
      KFUZZ_CHECK(DetailRuleValue(rules, key, machine, -7) == DetailRuleValue(rules, key, machine, -7));
    }
    qRdrFree(rules);
  }
  kfuzz::SettingsStart();
  if (CfgTable()) kfuzz::CheckSettingsInRange();
  kfuzz::SettingsStop();
  qRdrShutdown();
  DetailSetMachine(nullptr);
  return 0;
}

namespace {

std::string Machine(const DetailMachine& m) {
  std::string bytes(kMachineBytes, '\0');
  const int32 w[6] = {m.cpuClass, m.cpuMHz, m.videoKB, m.ramKB, m.hwAccel, m.mmx};
  for (int i = 0; i < 6; ++i) plat::StoreS32LE(reinterpret_cast<uint8_t*>(bytes.data()) + 4 * i, w[i]);
  return bytes;
}

}  // namespace

extern "C" int KFuzzWriteSeeds(const char* folder) {
  std::string game;
  if (!plat::ReadWholeFile(std::string(KFUZZ_SOURCE_DIR) + "/data/common/qrdr/detail.qrd.txt", &game)) return 1;
  const struct {
    const char* name;
    DetailMachine machine;
    std::string text;
  } seeds[] = {
      {"game-fast", {7, 3000, 0, 16 << 20, 0, 1}, game},
      {"game-slow", {5, 166, 2048, 24 << 10, 1, 0}, game},
      {"odd", {4, 200, 4096, 8192, 1, 0},
       R"({ VMode { { { CPU_MHZ "~=" 197 } 9 } { DEFAULT 3.9 } } HUDType_SW { { DEFAULT 0 } }
          EffectsLevel_SW { { CPU_MHZ "<" } { { 1 2 3 } 1 } { DEFAULT -1e30 } } Lighting 1
          Outer { SoundLOD { { DEFAULT 2 } } } TextureMemory_HW { { { VIDEO_KB ">=" LOW } TEXMEM_6MB } } })"},
  };
  for (const auto& s : seeds) {
    std::string error;
    qRdrNode* tree = QrdParseText(s.text, s.name, &error);
    if (tree == nullptr) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    const std::string bytes = Machine(s.machine) + QrdEncode(tree);
    qRdrFree(tree);
    if (!plat::WriteFileAtomic(std::string(folder) + "/" + s.name, bytes.data(), bytes.size())) return 1;
  }
  return 0;
}
