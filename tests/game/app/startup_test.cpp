// The start-up's rows: a second copy raises the first and ends quietly; a missing catalogue, a
// graphics layer that is too old and rules that cannot be read end with status 3 after their
// box; the disc's box asks again on OK and Cancel ends with 0; rules only in the archive start;
// the settings are saved at exit and survive the next run, and a save that fails ends with 3.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "game/cfg.h"
#include "platform/process/instance.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"
#include "settings/qcfg.h"
#include "tests/game/app/app_fixture.h"

namespace {

using Startup = ktest::AppTest;

constexpr int kStarted = 101, kRefused = 100;

TEST_F(Startup, ASecondCopyRaisesTheFirstAndEndsWithoutABox) {
  plat::SingleInstance first;
  ASSERT_TRUE(first.Claim((dir_.path() / "run").string()));
  std::atomic<int> raised{0};
  ASSERT_TRUE(first.Listen([&] { ++raised; }));
  CQKorvelApp& app = NewApp();
  EXPECT_EQ(Init(app), kRefused);
  for (int i = 0; i < 200 && raised == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(ExitOf([&] { app.ExitInstance(); }), 0);
}

TEST_F(Startup, FailuresEndWithTheirBoxAndStatusThree) {
  struct Row {
    const char* name;
    std::function<void()> arrange;
    const char* text;  // part of the box's text
  };
  const std::filesystem::path empty = dir_.path() / "bin";
  std::filesystem::create_directories(empty);
  const Row rows[] = {
      {"catalogue", [] { KorvelSetCatalogue("/nonexistent/messages.txt"); }, "MESSAGES.DLL"},
      {"graphics", [] { KorvelSetVideoProbe([] { return int32(0x500); }); }, "graphics cannot run"},
      {"rules", [&] { std::filesystem::current_path(empty); }, "detail.qrd"},
  };
  for (const Row& row : rows) {
    boxes.clear();
    row.arrange();
    CQKorvelApp& app = NewApp();
    EXPECT_EQ(Init(app), 3) << row.name;
    ASSERT_EQ(boxes.size(), 1u) << row.name;
    EXPECT_NE(boxes[0].text.find(row.text), std::string::npos) << row.name << ": " << boxes[0].text;
    EXPECT_EQ(boxes[0].flags & 0xF0, row.text[0] == 'M' ? plat::kMbIconInformation : plat::kMbIconError);
    KorvelSetCatalogue("");
    KorvelSetVideoProbe([] { return int32(0x600); });
    std::filesystem::current_path(ktest::BuildDir() / "bin");
  }
}

TEST_F(Startup, TheDiscBoxAsksAgainOnOkAndCancelEndsTheProgram) {
  const std::filesystem::path disc = dir_.path() / "disc";
  std::filesystem::create_directories(disc / "video");
  std::ofstream(disc / "video" / "intro_01.avi") << "RIFF";
  plat::DriveSetRoots({{"/", plat::kDriveFixed}, {disc.string(), plat::kDriveCdRom}});
  answers = {plat::kIdOk, plat::kIdOk, plat::kIdCancel};
  CQKorvelApp& app = NewApp();
  EXPECT_EQ(Init(app), 0);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].caption, "Korvel");
  EXPECT_NE(boxes[0].text.find("disc"), std::string::npos);
  EXPECT_EQ(boxes[0].flags, plat::kMbOkCancel | plat::kMbIconWarning);
  // Taking the disc out on an OK lets the start go on.
  boxes.clear();
  answers = {plat::kIdOk};
  onBox = [&] { std::filesystem::remove_all(disc); };
  CQKorvelApp& again = NewApp();
  EXPECT_EQ(Init(again), kStarted);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(ExitOf([&] { again.ExitInstance(); }), 0);
}

TEST_F(Startup, RulesOnlyInTheArchiveStartAndTheSettingsSurviveTheNextRun) {
  {
    CQKorvelApp& app = NewApp();
    ASSERT_EQ(Init(app), kStarted);
    EXPECT_TRUE(boxes.empty());
    EXPECT_STREQ(qLocGetText(2305), "Korvel");
    ASSERT_NE(qCfgFind("HWCardFlag"), nullptr);
    EXPECT_EQ(CfgGetVMode(), 5);
    CfgSetSoundVolume(0.25f);
    CfgSetPlayerName("Ondine");
    CfgSetNetwork(1);
    EXPECT_EQ(ExitOf([&] { app.ExitInstance(); }), 0);
    // Everything the start-up made is gone with the exit.
    EXPECT_EQ(qCfgFind("HWCardFlag"), nullptr);
    EXPECT_EQ(qLocGetText(2305), nullptr);
  }
  CQKorvelApp& app = NewApp();
  ASSERT_EQ(Init(app), kStarted);
  EXPECT_FLOAT_EQ(CfgGetSoundVolume(), 0.25f);
  EXPECT_STREQ(CfgGetPlayerName(), "Ondine");
  EXPECT_EQ(CfgGetNetwork(), 0);
  EXPECT_EQ(ExitOf([&] { app.ExitInstance(); }), 0);
}

TEST_F(Startup, ASaveThatFailsEndsWithStatusThree) {
  CQKorvelApp& app = NewApp();
  ASSERT_EQ(Init(app), kStarted);
  // A file where the settings' folder should be.
  std::filesystem::remove_all(dir_.path() / "settings");
  std::ofstream(dir_.path() / "settings") << "in the way";
  EXPECT_EQ(ExitOf([&] { app.ExitInstance(); }), 3);
}

TEST_F(Startup, SystemKeysAreDroppedOnTheHardwarePathOnly) {
  CQKorvelApp& app = NewApp();
  ASSERT_EQ(Init(app), kStarted);
  const plat::Message altKey{app.MainHwnd(), plat::kMsgSysKeyDown, 'X', 0};
  const plat::Message key{app.MainHwnd(), plat::kMsgKeyDown, 'X', 0};
  CfgSetHWCardFlag(1);
  EXPECT_TRUE(app.PreTranslateMessage(altKey));
  EXPECT_FALSE(app.PreTranslateMessage(key));
  CfgSetHWCardFlag(0);
  EXPECT_FALSE(app.PreTranslateMessage(altKey));
  EXPECT_EQ(ExitOf([&] { app.ExitInstance(); }), 0);
}

}  // namespace
