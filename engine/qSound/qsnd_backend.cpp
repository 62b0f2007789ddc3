// The voice table behind the voice handles, and the operations on a voice's buffer in either
// API mode (the mixer's buffers or the 3D device's sources).
#include <cmath>

#include "qError/qerror.h"
#include "qSound/qsnd_internal.h"

namespace qsnd {

namespace {

int32 Ds(int32 result) { return qSndReportDsError(result, __FILE__, __LINE__); }
int32 A3d(int32 result) { return qSndReportA3dError(result, __FILE__, __LINE__); }

}  // namespace

// Turns a handle into its record, or null if it is stale. The generation must match, so a handle
// kept after FreeVoice does not reach the voice that later reuses the slot. Slot 0 is never valid.
VoiceRec* Voice(qSndVoice* handle) {
  if (handle == nullptr || IsGroupHandle(handle)) return nullptr;
  const u32 slot = HandleSlot(handle);
  if (slot == 0 || slot >= g.voices.size()) return nullptr;
  VoiceRec& v = g.voices[slot];
  return v.used && v.generation == HandleGeneration(handle) ? &v : nullptr;
}

// Reuses the most recently freed slot before growing the table. The table must already hold an
// entry for slot 0, as Voice refuses that slot.
qSndVoice* NewVoice(qSndSound* owner) {
  u32 slot;
  if (!g.freeSlots.empty()) {
    slot = g.freeSlots.back();
    g.freeSlots.pop_back();
  } else {
    slot = u32(g.voices.size());
    g.voices.emplace_back();
  }
  VoiceRec& v = g.voices[slot];
  // The generation has to survive the reset, or old handles to this slot could match again.
  const u32 generation = v.generation;
  v = VoiceRec{};
  v.generation = generation;
  v.used = true;
  v.owner = owner;
  return MakeHandle(slot, generation, false);
}

// Fades and buffer go first, because clearing the record loses the buffer and source that
// BufRelease needs. A stale handle does nothing, so freeing twice is harmless.
void FreeVoice(qSndVoice* handle) {
  VoiceRec* v = Voice(handle);
  if (v == nullptr) return;
  DropFades(handle);
  BufRelease(*v);
  const u32 generation = v->generation + 1;
  *v = VoiceRec{};
  // Skips 0 when the counter wraps: 0xFFFFFFFF + 1 gives 0, which becomes 1.
  v->generation = generation == 0 ? 1 : generation;
  g.freeSlots.push_back(HandleSlot(handle));
}

// Like the other Buf functions, tries the mixer buffer first, then the 3D source, and returns 0
// when the voice has neither.
int32 BufPlay(VoiceRec& v, bool loop) {
  if (v.buffer && g.device) return Ds(g.device->Play(v.buffer, loop));
  if (v.source && g.device3d) return A3d(g.device3d->Play(v.source, loop));
  return 0;
}

int32 BufStop(VoiceRec& v) {
  if (v.buffer && g.device) return Ds(g.device->Stop(v.buffer));
  if (v.source && g.device3d) return A3d(g.device3d->Stop(v.source));
  return 0;
}

// A failed status query counts as not playing and is not reported.
bool BufIsPlaying(VoiceRec& v) {
  if (v.buffer && g.device) {
    u32 status = 0;
    return g.device->GetStatus(v.buffer, &status) == plat::kSndOk && (status & plat::kSndPlaying);
  }
  if (v.source && g.device3d) {
    bool playing = false;
    return g.device3d->IsPlaying(v.source, &playing) == plat::k3dOk && playing;
  }
  return false;
}

// Muting changes only what the device is given; levelMb and gain are kept, so a later call with
// muted false brings the level back.
int32 BufApplyLevel(VoiceRec& v, bool muted) {
  if (v.buffer && g.device) return Ds(g.device->SetVolume(v.buffer, muted ? QSND_SILENT : v.levelMb));
  if (v.source && g.device3d) return A3d(g.device3d->SetGain(v.source, muted ? 0.0f : v.gain));
  return 0;
}

// Only mixer buffers have a pan; a 3D source gives 0.
int32 BufSetPan(VoiceRec& v, int32 pan) {
  if (v.buffer && g.device) return Ds(g.device->SetPan(v.buffer, pan));
  return 0;
}

int32 BufSetStart(VoiceRec& v, u32 byteOffset) {
  if (v.buffer && g.device) return Ds(g.device->SetPosition(v.buffer, byteOffset));
  if (v.source && g.device3d) return A3d(g.device3d->SetWavePosition(v.source, byteOffset));
  return 0;
}

// Clearing both fields makes a second release do nothing.
void BufRelease(VoiceRec& v) {
  if (v.buffer && g.device) g.device->Release(v.buffer);
  if (v.source && g.device3d) g.device3d->FreeSource(v.source);
  v.buffer = nullptr;
  v.source = 0;
}

// Fills in only the buffer or source of the target, overwriting what was there without releasing
// it, so the target must hold none.
bool BufDuplicate(VoiceRec& from, VoiceRec& to) {
  if (from.buffer && g.device) return Ds(g.device->Duplicate(from.buffer, &to.buffer)) != 0;
  if (from.source && g.device3d) {
    to.source = g.device3d->DuplicateSource(from.source);
    return to.source != 0;
  }
  return false;
}

bool Muted() { return g.initialised && g.muteCount > 0; }

float MasterVolume() { return g.masterVolume ? *g.masterVolume : 1.0f; }

// Only stores the level, in the field the current mode uses; the device hears it at the next
// BufApplyLevel or position update.
void SetVoiceLevel(VoiceRec& v, float linear) {
  if (g.apiMode == QSND_API_3D) {
    v.gain = linear;
  } else {
    v.levelMb = qSndVolumeToDb(linear);
  }
}

}  // namespace qsnd

int32 qSndVolumeToDb(float x) {
  if (x >= 1.0f) return 0;
  if (!(x > 0.0009765625f)) return QSND_SILENT;  // NaN too
  // Each halving costs 1000, and the 0.5 makes the cut towards zero round to nearest: 0.5 gives
  // -1000.5, then -1000; 0.7 gives about -515.07, then -515.
  const float db = 1000.0f * std::log2(x) - 0.5f;
  return int32(db);
}
