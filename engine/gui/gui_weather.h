// Weather particles: snow and rain as short fading streaks over the 3D view. The particles live
// in a small volume in front of the camera (|x| and |y| within z, z in 0.5..1), not in the
// world: each frame they move by the camera's own motion and by gravity and wind turned into the
// camera's frame, and are projected with a depth factor onto the viewport. Snow flakes are made
// again only when they leave the volume; rain drops are made again every frame. On the software
// path the streaks go to the renderer's streak drawer; with the 3D device each is a textured
// quad of the "SnowFX" texture, whose row of 16 alpha steps fades it along its length.
// A mission's weather loader makes one, sets its look and appends it to the overlay list; the
// player camera gives it the camera every frame while it is shown.
// Owns: its streaks, both position sets and, with the 3D device, the texture and its image.
// Limits: 10000 particles. Randomness: the platform's shared generator (seedable).
// Threads: main thread.
#pragma once

#include <vector>

#include "gui/gui_effects.h"
#include "qMath/qmath_types.h"
#include "qRender/qrender.h"

struct vwNode;
struct qVidTexture;

class CGuiWeatherFX : public CGuiOverlayEffect {
 public:
  enum : int32 { MAX_PARTICLES = 10000, TEXTURE_WIDTH = 16, TEXTURE_HEIGHT = 8, ALPHA_STEPS = 16 };

  // count particles, clamped to 0..10000 (reported); each made at a random place.
  explicit CGuiWeatherFX(int32 count);
  ~CGuiWeatherFX() override;

  void DrawEffect() override;  // the streaks within clipRect

  // Particle i made again at a random place of the volume, in both position sets.
  void Recreate(int32 i);

  // A streak record of the renderer's streak drawer: from (x, y) at endIntensity (the weather's
  // alpha at the start) to (x + dx, y + dy) at startIntensity (its alpha at the end).
  std::vector<qRndrStreak> streaks;
  int32 particleCapacity = 0;
  int32 particleCount = 0;
  u16 colour = 0x7FFF;  // white in 5-5-5 until the loader sets it
  float alphaStart = 1.0f, alphaEnd = 0.05f;
  vwNode* camera = nullptr;  // null: the widget does nothing
  int32 fullResolution = 0;  // 1 when the 3D view is not pixel-doubled: wider flakes
  std::vector<Vec3> positions[2];
  int32 currentSet = 0, nextSet = 1;
  float windDirection = 0.0f;  // radians
  float windSpeed = 1.0f;
  float gravity = 1.0f;
  Vec3 gravityDirection = {0.0f, 1.0f, 0.0f};
  const char* textureName = "SnowFX";
  qImgImage* textureImage = nullptr;  // 3D device only
  qVidTexture* texture = nullptr;

 protected:
  // The update both kinds share; previous is the kind's last camera position.
  void Step(float dt, Vec3* previous, bool rain);

 private:
  void DrawQuads();
};

class CGuiSnowFX : public CGuiWeatherFX {
 public:
  explicit CGuiSnowFX(int32 count) : CGuiWeatherFX(count) {}
  void Update(float dt) override;

  static Vec3 previousCamera;  // shared by every snow widget
};

class CGuiRainFX : public CGuiWeatherFX {
 public:
  explicit CGuiRainFX(int32 count) : CGuiWeatherFX(count) {}
  void Update(float dt) override;

  static Vec3 previousCamera;  // shared by every rain widget
};

// Both kinds' last camera positions back to the origin (a mission starts afresh).
void qGuiWeatherForgetCameras();
