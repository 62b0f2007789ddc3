// A collision pass over vehicles in contact allocates nothing: contacts come from the pass's
// pool. This program counts every allocation (its own replacement of operator new), so it holds
// only this test.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/game/vehicle/vehicle_fixture.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
std::atomic<int64_t> g_allocations{0};

void* operator new(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size != 0 ? size : 1);
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace vehtest {
namespace {

TEST_F(VehicleTest, APassOverEightVehiclesInContactAllocatesNothing) {
  // Eight vehicles in a row, each nosing into a wall and into the next one's tail.
  std::vector<CVehicle*> vehicles;
  for (int32 i = 0; i < 8; ++i) {
    const float x = 8.0f + 14.0f * float(i);
    Box("wall", {x - 3, 0, -72}, {x + 3, 4, -67});
    vehicles.push_back(Vehicle({x, 0, -64}));
  }
  VehicleSetPlayer(vehicles[0]);
  auto frame = [&] {
    for (CVehicle* v : vehicles) {
      MoveTo(v, {v->state->prevMatrix.m[9], 0, -65.5f}, {0.5f, 0, -10});
      v->CollisionPass();
      v->StuckTest(0.0f);
      v->PushBack();
      SupportProbeResult ground{};
      v->ProbeSupport(0, &ground);
    }
  };
  frame();
  for (CVehicle* v : vehicles) ASSERT_EQ(v->state->wallsHandled, 1);
  const int64_t before = g_allocations.load();
  for (int round = 0; round < 3; ++round) frame();
  EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
}  // namespace vehtest
