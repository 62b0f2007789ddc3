// The AVI stream on moviegen files: rates, frames in the display's formats, the end, files
// without sound or video or with refused headers, and the sound loaded whole or streamed
// against the null mixer's play cursor.
#include <cstring>

#include "tests/engine/qFMV/fmv_fixture.h"

namespace fmvtest {
namespace {

using Stream = FmvTest;

int32_t ImageNumber(const CAviStream& s) {
  const u16* px = static_cast<const u16*>(s.image.pixels);
  return FmvTest::NumberOf([&](int32_t x, int32_t y) { return px[size_t(y) * size_t(s.image.pitch) + size_t(x)]; }, s.width);
}

TEST_F(Stream, RatesFramesAndTheEnd) {
  struct Case {
    uint32_t rate, scale;
    int32 frameRate, frameTimeMs;
  };
  for (const Case& c : {Case{15, 1, 15, 67}, Case{2997, 100, 29, 33}}) {
    moviegen::AviLayout layout;
    layout.rate = c.rate;
    layout.scale = c.scale;
    layout.frames = 6;
    WriteMovie("m.avi", layout);
    CAviStream s(Path("m.avi").c_str(), 0);
    ASSERT_EQ(s.videoReady, 1);
    EXPECT_EQ(s.frameRate, c.frameRate) << c.rate << "/" << c.scale;
    EXPECT_EQ(s.frameTimeMs, c.frameTimeMs);
    EXPECT_EQ(s.frameCount, 6);
    EXPECT_EQ(s.ReadFrame(0), 1);
    EXPECT_EQ(ImageNumber(s), 0);
    EXPECT_EQ(s.ReadFrame(4), 5);
    EXPECT_EQ(s.ReadFrame(-1), 0) << "the last frame gives 0";
    EXPECT_EQ(ImageNumber(s), 5);
    EXPECT_EQ(s.ReadFrame(-1), 1) << "and the stream wraps to 0";
    EXPECT_EQ(ImageNumber(s), 0);
    EXPECT_EQ(s.ReadFrame(6), 0) << "at the count";
    EXPECT_EQ(s.ReadFrame(40), 0) << "past it";
    EXPECT_EQ(ImageNumber(s), 0) << "nothing decoded past the end";
  }
}

TEST_F(Stream, FramesInEachDisplayFormatTopDown) {
  struct Case {
    const char* name;
    int32_t width;
    bool is565;
    int32 bits;
  };
  const Case cases[] = {{"565", 64, true, 16}, {"555", 64, false, 16}, {"odd width", 37, true, 16}, {"24-bit", 64, true, 24}};
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenVideo(c.is565, true));
    qVidState.bitsPerPixel = c.bits;
    moviegen::AviLayout layout;
    layout.width = c.width;
    layout.height = 24;
    layout.frames = 4;
    layout.sound = false;
    WriteMovie("m.avi", layout);
    CAviStream s(Path("m.avi").c_str(), 0);
    qVidState.bitsPerPixel = 16;
    ASSERT_EQ(s.videoReady, 1) << c.name;
    EXPECT_EQ(s.outputBits, c.bits);
    EXPECT_EQ(s.rowBytes % 4, 0);
    s.ReadFrame(3);
    if (c.bits == 24) {
      const u8* row = static_cast<const u8*>(s.image.pixels) + size_t(s.rowBytes) * 23;  // the bottom row
      EXPECT_EQ((uint32_t(row[2]) << 16 | uint32_t(row[1]) << 8 | row[0]) & 0xF8F8F8, moviegen::kMarkerRgb) << c.name;
      continue;
    }
    EXPECT_EQ(s.image.pitch * 2, s.rowBytes) << c.name << ": the image's rows are the decoder's";
    EXPECT_EQ(ImageNumber(s), 3) << c.name;
    const u16* px = static_cast<const u16*>(s.image.pixels);
    EXPECT_EQ(Rgb5(px[size_t(23) * size_t(s.image.pitch)]), moviegen::kMarkerRgb) << c.name << ": upside down";
    EXPECT_EQ(Rgb5(px[size_t(23) * size_t(s.image.pitch) + size_t(c.width - 1)]),
              moviegen::Picture(c.width, 24, 3)[size_t(23) * size_t(c.width) + size_t(c.width - 1)])
        << c.name << ": the last pixel of the last row";
  }
}

TEST_F(Stream, WhatCannotBeOpenedIsLeftOut) {
  moviegen::AviLayout silent;
  silent.sound = false;
  silent.frames = 3;
  WriteMovie("silent.avi", silent);
  {
    CAviStream s(Path("silent.avi").c_str(), 1);
    EXPECT_EQ(s.audioReady, 0);
    EXPECT_EQ(s.videoReady, 1);
    EXPECT_EQ(s.ReadFrame(0), 1);
  }
  // No decompressor for the frames: no video; the stream still reads as over.
  moviegen::AviLayout odd;
  odd.compression = plat::MovieFourCC('Q', 'Q', 'Q', 'Q');
  odd.frames = 2;
  plat::AviWriteVideo video;
  video.width = 16;
  video.height = 16;
  video.compression = odd.compression;
  plat::AviWriter writer(video, &odd.audio, true);
  writer.addFrameData(std::vector<uint8_t>(8, 1), true);
  writer.addAudio(moviegen::Tone(22050, 1, 16, 0.2, 440.0));
  std::string error;
  ASSERT_TRUE(writer.write(Path("novideo.avi"), &error)) << error;
  {
    CAviStream s(Path("novideo.avi").c_str(), 0);
    EXPECT_EQ(s.videoReady, 0);
    EXPECT_EQ(s.audioReady, 1);
    EXPECT_EQ(s.ReadFrame(0), 0);
    EXPECT_EQ(s.decodes(), 0);
    EXPECT_TRUE(Reported("Cannot Read AVI Format"));
  }
  // Below one frame a second: refused (the whole-number rate would be 0 and never end).
  moviegen::AviLayout slow;
  slow.rate = 1;
  slow.scale = 2;
  slow.frames = 2;
  WriteMovie("slow.avi", slow);
  {
    CAviStream s(Path("slow.avi").c_str(), 0);
    EXPECT_EQ(s.videoReady, 0);
    EXPECT_EQ(s.ReadFrame(0), 0);
  }
  Reports().clear();
  CAviStream missing(Path("none.avi").c_str(), 0);
  EXPECT_EQ(missing.videoReady + missing.audioReady, 0);
  EXPECT_TRUE(Reported("Cannot Open AVI File"));
}

TEST_F(Stream, WholeSoundPlaysOnce) {
  moviegen::AviLayout layout;
  layout.frames = 15;
  WriteMovie("m.avi", layout);
  CAviStream s(Path("m.avi").c_str(), 0);
  ASSERT_EQ(s.audioReady, 1);
  EXPECT_EQ(s.bufferSize, 22050u * 2);
  EXPECT_EQ(s.sound->flags & QSND_LOOPED, 0u);
}

TEST_F(Stream, StreamedSoundRefillsHalvesAgainstThePlayCursor) {
  moviegen::AviLayout layout;
  layout.frames = 30;
  WriteMovie("m.avi", layout);
  CAviStream s(Path("m.avi").c_str(), 1);
  ASSERT_EQ(s.audioReady, 1);
  const u32 half = s.bufferSize;  // one frame's sound: the largest chunk
  ASSERT_GE(half, 22050u * 2 / 15);
  ASSERT_LE(half, 22050u * 2 / 15 + 2);
  const u32 halfSamples = half / 2;
  EXPECT_EQ(s.samplesRead, halfSamples);
  EXPECT_EQ(s.refillSecond, 1);
  s.ReadFrame(0);  // starts the sound
  struct Step {
    uint32_t advanceMs;
    u32 samplesRead;
    int32 refillSecond;
  };
  const Step steps[] = {
      {0, halfSamples, 1},       // the cursor at exactly 0: nothing refilled
      {30, 2 * halfSamples, 0},  // inside the first half: the second is filled
      {10, 2 * halfSamples, 0},  // still inside it: the first is not due yet
      {30, 3 * halfSamples, 1},  // past the half: the first is filled
      {70, 4 * halfSamples, 0},  // round again into the first half
  };
  for (const Step& st : steps) {
    plat::ClockAdvance(st.advanceMs);
    s.ReadFrame(-1);
    EXPECT_EQ(s.samplesRead, st.samplesRead) << "after " << st.advanceMs << " ms";
    EXPECT_EQ(s.refillSecond, st.refillSecond);
  }
  // What the refills wrote is the movie's sound that follows.
  void *first = nullptr, *second = nullptr;
  u32 firstBytes = 0, secondBytes = 0;
  ASSERT_EQ(qSndLockBuffer(s.sound, 0, half, &first, &firstBytes, &second, &secondBytes), 1);
  const std::vector<uint8_t> tone = moviegen::Tone(22050, 1, 16, 2.0, layout.toneHz);
  EXPECT_EQ(std::memcmp(first, tone.data() + 2 * size_t(half), firstBytes), 0);
  qSndUnlockBuffer(s.sound, first, firstBytes, second, secondBytes);
}

}  // namespace
}  // namespace fmvtest
