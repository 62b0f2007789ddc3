// MPEG movies through the media-control movie device: opened, played (a bounded number of
// pictures, every one scaled into a small destination) with its sound handed to a stream of the
// null mixer, stopped and closed. The clock is manual, so a movie plays as fast as it decodes;
// a play ends after 3 s of that clock.
// Input: the file's bytes. Seeds: a small moviegen MPEG-1 file (fuzz_mpeg --write-seeds).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "platform/audio/audio.h"
#include "platform/clock/clock.h"
#include "platform/events/script.h"
#include "platform/movie/mpeg.h"
#include "tools/moviegen/moviegen.h"

namespace {

class Host final : public plat::MovieHost {
 public:
  explicit Host(plat::SndDevice* device) : device_(device) {}
  void pixelMasks(uint32_t* r, uint32_t* g, uint32_t* b) override {
    *r = 0xF800;
    *g = 0x07E0;
    *b = 0x001F;
  }
  plat::MovieRect windowRect() override { return plat::MovieRect{0, 0, 48, 32}; }
  void showPicture(const uint16_t* px, int32_t pitch, const plat::MovieRect& d) override {
    KFUZZ_CHECK(d.width == 48 && d.height == 32 && pitch == 96);
    sum_ += px[0] + px[size_t(d.height - 1) * size_t(pitch / 2) + size_t(d.width - 1)];
  }
  bool openSound(uint32_t rate, Pull pull, void* user) override {
    stream_ = device_ ? device_->OpenStream(plat::SndFormat{2, rate, 16}, pull, user) : nullptr;
    return stream_ != nullptr;
  }
  void closeSound() override {
    device_->CloseStream(stream_);
    stream_ = nullptr;
  }
  void idle() override {
    if (device_) device_->Pump();
  }

 private:
  plat::SndDevice* device_;
  plat::SndStream* stream_ = nullptr;
  uint32_t sum_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = kfuzz::WriteFile("movie.mpg", data, size);
  plat::ClockUseManual(0);
  plat::EventScript events;
  plat::MovieSetPictureLimit(24);
  plat::MovieSetTimeLimit(3000);  // on the manual clock: sound far ahead of its pictures waits no longer
  {
    std::unique_ptr<plat::SndDevice> sound = plat::sndOpenDevice(plat::SndBackEnd::kNull, 22050);
    Host host(sound.get());
    auto device = plat::MovieOpenMpegDevice(&host);
    if (device->open(path) == plat::kMciOk) {
      device->putSource(plat::MovieRect{2, 2, 16, 16});
      device->play(0, -1, size % 2 == 0);
      device->stop();
      KFUZZ_CHECK(device->close() == plat::kMciOk);
    }
  }
  plat::MovieSetPictureLimit(0);
  plat::MovieSetTimeLimit(0);
  plat::ClockUseReal();
  return 0;
}

extern "C" int KFuzzWriteSeeds(const char* folder) {
  std::string error;
  if (!moviegen::WriteMpeg(std::string(folder) + "/tiny.mpg", 32, 32, 25, 8, 22050, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
