// Firing and flying allocate nothing once the pools are warm: every operator new of the test
// program is counted while the test asks.
#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/engine/qWeapon/wep_fixture.h"

// The replacements pair malloc with free, which the compiler cannot see across them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<bool> g_counting{false};
std::atomic<int> g_news{0};
}  // namespace

void* operator new(std::size_t n) {
  if (g_counting.load(std::memory_order_relaxed)) g_news.fetch_add(1, std::memory_order_relaxed);
  void* p = std::malloc(n != 0 ? n : 1);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (g_counting.load(std::memory_order_relaxed)) g_news.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n != 0 ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace weptest {
namespace {

using AllocTest = WeaponTest;

TEST_F(AllocTest, FiringAndFlyingAllocateNothing) {
  vwNode* shell = Loose("shell");
  Box("shell_body", {0, 0, 0}, 0.3f, shell);
  LoadAnims(R"({ ANIMATIONS { { NAME spin ROOT shell SEQUENCES { { EVENTS { { NOP AT 0.2 } } } } } } })");
  ASSERT_EQ(Load(Ballistics(
                "gun { VELOCITY 80 RANGE 60 FIRE_RATE 10 IMPACT_PROXIMITY 6 FLYOUT { MODEL shell MODEL_ANIMATION spin } } "
                "mortar { GRAVITY 10 RANGE 40 FIRE_RATE 2 IMPACT_PROXIMITY 6 } "
                "seeker { LOCK_ON 1 VELOCITY 40 RANGE 60 FIRE_RATE 2 } "
                "mine { MINE 1 VELOCITY 10 RANGE 100 FIRE_RATE 2 IMPACT_PROXIMITY 3 } "
                "ray { BEAM { 0.1 1 1 } RANGE 50 FLYOUT { MODEL shell } }")),
            0);
  Target("t", {50, 2, -30}, 2.0f);
  const Vec3 target{50, 2, -30}, still{0, 0, 0};
  qWepLockTarget list[1] = {{&target, &still}};
  int32 count = 1;
  const Vec3 muzzle{20, 2, -30}, aim{1, 0, 0};
  BeamInstance* beam = qWepNewBeam(Weapon("ray"), nullptr, nullptr, &muzzle, &aim, 8);
  auto volley = [&] {
    Fire(Weapon("gun"), {20, 2, -30}, {1, 0, 0});
    Fire(Weapon("mortar"), {20, 2, -30}, {0.707f, 0.707f, 0});
    qWepSetLockTargets(&count, list);
    Fire(Weapon("seeker"), {20, 2, -40}, {1, 0, 0});
    Fire(Weapon("mine"), {30, 3, -60}, {0.6f, -0.8f, 0});
    qWepBeamStart(beam);
    for (int32 i = 0; i < 60; ++i) Frame();
    qWepBeamStop(beam);
  };
  g_damage.reserve(4096);  // the recording callback's own
  volley();  // warms the pools, the model copies, the animation instances and the cells
  volley();
  g_news = 0;
  g_counting = true;
  volley();
  g_counting = false;
  EXPECT_EQ(g_news.load(), 0);
}

}  // namespace
}  // namespace weptest
