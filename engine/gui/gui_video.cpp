// The looping background video.
#include "gui/gui_video.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "qFMV/qfmv.h"
#include "qImage/qimage.h"
#include "qRender/qrender.h"
#include "qUtil/qutil.h"

// Plays a movie in a loop by choosing each frame from the time it has been shown. Open looks for
// the file and passes a stream to SetStream, which fits the background rectangle to the frame.
// Update reads the frame for playTime before it adds dt, and a hidden video stands still.
CGuiVideo::CGuiVideo() = default;
CGuiVideo::~CGuiVideo() = default;

void CGuiVideo::Open(const char* file) {
  if (file == nullptr) return;
  std::snprintf(fileName, sizeof fileName, "%s", file);
  // Dropped before the search, so a file that is not found does not leave the old movie playing.
  stream.reset();
  std::string path = fileName;
  if (!qUtlFileExists(path.c_str())) path = qUtlFindOnDrives(QUTL_DRIVE_CDROM, fileName);
  if (path.empty() || !qUtlFileExists(path.c_str())) return;
  SetStream(std::make_unique<CAviStream>(path.c_str(), 0));
}

void CGuiVideo::SetStream(std::unique_ptr<CAviStream> source) {
  stream = std::move(source);
  if (stream != nullptr) ClipToScreen();
}

void CGuiVideo::SetColourKey(u16 pixel) {
  // Only the stream present now is flagged; a key set before Open is stored without marking the
  // later image.
  if (stream != nullptr) stream->image.flags |= QIMG_FLAG_KEYED;
  colourKey = pixel;
}

void CGuiVideo::Update(float dt) {
  if (!IsShown()) return;
  if (stream != nullptr) {
    const int32 frames = stream->frameCount;
    if (frames > 0) {
      // Whole frames played, taken round the loop; a time far past any count still wraps.
      const double played = std::floor(static_cast<double>(stream->frameRate) * playTime);
      // At 15 frames a second, 10 seconds into a movie of 100 frames, 150 wraps to frame 50.
      const double lapped = std::fmod(std::isfinite(played) ? played : 0.0, static_cast<double>(frames));
      stream->ReadFrame(static_cast<int32>(lapped < 0.0 ? lapped + frames : lapped));
    }
  }
  CGuiWidget::Update(dt);
  playTime += dt;
}

void CGuiVideo::Draw() {
  EraseBackground();
  if (stream != nullptr) qRndrBlitImage(&stream->image, x, y, colourKey, nullptr);
}

void CGuiVideo::EraseBackground() {
  if (background != nullptr) qRndrBlitImage(background, std::max(x, 0), std::max(y, 0), 0, &backgroundRect);
}

void CGuiVideo::ClipToScreen() {
  const qImgImage* const frame = stream != nullptr ? &stream->image : nullptr;
  const int32 left = std::max(GetX(), 0), top = std::max(GetY(), 0);
  RECT r = {left, top, left + (frame != nullptr ? frame->width : 0), top + (frame != nullptr ? frame->height : 0)};
  if (background != nullptr) {
    // Keeps the rectangle inside the picture it is cut from: x = 500 with a frame 320 wide gives
    // 820, cut to 640 on a background of that width.
    r.right = std::min(r.right, static_cast<int32>(background->width));
    r.bottom = std::min(r.bottom, static_cast<int32>(background->height));
  }
  SetBackgroundRect(&r);
}
