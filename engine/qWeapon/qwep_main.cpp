#include "qWeapon/qweapon.h"

namespace {

// Set between qWepInit and qWepShutdown.
bool g_started = false;

}  // namespace

int32 qWepInit() {
  g_started = true;
  return 0;
}

int32 qWepShutdown() {
  g_started = false;
  return 0;
}
