// The settings table: defaults from the rules by machine, the pair selector, the checked
// setters, the name's limit, the video modes and their blocks, and values that survive a
// restart, or are refused when stored out of range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "game/cfg.h"
#include "qEffect/qeffect.h"
#include "tests/game/settings/settings_fixture.h"

namespace {

// Rules for the keys the test reads; the slow machine gets other values than the fast one.
const char* const kRules = R"({
  EffectsLevel_SW { { { CPU_MHZ "<" 200 } LOW } { DEFAULT HIGH } }
  ObjectLOD_SW { { { CPU_MHZ "~=" 166 } MEDIUM } { DEFAULT HIGH } }
  TextureMemory_HW { { { VIDEO_KB "<" 4096 } TEXMEM_2MB } { DEFAULT TEXMEM_MAX } }
  SoundLOD { { { RAM_KB "<" 32768 } 2 } { DEFAULT 0 } }
  HUDType_HW { { DEFAULT 9 } }
  VMode { { { CPU_MHZ "<" 200 } QVID_320x240x16 } { DEFAULT QVID_800x600x16 } }
  Lighting { { { HW_ACCEL "==" 1 } FALSE } { DEFAULT TRUE } }
  GlobalLight_SW { { DEFAULT TRUE } }
})";

using Cfg = ktest::SettingsTest;

// Start reports failure and declares no setting at all. Getters then answer 0 or null, so callers
// must expect a null block.
TEST_F(Cfg, WithoutTheRulesNothingIsDeclared) {
  EXPECT_FALSE(Start(""));
  EXPECT_EQ(qCfgFind("HWCardFlag"), nullptr);
  EXPECT_EQ(CfgGetVMode(), 0);
  CfgSetVMode(5);  // a setter without its setting does nothing
  EXPECT_EQ(CfgGetRender(), nullptr);
}

// One machine and the values the rules should give it. SW and HW mark the two halves of a pair, of
// which the getters show one at a time.
struct DefaultsCase {
  const char* name;
  DetailMachine machine;
  int32 effectsSW, objectLodSW, textureHW, soundLod, vmode, gfxSW, gfxHW;
};

// At 166 MHz the slow machine is below 200, so effects are LOW (2) and the mode is 3, and its
// 24576 KB of memory is below 32768, so SoundLOD is 2. It also lacks flags 0x1 and 0x4, as the
// Lighting rule gives FALSE and MMX follows the machine.
const DefaultsCase kDefaults[] = {
    // Lighting, transparency and perspective by default; MMX from the machine; the software
    // path's global light from its rule, the hardware path's from the table.
    {"Fast", ktest::kFastMachine, 0, 0, 4, 0, 6, 0x1 | 0x2 | 0x4 | 0x8 | 0x10, 0x1 | 0x2 | 0x4 | 0x8 | 0x10},
    {"Slow", ktest::kSlowMachine, 2, 1, 0, 2, 3, 0x2 | 0x8 | 0x10, 0x2 | 0x8 | 0x10},
};

class CfgDefaults : public Cfg, public ::testing::WithParamInterface<DefaultsCase> {};

TEST_P(CfgDefaults, TheRulesChooseByMachine) {
  const DefaultsCase& c = GetParam();
  // Must come before Start, which works out the defaults; SetUp has already injected the fast
  // machine.
  DetailSetMachine(&c.machine);
  ASSERT_TRUE(Start(kRules));
  EXPECT_EQ(CfgGetHWCardFlag(), 1);
  EXPECT_EQ(CfgGetPairSelector(), 1);
  EXPECT_EQ(CfgGetTextureMemory(), c.textureHW);
  EXPECT_EQ(CfgGetGfxFlags(), c.gfxHW);
  EXPECT_EQ(CfgGetHUDType(), 1);  // the rule's 9 is no HUD type
  // The getters so far read the hardware half of each pair. From here the same calls read the
  // software half.
  CfgSetHWCardFlag(0);
  EXPECT_EQ(CfgGetEffectsLevel(), c.effectsSW);
  EXPECT_EQ(CfgGetObjectLOD(), c.objectLodSW);
  EXPECT_EQ(CfgGetGfxFlags(), c.gfxSW);
  EXPECT_EQ(CfgGetSoundLOD(), c.soundLod);
  EXPECT_EQ(CfgGetVMode(), c.vmode);
  EXPECT_EQ(CfgGetGameCtlOptions(), 8);
  EXPECT_EQ(CfgGetCameraMode(), 1);
  EXPECT_FLOAT_EQ(CfgGetSoundVolume(), 1.0f);
  EXPECT_EQ(CfgGetHWAPI(), 1);
  EXPECT_EQ(CfgGetVStride(), 1);
  EXPECT_STRNE(CfgGetPlayerName(), "");
}

INSTANTIATE_TEST_SUITE_P(Machines, CfgDefaults, ::testing::ValuesIn(kDefaults),
                         [](const auto& info) { return std::string(info.param.name); });

// A paired setter writes only the half in use: level 2 goes to EffectsLevel_HW while
// EffectsLevel_SW stays 0. The effects library's reduction stays 0 for that hardware level and
// follows the software level to 1.
TEST_F(Cfg, PairsFollowTheRenderPath) {
  ASSERT_TRUE(Start(kRules));
  CfgSetHWCardFlag(1);
  CfgSetEffectsLevel(2);
  EXPECT_EQ(qCfgFind("EffectsLevel_HW")->value.i, 2);
  EXPECT_EQ(qCfgFind("EffectsLevel_SW")->value.i, 0);
  EXPECT_EQ(qEffGetEffectsReduction(), 0);
  CfgSetHWCardFlag(0);
  EXPECT_EQ(CfgGetEffectsLevel(), 0);
  EXPECT_EQ(qEffGetEffectsReduction(), 0);
  CfgSetEffectsLevel(1);
  EXPECT_EQ(qEffGetEffectsReduction(), 1);
}

// A refused value is replaced by the setting's default. It is neither clamped to the nearest limit
// nor ignored in favour of the old value.
TEST_F(Cfg, CheckedSettersGiveDefaultsForValuesOutOfRange) {
  ASSERT_TRUE(Start(kRules));
  CfgSetHWCardFlag(0);
  CfgSetEffectsLevel(3);
  EXPECT_EQ(CfgGetEffectsLevel(), 0);  // the rule's HIGH on this machine
  CfgSetTextureMemory(5);
  EXPECT_EQ(CfgGetTextureMemory(), 0);
  CfgSetHUDType(0);
  EXPECT_EQ(CfgGetHUDType(), 1);
  CfgSetSoundAPI(2);
  EXPECT_EQ(CfgGetSoundAPI(), 0);
  // NaN compares false with both limits, so a check that only looks for values below or above the
  // range would let it through.
  CfgSetSoundVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(CfgGetSoundVolume(), 1.0f);
  CfgSetSoundVolume(0.25f);
  EXPECT_FLOAT_EQ(CfgGetSoundVolume(), 0.25f);
  CfgSetGameIntensity(-1);
  EXPECT_EQ(CfgGetGameIntensity(), 1);
}

// The cut falls after "u", the 21st letter. A null name is stored as an empty one, so the getter
// still returns a string.
TEST_F(Cfg, ThePlayerNameKeepsTwentyOneCharacters) {
  ASSERT_TRUE(Start(kRules));
  CfgSetPlayerName("abcdefghijklmnopqrstuvwxyz0123");
  EXPECT_STREQ(CfgGetPlayerName(), "abcdefghijklmnopqrstu");
  CfgSetPlayerName(nullptr);
  EXPECT_STREQ(CfgGetPlayerName(), "");
}

TEST_F(Cfg, ControlOptionBits) {
  ASSERT_TRUE(Start(kRules));
  CfgSetThrottleMode(1);
  CfgSetCursorMode(1);
  CfgSetCameraMode(3);
  // The options start at 0x8, which goes with camera mode 1. Mode 3 clears that bit, while
  // throttle adds 0x1 and cursor 0x4.
  EXPECT_EQ(CfgGetGameCtlOptions(), 0x1 | 0x4);
  EXPECT_EQ(CfgGetCameraMode(), 3);
  EXPECT_EQ(CfgGetSteeringMode(), 0);
  CfgSetCameraMode(1);
  CfgSetThrottleMode(0);
  // Each setter touches its own bit only: camera mode 1 brings back 0x8, throttle 0 removes 0x1,
  // and the cursor's 0x4 stays.
  EXPECT_EQ(CfgGetGameCtlOptions(), 0x4 | 0x8);
}

// The size drawn and the size shown, which differ only where replicate is 1.
struct ModeCase {
  int32 mode;
  int32 renderW, renderH, screenW, screenH, replicate;
};

TEST_F(Cfg, VideoModesFillTheThreeBlocks) {
  ASSERT_TRUE(Start(kRules));
  // Modes 2 and 3 draw 320 pixels across and show each one doubled on 640; the others draw at
  // screen size.
  const ModeCase modes[] = {{2, 320, 200, 640, 400, 1}, {3, 320, 240, 640, 480, 1}, {4, 640, 400, 640, 400, 0},
                            {5, 640, 480, 640, 480, 0}, {6, 800, 600, 800, 600, 0}, {7, 1024, 768, 1024, 768, 0}};
  for (const ModeCase& m : modes) {
    CfgSetVMode(m.mode);
    EXPECT_EQ(CfgGetVMode(), m.mode);
    const CfgRect* r = CfgGetRender();
    EXPECT_EQ(r->width, m.renderW) << m.mode;
    EXPECT_EQ(r->height, m.renderH) << m.mode;
    // The limits differ in kind: lastX is the last column inside, bottom is one past the last row.
    EXPECT_EQ(r->lastX, m.renderW - 1);
    EXPECT_EQ(r->bottom, m.renderH);
    EXPECT_EQ(CfgGetWindow()->width, m.screenW);
    EXPECT_EQ(CfgGetDisplayHeight(), m.screenH);
    EXPECT_EQ(CfgGetDisplayDepth(), 16);
    EXPECT_EQ(CfgGetReplicate(), m.replicate);
  }
  // An unknown mode sets the stored number to 0 but leaves the blocks as the loop's last mode
  // filled them, so the width is still 1024.
  CfgSetVMode(8);
  EXPECT_EQ(CfgGetVMode(), 0);
  EXPECT_EQ(CfgGetRender()->width, 1024);
  EXPECT_EQ(CfgGetReplicate(), 0);
}

TEST_F(Cfg, ScreenPointsIntoTheHalfSizeView) {
  ASSERT_TRUE(Start(kRules));
  CfgSetVMode(5);
  float p[2] = {600.0f, 470.0f};
  CfgScreenToRender(p);
  EXPECT_FLOAT_EQ(p[0], 600.0f);
  EXPECT_FLOAT_EQ(p[1], 470.0f);
  CfgSetVMode(3);
  // The point is changed in place. Mode 5 left it alone, so mode 3 halves the same numbers to 300
  // and 235.
  CfgScreenToRender(p);
  EXPECT_FLOAT_EQ(p[0], 300.0f);
  EXPECT_FLOAT_EQ(p[1], 235.0f);
  // Outside the 640 by 480 screen: halving gives 350 and 250, which are held to the last pixel,
  // 319 and 239.
  float far[2] = {700.0f, 500.0f};
  CfgScreenToRender(far);
  EXPECT_FLOAT_EQ(far[0], 319.0f);
  EXPECT_FLOAT_EQ(far[1], 239.0f);
}

TEST_F(Cfg, SettingsSurviveTwoRuns) {
  ASSERT_TRUE(Start(kRules));
  CfgSetHWCardFlag(0);
  CfgSetVMode(4);
  CfgSetSoundVolume(0.5f);
  CfgSetPlayerName("Tamsin");
  CfgSetObjectLOD(2);
  CfgSetNetwork(1);  // run scope: never stored
  ASSERT_EQ(SaveGameSettings(), 1);
  // The run's value is already gone once the settings are saved, before the restart.
  EXPECT_EQ(CfgGetNetwork(), 0);
  Stop();
  ASSERT_TRUE(Start(kRules));
  EXPECT_EQ(CfgGetHWCardFlag(), 0);
  EXPECT_EQ(CfgGetPairSelector(), 0);
  EXPECT_EQ(CfgGetVMode(), 4);
  // Only the mode number was set in the first run; the height of 400 shows that the blocks are
  // filled again from it at start-up.
  EXPECT_EQ(CfgGetRender()->height, 400);
  EXPECT_FLOAT_EQ(CfgGetSoundVolume(), 0.5f);
  EXPECT_STREQ(CfgGetPlayerName(), "Tamsin");
  EXPECT_EQ(CfgGetObjectLOD(), 2);
  EXPECT_EQ(CfgGetNetwork(), 0);
  EXPECT_EQ(CfgGetCameraNode(), nullptr);
}

TEST_F(Cfg, StoredValuesOutOfRangeTakeTheirDefaults) {
  ASSERT_TRUE(Start(kRules));
  // Values no setter would store, as a damaged or edited settings file holds them.
  qCfgFind("EffectsLevel_SW")->value.i = 7;
  qCfgFind("ObjectLOD_HW")->value.i = -3;
  qCfgFind("HUDType_SW")->value.i = 3;
  qCfgFind("HWAPI")->value.i = 2;
  qCfgFind("VMode")->value.i = 9;
  qCfgFind("SoundVolume")->value.f = std::numeric_limits<float>::infinity();
  // Fills the whole block and leaves no terminating zero, so the name must be cut to 21 characters
  // before it can be read as a string.
  std::memset(qCfgBlock(qCfgFind("PlayerName")), 'z', CFG_PLAYER_NAME_SIZE);
  ASSERT_EQ(SaveGameSettings(), 1);
  Stop();
  ASSERT_TRUE(Start(kRules));
  // Read while the hardware half is selected, since the bad value went into ObjectLOD_HW. The bad
  // effects and HUD values are in the software half, hence the switch that follows.
  EXPECT_EQ(CfgGetObjectLOD(), 0);
  CfgSetHWCardFlag(0);
  EXPECT_EQ(CfgGetEffectsLevel(), 0);
  EXPECT_EQ(CfgGetHUDType(), 1);
  EXPECT_EQ(CfgGetHWAPI(), 1);
  EXPECT_EQ(CfgGetVMode(), 6);  // the rule's value on this machine
  EXPECT_EQ(CfgGetRender()->width, 800);
  EXPECT_FLOAT_EQ(CfgGetSoundVolume(), 1.0f);
  EXPECT_EQ(std::strlen(CfgGetPlayerName()), 21u);
}

}  // namespace
