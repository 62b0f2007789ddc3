// The sequence events over a small scene: a world with a flat ground (an altitude and line
// surface at height 0 over x, z in [-400, 400]), a camera, object3d nodes; the sound module on
// the null mixer with two sounds; the screen overlay and the message lines recorded.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "qSound/qsound.h"
#include "tests/engine/qEffect/effect_fixture.h"
#include "tests/support/qbd_fixtures.h"
#include "tools/soundgen/wavwrite.h"

namespace efftest {

// What the screen events drew, in order.
struct ScreenCall {
  char kind;  // 'f' flash, 'r' ring, 'm' message
  int32 v[7];
  double amount;
  std::string text;
};
inline std::vector<ScreenCall> g_screen;
inline void RecordFlash(u16 colour, double amount) { g_screen.push_back({'f', {colour}, amount, {}}); }
inline void RecordRing(int32 x, int32 y, int32 inner, int32 outer, int32 amplitude, int32 wavelength, int32 phase) {
  g_screen.push_back({'r', {x, y, inner, outer, amplitude, wavelength, phase}, 0.0, {}});
}
inline void RecordMessage(const char* text, float seconds) {
  g_screen.push_back({'m', {int32(seconds * 1000.0f)}, 0.0, text});
}

// The values the user callback received.
inline std::vector<int32> g_callbackValues;
inline void CallbackValues(qEffAnim*, void*, int32 value) { g_callbackValues.push_back(value); }

class EventTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    qEffResetEventHandlers();
    g_screen.clear();
    g_callbackValues.clear();
    const qEffScreenOps ops{RecordFlash, RecordRing, RecordMessage};
    qEffSetScreenOps(&ops);
    ground_ = Node("ground");
    Model3D* m = vModNewModel();
    const Vec3 quad[4] = {{-400, 0, 400}, {400, 0, 400}, {400, 0, -400}, {-400, 0, -400}};
    ASSERT_EQ(vModAddPolygon(m, 4, quad, nullptr, nullptr, 1, 0, vModZoneSet{0, {255, 255, 255}}), 0);
    vwNodeSetGraphicsData(ground_, m);
    camera_ = vwCameraNew();
    vwNodeSetDescription(camera_, "cam");
    vwListUpdateDirty();
  }
  void TearDown() override {
    qEffSetScreenOps(nullptr);
    if (soundOpen_) qSndShutdown();
    plat::sndSelectBackEnd(plat::SndBackEnd::kSdl);
    EffectTest::TearDown();
  }

  // The sound module on the null mixer with "beep" (3D) and "flat" loaded.
  void OpenSound() {
    plat::sndSelectBackEnd(plat::SndBackEnd::kNull);
    const std::string wav = WavSine(WavFormat{}, 440.0f, 22050, 0.5f);
    ASSERT_TRUE(plat::WriteFileAtomic(dir_.str() + "/beep.wav", wav.data(), wav.size()));
    const std::string defs = "{ SYNTAX 2 SOUND_PATH \"" + dir_.str() +
                             "\" SETS { COMMON { { beep beep.wav \"3D\" } { flat beep.wav } } } }";
    const std::string archive = dir_.str() + "/sounds.qbd";
    ASSERT_TRUE(ktest::WriteArchive(archive, {{"sounds.qrd", ktest::QrdFromText(defs)}}));
    ASSERT_EQ(qRdrOpenArchive(archive.c_str(), 0), 1);
    qSndInit(nullptr);
    ASSERT_EQ(qSndOpen(nullptr, "sounds.qrd"), 1);
    ASSERT_EQ(qSndLoadSet("COMMON"), 1);
    soundOpen_ = true;
  }

  // Loads the text and returns its first animation (started when loaded unless it says else).
  qEffAnim* LoadOne(const std::string& text) {
    Load(text);
    qEffAnim* a = qEffAnimAt(1);
    EXPECT_NE(a, nullptr);
    if (a != nullptr) qEffAnimSetCallback(a, CallbackValues, nullptr);
    return a;
  }
  // The event at a sequence's current position.
  static const u8* Current(const qEffSequence& s) { return s.events + s.current; }

  static Vec3 Translate(vwNode* n) {
    Vec3 v{};
    vwObject3DGetTranslate(n, &v.x, &v.y, &v.z);
    return v;
  }
  static Vec3 Rotate(vwNode* n) {
    Vec3 v{};
    vwObject3DGetRotate(n, &v.x, &v.y, &v.z);
    return v;
  }
  static Vec3 ScaleOf(vwNode* n) {
    Vec3 v{};
    vwObject3DGetScale(n, &v.x, &v.y, &v.z);
    return v;
  }
  static Vec3 World(vwNode* n, Vec3 local = {0, 0, 0}) {
    vwNodeLocalToWorld(n, &local);
    return local;
  }

  vwNode* ground_ = nullptr;
  vwNode* camera_ = nullptr;
  bool soundOpen_ = false;
};

inline ::testing::AssertionResult Vec3Near(const Vec3& a, const Vec3& b, double tol) {
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                       << b.y << ", " << b.z << ") within " << tol;
}
#define EXPECT_VEC3_NEAR(a, b, tol) EXPECT_TRUE(::efftest::Vec3Near((a), (b), (tol)))

}  // namespace efftest
