// Compiles the text form of animations into the compiled animation file and writes it back as
// text, through the engine's own record descriptions and event field table.
#include "tools/animc/animc.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <list>
#include <map>

#include "platform/fs/fs.h"
#include "qEffect/qeffect.h"
#include "tools/qrdc/qrd_text.h"

namespace {

// ---- Symbolic values ----

struct Named {
  const char* name;
  uint32_t value;
};

// Compiler::AnimFlags reads this table and Dumper::Animation writes from it, in table order. A set
// bit without a row here makes the dump fall back to one plain number.
constexpr Named kAnimFlags[] = {
    {"DISTANCE_GATE", QEFF_ANIM_DISTANCE_GATE}, {"VISIBILITY_GATE", QEFF_ANIM_VISIBILITY_GATE},
    {"ZONE_GATE", QEFF_ANIM_ZONE_GATE},         {"GAME_CALLBACK", QEFF_ANIM_GAME_CALLBACK},
    {"RESET_ON_LOAD", QEFF_ANIM_RESET_ON_LOAD}, {"RESTORE_NODES", QEFF_ANIM_RESTORE_NODES},
    {"HAS_VECTOR", QEFF_ANIM_HAS_VECTOR},       {"PLACED", QEFF_ANIM_PLACED},
    {"FACES_CAMERA", QEFF_ANIM_FACES_CAMERA},   {"DECIDES_SEND", QEFF_ANIM_DECIDES_SEND},
    {"SEND", QEFF_ANIM_SEND},                   {"DECIDES_LOG", QEFF_ANIM_DECIDES_LOG},
    {"LOG", QEFF_ANIM_LOG},                     {"RESTORED", QEFF_ANIM_RESTORED},
    {"COPY_ROOT", QEFF_ANIM_COPY_ROOT},
};
// Symbol accepts these names or a plain number, so a value without a name can still be written in
// the text.
constexpr Named kStates[] = {{"resetting", 0}, {"ready", 1},   {"running", 2},        {"executed", 3},
                             {"invalid", 4},   {"corrupt", 5}, {"invalid_running", 6}};
constexpr Named kModes[] = {{"weapon_hit", 0}, {"hit_anim", 1}, {"both", 2}, {"none", 3}, {"on_load", 4}};
constexpr Named kStarts[] = {{"anim", 1}, {"sequence", 2}, {"previous", 3}};

// Returns null when no row has the value; callers then print the number instead.
template <size_t N>
const char* NameOf(const Named (&table)[N], uint32_t value) {
  for (const Named& n : table) {
    if (n.value == value) return n.name;
  }
  return nullptr;
}

// The match is exact, including letter case. When no row matches, the output is left untouched.
template <size_t N>
bool ValueOf(const Named (&table)[N], const char* name, uint32_t* value) {
  for (const Named& n : table) {
    // The comma operator stores the value and then yields true. The same form is used through the
    // key handlers below, where `test && (x = v, true)` assigns after a passed test and keeps the
    // result a bool.
    if (std::strcmp(n.name, name) == 0) return *value = n.value, true;
  }
  return false;
}

// ---- Compiling ----

class Compiler {
 public:
  // The file name serves as the prefix of error messages; nothing is opened here.
  Compiler(const std::string& file) : file_(file) {}

  // Works in passes: collect the top-level keys, compile the placeholder and the animations, check
  // all events, then write. The output is touched only by the last step, so a failure before it
  // leaves the caller's vector as it was.
  bool Run(qRdrNode* top, const std::vector<AnimcSource>& sources, std::vector<uint8_t>* out) {
    if (top->type != QRDR_LIST) return Fail("the file must hold one list");
    // Dumper::Block leaves these values out when it finds them, so a change here must be made
    // there too or a dumped file compiles to something else.
    block_.gravity = -9.8f;
    block_.zones = vModZoneSet{0, {255, 255, 255}};
    const qRdrNode* animations = nullptr;
    const qRdrNode* placeholder = nullptr;
    // ANIMATIONS and PLACEHOLDER are just remembered in this pass. Events may name messages, so
    // compiling waits until MESSAGES has been read, wherever it stands in the text.
    if (!Pairs(top, "the file", [&](const char* key, const qRdrNode* v) {
          if (Is(key, "MESSAGES")) return Messages(v);
          if (Is(key, "ANIMATIONS")) return Expect(v, QRDR_LIST, key) && (animations = v, true);
          if (Is(key, "PLACEHOLDER")) return Expect(v, QRDR_LIST, key) && (placeholder = v, true);
          if (Is(key, "BLOCK")) return Block(v);
          return Fail(std::string("unknown key ") + key);
        }))
      return false;
    // Record 0 is the placeholder and exists even when the text has none. The animations of the
    // text are therefore numbered from 1, and a text without any still gives an animation count of
    // 1.
    std::vector<qEffAnim> anims(1);
    anims[0] = DefaultAnim();
    anims[0].state = ANIM_STATE_READY;
    std::vector<std::vector<std::vector<uint8_t>>> buffers(1);  // per animation: reset, then sequences
    // Write reads the reset buffer of each record, so the placeholder needs one even when it is
    // not compiled from text.
    buffers[0].resize(1);
    if (placeholder != nullptr) {
      where_ = "the placeholder";
      if (!Animation(placeholder, &anims[0], &buffers[0])) return false;
    }
    // The values of a list start at element 1 and qRdrListCount counts element 0 too, so here the
    // list index is also the record number.
    for (int32 i = 1; animations != nullptr && i < qRdrListCount(animations); ++i) {
      // Growing this vector moves the records. Their list and sequence pointers stay good because
      // they aim into stores_ and sequenceStore_, not into this vector.
      anims.push_back(DefaultAnim());
      buffers.emplace_back();
      // The number identifies the animation in errors until its NAME has been read, which then
      // replaces it.
      where_ = "animation " + std::to_string(i);
      if (!Animation(&animations->value.list[i], &anims.back(), &buffers.back())) return false;
    }
    // The count is stored as int16 and includes the placeholder, so 32766 animations of the text
    // are the most that fit.
    if (anims.size() > 32767) return Fail("more than 32767 animations");
    block_.animCount = int16(anims.size());
    block_.messageCount = int32(messages_.size());
    // The limits passed to the validator hold the final animation and message counts, so no record
    // can be checked before the last one is compiled.
    for (size_t i = 0; i < anims.size(); ++i) {
      if (!CheckEvents(anims[i], &buffers[i])) return false;
    }
    Write(sources, anims, buffers, out);
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  // ---- Tree helpers ----

  static bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

  // Keeps the first message and returns false, so that callers can write `return Fail(...)` and
  // outer levels can pass the failure on without replacing the more exact text. With the place set
  // to "animation 1" the result reads "file: animation 1: unknown key X".
  bool Fail(const std::string& what) {
    if (error_.empty()) error_ = file_ + ": " + (where_.empty() ? "" : where_ + ": ") + what;
    return false;
  }

  bool Expect(const qRdrNode* v, int32 type, const char* key) {
    if (v->type == type) return true;
    // The type constant is the index, so the entries must keep the order of the QRDR_ constants;
    // slot 0 is not a value type.
    static const char* const kTypes[] = {"", "an integer", "a number", "a name", "a list"};
    return Fail(std::string(key) + " must be " + kTypes[type]);
  }

  // Walks a list of key/value pairs from element `from`.
  template <class F>
  bool Pairs(const qRdrNode* list, const char* what, F each, int32 from = 1) {
    // Element 0 is not a value, so walks start at 1 by default; Event starts at 2 because its
    // element 1 is the type name. Repeated keys are passed on as they come: what a repeat means is
    // up to the handler.
    const int32 n = qRdrListCount(list);
    for (int32 i = from; i < n; i += 2) {
      const qRdrNode& k = list->value.list[i];
      if (k.type != QRDR_STRING) return Fail(std::string("a key of ") + what + " is not a name");
      // For { A 1 B } the count is 4, and B at index 3 has no partner at index 4. Testing this
      // before the handler runs keeps it from getting an element past the end.
      if (i + 1 >= n) return Fail(std::string(k.value.s) + " has no value");
      if (!each(k.value.s, &list->value.list[i + 1])) return false;
    }
    return true;
  }

  // The bounds are 64-bit so that any 32-bit limit can be given without overflow. With INT32_MIN
  // and INT32_MAX the range test passes everything and just the type is checked.
  bool Int(const qRdrNode* v, const char* key, int64_t lo, int64_t hi, int32* out) {
    if (!Expect(v, QRDR_INT, key)) return false;
    if (v->value.i < lo || v->value.i > hi) return Fail(std::string(key) + " out of range");
    *out = v->value.i;
    return true;
  }

  // Integers are accepted, so 3 may stand for 3.0. Above 16777216 a float cannot hold each
  // integer: 16777217 is stored as 16777216.
  bool Float(const qRdrNode* v, const char* key, float* out) {
    if (v->type == QRDR_INT) return *out = float(v->value.i), true;
    if (v->type == QRDR_FLOAT) return *out = v->value.f, true;
    return Fail(std::string(key) + " must be a number");
  }

  // The list must hold exactly n numbers, and the output needs room for n. A bad element in the
  // middle leaves the earlier ones already written.
  bool Floats(const qRdrNode* v, const char* key, float* out, int32 n) {
    if (!Expect(v, QRDR_LIST, key)) return false;
    if (qRdrListCount(v) - 1 != n) return Fail(std::string(key) + " needs " + std::to_string(n) + " numbers");
    for (int32 i = 0; i < n; ++i) {
      if (!Float(&v->value.list[i + 1], key, &out[i])) return false;
    }
    return true;
  }

  bool Vec(const qRdrNode* v, const char* key, Vec3* out) {
    float f[3];
    if (!Floats(v, key, f, 3)) return false;
    *out = Vec3{f[0], f[1], f[2]};
    return true;
  }

  // The size counts the terminator, so the longest accepted name has size - 1 characters. Bytes
  // after the terminator are not cleared; the targets are zeroed by their callers beforehand.
  bool Name(const qRdrNode* v, const char* key, char* out, size_t size) {
    if (!Expect(v, QRDR_STRING, key)) return false;
    const size_t n = std::strlen(v->value.s);
    if (n >= size) return Fail(std::string(key) + " longer than " + std::to_string(size - 1) + " characters");
    std::memcpy(out, v->value.s, n + 1);
    return true;
  }

  // A list of names.
  bool Names(const qRdrNode* v, const char* key, std::vector<std::string>* out) {
    // Names are appended, not replaced, so a list key given twice in one animation adds up,
    // whereas a repeated SEQUENCES key replaces the earlier one.
    if (!Expect(v, QRDR_LIST, key)) return false;
    for (int32 i = 1; i < qRdrListCount(v); ++i) {
      if (v->value.list[i].type != QRDR_STRING) return Fail(std::string(key) + " holds something not a name");
      out->push_back(v->value.list[i].value.s);
    }
    return true;
  }

  bool Byte(const qRdrNode* v, const char* key, u8* out) {
    // Int stores four bytes, so it needs this local rather than the one-byte target.
    int32 n = 0;
    if (!Int(v, key, 0, 255, &n)) return false;
    *out = u8(n);
    return true;
  }

  // Takes a name from the table or a plain number from 0 to hi. The limit concerns the number
  // alone: STATE passes 127 because its field is a signed byte.
  template <size_t N>
  bool Symbol(const qRdrNode* v, const char* key, const Named (&table)[N], int64_t hi, uint32_t* out) {
    if (v->type == QRDR_STRING) {
      if (ValueOf(table, v->value.s, out)) return true;
      return Fail(std::string("unknown ") + key + " " + v->value.s);
    }
    int32 n = 0;
    if (!Int(v, key, 0, hi, &n)) return false;
    *out = uint32_t(n);
    return true;
  }

  // ---- Top-level parts ----

  bool Messages(const qRdrNode* v) {
    std::vector<std::string> keys;
    if (!Names(v, "MESSAGES", &keys)) return false;
    for (const std::string& k : keys) {
      // A key as long as the whole field is refused, because Write copies the terminator along
      // with the text.
      if (k.size() >= QEFF_NAME_SIZE) return Fail("message key " + k + " too long");
      // Messages get no placeholder entry: the first key has index 0, which IndexField allows for.
      messages_.push_back(k);
    }
    return true;
  }

  bool Block(const qRdrNode* v) {
    if (!Expect(v, QRDR_LIST, "BLOCK")) return false;
    return Pairs(v, "BLOCK", [&](const char* key, const qRdrNode* x) {
      if (Is(key, "GRAVITY")) return Float(x, key, &block_.gravity);
      // The range is the whole of int32, so any integer is taken as it is.
      if (Is(key, "REF_VALID")) return Int(x, key, INT32_MIN, INT32_MAX, &block_.refValid);
      if (Is(key, "ZONES_VALID")) return Int(x, key, INT32_MIN, INT32_MAX, &block_.zonesValid);
      if (Is(key, "REF_POS")) return Vec(x, key, &block_.refPos);
      if (Is(key, "TIME_LEFT")) return Float(x, key, &block_.timeLeft);
      if (Is(key, "ZONES")) {
        float f[4];
        if (!Floats(x, key, f, 4)) return false;
        block_.zones.count = u8(f[0]);
        for (int i = 0; i < 3; ++i) block_.zones.ids[i] = u8(f[i + 1]);
        return true;
      }
      return Fail(std::string("unknown BLOCK key ") + key);
    });
  }

  static qEffAnim DefaultAnim() {
    // The braces zero all other fields. Dumper::Animation leaves out values equal to these
    // defaults, so the two places have to change together.
    qEffAnim a{};
    a.state = ANIM_STATE_READY;
    a.activationMode = QEFF_ACTIVATE_NONE;
    a.priority = 1;
    a.resetDelay = -1.0f;
    return a;
  }

  // The lists of the animation being compiled, as the text names their entries.
  struct Lists {
    // The order in the text fixes the index: the first name of a named list becomes entry 1, after
    // the placeholder that NamedList adds. IndexIn relies on the same count.
    std::vector<std::string> restore, nodes, lights, soundNodes, sounds, effects;
    std::vector<qEffPrerequisite> prereqs;
    std::vector<int32> chain;
  };

  // Reads all keys first, then builds the lists, then compiles the sequences. Events refer to
  // nodes, sounds and effects by name, so SEQUENCES may stand before NODES in the text and is
  // simply remembered until the lists are complete.
  bool Animation(const qRdrNode* v, qEffAnim* a, std::vector<std::vector<uint8_t>>* buffers) {
    if (!Expect(v, QRDR_LIST, "an animation")) return false;
    Lists lists;
    const qRdrNode* resetSeq = nullptr;
    const qRdrNode* sequences = nullptr;
    // These tell a missing key from one with an empty or zero value: TARGET "" keeps an empty
    // target instead of taking the root's name.
    bool targetGiven = false, hitPointsGiven = false, maxGiven = false;
    if (!Pairs(v, "the animation", [&](const char* key, const qRdrNode* x) {
          uint32_t u = 0;
          // Once the name is stored, later errors in this animation show it instead of the number.
          if (Is(key, "NAME")) return Name(x, key, a->name, QEFF_NAME_SIZE) && (where_ = std::string("animation ") + a->name, true);
          if (Is(key, "ROOT")) return Name(x, key, a->rootName, QEFF_NAME_SIZE);
          if (Is(key, "TARGET")) return targetGiven = true, Name(x, key, a->targetName, QEFF_NAME_SIZE);
          if (Is(key, "FLAGS")) return AnimFlags(x, &a->flags);
          if (Is(key, "STATE")) return Symbol(x, key, kStates, 127, &u) && (a->state = s8(u), true);
          if (Is(key, "ACTIVATION")) return Symbol(x, key, kModes, 255, &u) && (a->activationMode = u8(u), true);
          if (Is(key, "PRIORITY")) return Byte(x, key, &a->priority);
          if (Is(key, "SKIP")) return Byte(x, key, &a->skip);
          if (Is(key, "DIST_MIN")) return Float(x, key, &a->distMin);
          if (Is(key, "DIST_MAX")) return Float(x, key, &a->distMax);
          if (Is(key, "RESET_DELAY")) return Float(x, key, &a->resetDelay);
          if (Is(key, "ELAPSED")) return Float(x, key, &a->elapsed);
          if (Is(key, "HIT_POINTS_MAX")) return maxGiven = true, Float(x, key, &a->hitPointsMax);
          if (Is(key, "HIT_POINTS")) return hitPointsGiven = true, Float(x, key, &a->hitPoints);
          if (Is(key, "VECTOR")) return Vec(x, key, &a->vector);
          if (Is(key, "OFFSET_A")) return Vec(x, key, &a->offsetA);
          if (Is(key, "OFFSET_B")) return Vec(x, key, &a->offsetB);
          if (Is(key, "PREREQ_NEEDED")) return Byte(x, key, &a->prereqNeeded);
          if (Is(key, "RESTORE")) return Names(x, key, &lists.restore);
          if (Is(key, "NODES")) return Names(x, key, &lists.nodes);
          if (Is(key, "LIGHTS")) return Names(x, key, &lists.lights);
          if (Is(key, "SOUND_NODES")) return Names(x, key, &lists.soundNodes);
          if (Is(key, "SOUNDS")) return Names(x, key, &lists.sounds);
          if (Is(key, "EFFECTS")) return Names(x, key, &lists.effects);
          if (Is(key, "PREREQS")) return Prereqs(x, &lists.prereqs);
          if (Is(key, "CHAIN")) return Chain(x, &lists.chain);
          if (Is(key, "RESET_SEQUENCE")) return Expect(x, QRDR_LIST, key) && (resetSeq = x, true);
          if (Is(key, "SEQUENCES")) return Expect(x, QRDR_LIST, key) && (sequences = x, true);
          return Fail(std::string("unknown key ") + key);
        }))
      return false;
    // Done after the walk because ROOT may come later in the text than the other keys.
    if (!targetGiven) std::memcpy(a->targetName, a->rootName, QEFF_NAME_SIZE);
    // Hit points given once stand for both the maximum and the start.
    if (hitPointsGiven && !maxGiven) a->hitPointsMax = a->hitPoints;
    // HIT_POINTS 50 alone gives 50 of 50, HIT_POINTS_MAX 80 alone gives 80 of 80, and both
    // together keep their own values.
    if (!hitPointsGiven) a->hitPoints = a->hitPointsMax;
    if (!BuildLists(lists, a)) return false;
    // IndexField looks names up through this pointer to a local, so it has to be set before the
    // first Sequence call and is cleared at the end.
    lists_ = &lists;
    anim_ = a;
    // Slot 0 holds the reset sequence and slot i + 1 holds sequence i; CheckEvents and Write count
    // the same way. The assignment also replaces the buffer that Run gave the placeholder.
    buffers->assign(1, {});
    if (resetSeq != nullptr && !Sequence(resetSeq, &a->resetSequence, &(*buffers)[0], "the reset sequence"))
      return false;
    const int32 count = sequences != nullptr ? qRdrListCount(sequences) - 1 : 0;
    if (count > QEFF_LIST_MAX) return Fail("more than 255 sequences");
    a->sequenceCount = u8(count);
    // The vector gets its full size at once and sits in a std::list, so the pointer taken from it
    // next stays valid while further animations are added.
    sequenceStore_.emplace_back(size_t(count));
    a->sequences = sequenceStore_.back().data();
    for (int32 i = 0; i < count; ++i) {
      buffers->emplace_back();
      // The buffer's address is taken after the emplace_back above, which may have moved the
      // earlier ones.
      if (!Sequence(&sequences->value.list[i + 1], &a->sequences[i], &buffers->back(),
                    "sequence " + std::to_string(i)))
        return false;
    }
    // Sequence names are known only now: resolve the events that name one.
    lists_ = nullptr;
    anim_ = nullptr;
    return true;
  }

  bool AnimFlags(const qRdrNode* x, uint32_t* flags) {
    // A plain integer sets the whole mask, which lets the text carry bits that have no name.
    if (x->type == QRDR_INT) return *flags = uint32_t(x->value.i), true;
    std::vector<std::string> names;
    if (!Names(x, "FLAGS", &names)) return false;
    *flags = 0;
    for (const std::string& n : names) {
      uint32_t bit = 0;
      if (!ValueOf(kAnimFlags, n.c_str(), &bit)) return Fail("unknown flag " + n);
      *flags |= bit;
    }
    return true;
  }

  // Each entry is a list of pairs such as { NODE "door" COUNTED 1 }. The key that names the target
  // also sets the kind; if two such keys are given, the later one decides it.
  bool Prereqs(const qRdrNode* x, std::vector<qEffPrerequisite>* out) {
    if (!Expect(x, QRDR_LIST, "PREREQS")) return false;
    for (int32 i = 1; i < qRdrListCount(x); ++i) {
      const qRdrNode* e = &x->value.list[i];
      if (!Expect(e, QRDR_LIST, "a prerequisite")) return false;
      qEffPrerequisite p{};
      if (!Pairs(e, "a prerequisite", [&](const char* key, const qRdrNode* v) {
            if (Is(key, "ANIM")) return p.kind = QEFF_PREREQ_ANIM, Name(v, key, p.animName, QEFF_NAME_SIZE);
            if (Is(key, "NODE")) return p.kind = QEFF_PREREQ_NODE, Name(v, key, p.nodeName, QEFF_PREREQ_NODE_SIZE);
            if (Is(key, "PATH_NODE"))
              return p.kind = QEFF_PREREQ_PATH_NODE, Name(v, key, p.nodeName, QEFF_PREREQ_NODE_SIZE);
            if (Is(key, "COUNTED")) return Int(v, key, INT32_MIN, INT32_MAX, &p.counted);
            if (Is(key, "WANT_ACTIVE")) return Int(v, key, INT32_MIN, INT32_MAX, &p.wantActive);
            return Fail(std::string("unknown prerequisite key ") + key);
          }))
        return false;
      // Kind 0 is what the zeroed record starts with, so it means that no target key was seen.
      if (p.kind == 0) return Fail("a prerequisite needs ANIM, NODE or PATH_NODE");
      out->push_back(p);
    }
    return true;
  }

  bool Chain(const qRdrNode* x, std::vector<int32>* out) {
    if (!Expect(x, QRDR_LIST, "CHAIN")) return false;
    for (int32 i = 1; i < qRdrListCount(x); ++i) {
      // Chain values are plain integers over the full range and keep their positions from 0, with
      // no placeholder in front.
      int32 v = 0;
      if (!Int(&x->value.list[i], "CHAIN", INT32_MIN, INT32_MAX, &v)) return false;
      out->push_back(v);
    }
    return true;
  }

  // Named lists get their placeholder entry 0.
  template <class T, class F>
  bool NamedList(const std::vector<std::string>& names, const char* key, size_t size, u8* count,
                 std::vector<T>* store, F name) {
    // An empty list stays empty, without a placeholder. Otherwise NODES { a b } gives three
    // entries: a blank one at 0, a at 1 and b at 2, with a count of 3.
    if (names.empty()) return *count = 0, true;
    // The placeholder takes one of the 255 entries that the one-byte count can express, so 254
    // names fit and 255 do not.
    if (names.size() + 1 > QEFF_LIST_MAX) return Fail(std::string(key) + " holds more than 254 entries");
    store->assign(names.size() + 1, T{});
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i].size() >= size) return Fail(std::string(key) + " entry " + names[i] + " too long");
      // The callback returns the name array inside the entry, which lets one template fill five
      // different record types. The length test above leaves room for the terminator.
      std::memcpy(name((*store)[i + 1]), names[i].c_str(), names[i].size() + 1);
    }
    *count = u8(store->size());
    return true;
  }

  bool BuildLists(const Lists& l, qEffAnim* a) {
    // The record keeps raw pointers into this store. A std::list does not move its elements when
    // it grows, so they hold for as long as the Compiler exists, which covers CheckEvents and
    // Write.
    Store& s = stores_.emplace_back();
    if (!NamedList(l.restore, "RESTORE", QEFF_NODE_NAME_SIZE, &a->restoreCount, &s.restore,
                   [](qEffRestoreEntry& e) { return e.name; }) ||
        !NamedList(l.nodes, "NODES", QEFF_NODE_NAME_SIZE, &a->nodeCount, &s.nodes,
                   [](qEffNodeRef& e) { return e.name; }) ||
        !NamedList(l.lights, "LIGHTS", QEFF_NODE_NAME_SIZE, &a->lightCount, &s.lights,
                   [](qEffOwnedNode& e) { return e.name; }) ||
        !NamedList(l.soundNodes, "SOUND_NODES", QEFF_NODE_NAME_SIZE, &a->soundNodeCount, &s.soundNodes,
                   [](qEffOwnedNode& e) { return e.name; }) ||
        !NamedList(l.sounds, "SOUNDS", QEFF_NAME_SIZE, &a->soundCount, &s.sounds,
                   [](qEffSoundRef& e) { return e.name; }) ||
        !NamedList(l.effects, "EFFECTS", QEFF_NAME_SIZE, &a->effectCount, &s.effects,
                   [](qEffEffectRef& e) { return e.name; }))
      return false;
    // These two lists have no placeholder, so they may use all 255 entries.
    if (l.prereqs.size() > QEFF_LIST_MAX || l.chain.size() > QEFF_LIST_MAX) return Fail("a list over 255 entries");
    s.prereqs = l.prereqs;
    a->prereqCount = u8(s.prereqs.size());
    for (int32 v : l.chain) s.chain.push_back(qEffChainSlot{v, nullptr});
    a->chainCount = u8(s.chain.size());
    // Pointers are taken once the vectors are filled, since a later growth could move their
    // contents. Empty lists give null, to go with their count of 0.
    a->restoreList = s.restore.empty() ? nullptr : s.restore.data();
    a->nodeTable = s.nodes.empty() ? nullptr : s.nodes.data();
    a->lights = s.lights.empty() ? nullptr : s.lights.data();
    a->soundNodes = s.soundNodes.empty() ? nullptr : s.soundNodes.data();
    a->sounds = s.sounds.empty() ? nullptr : s.sounds.data();
    // The placeholder names no effect, so an effect index of 0 spawns nothing.
    if (!s.effects.empty()) s.effects[0].effect = -1;
    a->effects = s.effects.empty() ? nullptr : s.effects.data();
    a->prereqs = s.prereqs.empty() ? nullptr : s.prereqs.data();
    a->chain = s.chain.empty() ? nullptr : s.chain.data();
    return true;
  }

  // Compiles one sequence into its record and appends its events to the given buffer. The place
  // text is extended on the way and put back on success; on failure the message has already been
  // built from it, so it is left as it is.
  bool Sequence(const qRdrNode* v, qEffSequence* s, std::vector<uint8_t>* events, const std::string& what) {
    const std::string outer = where_;
    where_ = outer + ", " + what;
    *s = qEffSequence{};
    const qRdrNode* list = nullptr;
    // EVENTS is remembered and compiled after the walk, so that event errors can show the
    // sequence's name even when NAME comes last.
    if (!Pairs(v, "a sequence", [&](const char* key, const qRdrNode* x) {
          if (Is(key, "NAME")) return Name(x, key, s->name, QEFF_NAME_SIZE);
          if (Is(key, "WAITING")) {
            int32 w = 0;
            if (!Int(x, key, 0, 1, &w)) return false;
            // The starting state and the current state are set together. Without the key both stay
            // at the zero of the fresh record.
            s->state = s->initialState = w ? QEFF_SEQ_WAITING : QEFF_SEQ_DUE;
            return true;
          }
          if (Is(key, "EVENTS")) return Expect(x, QRDR_LIST, key) && (list = x, true);
          return Fail(std::string("unknown sequence key ") + key);
        }))
      return false;
    for (int32 i = 1; list != nullptr && i < qRdrListCount(list); ++i) {
      // Gives places such as "animation Door, sequence 0 open, event 3", with events counted from
      // 1.
      where_ = outer + ", " + what + (s->name[0] ? std::string(" ") + s->name : "") + ", event " + std::to_string(i);
      if (!Event(&list->value.list[i], events)) return false;
    }
    if (events->size() > size_t(INT32_MAX)) return Fail("event buffer too large");
    // The size goes into the sequence record, which Write puts directly in front of the event
    // bytes.
    s->eventsSize = int32(events->size());
    where_ = outer;
    return true;
  }

  // Index of a name in a list whose entries start at `first`; -1 when absent.
  static int32 IndexIn(const std::vector<std::string>& list, const char* name, int32 first) {
    // The first match wins when a name occurs twice. In the list { a b }, b gives 2 when entries
    // start at 1 and gives 1 when they start at 0.
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i] == name) return int32(i) + first;
    }
    return -1;
  }

  bool IndexField(const qEffField& f, const qRdrNode* x, int32* out) {
    // A number is passed on without looking at the list; its range is judged later by the
    // validator in CheckEvents.
    if (x->type == QRDR_INT) return *out = x->value.i, true;
    if (x->type != QRDR_STRING) return Fail(std::string(f.name) + " must be a name or a number");
    const std::vector<std::string>* list = nullptr;
    int32 first = 1;
    // The field's role decides which list a name is looked up in. Node, sound and effect lists
    // belong to the current animation, while messages are shared by the whole file and start at 0.
    switch (f.role) {
      case QEFF_ROLE_NODE:
        list = &lists_->nodes;
        break;
      case QEFF_ROLE_SOUND:
      case QEFF_ROLE_SOUND_OPTIONAL:
        list = &lists_->sounds;
        break;
      case QEFF_ROLE_EFFECT:
        list = &lists_->effects;
        break;
      case QEFF_ROLE_MESSAGE:
        list = &messages_;
        first = 0;
        break;
      default:
        // Roles without a list here can be given by number only.
        return Fail(std::string(f.name) + " must be a number");
    }
    *out = IndexIn(*list, x->value.s, first);
    if (*out < 0) return Fail(std::string(f.name) + " " + x->value.s + " is not in its list");
    return true;
  }

  // Converts one value and stores it little-endian at the field's fixed offset in the event. The
  // vector itself is passed because KEYS makes it grow, after which the pointer p must not be
  // used; that case returns straight away.
  bool Field(const qEffField& f, const qRdrNode* x, std::vector<uint8_t>& ev) {
    uint8_t* const p = ev.data() + f.offset;
    int32 i = 0;
    float fl[3];
    switch (f.kind) {
      case QEFF_FIELD_U8:
        if (!(f.role == QEFF_ROLE_VALUE ? Int(x, f.name, 0, 255, &i) : IndexField(f, x, &i))) return false;
        // Plain values were already held to this range by Int, but an index from IndexField may be
        // larger or negative.
        if (i < 0 || i > 255) return Fail(std::string(f.name) + " out of range");
        *p = uint8_t(i);
        return true;
      case QEFF_FIELD_I16:
        // Both the signed and the unsigned reading of 16 bits are accepted: -1 and 65535 store the
        // same two bytes.
        if (!(f.role == QEFF_ROLE_VALUE ? Int(x, f.name, -32768, 65535, &i) : IndexField(f, x, &i))) return false;
        if (i < -32768 || i > 65535) return Fail(std::string(f.name) + " out of range");
        plat::StoreU16LE(p, uint16_t(i));
        return true;
      case QEFF_FIELD_I32:
      case QEFF_FIELD_U32:
        if (f.role == QEFF_ROLE_VALUE) {
          if (!Expect(x, QRDR_INT, f.name)) return false;
          // No range test is needed for either type: the parser turns 0xFFFFFFFF into -1, and
          // those are the bits an unsigned field wants.
          i = x->value.i;
        } else if (!IndexField(f, x, &i)) {
          return false;
        }
        plat::StoreS32LE(p, i);
        return true;
      case QEFF_FIELD_F32:
        if (!Float(x, f.name, &fl[0])) return false;
        plat::StoreF32LE(p, fl[0]);
        return true;
      case QEFF_FIELD_PAIR:
      case QEFF_FIELD_VEC3: {
        const int32 n = f.kind == QEFF_FIELD_PAIR ? 2 : 3;
        if (!Floats(x, f.name, fl, n)) return false;
        for (int32 k = 0; k < n; ++k) plat::StoreF32LE(p + 4 * k, fl[k]);
        return true;
      }
      case QEFF_FIELD_NAME: {
        // The name goes through a zeroed array that is copied whole, so the bytes after the
        // terminator are zero and equal texts give equal files.
        char name[QEFF_NAME_SIZE] = {};
        if (!Name(x, f.name, name, QEFF_NAME_SIZE)) return false;
        std::memcpy(p, name, QEFF_NAME_SIZE);
        return true;
      }
      case QEFF_FIELD_KEYS:
        return Keys(x, ev);
      default:
        return Fail("unknown field kind");
    }
  }

  // Appends the keys behind the fixed part of the event. No key count is stored: a reader steps
  // from key to key until the event's size is used up, so Event fills in the size after this has
  // run.
  bool Keys(const qRdrNode* x, std::vector<uint8_t>& ev) {
    if (!Expect(x, QRDR_LIST, "KEYS")) return false;
    for (int32 i = 1; i < qRdrListCount(x); ++i) {
      const qRdrNode* k = &x->value.list[i];
      if (!Expect(k, QRDR_LIST, "a key")) return false;
      float start = 0, end = 0;
      float blocks[3][7] = {};
      uint32_t channels = 0;
      if (!Pairs(k, "a key", [&](const char* key, const qRdrNode* v) {
            if (Is(key, "START")) return Float(v, key, &start);
            if (Is(key, "END")) return Float(v, key, &end);
            // The bit records that the key is present, not that its numbers differ from zero: a
            // TRANSLATE of six zeros still gets its block.
            if (Is(key, "TRANSLATE")) return channels |= 1, Floats(v, key, blocks[0], 6);
            if (Is(key, "ROTATE")) return channels |= 2, Floats(v, key, blocks[1], 7);
            if (Is(key, "SCALE")) return channels |= 4, Floats(v, key, blocks[2], 6);
            return Fail(std::string("unknown key ") + key);
          }))
        return false;
      plat::AppendU32LE(&ev, channels);
      plat::AppendF32LE(&ev, start);
      plat::AppendF32LE(&ev, end);
      // Blocks follow in bit order, whatever the order in the text. A key with ROTATE and SCALE
      // has mask 6 and takes 12 bytes of head plus two blocks of 28, so 68 bytes.
      for (int c = 0; c < 3; ++c) {
        if ((channels & (1u << c)) == 0) continue;
        const float* b = blocks[c];
        if (c == 1) {
          for (int j = 0; j < 7; ++j) plat::AppendF32LE(&ev, b[j]);  // quaternion x y z w, rate
        } else {
          for (int j = 0; j < 3; ++j) plat::AppendF32LE(&ev, b[j]);  // start
          // This word brings the six-number blocks to seven words, the size of the rotation block.
          // Dumper::Keys skips it by reading the second triple at byte 16.
          plat::AppendU32LE(&ev, 0u);
          for (int j = 3; j < 6; ++j) plat::AppendF32LE(&ev, b[j]);  // velocity or rate
        }
      }
    }
    return true;
  }

  // Builds the event in its own buffer: zeros first, then the field defaults, then the values of
  // the text. It is appended to the sequence only when all of it has passed, so a failed event
  // adds no bytes.
  bool Event(const qRdrNode* v, std::vector<uint8_t>* events) {
    if (!Expect(v, QRDR_LIST, "an event")) return false;
    if (qRdrListCount(v) < 2 || v->value.list[1].type != QRDR_STRING) return Fail("an event begins with its type");
    const char* typeName = v->value.list[1].value.s;
    const int32 type = qEffFindEventType(typeName);
    // Type 0 is the lookup's answer for an unknown name, so no event can be compiled with it.
    if (type == 0) return Fail(std::string("unknown event type ") + typeName);
    const qEffEventType* t = qEffGetEventType(type);
    std::vector<uint8_t> ev(size_t(t->size), 0);
    // The head holds the type in byte 0, the start mode in byte 1, the total size at byte 4 and
    // the start time at byte 8.
    ev[0] = uint8_t(type);
    ev[1] = QEFF_START_PREVIOUS;
    for (int32 i = 0; i < t->fieldCount; ++i) {
      const qEffField& f = t->fields[i];
      // Defaults are applied for these three kinds; fields of other kinds start as zero.
      // Dumper::Event compares with the same initial values when it decides what to leave out.
      if (f.kind == QEFF_FIELD_I16) plat::StoreS16LE(ev.data() + f.offset, int16(f.initial));
      if (f.kind == QEFF_FIELD_I32) plat::StoreS32LE(ev.data() + f.offset, int32(f.initial));
      if (f.kind == QEFF_FIELD_F32) plat::StoreF32LE(ev.data() + f.offset, f.initial);
    }
    // Unlike the other lists, an event refuses a repeated key. A second KEYS, for one, would
    // append its keys to those of the first. The map is used again below to know which fields were
    // given.
    std::map<std::string, bool> seen;
    if (!Pairs(
            v, "the event",
            [&](const char* key, const qRdrNode* x) {
              if (seen[key]) return Fail(std::string(key) + " given twice");
              seen[key] = true;
              float at = 0;
              uint32_t start = 0;
              if (Is(key, "AT")) return Float(x, key, &at) && (plat::StoreF32LE(ev.data() + 8, at), true);
              if (Is(key, "START")) return Symbol(x, key, kStarts, 255, &start) && (ev[1] = uint8_t(start), true);
              for (int32 i = 0; i < t->fieldCount; ++i) {
                const qEffField& f = t->fields[i];
                if (!Is(f.name, key)) continue;
                // Such fields are filled in while the animation runs, so a value from the text is
                // an error rather than something to ignore.
                if (f.flags & QEFF_FIELD_RUNTIME) return Fail(std::string(key) + " is set at run time");
                return Field(f, x, ev);
              }
              return Fail(std::string("unknown field ") + key + " of " + t->name);
            },
            2))
      return false;
    // Whether a field applies depends on the event's own bytes, and the flags may follow the field
    // in the text. The test therefore waits until all pairs are stored.
    for (int32 i = 0; i < t->fieldCount; ++i) {
      const qEffField& f = t->fields[i];
      if (seen[f.name] && !qEffFieldApplies(&f, ev.data())) return Fail(std::string(f.name) + " does not fit the flags");
    }
    // The size is written last because KEYS may have made the event longer than its type's base
    // size. Readers use it to find the next event, as the events lie end to end.
    plat::StoreS32LE(ev.data() + 4, int32(ev.size()));
    events->insert(events->end(), ev.begin(), ev.end());
    return true;
  }

  // Every buffer through the engine's validator, so no file animc writes is refused at load.
  bool CheckEvents(qEffAnim& a, std::vector<std::vector<uint8_t>>* buffers) {
    // The limits come from the finished record and the file's counts, so the list counts and
    // sequenceCount must be set before this.
    const qEffIndexLimits limits = qEffLimitsOf(&a, block_.animCount, block_.messageCount);
    for (size_t i = 0; i < buffers->size(); ++i) {
      std::vector<uint8_t>& b = (*buffers)[i];
      int32 at = 0;
      if (const char* why = qEffValidateEvents(b.data(), int32(b.size()), &limits, &at)) {
        // The earlier place text belongs to whatever was compiled last, so it is replaced by the
        // animation being checked.
        where_ = std::string("animation ") + a.name;
        return Fail(std::string(why) + " (byte " + std::to_string(at) + " of " +
                    (i == 0 ? "the reset sequence" : "sequence " + std::to_string(i - 1)) + ")");
      }
    }
    return true;
  }

  // The order of calls here is the file layout: head, sources, module block, then per animation
  // its record, lists and sequences, and the messages at the end. Moving a line changes the
  // format. The loops use the counts in the record just written, so a reader can run the same
  // loops from what it has read.
  void Write(const std::vector<AnimcSource>& sources, const std::vector<qEffAnim>& anims,
             const std::vector<std::vector<std::vector<uint8_t>>>& buffers, std::vector<uint8_t>* out) {
    using namespace qeff;
    out->clear();
    plat::AppendU32LE(out, QEFF_FILE_MAGIC);
    plat::AppendU32LE(out, QEFF_FILE_VERSION);
    plat::AppendU32LE(out, uint32_t(sources.size()));
    FileOut w(out);
    for (const AnimcSource& s : sources) {
      qEffSourceEntry e{};
      // AnimcCompile has already refused paths that do not fit, and Messages did the same for the
      // keys copied further down. The zeroed entry leaves no stray bytes after the text.
      std::memcpy(e.path, s.path.c_str(), s.path.size() + 1);
      e.mtime = s.mtime;
      SourceFields(w, e);
    }
    BlockFields(w, block_);
    for (size_t i = 0; i < anims.size(); ++i) {
      const qEffAnim& a = anims[i];
      const std::vector<std::vector<uint8_t>>& b = buffers[i];
      AnimFields(w, a);
      for (int32 k = 0; k < a.restoreCount; ++k) RestoreFields(w, a.restoreList[k]);
      for (int32 k = 0; k < a.nodeCount; ++k) NodeRefFields(w, a.nodeTable[k]);
      for (int32 k = 0; k < a.lightCount; ++k) OwnedFields(w, a.lights[k]);
      for (int32 k = 0; k < a.soundNodeCount; ++k) OwnedFields(w, a.soundNodes[k]);
      for (int32 k = 0; k < a.soundCount; ++k) SoundRefFields(w, a.sounds[k]);
      for (int32 k = 0; k < a.effectCount; ++k) EffectRefFields(w, a.effects[k]);
      for (int32 k = 0; k < a.prereqCount; ++k) PrereqFields(w, a.prereqs[k]);
      for (int32 k = 0; k < a.chainCount; ++k) ChainFields(w, a.chain[k]);
      SequenceFields(w, a.resetSequence);
      // Event bytes follow their sequence record without a length of their own; eventsSize in that
      // record tells how many there are.
      out->insert(out->end(), b[0].begin(), b[0].end());
      for (int32 k = 0; k < a.sequenceCount; ++k) {
        SequenceFields(w, a.sequences[k]);
        // The offset of one skips the reset sequence in slot 0.
        out->insert(out->end(), b[size_t(k) + 1].begin(), b[size_t(k) + 1].end());
      }
    }
    for (const std::string& m : messages_) {
      qEffMessage e{};
      std::memcpy(e.key, m.c_str(), m.size() + 1);
      MessageFields(w, e);
    }
  }

  // Owns the list entries of one animation, to which the record itself has only pointers and
  // counts.
  struct Store {
    std::vector<qEffRestoreEntry> restore;
    std::vector<qEffNodeRef> nodes;
    std::vector<qEffOwnedNode> lights, soundNodes;
    std::vector<qEffSoundRef> sounds;
    std::vector<qEffEffectRef> effects;
    std::vector<qEffPrerequisite> prereqs;
    std::vector<qEffChainSlot> chain;
  };

  std::string file_;
  // The place shown in errors; empty while the top level is being read, in which case Fail leaves
  // it out.
  std::string where_;
  std::string error_;
  qEffModuleBlock block_{};
  std::vector<std::string> messages_;
  std::list<Store> stores_;
  std::list<std::vector<qEffSequence>> sequenceStore_;
  const Lists* lists_ = nullptr;
  qEffAnim* anim_ = nullptr;
};

// ---- Writing the text back ----

std::string Quote(const char* s) {
  // Escapes the quote, the backslash, the newline and the tab, and copies any other byte
  // unchanged. Without this a quote inside a name would end the string early when the dump is
  // parsed.
  std::string out = "\"";
  for (const char* p = s; *p; ++p) {
    switch (*p) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += *p;
    }
  }
  return out + "\"";
}

// A float that reads back as the same float (and as a float: a '.' or an exponent).
std::string Num(float f) {
  char b[32];
  // Nine significant digits are enough to tell any two floats apart, so parsing the text gives
  // back the same bits.
  std::snprintf(b, sizeof b, "%.9g", double(f));
  std::string s = b;
  // "2" becomes "2.0", which the parser reads as a float, while "1e+10" is left alone because of
  // its exponent. The n in the search keeps the suffix off "inf" and "nan".
  if (s.find_first_of(".en") == std::string::npos) s += ".0";
  return s;
}

std::string Nums(const float* f, int32 n) {
  std::string s = "{";
  for (int32 i = 0; i < n; ++i) s += " " + Num(f[i]);
  return s + " }";
}

// Builds the whole text in one string by walking the parsed file. Many values equal to the compile
// defaults are left out, so the text shows mostly what differs. The file is held by reference and
// has to outlive the dumper.
class Dumper {
 public:
  explicit Dumper(const qEffAnimFile& f) : f_(f) {}

  std::string Run() {
    out_ = "# compiled animation file: " + std::to_string(f_.block.animCount) + " records\n";
    // Sources are written as comments: the parser skips them, and a new compile takes its sources
    // from the caller.
    for (int32 i = 0; i < f_.sourceCount; ++i)
      out_ += "# source " + std::string(f_.sources[i].path) + " " + std::to_string(f_.sources[i].mtime) + "\n";
    out_ += "{\n";
    Block();
    if (f_.block.messageCount > 0) {
      out_ += "  MESSAGES {";
      for (int32 i = 0; i < f_.block.messageCount; ++i) out_ += " " + Quote(f_.messages[i].key);
      out_ += " }\n";
    }
    if (f_.block.animCount > 0 && !IsEmptyPlaceholder(f_.anims[0])) {
      out_ += "  PLACEHOLDER\n";
      Animation(f_.anims[0], "  ");
    }
    out_ += "  ANIMATIONS {\n";
    // Record 0 is the placeholder, handled above, so the list starts with record 1 and keeps the
    // numbering when compiled again.
    for (int32 i = 1; i < f_.block.animCount; ++i) Animation(f_.anims[i], "    ");
    out_ += "  }\n}\n";
    return out_;
  }

 private:
  static bool IsEmptyPlaceholder(const qEffAnim& a) {
    return a.name[0] == '\0' && a.rootName[0] == '\0' && a.sequenceCount == 0 && a.resetSequence.eventsSize == 0 &&
           a.restoreCount == 0 && a.nodeCount == 0 && a.lightCount == 0 && a.soundNodeCount == 0 &&
           a.soundCount == 0 && a.effectCount == 0 && a.prereqCount == 0 && a.chainCount == 0;
  }

  void Block() {
    const qEffModuleBlock& b = f_.block;
    std::string s;
    if (b.gravity != -9.8f) s += " GRAVITY " + Num(b.gravity);
    if (b.refValid) s += " REF_VALID " + std::to_string(b.refValid);
    if (b.zonesValid) s += " ZONES_VALID " + std::to_string(b.zonesValid);
    if (b.refPos.x != 0 || b.refPos.y != 0 || b.refPos.z != 0) s += " REF_POS " + Nums(&b.refPos.x, 3);
    if (b.timeLeft != 0) s += " TIME_LEFT " + Num(b.timeLeft);
    if (b.zones.count != 0 || b.zones.ids[0] != 255 || b.zones.ids[1] != 255 || b.zones.ids[2] != 255) {
      s += " ZONES { " + std::to_string(b.zones.count);
      for (int i = 0; i < 3; ++i) s += " " + std::to_string(b.zones.ids[i]);
      s += " }";
    }
    if (!s.empty()) out_ += "  BLOCK {" + s + " }\n";
  }

  template <class T, class F>
  void NamedList(const char* key, const T* list, int32 count, F name, const std::string& ind) {
    // The count includes the placeholder entry. The loop starts at 1 to leave it out, and
    // Compiler::NamedList adds it again.
    if (count == 0) return;
    out_ += ind + "  " + key + " {";
    for (int32 i = 1; i < count; ++i) out_ += " " + Quote(name(list[i]));
    out_ += " }\n";
  }

  void Animation(const qEffAnim& a, const std::string& ind) {
    // IndexText needs the current animation to turn indexes into names, so this is set before any
    // sequence is written.
    anim_ = &a;
    out_ += ind + "{ NAME " + Quote(a.name) + " ROOT " + Quote(a.rootName);
    if (std::strcmp(a.targetName, a.rootName) != 0) out_ += " TARGET " + Quote(a.targetName);
    out_ += "\n";
    std::string s;
    if (a.flags) {
      s += " FLAGS {";
      // Bits are struck off as their names are written. If some remain, one number replaces the
      // whole list, because FLAGS takes either names or an integer, not a mixture.
      uint32_t rest = a.flags;
      for (const Named& n : kAnimFlags) {
        if (a.flags & n.value) s += std::string(" ") + n.name, rest &= ~n.value;
      }
      s += " }";
      if (rest) s = " FLAGS " + std::to_string(a.flags);
    }
    if (a.state != ANIM_STATE_READY) {
      const char* n = NameOf(kStates, uint32_t(uint8_t(a.state)));
      s += std::string(" STATE ") + (n && a.state >= 0 ? n : std::to_string(int(uint8_t(a.state))).c_str());
    }
    if (a.activationMode != QEFF_ACTIVATE_NONE) {
      const char* n = NameOf(kModes, a.activationMode);
      // The temporary string behind c_str() lives until the end of the full expression, long
      // enough for the append.
      s += std::string(" ACTIVATION ") + (n ? n : std::to_string(a.activationMode).c_str());
    }
    if (a.priority != 1) s += " PRIORITY " + std::to_string(a.priority);
    if (a.skip) s += " SKIP " + std::to_string(a.skip);
    if (a.distMin != 0) s += " DIST_MIN " + Num(a.distMin);
    if (a.distMax != 0) s += " DIST_MAX " + Num(a.distMax);
    // The default is -1, so a delay of 0 is a real setting and gets written.
    if (a.resetDelay != -1.0f) s += " RESET_DELAY " + Num(a.resetDelay);
    if (a.elapsed != 0) s += " ELAPSED " + Num(a.elapsed);
    if (a.hitPointsMax != 0 || a.hitPoints != 0) {
      // Both are written even when one is zero: a maximum of 80 with a start of 0, given as
      // HIT_POINTS_MAX 80 alone, would compile to 80 of 80.
      s += " HIT_POINTS_MAX " + Num(a.hitPointsMax) + " HIT_POINTS " + Num(a.hitPoints);
    }
    if (a.vector.x != 0 || a.vector.y != 0 || a.vector.z != 0) s += " VECTOR " + Nums(&a.vector.x, 3);
    if (a.offsetA.x != 0 || a.offsetA.y != 0 || a.offsetA.z != 0) s += " OFFSET_A " + Nums(&a.offsetA.x, 3);
    if (a.offsetB.x != 0 || a.offsetB.y != 0 || a.offsetB.z != 0) s += " OFFSET_B " + Nums(&a.offsetB.x, 3);
    if (a.prereqNeeded) s += " PREREQ_NEEDED " + std::to_string(a.prereqNeeded);
    if (!s.empty()) out_ += ind + " " + s + "\n";
    NamedList("RESTORE", a.restoreList, a.restoreCount, [](const qEffRestoreEntry& e) { return e.name; }, ind);
    NamedList("NODES", a.nodeTable, a.nodeCount, [](const qEffNodeRef& e) { return e.name; }, ind);
    NamedList("LIGHTS", a.lights, a.lightCount, [](const qEffOwnedNode& e) { return e.name; }, ind);
    NamedList("SOUND_NODES", a.soundNodes, a.soundNodeCount, [](const qEffOwnedNode& e) { return e.name; }, ind);
    NamedList("SOUNDS", a.sounds, a.soundCount, [](const qEffSoundRef& e) { return e.name; }, ind);
    NamedList("EFFECTS", a.effects, a.effectCount, [](const qEffEffectRef& e) { return e.name; }, ind);
    if (a.prereqCount > 0) {
      out_ += ind + "  PREREQS {";
      for (int32 i = 0; i < a.prereqCount; ++i) {
        const qEffPrerequisite& p = a.prereqs[i];
        out_ += " {";
        if (p.kind == QEFF_PREREQ_ANIM) out_ += " ANIM " + Quote(p.animName);
        if (p.kind == QEFF_PREREQ_NODE) out_ += " NODE " + Quote(p.nodeName);
        if (p.kind == QEFF_PREREQ_PATH_NODE) out_ += " PATH_NODE " + Quote(p.nodeName);
        if (p.counted) out_ += " COUNTED " + std::to_string(p.counted);
        if (p.kind != QEFF_PREREQ_ANIM && p.wantActive) out_ += " WANT_ACTIVE " + std::to_string(p.wantActive);
        out_ += " }";
      }
      out_ += " }\n";
    }
    if (a.chainCount > 0) {
      out_ += ind + "  CHAIN {";
      for (int32 i = 0; i < a.chainCount; ++i) out_ += " " + std::to_string(a.chain[i].stopWithParent);
      out_ += " }\n";
    }
    if (a.resetSequence.eventsSize > 0 || a.resetSequence.name[0] || a.resetSequence.initialState) {
      out_ += ind + "  RESET_SEQUENCE ";
      Sequence(a.resetSequence, ind + "  ");
    }
    if (a.sequenceCount > 0) {
      out_ += ind + "  SEQUENCES {\n";
      for (int32 i = 0; i < a.sequenceCount; ++i) {
        out_ += ind + "    ";
        Sequence(a.sequences[i], ind + "    ");
      }
      out_ += ind + "  }\n";
    }
    out_ += ind + "}\n";
  }

  void Sequence(const qEffSequence& s, const std::string& ind) {
    out_ += "{";
    if (s.name[0]) out_ += " NAME " + Quote(s.name);
    if (s.initialState == QEFF_SEQ_WAITING) out_ += " WAITING 1";
    out_ += " EVENTS {\n";
    // Steps through the buffer by each event's own size, and goes on only while a whole event head
    // still fits.
    for (int32 at = 0; s.events != nullptr && at + QEFF_EVENT_HEAD_SIZE <= s.eventsSize;) {
      const uint8_t* ev = s.events + at;
      const int32 size = qEffEvSize(ev);
      // A size smaller than the head could keep the loop in one place, and one larger than the
      // rest would read past the buffer. Either ends the walk with a comment in the text.
      if (size < QEFF_EVENT_HEAD_SIZE || size > s.eventsSize - at) {
        out_ += ind + "  # the rest of the buffer does not hold whole events\n";
        break;
      }
      Event(ev, size, ind + "  ");
      at += size;
    }
    out_ += ind + "} }\n";
  }

  // Turns an index into the quoted name it stands for. In the per-animation lists entry 0 is the
  // placeholder and has no name to show, while message 0 is a real message. An index outside its
  // list is written as a number, which the compiler also takes.
  std::string IndexText(const qEffField& f, int32 v) {
    const qEffAnim& a = *anim_;
    if (f.role == QEFF_ROLE_NODE && v > 0 && v < a.nodeCount) return Quote(a.nodeTable[v].name);
    if ((f.role == QEFF_ROLE_SOUND || f.role == QEFF_ROLE_SOUND_OPTIONAL) && v > 0 && v < a.soundCount)
      return Quote(a.sounds[v].name);
    if (f.role == QEFF_ROLE_EFFECT && v > 0 && v < a.effectCount) return Quote(a.effects[v].name);
    if ((f.role == QEFF_ROLE_SOUND || f.role == QEFF_ROLE_EFFECT) && v == 0) return "0";
    if (f.role == QEFF_ROLE_MESSAGE && v >= 0 && v < f_.block.messageCount) return Quote(f_.messages[v].key);
    return std::to_string(v);
  }

  void Event(const uint8_t* ev, int32 size, const std::string& ind) {
    const qEffEventType* t = qEffGetEventType(ev[0]);
    if (t == nullptr || t->name == nullptr) {
      // The bytes of an unknown type cannot be named field by field, so just a comment is left;
      // compiling the dump gives a file without this event.
      out_ += ind + "# event of type " + std::to_string(ev[0]) + ", " + std::to_string(size) + " bytes (no such type)\n";
      return;
    }
    std::string s = ind + "{ " + t->name;
    if (qEffEvStartTime(ev) != 0) s += " AT " + Num(qEffEvStartTime(ev));
    if (qEffEvStartMode(ev) != QEFF_START_PREVIOUS) {
      const char* n = NameOf(kStarts, qEffEvStartMode(ev));
      s += std::string(" START ") + (n ? n : std::to_string(qEffEvStartMode(ev)).c_str());
    }
    for (int32 i = 0; i < t->fieldCount; ++i) {
      const qEffField& f = t->fields[i];
      // The compiler refuses run-time fields and fields that do not fit the flags, so writing them
      // would make the dump fail to compile.
      if ((f.flags & QEFF_FIELD_RUNTIME) || !qEffFieldApplies(&f, ev)) continue;
      const uint8_t* p = ev + f.offset;
      switch (f.kind) {
        case QEFF_FIELD_U8:
          if (*p != 0) s += std::string(" ") + f.name + " " + std::to_string(*p);
          break;
        case QEFF_FIELD_I16:
        case QEFF_FIELD_I32:
        case QEFF_FIELD_U32: {
          // The 16-bit value is read as signed, so a stored 65535 is shown as -1, which compiles
          // to the same bytes.
          const int32 v = f.kind == QEFF_FIELD_I16 ? plat::LoadS16LE(p) : plat::LoadS32LE(p);
          const std::string text = f.role == QEFF_ROLE_VALUE ? std::to_string(v) : IndexText(f, v);
          // An index that names an entry is shown even where it is the default.
          if (v != int32(f.initial) || text[0] == '"') s += std::string(" ") + f.name + " " + text;
          break;
        }
        case QEFF_FIELD_F32:
          if (plat::LoadF32LE(p) != f.initial) s += std::string(" ") + f.name + " " + Num(plat::LoadF32LE(p));
          break;
        case QEFF_FIELD_PAIR:
        case QEFF_FIELD_VEC3: {
          const int32 n = f.kind == QEFF_FIELD_PAIR ? 2 : 3;
          float v[3];
          bool any = false;
          // Loads each component and notes in the same step whether any differs from zero; all of
          // them are needed for the output if one does.
          for (int32 k = 0; k < n; ++k) any |= (v[k] = plat::LoadF32LE(p + 4 * k)) != 0;
          if (any) s += std::string(" ") + f.name + " " + Nums(v, n);
          break;
        }
        case QEFF_FIELD_NAME: {
          char name[QEFF_NAME_SIZE];
          std::memcpy(name, p, QEFF_NAME_SIZE);
          // The stored bytes need not contain a terminator, so the copy is given one before it is
          // used as a string.
          name[QEFF_NAME_SIZE - 1] = '\0';
          if (name[0]) s += std::string(" ") + f.name + " " + Quote(name);
          break;
        }
        case QEFF_FIELD_KEYS:
          s += Keys(ev, size, ind);
          break;
      }
    }
    out_ += s + " }\n";
  }

  // The reverse of Compiler::Keys: reads keys from the end of the fixed part up to the event's
  // size, taking each key's length from its channel mask.
  static std::string Keys(const uint8_t* ev, int32 size, const std::string& ind) {
    std::string s = " KEYS {";
    for (int32 at = QEFF_KEYS_OFFSET; at + QEFF_KEY_HEAD_SIZE <= size;) {
      const uint32_t channels = plat::LoadU32LE(ev + at);
      const int32 keySize = qEffKeySize(channels);
      // A key that claims more bytes than the event has left ends the list before any of it is
      // read.
      if (keySize > size - at) break;
      s += "\n" + ind + "    { START " + Num(plat::LoadF32LE(ev + at + 4)) + " END " + Num(plat::LoadF32LE(ev + at + 8));
      int32 b = at + QEFF_KEY_HEAD_SIZE;
      for (int c = 0; c < 3; ++c) {
        if ((channels & (1u << c)) == 0) continue;
        float v[7];
        if (c == 1) {
          for (int j = 0; j < 7; ++j) v[j] = plat::LoadF32LE(ev + b + 4 * j);
        } else {
          for (int j = 0; j < 3; ++j) v[j] = plat::LoadF32LE(ev + b + 4 * j);
          // Byte 16 is past the first three floats and the extra word behind them, so the six
          // numbers come out in the order in which the text gives them.
          for (int j = 0; j < 3; ++j) v[3 + j] = plat::LoadF32LE(ev + b + 16 + 4 * j);
        }
        s += std::string(c == 0 ? " TRANSLATE " : c == 1 ? " ROTATE " : " SCALE ") + Nums(v, c == 1 ? 7 : 6);
        // All three block types have the same size, so one step serves for each channel that is
        // present.
        b += QEFF_KEY_BLOCK_SIZE;
      }
      s += " }";
      at += keySize;
    }
    return s + " }";
  }

  const qEffAnimFile& f_;
  const qEffAnim* anim_ = nullptr;
  std::string out_;
};

}  // namespace

// Returns true with the file's bytes in the output, or false with the output empty and the error
// set. The tree is freed on both paths, after Run, because the compiler reads names and values
// straight from its nodes.
bool AnimcCompile(const std::string& text, const std::string& fileName, const std::vector<AnimcSource>& sources,
                  std::vector<uint8_t>* out, std::string* error) {
  out->clear();
  for (const AnimcSource& s : sources) {
    // Checked before anything is parsed, since the path and its terminator must fit the fixed
    // field that Write copies them into.
    if (s.path.size() >= QEFF_FILE_SOURCE_PATH_SIZE) {
      *error = fileName + ": source path longer than 79 characters: " + s.path;
      return false;
    }
  }
  std::string parseError;
  qRdrNode* tree = QrdParseText(text, fileName, &parseError);
  if (tree == nullptr) {
    *error = parseError;
    return false;
  }
  Compiler c(fileName);
  const bool ok = c.Run(tree, sources, out);
  qRdrFree(tree);
  if (!ok) {
    out->clear();
    *error = c.error();
  }
  return ok;
}

// The opposite of AnimcCompile: parses the bytes with the engine's own loader and writes the
// result as text. When the loader refuses them, the text is left untouched and the error holds its
// reason, or "refused" if it gave none.
bool AnimcDump(const std::vector<uint8_t>& bytes, std::string* text, std::string* error) {
  qEffAnimFile f{};
  const char* why = nullptr;
  if (qEffParseAnimFile(bytes.data(), bytes.size(), 0, &f, &why) != 0) {
    *error = why != nullptr ? why : "refused";
    return false;
  }
  *text = Dumper(f).Run();
  // The dumper read from this structure and returned its own string, so the parsed file can go
  // now.
  qEffFreeAnimFile(&f);
  return true;
}

// Gives the modification time in whole seconds since the Unix epoch, cut to 32 bits. Two writes
// within one second are therefore not told apart.
bool AnimcFileTime(const std::string& path, uint32_t* mtime) {
  std::error_code ec;
  // With an error code the call does not throw: a missing file gives false and the output stays as
  // it was.
  const auto stamp = std::filesystem::last_write_time(plat::ResolvePath(path), ec);
  if (ec) return false;
  // The epoch of the file clock depends on the standard library, so the stamp is moved to the
  // system clock before its seconds are counted.
  const auto sys = std::chrono::file_clock::to_sys(stamp);
  *mtime = uint32_t(uint64_t(std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count()));
  return true;
}
