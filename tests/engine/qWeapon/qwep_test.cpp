// The weapons module's start registers its save handler only while saving is enabled; the
// "WeaponData" chunk carries the player's hit counter.
#include <gtest/gtest.h>

#include "qWeapon/qweapon.h"
#include "save/qsave.h"
#include "tests/support/support.h"

namespace {

int NoSave(CQSaveContext*, void*) { return 1; }

// Registering "Weapons" again succeeds only when nobody registered it before.
bool WeaponsRegistered() { return qSaveRegisterHandler("Weapons", NoSave, nullptr, 0, nullptr) == 0; }

TEST(qWep, RegistersTheWeaponsHandlerOnlyWhenSavingIsEnabled) {
  qSaveInit();
  EXPECT_EQ(qWepInit(), 0);
  EXPECT_EQ(qWepShutdown(), 0);
  EXPECT_FALSE(WeaponsRegistered());
  qSaveShutdown();

  qSaveInit();
  qWepSetSavingEnabled(TRUE);
  EXPECT_EQ(qWepInit(), 0);
  EXPECT_TRUE(WeaponsRegistered());
  EXPECT_EQ(qWepInit(), 0);  // a second start: the registry refuses the duplicate
  EXPECT_EQ(qWepShutdown(), 0);
  qSaveShutdown();

  // Shutdown turned the switch off again.
  qSaveInit();
  qWepInit();
  EXPECT_FALSE(WeaponsRegistered());
  qWepShutdown();
  qSaveShutdown();
}

TEST(qWep, WeaponDataChunkKeepsTheHitCounter) {
  ktest::TempDir dir;
  const std::string path = dir.str() + "/game.sav";
  qSaveInit();
  qWepSetSavingEnabled(TRUE);
  ASSERT_EQ(qWepInit(), 0);
  qWepSetHitCount(0x12345678);
  ASSERT_EQ(qSaveWrite(path.c_str()), 1);
  qWepSetHitCount(0);
  ASSERT_EQ(qSaveRead(path.c_str()), 1);
  EXPECT_EQ(qWepGetHitCount(), 0x12345678);
  qWepShutdown();
  qSaveShutdown();
}

TEST(qWep, WeaponDataOfAnotherSizeIsRefused) {
  struct Case {
    int size;
    bool taken;
  };
  for (const Case c : {Case{0, false}, Case{3, false}, Case{4, true}, Case{5, false}}) {
    ktest::TempDir dir;
    const std::string path = dir.str() + "/game.sav";
    static int s_size;
    s_size = c.size;
    qSaveInit();
    qSaveRegisterHandler(
        "Weapons",
        [](CQSaveContext* ctx, void*) {
          const unsigned char bytes[5] = {7, 0, 0, 0, 9};
          return qSaveWriteChunk(ctx, "WeaponData", bytes, s_size);
        },
        nullptr, 0, nullptr);
    ASSERT_EQ(qSaveWrite(path.c_str()), 1);
    qSaveShutdown();
    qSaveInit();
    qWepSetSavingEnabled(TRUE);
    qWepInit();
    qWepSetHitCount(-1);
    qSaveRead(path.c_str());
    EXPECT_EQ(qWepGetHitCount(), c.taken ? 7 : -1) << c.size;
    qWepShutdown();
    qSaveShutdown();
  }
}

}  // namespace
