// Playing sounds: the choice of a voice, plain, positional and cue plays, stopping, the capture
// of playing voices, the mute count and the per-frame update with its cue callbacks.
#include <cstring>
#include <vector>

#include "qError/qerror.h"
#include "qSound/qsnd_internal.h"
#include "qUtil/qutil.h"

using namespace qsnd;

// Starts, stops, mutes and updates voices, all under the recursive module lock and on the shared
// state g. A play checks that the sound is loaded, picks a voice, sets its level and position,
// then arms the cue times and starts the buffer. One sound at a time has its cues tracked, and
// qSndUpdate must run each frame to move fades and to report due cues. Voices are held as handles
// and looked up again through Voice(), which gives null once a handle is stale. A captured list
// holds such handles, so it can outlive the voices it names.
struct qSndVoiceList {
  // Master volume at capture time; qSndVoiceListResume applies the difference between it and the
  // current one.
  float masterVolume;
  struct Entry {
    qSndVoice* voice;
    qSndSound* sound;
  };
  std::vector<Entry> entries;
};

namespace {

// A free voice of a loaded sound: the primary, a free duplicate, or a new duplicate while fewer
// than five exist; null when all are busy.
qSndVoice* ChooseVoice(qSndSound* s) {
  VoiceRec* p = Voice(s->primaryVoice);
  if (p == nullptr || !p->HasBuffer()) return nullptr;
  // A reserved voice is passed over even when it is silent, so its holder keeps it until
  // Reserve(voice, false).
  if (!p->reserved && !BufIsPlaying(*p)) return s->primaryVoice;
  for (int32 i = 0; i < s->duplicateCount; ++i) {
    VoiceRec* d = Voice(s->duplicates[i]);
    if (d != nullptr && !d->reserved && !BufIsPlaying(*d)) return s->duplicates[i];
  }
  if (s->duplicateCount >= QSND_MAX_DUPLICATES) return nullptr;
  qSndVoice* h = NewVoice(s);
  // The table may have grown: look both up again.
  if (!BufDuplicate(*Voice(s->primaryVoice), *Voice(h))) {
    // The empty voice is given back, and null makes PlayAt fall back to restarting the primary.
    FreeVoice(h);
    return nullptr;
  }
  s->duplicates[s->duplicateCount++] = h;
  return h;
}

// Null means that nothing was started: wrong kind, voices switched off, no buffer, or a positional
// one-shot out of range in mixer mode. The level must already include the sound's volume and the
// master volume; start is a byte offset into the buffer.
qSndVoice* PlayAt(qSndSound* s, const Vec3* position, const Vec3* velocity, float level, u32 start) {
  if (s->kind != QSND_KIND_SOUND) return nullptr;
  if ((s->flags & QSND_VOICE) && !g.voicesEnabled) return nullptr;
  qSndVoice* h = ChooseVoice(s);
  if (h == nullptr) h = s->primaryVoice;  // all busy: the primary restarts
  VoiceRec* v = Voice(h);
  if (v == nullptr || !v->HasBuffer()) return nullptr;
  v->owner = s;
  SetVoiceLevel(*v, level);
  // A sound without the 3D flag plays at its level wherever it is asked to play.
  const bool positional = position != nullptr && (s->flags & QSND_3D);
  if (g.apiMode == QSND_API_3D) {
    g.device3d->SetRenderMode(v->source, positional ? plat::k3dRenderWorld : plat::k3dRenderAtListener);
    if (positional) {
      Update3D(h, position, velocity, 0);
    } else {
      BufApplyLevel(*v, Muted());
    }
  } else if (!positional) {
    BufApplyLevel(*v, Muted());
  } else if (Update3D(h, position, velocity, 0) == 0 && !(s->flags & QSND_LOOPED)) {
    return nullptr;  // out of range; a looping sound starts, silent
  }
  v = Voice(h);
  BufSetStart(*v, start);
  if (s->cueCount > 0 && s->cueCallback != nullptr && s->cueDueTimes != nullptr) {
    for (int32 i = 0; i < s->cueCount; ++i) {
      // Due times are on the game clock. With cues at 1, 2.5 and 4, a play from the second cue at
      // game time 100 has cueStartTime 2.5 and gives 98.5, 100 and 101.5.
      s->cueDueTimes[i] = s->cueTimes[i] + qFrameClock.gameTime - s->cueStartTime;
    }
    g.cueSound = s;
    g.cueVoice = h;
    g.cueIndex = 0;
  }
  BufPlay(*v, (s->flags & QSND_LOOPED) != 0);
  if (g.apiMode == QSND_API_3D) g.device3d->Flush();
  return h;
}

// The loaded flag alone is not enough: the primary voice must still resolve and own a buffer,
// since duplicates are made from it.
bool Playable(const qSndSound* s) {
  if (!(s->flags & QSND_LOADED)) return false;
  const VoiceRec* p = Voice(s->primaryVoice);
  return p != nullptr && p->HasBuffer();
}

}  // namespace

namespace qsnd {

void EndCuePlay(qSndSound* sound) {
  if (sound != nullptr && g.cueSound != sound) return;
  g.cueSound = nullptr;
  g.cueVoice = nullptr;
  g.cueIndex = 0;
}

// Loaded sounds come before groups, so a sound hides a group of the same name. A sound that is not
// loaded is skipped and the search goes on through later sets. A group comes back cast to
// qSndSound, and Play tells the two apart by kind.
qSndSound* Find(const char* name) {
  Guard lock(Lock());
  if (!g.open || name == nullptr) return nullptr;
  if (g.apiMode == QSND_API_MIXER || g.apiMode == QSND_API_3D) {
    for (qSndSet* set : g.sets) {
      for (int32 i = 0; i < set->count; ++i) {
        qSndSound* s = &set->sounds[i];
        if (s->name != nullptr && std::strcmp(s->name, name) == 0 && Playable(s)) return s;
      }
    }
  }
  return reinterpret_cast<qSndSound*>(qSndFindGroup(name));
}

qSndVoice* Play(qSndSound* sound, const Vec3* position, float level, const Vec3* velocity, bool positional) {
  Guard lock(Lock());
  if (!g.initialised || !g.open || sound == nullptr) return nullptr;
  if (sound->kind == QSND_KIND_GROUP) {
    return qSndStartGroup(reinterpret_cast<qSndGroup*>(sound), positional ? 1 : 0, level, position, velocity);
  }
  if (sound->kind != QSND_KIND_SOUND || !Playable(sound)) return nullptr;
  sound->cueStartTime = 0.0f;
  g.lastCue = QSND_NO_LAST_CUE;
  return PlayAt(sound, position, velocity, sound->volume * MasterVolume() * level, 0);
}

int32 StopVoice(qSndVoice* voice) {
  Guard lock(Lock());
  if (!g.initialised || !g.open || voice == nullptr) return -1;
  if (IsGroupHandle(voice)) {
    qSndStopGroupInstance(voice);
    return 0;
  }
  VoiceRec* v = Voice(voice);
  if (v == nullptr) return -1;
  // The test is on the sound, not on g.cueVoice, so stopping any voice of the tracked sound ends
  // its cue tracking.
  if (g.cueSound != nullptr && v->owner == g.cueSound) EndCuePlay(nullptr);
  BufStop(*v);
  return 0;
}

// Returns 1 only when the flag really changed, so a second reserve of the same voice gives 0.
int32 Reserve(qSndVoice* voice, bool reserve) {
  Guard lock(Lock());
  VoiceRec* v = Voice(voice);
  if (v == nullptr || (v->reserved != 0) == reserve) return 0;
  v->reserved = reserve ? 1 : 0;
  return 1;
}

}  // namespace qsnd

qSndVoice* qSndPlayFromCue(qSndSound* sound, int32 cue, float level, int32 lastCue) {
  Guard lock(Lock());
  if (!g.initialised || !g.open || sound == nullptr || sound->kind != QSND_KIND_SOUND || !Playable(sound)) {
    return nullptr;
  }
  u32 start = 0;
  sound->cueStartTime = 0.0f;
  g.lastCue = QSND_NO_LAST_CUE;
  // A cue outside 0..cueCount-1 is not an error: the sound plays from its start with no last cue.
  if (sound->cueCount > 0 && cue >= 0 && cue < sound->cueCount) {
    sound->cueStartTime = sound->cueTimes[cue];
    g.lastCue = u32(lastCue);
    start = sound->cueOffsets[cue];
  }
  return PlayAt(sound, nullptr, nullptr, sound->volume * level * MasterVolume(), start);
}

int32 qSndStop(qSndSound* sound) {
  Guard lock(Lock());
  if (sound == nullptr || sound->kind != QSND_KIND_SOUND) return 0;
  VoiceRec* p = Voice(sound->primaryVoice);
  if (p == nullptr || !p->HasBuffer()) return 0;
  if (!BufStop(*p)) return 0;
  for (int32 i = 0; i < sound->duplicateCount; ++i) {
    VoiceRec* d = Voice(sound->duplicates[i]);
    if (d != nullptr && !BufStop(*d)) return 0;
  }
  return 1;
}

// The caller owns the list and gives it back with qSndVoiceListFree. Primaries and duplicates are
// both noted, but only those playing now.
qSndVoiceList* qSndCapturePlaying() {
  Guard lock(Lock());
  auto* list = new qSndVoiceList{MasterVolume(), {}};
  auto note = [list](qSndVoice* h, qSndSound* s) {
    VoiceRec* v = Voice(h);
    if (v != nullptr && BufIsPlaying(*v)) list->entries.push_back({h, s});
  };
  for (qSndSet* set : g.sets) {
    for (int32 i = 0; i < set->count; ++i) {
      qSndSound* s = &set->sounds[i];
      note(s->primaryVoice, s);
      for (int32 k = 0; k < s->duplicateCount; ++k) note(s->duplicates[k], s);
    }
  }
  return list;
}

int32 qSndVoiceListStop(qSndVoiceList* list) {
  Guard lock(Lock());
  if (list == nullptr) return 1;
  for (const auto& e : list->entries) {
    VoiceRec* v = Voice(e.voice);
    if (v != nullptr && BufIsPlaying(*v)) BufStop(*v);
  }
  return 1;
}

int32 qSndVoiceListResume(qSndVoiceList* list) {
  Guard lock(Lock());
  if (list == nullptr) return 1;
  for (const auto& e : list->entries) qSndVoiceResume(e.sound, e.voice, 0, MasterVolume() - list->masterVolume);
  return 1;
}

int32 qSndVoiceListFree(qSndVoiceList* list) {
  delete list;
  return 1;
}

// Starts the buffer again from where it stands, or from the beginning when rewind is set. A stale
// handle or a voice without a buffer is ignored, which lets a list be resumed after its sounds
// were unloaded.
void qSndVoiceResume(qSndSound* sound, qSndVoice* voice, int32 rewind, float levelDelta) {
  Guard lock(Lock());
  VoiceRec* v = Voice(voice);
  if (sound == nullptr || v == nullptr || !v->HasBuffer()) return;
  const bool loop = (sound->flags & QSND_LOOPED) != 0;
  if (g.apiMode == QSND_API_3D) {
    if (v->gain == 0.0f) return;
    if (levelDelta > 0.0f) {
      v->gain += levelDelta;
      BufApplyLevel(*v, Muted());
    }
    if (rewind) g.device3d->Rewind(v->source);
  } else {
    if (levelDelta != 0.0f) {
      // A linear volume change of 1.0 counts as 10000 level units. Going from 0.75 to 0.5 gives
      // -2500, so a voice at -1000 moves to -3500; the result is held between QSND_SILENT and 0.
      const int32 level = v->levelMb + int32(levelDelta * 10000.0f);
      v->levelMb = level < QSND_SILENT ? QSND_SILENT : level > 0 ? 0 : level;
      BufApplyLevel(*v, Muted());
    }
    if (rewind) BufSetStart(*v, 0);
  }
  BufPlay(*v, loop);
}

// Mutes nest: after two mutes and one unmute the count is 1 and sound stays off. The return value
// is the state before the call.
int32 qSndMute(int32 on) {
  Guard lock(Lock());
  if (!g.initialised) return 0;
  const int32 was = g.muteCount > 0 ? 1 : 0;
  g.muteCount += on ? 1 : -1;
  if (g.muteCount < 0) g.muteCount = 0;  // an unmatched unmute must not swallow a later mute
  *g.muteSetting = g.muteCount > 0 ? 1 : 0;
  qSndVoiceList* list = qSndCapturePlaying();
  // The lock has been held since the capture, so every handle in the list still resolves.
  for (const auto& e : list->entries) BufApplyLevel(*Voice(e.voice), Muted());
  qSndVoiceListFree(list);
  return was;
}

int32 qSndIsMuted() {
  Guard lock(Lock());
  return Muted() ? 1 : 0;
}

int32 qSndVoiceSetPitch(qSndVoice* voice, float x) {
  Guard lock(Lock());
  VoiceRec* v = Voice(voice);
  if (v == nullptr || v->owner == nullptr || v->owner->kind != QSND_KIND_SOUND || !v->HasBuffer()) return -1;
  x = x < 0.0f ? 0.0f : x > 1.0f ? 1.0f : x;
  const qSndSound* s = v->owner;
  // x runs from the lowest to the highest frequency. With 11025, 44100 and x = 0.5 this is
  // 27562.5; the mixer gets 27562, while 3D mode gets the ratio to the base, 1.25 for 22050.
  const float frequency = s->minFrequency + x * (s->maxFrequency - s->minFrequency);
  if (g.apiMode == QSND_API_3D) {
    if (s->baseFrequency > 0.0f) {
      return qSndReportA3dError(g.device3d->SetPitch(v->source, frequency / s->baseFrequency), __FILE__, __LINE__);
    }
    return 0;
  }
  return qSndReportDsError(g.device->SetFrequency(v->buffer, u32(frequency)), __FILE__, __LINE__);
}

int32 qSndVoiceSetVolume(qSndVoice* voice, float factor) {
  Guard lock(Lock());
  VoiceRec* v = Voice(voice);
  if (v == nullptr) return 0;
  // The new level replaces the old one instead of scaling it, so repeated calls do not add up.
  SetVoiceLevel(*v, factor * MasterVolume());
  return Update3D(voice, nullptr, nullptr, 0);
}

void qSndSetCueCallback(qSndSound* sound, qSndCueCallback callback) {
  Guard lock(Lock());
  if (sound != nullptr && sound->kind == QSND_KIND_SOUND) sound->cueCallback = callback;
}

qSndSound* qSndVoiceGetSound(qSndVoice* voice) {
  Guard lock(Lock());
  VoiceRec* v = Voice(voice);
  return v != nullptr ? v->owner : nullptr;
}

int32 qSndVoiceIsPlaying(qSndVoice* voice) {
  Guard lock(Lock());
  VoiceRec* v = Voice(voice);
  return v != nullptr && BufIsPlaying(*v) ? 1 : 0;
}

// Reports at most one due cue per call; when several are due, the rest follow on later calls.
void qSndUpdate(int32 noCommit) {
  qSndCueCallback callback = nullptr;
  qSndSound* cueSound = nullptr;
  int32 cueIndex = 0;
  {
    Guard lock(Lock());
    if (!g.open) return;
    if (g.apiMode == QSND_API_3D && !noCommit) g.device3d->Flush();
    if (g.device) g.device->Pump();  // a null device mixes up to the clock
    qSndUpdateFades(qFrameClock.frameTime);
    qSndSound* s = g.cueSound;
    if (s != nullptr && s->cueDueTimes != nullptr && g.cueIndex < u32(s->cueCount) &&
        qFrameClock.gameTime >= s->cueDueTimes[g.cueIndex]) {
      // Called once the lock is released, so that the callback may play and stop voices.
      callback = s->cueCallback;
      cueSound = s;
      cueIndex = int32(g.cueIndex);
      // After the final cue only the tracking ends; the voice plays on to its end.
      if (g.cueIndex + 1 >= u32(s->cueCount)) {
        EndCuePlay(nullptr);
        g.lastCue = QSND_NO_LAST_CUE;
      } else if (g.cueIndex < g.lastCue) {
        ++g.cueIndex;
      } else {
        // The requested last cue is reached with more cues behind it, so the voice itself is cut
        // here. With lastCue 1 of four cues, cue 0 advances the index and cue 1 stops the voice.
        qsnd::StopVoice(g.cueVoice);
        g.lastCue = QSND_NO_LAST_CUE;
      }
    }
  }
  // The sets may be freed between the unlock and this call; the sound pointer still holds because
  // freed sets retire their records instead of deleting them.
  if (callback != nullptr) callback(cueIndex, cueSound);
}
