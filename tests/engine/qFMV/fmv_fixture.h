// The movie module's tests: the memory display on the software path (either pixel format,
// full screen or in a window), the sound module on the null mixer with an FMV set, the scripted
// input and event sources, the manual clock, and movies, pictures and movie scripts written per
// test into a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/clock/clock.h"
#include "platform/events/script.h"
#include "platform/fs/fs.h"
#include "platform/input/script.h"
#include "platform/movie/mpeg.h"
#include "platform/video/video.h"
#include "tests/support/video_host.h"
#include "qError/qerror.h"
#include "qFMV/qfmv.h"
#include "qImage/qimg_texture.h"
#include "qInput/qinput.h"
#include "qReader/qreader.h"
#include "qRender/qrender.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"
#include "settings/qcfg.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/qbd_fixtures.h"
#include "tests/support/support.h"
#include "tools/moviegen/moviegen.h"
#include "tools/soundgen/wavwrite.h"

namespace fmvtest {

inline std::vector<std::string>& Reports() {
  static std::vector<std::string> r;
  return r;
}
inline void Collect(int32, const char*, int32, const std::string& text) { Reports().push_back(text); }

class FmvTest : public ::testing::Test {
 public:
  // A 16-bit pixel of the display's format as 0x00RRGGBB with five bits a channel.
  static uint32_t Rgb5(uint16_t v) {
    if (qVidState.display.greenMask == 0x07E0) return uint32_t(v >> 11) << 19 | uint32_t((v >> 6) & 31) << 11 | uint32_t(v & 31) << 3;
    return uint32_t((v >> 10) & 31) << 19 | uint32_t((v >> 5) & 31) << 11 | uint32_t(v & 31) << 3;
  }
  // The frame number drawn into a 16-bit picture.
  template <typename At>
  static int32_t NumberOf(At pixelAt, int32_t width) {
    return moviegen::ReadFrameNumber([&](int32_t x, int32_t y) { return Rgb5(pixelAt(x, y)); }, width);
  }

 protected:
  void SetUp() override {
    Reports().clear();
    qErrSetSink(Collect);
    plat::ClockUseManual(0);
    plat::sndSelectBackEnd(plat::SndBackEnd::kNull);
    plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
    plat::vidSetWindowHost(&window_);
    devices_.list.resize(1);  // the primary display alone
    plat::vidSetDeviceProvider(&devices_);
    qCfgInit("Tests", "Fmv", "1");
    format_ = qCfgDeclare(QVID_PIXEL_FORMAT_SETTING, QCFG_INT, 4, QCFG_SCOPE_SESSION);
    format_->value.i = 565;
    qRndrInit();
    ASSERT_TRUE(OpenVideo(true, true));
    qRdrInit(nullptr);
    WriteFile("beep.wav", WavSine(WavFormat{}, 440.0f, 22050, 0.5f));
    ASSERT_TRUE(ktest::WriteArchive(Dir() + "/sounds.qbd",
                                    {{"sounds.qrd", ktest::QrdFromText("{ SYNTAX 2 SOUND_PATH \"" + Dir() +
                                                                       "\" SETS { FMV { { beep beep.wav } } } }")}}));
    ASSERT_EQ(qRdrOpenArchive((Dir() + "/sounds.qbd").c_str(), 0), 1);
    qSndInit(nullptr);
    ASSERT_EQ(qSndOpen(nullptr, "sounds.qrd"), 1);
    ASSERT_EQ(qInInit(nullptr, nullptr), 0);
  }
  void TearDown() override {
    plat::MovieSetDeviceMaker(nullptr);
    qInShutdown();
    qSndShutdown();
    qImgShutdown();
    qRdrShutdown();
    qUtlShutdown();
    qVidClose();
    qRndrShutdown();
    qVidInitState();
    qCfgShutdown();
    plat::vidSetWindowHost(nullptr);
    plat::vidSetDeviceProvider(nullptr);
    plat::sndSelectBackEnd(plat::SndBackEnd::kSdl);
    plat::ClockUseReal();
    qErrSetSink(nullptr);
  }

  // Video in the given pixel format, full screen or in a window, the renderer set up on it as the
  // game does after a mode set.
  bool OpenVideo(bool is565, bool fullScreen) {
    qVidClose();
    qVidInitState();
    format_->value.i = is565 ? 565 : 555;
    if (qVidOpen(reinterpret_cast<HWND>(&window_), 0, fullScreen ? 1 : 0, QVID_640x480x16) != 0) return false;
    qVidLock();
    qRndrSetTarget(qVidGetBackPixels(), qVidGetBackRect(), 16, qVidGetBackPitch());
    qVidUnlock();
    qRndrSelectRoutines();
    qRndrReset();
    return true;
  }

  std::string Dir() const { return dir_.str(); }
  std::string Path(const std::string& name) const { return Dir() + "/" + name; }
  void WriteFile(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(plat::WriteFileAtomic(Path(name), bytes.data(), bytes.size()));
  }
  void WriteMovie(const std::string& name, const moviegen::AviLayout& layout) {
    std::string error;
    ASSERT_TRUE(moviegen::WriteAvi(Path(name), layout, &error)) << error;
  }
  // fmv.qrd from its text form in an archive of its own; "%DIR%" stands for the test's folder.
  void Definitions(std::string text) {
    for (size_t at; (at = text.find("%DIR%")) != std::string::npos;) text.replace(at, 5, "\"" + Dir() + "\"");
    const std::string archive = Path("fmv" + std::to_string(archives_++) + ".qbd");
    ASSERT_TRUE(ktest::WriteArchive(archive, {{"fmv.qrd", ktest::QrdFromText(text)}}));
    ASSERT_EQ(qRdrOpenArchive(archive.c_str(), 0), 1);
  }

  bool Reported(const std::string& part) const {
    for (const std::string& r : Reports()) {
      if (r.find(part) != std::string::npos) return true;
    }
    return false;
  }

  static uint16_t BackPixel(int32 x, int32 y) {
    qVidLock();
    const u8* row = reinterpret_cast<const u8*>(qVidGetBackPixels()) + ptrdiff_t(y) * qVidGetBackPitch();
    const uint16_t v = reinterpret_cast<const u16*>(row)[x];
    qVidUnlock();
    return v;
  }
  static plat::VidMemoryDisplay* Display() { return static_cast<plat::VidMemoryDisplay*>(qVidState.dd); }
  static uint16_t ShownPixel(int32 x, int32 y) {
    const plat::VidFrame& f = Display()->lastFrame();
    return f.pixels[size_t(y) * size_t(f.width) + size_t(x)];
  }
  ktest::TempDir dir_;
  ktest::NoWindowHost window_;
  plat::VidScriptedDevices devices_;
  qCfgValue* format_ = nullptr;
  plat::InputScript input_;
  int archives_ = 0;
};

}  // namespace fmvtest
