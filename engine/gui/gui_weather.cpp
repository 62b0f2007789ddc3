// Snow and rain.
#include "gui/gui_weather.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gui/gui_internal.h"
#include "platform/random/random.h"
#include "qClass/cls_camera.h"
#include "qError/qerror.h"
#include "qImage/qimage.h"
#include "qMath/qmath.h"
#include "qVideo/qvideo.h"

// Moves a cloud of particles held in the camera's frame and turns it into screen streaks. Step,
// shared by snow and rain, joins camera motion, gravity and wind into one displacement, writes the
// moved points from one position set to the other, fills the streaks and swaps the sets last.
// DrawEffect then gives the streaks to the software renderer or, with hardware, to DrawQuads.
// Camera motion is measured against previousCamera, which all objects of one kind share.
Vec3 CGuiSnowFX::previousCamera = {0.0f, 0.0f, 0.0f};
Vec3 CGuiRainFX::previousCamera = {0.0f, 0.0f, 0.0f};

// The next Step then measures from the origin, so a distant camera gives one large motion, which
// Step cuts to length 1.
void qGuiWeatherForgetCameras() {
  CGuiSnowFX::previousCamera = Vec3{0.0f, 0.0f, 0.0f};
  CGuiRainFX::previousCamera = Vec3{0.0f, 0.0f, 0.0f};
}

namespace {

constexpr float kRandomScale = 1.0f / 65534.0f;

// The texture image: 16 x 8 pixels with an alpha map, both owned.
qImgImage* NewTextureImage() {
  qImgImage* const image = qGuiNewImage16(CGuiWeatherFX::TEXTURE_WIDTH, CGuiWeatherFX::TEXTURE_HEIGHT, QIMG_FLAG_KEYED);
  if (image == nullptr) return nullptr;
  image->alphaMap = static_cast<u8*>(std::calloc(static_cast<size_t>(image->pixelCount), 1));
  if (image->alphaMap == nullptr) {
    qImgDestroy(image);
    return nullptr;
  }
  image->flags |= QIMG_FLAG_OWNS_ALPHA;
  return image;
}

}  // namespace

CGuiWeatherFX::CGuiWeatherFX(int32 count) : CGuiOverlayEffect() {
  // The count comes from a mission's weather file and sizes three arrays.
  if (count < 0 || count > MAX_PARTICLES) {
    qERR(QERR_WARNING, "Weather particle count %d is outside 0..%d: %d used", count, MAX_PARTICLES,
         std::clamp(count, 0, static_cast<int32>(MAX_PARTICLES)));
    count = std::clamp(count, 0, static_cast<int32>(MAX_PARTICLES));
  }
  // Set before the loop below, because Recreate ignores an index that is not under particleCount;
  // the arrays must have their size by then too.
  particleCapacity = particleCount = count;
  streaks.assign(static_cast<size_t>(count), qRndrStreak{-1, -1, -1, -1, 0, 0.0f, 0.0f, 0});
  for (std::vector<Vec3>& set : positions) set.assign(static_cast<size_t>(count), Vec3{0.0f, 0.0f, 0.0f});
  for (int32 i = 0; i < count; ++i) Recreate(i);
  if (qVidHardware != 0 && qVidOps.draw.createTexture != nullptr) {
    textureImage = NewTextureImage();
    if (textureImage != nullptr) texture = qVidOps.draw.createTexture(textureName, textureImage, 1, 0, 0);
  }
}

CGuiWeatherFX::~CGuiWeatherFX() {
  if (texture != nullptr && qVidOps.draw.freeTexture != nullptr) qVidOps.draw.freeTexture(texture);
  texture = nullptr;
  qImgDestroy(textureImage);
  textureImage = nullptr;
}

void CGuiWeatherFX::Recreate(int32 i) {
  if (i < 0 || i >= particleCount) return;
  const float r1 = static_cast<float>(plat::RandomNext());
  const float r2 = static_cast<float>(plat::RandomNext());
  const float r3 = static_cast<float>(plat::RandomNext());
  float z = 0.5f + r1 * kRandomScale;
  float x = -1.0f + 3.0f * r2 * kRandomScale;
  // A point left of the view is folded back in: from -1 <= x < -z follows x + 1.5 < 1.5 - z, so it
  // lies within the new depth. For example x = -1, z = 0.7 becomes x = 0.5, z = 0.8.
  if (x < -z) {
    x += 1.5f;
    z = 1.5f - z;
  }
  float y = -1.0f + 3.0f * r3 * kRandomScale;
  if (y < -z) {
    y += 1.5f;
    z = 1.5f - z;
  }
  // Written to both sets, so the new place holds after the swap in Step, whichever set is current.
  positions[0][static_cast<size_t>(i)] = positions[1][static_cast<size_t>(i)] = Vec3{x, y, z};
}

void CGuiSnowFX::Update(float dt) { Step(dt, &previousCamera, false); }
void CGuiRainFX::Update(float dt) { Step(dt, &previousCamera, true); }

void CGuiWeatherFX::Step(float dt, Vec3* previous, bool rain) {
  // previousCamera is not updated on this path, so the first step after a pause takes the whole
  // distance moved meanwhile as motion.
  if (!IsShown() || camera == nullptr) return;
  const RECT* view = clipRect != nullptr ? clipRect : qVidGetBackRect();
  const float width = static_cast<float>(view->right - view->left);
  const float height = static_cast<float>(view->bottom - view->top);

  Vec3 at = {0.0f, 0.0f, 0.0f};
  float rx = 0.0f, ry = 0.0f, rz = 0.0f;
  vwCameraGetTranslate(camera, &at.x, &at.y, &at.z);
  vwCameraGetRotate(camera, &rx, &ry, &rz);
  Vec3 motion = {0.1f * (at.x - previous->x), 0.1f * (at.y - previous->y), 0.1f * (at.z - previous->z)};
  *previous = at;

  // The camera's motion into its own frame; gravity and wind from the camera's frame.
  Matrix3x4 level;
  // The rotations below start from qMthLoadIdentity, which replaces the current matrix; the push
  // and the pop keep the caller's.
  qMthPush(&level);
  qMthLoadIdentity();
  qMthRotateX(-rx);
  qMthRotateY(-ry);
  qMthRotatePoints(&motion, 1);
  qMthLoadIdentity();
  qMthRotateZ(rz);
  qMthRotateY(ry);
  qMthRotateX(rx);
  Vec3 fall = {0.1f * gravity * gravityDirection.x, 0.1f * gravity * gravityDirection.y,
               0.1f * gravity * gravityDirection.z};
  // The angle is in radians: 0 blows along +z and a quarter turn along +x, before the turn into
  // the camera's frame. All three parts are distances per call; dt goes only to the base update.
  Vec3 wind = {0.1f * windSpeed * std::sin(windDirection), 0.0f, 0.1f * windSpeed * std::cos(windDirection)};
  qMthRotatePoints(&fall, 1);
  qMthRotatePoints(&wind, 1);
  qMthPop();

  Vec3 v = {motion.x + fall.x + wind.x, motion.y + fall.y + wind.y, motion.z + fall.z + wind.z};
  float length2 = v.x * v.x + v.y * v.y + v.z * v.z;
  // A camera or a setting gone wild must not carry the particles off with it.
  if (!std::isfinite(length2)) {
    v = Vec3{0.0f, 0.0f, 0.0f};
    length2 = 0.0f;
  }
  if (length2 > 1.0f) {
    const float k = 1.0f / std::sqrt(length2);
    v = Vec3{v.x * k, v.y * k, v.z * k};
    // Measured again because the streak length below is scaled from it; the old value would make
    // the streaks too short.
    length2 = v.x * v.x + v.y * v.y + v.z * v.z;
  }
  Vec3 s = v;
  // The streak follows the motion but is at most 0.1 long: v = (0.3, 0, 0.4) has length 0.5, so k
  // = 0.2 and s = (0.06, 0, 0.08).
  if (length2 > 0.01f) {
    const float k = 0.1f / std::sqrt(length2);
    s = Vec3{v.x * k, v.y * k, v.z * k};
  }

  const Vec3* const now = positions[currentSet].data();
  Vec3* const next = positions[nextSet].data();
  const float wideness = static_cast<float>(fullResolution + 1) * 3.5f;
  for (int32 i = 0; i < particleCount; ++i) {
    const Vec3 p = now[i];
    Vec3& n = next[i];
    n = Vec3{p.x + v.x, p.y + v.y, p.z + v.z};
    const Vec3 t = {p.x + s.x, p.y + s.y, p.z + s.z};
    // 1.5 - z stands in for a division by depth, so near points spread wider. At z = 0.5 the
    // factor is 1, and x = 0.2 on a view 640 wide lands at 0.7 * 640 = 448.
    const float a = 1.5f - p.z, b = 1.5f - t.z;
    qRndrStreak& streak = streaks[static_cast<size_t>(i)];
    streak.x = qGuiTruncate((b * t.x + 0.5f) * width);
    streak.y = qGuiTruncate((b * t.y + 0.5f) * height);
    // The streak starts at the moved point and runs back to the present one; endIntensity
    // therefore belongs to (x, y) and startIntensity to the far end.
    streak.dx = qGuiTruncate((a * p.x + 0.5f) * width) - streak.x;
    streak.dy = qGuiTruncate((a * p.y + 0.5f) * height) - streak.y;
    streak.colour = colour;
    streak.endIntensity = b * alphaStart;
    streak.startIntensity = a * alphaEnd;
    // Recreate comes after the streak is filled and after n is written, so it overrides the move.
    // A raindrop lasts one step; a snowflake drifts until it leaves the view or the depth range
    // 0.5 to 1.
    if (rain) {
      streak.thickness = 1;
      Recreate(i);
    } else {
      // With fullResolution 1, depth 0.5 gives 7 pixels and depth 1 gives 3.5, cut to 3.
      streak.thickness = qGuiTruncate(wideness * a);
      if (std::fabs(n.y) > std::fabs(n.z) || std::fabs(n.x) > std::fabs(n.z) || n.z > 1.0f || n.z < 0.5f) Recreate(i);
    }
  }
  CGuiWidget::Update(dt);
  // Swapped after the base update, so a draw made inside that call still reads the depths these
  // streaks were computed from.
  std::swap(currentSet, nextSet);
}

void CGuiWeatherFX::DrawEffect() {
  if (qVidHardware == 0) {
    qRndrDrawStreaks(streaks.data(), particleCount, clipRect);
    return;
  }
  DrawQuads();
}

void CGuiWeatherFX::DrawQuads() {
  if (texture == nullptr || textureImage == nullptr) return;
  // The device draws into the render surface only while the CPU lets go of it.
  const bool relock = qVidIsRenderLocked() != 0;
  if (relock) qVidUnlockRender();
  u16* const pixels = static_cast<u16*>(textureImage->pixels);
  // The first pixel tells which colour the texture holds, so it is refilled only on a change.
  // Alpha rises along the row, which lets the u coordinate select the opacity of each streak end.
  if (pixels[0] != colour) {
    for (int32 k = 0; k < ALPHA_STEPS; ++k) {
      pixels[k] = colour;
      textureImage->alphaMap[k] = static_cast<u8>(255 * k / ALPHA_STEPS);
    }
    if (qVidOps.draw.reloadTexture != nullptr) qVidOps.draw.reloadTexture(texture, nullptr, textureImage);
  }
  const RECT clip = clipRect != nullptr ? *clipRect : *qVidGetBackRect();
  auto inside = [&clip](const qVidScreenVertex& c) {
    return c.x >= clip.left && c.x <= clip.right && c.y >= clip.top && c.y <= clip.bottom;
  };
  // Inside the frame's own scene the quads join it; otherwise they have a scene of their own.
  const bool ownScene = qVidState.sceneOpen == 0;
  if (ownScene) qVidBeginScene();
  const Vec3* const depth = positions[currentSet].data();
  for (int32 i = 0; i < particleCount; ++i) {
    const qRndrStreak& s = streaks[static_cast<size_t>(i)];
    const float z = depth[i].z;
    const float x = static_cast<float>(s.x), y = static_cast<float>(s.y);
    const float ex = x + static_cast<float>(s.dx), ey = y + static_cast<float>(s.dy);
    const float wx = s.dy < s.dx ? static_cast<float>(s.thickness) : 0.0f;
    const float wy = s.dy < s.dx ? 0.0f : static_cast<float>(s.thickness);
    const qVidScreenVertex quad[4] = {{x, y, z}, {x + wx, y + wy, z}, {ex + wx, ey + wy, z}, {ex, ey, z}};
    // A quad with any corner outside is dropped whole, not cut at the edge.
    if (!inside(quad[0]) || !inside(quad[1]) || !inside(quad[2]) || !inside(quad[3])) continue;
    const qVidTexCoord uv[4] = {{s.endIntensity, 0.0f}, {s.endIntensity, 0.0f}, {s.startIntensity, 0.0f},
                                {s.startIntensity, 0.0f}};
    qVidOps.prim.drawTexturedPoly(quad, uv, 4, texture, 0, 1.0f, 0);
  }
  // Flushed while the scene is still open and before the surface is locked again.
  if (qVidOps.prim.flushTransparent != nullptr) qVidOps.prim.flushTransparent();
  if (ownScene) qVidEndScene();
  if (relock) qVidLockRender();
}
