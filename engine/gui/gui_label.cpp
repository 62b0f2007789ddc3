// Labels: text drawn every frame it is shown, blinking or flashing its colours.
#include <utility>

#include "gui/gui_text.h"

CGuiLabel::CGuiLabel() : CGuiText(nullptr, 0, 0) {}

void CGuiLabel::StartTimer(float period) {
  flashing = 1;
  if (period > 0.0f) halfPeriod = period * 0.5f;
  countdown = halfPeriod;
  phase = 1;
}

void CGuiLabel::SetBlink(float period) {
  if (flashing && flashMode == FLASH_BLINK) return;
  StartTimer(period);
  flashMode = FLASH_BLINK;
}

void CGuiLabel::SetFlash(u32 colour, float period) {
  if (flashing && flashMode == FLASH_COLOUR) return;
  StartTimer(period);
  flashMode = FLASH_COLOUR;
  flashColourA = flashColourB = colour;
}

void CGuiLabel::Update(float dt) {
  if (!IsShown()) return;
  if (flags & QGUI_TIMED) {
    lifetime -= dt;
    if (lifetime <= 0.0f) {
      Show(false);
      return;
    }
  }
  if (!flashing) {
    Draw();
    return;
  }
  // The timer keeps its overshoot and runs out at zero, so the phases alternate every half
  // period whatever the frame time.
  countdown -= dt;
  const bool turn = countdown <= 0.0f;
  if (turn) {
    countdown += halfPeriod;
    if (countdown <= 0.0f) countdown = halfPeriod;  // a frame longer than a whole phase
    needsRender = 1;
    phase = -phase;
  }
  if (flashMode == FLASH_COLOUR) {
    if (turn) {
      std::swap(colourTop, flashColourA);
      std::swap(colourBottom, flashColourB);
    }
    Draw();
  } else if (phase == 1) {
    Draw();
  }
}
