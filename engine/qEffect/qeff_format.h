// The compiled animation file: its layout, the field functions that read and write every record,
// and the field table of the 40 sequence event types.
//
// One description serves both sides: the loader reads each record through the field functions
// below with a FileIn, tools/animc writes it with a FileOut, and the static checks measure it
// with a FileSize, so the reader, the writer and the stated sizes cannot disagree. Pointer slots
// of the stored 32-bit layout are written as 0 and skipped when read. All integers are
// little-endian.
//
// Layout, in this order: header (magic, version, source count); the source entries; the module
// block; for each animation (slot 0 included) its record, its lists (restore list, node table,
// lights, sound nodes, sound references, effect references, prerequisites, chained-animation
// slots), the reset sequence record and its event buffer, then each sequence record and its
// event buffer; finally the message table. An event buffer holds events back to back, each
// a 12-byte head (type, start mode, 2 reserved bytes, size, start time) and its payload, walked
// through `size` only.
//
// Event buffers are kept as bytes at run time: handlers read and write payload fields at their
// offsets (the accessors at the end), and the validator checks every buffer before it runs.
// No state; any thread.
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/bytes/bytes.h"
#include "qEffect/qeff_types.h"

enum : uint32 {
  QEFF_FILE_MAGIC = 0x08170616u,
  QEFF_FILE_VERSION = 28u,
};

// Stored sizes of the records.
enum : int32 {
  QEFF_FILE_HEADER_SIZE = 12,
  QEFF_FILE_SOURCE_SIZE = 84,
  QEFF_FILE_SOURCE_PATH_SIZE = 80,
  QEFF_FILE_BLOCK_SIZE = 60,
  QEFF_FILE_ANIM_SIZE = 308,
  QEFF_FILE_RESTORE_SIZE = 96,
  QEFF_FILE_NODE_REF_SIZE = 40,
  QEFF_FILE_OWNED_SIZE = 44,
  QEFF_FILE_SOUND_REF_SIZE = 36,
  QEFF_FILE_EFFECT_REF_SIZE = 36,
  QEFF_FILE_PREREQ_SIZE = 48,
  QEFF_FILE_CHAIN_SIZE = 72,
  QEFF_FILE_SEQUENCE_SIZE = 64,
  QEFF_FILE_MESSAGE_SIZE = 36,
  QEFF_EVENT_HEAD_SIZE = 12,
};

// One source file the data was compiled from; a changed modification time makes the file stale.
struct qEffSourceEntry {
  char path[QEFF_FILE_SOURCE_PATH_SIZE];
  uint32 mtime;  // seconds since 1970, cut to 32 bits
};

namespace qeff {

// ---- The three sides of a field description ----

// Reads from bytes the caller has checked are there. Names are terminated in their field.
class FileIn {
 public:
  explicit FileIn(const u8* p) : p_(p) {}
  void u8v(u8& v) { v = *p_++; }
  void s8v(s8& v) { v = static_cast<s8>(*p_++); }
  void i16(int16& v) {
    v = plat::LoadS16LE(p_);
    p_ += 2;
  }
  void i32(int32& v) {
    v = plat::LoadS32LE(p_);
    p_ += 4;
  }
  void u32(uint32& v) {
    v = plat::LoadU32LE(p_);
    p_ += 4;
  }
  void f32(float& v) {
    v = plat::LoadF32LE(p_);
    p_ += 4;
  }
  void name(char* s, size_t n) {
    std::memcpy(s, p_, n);
    s[n - 1] = '\0';
    p_ += n;
  }
  void ptr() { p_ += 4; }
  void pad(size_t n) { p_ += n; }
  const u8* at() const { return p_; }

 private:
  const u8* p_;
};

class FileOut {
 public:
  explicit FileOut(std::vector<u8>* out) : out_(out) {}
  void u8v(const u8& v) { out_->push_back(v); }
  void s8v(const s8& v) { out_->push_back(static_cast<u8>(v)); }
  void i16(const int16& v) { plat::AppendS16LE(out_, v); }
  void i32(const int32& v) { plat::AppendS32LE(out_, v); }
  void u32(const uint32& v) { plat::AppendU32LE(out_, v); }
  void f32(const float& v) { plat::AppendF32LE(out_, v); }
  void name(const char* s, size_t n) {
    const size_t len = strnlen(s, n);
    out_->insert(out_->end(), s, s + len);
    out_->insert(out_->end(), n - len, u8(0));
  }
  void ptr() { pad(4); }
  void pad(size_t n) { out_->insert(out_->end(), n, u8(0)); }

 private:
  std::vector<u8>* out_;
};

// Counts the bytes a description covers (the static size checks).
struct FileSize {
  size_t n = 0;
  constexpr void u8v(const u8&) { n += 1; }
  constexpr void s8v(const s8&) { n += 1; }
  constexpr void i16(const int16&) { n += 2; }
  constexpr void i32(const int32&) { n += 4; }
  constexpr void u32(const uint32&) { n += 4; }
  constexpr void f32(const float&) { n += 4; }
  constexpr void name(const char*, size_t size) { n += size; }
  constexpr void ptr() { n += 4; }
  constexpr void pad(size_t size) { n += size; }
};

template <class IO, class V>
constexpr void Vec3Fields(IO& io, V& v) {
  io.f32(v.x);
  io.f32(v.y);
  io.f32(v.z);
}

// ---- Records (R is the record type, const on the writing side) ----

template <class IO, class R>
constexpr void SourceFields(IO& io, R& s) {
  io.name(s.path, QEFF_FILE_SOURCE_PATH_SIZE);
  io.u32(s.mtime);
}

// The module block. `world` and `messages` are pointer slots like the others: the loader keeps
// the current world and sets the message table itself.
template <class IO, class R>
constexpr void BlockFields(IO& io, R& b) {
  io.i32(b.loaded);
  io.ptr();  // reserved
  io.i16(b.reservedCount);
  io.i16(b.animCount);
  io.ptr();  // anims
  io.i32(b.messageCount);
  io.ptr();  // messages
  io.ptr();  // world
  io.f32(b.gravity);
  io.i32(b.refValid);
  io.i32(b.zonesValid);
  Vec3Fields(io, b.refPos);
  io.u8v(b.zones.count);
  for (int i = 0; i < 3; ++i) io.u8v(b.zones.ids[i]);
  io.f32(b.timeLeft);
}

template <class IO, class R>
constexpr void SequenceFields(IO& io, R& s) {
  io.name(s.name, QEFF_NAME_SIZE);
  io.u8v(s.state);
  io.u8v(s.initialState);
  io.pad(2);
  io.f32(s.time);
  io.f32(s.sincePrev);
  io.f32(s.loopTime);
  io.i16(s.loopCount);
  io.pad(2);
  io.ptr();  // current
  io.ptr();  // events
  io.i32(s.eventsSize);
}

template <class IO, class R>
constexpr void AnimFields(IO& io, R& a) {
  io.name(a.name, QEFF_NAME_SIZE);
  io.name(a.rootName, QEFF_NAME_SIZE);
  io.ptr();  // root
  io.name(a.targetName, QEFF_NAME_SIZE);
  io.ptr();  // target
  io.ptr();  // callbackNode
  io.ptr();  // callback
  io.ptr();  // userData
  io.ptr();  // nodeA
  Vec3Fields(io, a.offsetA);
  io.ptr();  // nodeB
  Vec3Fields(io, a.offsetB);
  io.u32(a.flags);
  io.s8v(a.state);
  io.u8v(a.activationMode);
  io.u8v(a.priority);
  io.u8v(a.skip);
  io.f32(a.distMin);
  io.f32(a.distMax);
  io.f32(a.resetDelay);
  io.f32(a.elapsed);
  io.f32(a.hitPointsMax);
  io.f32(a.hitPoints);
  Vec3Fields(io, a.vector);
  io.ptr();  // sequences
  SequenceFields(io, a.resetSequence);
  io.u8v(a.sequenceCount);
  io.u8v(a.restoreCount);
  io.u8v(a.nodeCount);
  io.u8v(a.lightCount);
  io.u8v(a.soundNodeCount);
  io.u8v(a.soundCount);
  io.u8v(a.effectCount);
  io.u8v(a.prereqCount);
  io.u8v(a.prereqNeeded);
  io.u8v(a.chainCount);
  io.pad(2);
  for (int i = 0; i < 8; ++i) io.ptr();  // restoreList .. chain
  io.ptr();                              // next
}

// The last 48 bytes hold the local matrix when wholeMatrix is 1, else translate, rotate, scale
// and 12 reserved bytes.
template <class IO, class R>
constexpr void RestoreFields(IO& io, R& e) {
  io.name(e.name, QEFF_NODE_NAME_SIZE);
  io.ptr();  // node
  io.i32(e.active);
  io.i32(e.wholeMatrix);
  if (e.wholeMatrix == 1) {
    for (int i = 0; i < 12; ++i) io.f32(e.matrix.m[i]);
  } else {
    Vec3Fields(io, e.translate);
    Vec3Fields(io, e.rotate);
    Vec3Fields(io, e.scale);
    io.pad(12);
  }
}

template <class IO, class R>
constexpr void NodeRefFields(IO& io, R& e) {
  io.name(e.name, QEFF_NODE_NAME_SIZE);
  io.ptr();
}

template <class IO, class R>
constexpr void OwnedFields(IO& io, R& e) {
  io.name(e.name, QEFF_NODE_NAME_SIZE);
  io.ptr();
  io.i32(e.inWorld);
}

template <class IO, class R>
constexpr void SoundRefFields(IO& io, R& e) {
  io.name(e.name, QEFF_NAME_SIZE);
  io.ptr();
}

template <class IO, class R>
constexpr void EffectRefFields(IO& io, R& e) {
  io.name(e.name, QEFF_NAME_SIZE);
  io.i32(e.effect);
}

// Kind 1 stores an animation name at +8; kinds 2 and 3 the wanted active flag and a node
// description there.
template <class IO, class R>
constexpr void PrereqFields(IO& io, R& e) {
  io.i32(e.counted);
  io.u8v(e.kind);
  io.pad(3);
  if (e.kind == QEFF_PREREQ_ANIM) {
    io.name(e.animName, QEFF_NAME_SIZE);
  } else {
    io.i32(e.wantActive);
    io.name(e.nodeName, QEFF_PREREQ_NODE_SIZE);
  }
  io.ptr();  // anim
  io.ptr();  // node
}

template <class IO, class R>
constexpr void ChainFields(IO& io, R& e) {
  io.pad(64);
  io.i32(e.stopWithParent);
  io.ptr();  // instance
}

template <class IO, class R>
constexpr void MessageFields(IO& io, R& e) {
  io.name(e.key, QEFF_NAME_SIZE);
  io.i32(e.id);
}

// ---- Static size checks ----

template <class R, class F>
constexpr size_t StoredSize(F fields) {
  FileSize size;
  R record{};
  fields(size, record);
  return size.n;
}

}  // namespace qeff

// ---- The sequence events ----

enum qEffEventTypeId : int32 {
  SEQ_PLAY_SOUND = 1,
  SEQ_SOUND_NODE = 2,
  SEQ_SPAWN_EFFECT = 3,
  SEQ_LIGHT = 4,
  SEQ_FADE_LIGHT = 5,
  SEQ_NODE_ACTIVE = 6,
  SEQ_POSITION = 7,
  SEQ_SCALE = 8,
  SEQ_ORIENTATION = 9,
  SEQ_BALLISTIC = 10,
  SEQ_INTERPOLATE = 11,
  SEQ_KEYFRAMES = 12,
  SEQ_OPACITY = 13,
  SEQ_FADE_OPACITY = 14,
  SEQ_ADD_CHILD = 15,
  SEQ_REMOVE_CHILD = 16,
  SEQ_CYCLE_TEXTURE = 17,
  SEQ_BEAM = 18,
  SEQ_ACTIVATE_BETWEEN = 19,
  SEQ_CAMERA = 20,
  SEQ_INTERPOLATE_CAMERA = 21,
  SEQ_START_SEQUENCE = 22,
  SEQ_END_SEQUENCE = 23,
  SEQ_ACTIVATE = 24,
  SEQ_STOP_ANIM = 25,
  SEQ_RESET_ANIM = 26,
  SEQ_DISABLE_ANIM = 27,
  SEQ_FOG = 28,
  SEQ_INVALID = 29,  // no such event: an animation holding it is corrupt
  SEQ_LOOP = 30,
  SEQ_IF = 31,
  SEQ_ELSE = 32,
  SEQ_ELSE_IF = 33,
  SEQ_END_IF = 34,
  SEQ_CALLBACK = 35,
  SEQ_SCREEN_TINT = 36,
  SEQ_SCREEN_RING = 37,
  SEQ_MESSAGE = 38,
  SEQ_NOP = 39,
  SEQ_NOP2 = 40,
  QEFF_EVENT_TYPES = 40,  // highest type
};

// How a payload field is stored.
enum qEffFieldKind : u8 {
  QEFF_FIELD_U8,
  QEFF_FIELD_I16,
  QEFF_FIELD_I32,
  QEFF_FIELD_U32,
  QEFF_FIELD_F32,
  QEFF_FIELD_PAIR,  // two float32 (a range, or a value and its rate)
  QEFF_FIELD_VEC3,  // three float32 (a vector, or start, end and rate)
  QEFF_FIELD_NAME,  // char[32], zero-terminated
  QEFF_FIELD_KEYS,  // the key frames of SEQ_KEYFRAMES, from the field's offset to the event's end
};

// What the validator checks a field's value against. An index field names nothing when it is
// below its lowest index (negatives; 0 for nodes and the optional sound); any other value must
// lie inside its list.
enum qEffFieldRole : u8 {
  QEFF_ROLE_VALUE,             // no check
  QEFF_ROLE_NODE,              // node table, from 1 (-100 root and -200 node A where allowed)
  QEFF_ROLE_SOUND,             // sound references, from 0
  QEFF_ROLE_SOUND_OPTIONAL,    // sound references, from 1
  QEFF_ROLE_EFFECT,            // effect references, from 0
  QEFF_ROLE_LIGHT_CACHE,       // cached light index, from 1
  QEFF_ROLE_SOUND_NODE_CACHE,  // cached sound-node index, from 1
  QEFF_ROLE_SEQUENCE_CACHE,    // cached sequence index, from 0
  QEFF_ROLE_ANIM_CACHE,        // cached animation-table index, from 1
  QEFF_ROLE_CHAIN,             // chained-animation slot, from 0
  QEFF_ROLE_MESSAGE,           // message table, from 0
  QEFF_ROLE_KEY_OFFSET,        // offset of the current key: a key boundary of the event
};

// Field flags.
enum : u8 {
  QEFF_FIELD_RUNTIME = 0x1,  // written by the handler; the compiler stores its initial value
  // Two readings of one word, picked by the event's flags word at +12:
  QEFF_FIELD_LOOP_COUNT = 0x2,    // SEQ_LOOP count (int16), unless only flag 2 is set
  QEFF_FIELD_LOOP_SECONDS = 0x4,  // SEQ_LOOP seconds (float32): flag 2 without flag 1
  QEFF_FIELD_IF_VALUE = 0x8,      // SEQ_IF / SEQ_ELSE_IF value (float32)
  QEFF_FIELD_IF_LEVEL = 0x10,     // ... or the effects level (int32): flag 4 alone decides
};

struct qEffField {
  const char* name;  // the text form's key
  int16 offset;      // from the start of the event
  u8 kind;           // qEffFieldKind
  u8 role;           // qEffFieldRole
  u8 flags;          // QEFF_FIELD_*
  float initial;     // value written when the text gives none (run-time fields: always)
};

struct qEffEventType {
  const char* name;  // "PLAY_SOUND" for SEQ_PLAY_SOUND; null for type 29 and unused slots
  int32 size;        // bytes of the whole event, head included (SEQ_KEYFRAMES: without keys)
  const qEffField* fields;
  int32 fieldCount;
};

// Index by type, 0..QEFF_EVENT_TYPES; entries 0 and 29 have no name.
const qEffEventType* qEffGetEventType(int32 type);
// The type of that name (with or without the "SEQ_" prefix), 0 when none.
int32 qEffFindEventType(const char* name);
// 1 when the field is the reading of its word that the event's flags select (fields without a
// reading flag always apply).
int32 qEffFieldApplies(const qEffField* field, const u8* event);

// Bytes of one key frame with these channel flags (1 translation, 2 rotation, 4 scale).
int32 qEffKeySize(uint32 channels);
enum : int32 {
  QEFF_KEY_HEAD_SIZE = 12,   // channel flags, start and end time
  QEFF_KEY_BLOCK_SIZE = 28,  // per channel
  QEFF_KEYS_OFFSET = 32,     // where the keys of SEQ_KEYFRAMES begin
};

// The sizes of the lists an event buffer's indexes point into.
struct qEffIndexLimits {
  int32 nodes;
  int32 sounds;
  int32 effects;
  int32 lights;
  int32 soundNodes;
  int32 sequences;
  int32 chain;
  int32 anims;
  int32 messages;
};
// The limits of an animation (its own lists, the module's animation and message tables).
qEffIndexLimits qEffLimitsOf(const qEffAnim* anim, int32 animCount, int32 messageCount);

// Checks one event buffer before it runs: every event's size (at least the head, at least its
// type's size, inside the buffer), the key-frame walk of SEQ_KEYFRAMES, and every index field
// against the limits; terminates every name field in place. Types without a table entry (0, 29
// and above 40) are only walked: running one reports the animation corrupt. Null when the
// buffer is sound; otherwise the reason, with the offset of the event in *at (when not null).
const char* qEffValidateEvents(u8* events, int32 size, const qEffIndexLimits* limits, int32* at);

// ---- Payload accessors for the handlers (offsets from the event's start) ----

inline u8 qEffEvU8(const u8* ev, int32 off) { return ev[off]; }
inline int16 qEffEvI16(const u8* ev, int32 off) { return plat::LoadS16LE(ev + off); }
inline int32 qEffEvI32(const u8* ev, int32 off) { return plat::LoadS32LE(ev + off); }
inline uint32 qEffEvU32(const u8* ev, int32 off) { return plat::LoadU32LE(ev + off); }
inline float qEffEvF32(const u8* ev, int32 off) { return plat::LoadF32LE(ev + off); }
inline Vec3 qEffEvVec3(const u8* ev, int32 off) {
  return Vec3{plat::LoadF32LE(ev + off), plat::LoadF32LE(ev + off + 4), plat::LoadF32LE(ev + off + 8)};
}
inline const char* qEffEvName(const u8* ev, int32 off) { return reinterpret_cast<const char*>(ev + off); }
inline void qEffEvSetU8(u8* ev, int32 off, u8 v) { ev[off] = v; }
inline void qEffEvSetI16(u8* ev, int32 off, int16 v) { plat::StoreS16LE(ev + off, v); }
inline void qEffEvSetI32(u8* ev, int32 off, int32 v) { plat::StoreS32LE(ev + off, v); }
inline void qEffEvSetU32(u8* ev, int32 off, uint32 v) { plat::StoreU32LE(ev + off, v); }
inline void qEffEvSetF32(u8* ev, int32 off, float v) { plat::StoreF32LE(ev + off, v); }
inline void qEffEvSetVec3(u8* ev, int32 off, const Vec3& v) {
  plat::StoreF32LE(ev + off, v.x);
  plat::StoreF32LE(ev + off + 4, v.y);
  plat::StoreF32LE(ev + off + 8, v.z);
}
// The head.
inline u8 qEffEvType(const u8* ev) { return ev[0]; }
inline u8 qEffEvStartMode(const u8* ev) { return ev[1]; }
inline int32 qEffEvSize(const u8* ev) { return plat::LoadS32LE(ev + 4); }
inline float qEffEvStartTime(const u8* ev) { return plat::LoadF32LE(ev + 8); }
