// The HUD's file on untrusted trees, read as the program reads it ("hud.qrd" from the data
// archive, loaded by HudLoad), then one frame of each layout at 640 x 480 and at 1024 x 768
// with the banner, the objective panel, the markers, the aim cursor, every gauge, slot and icon
// worked; then a "HUDTimer" chunk of the input's second part through the save registry. Every
// frame must keep the Display block on the back buffer and the timer's text eight characters.
// Input, in parts (kfuzz::SplitParts): the hud.qrd tree, the timer chunk.
// Seeds: the shipped file, the shipped file with chunks of 0, 3, 4 and 5 bytes, a file of
// out-of-shape values (fuzz_hudqrd --write-seeds).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "fuzz/support/kfuzz_engine.h"
#include "fuzz/support/kfuzz_settings.h"
#include "game/cfg.h"
#include "game/hud.h"
#include "game/hud_internal.h"
#include "game/vehicle_weapons.h"
#include "platform/bytes/bytes.h"
#include "platform/fs/fs.h"
#include "qImage/qimage.h"
#include "qUtil/qarchive.h"
#include "qUtil/qutil.h"
#include "save/qsave.h"
#include "tests/support/hud_modules.h"
#include "tools/qrdc/qrd_text.h"

namespace {

// Small pictures under the shipped file's names, in an image archive of the scratch folder.
std::string ImageFolder() {
  static const std::string folder = [] {
    std::vector<std::string> names = {"hud_top",  "hud_top_800",    "hud_top_1024", "hud_back",      "hud_bottom",
                                      "hud_bottom_800", "hud_bottom_1024", "hud_sensor", "hud_cover", "hud_banner_end",
                                      "hud_beacon", "hud_aim",     "hud_aim_none", "hud_aim_target", "hud_lock",
                                      "hud_arrow_l", "hud_arrow_r", "hud_arrow_t", "hud_arrow_b",    "hud_shield",
                                      "hud_canister"};
    for (int i = 0; i < 5; ++i) names.push_back("hud_slot" + std::to_string(i));
    for (int r = 1; r <= 9; ++r) {
      names.push_back("hud_wpn" + std::to_string(r) + "a");
      names.push_back("hud_wpn" + std::to_string(r) + "b");
    }
    for (const char* mode : {"track", "amphib", "hover", "sub"}) {
      for (const char* suffix : {"_off", "", "_on"}) names.push_back(std::string("hud_") + mode + suffix);
    }
    std::vector<qImgArchiveMember> members;
    for (size_t i = 0; i < names.size(); ++i) {
      // Sizes vary, so that blits and the places computed from image sizes vary with them.
      const int32 w = 4 + int32(i % 7) * 5, h = 3 + int32(i % 5) * 4;
      std::vector<u16> pixels(size_t(w * h), u16(0x1234 + i));
      std::vector<u8> alpha(size_t(w * h), 255);
      alpha[0] = 0;
      qImgImage image = {};
      qImgSetSize(&image, w, h);
      qImgSetFlags(&image, QIMG_FLAG_16BIT);
      qImgSetBuffers(&image, pixels.data(), alpha.data());
      members.push_back({names[i], qImgStoreImage(&image), -1});
    }
    const std::vector<u8> archive = qImgArchiveBuild(members, {});
    const std::string path = kfuzz::WriteFile("images/image.qbd", archive.data(), archive.size());
    return path.empty() ? std::string() : kfuzz::ScratchPath("images");
  }();
  return folder;
}

std::string Encode(const std::string& text) {
  std::string error;
  qRdrNode* tree = QrdParseText(text, "hud.qrd.txt", &error);
  std::string bytes = tree != nullptr ? QrdEncode(tree) : std::string();
  qRdrFree(tree);
  return bytes;
}

const std::string& NoRules() {
  static const std::string bytes = Encode("{ }");
  return bytes;
}

ktest::HudModules g_modules;

bool Open(int32 mode, std::string_view file) {
  if (!kfuzz::OpenDataArchive("bin/qbd/qrdr.qbd", {{"detail.qrd", NoRules()}, {"hud.qrd", file}})) return false;
  kfuzz::SettingsStart();
  return CfgTable() && ktest::HudModulesStart(&g_modules, mode, ImageFolder().c_str());
}

void Close() {
  ktest::HudModulesStop();
  kfuzz::SettingsStop();
  qRdrShutdown();
}

void Frame(float dt) {
  qFrameClock.realDelta = qFrameClock.frameTime = dt;
  for (int32 i = 0; i < 6; ++i) {
    const Vec3 p{float(i * 7 - 20), float(i % 3 * 9 - 9), i == 5 ? 10.0f : -12.0f};
    HudAddTargetMarker(nullptr, &p);
  }
  VehicleLockTarget targets[HUD_MAX_MARKERS];
  HudPickTarget(2, targets);
  HudPickTarget(1, targets);
  HudUpdateTargetGauge(nullptr);
  HudDraw();
  const CfgRect* d = CfgGetDisplay();
  KFUZZ_CHECK(d != nullptr && d->x >= 0 && d->y >= 0 && d->width > 0 && d->height > 0);
  KFUZZ_CHECK(d->right <= qVidGetBackWidth() && d->bottom <= qVidGetBackHeight());
  KFUZZ_CHECK(std::strlen(hud::g->timer.text) == 8);
}

void Work() {
  for (int32 type : {HUD_TYPEI, HUD_TYPEII}) {
    HudSetType(type);
    HudShow();
    HudAimCursor(2, nullptr, 0.3f, -0.4f);
    HudShowBanner("hud_beacon", "Title", "A banner text long enough to wrap over more than one line.", 0.5f);
    HudShowObjectivePanel(1);
    HudSetNaniteGauge(0.2f);
    HudSetCanisterCount(3);
    HudSetScore(-7);
    for (int32 row = 0; row < 10; ++row) {
      HudSetWeaponSlotImage(row, row & 1);
      HudSetWeaponSlotState(row, row % 7);
      HudSetWeaponAmmo(row, row & 1, float(row * 1000));
    }
    HudSelectWeapon(4, 1, 3.0f);
    HudSetModeIcon(type, 2);
    HudSetDebugLine(1, 3, "debug");
    HudShowDebugReadout(1);
    HudShowDebugLines(1);
    for (float dt : {0.3f, 0.3f, 1.2f}) Frame(dt);
    HudHide();
    Frame(0.1f);
  }
}

// The chunk as the registry hands it over: through a saved game written with it.
void LoadChunk(std::string_view chunk) {
  const std::string path = kfuzz::WriteFile("saved.qbd", "", 0);
  CQArchive archive;
  if (!archive.Create(path.c_str())) return;
  if (!archive.AddFile("HUDTimer/TimerData", chunk.data(), int(chunk.size()))) {
    archive.Discard();
    return;
  }
  if (!archive.Close()) return;
  qSaveRead(path.c_str());
  HudShow();
  Frame(0.02f);
  KFUZZ_CHECK(std::isfinite(HudTimerGetTime()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> parts = kfuzz::SplitParts(data, size, 2);
  const std::string_view file = parts.empty() ? std::string_view() : parts[0];
  static const bool quiet = (kfuzz::QuietStdout(), true);
  (void)quiet;
  for (int32 mode : {QVID_640x480x16, QVID_1024x768x16}) {
    if (Open(mode, file) && HudLoad("hud.qrd") == 1) {
      Work();
      if (parts.size() > 1 && mode == QVID_640x480x16) LoadChunk(parts[1]);
    }
    Close();
  }
  return 0;
}

extern "C" int KFuzzWriteSeeds(const char* folder) {
  std::string shipped;
  if (!plat::ReadWholeFile(std::string(KFUZZ_SOURCE_DIR) + "/data/common/qrdr/hud.qrd.txt", &shipped)) return 1;
  const std::string tree = Encode(shipped);
  if (tree.empty()) return 1;
  u8 value[5] = {};
  plat::StoreF32LE(value, 3725.5f);
  value[4] = 0x7F;
  const std::string chunk(reinterpret_cast<const char*>(value), 5);
  const std::string separator = "\n--part--\n";
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {
      {"shipped", tree},
      {"timer-0", tree + separator},
      {"timer-3", tree + separator + chunk.substr(0, 3)},
      {"timer-4", tree + separator + chunk.substr(0, 4)},
      {"timer-5", tree + separator + chunk},
      {"odd", Encode(R"({ TYPEI { { 10 700 5 -3 } } TYPEII { { -5 2 1 9999 } { hud_top 16777216 -16777216 } }
  FONTS { OBJ_SUMMARY { Arial 9999 -3 1 } STRINGS { "" 0 0 0 } AMMO { x } }
  NANITE { { 9 9 1 1 } { hud_canister 3 } } SENSOR { { hud_sensor 1 2 } 0.0001 { -9 -9 } { 99999 -5 } }
  OBJECTIVE { -1.0 { hud_banner_end 0 0 7 TRUE } { 50 0 -50 -1 } { 300 -2 9 } }
  RETICULE { hud_aim 3 } STATS { { 1 } { 2 2 } { 1 2 3 } { 4 5 6 } { 7 } { 8 9 } { 99999 99999 } { -4 -4 } }
  SHIELD { { hud_shield 0 0 } { 12 1 1 } { 5 5 0 0 } } TARGET { lock }
  WEAPON { { a b c d e f g 1 } { hud_slot0 hud_slot1 hud_slot2 hud_slot3 hud_slot4 hud_wpn1a hud_wpn1b -9999 9999 } }
  MODES { { hud_sub_off hud_sub hud_sub_on 1 } } })")},
  };
  for (const auto& s : seeds) {
    if (s.bytes.empty()) return 1;
    if (!plat::WriteFileAtomic(std::string(folder) + "/" + s.name, s.bytes.data(), s.bytes.size())) return 1;
  }
  return 0;
}
