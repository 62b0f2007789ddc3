// The HUD's environment: every module the HUD draws through, started in the program's order.
#include "tests/support/hud_env.h"

#include "game/cfg.h"
#include "game/hud.h"
#include "platform/fs/fs.h"
#include "platform/registry/registry.h"
#include "qInput/qinput.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"
#include "settings/qcfg.h"
#include "tests/support/hud_modules.h"
#include "tests/support/qbd_fixtures.h"

namespace ktest {

// Starts the modules so that each finds what it needs: the registry folder before the settings,
// the archive and settings before the HUD. A failed step returns at once and leaves the earlier
// ones running until Close, the destructor or the next Open, which closes first.
bool HudEnv::Open(const HudEnvOptions& o, std::string* error) {
  Close();
  auto fail = [&](const char* why) {
    if (error != nullptr) *error = why;
    return false;
  };
  open_ = true;  // Close undoes what was started
  plat::RegSetFolder((dir_.path() / "settings").string());
  if (qLocLoadLibrary((SourceDir() / "data" / "common" / "messages.txt").c_str()) != 1) return fail("messages");
  qRdrInit(nullptr);
  ArchiveMembers members = {{"detail.qrd", QrdFromText("{ }")}};
  if (!o.hud.empty()) members.push_back({"hud.qrd", QrdFromText(o.hud)});
  const std::string archive = (dir_.path() / "data.qbd").string();
  if (!WriteArchive(archive, members) || qRdrOpenArchive(archive.c_str(), 1) != 1) return fail("data archive");
  qCfgInit("Testers", "Korvel", "1.0");
  qInCmdMapCreate(47);
  if (!CfgTable()) return fail("settings");
  // This names a folder, not a file; with no shipped textures the pictures go into image.qbd
  // beside data.qbd in dir_.
  std::string images = o.shippedTextures;
  if (images.empty()) {
    images = dir_.str();
    if (!WriteImageArchive(images + "/image.qbd", o.pictures)) return fail("image archive");
  }
  if (!HudModulesStart(&modules_, o.mode, images.c_str())) return fail("video or HUD");
  if (!o.hud.empty() && HudLoad("hud.qrd") != 1) return fail("HudLoad");
  return true;
}

// Undoes Open in reverse order. open_ drops first, so a second call does nothing; after a failed
// Open the stops of steps not reached run too.
void HudEnv::Close() {
  if (!open_) return;
  open_ = false;
  HudModulesStop();
  CfgForget();
  qInCmdMapDestroy();
  qCfgShutdown();
  qRdrShutdown();
  qLocFreeLibrary();
  plat::RegSetFolder("");
}

std::string ShippedHudText() {
  std::string text;
  plat::ReadWholeFile((SourceDir() / "data" / "common" / "qrdr" / "hud.qrd.txt").string(), &text);
  return text;
}

}  // namespace ktest
