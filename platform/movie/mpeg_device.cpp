// The "MPEGVideo" movie device over FFmpeg: a blocking player that draws through its host.
#include <algorithm>
#include <cstring>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/clock/clock.h"
#include "platform/events/events.h"
#include "platform/fs/fs.h"
#include "platform/movie/movie_ffmpeg.h"
#include "platform/movie/mpeg.h"

namespace plat {

namespace {

// Plays a movie file inside one blocking call: packets come through callbacks on the program's own
// file layer, pictures are decoded, timed against the millisecond clock, scaled and handed to the
// host, and sound is resampled into a ring. The playing thread fills that ring while the host's
// sound thread drains it through Pull, so the ring, its head and its count are shared under
// ringLock_. Waiting for a picture's time or for room in the ring pumps the window's events. A
// successful open has to come first, and open, close and the destructor all drop the old state
// through Release.
constexpr uint32_t kSoundRate = 44100;
// Counted in single samples, not stereo frames: 2 * 44100 * 2 = 176400 samples, or 352800 bytes.
constexpr size_t kSoundAhead = 2 * kSoundRate * 2;  // samples: 2 s of stereo
constexpr int kIoBuffer = 32 << 10;
constexpr int32_t kMaxSide = 4096;
constexpr int64_t kMaxAheadMs = 2000;  // the longest wait for one picture

// Guards g_stats alone; the limits and the maker below have no lock and rely on the main-thread
// rule.
std::mutex g_statsLock;
MoviePlayStats g_stats;
int32_t g_pictureLimit = 0;
uint32_t g_timeLimitMs = 0;
MovieDeviceMaker g_maker;

// libavformat expects an error code at the end of the data, not a count of 0, so an empty read is
// turned into AVERROR_EOF and a failed one into an I/O error.
int ReadPacket(void* opaque, uint8_t* buf, int size) {
  const int64_t n = FileRead(static_cast<File*>(opaque), buf, size_t(size));
  if (n < 0) return AVERROR(EIO);
  return n == 0 ? AVERROR_EOF : int(n);
}

int64_t SeekPacket(void* opaque, int64_t offset, int whence) {
  File* f = static_cast<File*>(opaque);
  // With AVSEEK_SIZE the library asks for the file's length and wants no move, so this is answered
  // before whence is read as an origin.
  if (whence & AVSEEK_SIZE) return FileSize(f);
  // The mask keeps only the origin; libavformat may add flag bits such as AVSEEK_FORCE to whence.
  const SeekFrom from = (whence & 3) == SEEK_CUR ? SeekFrom::kCurrent : (whence & 3) == SEEK_END ? SeekFrom::kEnd : SeekFrom::kBegin;
  if (!FileSeek(f, offset, from)) return -1;
  return FileTell(f);
}

class FfmpegMovieDevice final : public MovieDevice {
 public:
  explicit FfmpegMovieDevice(MovieHost* host) : host_(host) {}
  ~FfmpegMovieDevice() override { Release(); }

  uint32_t open(const std::string& file) override {
    Release();
    MovieQuietFfmpeg();
    file_ = FileOpen(file, FileMode::kRead);
    if (!file_) return kMciErrUnreadable;
    uint8_t* buffer = static_cast<uint8_t*>(av_malloc(kIoBuffer));
    avio_ = buffer ? avio_alloc_context(buffer, kIoBuffer, 0, file_, ReadPacket, nullptr, SeekPacket) : nullptr;
    fmt_ = avformat_alloc_context();
    if (!avio_ || !fmt_) {
      // The buffer belongs to the I/O context once that exists; it is freed here only when the
      // context could not be made.
      if (!avio_) av_free(buffer);
      Release();
      return kMciErrOutOfMemory;
    }
    fmt_->pb = avio_;
    // With this flag avformat_close_input leaves pb alone, so Release has to free avio_ itself.
    fmt_->flags |= AVFMT_FLAG_CUSTOM_IO;
    // Probing stops after 1 MiB or one second of stream (the duration counts in AV_TIME_BASE
    // units), which bounds how long open takes.
    fmt_->probesize = 1 << 20;
    fmt_->max_analyze_duration = AV_TIME_BASE;
    if (avformat_open_input(&fmt_, nullptr, nullptr, nullptr) < 0) {
      fmt_ = nullptr;  // freed by the failed open
      Release();
      return kMciErrUnreadable;
    }
    if (avformat_find_stream_info(fmt_, nullptr) < 0) {
      Release();
      return kMciErrUnreadable;
    }
    vstream_ = av_find_best_stream(fmt_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (vstream_ < 0 || !OpenDecoder(vstream_, &vctx_)) {
      Release();
      return kMciErrUnreadable;
    }
    if (vctx_->width < 1 || vctx_->height < 1 || vctx_->width > kMaxSide || vctx_->height > kMaxSide) {
      Release();
      return kMciErrUnreadable;
    }
    // Passing the video stream as the related one prefers a sound track of the same program when
    // the file holds several.
    astream_ = av_find_best_stream(fmt_, AVMEDIA_TYPE_AUDIO, -1, vstream_, nullptr, 0);
    if (astream_ >= 0 && !OpenDecoder(astream_, &actx_)) astream_ = -1;  // plays silent
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!frame_ || !packet_) {
      Release();
      return kMciErrOutOfMemory;
    }
    return kMciOk;
  }

  uint32_t window(HWND window) override {
    if (!fmt_) return kMciErrDeviceNotReady;
    window_ = window;
    return kMciOk;
  }
  uint32_t putDestination(const MovieRect& rect) override { return Put(rect, &dest_, &haveDest_); }
  uint32_t putSource(const MovieRect& rect) override { return Put(rect, &source_, &haveSource_); }
  uint32_t setBreakKey(uint32_t key, HWND) override {
    if (!fmt_) return kMciErrDeviceNotReady;
    breakKey_ = key;
    return kMciOk;
  }

  uint32_t play(int32_t fromMs, int32_t toMs, bool repeat) override {
    if (!fmt_) return kMciErrDeviceNotReady;
    MoviePlayStats stats;
    MovieRect dest = haveDest_ ? dest_ : host_->windowRect();
    // An empty destination counts as none. The clamp after it keeps at least one pixel even if the
    // window's own rectangle is empty, and bounds the size of picture_.
    if (dest.width < 1 || dest.height < 1) dest = host_->windowRect();
    dest.width = std::clamp(dest.width, 1, kMaxSide);
    dest.height = std::clamp(dest.height, 1, kMaxSide);
    uint32_t red = 0xF800, green = 0x07E0, blue = 0x001F;
    host_->pixelMasks(&red, &green, &blue);
    MovieOutput out;
    out.redMask = red;
    out.greenMask = green;
    out.blueMask = blue;
    if (!MovieOutputValid(out)) out = MovieOutput{};
    // One 16-bit value a pixel with no padding between rows: 640 x 480 takes 307200 elements, at a
    // pitch of 1280 bytes.
    picture_.assign(size_t(dest.width) * size_t(dest.height), 0);
    // StartSound must run first: the host may call Pull as soon as the stream is open, and by then
    // the ring has to be sized and emptied.
    soundOpen_ = astream_ >= 0 && StartSound() && host_->openSound(kSoundRate, Pull, this);
    // Set once for the whole play, not for each pass, so the time limit covers all repeats
    // together.
    playStartMs_ = ClockMilliseconds();

    const AVRational vtb = fmt_->streams[vstream_]->time_base;
    const AVRational rate = fmt_->streams[vstream_]->avg_frame_rate;
    // The step used for pictures without a time: 25 pictures a second give 40 ms, 30000/1001 give
    // 33 ms, and an unknown rate falls back to 40 ms.
    const int64_t frameMs = rate.num > 0 && rate.den > 0 ? std::max<int64_t>(1, av_rescale(1000, rate.den, rate.num)) : 40;
    bool done = false;
    int32_t loops = 0;
    while (!done) {
      Rewind();
      const int32_t shownBefore = stats.pictures;
      uint32_t startMs = ClockMilliseconds();
      // One step before zero, so that a first picture without a time lands at 0 ms.
      int64_t lastAtMs = -frameMs;
      bool ended = false;
      while (!ended && !done) {
        if (PumpEvents()) {
          stats.broken = true;
          done = true;
          break;
        }
        const int r = av_read_frame(fmt_, packet_);
        if (r < 0) {
          // The end: flush the decoder's last pictures.
          avcodec_send_packet(vctx_, nullptr);
          // A read error ends the pass the same way as the end of the file. The receive loop below
          // still runs after this, so the flushed pictures are shown before the pass is over.
          ended = true;
        } else if (packet_->stream_index == vstream_) {
          avcodec_send_packet(vctx_, packet_);
        } else if (packet_->stream_index == astream_ && soundOpen_) {
          Sound(packet_);
        }
        av_packet_unref(packet_);
        while (!done && avcodec_receive_frame(vctx_, frame_) >= 0) {
          // A picture without a time (the last of a stream, often) follows the one before it.
          const int64_t atMs = frame_->best_effort_timestamp == AV_NOPTS_VALUE
                                   ? lastAtMs + frameMs
                                   : av_rescale_q(frame_->best_effort_timestamp - StartPts(vstream_), vtb, AVRational{1, 1000});
          lastAtMs = atMs;
          if (atMs < fromMs) {
            av_frame_unref(frame_);
            continue;
          }
          // The end is inclusive: a picture at exactly toMs is still shown. A negative toMs sets
          // no end.
          if (toMs >= 0 && atMs > toMs) {
            ended = true;
            av_frame_unref(frame_);
            break;
          }
          // A picture stamped far ahead of the one before it (a damaged or restarted clock in
          // the stream) is shown now, and the times after it count from it.
          if (atMs - fromMs > int64_t(ClockMilliseconds() - startMs) + kMaxAheadMs) {
            startMs = uint32_t(int64_t(ClockMilliseconds()) - (atMs - fromMs));
          }
          // The picture at fromMs is due at startMs. With startMs 10000 and fromMs 2000, a picture
          // at 2500 ms is due at 10500; it is still shown at 10600 and dropped from 10601 on.
          const int64_t dueMs = int64_t(startMs) + (atMs - fromMs);
          if (WaitUntil(dueMs)) {
            stats.broken = true;
            done = true;
          } else if (int64_t(ClockMilliseconds()) > dueMs + 100) {
            ++stats.dropped;  // late: the picture after it is shown instead
          } else if (Show(out, dest)) {
            ++stats.pictures;
            if (g_pictureLimit > 0 && stats.pictures >= g_pictureLimit) done = true;
          }
          av_frame_unref(frame_);
        }
      }
      // A pass that showed no picture would show none the next time round either: a damaged
      // stream would be decoded again and again for nothing.
      if (!done && repeat && stats.pictures > shownBefore && (g_pictureLimit == 0 || stats.pictures < g_pictureLimit)) {
        ++loops;
        continue;
      }
      done = true;
    }
    // Let the sound already handed over play out unless the movie was broken off.
    if (soundOpen_ && !stats.broken) {
      // 400 rounds of about 5 ms make 2 s, as long as a full ring lasts, so a host that no longer
      // pulls cannot hold up the end of the play.
      for (int i = 0; i < 400 && Buffered() > 0; ++i) {
        if (WaitUntil(int64_t(ClockMilliseconds()) + 5)) break;
      }
    }
    StopSound();
    stats.loops = loops;
    stats.soundFrames = soundFrames_;
    std::lock_guard<std::mutex> lock(g_statsLock);
    g_stats = stats;
    return kMciOk;
  }

  // play returns only when it is over, so nothing is left running here; the command just reports
  // whether a file is open.
  uint32_t stop() override { return fmt_ ? kMciOk : kMciErrDeviceNotReady; }
  uint32_t close() override {
    if (!fmt_) return kMciErrDeviceNotReady;
    Release();
    return kMciOk;
  }

 private:
  // The rectangle is stored as given. play checks and clamps the destination, and Show tests the
  // source against each picture, whose size may differ.
  uint32_t Put(const MovieRect& rect, MovieRect* to, bool* have) {
    if (!fmt_) return kMciErrDeviceNotReady;
    *to = rect;
    *have = true;
    return kMciOk;
  }

  // On failure *ctx may be left allocated; Release frees it. The single thread keeps decoding on
  // the caller's thread.
  bool OpenDecoder(int index, AVCodecContext** ctx) {
    const AVCodecParameters* par = fmt_->streams[index]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    if (!codec) return false;
    *ctx = avcodec_alloc_context3(codec);
    if (!*ctx || avcodec_parameters_to_context(*ctx, par) < 0) return false;
    (*ctx)->thread_count = 1;
    return avcodec_open2(*ctx, codec, nullptr) >= 0;
  }

  // Streams need not begin at 0. In a 1/90000 time base, a start of 45000 and a picture stamped
  // 225000 give 180000 / 90 = 2000 ms into the movie.
  int64_t StartPts(int index) const {
    const int64_t s = fmt_->streams[index]->start_time;
    return s == AV_NOPTS_VALUE ? 0 : s;
  }

  // Back to the first packet: the pictures before `from` are decoded and passed over, which is
  // exact where a seek by time in a program stream lands on the key frame after it.
  void Rewind() {
    // The byte flag makes the 0 a file offset instead of a time.
    av_seek_frame(fmt_, -1, 0, AVSEEK_FLAG_BYTE);
    // A decoder that was sent the null packet at the end of a pass takes no more input until it is
    // flushed, so a repeat depends on this.
    avcodec_flush_buffers(vctx_);
    if (actx_) avcodec_flush_buffers(actx_);
  }

  // True when the break key was pressed or the program is to end.
  bool PumpEvents() {
    Message m;
    while (EvGet(&m)) {
      if (m.id == kMsgKeyDown || m.id == kMsgSysKeyDown) {
        // A break key of 0 means none is set. Messages queued behind the break key stay there for
        // the program.
        if (breakKey_ != 0 && m.wparam == breakKey_) return true;
        continue;  // keys belong to the movie while it plays
      }
      if (m.id == kMsgKeyUp || m.id == kMsgSysKeyUp) continue;
      if (m.id == kMsgQuit) {
        // Taking the quit message removed it from the queue; it is posted again so that the
        // program's own loop still ends after play returns.
        EvPostQuit(int(m.wparam));
        return true;
      }
      if (m.id == kMsgClose && m.window == window_ && window_ != nullptr) {
        EvPost(m.window, m.id, m.wparam, m.lparam);  // the window closes once the movie is gone
        return true;
      }
      EvDispatch(m);
    }
    return false;
  }

  // Waits for the clock to reach dueMs while the window's events are pumped; true on a break.
  bool WaitUntil(int64_t dueMs) {
    for (;;) {
      const int64_t now = ClockMilliseconds();
      // Reaching the time limit is reported like a break, so the caller needs no second way out.
      if (g_timeLimitMs != 0 && now - int64_t(playStartMs_) > int64_t(g_timeLimitMs)) return true;
      host_->idle();
      // A due time already past returns here without pumping; the host has had its idle call by
      // then.
      if (now >= dueMs) return false;
      if (PumpEvents()) return true;
      // Sleeping in slices of at most 5 ms keeps keys and sound work prompt: a wait of 12 ms
      // sleeps about 5, 5 and 2.
      Sleep(uint32_t(std::min<int64_t>(dueMs - now, 5)));
    }
  }

  bool Show(const MovieOutput& out, const MovieRect& dest) {
    if (haveSource_) {
      // Cropping is given as margins: a picture 352 wide with a source left of 16 and width of 320
      // leaves 16 on the right. The 64-bit sums keep extreme rectangles from overflowing.
      const int64_t right = int64_t(frame_->width) - source_.left - source_.width;
      const int64_t bottom = int64_t(frame_->height) - source_.top - source_.height;
      // A source rectangle that is empty or reaches outside the picture is ignored, and the whole
      // picture is shown.
      if (source_.left >= 0 && source_.top >= 0 && source_.width > 0 && source_.height > 0 && right >= 0 && bottom >= 0) {
        frame_->crop_left = size_t(source_.left);
        frame_->crop_top = size_t(source_.top);
        frame_->crop_right = size_t(right);
        frame_->crop_bottom = size_t(bottom);
        // Moves the plane pointers and shrinks the frame's width and height, so the scaler below
        // sees only the source part. The unaligned flag keeps the left edge from being rounded for
        // alignment.
        av_frame_apply_cropping(frame_, AV_FRAME_CROP_UNALIGNED);
      }
    }
    if (frame_->width < 1 || frame_->height < 1) return false;
    // Reuses the scaler while sizes and formats stay the same and replaces it when a stream
    // changes them midway; the old one is freed by the call.
    sws_ = sws_getCachedContext(sws_, frame_->width, frame_->height, AVPixelFormat(frame_->format), dest.width,
                                dest.height, MovieAvFormat(out), SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws_) return false;
    uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(picture_.data()), nullptr, nullptr, nullptr};
    int stride[4] = {dest.width * 2, 0, 0, 0};
    sws_scale(sws_, frame_->data, frame_->linesize, 0, frame_->height, dst, stride);
    host_->showPicture(picture_.data(), dest.width * 2, dest);
    return true;
  }

  // The converter from what the decoder gives to our stereo; false (none) when it cannot be made.
  bool MakeConverter(AVChannelLayout* layout, int format, int rate) {
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    swr_free(&swr_);
    av_channel_layout_uninit(&swrLayout_);
    if (swr_alloc_set_opts2(&swr_, &stereo, AV_SAMPLE_FMT_S16, kSoundRate, layout, AVSampleFormat(format), rate, 0,
                            nullptr) < 0 ||
        swr_init(swr_) < 0 || av_channel_layout_copy(&swrLayout_, layout) < 0) {
      // A null swr_ is also what makes Sound try again with the next frame.
      swr_free(&swr_);
      return false;
    }
    swrFormat_ = format;
    swrRate_ = rate;
    return true;
  }

  bool StartSound() {
    if (!MakeConverter(&actx_->ch_layout, actx_->sample_fmt, actx_->sample_rate)) return false;
    std::lock_guard<std::mutex> lock(ringLock_);
    ring_.assign(kSoundAhead, 0);
    head_ = count_ = 0;
    soundFrames_ = 0;
    return true;
  }

  void StopSound() {
    // Called before ringLock_ is taken: Pull needs that lock, so a host that waits here for a
    // running pull would otherwise never get it finished.
    if (soundOpen_) host_->closeSound();  // no pull runs after this
    soundOpen_ = false;
    swr_free(&swr_);
    av_channel_layout_uninit(&swrLayout_);
    std::lock_guard<std::mutex> lock(ringLock_);
    ring_.clear();
    head_ = count_ = 0;
  }

  size_t Buffered() {
    std::lock_guard<std::mutex> lock(ringLock_);
    return count_;
  }

  // One packet may give no frame or several. frame_ is shared with the picture decoding, so each
  // sound frame is released before play receives pictures into it again.
  void Sound(const AVPacket* packet) {
    if (avcodec_send_packet(actx_, packet) < 0) return;
    while (avcodec_receive_frame(actx_, frame_) >= 0) {
      // A damaged stream may change its channels, format or rate on the way: the converter must
      // read the frame as it is, or it reads planes the frame does not have.
      if ((frame_->format != swrFormat_ || frame_->sample_rate != swrRate_ ||
           av_channel_layout_compare(&frame_->ch_layout, &swrLayout_) != 0 || swr_ == nullptr) &&
          !MakeConverter(&frame_->ch_layout, frame_->format, frame_->sample_rate)) {
        av_frame_unref(frame_);
        continue;
      }
      // An upper bound in samples per channel that includes what the resampler still holds back,
      // hence the doubling for stereo. The true count comes from swr_convert: 1152 there means
      // 2304 samples to queue.
      const int outMax = swr_get_out_samples(swr_, frame_->nb_samples);
      if (outMax > 0) {
        converted_.resize(size_t(outMax) * 2);
        uint8_t* outp[1] = {reinterpret_cast<uint8_t*>(converted_.data())};
        const int n = swr_convert(swr_, outp, outMax, const_cast<const uint8_t**>(frame_->extended_data), frame_->nb_samples);
        if (n > 0) Queue(converted_.data(), size_t(n) * 2);
      }
      av_frame_unref(frame_);
    }
  }

  // Hands samples to the ring; waits (pumping) while the sound runs too far ahead.
  void Queue(const int16_t* samples, size_t count) {
    // A block goes in whole or not at all. After 2000 rounds of about 5 ms, some 10 s, it is given
    // up, so a host that stops pulling cannot block the movie for good.
    for (int guard = 0; guard < 2000; ++guard) {
      {
        // The lock ends with this inner block, before the wait, or Pull could never make the room
        // being waited for.
        std::lock_guard<std::mutex> lock(ringLock_);
        if (ring_.empty()) return;
        if (ring_.size() - count_ >= count) {
          for (size_t i = 0; i < count; ++i) ring_[(head_ + count_ + i) % ring_.size()] = samples[i];
          count_ += count;
          soundFrames_ += int64_t(count / 2);
          return;
        }
      }
      if (WaitUntil(int64_t(ClockMilliseconds()) + 5)) return;
    }
  }

  // Runs on the host's sound thread and never waits for data: it returns the bytes it had,
  // possibly fewer than asked or 0, and leaves the rest of out untouched.
  static uint32_t Pull(void* user, uint8_t* out, uint32_t bytes) {
    auto* self = static_cast<FfmpegMovieDevice*>(user);
    std::lock_guard<std::mutex> lock(self->ringLock_);
    const size_t want = std::min<size_t>(bytes / 2, self->count_);
    int16_t* o = reinterpret_cast<int16_t*>(out);
    for (size_t i = 0; i < want; ++i) o[i] = self->ring_[(self->head_ + i) % self->ring_.size()];
    // The read position wraps: from head 176398 in a ring of 176400, four samples come from
    // 176398, 176399, 0 and 1, and the head becomes 2. An empty ring is skipped because the
    // remainder by 0 is undefined.
    if (!self->ring_.empty()) self->head_ = (self->head_ + want) % self->ring_.size();
    self->count_ -= want;
    return uint32_t(want * 2);
  }

  // Also used on a half-opened device, where some members are still null. The order matters: sound
  // stops first so that no pull runs, and the format context closes before the I/O context and the
  // file it reads through.
  void Release() {
    StopSound();
    sws_freeContext(sws_);
    sws_ = nullptr;
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&vctx_);
    avcodec_free_context(&actx_);
    if (fmt_) avformat_close_input(&fmt_);
    if (avio_) {
      // Freed through the context because libavformat may have replaced the buffer that open
      // allocated.
      av_freep(&avio_->buffer);
      avio_context_free(&avio_);
    }
    FileClose(file_);
    file_ = nullptr;
    vstream_ = astream_ = -1;
    haveDest_ = haveSource_ = false;
  }

  MovieHost* host_;
  File* file_ = nullptr;
  AVIOContext* avio_ = nullptr;
  AVFormatContext* fmt_ = nullptr;
  AVCodecContext *vctx_ = nullptr, *actx_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  SwsContext* sws_ = nullptr;
  SwrContext* swr_ = nullptr;
  AVChannelLayout swrLayout_ = {};  // what swr_ converts from
  int swrFormat_ = -1, swrRate_ = 0;
  int vstream_ = -1, astream_ = -1;
  HWND window_ = nullptr;
  MovieRect dest_, source_;
  bool haveDest_ = false, haveSource_ = false;
  uint32_t breakKey_ = 0;
  std::vector<uint16_t> picture_;
  std::vector<int16_t> converted_;
  bool soundOpen_ = false;
  uint32_t playStartMs_ = 0;
  std::mutex ringLock_;
  std::vector<int16_t> ring_;
  // Both count single samples: head_ is the oldest one, and the next write goes to (head_ +
  // count_) modulo the ring's size.
  size_t head_ = 0, count_ = 0;
  int64_t soundFrames_ = 0;
};

}  // namespace

std::unique_ptr<MovieDevice> MovieOpenMpegDevice(MovieHost* host) { return std::make_unique<FfmpegMovieDevice>(host); }

void MovieSetDeviceMaker(MovieDeviceMaker maker) { g_maker = std::move(maker); }

std::unique_ptr<MovieDevice> MovieOpenDevice(MovieHost* host) {
  if (g_maker) return g_maker(host);
  return MovieOpenMpegDevice(host);
}

MoviePlayStats MovieLastPlayStats() {
  std::lock_guard<std::mutex> lock(g_statsLock);
  return g_stats;
}

// A negative limit becomes 0, which means none.
void MovieSetPictureLimit(int32_t pictures) { g_pictureLimit = std::max(pictures, 0); }

void MovieSetTimeLimit(uint32_t ms) { g_timeLimitMs = ms; }

}  // namespace plat
