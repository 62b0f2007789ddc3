// vehicle_types: the type file's loader, the type and mode lists and their lookups.
#include "game/vehicle_types.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "game/cfg.h"
#include "game/linked_list.h"
#include "game/pickup.h"
#include "game/qrd_values.h"
#include "qEffect/qeffect.h"
#include "qError/qerror.h"
#include "qReader/qreader.h"
#include "qSound/qsound.h"

namespace {

// Turns the tree of the type file into two global linked lists, one of type records and one of
// mode records, and answers lookups in them. VehicleTypesLoad opens the file and hands its tree to
// VehicleTypesRead, which appends a zeroed record for a type, lets VehicleCommonRead fill it, then
// does the same with VehicleModalRead for its modes. Both readers write defaults first, overwrite
// them with what the section holds, and derive reciprocals last. Reading appends to whatever the
// lists already hold, so VehicleTypesFree belongs between two loads. Weapon entries hang from
// their type record and must be freed before it.
constexpr char kTypeFile[] = "vehicle.qrd";

// The mode list is flat across types: a type record holds no pointer to its modes, and the two are
// tied together by typeName and the names in modeNames.
struct Lists {
  RecordList<CVehicleCommonData> types;
  RecordList<CVehicleModalData> modes;
};
Lists g;

// The file a report names.
std::string g_where = kTypeFile;

// Keeps at most 79 characters and zeroes the rest of the array, so the result is terminated
// whatever the length: a 100-character name leaves 79 characters and one zero byte. Null gives an
// empty name.
void CopyName(char (&to)[VTYPE_NAME_SIZE], const char* from) {
  const char* text = from ? from : "";
  const size_t n = strnlen(text, VTYPE_NAME_SIZE - 1);
  std::memcpy(to, text, n);
  std::memset(to + n, 0, VTYPE_NAME_SIZE - n);
}

const char* Where() { return g_where.c_str(); }

// A string value: the node itself or the first element of its list; null otherwise.
const char* StringOf(const qRdrNode* values) {
  const qRdrNode* v = QrdValueAt(values, 0);
  return v && v->type == QRDR_STRING ? v->value.s : nullptr;
}

// The caller puts the key's default into out beforehand, because a missing key leaves it as it is.
void Floats(qRdrNode* section, const char* key, float* out, int32 count) {
  QrdGetStoredFloats(section, key, out, count, Where());
}

void Ints(qRdrNode* section, const char* key, int32* out, int32 count) {
  QrdGetStoredInts(section, key, out, count, Where());
}

// Null when the section, the key or a string value is missing. The record merely refers to the
// sound; freeing the record does not release it.
qSndSound* SoundAfter(qRdrNode* sounds, const char* key) {
  const char* name = sounds ? StringOf(qRdrFindKey(sounds, key)) : nullptr;
  return name ? qSndFind(name) : nullptr;
}

// A list of points, each a list of 3 floats, into out (at most max; more are dropped, reported).
// The number of points read; a point of another shape ends the list (reported).
int32 Points(qRdrNode* section, const char* key, Vec3* out, int32 max) {
  const qRdrNode* list = qRdrFindKey(section, key);
  if (!list) return 0;
  // A value that is no list counts as zero points and is not reported.
  const int32 count = list->type == QRDR_LIST ? QrdValueCount(list) : 0;
  int32 read = 0;
  for (int32 i = 0; i < count && read < max; ++i) {
    const qRdrNode* point = QrdValueAt(list, i);
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    // Returning here keeps the points already stored, so a bad third point leaves a count of 2 and
    // the good points after it are not read.
    if (!point || point->type != QRDR_LIST || QrdReadStoredFloats(point, xyz, 3, Where(), key) != 3) {
      qERR(QERR_WARNING, "%s: %s point %d is not three numbers; the list ends there", Where(), key, int(i));
      return read;
    }
    out[read++] = Vec3{xyz[0], xyz[1], xyz[2]};
  }
  if (count > max) qERR(QERR_WARNING, "%s: %s has %d points; %d are kept", Where(), key, int(count), int(max));
  return read;
}

// Two letters decide, and their case counts: "hover" and "ho_fast" both give 4. A name that
// matches nothing, such as the default "unknown", shares id 0 with "ba".
int32 ModeIdOf(const char* mode) {
  static const struct {
    const char* prefix;
    int32 id;
  } kPrefixes[] = {{"ba", 0}, {"tr", 3}, {"ho", 4}, {"am", 5}, {"su", 2}, {"fl", 1}};
  for (const auto& p : kPrefixes) {
    if (std::strncmp(mode, p.prefix, 2) == 0) return p.id;
  }
  return 0;
}

void ReadWeapons(CVehicleCommonData* record, qRdrNode* common) {
  const qRdrNode* list = qRdrFindKey(common, "weapons");
  if (!list || list->type != QRDR_LIST) return;
  for (int32 i = 0; i < QrdValueCount(list); ++i) {
    const qRdrNode* entry = QrdValueAt(list, i);
    const char* name = StringOf(entry);
    const qRdrNode* v[9] = {};
    for (int32 k = 0; k < 9; ++k) v[k] = QrdValueAt(entry, k);
    VehicleTypeWeapon w{};
    int32 ammo = 0;
    // All nine values must fit before anything is allocated, so a bad entry leaves no half-filled
    // weapon. The ammo is tested as a stored integer here and converted to a float further down,
    // unlike the slot values, whose 32 bits are kept untouched.
    const bool ok = entry && entry->type == QRDR_LIST && name && QrdStoredInt(v[1], &w.firstMission) &&
                    QrdStoredInt(v[2], &w.twinFlag) && QrdStoredInt(v[3], &ammo) &&
                    QrdStoredBits(v[4], &w.slotValueA) && QrdStoredBits(v[5], &w.slotValueB) &&
                    QrdStoredBits(v[6], &w.slotValueC) && QrdStoredInt(v[7], &w.slotFlag) &&
                    QrdStoredBits(v[8], &w.slotValueD);
    if (!ok) {
      qERR(QERR_WARNING, "%s: %s weapon entry %d is not a name and eight numbers; skipped", Where(),
           record->typeName, int(i));
      continue;
    }
    QrdConvertFloat(v[3], &w.startAmmo);
    CopyName(w.weaponName, name);
    auto* weapon = new (std::nothrow) VehicleTypeWeapon(w);
    if (!weapon) return;
    // The list now owns the entry. The count is refreshed after each append, so it stays right
    // even when a later allocation fails and ends the reading early.
    ListAppend(&record->weapons, weapon);
    record->weaponCount = record->weapons.count;
  }
}

void FreeWeapons(CVehicleCommonData* record) {
  ListDeleteAll(&record->weapons);
  record->weaponCount = 0;
}

}  // namespace

// Expects a zeroed record: the nanite numbers, the sounds, the last two camera swings, the drop
// and the weapon list get no default here and stay zero when the file is silent. A null section is
// allowed and yields the defaults.
void VehicleCommonRead(CVehicleCommonData* record, qRdrNode* typeSection, const char* typeName, int32 networkGame) {
  CopyName(record->typeName, typeName);
  // The section holds label and section pairs, the first being the common one. Six values make 3
  // pairs and so 2 modes; an odd last value falls away in the division. The caller caps the result
  // at VTYPE_MAX_MODES.
  const int32 pairs = QrdValueCount(typeSection) / 2;
  record->modeCount = pairs > 0 ? pairs - 1 : 0;
  // Ranges are kept squared, to be compared with squared distances: this is 100 squared, and 62500
  // below is 250 squared.
  record->activationRangeSq = 10000.0f;
  record->notPursuitDwell = 3.0f;
  record->returnRangeSq = 62500.0f;
  record->camBack[0] = Vec3{0.0f, 4.0f, 9.0f};
  record->camBack[1] = Vec3{0.0f, 3.5f, 2.25f};
  record->camBack[2] = Vec3{0.0f, 2.25f, 2.25f};
  record->aimY[0] = 3.0f;
  record->aimY[1] = 2.0f;
  record->cameraUdSwing[0] = 5.5f;
  record->cameraUdSwing[1] = 2.5f;
  record->trackSwitch[0] = record->trackSwitch[1] = record->trackSwitch[2] = 10000.0f;
  record->health = 100.0f;
  qRdrNode* common = typeSection && typeSection->type == QRDR_LIST ? qRdrFindKey(typeSection, "common_mode") : nullptr;
  if (common && common->type == QRDR_LIST) {
    // The two fields are not neighbours in the record, since naniteKillCount lies between them, so
    // the pair is read into a local array and then spread.
    int32 nanite[2] = {record->naniteKills, record->naniteAmount};
    Ints(common, "nanite", nanite, 2);
    record->naniteKills = nanite[0];
    record->naniteAmount = nanite[1];
    if (qRdrNode* sounds = qRdrFindKey(common, "sounds")) {
      record->sounds[0] = SoundAfter(sounds, "weapon_up");
      record->sounds[2] = SoundAfter(sounds, "weapon_select");
      record->sounds[3] = SoundAfter(sounds, "pinging");
    }
    float range = 100.0f;
    // Squared just when the file gave a value, as the default in the record is squared already. An
    // activation of 120 is stored as 14400.
    if (QrdGetStoredFloats(common, "activation", &range, 1, Where()) == 1) record->activationRangeSq = range * range;
    Floats(common, "not_pursuit_dwell", &record->notPursuitDwell, 1);
    range = 250.0f;
    if (QrdGetStoredFloats(common, "return_range", &range, 1, Where()) == 1) record->returnRangeSq = range * range;
    if (const char* anims = StringOf(qRdrFindKey(common, "start_anims"))) CopyName(record->startAnims, anims);
    if (const qRdrNode* camback = qRdrFindKey(common, "camback")) {
      for (int32 i = 0; i < 3; ++i) {
        // Seeded with the point's own default, so a list of two points leaves the third at 0,
        // 2.25, 2.25.
        float xyz[3] = {record->camBack[i].x, record->camBack[i].y, record->camBack[i].z};
        QrdReadStoredFloats(QrdValueAt(camback, i), xyz, 3, Where(), "camback");
        record->camBack[i] = Vec3{xyz[0], xyz[1], xyz[2]};
      }
    }
    Floats(common, "aimy", record->aimY, 2);
    Floats(common, "camera_ud_swing", record->cameraUdSwing, 4);
    Floats(common, "track_switch", record->trackSwitch, 3);
    float health[2] = {100.0f, 100.0f};
    if (const qRdrNode* values = qRdrFindKey(common, "health")) {
      QrdReadStoredFloats(values, health, 2, Where(), "health");
      record->health = networkGame ? health[1] : health[0];
    }
    if (const qRdrNode* drop = qRdrFindKey(common, "pickups")) {
      const char* key = StringOf(drop);
      int32 id = 0;
      if (key) PickupTypeByKey(key, &id);
      record->dropPickupType = id;
      QrdStoredInt(QrdValueAt(drop, 1), &record->dropAmount);
    }
    ReadWeapons(record, common);
  }
  // Taken after the file's health has replaced the default, so the two agree: 400 gives 0.0025.
  record->healthInv = 1.0f / record->health;
}

// Expects a zeroed record, as fields without a default here, such as friction[2], the wave words
// and the transitions, rely on it. With a null section the mode is named "unknown", has id 0 and
// runs on the defaults.
void VehicleModalRead(CVehicleModalData* record, qRdrNode* section, const char* typeName) {
  CopyName(record->typeName, typeName);
  CopyName(record->modeName, "unknown");
  record->rates[0] = 10.0f;
  record->rates[1] = 30.0f;
  record->friction[0] = 10000.0f;
  record->friction[1] = 10.0f;
  record->stopping = 8.0f;
  record->quicksandSlowdown = 0.9f;
  record->lavaSlowdown = 0.8f;
  record->turns[0] = 0.6f;
  record->turns[1] = 2.0f;
  record->turnDamping = 30.0f;
  record->rateDamping[0] = record->rateDamping[1] = 30.0f;
  record->aDamping = 8.0f;
  record->altControl[0] = -10.0f;
  record->altControl[1] = 0.8f;
  record->altControl[2] = -3.0f;
  record->mass = 1.0f;
  record->gunPitchLow = -0.2588f;
  record->gunPitchHigh = 0.5f;
  record->modeAlt = 2.0f;
  record->collisionD[0] = 0.5f;
  record->collisionD[1] = 0.15f;
  if (section && section->type == QRDR_LIST) {
    if (const char* mode = StringOf(qRdrFindKey(section, "mode"))) {
      CopyName(record->modeName, mode);
      record->modeId = ModeIdOf(record->modeName);
    }
    record->platformCount = Points(section, "platform", record->platformPoints, VTYPE_MAX_PLATFORM_POINTS);
    record->collisionCount = Points(section, "collision", record->collisionPoints, VTYPE_MAX_COLLISION_POINTS);
    Floats(section, "rates", record->rates, 2);
    Floats(section, "friction", record->friction, 3);
    Floats(section, "stopping", &record->stopping, 1);
    Floats(section, "quicksand_slowdown", &record->quicksandSlowdown, 1);
    Floats(section, "lava_slowdown", &record->lavaSlowdown, 1);
    Floats(section, "turns", record->turns, 2);
    Floats(section, "turn_damping", &record->turnDamping, 1);
    Floats(section, "rate_damping", record->rateDamping, 2);
    Floats(section, "a_damping", &record->aDamping, 1);
    Floats(section, "alt_control", record->altControl, 3);
    Floats(section, "mass", &record->mass, 1);
    // The file gives low then high, but the record holds high before low. Reading two floats
    // straight into gunPitchLow would spill into friction[0], hence the local pair.
    float gunPitch[2] = {record->gunPitchLow, record->gunPitchHigh};
    Floats(section, "gun_pitch", gunPitch, 2);
    record->gunPitchLow = gunPitch[0];
    record->gunPitchHigh = gunPitch[1];
    // One set of wave words: of several keys the later one in this order wins.
    for (const char* key : {"amphib_wave", "hover_wave", "sub_wave"}) {
      if (const qRdrNode* values = qRdrFindKey(section, key)) {
        // Stops at the first missing or unfit number and keeps the words before it. A later key
        // with 3 numbers therefore replaces the first 3 words and leaves the other 4 from the
        // earlier key.
        int32 stored = 0;
        while (stored < VTYPE_WAVE_WORDS && QrdStoredBits(QrdValueAt(values, stored), &record->wave[stored])) ++stored;
        if (stored < VTYPE_WAVE_WORDS) {
          qERR(QERR_WARNING, "%s: %s holds %d of its 7 numbers", Where(), key, int(stored));
        }
      }
    }
    Floats(section, "mode_alt", &record->modeAlt, 1);
    Floats(section, "chas_smooth", &record->chasSmooth, 1);
    Floats(section, "chas_pitch", record->chasPitch, 3);
    Floats(section, "chas_roll", record->chasRoll, 3);
    Floats(section, "collision_d", record->collisionD, 2);
    // Each key names its slot, so the order of this table need not follow the enum, and it does
    // not.
    static const struct {
      const char* key;
      int32 slot;
    } kTransitions[] = {{"t2a_anims", VTRANS_T2A}, {"a2t_anims", VTRANS_A2T}, {"t2h_anims", VTRANS_T2H},
                        {"h2t_anims", VTRANS_H2T}, {"a2h_anims", VTRANS_A2H}, {"h2a_anims", VTRANS_H2A},
                        {"a2s_anims", VTRANS_A2S}, {"s2a_anims", VTRANS_S2A}};
    for (const auto& t : kTransitions) {
      const qRdrNode* names = qRdrFindKey(section, t.key);
      for (int32 i = 0; i < 2 && i < QrdValueCount(names); ++i) {
        const qRdrNode* name = QrdValueAt(names, i);
        // A value that is no string leaves its place null without shifting the other: the second
        // name stays in place 1.
        if (name && name->type == QRDR_STRING) record->transitions[t.slot][i] = qEffAnimFind(name->value.s);
      }
    }
    if (qRdrNode* sounds = qRdrFindKey(section, "sounds")) {
      static const char* const kChannels[6] = {"engine", "external", "idle", "skid", "collide", "land"};
      for (int32 c = 0; c < 6; ++c) record->sounds[c] = SoundAfter(sounds, kChannels[c]);
      QrdGetStoredFloats(sounds, "pitch_scale", &record->pitchScale, 1, Where());
      QrdGetStoredFloats(sounds, "volume_scale", &record->volumeScale, 1, Where());
    }
  }
  // Keeps the second friction value below the first when the file has them the other way round: 20
  // and 50 become 20 and 18.
  if (record->friction[1] > record->friction[0]) record->friction[1] = 0.9f * record->friction[0];
  record->massInv = 1.0f / record->mass;
  // The sign in the file is dropped for the smoothing value and for the third number of the pitch
  // and roll sets; the first two numbers keep theirs.
  record->chasSmooth = std::fabs(record->chasSmooth);
  record->chasPitch[2] = std::fabs(record->chasPitch[2]);
  record->chasRoll[2] = std::fabs(record->chasRoll[2]);
}

// ---- Lists ----

const char* VehicleTypeFileName() {
  // Static so that the returned pointer outlives the call; the next call overwrites the text.
  static std::string name;
  name = QrdVariantName(kTypeFile, CfgGetGameIntensity());
  if (name != kTypeFile && qRdrSeekArchive(name.c_str()) == INVALID_HANDLE_VALUE) name = kTypeFile;
  return name.c_str();
}

int32 VehicleTypesRead(qRdrNode* root, int32 networkGame) {
  const qRdrNode* pairs = nullptr;
  // The first list among the root's values is taken as the pairs; values of other kinds before it
  // are passed over.
  for (int32 i = 0; i < QrdValueCount(root) && root->type == QRDR_LIST; ++i) {
    const qRdrNode* e = QrdValueAt(root, i);
    if (e->type == QRDR_LIST) {
      pairs = e;
      break;
    }
  }
  if (!pairs) {
    qERR(QERR_WARNING, "%s holds no list of vehicle types", Where());
    return 0;
  }
  int32 read = 0;
  for (int32 p = 0; p + 1 < QrdValueCount(pairs); p += 2) {
    const qRdrNode* name = QrdValueAt(pairs, p);
    qRdrNode* section = const_cast<qRdrNode*>(QrdValueAt(pairs, p + 1));
    if (name->type != QRDR_STRING || section->type != QRDR_LIST) {
      qERR(QERR_WARNING, "%s: entry %d is not a type name and its section; skipped", Where(), int(p / 2));
      continue;
    }
    // The parentheses zero the record, which VehicleCommonRead relies on. It joins the list before
    // it is read, so the list owns it from the start.
    auto* type = new (std::nothrow) CVehicleCommonData();
    if (!type) break;
    ListAppend(&g.types, type);
    read++;
    VehicleCommonRead(type, section, name->value.s, networkGame);
    // Must come before the loop below, because modeNames has just VTYPE_MAX_MODES rows.
    if (type->modeCount > VTYPE_MAX_MODES) {
      qERR(QERR_WARNING, "%s: %s has %d modes; the first %d are kept", Where(), type->typeName, int(type->modeCount),
           int(VTYPE_MAX_MODES));
      type->modeCount = VTYPE_MAX_MODES;
    }
    for (int32 k = 0; k < type->modeCount; ++k) {
      auto* mode = new (std::nothrow) CVehicleModalData();
      if (!mode) {
        // The type then claims no more modes than have records.
        type->modeCount = k;
        break;
      }
      ListAppend(&g.modes, mode);
      // Values 0 and 1 are the common pair, so mode 0 has its label at 2 and its section at 3, and
      // mode 1 has its section at 5.
      qRdrNode* modeSection = const_cast<qRdrNode*>(QrdValueAt(section, 2 * (k + 1) + 1));
      if (modeSection->type != QRDR_LIST) {
        qERR(QERR_WARNING, "%s: %s mode %d has no section; its defaults are used", Where(), type->typeName, int(k));
        modeSection = nullptr;
      }
      VehicleModalRead(mode, modeSection, type->typeName);
      // The name comes from the section's "mode" value and not from the label before it, so each
      // entry here can be passed to VehicleModeFind.
      CopyName(type->modeNames[k], mode->modeName);
    }
  }
  return read;
}

int32 VehicleTypesLoad(int32 networkGame) {
  std::string opened;
  qRdrNode* root = QrdOpenVariant(kTypeFile, CfgGetGameIntensity(), &opened);
  if (!root) {
    qERR(QERR_WARNING, "Cannot read %s", VehicleTypeFileName());
    return 0;
  }
  // Reports made while reading then name the variant actually opened. The plain name is put back
  // afterwards for callers that hand VehicleTypesRead a tree of their own.
  g_where = opened;
  const int32 read = VehicleTypesRead(root, networkGame);
  g_where = kTypeFile;
  // The tree can go because the records hold copies of its names and numbers, not pointers into
  // it.
  qRdrFree(root);
  return read;
}

// Weapons go first, as they are reached through the type records. Vehicles point into these lists,
// so none may use its records after this call.
void VehicleTypesFree() {
  for (CVehicleCommonData* t = g.types.head; t; t = t->next) FreeWeapons(t);
  ListDeleteAll(&g.types);
  ListDeleteAll(&g.modes);
}

CVehicleCommonData* VehicleTypeListHead() { return g.types.head; }
int32 VehicleTypeCount() { return g.types.count; }
CVehicleModalData* VehicleModeListHead() { return g.modes.head; }
int32 VehicleModeCount() { return g.modes.count; }

CVehicleCommonData* VehicleTypeFind(const char* typeName) {
  if (!typeName) return nullptr;
  for (CVehicleCommonData* t = g.types.head; t; t = t->next) {
    if (std::strcmp(t->typeName, typeName) == 0) return t;
  }
  return nullptr;
}

// Both names are compared because types can share mode names in the one flat list. With duplicates
// the earliest in the file wins.
CVehicleModalData* VehicleModeFind(const char* typeName, const char* modeName) {
  if (!typeName || !modeName) return nullptr;
  for (CVehicleModalData* m = g.modes.head; m; m = m->next) {
    if (std::strcmp(m->typeName, typeName) == 0 && std::strcmp(m->modeName, modeName) == 0) return m;
  }
  return nullptr;
}
