// The demo's controls and its free camera.
#include "game/demo_input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/demo_scene.h"
#include "qClass/qclass.h"
#include "qInput/qinput.h"
#include "settings/qcfg.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kSpeed = 40.0f;          // world units a second
constexpr float kTurnRate = 1.6f;        // radians a second, keys and a full stick
constexpr float kMouseTurn = 0.004f;     // radians per pixel of pointer motion
constexpr float kPitchLimit = 1.45f;     // short of straight up or down

struct Scan {
  enum : int32 {
    kTab = 0x0F,
    kQ = 0x10,
    kW = 0x11,
    kE = 0x12,
    kA = 0x1E,
    kS = 0x1F,
    kD = 0x20,
    kUp = 0xC8,
    kPageUp = 0xC9,
    kLeft = 0xCB,
    kRight = 0xCD,
    kDown = 0xD0,
    kPageDown = 0xD1,
  };
};

struct Binding {
  int32 command;
  const char* name;
  int32 key, key2, joyButton, mouseButton;
};
constexpr Binding kBindings[] = {
    {kDemoCmdFreeCamera, "Free camera", Scan::kTab, 0, 2, 0},
    {kDemoCmdForward, "Forward", Scan::kW, Scan::kUp, 1, 1},
    {kDemoCmdBack, "Back", Scan::kS, Scan::kDown, 0, 2},
    {kDemoCmdSlideLeft, "Slide left", Scan::kA, 0, 0, 0},
    {kDemoCmdSlideRight, "Slide right", Scan::kD, 0, 0, 0},
    {kDemoCmdTurnLeft, "Turn left", Scan::kLeft, 0, 0, 0},
    {kDemoCmdTurnRight, "Turn right", Scan::kRight, 0, 0, 0},
    {kDemoCmdRise, "Rise", Scan::kE, Scan::kPageUp, 3, 0},
    {kDemoCmdSink, "Sink", Scan::kQ, Scan::kPageDown, 4, 0},
};

// The stick as the game sets it up: a wide Y range, dead zones against drift.
qInJoyAxes DemoAxes() {
  qInJoyAxes a{};
  a.axis[QIN_JOY_AXIS_X] = {-1000, 1000, 0, 0, 2000};
  a.axis[QIN_JOY_AXIS_Y] = {-10000, 10000, 0, 0, 3000};
  a.axis[QIN_JOY_AXIS_Z] = {-1000, 1000, 0, 0, 1500};
  a.axis[QIN_JOY_AXIS_RZ] = {-1000, 1000, 0, 0, 2000};
  return a;
}

struct DemoInput {
  bool started = false;
  bool joystick = false;
  bool free = false;
  DemoScene* scene = nullptr;
  float x = 0, y = 0, z = 0;  // the free camera
  float pitch = 0, heading = 0;
};
DemoInput g_in;

void OnFreeCamera(int32) { DemoInputSetFree(!g_in.free); }

float Held(int32 command) { return (qInCmdGetState(command) & 3u) != 0 ? 1.0f : 0.0f; }

// An axis of the joystick as -1..1 around its centre.
float Stick(int32 axis, int32 value) {
  const qInJoyAxis& a = qInJoyGetAxes()->axis[axis];
  return std::clamp((static_cast<float>(value) - a.centre) * a.scale, -1.0f, 1.0f);
}

void Fly() {
  const qInMouseState* const mouse = qInMouseGetState();
  float turn = (Held(kDemoCmdTurnLeft) - Held(kDemoCmdTurnRight)) * kTurnRate * kFrameTime;
  float climb = 0.0f;
  float forward = Held(kDemoCmdForward) - Held(kDemoCmdBack);
  turn -= static_cast<float>(mouse->dx) * kMouseTurn;
  climb -= static_cast<float>(mouse->dy) * kMouseTurn;
  if (g_in.joystick && qInJoyGetEnableCount() != 0) {
    const qInJoyState* const joy = qInJoyGetState();
    turn -= Stick(QIN_JOY_AXIS_X, joy->lX) * kTurnRate * kFrameTime;
    climb += Stick(QIN_JOY_AXIS_Y, joy->lY) * kTurnRate * kFrameTime;  // pushed forward: nose down
    if (qInJoyGetAxisCount() >= 3) forward += -Stick(QIN_JOY_AXIS_Z, joy->lZ);
  }
  g_in.heading += turn;
  g_in.pitch = std::clamp(g_in.pitch + climb, -kPitchLimit, kPitchLimit);

  // Heading 0 looks along -z; a positive pitch looks up.
  const float sh = std::sin(g_in.heading), ch = std::cos(g_in.heading);
  const float sp = std::sin(g_in.pitch), cp = std::cos(g_in.pitch);
  const float slide = Held(kDemoCmdSlideRight) - Held(kDemoCmdSlideLeft);
  const float rise = Held(kDemoCmdRise) - Held(kDemoCmdSink);
  const float step = kSpeed * kFrameTime;
  g_in.x += (-sh * cp * forward + ch * slide) * step;
  g_in.y += (sp * forward + rise) * step;
  g_in.z += (-ch * cp * forward - sh * slide) * step;
  vwCameraSetTranslate(g_in.scene->camera, g_in.x, g_in.y, g_in.z);
  vwCameraSetRotate(g_in.scene->camera, g_in.pitch, g_in.heading, 0.0f);
}

}  // namespace

bool DemoInputStart(DemoScene* scene) {
  if (g_in.started) DemoInputStop();
  if (qInCmdMapCreate(kDemoCommands) == 0) {
    std::fprintf(stderr, "demo: the command map could not be made\n");
    return false;
  }
  for (const Binding& b : kBindings) qInCmdDefine(b.command, b.name, b.key, b.key2, b.joyButton, b.mouseButton);
  qCfgLoadAll();  // the player's bindings over the defaults
  qInCmdMapRebuild();
  qInCmdSetHandler(kDemoCmdFreeCamera, OnFreeCamera);
  g_in = DemoInput{};
  g_in.started = true;
  g_in.scene = scene;
  qInMouseSetArea(scene->width, scene->height);
  qInMouseCenter();
  if (qInJoyIsAvailable()) {
    qInJoyEnable();
    qInJoyAxes axes = DemoAxes();
    qInJoySetAxes(&axes);
    g_in.joystick = true;
  }
  return true;
}

void DemoInputStop() {
  if (!g_in.started) return;
  DemoInputSetFree(false);
  if (g_in.joystick) qInJoyDisable();
  if (qCfgSaveAll() == 0) std::fprintf(stderr, "demo: the settings could not be saved\n");
  qInCmdMapDestroy();
  g_in = DemoInput{};
}

bool DemoInputStarted() { return g_in.started; }
bool DemoInputFree() { return g_in.free; }

void DemoInputFrame() {
  if (!g_in.started) return;
  qInPoll(1);
  if (g_in.free && g_in.scene->camera != nullptr) Fly();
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
