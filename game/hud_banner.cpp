// hud_banner: the message banner that slides out beside the sensor with its static, the
// objective panel, the debug lines and readout, and the load-progress checkpoints.
#include <cmath>
#include <cstdio>

#include "game/briefing.h"
#include "game/hud_internal.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_project.h"
#include "qRender/qrender.h"

namespace hud {

namespace {

// Seconds of a typical load at each checkpoint; divided by the last they give its fraction.
constexpr float kCheckpointTimes[kCheckpoints] = {0.001f, 0.137f, 0.237f, 0.34f, 0.9f,  9.3f,  12.4f,
                                                  13.4f,  20.0f,  26.0f,  26.3f, 28.7f, 31.5f, 34.0f,
                                                  36.2f,  36.4f,  53.3f,  53.6f, 53.7f};
// Multiplying by this turns seconds into a share of the load: 9.3 s gives about 0.173, and the
// last checkpoint about 1.
constexpr float kCheckpointScale = 0.018621974f;  // 1 / 53.7

int32 PlateStart() { return g->plateRect.left; }
int32 SlideDistance() { return g->plateRect.right - g->plateRect.left; }

// The static over the sensor while the picture fades in or out; the picture shows from halfway.
void BannerStatic(float f, bool opening) {
  if (g->picture.image == nullptr) return;
  // Static strength climbs to 1 at halfway and falls again: f 0.25 and f 0.75 both draw it at 0.5.
  const float amount = 2.0f * f;
  if (amount < 1.0f) {
    g_drawStatic(&g->sensorFull, double(amount));
    return;
  }
  // While closing, f runs from 1 down to 0, so this half comes first and hides the picture at
  // once; while opening it comes second and reveals it.
  g->picture.Show(opening);
  g_drawStatic(&g->sensorFull, double(2.0f - amount));
}

}  // namespace

// The drawing and progress calls go through pointers, so another function can take the place of
// these defaults.
void (*g_drawStatic)(const RECT* rect, double amount) = qRndrDrawStatic;
void (*g_setProgress)(float fraction) = BriefingSetProgress;
int32 g_checkpoint = 0;
float g_lastFraction = 0.0f;

// Stretches the plate from its fixed left side to edge and carries the back image along. With
// start 100, edge 150 and backX 90, the image lands at 139.
void PlacePlate(int32 edge) {
  const RECT& r = g->plateRect;
  const int32 start = PlateStart();
  SetRectPolygon(&g->plate, float(start), float(r.top), float(edge), float(r.bottom));
  // The back image closes the plate: at rest where the file put it, else just inside the edge.
  g->back.SetPosition(edge > start ? g->backX + edge - start - 1 : g->backX, g->backY);
}

// Moves the banner through its states: 0 closed, 1 opening, 2 open, 3 closing. bannerElapsed times
// the current slide, while bannerSince runs on from the opening and serves the automatic close.
void BannerStep(float dt) {
  g->bannerElapsed += dt;
  g->bannerSince += dt;
  const float duration = g->bannerTime;
  const int32 start = PlateStart(), slide = SlideDistance();
  switch (g->bannerState) {
    case 1:
      // The test comes before the division, so a duration of 0 finishes at once instead of
      // dividing by zero.
      if (g->bannerElapsed >= duration) {
        g->bannerState = 2;
        g->bannerElapsed = 0.0f;
        PlacePlate(start + slide);
        g->title.Show(true);
        g->text.Show(true);
        g->picture.Show(true);
      } else {
        const float f = g->bannerElapsed / duration;
        // With a slide distance of 200, f 0.25 puts the edge 50 pixels from the start.
        PlacePlate(start + int32(f * float(slide)));
        BannerStatic(f, true);
      }
      break;
    case 2:
      for (CGuiWidget* w : {static_cast<CGuiWidget*>(&g->title), static_cast<CGuiWidget*>(&g->text),
                            static_cast<CGuiWidget*>(&g->plate), static_cast<CGuiWidget*>(&g->picture)}) {
        w->Invalidate();
      }
      break;
    case 3:
      if (g->bannerElapsed >= duration) {
        g->bannerActive = 0;
        g->bannerState = 0;
        // The plate goes back to its start before it is hidden, which also returns the back image
        // to its resting place. The cover and map mirror changes undo those made by HudShowBanner.
        PlacePlate(start);
        if (g_type == HUD_TYPEII) g->typeII.RedrawBannerFrame();
        g->plate.Show(false);
        g->cover.Show(true);
        vModSetMapMirror(1);
      } else {
        // Runs the opening fraction backwards, so the same placement and static code serves both
        // directions.
        const float f = 1.0f - g->bannerElapsed / duration;
        PlacePlate(start + int32(f * float(slide)));
        if (g_type == HUD_TYPEII) g->typeII.RedrawBannerFrame();
        BannerStatic(f, false);
      }
      break;
    default:
      break;
  }
  // The delay counts from the start of the opening slide, so the slide uses up part of it.
  // HudCloseBanner zeroes closeAfter, which makes this fire once; while chat is being typed it
  // returns early and the close is tried again on the next step.
  if (g->closeAfter > 0.0f && g->bannerSince > g->closeAfter) HudCloseBanner();
}

void PanelStep(float dt) {
  g->panelElapsed += dt;
  const RECT& r = g->panelRect;
  const float height = float(r.bottom - r.top);
  float top = float(r.top);
  if (g->panelElapsed >= kPanelSlideTime) {
    g->panelSliding = 0;
  } else {
    // The panel grows upwards from its bottom edge. Rounding the height up keeps the top on a
    // whole pixel: a height of 101 at half time puts it 51 above the bottom.
    top = float(r.bottom) - std::ceil(g->panelElapsed / kPanelSlideTime * height);
  }
  SetRectPolygon(&g->panelPlate, float(r.left), top, float(r.right), float(r.bottom));
}

}  // namespace hud

using namespace hud;

// Texts are replaced in every state once the checks pass, so a result of 0 can still mean that a
// banner already on screen has changed its contents.
int32 HudShowBanner(const char* picture, const char* title, const char* text, float closeAfter) {
  if (g == nullptr || title == nullptr || text == nullptr || g->chatTyping) return 0;
  g->title.SetText(title);
  g->text.SetText(text);
  g->cover.Show(false);
  auto setPicture = [&]() {
    if (picture != nullptr) {
      g->picture.SetImageByName(picture);
    } else {
      g->picture.SetImage(nullptr);
    }
  };
  switch (g->bannerState) {
    case 0:
      setPicture();
      g->bannerActive = 1;
      g->bannerState = 1;
      g->bannerElapsed = 0.0f;
      g->bannerSince = 0.0f;
      // An infinite or NaN delay becomes 0, which means no automatic close.
      g->closeAfter = std::isfinite(closeAfter) ? closeAfter : 0.0f;
      PlacePlate(g->plateRect.left);
      g->plate.Show(true);
      vModSetMapMirror(0);
      return 1;
    case 3:
      g->bannerState = 1;
      // Reverses the slide without a jump: with a duration of 1 s, a close 0.3 s in has fraction
      // 0.7, and opening resumes at 0.7 s with that same fraction.
      g->bannerElapsed = g->bannerTime - g->bannerElapsed;
      return 1;
    // Already opening or open: the picture is swapped in place, and the slide and close timer
    // carry on.
    default:
      setPicture();
      return 0;
  }
}

// An open banner starts a full closing slide, and one still opening turns back from where it
// stands. In the other states only the automatic close is cancelled.
void HudCloseBanner() {
  if (g == nullptr || g->chatTyping) return;
  if (g->bannerState == 2) {
    g->bannerState = 3;
    g->bannerElapsed = 0.0f;
    g->bannerActive = 1;
    g->title.Show(false);
    g->text.Show(false);
    g->picture.Show(false);
  } else if (g->bannerState == 1) {
    g->bannerState = 3;
    g->bannerElapsed = g->bannerTime - g->bannerElapsed;
  }
  g->closeAfter = 0.0f;
}

void HudShowObjectivePanel(int32 show) {
  if (g == nullptr) return;
  g->caption.Show(show != 0);
  g->panelPlate.Show(show != 0);
  if (show == 0) return;
  g->panelSliding = 1;
  g->panelElapsed = 0.0f;
  const RECT& r = g->panelRect;
  // Starts with zero height at the bottom edge, so the full panel does not flash up before
  // PanelStep first runs.
  SetRectPolygon(&g->panelPlate, float(r.left), float(r.bottom), float(r.right), float(r.bottom));
}

void HudShowDebugReadout(int32 on) {
  if (g == nullptr) return;
  g->readout.Show(on != 0);
  if (on == 0) HudRedrawFrame();
}

void HudShowDebugLines(int32 on) {
  if (g != nullptr) g->debugList.SetActive(on != 0);
}

void HudClearDebugLines() {
  if (g == nullptr) return;
  for (CGuiText& line : g->debugLines) {
    line.SetText("");
    line.Show(false);
  }
}

// Mode 0 hides the line but keeps its text. Unknown modes and lines out of range change nothing,
// and null text counts as empty.
void HudSetDebugLine(int32 mode, int32 line, const char* text) {
  if (g == nullptr || line < 0 || line >= kDebugLines) return;
  CGuiText& t = g->debugLines[line];
  if (mode == 0) {
    t.Show(false);
    return;
  }
  if (mode != 1 && mode != 2) return;
  t.SetText(text != nullptr ? text : "");
  t.Show(mode == 1 || (text != nullptr && text[0] != '\0'));
}

// Needed before each load, since the index otherwise carries on from the previous one.
void HudResetCheckpoints() { g_checkpoint = 0; }

void HudLoadCheckpoint(const char* text) {
  const float fraction = kCheckpointTimes[g_checkpoint] * kCheckpointScale;
  // The index stops at the last entry, so extra checkpoints repeat the final fraction instead of
  // reading past the table.
  if (g_checkpoint < kCheckpoints - 1) ++g_checkpoint;
  if (text != nullptr) std::printf("%s\n", text);
  // Flushed at once so the text is out before the next stage of the load begins.
  std::fflush(stdout);
  g_lastFraction = fraction;
  g_setProgress(fraction);
}
