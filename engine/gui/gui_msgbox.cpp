// The message box and its modal loop.
#include "gui/gui_msgbox.h"

#include "gui/gui_internal.h"
#include "platform/events/events.h"
#include "qImage/qimage.h"
#include "qInput/qinput.h"
#include "qRender/qrender.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"

namespace {

// Window messages handled in one frame of the box at most, so that a flood cannot hold it.
constexpr int32 kMessagesPerFrame = 256;

qImgImage* FilledImage(int32 w, int32 h, u16 colour) {
  qImgImage* const image = qGuiNewImage16(w, h, 0);
  if (image == nullptr) return nullptr;
  u16* const pixels = static_cast<u16*>(image->pixels);
  for (int32 i = 0; i < image->pixelCount; ++i) pixels[i] = colour;
  return image;
}

}  // namespace

void CGuiMessageBoxButton::OnClick() {
  if (answer_ == CGuiMessageBox::RESULT_OK) {
    box_->OnOK();
  } else {
    box_->OnCancel();
  }
  CGuiButton::OnClick();
}

CGuiMessageBox::CGuiMessageBox(const char* file, const char* section)
    : okButton(this, RESULT_OK), cancelButton(this, RESULT_CANCEL) {
  screenRect = *qVidGetBackRect();
  if (file != nullptr && section != nullptr) LoadDefinition(file, section, 0);
  Bind();
}

CGuiMessageBox::CGuiMessageBox(qRdrNode* root, const char* section)
    : okButton(this, RESULT_OK), cancelButton(this, RESULT_CANCEL) {
  screenRect = *qVidGetBackRect();
  ReadDefinition(root, section, 0);
  Bind();
}

void CGuiMessageBox::Bind() {
  if (Section() != nullptr) {
    BindButton(nullptr, &okButton, "MB_OK");
    BindButton(nullptr, &cancelButton, "MB_CANCEL");
    BindPrimitive(nullptr, &titleText, "TITLE");
    BindPrimitive(nullptr, &messageText, "MESSAGE");
    FreeDefinition(nullptr);
    titleText.Show(true);
    messageText.Show(true);
    return;
  }
  // A box nobody could answer would hold the game for 100000 frames: without its definition it
  // takes the plain layout.
  FreeDefinition(nullptr);
  LayOutPlain();
}

CGuiMessageBox::~CGuiMessageBox() {
  // The plain layout's pictures are the box's, not the button's.
  if (okImage != nullptr || okRolloverImage != nullptr) {
    okButton.image = okButton.normalImage = okButton.rolloverImage = nullptr;
  }
  frame.SetImage(nullptr);
  qImgRelease(frameImage);
  qImgRelease(okImage);
  qImgRelease(okRolloverImage);
}

void CGuiMessageBox::LayOutPlain() {
  ReadDefinition(nullptr, nullptr, 0);  // the picture under the box, put back when it closes
  const int32 w = screenRect.right - screenRect.left, h = screenRect.bottom - screenRect.top;
  const int32 left = screenRect.left + (w - boxWidth) / 2, top = screenRect.top + (h - boxHeight) / 2;
  frameImage = FilledImage(boxWidth, boxHeight, qVidPackRGB(128, 128, 128));
  okImage = FilledImage(PLAIN_BUTTON_WIDTH, PLAIN_BUTTON_HEIGHT, qVidPackRGB(192, 192, 192));
  okRolloverImage = FilledImage(PLAIN_BUTTON_WIDTH, PLAIN_BUTTON_HEIGHT, qVidPackRGB(160, 192, 160));

  frame.SetImage(frameImage);
  frame.SetPosition(left, top);
  frame.flags |= QGUI_REDRAW_ON_DEMAND;
  Add(&frame);
  titleText.SetPosition(left + 10, top + 10);
  messageText.SetPosition(left + 10, top + 30);
  for (CGuiText* text : {&titleText, &messageText}) {
    text->flags |= QGUI_REDRAW_ON_DEMAND;
    text->Show(true);
    Add(text);
  }
  okButton.screen = this;
  okButton.normalImage = okImage;
  okButton.rolloverImage = okRolloverImage;
  okButton.SetImage(okImage);
  okButton.SetPosition(left + (boxWidth - PLAIN_BUTTON_WIDTH) / 2, top + boxHeight - PLAIN_BUTTON_HEIGHT - 10);
  okButton.Show(true);
  Add(&okButton);
  cancelButton.Show(false);
}

void CGuiMessageBox::OnOK() {
  result = RESULT_OK;
  countdown = 0;
}

void CGuiMessageBox::OnCancel() {
  result = RESULT_CANCEL;
  countdown = 0;
}

bool CGuiMessageBox::PumpEvents() {
  plat::Message m{};
  for (int32 i = 0; i < kMessagesPerFrame && plat::EvGet(&m); ++i) {
    // The main loop must still see the request: it is posted again for it.
    if (m.id == plat::kMsgQuit) {
      plat::EvPostQuit(static_cast<int>(m.wparam));
      return false;
    }
    if (m.id == plat::kMsgClose) {
      plat::EvPost(m.window, m.id, m.wparam, m.lparam);
      return false;
    }
    plat::EvDispatch(m);
  }
  return true;
}

int32 CGuiMessageBox::RunModal(const char* message, const char* title) {
  result = RESULT_NONE;
  if (!qVidState.open) return result;  // nothing to show it on, nobody to answer it
  const bool software = qVidState.driverType == 0;
  if (!software && qVidOps.draw.copyRenderToBack != nullptr) qVidOps.draw.copyRenderToBack(nullptr, nullptr);
  const int32 async = qVidSetAsyncPresent(0);
  qGuiSetRedrawBothBuffers(0);
  int32 targetWidth = 0, targetHeight = 0, targetBits = 0, targetPitch = 0;
  u16* const target = qRndrGetTarget(&targetWidth, &targetHeight, &targetBits, &targetPitch);
  qRndrSetTarget(software ? qVidGetRenderPixels() : qVidGetBackPixels(), &screenRect, qVidGetBitsPerPixel(),
                 software ? qVidGetRenderPitch() : qVidGetBackPitch());

  // The box's rectangle is the back buffer's; the present places rectangles on the screen, where
  // a window (not full screen) may not start at the origin.
  const RECT& window = qVidState.windowRect;
  const RECT shown = {screenRect.left + window.left, screenRect.top + window.top, screenRect.right + window.left,
                      screenRect.bottom + window.top};
  countdown = MAX_FRAMES;
  SetActive(1);
  messageText.SetText(message);
  titleText.SetText(title);
  okButton.Show(true);
  while (countdown-- > 0) {
    if (!PumpEvents()) break;
    qInPoll(0);
    qUtlTimerTick();
    if (qVidLock() == 0) {
      Update(qFrameClock.frameTime);
      qVidUnlock();
    }
    qVidPresent(&shown, &shown, 1, 1);
  }

  if (qVidLock() == 0) {
    DrawSavedBackground();
    qVidUnlock();
  }
  SetActive(0);
  qVidSetAsyncPresent(async);
  qGuiSetRedrawBothBuffers(async);
  const RECT targetRect = {0, 0, targetWidth, targetHeight};
  qRndrSetTarget(target, &targetRect, targetBits, targetPitch);
  return result;
}
