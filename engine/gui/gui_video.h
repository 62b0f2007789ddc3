// The video widget: a movie looping behind a menu (BACKGROUND_VIDEOS of a screen definition),
// its frame chosen by the time it has played, drawn with a colour key and clipped to the screen.
//
// The movie is an AVI stream (qFMV): the video's sound starts with its first frame. A file found
// neither where it is named nor on a CD-ROM drive leaves the video without a stream: it draws
// only its background.
// Owns: its stream. Limits: file names of 259 characters. Threads: as the widgets.
#pragma once

#include <memory>

#include "gui/gui_widget.h"

class CAviStream;

class CGuiVideo : public CGuiWidget {
 public:
  enum : int32 { FILE_NAME_SIZE = 260 };

  CGuiVideo();
  ~CGuiVideo() override;

  void Draw() override;             // erase, then the frame at (x, y) with the colour key
  void EraseBackground() override;  // the background at the on-screen corner
  void Update(float dt) override;   // decodes the frame of the time played, draws, advances
  virtual void ClipToScreen();      // 29: the background rectangle within screen and background

  // The file as given, else found on a CD-ROM drive; without either the video stays empty.
  void Open(const char* file);
  // Pixels of this display value are not drawn.
  void SetColourKey(u16 pixel);
  // Takes a stream that is already open; null empties the video.
  void SetStream(std::unique_ptr<CAviStream> source);

  std::unique_ptr<CAviStream> stream;
  float playTime = 0.0f;
  u16 colourKey = 0;
  char fileName[FILE_NAME_SIZE] = {};
};
