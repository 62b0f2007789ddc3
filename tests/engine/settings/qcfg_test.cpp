/*
 * Exercises a store of named settings that are kept in the registry under one of two roots, user
 * or machine, or not kept at all. The fixture points the registry at a temporary folder for each
 * test, so values written by one test don't reach the next. Tests declare settings, then load, and
 * compare what arrives with values they saved through the store or wrote raw beside it. Reload
 * plays a program restart in between.
 */
#include "settings/qcfg.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/registry/registry.h"
#include "tests/support/support.h"

namespace {

// The path is made of the three strings passed to qCfgInit, so both must change together;
// otherwise Store writes where the load doesn't look.
constexpr const char* kKey = "SOFTWARE\\Maker\\Game\\1.0";

class CfgTest : public ::testing::Test {
 protected:
  // The folder is set before qCfgInit so that the store works on the temporary registry from its
  // start; TearDown undoes the two in reverse order.
  void SetUp() override {
    plat::RegSetFolder(dir_.str());
    qCfgInit("Maker", "Game", "1.0");
  }
  void TearDown() override {
    qCfgShutdown();
    plat::RegSetFolder("");
  }
  // Writes one raw value under a root, creating the key.
  static void Store(plat::RegRoot root, const char* name, uint32_t type, const void* data, uint32_t size) {
    plat::RegKey* k = plat::RegCreateKey(root, kKey);
    plat::RegSetValue(k, name, type, data, size);
    // A fatal failure here leaves only this helper; the test that called it carries on.
    ASSERT_EQ(plat::RegCloseKey(k), plat::RegResult::kOk);
  }
  // Restarts the store with the declarations of DeclareAll and loads.
  static int Reload() {
    // Shutdown drops the settings held in memory, so what a test reads after Reload came from the
    // registry. Pointers must be looked up again.
    qCfgShutdown();
    qCfgInit("Maker", "Game", "1.0");
    DeclareAll();
    return qCfgLoadAll();
  }
  // The third argument is a size that counts only for raw blocks: Gamma's 99 still gives 4 bytes
  // and Eight's 1 gives 8, while Keys gets the 6 it asks for. VMode and vmode differ only in case,
  // to show that they stay two settings.
  static void DeclareAll() {
    qCfgDeclare("VMode", QCFG_INT, 0, QCFG_SCOPE_USER);
    qCfgDeclare("vmode", QCFG_INT, 0, QCFG_SCOPE_USER);
    qCfgDeclare("Gamma", QCFG_FLOAT, 99, QCFG_SCOPE_MACHINE);
    qCfgDeclare("Eight", QCFG_BINARY8, 1, QCFG_SCOPE_USER);
    qCfgDeclare("Keys", 5, 6, QCFG_SCOPE_USER);
    qCfgDeclare("Session", QCFG_INT, 0, QCFG_SCOPE_SESSION);
  }
  ktest::TempDir dir_;
};

TEST_F(CfgTest, DeclareRulesAndCaseSensitiveLookup) {
  qCfgValue* v = qCfgDeclare("VMode", QCFG_INT, 77, QCFG_SCOPE_USER);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->size, 4);
  EXPECT_EQ(v->value.i, 0);
  EXPECT_EQ(qCfgDeclare("VMode", 4, 10, QCFG_SCOPE_MACHINE), v);  // the first declaration stands
  EXPECT_EQ(v->type, QCFG_INT);
  EXPECT_EQ(qCfgFind("vmode"), nullptr);
  EXPECT_EQ(qCfgFind("VMode"), v);
  EXPECT_EQ(qCfgDeclare("Pair", QCFG_BINARY8, 3, QCFG_SCOPE_USER)->size, 8);
  EXPECT_EQ(qCfgDeclare("Float", QCFG_FLOAT, 0, QCFG_SCOPE_USER)->size, 4);
  qCfgValue* block = qCfgDeclare("Block", 7, 12, QCFG_SCOPE_USER);
  ASSERT_NE(qCfgBlock(block), nullptr);
  EXPECT_EQ(block->size, 12);
  // A refused declaration returns null and registers nothing, as the lookup of "Empty" confirms.
  EXPECT_EQ(qCfgDeclare("Empty", 3, 0, QCFG_SCOPE_USER), nullptr);
  EXPECT_EQ(qCfgDeclare("Eight", 8, 4, QCFG_SCOPE_USER), nullptr);
  EXPECT_EQ(qCfgFind("Empty"), nullptr);
}

TEST_F(CfgTest, SaveAndLoadRoundTripByScope) {
  EXPECT_EQ(qCfgLoadAll(), 0);  // first run: no keys yet
  DeclareAll();
  qCfgFind("VMode")->value.i = 3;
  qCfgFind("vmode")->value.i = -9;
  qCfgFind("Gamma")->value.f = 1.5f;
  std::memcpy(qCfgFind("Eight")->value.bytes, "ABCDEFGH", 8);
  std::memcpy(qCfgBlock(qCfgFind("Keys")), "keys!!", 6);
  qCfgFind("Session")->value.i = 5;
  ASSERT_EQ(qCfgSaveAll(), 1);

  ASSERT_EQ(Reload(), 1);
  EXPECT_EQ(qCfgFind("VMode")->value.i, 3);
  EXPECT_EQ(qCfgFind("vmode")->value.i, -9);
  EXPECT_EQ(qCfgFind("Gamma")->value.f, 1.5f);
  EXPECT_EQ(std::memcmp(qCfgFind("Eight")->value.bytes, "ABCDEFGH", 8), 0);
  EXPECT_EQ(std::memcmp(qCfgBlock(qCfgFind("Keys")), "keys!!", 6), 0);
  EXPECT_EQ(qCfgFind("Session")->value.i, 0);  // never stored

  // Each scope reads only its own root; the session setting was never written anywhere.
  plat::RegKey* user = plat::RegOpenKey(plat::RegRoot::kCurrentUser, kKey);
  plat::RegKey* machine = plat::RegOpenKey(plat::RegRoot::kLocalMachine, kKey);
  uint32_t type = 0, size = 0;
  // A null data pointer asks for type and size only. An int is stored as a dword; the block and
  // the float go out as binary.
  EXPECT_EQ(plat::RegQueryValue(user, "VMode", &type, nullptr, &size), plat::RegResult::kOk);
  EXPECT_EQ(type, plat::kRegDword);
  EXPECT_EQ(plat::RegQueryValue(user, "Keys", &type, nullptr, &size), plat::RegResult::kOk);
  EXPECT_EQ(type, plat::kRegBinary);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(plat::RegQueryValue(user, "Gamma", nullptr, nullptr, &size), plat::RegResult::kNotFound);
  EXPECT_EQ(plat::RegQueryValue(machine, "Gamma", &type, nullptr, &size), plat::RegResult::kOk);
  EXPECT_EQ(type, plat::kRegBinary);
  EXPECT_EQ(plat::RegQueryValue(machine, "Session", nullptr, nullptr, &size), plat::RegResult::kNotFound);
  EXPECT_EQ(plat::RegQueryValue(user, "Session", nullptr, nullptr, &size), plat::RegResult::kNotFound);
  plat::RegCloseKey(user);
  plat::RegCloseKey(machine);
}

TEST_F(CfgTest, LoadTakesOnlyValuesOfTheDeclaredSizeFromTheSettingsOwnRoot) {
  const int32 seven = 7;
  const char wrongSize[4] = {1, 2, 3, 4};
  const float half = 0.5f;
  Store(plat::RegRoot::kLocalMachine, "VMode", plat::kRegDword, &seven, 4);    // user setting
  Store(plat::RegRoot::kCurrentUser, "Keys", plat::kRegBinary, wrongSize, 4);  // declared 6
  Store(plat::RegRoot::kCurrentUser, "vmode", plat::kRegBinary, &seven, 4);    // type plays no part
  Store(plat::RegRoot::kLocalMachine, "Gamma", plat::kRegDword, &half, 4);
  DeclareAll();
  // The block is filled between declaring and loading, so the test can tell a refused value (4
  // bytes for a declared 6) from one that overwrote it. The load still returns 1.
  std::memcpy(qCfgBlock(qCfgFind("Keys")), "deflt!", 6);
  ASSERT_EQ(qCfgLoadAll(), 1);
  EXPECT_EQ(qCfgFind("VMode")->value.i, 0);
  EXPECT_EQ(std::memcmp(qCfgBlock(qCfgFind("Keys")), "deflt!", 6), 0);
  EXPECT_EQ(qCfgFind("vmode")->value.i, 7);
  EXPECT_EQ(qCfgFind("Gamma")->value.f, 0.5f);
}

TEST_F(CfgTest, NothingLoadsUnlessBothRootsHaveTheKey) {
  const int32 seven = 7;
  // Only the user root gets the key here, so even this well-formed 7 is not read.
  Store(plat::RegRoot::kCurrentUser, "VMode", plat::kRegDword, &seven, 4);
  DeclareAll();
  EXPECT_EQ(qCfgLoadAll(), 0);
  EXPECT_EQ(qCfgFind("VMode")->value.i, 0);
}

TEST_F(CfgTest, ShutdownForgetsEverything) {
  DeclareAll();
  qCfgShutdown();
  EXPECT_EQ(qCfgFind("VMode"), nullptr);
  qCfgShutdown();  // a second shutdown is harmless
  // Leaves the store started, as SetUp did, for TearDown to shut down.
  qCfgInit("Maker", "Game", "1.0");
}

}  // namespace
