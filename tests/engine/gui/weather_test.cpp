// Weather particles: the projection of a particle, the volume it must stay in, gravity and wind in
// the camera's frame, rain made again every frame, the particle count from data, and the
// textured quads of the 3D device with the alpha steps of their texture.
#include <cmath>
#include <memory>
#include <vector>

#include "platform/video/video.h"
#include "platform/video3d/video3d.h"
#include "qClass/qclass.h"
#include "qError/qerror.h"
#include "qMath/qmath.h"
#include "qRender/qrender.h"
#include "tests/engine/gui/gui_env.h"
#include "tests/support/scripted_card.h"

namespace {

using guitest::GuiTest;

// A camera of a small node array, and both kinds' last camera positions at the origin.
struct Camera {
  vwNode* node = nullptr;
  Camera() {
    vwNodeArraySetSize(64);
    EXPECT_EQ(vwNodeArrayInit(), 0);
    node = vwCameraNew();
    qGuiWeatherForgetCameras();
  }
  ~Camera() {
    vClsShutdown();
    qMthShutdown();
    qGuiWeatherForgetCameras();
  }
};

class Weather : public GuiTest {
 protected:
  // A snow widget of n particles on the camera, without gravity or wind.
  std::unique_ptr<CGuiSnowFX> Still(int32 n) {
    auto snow = std::make_unique<CGuiSnowFX>(n);
    snow->camera = camera.node;
    snow->gravity = 0.0f;
    snow->windSpeed = 0.0f;
    return snow;
  }
  Vec3& At(CGuiWeatherFX& w, int32 i) { return w.positions[w.currentSet][static_cast<size_t>(i)]; }
  Camera camera;
};

TEST_F(Weather, AParticleOnTheAxisProjectsToTheCentre) {
  for (int32 full : {0, 1}) {
    auto snow = Still(1);
    snow->fullResolution = full;
    At(*snow, 0) = Vec3{0.0f, 0.0f, 1.0f};
    snow->Update(0.02f);
    const qRndrStreak& s = snow->streaks[0];
    EXPECT_EQ(s.x, 320);
    EXPECT_EQ(s.y, 240);
    EXPECT_EQ(s.dx, 0);
    EXPECT_EQ(s.dy, 0);
    EXPECT_EQ(s.thickness, full ? 3 : 1);
    EXPECT_FLOAT_EQ(s.endIntensity, 0.5f);     // alpha at the start: b x alphaStart
    EXPECT_FLOAT_EQ(s.startIntensity, 0.025f);  // at the end: a x alphaEnd
  }
  // Within a viewport the size is the viewport's.
  auto snow = Still(1);
  const RECT half = {0, 0, 320, 200};
  snow->clipRect = &half;
  At(*snow, 0) = Vec3{0.0f, 0.0f, 1.0f};
  snow->Update(0.02f);
  EXPECT_EQ(snow->streaks[0].x, 160);
  EXPECT_EQ(snow->streaks[0].y, 100);
}

TEST_F(Weather, SnowLeavingTheVolumeIsMadeAgain) {
  struct Case {
    Vec3 p;
    float push;  // added to z by gravity along z
    bool stays;
  } cases[] = {
      {{0, 0, 1.0f}, 0.0f, true},     {{0.5f, -0.5f, 0.5f}, 0.0f, true}, {{0, 0, 1.0f}, 0.01f, false},
      {{0, 0, 0.49f}, 0.0f, false},  {{0.6f, 0, 0.5f}, 0.0f, false},   {{0, -0.8f, 0.75f}, 0.0f, false},
      {{0.2f, 0.3f, 0.7f}, 0.01f, true},
  };
  for (const Case& c : cases) {
    auto snow = Still(1);
    snow->gravity = c.push * 10.0f;
    snow->gravityDirection = Vec3{0.0f, 0.0f, 1.0f};
    At(*snow, 0) = c.p;
    snow->Update(0.02f);
    const Vec3 next = At(*snow, 0);
    const bool moved = next.x == c.p.x && next.y == c.p.y && std::fabs(next.z - (c.p.z + c.push)) < 1e-6f;
    EXPECT_EQ(moved, c.stays) << c.p.x << "," << c.p.y << "," << c.p.z << " + " << c.push;
    if (!c.stays) {  // made again inside the volume
      EXPECT_GE(next.z, 0.5f);
      EXPECT_LE(next.z, 1.0f);
    }
  }
}

TEST_F(Weather, GravityAndTheCameraMoveTheParticles) {
  auto snow = std::make_unique<CGuiSnowFX>(1);
  snow->camera = camera.node;
  snow->windSpeed = 0.0f;
  At(*snow, 0) = Vec3{0.0f, 0.0f, 0.75f};
  snow->Update(0.02f);  // still camera, gravity 1: v = (0, 0.1, 0), and the tail s = v
  const Vec3 next = At(*snow, 0);
  EXPECT_FLOAT_EQ(next.x, 0.0f);
  EXPECT_NEAR(next.y, 0.1f, 1e-6);
  EXPECT_FLOAT_EQ(next.z, 0.75f);
  EXPECT_EQ(snow->streaks[0].y, 276);  // (0.75 x 0.1 + 0.5) x 480
  EXPECT_EQ(snow->streaks[0].dy, -36);

  // Wind along the camera's heading, and the camera's own motion, both a tenth a frame.
  snow->gravity = 0.0f;
  snow->windSpeed = 1.0f;
  snow->windDirection = 0.0f;
  At(*snow, 0) = Vec3{0.0f, 0.0f, 0.6f};
  snow->Update(0.02f);
  EXPECT_NEAR(At(*snow, 0).z, 0.7f, 1e-6);
  snow->windSpeed = 0.0f;
  vwCameraSetTranslate(camera.node, 0.5f, 0.0f, 0.0f);
  At(*snow, 0) = Vec3{0.0f, 0.0f, 0.6f};
  snow->Update(0.02f);
  EXPECT_NEAR(At(*snow, 0).x, 0.05f, 1e-6);
  EXPECT_FLOAT_EQ(CGuiSnowFX::previousCamera.x, 0.5f);
  EXPECT_FLOAT_EQ(CGuiRainFX::previousCamera.x, 0.0f);  // each kind keeps its own
}

TEST_F(Weather, RainIsMadeAgainEveryFrame) {
  CGuiRainFX rain(50);
  rain.camera = camera.node;
  rain.gravity = 0.0f;
  rain.windSpeed = 0.0f;
  const std::vector<Vec3> before = rain.positions[rain.currentSet];
  rain.Update(0.02f);
  int32 kept = 0;
  for (int32 i = 0; i < 50; ++i) {
    const Vec3& now = At(rain, i);
    kept += now.x == before[i].x && now.y == before[i].y && now.z == before[i].z;
    EXPECT_EQ(rain.streaks[static_cast<size_t>(i)].thickness, 1);
  }
  EXPECT_EQ(kept, 0);
}

TEST_F(Weather, TheCountFromDataIsBoundedAndAnIdleWidgetDoesNothing) {
  static int reports;
  reports = 0;
  qErrSetSink([](int32, const char*, int32, const std::string&) { ++reports; });
  CGuiSnowFX many(20000), none(-5);
  qErrSetSink(nullptr);
  EXPECT_EQ(many.particleCount, CGuiWeatherFX::MAX_PARTICLES);
  EXPECT_EQ(many.positions[1].size(), static_cast<size_t>(CGuiWeatherFX::MAX_PARTICLES));
  EXPECT_EQ(none.particleCount, 0);
  EXPECT_EQ(reports, 2);
  none.camera = camera.node;
  none.Update(0.02f);

  // No camera, or hidden: not even drawn.
  auto snow = Still(4);
  snow->camera = nullptr;
  snow->Update(0.02f);
  EXPECT_EQ(snow->streaks[0].x, -1);
  snow->camera = camera.node;
  snow->Show(false);
  snow->Update(0.02f);
  EXPECT_EQ(snow->streaks[0].x, -1);
  EXPECT_EQ(snow->currentSet, 0);
}

TEST_F(Weather, StreaksAreDrawnOncePerViewportOfTheOverlay) {
  ASSERT_EQ(qGuiOverlayInit(), 0);
  display.FillBack(0);
  auto snow = Still(1);
  snow->gravity = 1.0f;  // a streak from (160, 264) up to (160, 240)
  snow->colour = 0xFFFF;
  At(*snow, 0) = Vec3{0.0f, 0.0f, 1.0f};
  qGuiOverlayGetList()->Add(snow.get());
  const RECT left = {0, 0, 320, 480};
  qGuiOverlaySetViewport(0, &left);
  qGuiOverlayUpdate(0.02f);  // projected on the whole screen: the viewport is known once drawn
  At(*snow, 0) = Vec3{0.0f, 0.0f, 1.0f};
  display.FillBack(0);
  qGuiOverlayUpdate(0.02f);
  EXPECT_EQ(snow->streaks[0].x, 160);
  EXPECT_NE(display.BackPixel(160, 262), 0);  // in the left viewport only
  EXPECT_EQ(display.BackPixel(480, 262), 0);
  snow.reset();  // leaves the list
  EXPECT_EQ(qGuiOverlayGetList()->Count(), 1 + CGuiOverlayList::RING_COUNT);
  qGuiOverlayShutdown();
}

// The 3D device: quads of the "SnowFX" texture, whose first row is the colour with 16 alpha
// steps, drawn only where all four corners lie inside the clip rectangle.
class WeatherOn3D : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::vid3DSelectBackEnd(plat::Vid3DBackEnd::kRecording);
    devices.list.push_back(ktest::ScriptedCard());
    plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
    plat::vidSetDeviceProvider(&devices);
    qVidInitState();
    qRndrInit();
    qVidSelectDevice(0);
    ASSERT_EQ(qVidOpen(reinterpret_cast<HWND>(&window_), 1, 1, QVID_640x480x16), 0);
    ASSERT_NE(qVidHardware, 0);
  }
  void TearDown() override {
    qVidClose();
    qRndrShutdown();
    qVidInitState();
    plat::vidSetDeviceProvider(nullptr);
    plat::vid3DSelectBackEnd(plat::Vid3DBackEnd::kOpenGl);
  }
  plat::Vid3DRecorder* rec() const { return static_cast<plat::Vid3DRecorder*>(qVidState.d3d); }

  plat::VidScriptedDevices devices;
  Camera camera;

 private:
  int window_ = 0;
};

TEST_F(WeatherOn3D, StreaksBecomeQuadsOfTheSnowTexture) {
  CGuiSnowFX snow(3);
  ASSERT_NE(snow.texture, nullptr);
  ASSERT_NE(snow.textureImage, nullptr);
  snow.camera = camera.node;
  snow.gravity = 0.0f;
  snow.windSpeed = 0.0f;
  snow.colour = qVidPackRGB(200, 220, 255);
  std::vector<Vec3>& at = snow.positions[snow.currentSet];
  at[0] = Vec3{0.0f, 0.0f, 1.0f};       // the centre
  at[1] = Vec3{0.0f, 0.499f, 0.5f};     // at the bottom: widened past it
  at[2] = Vec3{-0.2f, 0.2f, 0.8f};
  const size_t mark = rec()->calls.size();
  snow.Update(0.02f);

  const u16* pixels = static_cast<const u16*>(snow.textureImage->pixels);
  for (int32 k = 0; k < 16; ++k) {
    EXPECT_EQ(pixels[k], snow.colour);
    EXPECT_EQ(snow.textureImage->alphaMap[k], 255 * k / 16);
  }
  std::vector<plat::Vid3DCall> fans;
  bool loaded = false, began = false, ended = false;
  for (size_t i = mark; i < rec()->calls.size(); ++i) {
    const plat::Vid3DCall& c = rec()->calls[i];
    if (c.what == "fan") fans.push_back(c);
    loaded |= c.what == "load";
    began |= c.what == "begin";
    ended |= began && c.what == "end";
  }
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(began && ended);
  ASSERT_EQ(fans.size(), 2u);  // the second particle's quad reaches past y 480
  // The centre streak (drawn last: nearest) widened along y as dy is not below dx, its corners
  // in reverse order, u the streak's two alphas, at the particle's depth.
  const std::vector<plat::Vid3DVertex>& q = fans[1].vertices;
  ASSERT_EQ(q.size(), 4u);
  EXPECT_FLOAT_EQ(q[3].x, 320.0f);
  EXPECT_FLOAT_EQ(q[3].y, 240.0f);
  EXPECT_FLOAT_EQ(q[2].y, 241.0f);
  EXPECT_FLOAT_EQ(q[3].tu, 0.5f);
  EXPECT_FLOAT_EQ(q[0].tu, 0.025f);
  EXPECT_FLOAT_EQ(q[0].z, 1.0f);
  EXPECT_FALSE(qVidState.sceneOpen);
}

}  // namespace
