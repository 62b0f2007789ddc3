// The message box: a screen with a title, a message and OK and Cancel buttons that runs its own
// modal loop (events, input poll, frame clock, draw, present) until a button is clicked, then
// puts back the picture under it and the renderer's target.
// Built from a definition section (buttons MB_OK and MB_CANCEL, primitives TITLE and MESSAGE), or
// without one as a plain grey box with an OK button.
// Owns: its texts, buttons and, without a definition, the three images of its plain layout.
// Limits: at most 100000 frames a run. Threads: the main thread; it blocks the frame loop.
#pragma once

#include "gui/gui_screen.h"
#include "gui/gui_text.h"

class CGuiMessageBox;

// A button of the box that answers it when clicked.
class CGuiMessageBoxButton : public CGuiButton {
 public:
  CGuiMessageBoxButton(CGuiMessageBox* box, int32 answer) : box_(box), answer_(answer) {}
  void OnClick() override;  // the box's OnOK or OnCancel, then the default click action

 private:
  CGuiMessageBox* box_;
  int32 answer_;
};

class CGuiMessageBox : public CGuiScreen {
 public:
  enum : int32 {
    RESULT_NONE = 0,  // no answer in 100000 frames, or the window was asked to close
    RESULT_OK = 1,
    RESULT_CANCEL = 2,
    MAX_FRAMES = 100000,
    PLAIN_WIDTH = 300,
    PLAIN_HEIGHT = 200,
    PLAIN_BUTTON_WIDTH = 75,
    PLAIN_BUTTON_HEIGHT = 50,
  };

  // With both file and section the definition's layout; otherwise (or when the section is not
  // there) the plain one.
  CGuiMessageBox(const char* file = nullptr, const char* section = nullptr);
  // The same from a tree already read; the box takes the tree.
  CGuiMessageBox(qRdrNode* root, const char* section);
  ~CGuiMessageBox() override;

  virtual void OnOK();      // 3: result 1, and the loop ends after this frame
  virtual void OnCancel();  // 4: result 2, likewise

  // Shows the box over the screen until it is answered: 1 OK, 2 Cancel, 0 none. Each frame pumps
  // the window events first (a close or quit request ends the box with 0 and is posted again for
  // the main loop), then polls input. Texts are taken as they are.
  int32 RunModal(const char* message, const char* title);

  RECT screenRect = {};
  int32 result = RESULT_NONE;
  int32 countdown = 0;
  int32 boxWidth = PLAIN_WIDTH, boxHeight = PLAIN_HEIGHT;
  qImgImage* frameImage = nullptr;  // the plain layout's pictures
  qImgImage* okImage = nullptr;
  qImgImage* okRolloverImage = nullptr;
  CGuiBitmap frame;
  CGuiText messageText, titleText;
  CGuiMessageBoxButton okButton, cancelButton;

 private:
  // Binds the members to the loaded section, or lays the plain box out without one.
  void Bind();
  void LayOutPlain();
  // False when a close or quit request ended the box.
  bool PumpEvents();
};
