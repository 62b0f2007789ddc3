// Widget lists and the once-per-frame event pump.
#include "gui/gui_list.h"

// Chains widgets through their next fields, with an owner pointer back to the list so that a
// widget is in one list at a time. An input list's Update reads the mouse once, runs Dispatch on
// the widgets, then updates them and finally the cursor. Dispatch keeps hover and press in each
// widget's eventState, and so turns the mouse state of single frames into enter, leave, press and
// cancel calls.
CGuiWidgetList::~CGuiWidgetList() {
  for (CGuiWidget* w = head; w != nullptr;) {
    CGuiWidget* const next = w->next;
    w->next = nullptr;
    w->owner = nullptr;
    w = next;
  }
  head = tail = nullptr;
}

void CGuiWidgetList::Update(float dt) { UpdateAll(dt); }

void CGuiWidgetList::SetActive(int32 on) { active = on; }

int32 CGuiWidgetList::Add(CGuiWidget* widget) {
  if (widget == nullptr) return 0;
  // Listed twice, a widget would close the chain into a loop.
  if (widget->owner != nullptr) widget->owner->Remove(widget);
  widget->owner = this;
  widget->next = nullptr;
  if (tail != nullptr) {
    tail->next = widget;
  } else {
    head = widget;
  }
  tail = widget;
  return 1;
}

int32 CGuiWidgetList::Remove(CGuiWidget* widget) {
  if (widget == nullptr || widget->owner != this) return 0;
  CGuiWidget* previous = nullptr;
  for (CGuiWidget* w = head; w != nullptr; previous = w, w = w->next) {
    if (w != widget) continue;
    if (previous != nullptr) {
      previous->next = w->next;
    } else {
      head = w->next;
    }
    if (tail == w) tail = previous;
    w->next = nullptr;
    w->owner = nullptr;
    return 1;
  }
  return 0;
}

void CGuiWidgetList::SetRedrawFlags(u32 flags) {
  // The flags are replaced, not merged: a timed or dirty bit is lost unless the new flags contain
  // it.
  for (CGuiWidget* w = head; w != nullptr; w = w->next) w->flags = flags | (w->flags & QGUI_HIDDEN);
}

void CGuiWidgetList::UpdateAll(float dt) {
  if (!active) return;
  // A widget must not leave the list in its own Update: Remove clears its next, and the walk would
  // end there.
  for (CGuiWidget* w = head; w != nullptr; w = w->next) w->Update(dt);
}

int32 CGuiWidgetList::Count() const {
  int32 n = 0;
  for (const CGuiWidget* w = head; w != nullptr; w = w->next) ++n;
  return n;
}

namespace {

bool Down(int32 state) { return state == QGUI_BUTTON_PRESSED || state == QGUI_BUTTON_HELD; }

void Dispatch(CGuiInputList* list, CGuiWidget* w) {
  const qGuiMouseState& m = list->mouse;
  const bool hit = w->HitTest(m.x, m.y);
  if (w->AcceptsInput(list, hit)) {
    const bool pressLeft = (list->pressMask & m.left) != 0;
    // Releasing the right button drops a pending left press, wherever the mouse is.
    if (m.right == QGUI_BUTTON_RELEASED && (w->eventState & QGUI_EVENT_PRESSED)) {
      w->eventState &= ~QGUI_EVENT_PRESSED;
      w->OnPressCancel();
    }
    if (hit) {
      if (!(w->eventState & QGUI_EVENT_HOVERED)) {
        w->eventState |= QGUI_EVENT_HOVERED;
        w->OnRolloverEnter();
      } else {
        w->OnHover();
      }
      if (pressLeft && !(w->eventState & QGUI_EVENT_PRESSED)) {
        w->eventState |= QGUI_EVENT_PRESSED;
        w->OnPress();
      }
      if (m.left == QGUI_BUTTON_RELEASED) w->OnClick();
      if (m.right == QGUI_BUTTON_RELEASED) w->OnRightClick();
      if (Down(m.left)) w->OnMouseDown(m.x, m.y);
      // OnClick above comes for a left release over the widget, wherever the press began; this
      // call also needs the press to have been recorded here.
      if (m.left == QGUI_BUTTON_RELEASED && (w->eventState & QGUI_EVENT_PRESSED)) w->OnClickComplete();
    } else {
      // Off the widget, a button state matching pressMask cancels the press. If the mask leaves
      // out the held state, the press survives and OnMouseDown keeps coming during a drag.
      if (pressLeft && (w->eventState & QGUI_EVENT_PRESSED)) {
        w->eventState &= ~QGUI_EVENT_PRESSED;
        w->OnPressCancel();
      }
      if (Down(m.left) && (w->eventState & QGUI_EVENT_PRESSED)) w->OnMouseDown(m.x, m.y);
      if (w->eventState & QGUI_EVENT_HOVERED) {
        w->eventState &= ~QGUI_EVENT_HOVERED;
        w->OnRolloverLeave();
      }
    }
  }
  w->AfterInput(list, hit);
}

}  // namespace

void CGuiInputList::Update(float dt) {
  if (!active) return;
  qGuiGetHost().readMouse(&mouse);
  // The next widget is read after the handlers ran: they may hide or move widgets.
  for (CGuiWidget* w = head; w != nullptr; w = w->next) Dispatch(this, w);
  // Called before SetPosition below gives the cursor this frame's place. The cursor gets its own
  // Update afterwards, so if it were also in the list it would be updated twice.
  if (cursor != nullptr) cursor->EraseBackground();
  UpdateAll(dt);
  if (cursor != nullptr) {
    cursor->SetPosition(mouse.x, mouse.y);
    cursor->Update(dt);
  }
}
