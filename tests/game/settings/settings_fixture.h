// The game's settings over a private registry folder, a data archive holding a detail.qrd of
// the test's own, the real message catalogue (the command names) and an injected machine.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/cfg.h"
#include "game/detail_rules.h"
#include "platform/registry/registry.h"
#include "qInput/qinput.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"
#include "settings/qcfg.h"
#include "tests/support/qbd_fixtures.h"
#include "tests/support/support.h"

namespace ktest {

// A fast machine of today and a slow one of the game's own age.
constexpr DetailMachine kFastMachine{7, 3000, 0, 16 * 1024 * 1024, 0, 1};
constexpr DetailMachine kSlowMachine{5, 166, 8192, 24 * 1024, 1, 0};

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterFolder();
    ASSERT_EQ(qLocLoadLibrary((SourceDir() / "data" / "common" / "messages.txt").c_str()), 1);
    DetailSetMachine(&kFastMachine);
  }
  void TearDown() override {
    Stop();
    DetailSetMachine(nullptr);
    qLocFreeLibrary();
    plat::RegSetFolder("");
  }
  void RegisterFolder() { plat::RegSetFolder((dir_.path() / "settings").string()); }
  // The rules archive (the text form of a data tree), opened as the reader's only archive.
  void Rules(const std::string& text) {
    const std::string archive = (dir_.path() / "rules.qbd").string();
    ASSERT_TRUE(WriteArchive(archive, {{"detail.qrd", QrdFromText(text)}}));
    ASSERT_EQ(qRdrOpenArchive(archive.c_str(), 1), 1);
  }
  // A run's start: the reader with the rules (none when empty), the store, the command map,
  // the table.
  BOOL Start(const std::string& rules) {
    qRdrInit(nullptr);
    if (!rules.empty()) Rules(rules);
    qCfgInit("Testers", "Korvel", "1.0");
    qInCmdMapCreate(47);
    started_ = true;
    return CfgTable();
  }
  void Stop() {
    if (!started_) return;
    CfgForget();
    qInCmdMapDestroy();
    qCfgShutdown();
    qRdrShutdown();
    started_ = false;
  }
  TempDir dir_;
  bool started_ = false;
};

}  // namespace ktest
