// The game's settings from untrusted registry files: the start-up's settings table (the game's
// own detail.qrd, a fixed machine) over whatever the two root files hold. Every ranged setting
// must come out in its range, the settings must save, and a second start over the saved files
// must keep them in range. Input, in parts (kfuzz::SplitParts): the current user's root file,
// the machine's root file. Each input gets the files, the store and the archive afresh.
// Seeds: the files the game writes (fuzz_settings --write-seeds) and one with every value out
// of its range.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "fuzz/support/kfuzz_engine.h"
#include "fuzz/support/kfuzz_settings.h"
#include "platform/fs/fs.h"
#include "platform/registry/registry.h"
#include "tools/qrdc/qrd_text.h"

namespace {

constexpr DetailMachine kMachine{7, 3000, 0, 16 << 20, 0, 1};

const std::string& GameRules() {
  static const std::string bytes = [] {
    std::string text, error;
    plat::ReadWholeFile(std::string(KFUZZ_SOURCE_DIR) + "/data/common/qrdr/detail.qrd.txt", &text);
    qRdrNode* tree = QrdParseText(text, "detail.qrd.txt", &error);
    std::string encoded = tree != nullptr ? QrdEncode(tree) : std::string();
    qRdrFree(tree);
    return encoded;
  }();
  return bytes;
}

// One start of the table over the files in the settings folder; false when it did not start.
bool StartTable() {
  if (!kfuzz::OpenDataArchive("rules.qbd", {{"detail.qrd", GameRules()}})) return false;
  kfuzz::SettingsStart();
  return CfgTable() != FALSE;
}

void StopTable() {
  kfuzz::SettingsStop();
  qRdrShutdown();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> parts = kfuzz::SplitParts(data, size, 2);
  DetailSetMachine(&kMachine);
  plat::RegSetFolder(kfuzz::ScratchPath("settings"));
  if (kfuzz::WriteFile("settings/registry-user.txt", parts[0]).empty() ||
      kfuzz::WriteFile("settings/registry-machine.txt", parts.size() > 1 ? parts[1] : "").empty()) {
    return 0;
  }
  KFUZZ_CHECK(StartTable());
  kfuzz::CheckSettingsInRange();
  KFUZZ_CHECK(SaveGameSettings() == 1);
  StopTable();
  KFUZZ_CHECK(StartTable());
  kfuzz::CheckSettingsInRange();
  StopTable();
  DetailSetMachine(nullptr);
  return 0;
}

extern "C" int KFuzzWriteSeeds(const char* folder) {
  DetailSetMachine(&kMachine);
  const std::string settings = kfuzz::ScratchPath("seed-settings");
  plat::RegSetFolder(settings);
  if (!StartTable()) return 1;
  CfgSetHWCardFlag(0);
  CfgSetVMode(3);
  CfgSetPlayerName("Seedling");
  CfgSetSoundVolume(0.5f);
  qInCmdSetKey(0x2F, 9);
  const bool saved = SaveGameSettings() == 1;
  StopTable();
  std::string user, machine;
  if (!saved || !plat::ReadWholeFile(settings + "/registry-user.txt", &user) ||
      !plat::ReadWholeFile(settings + "/registry-machine.txt", &machine)) {
    return 1;
  }
  // Every ranged value one step outside, a volume that is not a number, a name without its end.
  const std::string odd =
      "[SOFTWARE\\Fuzzers\\Korvel\\1.0]\n=EffectsLevel_SW\tdword\t4\t03000000\n=ObjectLOD_HW\tdword\t4\tffffffff\n"
      "=TextureMemory_SW\tdword\t4\t05000000\n=HUDType_HW\tdword\t4\t00000000\n=HWAPI\tdword\t4\t02000000\n"
      "=SoundAPI\tdword\t4\t02000000\n=SoundLOD\tdword\t4\t03000000\n=GameIntensity\tdword\t4\t03000000\n"
      "=VMode\tdword\t4\t08000000\n=SoundVolume\tbinary\t4\t0000c07f\n=PlayerName\tbinary\t22\t" +
      std::string(44, '7') + "\n=CmdMap\tbinary\t188\t" + std::string(376, 'f') + "\n";
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {{"game", kfuzz::JoinParts({user, machine})}, {"out-of-range", kfuzz::JoinParts({odd, machine})}};
  for (const auto& s : seeds) {
    if (!plat::WriteFileAtomic(std::string(folder) + "/" + s.name, s.bytes.data(), s.bytes.size())) return 1;
  }
  DetailSetMachine(nullptr);
  return 0;
}
