// The widget base: position, background erase, dirty bits, lifetime and hit test.
#include "gui/gui_widget.h"

#include "gui/gui_list.h"
#include "qRender/qrender.h"

std::atomic<int32> qGuiDirtyMask{QGUI_DIRTY_A | QGUI_DIRTY_B};

void qGuiSetRedrawBothBuffers(int32 on) { qGuiDirtyMask = on ? (QGUI_DIRTY_A | QGUI_DIRTY_B) : QGUI_DIRTY_A; }

CGuiWidget::CGuiWidget(int32 x, int32 y) : x(x), y(y) {}

// The next and owner links are not copied and keep their null defaults. With the source's owner,
// the copy's destructor would call Remove on a list the copy never joined.
CGuiWidget::CGuiWidget(const CGuiWidget& other)
    : flags(other.flags),
      lifetime(other.lifetime),
      x(other.x),
      y(other.y),
      background(other.background),
      backgroundRect(other.backgroundRect),
      eventState(other.eventState) {}

CGuiWidget::~CGuiWidget() {
  if (owner != nullptr) owner->Remove(this);
}

void CGuiWidget::Draw() { EraseBackground(); }

void CGuiWidget::EraseBackground() {
  if (background != nullptr) qRndrBlitImage(background, x, y, 0, &backgroundRect);
}

void CGuiWidget::SetPosition(int32 nx, int32 ny) {
  x = nx;
  y = ny;
  Invalidate();
}

void CGuiWidget::SetX(int32 nx) {
  x = nx;
  Invalidate();
}

void CGuiWidget::SetY(int32 ny) {
  y = ny;
  Invalidate();
}

void CGuiWidget::SetBackground(qImgImage* image, const RECT* rect) {
  background = image;
  SetBackgroundRect(rect);
}

void CGuiWidget::SetBackgroundRect(const RECT* rect) {
  if (rect != nullptr) backgroundRect = *rect;
}

// The bits are ORed in, so repeated calls before the next Update cost no extra draws, and a bit
// already pending survives a later switch to the one-buffer mask.
void CGuiWidget::Invalidate() { flags |= static_cast<u32>(qGuiDirtyMask.load()); }

// At most one dirty bit is used up per call, A before B. With both set, the first Update draws and
// clears A, the second draws and clears B, and the third draws nothing. Without the on-demand flag
// a shown widget draws on every call, and a hidden one is not erased here.
void CGuiWidget::Update(float dt) {
  const bool onDemand = (flags & QGUI_REDRAW_ON_DEMAND) != 0;
  if (IsShown()) {
    if (!onDemand) {
      Draw();
    } else if (flags & QGUI_DIRTY_A) {
      Draw();
      flags &= ~QGUI_DIRTY_A;
    } else if (flags & QGUI_DIRTY_B) {
      Draw();
      flags &= ~QGUI_DIRTY_B;
    }
    // The countdown runs after the draw, so the widget is still drawn in the frame its time
    // expires. Show(false) then sets the dirty bits again, which lets the following updates erase
    // an on-demand widget.
    if (flags & QGUI_TIMED) {
      lifetime -= dt;
      if (lifetime <= 0.0f) Show(false);
    }
  } else if (onDemand) {
    // Hiding invalidates: the background is painted over the widget once per dirty bit.
    if (flags & QGUI_DIRTY_A) {
      EraseBackground();
      flags &= ~QGUI_DIRTY_A;
    } else if (flags & QGUI_DIRTY_B) {
      EraseBackground();
      flags &= ~QGUI_DIRTY_B;
    }
  }
}

void CGuiWidget::Unused10(int32) {}
const RECT* CGuiWidget::GetHitRect() { return nullptr; }
void CGuiWidget::OnClick() {}
void CGuiWidget::OnRightClick() {}
void CGuiWidget::OnHover() {}
void CGuiWidget::OnRolloverEnter() {}
void CGuiWidget::OnRolloverLeave() {}
void CGuiWidget::OnPress() {}
void CGuiWidget::OnPressCancel() {}
void CGuiWidget::OnMouseDown(int32, int32) {}
void CGuiWidget::OnClickComplete() {}
bool CGuiWidget::AcceptsInput(CGuiInputList*, bool) { return true; }
void CGuiWidget::AfterInput(CGuiInputList*, bool) {}

bool CGuiWidget::HitTest(int32 px, int32 py) {
  if (!IsShown()) return false;
  const RECT* r = GetHitRect();
  // All four edges count as inside: left 10 and right 20 accept 11 columns.
  return r != nullptr && r->left <= px && px <= r->right && r->top <= py && py <= r->bottom;
}

void CGuiWidget::Show(bool on) {
  if (on) {
    flags &= ~QGUI_HIDDEN;
  } else {
    flags |= QGUI_HIDDEN;
  }
  Invalidate();
}

int32 CGuiWidget::GetX() const { return x; }
int32 CGuiWidget::GetY() const { return y; }
void CGuiWidget::SetWrapRect(const RECT*) {}

void CGuiWidget::GetRect(RECT* out) const {
  // The position comes from the virtual getters, so a subclass that overrides them reports its
  // own.
  if (out != nullptr) *out = RECT{GetX(), GetY(), GetX(), GetY()};
}

void CGuiWidget::SetLifetime(float seconds) {
  lifetime = seconds;
  // Zero still counts as timed: a shown widget gets one more Update before it hides. Setting a
  // lifetime does not show a hidden widget.
  if (seconds >= 0.0f) {
    flags |= QGUI_TIMED;
  } else {
    flags = (flags & ~QGUI_TIMED) | QGUI_HIDDEN;
  }
}
