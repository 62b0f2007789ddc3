// The weapons module's start registers its save handler only while saving is enabled.
#include <gtest/gtest.h>

#include "qWeapon/qweapon.h"
#include "save/qsave.h"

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

}  // namespace
