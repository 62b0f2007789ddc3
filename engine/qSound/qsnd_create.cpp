// Sound buffers from WAV data in either API mode, their release, raw (streaming) sounds and the
// buffer lock.
#include <algorithm>
#include <cstdlib>

#include "qError/qerror.h"
#include "qSound/qsnd_internal.h"
#include "qSound/qsnd_wave.h"

using namespace qsnd;

namespace {

// Both helpers turn a platform result into 1 for success and 0 for a failure that has been
// reported, so calls can stand directly in conditions.
int32 Ds(int32 result) { return qSndReportDsError(result, __FILE__, __LINE__); }
int32 A3d(int32 result) { return qSndReportA3dError(result, __FILE__, __LINE__); }

// Volume control is requested whatever the flags. In mixer mode a 3D sound is an ordinary buffer,
// so QSND_3D asks for pan control instead. QSND_PURGEABLE wins over QSND_HARDWARE when both are
// set.
u32 CapsOf(u32 flags) {
  u32 caps = plat::kSndCtrlVolume;
  if (flags & QSND_3D) caps |= plat::kSndCtrlPan;
  if (flags & QSND_FREQUENCY) caps |= plat::kSndCtrlFrequency;
  if (flags & QSND_PURGEABLE) caps |= plat::kSndLocSoftware;
  else if (flags & QSND_HARDWARE) caps |= plat::kSndStatic;
  if (flags & QSND_STREAMING) caps |= plat::kSndGetPosition2;
  return caps;
}

// Creates the buffer, fills it and rewinds it. A false return can leave a created buffer in the
// voice record; CreateBuffers then gives up the whole voice.
bool MakeMixerBuffer(VoiceRec& v, u32 flags, const plat::SndFormat& f, const u8* data, u32 length, const char* path) {
  if (!Ds(g.device->CreateBuffer(CapsOf(flags), f, length, &v.buffer))) {
    qERR(QERR_ERROR, "Error creating sound buffer ( %s )", path ? path : "");
    return false;
  }
  void *first = nullptr, *second = nullptr;
  u32 n1 = 0, n2 = 0;
  // The locked range may come back in two parts, so the data is copied as n1 bytes and then n2
  // more, and the unlock gets the same pointers and sizes.
  if (!Ds(g.device->Lock(v.buffer, 0, length, &first, &n1, &second, &n2))) return false;
  std::copy(data, data + n1, static_cast<u8*>(first));
  if (second != nullptr) std::copy(data + n1, data + n1 + n2, static_cast<u8*>(second));
  if (!Ds(g.device->Unlock(v.buffer, first, n1, second, n2))) return false;
  return Ds(g.device->SetPosition(v.buffer, 0)) != 0;
}

// The 3D counterpart of MakeMixerBuffer: wave data first, then the rewind, then the placement. A
// QSND_3D sound gets its distances and rolloff, while a plain one is rendered at the listener so
// that its place in the world has no effect.
bool MakeSource(VoiceRec& v, qSndSound* s, const plat::SndFormat& f, const u8* data, u32 length) {
  v.source = g.device3d->NewSource();
  if (v.source == 0) return false;
  if (!A3d(g.device3d->SetWaveData(v.source, f, data, length, (s->flags & QSND_STREAMING) != 0))) return false;
  if (!A3d(g.device3d->Rewind(v.source))) return false;
  if (s->flags & QSND_3D) {
    if (!A3d(g.device3d->SetMinMaxDistance(v.source, s->minDistance, s->maxDistance))) return false;
    if (!A3d(g.device3d->SetRolloff(v.source, s->a3dDistanceScale))) return false;
  } else if (!A3d(g.device3d->SetRenderMode(v.source, plat::k3dRenderAtListener))) {
    return false;
  }
  s->baseFrequency = float(f.rate);
  return true;
}

// Clears the pointers and the count as well, so a second call on the same sound does nothing
// harmful.
void FreeCues(qSndSound* s) {
  delete[] s->cueTimes;
  delete[] s->cueDueTimes;
  delete[] s->cueOffsets;
  s->cueTimes = s->cueDueTimes = nullptr;
  s->cueOffsets = nullptr;
  s->cueCount = 0;
}

}  // namespace

namespace qsnd {

// Gives the sound a new primary voice filled with PCM data, in whichever API mode is set. It
// leaves QSND_LOADED to the caller, as qSndNewRawSound shows.
int32 CreateBuffers(qSndSound* s, const qSndWaveFormat& wf, const u8* data, u32 length, const u32* cues,
                    int32 cueCount, const char* path) {
  if (s == nullptr || s->kind != QSND_KIND_SOUND || !g.open) return 0;
  // The old voice goes before the new data is checked, so a rejected format leaves the sound
  // without its earlier buffers.
  if (Voice(s->primaryVoice) != nullptr) qSndReleaseSound(s);
  const plat::SndFormat f{wf.channels, wf.samplesPerSec, wf.bitsPerSample};
  if (wf.formatTag != 1 || !plat::sndFormatValid(f) || data == nullptr || length < f.blockAlign()) {
    qERR(QERR_ERROR, "Error creating sound buffer ( %s ): not 8- or 16-bit PCM in one or two channels",
         path ? path : "");
    return 0;
  }
  // Drops a trailing partial frame: with 4-byte frames, 1003 bytes become 1000. The check above
  // guarantees that at least one frame remains.
  length -= length % f.blockAlign();
  qSndVoice* h = NewVoice(s);
  VoiceRec& v = *Voice(h);
  const bool made = g.apiMode == QSND_API_3D ? g.device3d && MakeSource(v, s, f, data, length)
                                             : g.device && MakeMixerBuffer(v, s->flags, f, data, length, path);
  if (!made) {
    FreeVoice(h);
    return 0;
  }
  s->primaryVoice = h;
  FreeCues(s);
  // The arrays hold one entry more than the cues given, for the end of the data. For 44100 bytes
  // of 22050 Hz 16-bit mono, a cue at frame 11025 gets offset 22050 and time 0.5, and the end
  // entry gets offset 44098 and time 1.0. Without cues there is no end entry either.
  if (cueCount > 0) {
    const int32 m = cueCount;
    s->cueTimes = new float[m + 1];
    s->cueDueTimes = new float[m + 1]();
    s->cueOffsets = new u32[m + 1];
    for (int32 i = 0; i < m; ++i) {
      // A cue past the data is taken as its end.
      const uint64_t offset = uint64_t(cues[i]) * f.blockAlign();
      // The product is formed in 64 bits because a large cue position times the frame size can
      // overflow 32. The offset is capped at the start of the last frame, the time below at the
      // full length.
      s->cueOffsets[i] = u32(std::min<uint64_t>(offset, length - f.blockAlign()));
      s->cueTimes[i] = float(int64_t(std::min<uint64_t>(cues[i], length / f.blockAlign()))) / float(f.rate);
    }
    s->cueOffsets[m] = length - f.blockAlign();
    s->cueTimes[m] = float(length) / float(f.rate * f.blockAlign());
    s->cueCount = m + 1;
  }
  // New data drops the cue callback, so a caller that wants one has to set it after this call.
  s->cueCallback = nullptr;
  return 1;
}

}  // namespace qsnd

int32 qSndCreateBuffers(qSndSound* sound, const CQWave* wave) {
  Guard lock(Lock());
  if (wave == nullptr) return 0;
  if (!wave->hasFormat || wave->data == nullptr) {
    qERR(QERR_ERROR, "Error creating sound buffer ( %s ): no usable \"fmt \" or \"data\" chunk", wave->path.c_str());
    return 0;
  }
  return CreateBuffers(sound, wave->format, wave->data, wave->dataLength, wave->cuePositions.data(),
                       int32(wave->cuePositions.size()), wave->path.c_str());
}

// Frees the cues, duplicates and primary voice but keeps the record itself, which can be filled
// again by CreateBuffers.
int32 qSndReleaseSound(qSndSound* s) {
  Guard lock(Lock());
  if (s == nullptr || s->kind != QSND_KIND_SOUND) return 0;
  FreeCues(s);
  EndCuePlay(s);
  for (int32 i = 0; i < s->duplicateCount; ++i) FreeVoice(s->duplicates[i]);
  std::fill(s->duplicates, s->duplicates + QSND_MAX_DUPLICATES, nullptr);
  s->duplicateCount = 0;
  VoiceRec* p = Voice(s->primaryVoice);
  if (p != nullptr) {
    // If the 3D API refuses to free the wave data, the primary voice and QSND_LOADED stay as they
    // are, though cues and duplicates are already gone.
    if (p->source != 0 && g.device3d && !A3d(g.device3d->FreeWaveData(p->source))) return 0;
    FreeVoice(s->primaryVoice);
  }
  s->primaryVoice = nullptr;
  s->flags &= ~u32(QSND_LOADED);
  return 1;
}

qSndSound* qSndNewRawSound(const qSndWaveFormat* format, const void* data, u32 length) {
  Guard lock(Lock());
  if (format == nullptr || data == nullptr || !g.open) return nullptr;
  // The kind is not set here, so its initial value has to be QSND_KIND_SOUND or CreateBuffers
  // refuses the record.
  auto* s = new qSndSound{};
  s->flags = QSND_LOOPED | QSND_STREAMING;
  s->volume = 1.0f;
  s->minDistance = 50.0f;
  s->maxDistance = 400.0f;
  s->minFrequency = 20000.0f;
  s->maxFrequency = 90000.0f;
  if (!CreateBuffers(s, *format, static_cast<const u8*>(data), length, nullptr, 0, "raw sound")) {
    delete s;
    return nullptr;
  }
  s->flags |= QSND_LOADED;
  g.rawSounds.push_back(s);
  return s;
}

void qSndFreeRawSound(qSndSound* sound) {
  Guard lock(Lock());
  // The pointer is looked up by address before any use, so one that is not in the list is not
  // dereferenced.
  auto it = std::find(g.rawSounds.begin(), g.rawSounds.end(), sound);
  if (it == g.rawSounds.end()) return;  // not ours, or freed already
  g.rawSounds.erase(it);
  qSndReleaseSound(sound);
  delete sound;
}

// Works on the primary voice, not on duplicates. The module lock is held for this call alone, not
// until qSndUnlockBuffer, which needs the pointers and sizes returned here.
int32 qSndLockBuffer(qSndSound* s, u32 offset, u32 bytes, void** first, u32* firstBytes, void** second,
                     u32* secondBytes) {
  Guard lock(Lock());
  if (s == nullptr || s->kind != QSND_KIND_SOUND) return 0;
  VoiceRec* v = Voice(s->primaryVoice);
  if (v == nullptr) return 0;
  if (v->buffer && g.device) return Ds(g.device->Lock(v->buffer, offset, bytes, first, firstBytes, second, secondBytes));
  if (v->source && g.device3d) {
    return A3d(g.device3d->Lock(v->source, offset, bytes, first, firstBytes, second, secondBytes));
  }
  return 0;
}

int32 qSndUnlockBuffer(qSndSound* s, void* first, u32 firstBytes, void* second, u32 secondBytes) {
  Guard lock(Lock());
  if (s == nullptr || s->kind != QSND_KIND_SOUND) return 0;
  VoiceRec* v = Voice(s->primaryVoice);
  if (v == nullptr) return 0;
  if (v->buffer && g.device) return Ds(g.device->Unlock(v->buffer, first, firstBytes, second, secondBytes));
  if (v->source && g.device3d) return A3d(g.device3d->Unlock(v->source, first, firstBytes, second, secondBytes));
  return 0;
}

// Returns 0 on failure too, which looks the same as the start of the data; errors here are not
// reported.
u32 qSndGetPlayPosition(qSndSound* s) {
  Guard lock(Lock());
  if (s == nullptr || s->kind != QSND_KIND_SOUND) return 0;
  VoiceRec* v = Voice(s->primaryVoice);
  if (v == nullptr) return 0;
  u32 position = 0;
  if (v->buffer && g.device && g.device->GetPosition(v->buffer, &position, nullptr) == plat::kSndOk) return position;
  if (v->source && g.device3d && g.device3d->GetWavePosition(v->source, &position) == plat::k3dOk) return position;
  return 0;
}
