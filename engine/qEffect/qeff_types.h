// qEffect records: the animations, their lists and sequences, the module's global block and the
// effects, as the run time keeps them in memory.
//
// The compiled animation file stores the same records in a fixed 32-bit layout (qeff_format.h);
// these are the memory records, read from the file field by field. Every pointer here is a
// run-time value and starts null: nothing stored in a file's pointer slots is ever used. Names
// are zero-terminated within their fields (the reader terminates them).
//
// Lists hold `count` entries; entry 0 of the light and sound-node lists is a placeholder, and
// entry 0 of the restore list, node table and sound references is never bound (its node or
// sound stays null), so index 0 names nothing in an event. Main thread only.
#pragma once

#include "qMath/qmath_types.h"
#include "qModel/qmodel.h"
#include "qtypes.h"

struct vwNode;
struct qSndSound;
struct qEffAnim;

enum : int32 {
  QEFF_NAME_SIZE = 32,         // animation, root, target, sequence, sound, effect, message names
  QEFF_NODE_NAME_SIZE = 36,    // node descriptions in the lists
  QEFF_PREREQ_NODE_SIZE = 28,  // node description of a prerequisite path element
  QEFF_LIST_MAX = 255,         // entries of one list (the counts are 8-bit)
  QEFF_RANDOM_COUNT = 200,     // the module's table of random floats
};

// Animation states (qEffAnim::state).
enum qEffAnimState : s8 {
  ANIM_STATE_RESETTING = 0,      // a reset with a new root is under way
  ANIM_STATE_READY = 1,          // can be started
  ANIM_STATE_RUNNING = 2,        // sequences are being stepped
  ANIM_STATE_EXECUTED = 3,       // ran to its end, no automatic reset
  ANIM_STATE_INVALID = 4,        // disabled; cannot be started
  ANIM_STATE_CORRUPT = 5,        // broken data; never run again
  ANIM_STATE_INVALID_RUNNING = 6,  // disabled while running; becomes 4 when it ends
};

// qEffAnim::flags.
enum : uint32 {
  QEFF_ANIM_DISTANCE_GATE = 0x2,
  QEFF_ANIM_VISIBILITY_GATE = 0x4,  // run only in frames after the target was drawn
  QEFF_ANIM_ZONE_GATE = 0x8,
  QEFF_ANIM_GAME_CALLBACK = 0x10,  // the game attaches its own callback (qEffAnimNextFlagged)
  QEFF_ANIM_RESET_ON_LOAD = 0x20,  // reset when loaded and before each activation
  QEFF_ANIM_RESTORE_NODES = 0x40,  // the reset under way restores the saved node states
  QEFF_ANIM_HAS_VECTOR = 0x80,     // the activation vector is non-zero
  QEFF_ANIM_PLACED = 0x100,        // the start put the root into the world
  QEFF_ANIM_FACES_CAMERA = 0x200,  // the root's subtree holds a camera-facing model
  QEFF_ANIM_DECIDES_SEND = 0x400,
  QEFF_ANIM_SEND = 0x800,
  QEFF_ANIM_DECIDES_LOG = 0x1000,
  QEFF_ANIM_LOG = 0x2000,
  QEFF_ANIM_RESTORED = 0x4000,   // restored from a saved game
  QEFF_ANIM_COPY_ROOT = 0x8000,  // copy the root's node tree when loaded
};

// qEffAnim::activationMode.
enum : u8 {
  QEFF_ACTIVATE_WEAPON_HIT = 0,  // the weapon-hit callback on the target
  QEFF_ACTIVATE_HIT_ANIM = 1,    // the hit-animation trigger on the target
  QEFF_ACTIVATE_BOTH = 2,
  QEFF_ACTIVATE_NONE = 3,
  QEFF_ACTIVATE_ON_LOAD = 4,  // started when loaded
};

// qEffSequence::state.
enum : u8 {
  QEFF_SEQ_DUE = 0,          // the current event waits for its start time
  QEFF_SEQ_IN_PROGRESS = 1,  // the current event runs
  QEFF_SEQ_DONE = 2,
  QEFF_SEQ_WAITING = 3,  // waits to be started (SEQ_START_SEQUENCE)
};

// Event start modes (the clock an event's start time is measured on).
enum : u8 {
  QEFF_START_ANIM = 1,      // the animation's elapsed time
  QEFF_START_SEQUENCE = 2,  // since the sequence's first event started
  QEFF_START_PREVIOUS = 3,  // since the previous event ended
};

// Prerequisite kinds.
enum : u8 {
  QEFF_PREREQ_ANIM = 1,       // another animation has been started since its last reset
  QEFF_PREREQ_NODE = 2,       // the last element of a node path: its active flag
  QEFF_PREREQ_PATH_NODE = 3,  // an earlier element of a node path
};

struct qEffRestoreEntry {
  char name[QEFF_NODE_NAME_SIZE];
  vwNode* node;
  int32 active;       // saved active flag
  int32 wholeMatrix;  // 1: matrix holds the object3d's local matrix, else translate/rotate/scale
  Vec3 translate;
  Vec3 rotate;  // radians
  Vec3 scale;
  Matrix3x4 matrix;
};

struct qEffNodeRef {
  char name[QEFF_NODE_NAME_SIZE];
  vwNode* node;
};

// A light or sound node the animation creates and owns.
struct qEffOwnedNode {
  char name[QEFF_NODE_NAME_SIZE];
  vwNode* node;
  int32 inWorld;  // 1 while added to the module's world
};

struct qEffSoundRef {
  char name[QEFF_NAME_SIZE];
  qSndSound* sound;  // null when no sound of that name is loaded
};

struct qEffEffectRef {
  char name[QEFF_NAME_SIZE];
  int32 effect;  // index in the effects table
};

struct qEffPrerequisite {
  int32 counted;  // 0 mandatory, otherwise counts towards prereqNeeded
  u8 kind;        // QEFF_PREREQ_*
  char animName[QEFF_NAME_SIZE];           // kind 1
  int32 wantActive;                        // kind 2
  char nodeName[QEFF_PREREQ_NODE_SIZE];    // kinds 2 and 3
  qEffAnim* anim;                          // kind 1, bound
  vwNode* node;                            // kinds 2 and 3, bound
};

struct qEffChainSlot {
  int32 stopWithParent;
  qEffAnim* instance;  // started through this slot by events 19 or 24
};

struct qEffMessage {
  char key[QEFF_NAME_SIZE];  // message text name
  int32 id;                  // message number, 0 when unknown
};

struct qEffSequence {
  char name[QEFF_NAME_SIZE];
  u8 state;         // QEFF_SEQ_*
  u8 initialState;  // 0 or 3: the state a rewind gives
  float time;       // seconds since the sequence's first event started
  float sincePrev;  // seconds since the previous event ended
  float loopTime;
  int16 loopCount;
  // Byte offset of the current event in `events` (the file's pointer slot holds an address;
  // an offset survives copies of the buffer). eventsSize means past the last event.
  int32 current;
  u8* events;  // the event buffer, walked through each event's size
  int32 eventsSize;
};

// The user callback: value 0 when all sequences have ended, else the value of SEQ_CALLBACK.
using qEffAnimCallback = void (*)(qEffAnim* anim, void* userData, int32 value);

struct qEffAnim {
  char name[QEFF_NAME_SIZE];      // exact, case-sensitive lookups
  char rootName[QEFF_NAME_SIZE];  // description of the node the animation moves
  vwNode* root;
  char targetName[QEFF_NAME_SIZE];  // gates and damage triggers; may equal the root's
  vwNode* target;
  vwNode* callbackNode;  // object3d "_<name>" whose action drives the animation
  qEffAnimCallback callback;
  void* userData;
  vwNode* nodeA;  // activation node A (forms 3 and 4)
  Vec3 offsetA;
  vwNode* nodeB;  // activation node B (form 4)
  Vec3 offsetB;
  uint32 flags;  // QEFF_ANIM_*
  s8 state;      // qEffAnimState; the stored value is the initial state
  u8 activationMode;
  u8 priority;  // action priority of the callback node, 0..5
  u8 skip;      // frames still to skip before the gates are tested again
  float distMin;     // distance gate: squared distance, lower bound
  float distMax;     // upper bound (exclusive)
  float resetDelay;  // < 0 no automatic reset; -99 one-shot
  float elapsed;     // seconds since the start
  float hitPointsMax;
  float hitPoints;
  Vec3 vector;  // activation vector
  qEffSequence* sequences;
  qEffSequence resetSequence;  // run when the animation is reset
  u8 sequenceCount;
  u8 restoreCount;
  u8 nodeCount;
  u8 lightCount;
  u8 soundNodeCount;
  u8 soundCount;
  u8 effectCount;
  u8 prereqCount;
  u8 prereqNeeded;  // counted prerequisites that must hold
  u8 chainCount;
  qEffRestoreEntry* restoreList;
  qEffNodeRef* nodeTable;
  qEffOwnedNode* lights;
  qEffOwnedNode* soundNodes;
  qEffSoundRef* sounds;
  qEffEffectRef* effects;
  qEffPrerequisite* prereqs;
  qEffChainSlot* chain;
  qEffAnim* next;  // next extra instance of the same animation
  // Room of the two lists that grow at run time (qEffGetLight, qEffGetSoundNode).
  int32 lightCapacity;
  int32 soundNodeCapacity;
};

// The module's global block; the compiled file stores the same layout (60 bytes).
struct qEffModuleBlock {
  int32 loaded;  // 1 while animations are loaded
  void* reserved;
  int16 reservedCount;
  int16 animCount;  // table records, slot 0 (a placeholder, never bound or run) included
  qEffAnim* anims;
  int32 messageCount;
  qEffMessage* messages;
  vwNode* world;  // qEffSetWorld
  float gravity;  // -9.8 from the module start; not read
  int32 refValid;
  int32 zonesValid;
  Vec3 refPos;         // reference position of the distance gates
  vModZoneSet zones;   // zone set of the zone gates
  float timeLeft;      // frame time still to spend by the sequence being stepped
};

// One effect definition of the effects table and, as a copy, one live or pooled instance.
struct qEffEffect {
  int32 index;  // position in the table; -1 when the effect has no usable template
  const char* nodeName;    // the entry's first element (in the kept data tree)
  const char* effectName;  // its "NAME" (in the kept data tree); "" without one
  vwNode* templateNode;  // in an instance: its own copy of the template
  Model3D* model;        // the first model of that node's subtree
  float growTime;
  float growRate;
  float shrinkRate;
  float lifetime;
  float elapsed;
  float scale;
  float nearLimit;  // squared camera distance below which the effect is not shown
  float fullSize;   // squared camera distance from which the effect has its full size
};
