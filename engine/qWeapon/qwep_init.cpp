// The weapons module's start, the weapons.qrd loader, the pools, the lookups, the weapon
// information text, the glow lights, the global sounds and the "Weapons" save handler.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "qClass/cls_copy.h"
#include "qClass/qclass.h"
#include "qEffect/qeffect.h"
#include "qError/qerror.h"
#include "qMath/qmath.h"
#include "qModel/vmod_matl.h"
#include "qReader/qreader.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"
#include "qWeapon/qwep_internal.h"
#include "save/qsave.h"

namespace qwep {

// Holds everything the module shares: weapon table, projectile pool, free lists, hooks and player.
// qWepLoad fills it, qWepFree empties what a load made, and ResetState replaces the whole object.
State g;

namespace {

// Kept outside State so that qWepInit can wipe g and still know whether to register the save
// handler.
bool g_savingEnabled = false;

constexpr float kGlowRange1 = 0.1f;
constexpr float kGlowRange2 = 0.2f;

// Returns a new[] array that the caller owns; FreeWeaponBlocks deletes the ones kept in a weapon.
// The text must not be null, and n + 1 carries the terminator along.
char* CopyText(const char* text) {
  const size_t n = std::strlen(text);
  char* copy = new char[n + 1];
  std::memcpy(copy, text, n + 1);
  return copy;
}

// ---- Values of a key: a single value, or a list of them ----

const qRdrNode* ValueAt(const qRdrNode* values, int32 i) {
  // Element 0 of a list is its head, not a value, so value i sits at i + 1. A list of count 3 has
  // values 0 and 1; asking for value 2 gives null. A bare node acts as a list of one value.
  if (values == nullptr) return nullptr;
  if (values->type == QRDR_LIST) {
    const int32 n = qRdrListCount(values);
    return i + 1 < n ? &values->value.list[i + 1] : nullptr;
  }
  return i == 0 ? values : nullptr;
}
int32 ValueCount(const qRdrNode* values) {
  if (values == nullptr) return 0;
  return values->type == QRDR_LIST ? qRdrListCount(values) - 1 : 1;
}
// A number as a float (integers converted); false for anything else.
bool AsFloat(const qRdrNode* n, float* out) {
  if (n == nullptr) return false;
  if (n->type == QRDR_FLOAT) return *out = n->value.f, true;
  if (n->type == QRDR_INT) return *out = static_cast<float>(n->value.i), true;
  return false;
}
// Stricter than AsFloat: a float is not converted but counts as missing, and out keeps what it
// held.
bool AsInt(const qRdrNode* n, int32* out) {
  if (n == nullptr || n->type != QRDR_INT) return false;
  *out = n->value.i;
  return true;
}
// Hands back the node's own pointer, not a copy, so it is good only while the tree is open.
const char* AsString(const qRdrNode* n) { return n != nullptr && n->type == QRDR_STRING ? n->value.s : nullptr; }

// `count` numbers after the key into out: true only when all of them are there (out is then
// written; otherwise it is left and the key reported).
bool ReadFloats(qRdrNode* block, const char* key, float* out, int32 count, const char* weapon) {
  const qRdrNode* values = qRdrFindKey(block, key);
  if (values == nullptr) return false;
  // Numbers are staged here so that a bad fourth one cannot leave out half written. The array also
  // limits count to 8; the callers ask for 6.
  float v[8];
  for (int32 i = 0; i < count; ++i) {
    if (!AsFloat(ValueAt(values, i), &v[i])) {
      qERR(QERR_WARNING, "Weapon %s: %s needs %d numbers", weapon, key, count);
      return false;
    }
  }
  for (int32 i = 0; i < count; ++i) out[i] = v[i];
  return true;
}

// A boolean key: bit 0 of its first value sets or clears the flag; an absent key changes nothing.
void ReadBool(qRdrNode* block, const char* key, uint32 flag, WeaponDef* w) {
  int32 v = 0;
  if (!qRdrGetInt(block, key, &v)) return;
  // Only bit 0 counts, so 3 sets the flag while 2 clears it.
  if (v & 1) {
    w->flags |= flag;
  } else {
    w->flags &= ~flag;
  }
}
void ReadFloat(qRdrNode* block, const char* key, float* out) { qRdrGetFloat(block, key, out); }

// Reads the names after the key (one, or a list) through find into out: at most 4.
template <typename T, typename Find>
uint32 ReadNames(qRdrNode* block, const char* key, T** out, Find find, const char* weapon) {
  const qRdrNode* values = qRdrFindKey(block, key);
  const int32 n = ValueCount(values);
  uint32 stored = 0;
  for (int32 i = 0; i < n; ++i) {
    const char* name = AsString(ValueAt(values, i));
    if (name == nullptr) continue;
    // Tested before storing, so the warning comes only when there is one more name than the array
    // can hold.
    if (stored == QWEP_MAX_SOUNDS) {
      qERR(QERR_WARNING, "Weapon %s: more than %d %s names; the rest are ignored", weapon, QWEP_MAX_SOUNDS, key);
      break;
    }
    out[stored++] = find(name);
  }
  return stored;
}

qEffAnim* FindAnim(qRdrNode* block, const char* key) {
  const char* name = qRdrGetString(block, key);
  return name != nullptr ? qEffAnimFind(name) : nullptr;
}

void ReadEffectBlock(qRdrNode* block, WeaponEffectBlock* e, const char* weapon) {
  // A missing or malformed block leaves the effect as it was, which for a fresh weapon means
  // empty.
  if (block == nullptr || block->type != QRDR_LIST) return;
  int32 flag = 0;
  if (qRdrGetInt(block, "RANDOM_ROTATE", &flag) && (flag & 1)) e->flags |= QWEP_EFFECT_RANDOM_ROTATE;
  e->animation = FindAnim(block, "ANIMATION");
  e->attachedAnimation = FindAnim(block, "ANIMATION_ATTACHED");
  e->modelAnimation = FindAnim(block, "MODEL_ANIMATION");
  int32 effect = 0;
  // EFFECT wins over MODEL: when both are given, the model is not even looked up.
  if (qRdrGetInt(block, "EFFECT", &effect)) {
    e->effect = effect;
  } else if (const char* model = qRdrGetString(block, "MODEL"); model != nullptr) {
    e->model = vwListFindNode(vwLIST_ALL, model);
    if (e->model == nullptr) qERR(QERR_WARNING, "Weapon %s: no node %s for its MODEL", weapon, model);
  }
  e->soundCount = ReadNames(block, "SOUND", e->sounds, qSndFind, weapon);
  e->bounceSoundCount = ReadNames(block, "BOUNCE_SOUND", e->bounceSounds, qSndFind, weapon);
}

// CRATER and QUICKSAND both come through here and share craterMin and craterSpread, so the one
// read later replaces the numbers of the earlier, while both flags can stay set. A first value of
// 0 stores the numbers but sets no flag.
void ReadCraterKey(qRdrNode* block, const char* key, uint32 flag, WeaponDef* w) {
  const qRdrNode* values = qRdrFindKey(block, key);
  int32 first = 0, second = 0;
  if (!AsInt(ValueAt(values, 0), &first)) return;
  if (first != 0) w->flags |= flag;
  w->craterMin = first;
  // The difference of two ints may not fit one: held to the int range (a radius that large is
  // refused by the terrain features anyway).
  const int64_t spread = AsInt(ValueAt(values, 1), &second) ? int64_t{second} - first : 0;
  w->craterSpread = static_cast<int32>(std::clamp<int64_t>(spread, INT32_MIN, INT32_MAX));
}

void ReadImpact(qRdrNode* block, WeaponDef* w) {
  qRdrNode* impact = qRdrFindKey(block, "IMPACT");
  if (impact == nullptr || impact->type != QRDR_LIST) return;
  // The default block must be read first, because the loop below copies slot 0 into each surface
  // type without a block of its own.
  ReadEffectBlock(qRdrFindKey(impact, "default"), &w->impacts[0], w->blockName);
  for (int32 t = 1; t < w->impactCount; ++t) {
    qRdrNode* sub = qRdrFindKey(impact, vModSurfaceTypeTable.names[t]);
    // A surface type with its own block inherits nothing from the default: keys left out there
    // stay empty instead of falling back.
    if (sub != nullptr && sub->type == QRDR_LIST) {
      ReadEffectBlock(sub, &w->impacts[t], w->blockName);
    } else {
      w->impacts[t] = w->impacts[0];
    }
  }
  ReadBool(impact, "ANIMATION_ALWAYS", QWEP_FLAG_ANIMATION_ALWAYS, w);
  // FREEZE and HEAT write the same six numbers. If a weapon has both, HEAT is read second and its
  // numbers stay, with both flags set.
  if (ReadFloats(impact, "FREEZE", w->thermal, 6, w->blockName)) w->flags |= QWEP_FLAG_FREEZE | QWEP_FLAG_THERMAL;
  if (ReadFloats(impact, "HEAT", w->thermal, 6, w->blockName)) w->flags |= QWEP_FLAG_HEAT | QWEP_FLAG_THERMAL;
  float d[6];
  if (ReadFloats(impact, "DESIGNATE", d, 6, w->blockName)) {
    // Ranges, colour and the designation time: a designator holds nothing.
    w->thermal[0] = d[0], w->thermal[1] = d[1], w->thermal[2] = 0.0f;
    // Slots 3 to 5 are the colour that qWepGlowTake reads, so the file's third to fifth numbers
    // move up by one to make room for the zeroed slot 2.
    w->thermal[3] = d[2], w->thermal[4] = d[3], w->thermal[5] = d[4];
    // Stored as given, not squared: for a designator this field carries the time, and it replaces
    // whatever DETONATION_DISTANCE put there.
    w->detonationDistanceSquared = d[5];
    w->flags = (w->flags | QWEP_FLAG_DESIGNATE) & ~(QWEP_FLAG_HEAT | QWEP_FLAG_THERMAL);
  }
  w->killAnim = FindAnim(impact, "KILL_ANIMATION");
  // A single damage animation is stored as a one-entry table with threshold 1.0, so both keys end
  // up in the same form.
  if (qEffAnim* a = FindAnim(impact, "DAMAGE_ANIMATION"); a != nullptr) {
    w->damageAnims[0] = {1.0f, a};
    w->damageAnimCount = 1;
  }
  // Damage animations by health are a hardware-path effect.
  const qRdrNode* pairs = qVidHardware != 0 ? qRdrFindKey(impact, "DAMAGE_ANIM_ON_HEALTH") : nullptr;
  if (pairs != nullptr && pairs->type == QRDR_LIST) {
    // Filling starts at slot 0 again, so a health list replaces the DAMAGE_ANIMATION entry rather
    // than adding to it. If no pair in it is valid, the count becomes 0.
    uint32 n = 0;
    for (int32 i = 1; i < qRdrListCount(pairs); ++i) {
      const qRdrNode* pair = &pairs->value.list[i];
      float threshold = 0.0f;
      const char* name = AsString(ValueAt(pair, 1));
      // A pair must be a list of a number and a name. Anything else is skipped without using up a
      // slot.
      if (pair->type != QRDR_LIST || !AsFloat(ValueAt(pair, 0), &threshold) || name == nullptr) continue;
      if (n == QWEP_MAX_DAMAGE_ANIMS) {
        qERR(QERR_WARNING, "Weapon %s: more than %d DAMAGE_ANIM_ON_HEALTH pairs; the rest are ignored",
             w->blockName, QWEP_MAX_DAMAGE_ANIMS);
        break;
      }
      w->damageAnims[n++] = {threshold, qEffAnimFind(name)};
    }
    w->damageAnimCount = n;
  }
}

// Values for keys a block may leave out; it has to run before ReadWeapon, which writes only what
// it finds. The id is the entry's position in BALLISTICS.
void SetDefaults(WeaponDef* w, int32 index) {
  *w = WeaponDef{};
  w->ammoLimit = 50.0f;
  w->range = 500.0f;
  w->velocity = 120.0f;
  w->damage = 0.1f;
  w->beamRate = 1.0f;
  w->turnRate = 0.16f;
  w->pitchRate = 0.16f;
  w->id = static_cast<int16>(index);
  w->fire.soundIndex = w->fire.animIndex = w->flyout.soundIndex = w->flyout.animIndex = 0;
}

int32 HasFacade(vwNode* node) { return vwNodeIsFacade(node); }

// Reads one BALLISTICS entry's block; false leaves the record unusable.
bool ReadWeapon(WeaponDef* w, const char* blockName, qRdrNode* block, qWepWeaponHook hook) {
  // Points at the string in the reader tree, which is why the tree stays open until qWepFree. A
  // null blockName later marks an entry that is not used.
  w->blockName = const_cast<char*>(blockName);
  const char* name = qRdrGetString(block, "NAME");
  w->name = const_cast<char*>(name != nullptr ? name : blockName);
  const char* desc = qRdrGetString(block, "DESC");
  // Copied even when the block name stands in, so that FreeWeaponBlocks can delete desc and
  // militaryName without asking where the text came from.
  w->desc = CopyText(desc != nullptr ? qLocGetTextByKey(desc) : blockName);
  const char* military = qRdrGetString(block, "MILITARY_NAME");
  w->militaryName = CopyText(military != nullptr ? qLocGetTextByKey(military) : blockName);
  ReadFloat(block, "ACCELERATION", &w->acceleration);
  ReadFloat(block, "AMMO_LIMIT", &w->ammoLimit);
  if (const qRdrNode* beam = qRdrFindKey(block, "BEAM"); beam != nullptr) {
    w->flags |= QWEP_FLAG_BEAM;
    float seconds = 0.0f, rate = 0.0f;
    int32 bounce = 0;
    // A beam has no flight speed, so velocity holds the inverse of its duration: 0.5 seconds gives
    // 2. That is why VELOCITY is skipped for beams further down.
    if (AsFloat(ValueAt(beam, 0), &seconds)) w->velocity = 1.0f / seconds;
    if (AsFloat(ValueAt(beam, 1), &rate)) w->beamRate = rate;
    if (AsInt(ValueAt(beam, 2), &bounce) && (bounce & 1)) w->flags |= QWEP_FLAG_BOUNCES;
  }
  ReadBool(block, "CATCHES_FIRE", QWEP_FLAG_CATCHES_FIRE, w);
  ReadCraterKey(block, "CRATER", QWEP_FLAG_CRATER, w);
  ReadFloat(block, "DAMAGE", &w->damage);
  float distance = 0.0f;
  if (qRdrGetFloat(block, "DETONATION_DISTANCE", &distance)) w->detonationDistanceSquared = distance * distance;
  ReadBool(block, "EXPIRES", QWEP_FLAG_EXPIRES, w);
  float rate = 0.0f;
  if (qRdrGetFloat(block, "FIRE_RATE", &rate)) {
    if (std::isfinite(rate) && rate > 0.0f) {
      // The file gives shots per second, the record keeps the gap between them: a rate of 4
      // becomes 0.25. A refused rate leaves the field alone, and PoolShare then counts one shot a
      // second.
      w->secondsPerShot = 1.0f / rate;
    } else {
      qERR(QERR_WARNING, "Weapon %s: FIRE_RATE %g is not a positive rate", blockName, rate);
    }
  }
  ReadBool(block, "FIXED_ROTATE", QWEP_FLAG_FIXED_ROTATE, w);
  ReadFloat(block, "GRAVITY", &w->gravity);
  if (qRdrGetFloat(block, "IMPACT_PROXIMITY", &w->impactProximity))
    w->impactProximitySquared = w->impactProximity * w->impactProximity;
  qRdrGetInt(block, "IMPACT_TYPE", &w->impactType);
  ReadBool(block, "INSTANT", QWEP_FLAG_INSTANT, w);
  // LOCK_ON: the flag is the integer's bit 0, the time its number (a float sets no flag).
  ReadBool(block, "LOCK_ON", QWEP_FLAG_LOCK_ON, w);
  qRdrGetFloat(block, "LOCK_ON", &w->lockOnTime);
  // The key's presence is enough, so even LOCK_ON_LEAD 0 sets the flag; TETHER_GUIDED works the
  // same way.
  if (qRdrFindKey(block, "LOCK_ON_LEAD") != nullptr) w->flags |= QWEP_FLAG_LOCK_ON_LEAD;
  int32 mine = 0;
  // Any integer here makes the weapon bounce, 0 included; bit 0 decides whether it is a mine as
  // well.
  if (qRdrGetInt(block, "MINE", &mine)) {
    w->flags |= QWEP_FLAG_BOUNCES;
    if (mine & 1) w->flags |= QWEP_FLAG_MINE;
  }
  ReadBool(block, "MULTI_TARGET", QWEP_FLAG_MULTI_TARGET, w);
  ReadCraterKey(block, "QUICKSAND", QWEP_FLAG_QUICKSAND, w);
  if (qRdrGetFloat(block, "RANGE", &w->range)) w->rangeSquared = w->range * w->range;
  ReadBool(block, "RELATIVE_SPEED", QWEP_FLAG_RELATIVE_SPEED, w);
  ReadBool(block, "REMOTE_DETONATE", QWEP_FLAG_REMOTE_DETONATE, w);
  if (qRdrFindKey(block, "TETHER_GUIDED") != nullptr) w->flags |= QWEP_FLAG_TETHER_GUIDED;
  ReadFloat(block, "TURN_RATE", &w->turnRate);
  ReadFloat(block, "TURN_SUSPEND_TIME", &w->turnSuspendTime);
  ReadFloat(block, "PITCH_RATE", &w->pitchRate);
  if (!Has(w, QWEP_FLAG_BEAM)) ReadFloat(block, "VELOCITY", &w->velocity);
  ReadBool(block, "RELOAD", QWEP_FLAG_RELOAD, w);
  // The hook sees the simple keys already read, and its changes to range, velocity or gravity
  // still reach the ballistics computed below. The effect and impact blocks are read after it and
  // can overwrite what it sets there.
  if (hook != nullptr) hook(w, block);
  // Guarantees a terminator even if the hook filled killVerb to its last byte.
  w->killVerb[QWEP_KILL_VERB_SIZE - 1] = '\0';
  ReadEffectBlock(qRdrFindKey(block, "FIRE"), &w->fire, blockName);
  ReadEffectBlock(qRdrFindKey(block, "FLYOUT"), &w->flyout, blockName);
  w->fire.soundIndex = w->fire.animIndex = w->flyout.soundIndex = w->flyout.animIndex = 0;
  float health = 0.0f;
  if (qRdrGetFloat(block, "FLYOUT_HEALTH", &health)) {
    w->flyoutHealth = health;
    w->flags |= QWEP_FLAG_FLYOUT_HEALTH;
    // Each projectile node takes the hits itself.
    if (w->flyout.model != nullptr) vwNodeSetIntersectSurface(w->flyout.model, 0);
  }
  ReadImpact(block, w);
  if (w->gravity != 0.0f) {
    // The apex needs the velocity from the file, so it must be computed before the next line
    // replaces that velocity with one derived from the range. With gravity 10, velocity 120 and
    // range 500 the apex is 14400 / 20 = 720 and the new velocity about 100.
    w->gravityApex = w->velocity * w->velocity / (2.0f * w->gravity);
    w->velocity = qMthApproxSqrt(2.0f * w->gravity * w->range);
  }
  // Written as a negated test so that NaN fails along with zero, negative and infinite speeds.
  // PoolShare divides by this velocity; beams are let through because they take no share of the
  // pool.
  if (!Has(w, QWEP_FLAG_BEAM) && !(std::isfinite(w->velocity) && w->velocity > 0.0f)) {
    qERR(QERR_WARNING, "Weapon %s: its velocity %g is not a positive speed; the weapon is not used", blockName,
         w->velocity);
    return false;
  }
  if (w->flyout.model != nullptr) {
    vwNodeSetActive(w->flyout.model, 1);
    // A flyout model without any facade in its subtree is flagged to turn to its flight direction.
    if (vwNodeTestSubtree(w->flyout.model, HasFacade) == 0) w->flags |= QWEP_FLAG_TURN_TO_FLIGHT;
  }
  return true;
}

// The pool a weapon needs: enough to fire at full rate over its range (one shot a second
// without FIRE_RATE), at most QWEP_MAX_SHARE.
int32 PoolShare(const WeaponDef* w) {
  const float perShot = w->secondsPerShot > 0.0f ? w->secondsPerShot : 1.0f;
  const double shots = static_cast<double>(w->range) / w->velocity / perShot;
  // The negated comparison sends NaN to the cap too, and keeps the cast below within the range of
  // an int.
  if (!(shots < QWEP_MAX_SHARE - 1)) return QWEP_MAX_SHARE;
  return static_cast<int32>(shots > 0.0 ? shots : 0.0) + 1;
}

// Frees the three arrays a record owns. The pointers are nulled so that a second call does no
// harm; blockName is left alone because it belongs to the reader tree.
void FreeWeaponBlocks(WeaponDef* w) {
  delete[] w->impacts;
  delete[] w->desc;
  delete[] w->militaryName;
  w->impacts = nullptr;
  w->desc = w->militaryName = nullptr;
}

// The array remembers each light for deletion, while the free list runs through environmentData.
// Lights start black, inactive and in no world. If creation fails, the module goes on with those
// made so far.
void MakeGlowLights() {
  for (int32 i = 0; i < QWEP_GLOW_LIGHTS; ++i) {
    vwNode* light = vwLightNew();
    if (light == nullptr) break;
    vwNodeSetDescription(light, "Thermal glow");
    vwLightSetColor(light, 0.0f, 0.0f, 0.0f);
    vwLightSetRanges(light, kGlowRange1, kGlowRange2);
    vwNodeSetActive(light, 0);
    g.glowLights[i] = light;
    light->environmentData = g.glowFree;
    g.glowFree = light;
  }
}

bool IsGlowLight(const vwNode* n) {
  for (vwNode* l : g.glowLights) {
    if (l != nullptr && l == n) return true;
  }
  return false;
}

// Takes the light out of every world list and its parent.
void UnfileLight(vwNode* light) {
  // Both loops take entry 0 again and again, which relies on each removal shortening the list it
  // works on.
  auto* d = static_cast<vwLightData*>(light->classData);
  while (d != nullptr && d->worldCount > 0) vwWorldDeleteLight(d->worlds[0], light);
  while (light->parentCount > 0) vwNodeDeleteChild(light->parents[0], light);
}

void DeleteGlowLights() {
  // Taken by reference so that the slot itself is cleared. The class test guards against a node
  // that has since been reused as something other than a light.
  for (vwNode*& light : g.glowLights) {
    // A light that its thermal state's node took along when it was deleted is gone already.
    if (light != nullptr && vwNodeIsInUse(light) && light->classType == vwCLASS_LIGHT) {
      UnfileLight(light);
      vwLightDelete(light);
    }
    light = nullptr;
  }
  g.glowFree = nullptr;
}

// Children are unhooked, not deleted. qWepFree uses this so that deleting a projectile node does
// not take along a model still hanging under it.
void DetachChildren(vwNode* node) {
  while (node->childCount > 0) vwNodeDeleteChild(node, node->children[node->childCount - 1]);
}

// Accepts null and nodes already gone. Each parent has to let go first, or it would keep a pointer
// to a deleted child.
void DeleteTree(vwNode* node) {
  if (node == nullptr || !vwNodeIsInUse(node)) return;
  while (node->parentCount > 0) vwNodeDeleteChild(node->parents[0], node);
  vwNodeDeleteTree(node);
}

}  // namespace

float Now() { return qFrameClock.realTime; }

// Overwrites the pointers without freeing what they refer to, so qWepFree has to run first.
void ResetState(bool keepSaving) {
  g = State{};
  if (!keepSaving) g_savingEnabled = false;
}

// Saves just the hit count, low byte first whatever the machine's byte order: 258 is written as 2,
// 1, 0, 0.
int SaveWeapons(CQSaveContext* context, void*) {
  u8 bytes[4];
  const uint32 v = static_cast<uint32>(g.hitCount);
  for (int32 i = 0; i < 4; ++i) bytes[i] = static_cast<u8>(v >> (8 * i));
  return qSaveWriteChunk(context, "WeaponData", bytes, 4) != 0 ? 1 : 0;
}

// Returns 1 when the chunk was taken, 0 when it belongs to someone else or has the wrong size; in
// that case the hit count is unchanged.
int LoadWeapons(CQSaveContext*, const char* chunk, void* data, int size, void*) {
  if (chunk == nullptr || std::strcmp(chunk, "WeaponData") != 0) return 0;
  if (data == nullptr || size != 4) {
    qERR(QERR_WARNING, "WeaponData chunk of %d bytes refused (4 wanted)", size);
    return 0;
  }
  const u8* b = static_cast<const u8*>(data);
  // Each byte is widened to unsigned before shifting, since a high byte of 128 or more shifted by
  // 24 would not fit a signed int.
  g.hitCount = static_cast<int32>(uint32{b[0]} | uint32{b[1]} << 8 | uint32{b[2]} << 16 | uint32{b[3]} << 24);
  g.nextWarningTime = 0.0f;
  return 1;
}

}  // namespace qwep

using qwep::g;

// Has to be called before qWepInit, which reads the setting when it decides on registering the
// handler. Turning it off later does not unregister anything here.
void qWepSetSavingEnabled(BOOL enabled) { qwep::g_savingEnabled = enabled != FALSE; }

int qWepLoadChunk(CQSaveContext* context, const char* chunk, void* data, int size, void* user) {
  return qwep::LoadWeapons(context, chunk, data, size, user);
}

// Frees before resetting, since the reset drops the pointers. Hooks, player and hit count are lost
// here, so they must be set after this call.
int32 qWepInit() {
  qWepFree();
  qwep::ResetState(true);
  if (qwep::g_savingEnabled)
    qSaveRegisterHandler("Weapons", qwep::SaveWeapons, qwep::LoadWeapons, QWEP_SAVE_ORDER, nullptr);
  return 0;
}

// Returns 0 on success and -1 when the arguments, the file or its version are bad. The old weapons
// are freed before anything is checked, so a failed load leaves the module empty rather than on
// its previous data. A bad single weapon gives a warning and does not fail the load.
int32 qWepLoad(vwNode* world, const char* fileName, int32 network, qWepWeaponHook hook) {
  qWepFree();
  qwep::FreeStaleHitRecords();
  if (world == nullptr || fileName == nullptr) {
    qERR(QERR_ERROR, "Failed to read %s", fileName != nullptr ? fileName : "(null)");
    return -1;
  }
  g.world = world;
  qwep::MakeGlowLights();
  g.tree = qRdrOpen(fileName);
  if (g.tree == nullptr) {
    qERR(QERR_ERROR, "Failed to read %s", fileName);
    qWepFree();
    return -1;
  }
  int32 version = 0;
  if (!qRdrGetInt(g.tree, "VERSION", &version)) {
    qERR(QERR_ERROR, "No QWEP version found");
    qWepFree();
    return -1;
  }
  if (version != QWEP_VERSION) {
    qERR(QERR_ERROR, "Incorrect QWEP version (found %d, wanted %d)", version, QWEP_VERSION);
    qWepFree();
    return -1;
  }
  auto sound = [](const char* key) {
    const char* name = qRdrGetString(g.tree, key);
    return name != nullptr ? qSndFind(name) : nullptr;
  };
  g.lockOnWarning = sound("LOCK_ON_WARNING");
  g.noAmmoWarning = sound("NO_AMMO_WARNING");
  g.triggerInactive = sound("TRIGGER_INACTIVE");
  g.weaponInactive = sound("WEAPON_INACTIVE");
  // Without the key the default stands, which the qWepFree call above has just put back.
  qRdrGetFloat(g.tree, "MAX_CRATER_RADIUS", &g.maxCraterRadius);

  qRdrNode* ballistics = qRdrFindKey(g.tree, "BALLISTICS");
  const int32 entries = ballistics != nullptr && ballistics->type == QRDR_LIST ? qRdrListCount(ballistics) - 1 : 0;
  // After the head the list alternates names and blocks: a count of 7 leaves 6 entries, so 3
  // weapons, with names at 1, 3 and 5. An odd last entry is dropped.
  g.count = entries / 2;
  g.weapons = g.count > 0 ? new WeaponDef[g.count] : nullptr;
  // At least one, so that slot 0, the default impact, exists even with an empty surface table.
  const int32 surfaceTypes = vModSurfaceTypeTable.count > 0 ? vModSurfaceTypeTable.count : 1;
  // Wide enough that the sum of all shares cannot overflow before it is cut to QWEP_MAX_POOL.
  int64_t pool = 0;
  for (int32 i = 0; i < g.count; ++i) {
    WeaponDef* w = &g.weapons[i];
    qwep::SetDefaults(w, i);
    w->impacts = new WeaponEffectBlock[surfaceTypes]{};
    w->impactCount = surfaceTypes;
    const char* blockName = qwep::AsString(&ballistics->value.list[1 + 2 * i]);
    // Looked up by name instead of taken from the next element, so two entries with the same name
    // read the same block.
    qRdrNode* block = blockName != nullptr ? qRdrFindKey(ballistics, blockName) : nullptr;
    if (block == nullptr || block->type != QRDR_LIST) {
      qERR(QERR_WARNING, "Weapon entry %d (%s) has no block; it is not used", i, blockName ? blockName : "?");
      continue;
    }
    if (!qwep::ReadWeapon(w, blockName, block, hook)) {
      // Hides the entry from qWepFindByName. It keeps its place in the array, so the indexes and
      // ids of the others do not shift.
      w->blockName = nullptr;
      continue;
    }
    if (!qwep::Has(w, QWEP_FLAG_BEAM)) pool += qwep::PoolShare(w);
  }
  if (pool > QWEP_MAX_POOL) {
    qERR(QERR_WARNING, "Weapons ask for %lld projectiles; the pool holds %d", static_cast<long long>(pool),
         QWEP_MAX_POOL);
    pool = QWEP_MAX_POOL;
  }
  g.pool = pool > 0 ? new Projectile[pool]{} : nullptr;
  for (int32 i = 0; i < pool; ++i) {
    vwNode* n = vwObject3DNew();
    if (n == nullptr) {
      qERR(QERR_WARNING, "Projectile pool cut to %d nodes", i);
      break;
    }
    char name[vwNODE_DESCRIPTION_SIZE];
    std::snprintf(name, sizeof name, "Projectile_%d", i);
    vwNodeSetDescription(n, name);
    vwNodeSetIntersectSurface(n, 0);
    vwNodeSetAltitudeSurface(n, 0);
    vwNodeSetIntersectBBOX(n, 1);
    Projectile* p = &g.pool[i];
    p->node = n;
    // The free list is threaded through the pool array itself. poolSize grows with each finished
    // node, so after a cut it counts the usable slots and not the allocated ones.
    p->next = g.freeHead;
    g.freeHead = p;
    ++g.poolSize;
  }
  g.freeCount = g.poolSize;
  g.tickNode = vwObject3DNew();
  if (g.tickNode == nullptr) {
    qERR(QERR_ERROR, "Error allocating weapon_tick callback");
  } else {
    vwNodeSetDescription(g.tickNode, "weapon_tick");
    vwNodeSetActionCallbackPriority(g.tickNode, QWEP_TICK_PRIORITY);
    vwNodeSetActionCallback(g.tickNode, qWepTick);
  }
  g.network = network;
  return 0;
}

// Undoes a load in dependency order and can be called repeatedly or after a partial load, as
// counts and pointers end up zero or null. Hooks, player, hit count and tether altitude survive
// it.
int32 qWepFree() {
  // Beams first: their segment nodes hold copies of flyout models.
  for (BeamInstance* b = g.beams; b != nullptr;) {
    // Read before DeleteBeam, after which b may no longer be touched.
    BeamInstance* next = b->allNext;
    qwep::DeleteBeam(b);
    b = next;
  }
  g.beams = nullptr;
  for (int32 i = 0; i < g.poolSize; ++i) {
    Projectile* p = &g.pool[i];
    // Live projectiles go back while the weapon records are still whole; the next loop takes those
    // apart.
    if (p->state != QWEP_PROJ_FREE) qwep::ReturnToPool(p);
  }
  for (int32 i = 0; i < g.count; ++i) {
    WeaponDef* w = &g.weapons[i];
    for (vwNode* m = w->flyoutModelFree; m != nullptr;) {
      // Spare flyout models are chained through environmentData, so the link is read and cleared
      // before the node is deleted.
      vwNode* next = static_cast<vwNode*>(m->environmentData);
      m->environmentData = nullptr;
      qwep::DeleteTree(m);
      m = next;
    }
    w->flyoutModelFree = nullptr;
    qwep::FreeWeaponBlocks(w);
  }
  for (int32 i = 0; i < g.poolSize; ++i) {
    vwNode* n = g.pool[i].node;
    // The scene may have deleted the node already; the pool's pointer alone does not prove it
    // still exists.
    if (n == nullptr || !vwNodeIsInUse(n)) continue;
    qwep::DetachChildren(n);
    if (n->hitRecord == QWEP_HIT_MARKER) n->hitRecord = nullptr;
    qwep::DeleteTree(n);
  }
  delete[] g.weapons;
  delete[] g.pool;
  g.weapons = nullptr;
  g.pool = nullptr;
  g.count = g.poolSize = g.freeCount = 0;
  g.freeHead = nullptr;
  qwep::DeleteGlowLights();
  if (g.tickNode != nullptr && vwNodeIsInUse(g.tickNode)) {
    vwNodeSetActionCallback(g.tickNode, nullptr);
    vwNodeDelete(g.tickNode);
  }
  g.tickNode = nullptr;
  // Closed after the weapons are gone, because their block names point into it. qWepIsLoaded
  // judges by this pointer.
  g.tree = qRdrFree(g.tree);
  g.world = nullptr;
  g.queueCount = 0;
  g.lockCount = nullptr;
  g.lockTargets = nullptr;
  g.lockOnWarning = g.noAmmoWarning = g.triggerInactive = g.weaponInactive = nullptr;
  g.maxCraterRadius = kWepMaxCraterRadius;
  g.lastHitShooter = nullptr;
  g.hasKillHit = false;
  return 0;
}

// Goes further than qWepFree: all hit records are freed and saving is switched off, so it must be
// enabled again before the next qWepInit.
int32 qWepShutdown() {
  qWepFree();
  qwep::FreeAllHitRecords();
  qwep::ResetState(false);
  return 0;
}

int32 qWepIsLoaded() { return g.tree != nullptr ? 1 : 0; }
int32 qWepCount() { return g.count; }
// An index out of range gives null, but an entry that was refused at load is still returned, with
// a null blockName.
WeaponDef* qWepAt(int32 index) { return index >= 0 && index < g.count ? &g.weapons[index] : nullptr; }

// Matches the BALLISTICS block name exactly, not the NAME shown to players. With duplicates the
// first one wins.
WeaponDef* qWepFindByName(const char* name) {
  if (name == nullptr) return nullptr;
  for (int32 i = 0; i < g.count; ++i) {
    if (g.weapons[i].blockName != nullptr && std::strcmp(g.weapons[i].blockName, name) == 0) return &g.weapons[i];
  }
  return nullptr;
}

WeaponDef* qWepFindById(int32 id) {
  for (int32 i = 0; i < g.count; ++i) {
    if (qwep::Usable(&g.weapons[i]) && g.weapons[i].id == id) return &g.weapons[i];
  }
  return nullptr;
}

int32 qWepPoolSize() { return g.poolSize; }
int32 qWepPoolFree() { return g.freeCount; }
float qWepGetMaxCraterRadius() { return g.maxCraterRadius; }
void qWepSetMaxTetherAltitude(float height) { g.maxTetherAltitude = height; }
float qWepGetMaxTetherAltitude() { return g.maxTetherAltitude; }
int32 qWepGetHitCount() { return g.hitCount; }
void qWepSetHitCount(int32 count) { g.hitCount = count; }
void qWepSetNextDamageFactor(float factor) { g.nextDamageFactor = factor; }

// The position is kept as a pointer, not copied, so it must stay valid until it is replaced.
void qWepSetPlayer(vwNode* model, const Vec3* position) {
  g.playerModel = model;
  g.playerPosition = position;
}

void qWepSetNetHooks(qWepFireHook fire, qWepHitHook hit) {
  g.fireHook = fire;
  g.hitHook = hit;
}

// Returns the number of characters in out without the terminator. With a usable buffer, out is
// emptied first, so a null weapon gives an empty string.
int32 qWepInfoText(const WeaponDef* w, char* out, int32 size) {
  if (out == nullptr || size <= 0) return 0;
  out[0] = '\0';
  if (w == nullptr) return 0;
  char features[96] = "Features:";
  bool any = false;
  // Returns whether the flag was set, which lets the tether line below choose between two texts.
  auto add = [&](uint32 flag, const char* text) {
    if ((w->flags & flag) == 0) return false;
    std::strncat(features, text, sizeof features - std::strlen(features) - 1);
    return any = true;
  };
  add(QWEP_FLAG_REMOTE_DETONATE, " Remote");
  add(QWEP_FLAG_THERMAL, " Thermal");
  add(QWEP_FLAG_MULTI_TARGET, " Multi");
  // A tethered weapon is not also listed as lock-on, even with both flags set.
  if (!add(QWEP_FLAG_TETHER_GUIDED, " Tether")) add(QWEP_FLAG_LOCK_ON, " Lock On");
  add(QWEP_FLAG_BEAM, " Beam");
  add(QWEP_FLAG_MINE, " Mine");
  if (!any) std::strcpy(features, "\n");
  // A weapon without a fire rate shows 0 rounds a minute.
  const double perMinute = w->secondsPerShot > 0.0f ? 60.0 / w->secondsPerShot + 0.5 : 0.0;
  const int32 rate = perMinute < 2.0e9 ? static_cast<int32>(perMinute) : 2000000000;
  auto truncated = [](float v) { return std::isfinite(v) && std::fabs(v) < 2.0e9f ? static_cast<int32>(v) : 0; };
  int n;
  if (w->impactProximity > 0.0f) {
    n = std::snprintf(out, static_cast<size_t>(size),
                      "Fire Rate: %d rds/min   Max. Range: %d m\nDamage Power: %.1f      Damage Proximity: %d m\n%s",
                      rate, truncated(w->range), static_cast<double>(w->damage), truncated(w->impactProximity),
                      features);
  } else {
    n = std::snprintf(out, static_cast<size_t>(size), "Fire Rate: %d rds/min   Max. Range: %d m\nDamage Power: %.1f\n%s",
                      rate, truncated(w->range), static_cast<double>(w->damage), features);
  }
  // snprintf returns the length it wanted, not what fitted: if 80 characters were needed and size
  // is 64, the result is 63.
  return n < 0 ? 0 : (n < size ? n : size - 1);
}

void qWepPlayNoAmmo() { qSndPlay(g.noAmmoWarning, 1.0f); }
void qWepPlayTriggerInactive() { qSndPlay(g.triggerInactive, 1.0f); }
void qWepPlayWeaponInactive() { qSndPlay(g.weaponInactive, 1.0f); }

// Takes the head of the free list, or returns null when all lights are out. Without thermal
// numbers the light keeps its last colour. It stays in the world until qWepGlowRelease gets it
// back.
vwNode* qWepGlowTake(const float thermal[6]) {
  vwNode* light = g.glowFree;
  if (light == nullptr) return nullptr;
  g.glowFree = static_cast<vwNode*>(light->environmentData);
  light->environmentData = nullptr;
  vwLightSetRanges(light, qwep::kGlowRange1, qwep::kGlowRange2);
  if (thermal != nullptr) vwLightSetColor(light, thermal[3], thermal[4], thermal[5]);
  vwNodeSetActive(light, 1);
  if (g.world != nullptr) vwWorldAddLight(g.world, light);
  return light;
}

void qWepGlowRelease(vwNode* light) {
  if (light == nullptr || !qwep::IsGlowLight(light)) return;
  // A second release has to be caught: linking a light that is already in the list would make a
  // loop in it, and one light could be handed out twice.
  for (vwNode* l = g.glowFree; l != nullptr; l = static_cast<vwNode*>(l->environmentData)) {
    if (l == light) return;  // given back already
  }
  qwep::UnfileLight(light);
  vwLightSetRanges(light, qwep::kGlowRange1, qwep::kGlowRange2);
  vwNodeSetActive(light, 0);
  light->environmentData = g.glowFree;
  g.glowFree = light;
}
