// plat audio3d: the recording back end, and the back-end switch.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "platform/audio3d/audio3d.h"

namespace plat {

namespace {

// Chooses which device snd3dOpen creates, and implements the one that makes no sound but writes
// calls down as text lines. Most recorder methods go through REC_CALL, which locks, logs the line
// and returns early on a bad source or a requested failure; the rest of the body then updates a
// little per-source state that the query methods answer from. A test selects the back end, lets
// the program open it, finds the recorder through snd3dCurrentRecorder and collects the lines with
// Calls.
Snd3DBackEnd g_backEnd = Snd3DBackEnd::kOpenAL;
std::atomic<Snd3DRecorder*> g_recorder{nullptr};

// %g prints up to six significant digits and drops trailing zeros: 1.0f becomes "1", 0.5f "0.5"
// and a third "0.333333". Expected lines in tests must use the same form.
std::string Num(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", double(v));
  return b;
}
// Brings its own leading space, so it can be appended straight after a call's name or another id.
std::string Src(uint32_t src) { return " " + std::to_string(src); }

}  // namespace

// Declared by hand, so it must be kept in step with the definition.
std::unique_ptr<Snd3DDevice> snd3dOpenOpenAL(std::string* error);  // audio3d_openal.cpp

// Codes without a name give null, so check the result before using it as a string.
const char* snd3dErrorName(int32_t code) {
  switch (code) {
    case k3dErrInvalidSource: return "A3DERROR_INVALID_SOURCE";
    case k3dErrInvalidParam: return "A3DERROR_INVALID_PARAMETER";
    case k3dErrNoData: return "A3DERROR_NO_WAVE_DATA";
    case k3dErrOutOfMemory: return "A3DERROR_MEMORY_ALLOCATION";
    case k3dErrDevice: return "A3DERROR_FAILED_INIT";
    default: return nullptr;
  }
}

// Affects later snd3dOpen calls; a device already open stays as it is. The variable is not atomic,
// so choose before other threads open devices.
void snd3dSelectBackEnd(Snd3DBackEnd backEnd) { g_backEnd = backEnd; }
Snd3DBackEnd snd3dBackEnd() { return g_backEnd; }

std::unique_ptr<Snd3DDevice> snd3dOpen(std::string* error) {
  switch (g_backEnd) {
    case Snd3DBackEnd::kOpenAL: return snd3dOpenOpenAL(error);
    case Snd3DBackEnd::kRecorder: return std::make_unique<Snd3DRecorder>();
    // Falls out to the shared failure below, which lets a caller's no-device path be exercised on
    // a machine that has one.
    case Snd3DBackEnd::kUnavailable: break;
  }
  if (error) *error = "no 3D sound device";
  return nullptr;
}

// Null when no recorder is registered. The pointer is not owned and ends with the device that
// snd3dOpen returned.
Snd3DRecorder* snd3dCurrentRecorder() { return g_recorder.load(); }

// The newest recorder takes the place of an earlier one.
Snd3DRecorder::Snd3DRecorder() { g_recorder.store(this); }
Snd3DRecorder::~Snd3DRecorder() {
  Snd3DRecorder* self = this;
  // Clears the pointer only if it still names this object: if recorder B was made after A,
  // destroying A leaves B registered. The local copy is needed because the exchange writes to its
  // first argument on failure.
  g_recorder.compare_exchange_strong(self, nullptr);
}

// Hands over the lines gathered so far and empties the log, so the next call returns just what
// came after.
std::vector<std::string> Snd3DRecorder::Calls() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> out;
  out.swap(calls_);
  return out;
}

// Lets a test end or start a sound by hand, as nothing here ends by itself. It is not logged, and
// an unknown source is ignored.
void Snd3DRecorder::SetPlaying(uint32_t src, bool playing) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Source* s = Find(src)) s->playing = playing;
}

// Ids are indexes into sources_, and 0 is not a valid one. The pointer is good until the vector
// grows. The caller holds the mutex.
Snd3DRecorder::Source* Snd3DRecorder::Find(uint32_t src) {
  return src > 0 && src < sources_.size() && sources_[src].live ? &sources_[src] : nullptr;
}

// The line is stored first, so calls that fail are recorded too. A source id of 0 skips the source
// check, as the listener calls need. A bad source does not use up failNext_: with failNext_ at 2,
// the next two calls that pass the check fail and the third succeeds.
int32_t Snd3DRecorder::Log(uint32_t src, const std::string& line) {
  calls_.push_back(line);
  if (src != 0 && Find(src) == nullptr) return k3dErrInvalidSource;
  if (failNext_ > 0) {
    --failNext_;
    return k3dErrInvalidParam;
  }
  return k3dOk;
}

// Use it once, at the top of a method: it declares the lock, which then covers the rest of the
// body, and rc. Getting past it with a nonzero src means Find(src) is not null, which the bodies
// rely on.
#define REC_CALL(src, line)                     \
  std::lock_guard<std::mutex> lock(mutex_);     \
  const int32_t rc = Log((src), (line));        \
  if (rc != k3dOk) return rc

uint32_t Snd3DRecorder::NewSource() {
  std::lock_guard<std::mutex> lock(mutex_);
  sources_.emplace_back();
  sources_.back().live = true;
  const uint32_t id = uint32_t(sources_.size() - 1);
  calls_.push_back("NewSource" + Src(id));
  return id;
}

uint32_t Snd3DRecorder::DuplicateSource(uint32_t src) {
  std::lock_guard<std::mutex> lock(mutex_);
  Source* s = Find(src);
  if (s == nullptr || !s->hasData) return 0;
  // Built as a separate object because push_back may move the vector's elements and leave s
  // dangling. Playing state and position are not carried over.
  Source copy;
  copy.live = copy.hasData = true;
  copy.bytes = s->bytes;
  sources_.push_back(copy);
  const uint32_t id = uint32_t(sources_.size() - 1);
  calls_.push_back("DuplicateSource" + Src(src) + Src(id));
  return id;
}

void Snd3DRecorder::FreeSource(uint32_t src) {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back("FreeSource" + Src(src));
  // Resets the slot but leaves it in the vector, so other ids keep their meaning and this one is
  // not handed out again.
  if (Source* s = Find(src)) *s = Source{};
}

int32_t Snd3DRecorder::SetWaveData(uint32_t src, const SndFormat& f, const void*, uint32_t bytes, bool streaming) {
  // Two channels of 16 bits at 44100 Hz with 1000 bytes, streaming, on source 1 gives "SetWaveData
  // 1 2x16@44100 1000 streaming". The samples are ignored; just the size is kept, for Lock to
  // check against.
  REC_CALL(src, "SetWaveData" + Src(src) + " " + std::to_string(f.channels) + "x" + std::to_string(f.bits) + "@" +
                    std::to_string(f.rate) + " " + std::to_string(bytes) + (streaming ? " streaming" : ""));
  Source* s = Find(src);
  s->hasData = true;
  s->bytes = bytes;
  return k3dOk;
}

int32_t Snd3DRecorder::FreeWaveData(uint32_t src) {
  REC_CALL(src, "FreeWaveData" + Src(src));
  Find(src)->hasData = false;
  return k3dOk;
}

int32_t Snd3DRecorder::Lock(uint32_t src, uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes,
                            void** second, uint32_t* secondBytes) {
  REC_CALL(src, "Lock" + Src(src) + " " + std::to_string(offset) + " " + std::to_string(bytes));
  Source* s = Find(src);
  if (!s->hasData || offset >= s->bytes || bytes == 0 || bytes > s->bytes) return k3dErrInvalidParam;
  // Wraps like a ring: with 800 bytes of data, offset 600 and 300 bytes, the first part is 200 and
  // the second 100. The memory handed out is zeroed scratch space, not the wave's contents.
  const uint32_t n1 = std::min(bytes, s->bytes - offset);
  s->staging.assign(bytes, 0);
  *first = s->staging.data();
  *firstBytes = n1;
  if (second) *second = bytes > n1 ? s->staging.data() + n1 : nullptr;
  if (secondBytes) *secondBytes = bytes - n1;
  return k3dOk;
}

// Nothing is copied back; the sizes the caller claims to have written are visible in the log
// alone.
int32_t Snd3DRecorder::Unlock(uint32_t src, void*, uint32_t firstBytes, void*, uint32_t secondBytes) {
  REC_CALL(src, "Unlock" + Src(src) + " " + std::to_string(firstBytes) + " " + std::to_string(secondBytes));
  return k3dOk;
}

int32_t Snd3DRecorder::Rewind(uint32_t src) {
  REC_CALL(src, "Rewind" + Src(src));
  Find(src)->position = 0;
  return k3dOk;
}

// Like the other setters below, stores nothing: the values can be seen only in the logged line,
// exactly as passed, with no clamping or range check.
int32_t Snd3DRecorder::SetMinMaxDistance(uint32_t src, float a, float b) {
  REC_CALL(src, "SetMinMaxDistance" + Src(src) + " " + Num(a) + " " + Num(b));
  return k3dOk;
}
int32_t Snd3DRecorder::SetRolloff(uint32_t src, float f) {
  REC_CALL(src, "SetRolloff" + Src(src) + " " + Num(f));
  return k3dOk;
}
int32_t Snd3DRecorder::SetRenderMode(uint32_t src, int32_t mode) {
  REC_CALL(src, "SetRenderMode" + Src(src) + " " + std::to_string(mode));
  return k3dOk;
}
int32_t Snd3DRecorder::SetPosition(uint32_t src, float x, float y, float z) {
  REC_CALL(src, "SetPosition" + Src(src) + " " + Num(x) + " " + Num(y) + " " + Num(z));
  return k3dOk;
}
int32_t Snd3DRecorder::SetVelocity(uint32_t src, float x, float y, float z) {
  REC_CALL(src, "SetVelocity" + Src(src) + " " + Num(x) + " " + Num(y) + " " + Num(z));
  return k3dOk;
}
int32_t Snd3DRecorder::SetGain(uint32_t src, float g) {
  REC_CALL(src, "SetGain" + Src(src) + " " + Num(g));
  return k3dOk;
}
int32_t Snd3DRecorder::SetPitch(uint32_t src, float p) {
  REC_CALL(src, "SetPitch" + Src(src) + " " + Num(p));
  return k3dOk;
}
int32_t Snd3DRecorder::SetDopplerScale(uint32_t src, float d) {
  REC_CALL(src, "SetDopplerScale" + Src(src) + " " + Num(d));
  return k3dOk;
}
int32_t Snd3DRecorder::Play(uint32_t src, bool loop) {
  REC_CALL(src, "Play" + Src(src) + (loop ? " loop" : ""));
  Find(src)->playing = true;
  return k3dOk;
}
int32_t Snd3DRecorder::Stop(uint32_t src) {
  REC_CALL(src, "Stop" + Src(src));
  Find(src)->playing = false;
  return k3dOk;
}
// Does not go through REC_CALL, so polling adds no lines and uses up none of the failures asked
// for.
int32_t Snd3DRecorder::IsPlaying(uint32_t src, bool* playing) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Source* s = Find(src);
  if (s == nullptr) return k3dErrInvalidSource;
  *playing = s->playing;
  return k3dOk;
}
// Gives the last value left by SetWavePosition or Rewind; it does not advance while the source
// plays. Not logged either.
int32_t Snd3DRecorder::GetWavePosition(uint32_t src, uint32_t* byteOffset) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Source* s = Find(src);
  if (s == nullptr) return k3dErrInvalidSource;
  *byteOffset = s->position;
  return k3dOk;
}
int32_t Snd3DRecorder::SetWavePosition(uint32_t src, uint32_t byteOffset) {
  REC_CALL(src, "SetWavePosition" + Src(src) + " " + std::to_string(byteOffset));
  Find(src)->position = byteOffset;
  return k3dOk;
}
// The listener belongs to no source, hence the 0; a requested failure can still hit this call.
int32_t Snd3DRecorder::SetListenerPosition(float x, float y, float z) {
  REC_CALL(0, "ListenerPosition " + Num(x) + " " + Num(y) + " " + Num(z));
  return k3dOk;
}
int32_t Snd3DRecorder::SetListenerOrientation(float fx, float fy, float fz, float ux, float uy, float uz) {
  REC_CALL(0, "ListenerOrientation " + Num(fx) + " " + Num(fy) + " " + Num(fz) + " " + Num(ux) + " " + Num(uy) +
                  " " + Num(uz));
  return k3dOk;
}
int32_t Snd3DRecorder::SetListenerVelocity(float x, float y, float z) {
  REC_CALL(0, "ListenerVelocity " + Num(x) + " " + Num(y) + " " + Num(z));
  return k3dOk;
}
// Logged directly rather than through Log, since it has no result to return and must not use up a
// requested failure.
void Snd3DRecorder::Flush() {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back("Flush");
}

}  // namespace plat
