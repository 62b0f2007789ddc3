// libavcodec behind our decoder interface (compressed AVI frames), the MJPG frame encoder and
// the MPEG-1 writer of the movie generator.
#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "platform/fs/fs.h"
#include "platform/movie/avi.h"
#include "platform/movie/movie_ffmpeg.h"
#include "platform/movie/mpeg.h"

namespace plat {

// The log level belongs to the whole process. A function-local static runs the lambda on the first
// call, and later calls, also from other threads, find it done. MovieEncodeMjpeg and both start
// methods call this before they touch a codec.
void MovieQuietFfmpeg() {
  // Our callers report failures themselves; the library's own lines would only repeat them
  // (and flood a fuzzing run).
  static const bool once = [] {
    av_log_set_level(AV_LOG_QUIET);
    return true;
  }();
  (void)once;
}

// For anything but 24 bits the green mask decides: 0x07E0 is six bits wide and means 5-6-5, while
// another mask, such as 0x03E0, is taken as 5-5-5.
AVPixelFormat MovieAvFormat(const MovieOutput& o) {
  if (o.bits == 24) return AV_PIX_FMT_BGR24;
  return o.greenMask == 0x07E0 ? AV_PIX_FMT_RGB565LE : AV_PIX_FMT_RGB555LE;
}

std::string MovieAvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

namespace {

// Turns one compressed chunk into one picture in the caller's pixel format. start must have
// succeeded before decode is called. The object owns the codec context, frame, packet and scaler,
// and reuses them from chunk to chunk because delta frames build on the decoder's state.
class CodecDecoder final : public VideoDecoder {
 public:
  // These free functions accept null pointers, so a decoder whose start stopped halfway can be
  // destroyed too.
  ~CodecDecoder() override {
    sws_freeContext(sws_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&ctx_);
  }
  bool start(AVCodecID id, uint32_t fourcc, const AviBitmapInfo& s, const MovieOutput& o, std::string* error) {
    MovieQuietFfmpeg();
    const AVCodec* codec = avcodec_find_decoder(id);
    if (!codec) {
      *error = "libavcodec has no decoder for " + MovieFourCCText(fourcc);
      return false;
    }
    // Motion JPEG pictures are each coded on their own; the other codecs chosen below may send
    // deltas.
    keyOnly_ = id == AV_CODEC_ID_MJPEG;
    width_ = s.width;
    // A negative height in a bitmap header marks top-down rows. The codec needs the plain size, so
    // -240 becomes 240.
    height_ = s.height < 0 ? -s.height : s.height;
    out_ = MovieAvFormat(o);
    ctx_ = avcodec_alloc_context3(codec);
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!ctx_ || !frame_ || !packet_) {
      *error = "no memory for the decoder";
      return false;
    }
    ctx_->width = width_;
    ctx_->height = height_;
    // These decoders cannot find the tag or depth in the packets themselves. The depth, for one,
    // tells the MS Video 1 decoder whether its pixels are palette indices or 16-bit colours.
    ctx_->codec_tag = fourcc;
    ctx_->bits_per_coded_sample = s.bitCount;
    // Frame threading would hold pictures back for some packets, but decode expects its picture
    // right after sending one.
    ctx_->thread_count = 1;
    if (s.bitCount <= 8 && !s.extra.empty()) {
      // The palette that follows the header goes with the first packet, as the codecs expect.
      const size_t entries = std::min<size_t>(s.extra.size() / 4, 256);
      // The buffer has the full size the library wants for palette side data. Entries the header
      // doesn't supply stay zero, and extra bytes beyond 256 entries are ignored.
      palette_.assign(AVPALETTE_SIZE, 0);
      for (size_t i = 0; i < entries; ++i) {
        // Header entries are stored blue, green, red, reserved; the library wants 32-bit ARGB.
        // Bytes 10 20 30 00 (hex) become 0xFF302010, with alpha forced to opaque.
        const uint32_t c = 0xFF000000u | uint32_t(s.extra[4 * i + 2]) << 16 | uint32_t(s.extra[4 * i + 1]) << 8 | s.extra[4 * i];
        std::memcpy(palette_.data() + 4 * i, &c, 4);
      }
    }
    const int r = avcodec_open2(ctx_, codec, nullptr);
    if (r < 0) {
      *error = "the " + MovieFourCCText(fourcc) + " decoder cannot start: " + MovieAvError(r);
      return false;
    }
    return true;
  }
  bool keyFramesOnly() const override { return keyOnly_; }
  // Writes the picture to out, with pitch as the byte step between rows. On failure it returns
  // false with a text in error, and out is untouched because the conversion is the last step.
  bool decode(const uint8_t* data, uint32_t size, uint8_t* out, int32_t pitch, std::string* error) override {
    if (size == 0) return true;  // an empty delta: the picture stays as it was
    // Bitstream readers may fetch some bytes past the end of the data, so the chunk is copied into
    // a buffer with zeroed padding behind it.
    padded_.assign(data, data + size);
    padded_.resize(size_t(size) + AV_INPUT_BUFFER_PADDING_SIZE, 0);
    // Also drops the palette side data left on the packet by the previous call.
    av_packet_unref(packet_);
    packet_->data = padded_.data();
    packet_->size = int(size);
    packet_->flags = AV_PKT_FLAG_KEY;
    if (!palette_.empty()) {
      uint8_t* side = av_packet_new_side_data(packet_, AV_PKT_DATA_PALETTE, AVPALETTE_SIZE);
      if (side) std::memcpy(side, palette_.data(), AVPALETTE_SIZE);
      // The decoder keeps the palette it has been given, so later packets go without one.
      palette_.clear();
    }
    int r = avcodec_send_packet(ctx_, packet_);
    // The packet doesn't own these bytes, and padded_ may move when the next chunk is assigned, so
    // no pointer to it is left behind.
    packet_->data = nullptr;
    packet_->size = 0;
    if (r < 0) {
      *error = "the frame cannot be decoded: " + MovieAvError(r);
      return false;
    }
    r = avcodec_receive_frame(ctx_, frame_);
    if (r < 0) {
      *error = "the frame gives no picture: " + MovieAvError(r);
      return false;
    }
    // The frame header inside the data can state its own size. The scaler is set up for width_ by
    // height_ and the caller's buffer is laid out for the stream's size, so a differing picture is
    // refused.
    if (frame_->width != width_ || frame_->height != height_) {
      *error = "the decoded picture is not of the stream's size";
      av_frame_unref(frame_);
      return false;
    }
    // Returns the same context while the parameters match, and otherwise frees it and makes a new
    // one, so the result must replace sws_. Source and target have the same size, so point
    // sampling is enough.
    sws_ = sws_getCachedContext(sws_, width_, height_, AVPixelFormat(frame_->format), width_, height_, out_,
                                SWS_POINT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (!sws_) {
      *error = "the decoded picture's format cannot be converted";
      av_frame_unref(frame_);
      return false;
    }
    uint8_t* dst[4] = {out, nullptr, nullptr, nullptr};
    int dstStride[4] = {pitch, 0, 0, 0};
    sws_scale(sws_, frame_->data, frame_->linesize, 0, height_, dst, dstStride);
    av_frame_unref(frame_);
    return true;
  }

 private:
  AVCodecContext* ctx_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  SwsContext* sws_ = nullptr;
  AVPixelFormat out_ = AV_PIX_FMT_RGB565LE;
  int32_t width_ = 0, height_ = 0;
  bool keyOnly_ = false;
  std::vector<uint8_t> padded_, palette_;
};


}  // namespace

// Returns null with a text in error when the code is unknown or the decoder cannot start. The
// switch compares in lower case, but start gets the code as it stood in the stream, for the codec
// tag.
std::unique_ptr<VideoDecoder> MovieCodecDecoder(uint32_t fourcc, const AviBitmapInfo& source, const MovieOutput& output,
                                                std::string* error) {
  AVCodecID id = AV_CODEC_ID_NONE;
  switch (MovieLowerFourCC(fourcc)) {
    case MovieFourCC('m', 'j', 'p', 'g'): id = AV_CODEC_ID_MJPEG; break;
    case MovieFourCC('c', 'v', 'i', 'd'): id = AV_CODEC_ID_CINEPAK; break;
    case MovieFourCC('c', 'r', 'a', 'm'):
    case MovieFourCC('m', 's', 'v', 'c'): id = AV_CODEC_ID_MSVIDEO1; break;
    case MovieFourCC('m', 'r', 'l', 'e'): id = AV_CODEC_ID_MSRLE; break;
    default:
      *error = "no decompressor for " + MovieFourCCText(fourcc);
      return nullptr;
  }
  auto d = std::make_unique<CodecDecoder>();
  if (!d->start(id, fourcc, source, output, error)) return nullptr;
  return d;
}

// ---- Encoding ----

namespace {

// Top-down 0x00RRGGBB rows as the library's BGR0 (bytes blue, green, red, unused) into a frame.
bool FillFrame(const std::vector<uint32_t>& rgb, int32_t width, int32_t height, AVFrame* frame, SwsContext** sws) {
  *sws = sws_getCachedContext(*sws, width, height, AV_PIX_FMT_BGR0, width, height, AVPixelFormat(frame->format),
                              SWS_BICUBIC, nullptr, nullptr, nullptr);
  // The pixel count is checked here because the loop below reads width * height entries without
  // further tests.
  if (!*sws || rgb.size() < size_t(width) * size_t(height)) return false;
  std::vector<uint8_t> bytes(size_t(width) * size_t(height) * 4);
  for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
    // 0x00112233 becomes the bytes 33 22 11 00.
    bytes[4 * i] = uint8_t(rgb[i]);
    bytes[4 * i + 1] = uint8_t(rgb[i] >> 8);
    bytes[4 * i + 2] = uint8_t(rgb[i] >> 16);
    bytes[4 * i + 3] = 0;
  }
  const uint8_t* src[4] = {bytes.data(), nullptr, nullptr, nullptr};
  const int srcStride[4] = {width * 4, 0, 0, 0};
  // The encoder may still hold a reference to the buffer of the previous picture; this gives the
  // frame a fresh one in that case.
  if (av_frame_make_writable(frame) < 0) return false;
  sws_scale(*sws, src, srcStride, 0, height, frame->data, frame->linesize);
  return true;
}

}  // namespace

// Encodes a single picture with a codec context of its own. An empty result means failure, with
// the reason in error. Once the allocations are made, all paths run through the frees at the end.
std::vector<uint8_t> MovieEncodeMjpeg(const std::vector<uint32_t>& rgb, int32_t width, int32_t height, std::string* error) {
  MovieQuietFfmpeg();
  std::vector<uint8_t> out;
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
  if (!codec) {
    *error = "libavcodec has no MJPG encoder";
    return out;
  }
  AVCodecContext* ctx = avcodec_alloc_context3(codec);
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  SwsContext* sws = nullptr;
  if (ctx && frame && packet) {
    ctx->width = width;
    ctx->height = height;
    // The full-range form of 4:2:0, as JPEG uses it.
    ctx->pix_fmt = AV_PIX_FMT_YUVJ420P;
    // A lone picture has no timing, but a video encoder refuses to open without a time base.
    ctx->time_base = AVRational{1, 15};
    // Asks for constant quality instead of a bit rate. The value is in lambda units, so quantiser
    // 2 is written as 2 * FF_QP2LAMBDA, and the frame carries the same value.
    ctx->flags |= AV_CODEC_FLAG_QSCALE;
    ctx->global_quality = FF_QP2LAMBDA * 2;
    frame->format = ctx->pix_fmt;
    frame->width = width;
    frame->height = height;
    frame->quality = ctx->global_quality;
    int r = avcodec_open2(ctx, codec, nullptr);
    if (r >= 0) r = av_frame_get_buffer(frame, 0);
    if (r >= 0 && FillFrame(rgb, width, height, frame, &sws)) {
      r = avcodec_send_frame(ctx, frame);
      if (r >= 0) r = avcodec_receive_packet(ctx, packet);
      if (r >= 0) out.assign(packet->data, packet->data + packet->size);
    }
    if (out.empty()) *error = "the MJPG encoder failed: " + MovieAvError(r);
  } else {
    *error = "no memory for the encoder";
  }
  sws_freeContext(sws);
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&ctx);
  return out;
}

namespace {

// Encodes pictures and optional sound and interleaves them into one MPEG file. The order is start,
// then addPicture and addSound as data arrives, then finish. Both encoders share packet_ and pass
// through Send.
class FfmpegMpegWriter final : public MpegWriter {
 public:
  ~FfmpegMpegWriter() override {
    if (fmt_ && !finished_) {
      // Finishing comes before the frees because it still needs the encoders, the packet and the
      // open file. There is nobody left to take the error.
      std::string ignored;
      finish(&ignored);
    }
    sws_freeContext(sws_);
    av_frame_free(&vframe_);
    av_frame_free(&aframe_);
    av_packet_free(&packet_);
    avcodec_free_context(&vctx_);
    avcodec_free_context(&actx_);
    if (fmt_) {
      // Freeing the format context doesn't close the file, so that happens first.
      if (fmt_->pb) avio_closep(&fmt_->pb);
      avformat_free_context(fmt_);
    }
  }

  bool start(const std::string& path, int32_t w, int32_t h, int32_t fps, int32_t audioRate, int32_t channels,
             std::string* error) {
    MovieQuietFfmpeg();
    width_ = w;
    height_ = h;
    const std::string resolved = ResolvePath(path);
    if (avformat_alloc_output_context2(&fmt_, nullptr, "mpeg", resolved.c_str()) < 0 || !fmt_) {
      *error = "no MPEG muxer";
      return false;
    }
    packet_ = av_packet_alloc();
    const AVCodec* vc = avcodec_find_encoder(AV_CODEC_ID_MPEG1VIDEO);
    if (!vc || !packet_) {
      *error = "no mpeg1video encoder";
      return false;
    }
    vstream_ = avformat_new_stream(fmt_, nullptr);
    vctx_ = avcodec_alloc_context3(vc);
    vctx_->width = w;
    vctx_->height = h;
    vctx_->pix_fmt = AV_PIX_FMT_YUV420P;
    vctx_->time_base = AVRational{1, fps};
    vctx_->framerate = AVRational{fps, 1};
    // A key picture about twice a second: 30 fps gives a group of 15, 25 fps gives 12.
    vctx_->gop_size = fps / 2;
    // Without B-frames the packets leave the encoder in display order.
    vctx_->max_b_frames = 0;
    vctx_->bit_rate = 1500000;
    vctx_->thread_count = 1;
    if (fmt_->oformat->flags & AVFMT_GLOBALHEADER) vctx_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int r = avcodec_open2(vctx_, vc, nullptr);
    if (r < 0) {
      *error = "the mpeg1video encoder cannot start: " + MovieAvError(r);
      return false;
    }
    // Must follow avcodec_open2, which settles the parameters being copied, and precede the
    // header, which is written from them.
    avcodec_parameters_from_context(vstream_->codecpar, vctx_);
    // This is a wish: writing the header may replace it with the muxer's own time base, which is
    // why Send rescales.
    vstream_->time_base = vctx_->time_base;
    vframe_ = av_frame_alloc();
    vframe_->format = vctx_->pix_fmt;
    vframe_->width = w;
    vframe_->height = h;
    if (av_frame_get_buffer(vframe_, 0) < 0) return false;
    // A rate of 0 means a silent film: actx_ stays null, and addSound and finish test for that.
    if (audioRate != 0) {
      const AVCodec* ac = avcodec_find_encoder(AV_CODEC_ID_MP2);
      if (!ac) {
        *error = "no mp2 encoder";
        return false;
      }
      astream_ = avformat_new_stream(fmt_, nullptr);
      actx_ = avcodec_alloc_context3(ac);
      // Interleaved 16-bit samples, the layout addSound copies straight into the frame.
      actx_->sample_fmt = AV_SAMPLE_FMT_S16;
      actx_->sample_rate = audioRate;
      av_channel_layout_default(&actx_->ch_layout, channels);
      actx_->bit_rate = 128000;
      actx_->time_base = AVRational{1, audioRate};
      r = avcodec_open2(actx_, ac, nullptr);
      if (r < 0) {
        *error = "the mp2 encoder cannot start: " + MovieAvError(r);
        return false;
      }
      avcodec_parameters_from_context(astream_->codecpar, actx_);
      astream_->time_base = actx_->time_base;
      aframe_ = av_frame_alloc();
      aframe_->format = actx_->sample_fmt;
      // The encoder states its block length once it is open; for MP2 it is 1152 samples per
      // channel.
      aframe_->nb_samples = actx_->frame_size;
      av_channel_layout_copy(&aframe_->ch_layout, &actx_->ch_layout);
      if (av_frame_get_buffer(aframe_, 0) < 0) return false;
      channels_ = channels;
    }
    // The file is created after both encoders have opened, so settings they reject leave an
    // existing file alone.
    r = avio_open(&fmt_->pb, resolved.c_str(), AVIO_FLAG_WRITE);
    if (r < 0) {
      *error = "cannot write " + path;
      return false;
    }
    r = avformat_write_header(fmt_, nullptr);
    if (r < 0) {
      *error = "the MPEG header cannot be written: " + MovieAvError(r);
      return false;
    }
    return true;
  }

  bool addPicture(const std::vector<uint32_t>& rgb, std::string* error) override {
    if (!FillFrame(rgb, width_, height_, vframe_, &sws_)) {
      *error = "the picture cannot be converted";
      return false;
    }
    // Timestamps count pictures, since the encoder's time base is 1/fps.
    vframe_->pts = pictures_++;
    return Send(vctx_, vstream_, vframe_, error);
  }

  // frames counts samples per channel, so stereo input holds twice as many values. The encoder
  // takes blocks of fixed length, so what doesn't fill one waits in pending_ for the next call.
  bool addSound(const int16_t* samples, size_t frames, std::string* error) override {
    if (!actx_) return true;
    pending_.insert(pending_.end(), samples, samples + frames * size_t(channels_));
    // In stereo a block is 1152 * 2 = 2304 values. A first call with 3000 frames brings 6000
    // values: two blocks use 4608 and 1392 stay pending.
    const size_t block = size_t(actx_->frame_size) * size_t(channels_);
    size_t used = 0;
    while (pending_.size() - used >= block) {
      if (av_frame_make_writable(aframe_) < 0) return false;
      std::memcpy(aframe_->data[0], pending_.data() + used, block * sizeof(int16_t));
      // Counted in samples per channel, matching the time base of 1/audioRate, so sound and
      // pictures keep separate clocks that meet in the muxer.
      aframe_->pts = soundFrames_;
      soundFrames_ += actx_->frame_size;
      used += block;
      if (!Send(actx_, astream_, aframe_, error)) return false;
    }
    // Removed in one go after the loop, so the remainder is moved once and not per block.
    pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(used));
    return true;
  }

  bool finish(std::string* error) override {
    if (finished_) return true;
    // Set before the work, so a failed finish isn't tried again by a second call or by the
    // destructor.
    finished_ = true;
    // A null frame tells the encoder that no more input follows, and Send then collects the
    // packets it still holds. Both encoders must be drained before the trailer.
    if (!Send(vctx_, vstream_, nullptr, error)) return false;
    if (actx_ && !Send(actx_, astream_, nullptr, error)) return false;
    if (av_write_trailer(fmt_) < 0) {
      *error = "the MPEG trailer cannot be written";
      return false;
    }
    return true;
  }

 private:
  // Sends one frame, or null to drain, and writes out whatever packets are ready; that may be
  // none. An error from sending, receiving or writing ends up at the same message below.
  bool Send(AVCodecContext* ctx, AVStream* stream, AVFrame* frame, std::string* error) {
    int r = avcodec_send_frame(ctx, frame);
    while (r >= 0) {
      r = avcodec_receive_packet(ctx, packet_);
      // EAGAIN means the encoder wants more input and EOF that it is fully drained. Both are the
      // normal way out.
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) break;
      // Converts from encoder ticks to the stream's. With a 90 kHz stream clock, picture 1 at 25
      // fps goes from 1 to 3600.
      av_packet_rescale_ts(packet_, ctx->time_base, stream->time_base);
      packet_->stream_index = stream->index;
      // Takes over the packet's reference and leaves it blank for the next round. The muxer may
      // hold packets back to put the two streams in time order.
      r = av_interleaved_write_frame(fmt_, packet_);
    }
    *error = "encoding failed: " + MovieAvError(r);
    return false;
  }

  AVFormatContext* fmt_ = nullptr;
  AVStream *vstream_ = nullptr, *astream_ = nullptr;
  AVCodecContext *vctx_ = nullptr, *actx_ = nullptr;
  AVFrame *vframe_ = nullptr, *aframe_ = nullptr;
  AVPacket* packet_ = nullptr;
  SwsContext* sws_ = nullptr;
  int32_t width_ = 0, height_ = 0, channels_ = 1;
  int64_t pictures_ = 0, soundFrames_ = 0;
  // Interleaved samples that have not yet filled an encoder block.
  std::vector<int16_t> pending_;
  bool finished_ = false;
};

}  // namespace

// Returns a writer that is ready for pictures, its header already written, or null with start's
// result discarded.
std::unique_ptr<MpegWriter> MpegWriter::Create(const std::string& path, int32_t width, int32_t height, int32_t fps,
                                               int32_t audioRate, int32_t channels, std::string* error) {
  auto w = std::make_unique<FfmpegMpegWriter>();
  if (!w->start(path, width, height, fps, audioRate, channels, error)) return nullptr;
  return w;
}

}  // namespace plat
