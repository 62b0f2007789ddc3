// The demo's free camera.
#include "game/demo_input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/demo_scene.h"
#include "qClass/qclass.h"
#include "qInput/qinput.h"

namespace {

constexpr float kSpeed = 40.0f;       // world units a second
constexpr float kTurnRate = 1.6f;     // radians a second, keys and a full stick
constexpr float kMouseTurn = 0.004f;  // radians per pixel of pointer motion
constexpr float kPitchLimit = 1.45f;  // short of straight up or down
constexpr int32 kTab = 0x0F;

// The game's commands the flight reads (game/bindings.h).
enum : int32 {
  kReverse = 1,
  kTurnLeft = 2,
  kTurnRight = 3,
  kForward = 4,
  kLiftUp = 5,
  kLiftDown = 6,
  kSecondaryFire = 11,
  kPrimaryFire = 12,
};

struct DemoInput {
  bool started = false;
  bool free = false;
  DemoScene* scene = nullptr;
  float x = 0, y = 0, z = 0;  // the free camera
  float pitch = 0, heading = 0;
};
DemoInput g_in;

float Held(int32 command) { return (qInCmdGetState(command) & 3u) != 0 ? 1.0f : 0.0f; }
float Either(int32 a, int32 b) { return std::max(Held(a), Held(b)); }

// An axis of the joystick as -1..1 around its centre.
float Stick(int32 axis, int32 value) {
  const qInJoyAxis& a = qInJoyGetAxes()->axis[axis];
  return std::clamp((static_cast<float>(value) - a.centre) * a.scale, -1.0f, 1.0f);
}

void Fly(float dt) {
  const qInMouseState* const mouse = qInMouseGetState();
  float turn = (Held(kTurnLeft) - Held(kTurnRight)) * kTurnRate * dt;
  float climb = 0.0f;
  float forward = Either(kForward, kSecondaryFire) - Either(kReverse, kPrimaryFire);
  turn -= static_cast<float>(mouse->dx) * kMouseTurn;
  climb -= static_cast<float>(mouse->dy) * kMouseTurn;
  if (qInJoyGetEnableCount() != 0) {
    const qInJoyState* const joy = qInJoyGetState();
    if (joy != nullptr) {
      turn -= Stick(QIN_JOY_AXIS_X, joy->lX) * kTurnRate * dt;
      climb += Stick(QIN_JOY_AXIS_Y, joy->lY) * kTurnRate * dt;  // pushed forward: nose down
      if (qInJoyGetAxisCount() >= 3) forward += -Stick(QIN_JOY_AXIS_Z, joy->lZ);
    }
  }
  g_in.heading += turn;
  g_in.pitch = std::clamp(g_in.pitch + climb, -kPitchLimit, kPitchLimit);

  // Heading 0 looks along -z; a positive pitch looks up.
  const float sh = std::sin(g_in.heading), ch = std::cos(g_in.heading);
  const float sp = std::sin(g_in.pitch), cp = std::cos(g_in.pitch);
  const float rise = Held(kLiftUp) - Held(kLiftDown);
  const float step = kSpeed * dt;
  g_in.x += -sh * cp * forward * step;
  g_in.y += (sp * forward + rise) * step;
  g_in.z += -ch * cp * forward * step;
  vwCameraSetTranslate(g_in.scene->camera, g_in.x, g_in.y, g_in.z);
  vwCameraSetRotate(g_in.scene->camera, g_in.pitch, g_in.heading, 0.0f);
}

}  // namespace

bool DemoInputStart(DemoScene* scene) {
  if (g_in.started) DemoInputStop();
  if (qInCmdMapGetCurrent() == nullptr) {
    std::fprintf(stderr, "demo: there is no command map to fly by\n");
    return false;
  }
  g_in = DemoInput{};
  g_in.started = true;
  g_in.scene = scene;
  qInMouseSetArea(scene->width, scene->height);
  qInMouseCenter();
  return true;
}

void DemoInputStop() {
  if (!g_in.started) return;
  DemoInputSetFree(false);
  g_in = DemoInput{};
}

bool DemoInputStarted() { return g_in.started; }
bool DemoInputFree() { return g_in.free; }

void DemoInputFrame(float dt, bool poll) {
  if (!g_in.started) return;
  if (poll) qInPoll(1);
  // Pressed since the last look (a press and release in one poll included).
  if ((qInKbdGetKeyState(kTab) & 1u) != 0) DemoInputSetFree(!g_in.free);
  if (g_in.free && g_in.scene->camera != nullptr) Fly(dt);
}

void DemoInputSetFree(bool on) {
  if (!g_in.started || g_in.scene == nullptr || g_in.scene->camera == nullptr || on == g_in.free) return;
  g_in.free = on;
  g_in.scene->freeCamera = on;
  if (on) {
    float roll = 0;
    vwCameraGetTranslate(g_in.scene->camera, &g_in.x, &g_in.y, &g_in.z);
    vwCameraGetRotate(g_in.scene->camera, &g_in.pitch, &g_in.heading, &roll);
  }
  // The program's log shows where the flight began and ended.
  std::printf("demo: %s at (%.2f, %.2f, %.2f), heading %.3f, pitch %.3f\n", on ? "free camera" : "camera back on its path",
              g_in.x, g_in.y, g_in.z, g_in.heading, g_in.pitch);
  std::fflush(stdout);
}
