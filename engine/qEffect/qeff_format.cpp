// The field table of the 40 sequence event types and the validator of event buffers.
#include <bit>
#include <cstring>

#include "qEffect/qeff_format.h"

// The stored record sizes, measured from the field functions the reader and the writer share.
static_assert(qeff::StoredSize<qEffSourceEntry>([](auto& io, auto& r) { qeff::SourceFields(io, r); }) ==
              QEFF_FILE_SOURCE_SIZE);
// Pointer slots count as 4 stored bytes whatever the host's pointer size, so these figures are
// unrelated to sizeof. Here 6 pointer slots make 24 bytes and the other fields 36, which gives 60.
static_assert(qeff::StoredSize<qEffModuleBlock>([](auto& io, auto& r) { qeff::BlockFields(io, r); }) ==
              QEFF_FILE_BLOCK_SIZE);
// AnimFields embeds the reset sequence through SequenceFields, so 64 of these 308 bytes are that
// record. A field added to a sequence breaks this check as well as the next one.
static_assert(qeff::StoredSize<qEffAnim>([](auto& io, auto& r) { qeff::AnimFields(io, r); }) ==
              QEFF_FILE_ANIM_SIZE);
static_assert(qeff::StoredSize<qEffSequence>([](auto& io, auto& r) { qeff::SequenceFields(io, r); }) ==
              QEFF_FILE_SEQUENCE_SIZE);
// Only the branch that a default record takes is measured. The two forms in RestoreFields must be
// kept equal by hand: 12 matrix floats are 48 bytes, and three vectors plus 12 reserved bytes are
// also 48.
static_assert(qeff::StoredSize<qEffRestoreEntry>([](auto& io, auto& r) { qeff::RestoreFields(io, r); }) ==
              QEFF_FILE_RESTORE_SIZE);
static_assert(qeff::StoredSize<qEffNodeRef>([](auto& io, auto& r) { qeff::NodeRefFields(io, r); }) ==
              QEFF_FILE_NODE_REF_SIZE);
static_assert(qeff::StoredSize<qEffOwnedNode>([](auto& io, auto& r) { qeff::OwnedFields(io, r); }) ==
              QEFF_FILE_OWNED_SIZE);
static_assert(qeff::StoredSize<qEffSoundRef>([](auto& io, auto& r) { qeff::SoundRefFields(io, r); }) ==
              QEFF_FILE_SOUND_REF_SIZE);
static_assert(qeff::StoredSize<qEffEffectRef>([](auto& io, auto& r) { qeff::EffectRefFields(io, r); }) ==
              QEFF_FILE_EFFECT_REF_SIZE);
// As with the restore entry, one branch is measured. Outside it PrereqFields covers 16 bytes
// (counted, kind with padding, two pointer slots), so the animation form and the node form must
// each fill the remaining 32.
static_assert(qeff::StoredSize<qEffPrerequisite>([](auto& io, auto& r) { qeff::PrereqFields(io, r); }) ==
              QEFF_FILE_PREREQ_SIZE);
static_assert(qeff::StoredSize<qEffChainSlot>([](auto& io, auto& r) { qeff::ChainFields(io, r); }) ==
              QEFF_FILE_CHAIN_SIZE);
static_assert(qeff::StoredSize<qEffMessage>([](auto& io, auto& r) { qeff::MessageFields(io, r); }) ==
              QEFF_FILE_MESSAGE_SIZE);

namespace {

// The kind, role and flags columns of qEffField are all u8, so a constant in the wrong column
// still compiles. The column order is name, offset, kind, role, flags, initial.
constexpr u8 U8 = QEFF_FIELD_U8, I16 = QEFF_FIELD_I16, I32 = QEFF_FIELD_I32, U32 = QEFF_FIELD_U32,
             F32 = QEFF_FIELD_F32, PAIR = QEFF_FIELD_PAIR, VEC3 = QEFF_FIELD_VEC3, NAME = QEFF_FIELD_NAME,
             KEYS = QEFF_FIELD_KEYS;
// SOUND accepts 0 as the first sound reference, while SOUND1 reads 0 as no sound. Picking the
// wrong one changes what a zero in the data means.
constexpr u8 VAL = QEFF_ROLE_VALUE, NODE = QEFF_ROLE_NODE, SOUND = QEFF_ROLE_SOUND,
             SOUND1 = QEFF_ROLE_SOUND_OPTIONAL, EFFECT = QEFF_ROLE_EFFECT, LCACHE = QEFF_ROLE_LIGHT_CACHE,
             SNCACHE = QEFF_ROLE_SOUND_NODE_CACHE, SEQCACHE = QEFF_ROLE_SEQUENCE_CACHE,
             ACACHE = QEFF_ROLE_ANIM_CACHE, CHAIN = QEFF_ROLE_CHAIN, MSG = QEFF_ROLE_MESSAGE,
             KEYOFF = QEFF_ROLE_KEY_OFFSET;
constexpr u8 RT = QEFF_FIELD_RUNTIME;

// Payload fields by type, offsets from the event's start (the head takes 0..11).
constexpr qEffField kPlaySound[] = {
    {"SOUND", 12, I16, SOUND, 0, 0}, {"NODE", 14, I16, NODE, 0, 0}, {"OFFSET", 16, VEC3, VAL, 0, 0}};
// CACHE starts at 0, which names nothing because sound nodes count from 1. FLAGS is a single byte
// at 48 and the next field begins at 52, so bytes 49 to 51 belong to no field.
constexpr qEffField kSoundNode[] = {
    {"SOUND_NODE", 12, NAME, VAL, 0, 0}, {"CACHE", 44, I32, SNCACHE, RT, 0}, {"FLAGS", 48, U8, VAL, 0, 0},
    {"ON", 52, I32, VAL, 0, 0},          {"NODE", 56, I32, NODE, 0, 0},      {"VECTOR", 60, VEC3, VAL, 0, 0}};
constexpr qEffField kSpawnEffect[] = {
    {"EFFECT", 12, I16, EFFECT, 0, 0}, {"NODE", 14, I16, NODE, 0, 0}, {"OFFSET", 16, VEC3, VAL, 0, 0}};
constexpr qEffField kLight[] = {
    {"LIGHT", 12, NAME, VAL, 0, 0},      {"CACHE", 44, I32, LCACHE, RT, 0},   {"FLAGS", 48, U32, VAL, 0, 0},
    {"ON", 52, I32, VAL, 0, 0},          {"POINT_SOURCE", 56, I32, VAL, 0, 0}, {"DIRECTIONAL", 60, I32, VAL, 0, 0},
    {"SATURATED", 64, I32, VAL, 0, 0},   {"NODE", 68, I32, NODE, 0, 0},        {"POSITION", 72, VEC3, VAL, 0, 0},
    {"ORIENTATION", 84, VEC3, VAL, 0, 0}, {"RANGE1", 96, F32, VAL, 0, 0},      {"RANGE2", 100, F32, VAL, 0, 0},
    {"COLOR", 104, VEC3, VAL, 0, 0},     {"AMBIENT", 116, F32, VAL, 0, 0},     {"DIFFUSE", 120, F32, VAL, 0, 0}};
// The authored rates and their CURRENT_ counterparts sit side by side in the event, so the buffer
// carries run-time state and cannot be shared as constant data between running copies.
constexpr qEffField kFadeLight[] = {{"LIGHT", 12, NAME, VAL, 0, 0},
                                    {"CACHE", 44, I32, LCACHE, RT, 0},
                                    {"RANGE_RATES", 48, PAIR, VAL, 0, 0},
                                    {"RANGE_RATE_CHANGES", 56, PAIR, VAL, 0, 0},
                                    {"CURRENT_RANGE_RATES", 64, PAIR, VAL, RT, 0},
                                    {"COLOR_RATES", 72, VEC3, VAL, 0, 0},
                                    {"COLOR_RATE_CHANGES", 84, VEC3, VAL, 0, 0},
                                    {"CURRENT_COLOR_RATES", 96, VEC3, VAL, RT, 0},
                                    {"DURATION", 108, F32, VAL, 0, 0}};
// The last field ends at byte 18 while the type's size is 20. Every size in the type table is a
// multiple of 4, and the gap at the end belongs to no field.
constexpr qEffField kNodeActive[] = {{"VALUE", 12, I32, VAL, 0, 0}, {"NODE", 16, I16, NODE, 0, 0}};
constexpr qEffField kPosition[] = {{"FLAGS", 12, U8, VAL, 0, 0},
                                   {"VECTOR", 16, VEC3, VAL, 0, 0},
                                   {"NODE", 28, I16, NODE, 0, 0},
                                   {"REFERENCE", 30, I16, NODE, 0, 0}};
constexpr qEffField kScale[] = {{"VECTOR", 12, VEC3, VAL, 0, 0}, {"NODE", 24, I16, NODE, 0, 0}};
constexpr qEffField kOrientation[] = {{"FLAGS", 12, U32, VAL, 0, 0},
                                      {"ANGLES", 16, VEC3, VAL, 0, 0},
                                      {"NODE", 28, I16, NODE, 0, 0},
                                      {"SOURCE", 30, I16, NODE, 0, 0}};
// SEQUENCE_CACHE starts at -1 because 0 is a real sequence index, whereas SOUND may default to 0
// since its role counts from 1. The cache is an int16 here but an int32 in kSequenceControl, so
// its width must be taken from the field's kind.
constexpr qEffField kBallistic[] = {{"FLAGS", 12, U32, VAL, 0, 0},
                                    {"NODE", 16, I16, NODE, 0, 0},
                                    {"GRAVITY", 24, F32, VAL, 0, 0},
                                    {"FADE_RATE", 28, F32, VAL, 0, 0},
                                    {"HEADING", 32, PAIR, VAL, 0, 0},
                                    {"ELEVATION", 40, PAIR, VAL, 0, 0},
                                    {"SPEED", 48, PAIR, VAL, 0, 0},
                                    {"ACCELERATION_RANGE", 56, PAIR, VAL, 0, 0},
                                    {"VELOCITY", 64, VEC3, VAL, 0, 0},
                                    {"ACCELERATION", 76, VEC3, VAL, 0, 0},
                                    {"CURRENT_VELOCITY", 88, VEC3, VAL, RT, 0},
                                    {"CURRENT_ACCELERATION", 100, VEC3, VAL, RT, 0},
                                    {"DIRECTION", 112, VEC3, VAL, RT, 0},
                                    {"TUMBLE", 124, F32, VAL, 0, 0},
                                    {"TUMBLE_CHANGE", 128, F32, VAL, 0, 0},
                                    {"CURRENT_TUMBLE", 132, F32, VAL, RT, 0},
                                    {"SPIN", 136, VEC3, VAL, 0, 0},
                                    {"SPIN_CHANGE", 148, VEC3, VAL, 0, 0},
                                    {"CURRENT_SPIN", 160, VEC3, VAL, RT, 0},
                                    {"SCALE_RATE", 172, VEC3, VAL, 0, 0},
                                    {"SCALE_RATE_CHANGE", 184, VEC3, VAL, 0, 0},
                                    {"CURRENT_SCALE_RATE", 196, VEC3, VAL, RT, 0},
                                    {"SEQUENCE", 208, NAME, VAL, 0, 0},
                                    {"SEQUENCE_CACHE", 240, I16, SEQCACHE, RT, -1},
                                    {"SOUND", 242, I16, SOUND1, 0, 0},
                                    {"FULL_VOLUME_SPEED", 244, F32, VAL, 0, 0},
                                    {"DURATION", 248, F32, VAL, 0, 0}};
constexpr qEffField kInterpolate[] = {{"FLAGS", 12, U8, VAL, 0, 0},
                                      {"NODE", 16, I32, NODE, 0, 0},
                                      {"FADE", 20, VEC3, VAL, 0, 0},
                                      {"TRANSLATE_START", 32, VEC3, VAL, 0, 0},
                                      {"TRANSLATE_END", 44, VEC3, VAL, 0, 0},
                                      {"TRANSLATE_RATE", 56, VEC3, VAL, 0, 0},
                                      {"ROTATE_START", 68, VEC3, VAL, 0, 0},
                                      {"ROTATE_END", 80, VEC3, VAL, 0, 0},
                                      {"ROTATE_RATE", 92, VEC3, VAL, 0, 0},
                                      {"SCALE_START", 104, VEC3, VAL, 0, 0},
                                      {"SCALE_END", 116, VEC3, VAL, 0, 0},
                                      {"SCALE_RATE", 128, VEC3, VAL, 0, 0},
                                      {"DURATION", 140, F32, VAL, 0, 0}};
// KEY_OFFSET starts at 32, the position of the first key. CheckKeys reads this field by the
// literal offset 24, so moving it here means changing it there too.
constexpr qEffField kKeyframes[] = {{"NODE", 12, I32, NODE, 0, 0},
                                    {"KEY_TIME", 20, F32, VAL, RT, 0},
                                    {"KEY_OFFSET", 24, I32, KEYOFF, RT, QEFF_KEYS_OFFSET},
                                    {"KEY_COUNTER", 28, I32, VAL, RT, 0},
                                    {"KEYS", 32, KEYS, VAL, 0, 0}};
constexpr qEffField kOpacity[] = {{"ON", 12, I16, VAL, 0, 0},
                                  {"SET_VALUE", 14, I16, VAL, 0, 0},
                                  {"OPACITY", 16, F32, VAL, 0, 0},
                                  {"NODE", 20, I16, NODE, 0, 0}};
constexpr qEffField kFadeOpacity[] = {{"NODE", 12, I32, NODE, 0, 0},        {"ON_START", 16, I16, VAL, 0, 0},
                                      {"ON_END", 18, I16, VAL, 0, 0},       {"FROM", 20, F32, VAL, 0, 0},
                                      {"TO", 24, F32, VAL, 0, 0},          {"RATE", 28, F32, VAL, 0, 0},
                                      {"DURATION", 32, F32, VAL, 0, 0}};
// Used by both ADD_CHILD and REMOVE_CHILD, so a change to this layout affects both events.
constexpr qEffField kChild[] = {{"PARENT", 12, I16, NODE, 0, 0}, {"CHILD", 14, I16, NODE, 0, 0}};
constexpr qEffField kCycleTexture[] = {
    {"FLAGS", 12, U8, VAL, 0, 0}, {"NODE", 16, I16, NODE, 0, 0}, {"FRAME", 18, I16, VAL, 0, 0}};
// Each fraction is a triple, followed by one run-time float that holds its current value: 48 to 59
// and then 60 for the start, 64 to 75 and then 76 for the end.
constexpr qEffField kBeam[] = {{"FLAGS", 12, U32, VAL, 0, 0},
                               {"NODE", 16, I16, NODE, 0, 0},
                               {"FROM", 18, I16, NODE, 0, 0},
                               {"TO", 20, I16, NODE, 0, 0},
                               {"FROM_OFFSET", 24, VEC3, VAL, 0, 0},
                               {"TO_OFFSET", 36, VEC3, VAL, 0, 0},
                               {"START_FRACTION", 48, VEC3, VAL, 0, 0},
                               {"CURRENT_START", 60, F32, VAL, RT, 0},
                               {"END_FRACTION", 64, VEC3, VAL, 0, 0},
                               {"CURRENT_END", 76, F32, VAL, RT, 0},
                               {"DURATION", 80, F32, VAL, 0, 0},
                               {"MIN_LENGTH", 84, F32, VAL, 0, 0}};
// CHAIN is not a run-time field, yet it needs -1 as its default: slot 0 is a real slot, so a
// default of 0 would select it. ANIM_CACHE can start at 0 because animation indexes count from 1.
constexpr qEffField kActivateBetween[] = {{"FLAGS", 12, U32, VAL, 0, 0},
                                          {"ANIM", 16, NAME, VAL, 0, 0},
                                          {"ANIM_CACHE", 48, I16, ACACHE, RT, 0},
                                          {"CHAIN", 50, I16, CHAIN, 0, -1},
                                          {"NODE_A", 52, I16, NODE, 0, 0},
                                          {"NODE_B", 54, I16, NODE, 0, 0},
                                          {"OFFSET_A", 56, VEC3, VAL, 0, 0},
                                          {"OFFSET_B", 68, VEC3, VAL, 0, 0}};
constexpr qEffField kCamera[] = {{"FLAGS", 12, U8, VAL, 0, 0},    {"NODE", 16, I32, NODE, 0, 0},
                                 {"NEAR", 20, F32, VAL, 0, 0},    {"FAR", 24, F32, VAL, 0, 0},
                                 {"LOD", 28, F32, VAL, 0, 0},     {"HFOV", 32, F32, VAL, 0, 0},
                                 {"VFOV", 36, F32, VAL, 0, 0},    {"HZOOM", 40, F32, VAL, 0, 0},
                                 {"VZOOM", 44, F32, VAL, 0, 0}};
// The same lens values as kCamera, but each widened from one float to three, so the offsets
// advance by 12 (20, 32, 44 and on to 92) and DURATION lands at 104.
constexpr qEffField kInterpolateCamera[] = {{"FLAGS", 12, U8, VAL, 0, 0},   {"NODE", 16, I32, NODE, 0, 0},
                                            {"NEAR", 20, VEC3, VAL, 0, 0},  {"FAR", 32, VEC3, VAL, 0, 0},
                                            {"LOD", 44, VEC3, VAL, 0, 0},   {"HFOV", 56, VEC3, VAL, 0, 0},
                                            {"VFOV", 68, VEC3, VAL, 0, 0},  {"HZOOM", 80, VEC3, VAL, 0, 0},
                                            {"VZOOM", 92, VEC3, VAL, 0, 0}, {"DURATION", 104, F32, VAL, 0, 0}};
constexpr qEffField kSequenceControl[] = {{"SEQUENCE", 12, NAME, VAL, 0, 0},
                                          {"SEQUENCE_CACHE", 44, I32, SEQCACHE, RT, -1}};
// ANIM_CACHE and CHAIN have the same offsets, 48 and 50, as in kActivateBetween, but the name and
// the flags do not: here ANIM is at 12 and FLAGS is an int16 at 46.
constexpr qEffField kActivate[] = {{"ANIM", 12, NAME, VAL, 0, 0},         {"NODE", 44, I16, NODE, 0, 0},
                                   {"FLAGS", 46, I16, VAL, 0, 0},         {"ANIM_CACHE", 48, I16, ACACHE, RT, 0},
                                   {"CHAIN", 50, I16, CHAIN, 0, -1},      {"REFERENCE", 52, I16, NODE, 0, 0},
                                   {"VECTOR", 56, VEC3, VAL, 0, 0},       {"ORIENTATION", 68, VEC3, VAL, 0, 0}};
// Three types share this layout: STOP_ANIM, RESET_ANIM and DISABLE_ANIM. The cache takes a full
// int32 here, unlike the int16 in the two activating events.
constexpr qEffField kAnimControl[] = {{"ANIM", 12, NAME, VAL, 0, 0}, {"ANIM_CACHE", 44, I32, ACACHE, RT, 0}};
// The fields start at 44, so bytes 12 to 43 have no entry and the validator neither checks nor
// changes them.
constexpr qEffField kFog[] = {{"FLAGS", 44, U8, VAL, 0, 0},     {"STATE", 48, I32, VAL, 0, 0},
                              {"COLOR", 52, VEC3, VAL, 0, 0},   {"ALTITUDE", 64, PAIR, VAL, 0, 0},
                              {"RANGE", 72, PAIR, VAL, 0, 0}};
// COUNT and SECONDS overlap at byte 16 on purpose. Code that walks the fields has to ask
// qEffFieldApplies which of the two is meant, or it will read float bits as a count.
constexpr qEffField kLoop[] = {{"FLAGS", 12, U32, VAL, 0, 0},
                               {"COUNT", 16, I16, VAL, QEFF_FIELD_LOOP_COUNT, 0},
                               {"SECONDS", 16, F32, VAL, QEFF_FIELD_LOOP_SECONDS, 0}};
// Serves IF and ELSE_IF. VALUE and LEVEL share the word at 20 in the same way as the two loop
// readings. Neither is an index, so the validator need not know which one applies.
constexpr qEffField kIf[] = {{"FLAGS", 12, U32, VAL, 0, 0},
                             {"NODE", 16, I32, NODE, 0, 0},
                             {"VALUE", 20, F32, VAL, QEFF_FIELD_IF_VALUE, 0},
                             {"LEVEL", 20, I32, VAL, QEFF_FIELD_IF_LEVEL, 0}};
constexpr qEffField kCallback[] = {{"VALUE", 12, I32, VAL, 0, 0}};
constexpr qEffField kScreenTint[] = {{"RED", 12, VEC3, VAL, 0, 0},
                                     {"GREEN", 24, VEC3, VAL, 0, 0},
                                     {"BLUE", 36, VEC3, VAL, 0, 0},
                                     {"AMOUNT", 48, VEC3, VAL, 0, 0},
                                     {"DURATION", 60, F32, VAL, 0, 0}};
constexpr qEffField kScreenRing[] = {{"FLAGS", 12, I16, VAL, 0, 0},       {"NODE", 14, I16, NODE, 0, 0},
                                     {"OFFSET", 16, VEC3, VAL, 0, 0},     {"X", 28, VEC3, VAL, 0, 0},
                                     {"Y", 40, VEC3, VAL, 0, 0},          {"SIZES", 52, PAIR, VAL, 0, 0},
                                     {"RING1", 60, VEC3, VAL, 0, 0},      {"RING2", 72, VEC3, VAL, 0, 0},
                                     {"RING3", 84, VEC3, VAL, 0, 0},      {"RING4", 96, VEC3, VAL, 0, 0},
                                     {"DURATION", 108, F32, VAL, 0, 0}};
// Message indexes count from 0, so the default of 0 names the first message, and only a negative
// value names none.
constexpr qEffField kMessage[] = {{"MESSAGE", 12, I32, MSG, 0, 0}};

// The array length is deduced, so fieldCount follows the field list when an entry is added or
// removed. Only the pointer is stored, so the fields must be a static array such as those above.
template <size_t N>
constexpr qEffEventType Type(const char* name, int32 size, const qEffField (&fields)[N]) {
  return qEffEventType{name, size, fields, int32(N)};
}
// For events that are only a head. The field count of 0 keeps every field loop from touching the
// null pointer.
constexpr qEffEventType Bare(const char* name) { return qEffEventType{name, QEFF_EVENT_HEAD_SIZE, nullptr, 0}; }

// The position in this array is the type number, so rows must follow the order of qEffEventTypeId.
// The empty rows at 0 and 29 are placeholders: without the second one LOOP would slide from 30 to
// 29 and every later type with it. The names are also what qEffFindEventType searches.
constexpr qEffEventType kTypes[QEFF_EVENT_TYPES + 1] = {
    {nullptr, 0, nullptr, 0},
    Type("PLAY_SOUND", 28, kPlaySound),
    Type("SOUND_NODE", 72, kSoundNode),
    Type("SPAWN_EFFECT", 28, kSpawnEffect),
    Type("LIGHT", 124, kLight),
    Type("FADE_LIGHT", 112, kFadeLight),
    Type("NODE_ACTIVE", 20, kNodeActive),
    Type("POSITION", 32, kPosition),
    Type("SCALE", 28, kScale),
    Type("ORIENTATION", 32, kOrientation),
    Type("BALLISTIC", 252, kBallistic),
    Type("INTERPOLATE", 144, kInterpolate),
    Type("KEYFRAMES", QEFF_KEYS_OFFSET, kKeyframes),
    Type("OPACITY", 24, kOpacity),
    Type("FADE_OPACITY", 36, kFadeOpacity),
    Type("ADD_CHILD", 16, kChild),
    Type("REMOVE_CHILD", 16, kChild),
    Type("CYCLE_TEXTURE", 20, kCycleTexture),
    Type("BEAM", 88, kBeam),
    Type("ACTIVATE_BETWEEN", 80, kActivateBetween),
    Type("CAMERA", 48, kCamera),
    Type("INTERPOLATE_CAMERA", 108, kInterpolateCamera),
    Type("START_SEQUENCE", 48, kSequenceControl),
    Type("END_SEQUENCE", 48, kSequenceControl),
    Type("ACTIVATE", 80, kActivate),
    Type("STOP_ANIM", 48, kAnimControl),
    Type("RESET_ANIM", 48, kAnimControl),
    Type("DISABLE_ANIM", 48, kAnimControl),
    Type("FOG", 80, kFog),
    {nullptr, 0, nullptr, 0},
    Type("LOOP", 20, kLoop),
    Type("IF", 24, kIf),
    Bare("ELSE"),
    Type("ELSE_IF", 24, kIf),
    Bare("END_IF"),
    Type("CALLBACK", 16, kCallback),
    Type("SCREEN_TINT", 64, kScreenTint),
    Type("SCREEN_RING", 112, kScreenRing),
    Type("MESSAGE", 16, kMessage),
    Bare("NOP"),
    Bare("NOP2"),
};

// Every field lies inside its type's size (the keys of SEQ_KEYFRAMES follow it).
constexpr int32 FieldBytes(u8 kind) {
  switch (kind) {
    case QEFF_FIELD_U8:
      return 1;
    case QEFF_FIELD_I16:
      return 2;
    case QEFF_FIELD_PAIR:
      return 8;
    case QEFF_FIELD_VEC3:
      return 12;
    case QEFF_FIELD_NAME:
      return QEFF_NAME_SIZE;
    // The keys have no fixed length, so they count as 0 here. That lets the KEYS field sit at
    // offset 32 of a type whose size is 32, and CheckKeys measures the real length later.
    case QEFF_FIELD_KEYS:
      return 0;
    // Covers I32, U32 and F32. A new kind of another width needs its own case, otherwise FieldsFit
    // would measure it as 4 bytes.
    default:
      return 4;
  }
}
// A string comparison that can run at compile time, which std::strcmp cannot be relied on to do.
// Neither pointer may be null.
constexpr bool Same(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) ++a, ++b;
  // The loop stops at the first difference or at the end of both strings, so the characters are
  // equal here only if both are terminators. "AT" against "ANIM" stops at T and N and gives false.
  return *a == *b;
}
// The text form names the head's start time and clock AT and START.
constexpr bool FieldsFit() {
  // The rows without a name have a field count of 0, so their null field pointer is never read.
  for (const qEffEventType& t : kTypes) {
    for (int32 i = 0; i < t.fieldCount; ++i) {
      const qEffField& f = t.fields[i];
      if (Same(f.name, "AT") || Same(f.name, "START")) return false;
      // In BALLISTIC, DURATION ends at 248 + 4 = 252, exactly the type's size, and passes.
      // Overlapping fields are not rejected, because the LOOP and IF readings share a word by
      // design.
      if (f.offset < QEFF_EVENT_HEAD_SIZE || f.offset + FieldBytes(f.kind) > t.size) return false;
    }
  }
  return true;
}
// The validator depends on this: once an event is at least as large as its type, every fixed field
// can be read without a bounds check of its own.
static_assert(FieldsFit(), "a payload field lies outside its event or takes a head key");

// The value of an index field; fields that are not indexes are never asked.
int32 IndexValue(const u8* ev, const qEffField& f) {
  switch (f.kind) {
    // The value is sign-extended, so a stored -1 or -100 stays negative and counts as naming
    // nothing. Read as unsigned, -1 would become 65535 and fail the range check.
    case QEFF_FIELD_I16:
      return qEffEvI16(ev, f.offset);
    case QEFF_FIELD_U8:
      return ev[f.offset];
    default:
      return qEffEvI32(ev, f.offset);
  }
}

// The lowest value that names an entry, and the list's size.
bool IndexRange(u8 role, const qEffIndexLimits& l, int32* low, int32* count) {
  switch (role) {
    // Entry 0 is counted in the list size but means no node. With 5 nodes the indexes that name
    // one are 1 to 4.
    case QEFF_ROLE_NODE:
      *low = 1, *count = l.nodes;
      return true;
    case QEFF_ROLE_SOUND:
      *low = 0, *count = l.sounds;
      return true;
    case QEFF_ROLE_SOUND_OPTIONAL:
      *low = 1, *count = l.sounds;
      return true;
    case QEFF_ROLE_EFFECT:
      *low = 0, *count = l.effects;
      return true;
    case QEFF_ROLE_LIGHT_CACHE:
      *low = 1, *count = l.lights;
      return true;
    case QEFF_ROLE_SOUND_NODE_CACHE:
      *low = 1, *count = l.soundNodes;
      return true;
    case QEFF_ROLE_SEQUENCE_CACHE:
      *low = 0, *count = l.sequences;
      return true;
    // The count here is the module's animation table, not a list of the animation that owns the
    // event. The same holds for messages; the other limits belong to the animation.
    case QEFF_ROLE_ANIM_CACHE:
      *low = 1, *count = l.anims;
      return true;
    case QEFF_ROLE_CHAIN:
      *low = 0, *count = l.chain;
      return true;
    case QEFF_ROLE_MESSAGE:
      *low = 0, *count = l.messages;
      return true;
    // Plain values and the key offset end here, with low and count left unset, so the caller must
    // test the result first. The key offset is checked by CheckKeys instead.
    default:
      return false;
  }
}

// Called only after IndexRange has accepted the role, so the default text is a fallback. A new
// index role needs a case in both functions. The texts are literals, so the caller may keep the
// pointer.
const char* RoleName(u8 role) {
  switch (role) {
    case QEFF_ROLE_NODE:
      return "node index outside the node table";
    case QEFF_ROLE_SOUND:
    case QEFF_ROLE_SOUND_OPTIONAL:
      return "sound index outside the sound references";
    case QEFF_ROLE_EFFECT:
      return "effect index outside the effect references";
    case QEFF_ROLE_LIGHT_CACHE:
      return "light index outside the lights";
    case QEFF_ROLE_SOUND_NODE_CACHE:
      return "sound-node index outside the sound nodes";
    case QEFF_ROLE_SEQUENCE_CACHE:
      return "sequence index outside the sequences";
    case QEFF_ROLE_ANIM_CACHE:
      return "animation index outside the animation table";
    case QEFF_ROLE_CHAIN:
      return "chain slot outside the chained-animation slots";
    case QEFF_ROLE_MESSAGE:
      return "message index outside the message table";
    default:
      return "bad index";
  }
}

// The keys of a SEQ_KEYFRAMES event fill it exactly; the current-key offset is one of their
// boundaries (the end included: all keys spent).
const char* CheckKeys(const u8* ev, int32 size) {
  const int32 current = qEffEvI32(ev, 24);
  // The first boundary is counted before the walk, because the loop tests only the ends of keys.
  // This also lets an event with no keys, 32 bytes long, pass with its initial offset.
  bool currentSeen = current == QEFF_KEYS_OFFSET;
  int32 at = QEFF_KEYS_OFFSET;
  while (at < size) {
    // The channel flags decide the key's length, so the key head must be present before they are
    // read.
    if (size - at < QEFF_KEY_HEAD_SIZE) return "key frame cut short";
    const int32 keySize = qEffKeySize(qEffEvU32(ev, at));
    // Comparing with the remaining bytes avoids a sum that could overflow. A key takes 12 to 96
    // bytes, so the walk always advances.
    if (keySize > size - at) return "key frame cut short";
    at += keySize;
    // Tested after the step, so that the end of the last key counts too. With one translation key
    // (12 + 28 = 40 bytes) in a 72-byte event the valid offsets are 32 and 72; 50 would be
    // refused.
    if (current == at) currentSeen = true;
  }
  return currentSeen ? nullptr : "current key offset is not a key boundary";
}

}  // namespace

// A result that is not null does not mean the type exists: 0 and 29 return a row whose name is
// null, so callers test both. The row is static and is never freed.
const qEffEventType* qEffGetEventType(int32 type) {
  return type >= 0 && type <= QEFF_EVENT_TYPES ? &kTypes[type] : nullptr;
}

int32 qEffFindEventType(const char* name) {
  if (name == nullptr) return 0;
  // The prefix is removed once and the comparison is case-sensitive: "SEQ_IF" becomes "IF" and
  // gives 31, while "if" gives 0.
  if (std::strncmp(name, "SEQ_", 4) == 0) name += 4;
  for (int32 t = 1; t <= QEFF_EVENT_TYPES; ++t) {
    // The null test must come first, since row 29 lies inside the searched range and strcmp may
    // not be given a null pointer.
    if (kTypes[t].name != nullptr && std::strcmp(kTypes[t].name, name) == 0) return t;
  }
  return 0;
}

int32 qEffFieldApplies(const qEffField* field, const u8* event) {
  if (field == nullptr) return 0;
  // The word at 12 is read for any type, even where it holds something else, but it matters only
  // for fields with a reading flag. The event must therefore be at least 16 bytes long. A null
  // event acts as flags 0, which selects COUNT and VALUE.
  const uint32 flags = event != nullptr ? qEffEvU32(event, 12) : 0;
  // Flag 1 wins over flag 2: flags 2 select seconds, while 0, 1 and 3 all select the count.
  const bool onlySeconds = (flags & 2u) != 0 && (flags & 1u) == 0;
  // SEQ_IF tests its conditions in the order 1, 2, 8, 0x10, 4: only flag 4 alone reads a level.
  const bool level = (flags & 0x1Bu) == 0 && (flags & 4u) != 0;
  if (field->flags & QEFF_FIELD_LOOP_COUNT) return !onlySeconds;
  if (field->flags & QEFF_FIELD_LOOP_SECONDS) return onlySeconds;
  // Flags 4 select the level. Flags 5 select the value, because condition 1 is tested before
  // condition 4, and flags 0 select it too.
  if (field->flags & QEFF_FIELD_IF_VALUE) return !level;
  if (field->flags & QEFF_FIELD_IF_LEVEL) return level;
  return 1;
}

int32 qEffKeySize(uint32 channels) {
  // Bits above the three channels are masked off, so stray flags cannot enlarge a key. Channels 5
  // (translation and scale) give 12 + 2 * 28 = 68 bytes, and 0 gives the bare head of 12.
  return QEFF_KEY_HEAD_SIZE + QEFF_KEY_BLOCK_SIZE * std::popcount(channels & 7u);
}

qEffIndexLimits qEffLimitsOf(const qEffAnim* a, int32 animCount, int32 messageCount) {
  // The zeros matter when no animation is given: all its lists then count as empty, and any index
  // that would name an entry in them is refused.
  qEffIndexLimits l{};
  if (a != nullptr) {
    l.nodes = a->nodeCount;
    l.sounds = a->soundCount;
    l.effects = a->effectCount;
    l.lights = a->lightCount;
    l.soundNodes = a->soundNodeCount;
    l.sequences = a->sequenceCount;
    l.chain = a->chainCount;
  }
  l.anims = animCount;
  l.messages = messageCount;
  return l;
}

const char* qEffValidateEvents(u8* events, int32 size, const qEffIndexLimits* limits, int32* at) {
  const qEffIndexLimits none{};
  // Null limits mean empty lists, not unchecked ones: fields that name nothing still pass, and the
  // rest are refused.
  const qEffIndexLimits& l = limits != nullptr ? *limits : none;
  // An empty buffer is valid even when its pointer is null. In that case the loop does not run and
  // *at is left as it was.
  if (size < 0 || (size > 0 && events == nullptr)) {
    if (at) *at = 0;
    return "event buffer size out of range";
  }
  for (int32 pos = 0; pos < size;) {
    // Set before any check, so that every failure below reports the start of its event. After
    // success it holds the start of the last event, so it has meaning only together with a
    // returned reason.
    if (at) *at = pos;
    u8* const ev = events + pos;
    if (size - pos < QEFF_EVENT_HEAD_SIZE) return "event head cut short";
    const int32 evSize = qEffEvSize(ev);
    // The lower bound also guarantees progress, since a size of 0 would keep the walk on the same
    // event for ever. The upper bound is compared with the remaining bytes, so a huge stored size
    // cannot overflow pos.
    if (evSize < QEFF_EVENT_HEAD_SIZE || evSize > size - pos) return "event size outside the buffer";
    const int32 type = ev[0];
    const qEffEventType* t = qEffGetEventType(type);
    if (t != nullptr && t->name != nullptr) {
      // A larger event is accepted: KEYFRAMES relies on this for its keys. Fields are looked up
      // only after this check, because they are reached by fixed offsets.
      if (evSize < t->size) return "event smaller than its type";
      for (int32 i = 0; i < t->fieldCount; ++i) {
        const qEffField& f = t->fields[i];
        if (f.kind == QEFF_FIELD_NAME) {
          // Handlers read names as C strings straight from the buffer, so the last byte is forced
          // to zero. For a name at 12 that is byte 43, and a name filling all 32 bytes loses its
          // last character. This is why the buffer must be writable.
          ev[f.offset + QEFF_NAME_SIZE - 1] = 0;
          continue;
        }
        if (f.kind == QEFF_FIELD_KEYS) {
          if (const char* why = CheckKeys(ev, evSize)) return why;
          continue;
        }
        int32 low = 0, count = 0;
        if (!IndexRange(f.role, l, &low, &count)) continue;
        const int32 v = IndexValue(ev, f);
        // Values below the lowest index pass as naming nothing. With 5 nodes, 4, 0 and -100 pass
        // and 5 is refused. Cached run-time indexes are checked in the same way, so a stale one is
        // caught as well.
        if (v >= low && v >= count) return RoleName(f.role);
      }
    }
    // The step uses the event's own size, not the type's, which is what carries the walk past key
    // frames and over types without a table entry.
    pos += evSize;
  }
  return nullptr;
}
