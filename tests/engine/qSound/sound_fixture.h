// The sound module over the null mixer (or the recording 3D device), with its definitions in an
// archive and its WAV files in a temporary folder made per test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio3d/audio3d.h"
#include "platform/clock/clock.h"
#include "platform/fs/fs.h"
#include "qReader/qreader.h"
#include "qSound/qsnd_internal.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "tests/support/qbd_fixtures.h"
#include "tests/support/support.h"
#include "tools/soundgen/wavwrite.h"

namespace sndtest {

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ClockUseManual(0);
    plat::sndSelectBackEnd(plat::SndBackEnd::kNull);
    plat::snd3dSelectBackEnd(plat::Snd3DBackEnd::kRecorder);
    qRdrInit(nullptr);
    qFrameClock = qUtlFrameClock{};
  }
  void TearDown() override {
    qSndShutdown();
    qSndSetApi(0);
    qRdrShutdown();
    qUtlShutdown();
    plat::sndCaptureStop();
    plat::sndCaptureTake();
    plat::sndSelectBackEnd(plat::SndBackEnd::kSdl);
    plat::snd3dSelectBackEnd(plat::Snd3DBackEnd::kOpenAL);
    plat::ClockUseReal();
  }
  std::string Dir() const { return dir_.str(); }
  void WriteFile(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(plat::WriteFileAtomic(Dir() + "/" + name, bytes.data(), bytes.size()));
  }
  // The definitions as sounds.qrd in an open archive; "%DIR%" stands for the test's folder.
  void Definitions(std::string text) {
    for (size_t at; (at = text.find("%DIR%")) != std::string::npos;) text.replace(at, 5, "\"" + Dir() + "\"");
    const std::string archive = Dir() + "/defs.qbd";
    ASSERT_TRUE(ktest::WriteArchive(archive, {{"sounds.qrd", ktest::QrdFromText(text)}}));
    ASSERT_EQ(qRdrOpenArchive(archive.c_str(), 0), 1);
  }
  // Starts the module in a mode and opens it on the definitions; qSndOpen's result.
  int32 Open(int32 mode = 0) {
    qSndInit(nullptr);
    qSndSetApi(mode);
    return qSndOpen(nullptr, "sounds.qrd");
  }
  qSndSound* Record(const char* set, int32 index) { return qSndSetGetSound(SetNamed(set), index); }
  static qSndSet* SetNamed(const char* name) {
    for (int32 i = 0; i < qSndGetSetCount(); ++i) {
      if (std::string(qSndGetSet(i)->name) == name) return qSndGetSet(i);
    }
    return nullptr;
  }
  // The mixer buffer behind a voice.
  static plat::SndBuffer* Buffer(qSndVoice* v) {
    qsnd::VoiceRec* r = qsnd::Voice(v);
    return r ? r->buffer : nullptr;
  }
  static int32 VolumeOf(qSndVoice* v) {
    int32 volume = 1;
    qsnd::g.device->GetVolume(Buffer(v), &volume);
    return volume;
  }
  static int32 PanOf(qSndVoice* v) {
    int32 pan = 12345;
    qsnd::g.device->GetPan(Buffer(v), &pan);
    return pan;
  }

  ktest::TempDir dir_;
};

// A second of a 16-bit mono sine at 22050 Hz.
inline std::string Tone(float hz = 440.0f, uint32_t frames = 22050, std::vector<uint32_t> cues = {}) {
  WavFormat format;
  format.cues = std::move(cues);
  return WavSine(format, hz, frames, 0.5f);
}

}  // namespace sndtest
