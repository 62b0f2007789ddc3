// Menu toolkit widgets: the retained widget base, the bitmap and the four-state button.
//
// Widgets draw into the renderer's current target (the locked back buffer) with the image blit,
// chained into one screen's widget list (gui_screen.h), which updates each once per frame after
// the mouse is dispatched. A widget with RedrawOnDemand draws only in the frames after it was
// invalidated: Invalidate ORs the dirty mask (12: two frames, one for each buffer a presenting
// display alternates; 4: one frame) into its flags, so a still menu costs no drawing.
// Owns: a bitmap owns the image it loaded by name; a button owns its labels and every state
// image. A widget leaves its list when it is destroyed, so no list keeps a destroyed widget.
// Limits: four part-redraw slots per bitmap.
// Threads: a widget belongs to its screen's thread (the main thread, or the briefing thread for
// its own screen); the dirty mask is atomic.
#pragma once

#include <atomic>
#include <initializer_list>
#include <vector>

#include "qtypes.h"

struct qImgImage;
struct qRdrNode;
struct qSndSound;
struct qSndVoice;
class CGuiWidgetList;
class CGuiInputList;
class CGuiScreen;
class CGuiLabel;

enum : u32 {
  QGUI_TIMED = 0x01,             // lifetime counts down while shown; at zero the widget hides
  QGUI_REDRAW_ON_DEMAND = 0x02,  // drawn only in frames with a dirty bit set
  QGUI_DIRTY_A = 0x04,           // draw in the next frame
  QGUI_DIRTY_B = 0x08,           // draw in the frame after that
  QGUI_HIDDEN = 0x10,            // not drawn and never hit
};

// Event-pump bits of CGuiWidget::eventState.
enum : u16 {
  QGUI_EVENT_HOVERED = 0x1,
  QGUI_EVENT_PRESSED = 0x2,
};

// The dirty bits Invalidate sets: 12 (both buffers) or 4; 12 at start.
extern std::atomic<int32> qGuiDirtyMask;
// 12 when on is non-zero, else 4. Menu states that switch asynchronous presentation off call it
// with 0 and restore both on leaving.
void qGuiSetRedrawBothBuffers(int32 on);

// Virtual operations are declared in their slot order.
class CGuiWidget {
 public:
  CGuiWidget(int32 x = 0, int32 y = 0);
  // A copy belongs to no list.
  CGuiWidget(const CGuiWidget& other);
  CGuiWidget& operator=(const CGuiWidget&) = delete;

  virtual ~CGuiWidget();          // 0: leaves its list
  virtual void Draw();            // 1: EraseBackground
  virtual void EraseBackground(); // 2: background at (x, y), key 0, backgroundRect
  virtual void SetPosition(int32 x, int32 y);  // 3
  virtual void SetX(int32 x);                  // 4
  virtual void SetY(int32 y);                  // 5
  virtual void SetBackground(qImgImage* image, const RECT* rect);  // 6: borrowed image
  virtual void SetBackgroundRect(const RECT* rect);                // 7: null changes nothing
  virtual void Invalidate();                                       // 8
  virtual void Update(float dt);                                   // 9
  virtual void Unused10(int32 value);                              // 10: nothing
  virtual const RECT* GetHitRect();                                // 11: null, never hit
  virtual void OnClick();                                          // 12
  virtual void OnRightClick();                                     // 13
  virtual void OnHover();                                          // 14
  virtual void OnRolloverEnter();                                  // 15
  virtual void OnRolloverLeave();                                  // 16
  virtual void OnPress();                                          // 17
  virtual void OnPressCancel();                                    // 18
  virtual void OnMouseDown(int32 x, int32 y);                      // 19
  virtual void OnClickComplete();                                  // 20
  virtual bool AcceptsInput(CGuiInputList* list, bool hit);        // 21: true
  virtual void AfterInput(CGuiInputList* list, bool hit);          // 22
  virtual bool HitTest(int32 x, int32 y);                          // 23: inside GetHitRect
  virtual void Show(bool on);                                      // 24
  virtual int32 GetX() const;                                      // 25
  virtual int32 GetY() const;                                      // 26
  virtual void SetWrapRect(const RECT* rect);                      // 27: ignored
  virtual void GetRect(RECT* out) const;                           // 28: empty, at the position

  // 0 or more sets Timed; a negative value clears it and hides the widget at once.
  void SetLifetime(float seconds);
  bool IsShown() const { return (flags & QGUI_HIDDEN) == 0; }

  CGuiWidget* next = nullptr;       // in the owning list
  CGuiWidgetList* owner = nullptr;  // null when in no list
  u32 flags = 0;                    // QGUI_*
  float lifetime = 0.0f;
  int32 x = 0, y = 0;
  qImgImage* background = nullptr;  // borrowed
  RECT backgroundRect = {};
  u16 eventState = 0;  // QGUI_EVENT_*
};

// Frames left, screen position and image-relative source of one part redraw.
struct qGuiPartSlot {
  int32 count;
  int32 x, y;
  RECT rect;
};

class CGuiBitmap : public CGuiWidget {
 public:
  enum : int32 { MAX_PARTS = 4 };

  explicit CGuiBitmap(int32 centred = 0);
  CGuiBitmap(const CGuiBitmap&) = delete;
  ~CGuiBitmap() override;  // FreeImage

  void Draw() override;
  void SetPosition(int32 x, int32 y) override;  // centred: the image's centre goes there
  int32 GetX() const override;                  // centred: the image's centre
  int32 GetY() const override;
  virtual void FitBackgroundRect();  // 29: {x, y, x + width, y + height}

  // Frees an owned image and loads one by name (owned when it loaded); null name: nothing.
  // Returns the new image, null when the load failed.
  qImgImage* SetImageByName(const char* name);
  // Shows a borrowed image (an owned image shown before it is released).
  qImgImage* SetImage(qImgImage* image);
  void FreeImage();
  // Redraws the part of the image under a screen rectangle for one or two frames (the dirty
  // mask), without erasing; nothing without an image, outside it, or with four parts pending.
  void AddDirtyRect(const RECT* rect);
  // The source rectangle of whole-image draws (copied); null draws the whole image.
  void SetSourceRect(const RECT* rect);
  int32 ImageWidth() const;
  int32 ImageHeight() const;

  int32 ownsImage = 0;
  int32 dirtyCount = 0;
  qImgImage* image = nullptr;
  const RECT* sourceRect = nullptr;  // &sourceRectStore or null
  int32 centred = 0;
  qGuiPartSlot parts[MAX_PARTS] = {};

 private:
  RECT sourceRectStore_ = {};
};

class CGuiButton : public CGuiBitmap {
 public:
  CGuiButton();
  ~CGuiButton() override;  // deletes its labels, releases its state images once each

  void Invalidate() override;         // also every normal label
  const RECT* GetHitRect() override;  // the image, else the normal labels' box; null disabled
  void OnClick() override;            // the default click action; subclasses call it first
  void OnRolloverEnter() override;
  void OnRolloverLeave() override;
  virtual void ApplyEnabled();                                         // 30
  virtual int32 ReadDefinition(qRdrNode* node, CGuiScreen* screen);  // 31
  virtual void AfterDefinition();                                      // 32: nothing

  int32 originX = 0, originY = 0;
  int32 enabled = 1;
  CGuiScreen* screen = nullptr;
  RECT hitRect = {};
  qImgImage* normalImage = nullptr;
  qImgImage* disabledImage = nullptr;
  qImgImage* rolloverImage = nullptr;
  qSndSound* rolloverSound = nullptr;
  qSndVoice* rolloverVoice = nullptr;
  float rolloverVolume = 1.0f;
  qImgImage* activateImage = nullptr;
  qSndSound* activateSound = nullptr;
  qSndVoice* activateVoice = nullptr;
  float activateVolume = 1.0f;
  qSndSound* disableSound = nullptr;  // kept for subclasses; the toolkit never plays it
  float disableVolume = 1.0f;
  std::vector<CGuiLabel*> normalLabels, rolloverLabels, activateLabels, disableLabels;

 protected:
  // Releases the state images, the image shown and the subclass's own images, each once however
  // many of them share it, and forgets them all. Subclasses with images of their own call it
  // first in their destructor.
  void ReleaseImages(std::initializer_list<qImgImage**> own);

 private:
  // Reads a ROLLOVER, DISABLE or ACTIVATE entry.
  void ReadState(qRdrNode* state, qImgImage** stateImage, qSndSound** sound, float* volume,
                 std::vector<CGuiLabel*>* labels);
  // Releases an image that no state and not the shown image refers to any more.
  void ReleaseIfUnused(qImgImage* old);
};

// Shows or hides every label of the list.
void qGuiShowLabels(const std::vector<CGuiLabel*>& labels, bool on);
