// Menu toolkit widget lists and the event pump.
//
// A widget list chains its widgets through their next fields and updates them in list order
// while it is active. An input list adds the once-per-frame event pump: it copies the pointer
// state (gui_host.h), offers it to every widget in list order through the widgets' event
// operations, updates and draws all widgets, and then moves and draws the pointer widget on top.
// There is no event queue and no focus: events reach the game through widget overrides.
// Owns: nothing; destroying a list unlinks the widgets still in it.
// Threads: the thread of the screen that holds the list.
#pragma once

#include "gui/gui_host.h"
#include "gui/gui_widget.h"

class CGuiWidgetList {
 public:
  CGuiWidgetList() = default;
  CGuiWidgetList(const CGuiWidgetList&) = delete;
  CGuiWidgetList& operator=(const CGuiWidgetList&) = delete;

  virtual void Update(float dt);      // 0: UpdateAll
  virtual void SetActive(int32 on);   // 1
  virtual ~CGuiWidgetList();          // 2: every member leaves the list

  // Appends at the tail (a widget in a list leaves that one first); 1.
  int32 Add(CGuiWidget* widget);
  // 1, or 0 when the widget is not in this list.
  int32 Remove(CGuiWidget* widget);
  // Every widget's flags become flags, keeping Hidden where it was set.
  void SetRedrawFlags(u32 flags);
  // When active, Update on every widget in list order.
  void UpdateAll(float dt);
  int32 Count() const;

  int32 active = 0;
  CGuiWidget* head = nullptr;
  CGuiWidget* tail = nullptr;
};

class CGuiInputList : public CGuiWidgetList {
 public:
  void Update(float dt) override;  // the event pump, then UpdateAll and the pointer

  void SetCursor(CGuiWidget* widget) { cursor = widget; }
  CGuiWidget* GetCursor() const { return cursor; }

  CGuiWidget* cursor = nullptr;  // drawn as the mouse pointer; null for none
  qGuiMouseState mouse = {};
  int32 pressMask = 1;  // the left-button state bits that count as a press
};
