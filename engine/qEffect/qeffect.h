// qEffect: effects (short-lived animated sprites placed in the world) and scripted animations
// (the compiled animation file, its loader and the animation run time).
//
// Owns: the effects table with its data tree, every effect instance (live or pooled), the
// animation table with each animation's lists, sequences, event buffers and extra instances,
// the message table, the module's global block, the 200-entry random table, the skip rotor, the
// effects reduction level, the dispatch table of the sequence events, the activation log with
// its broadcast hook, and the three animation save handlers ("AnimActivation", "RunningAnim",
// "Anim"). Scene nodes the module
// creates (callback nodes, owned lights and sound nodes, copies of root trees, effect copies)
// live in the scene graph's node array and go with it.
//
// Limits: lists of an animation hold at most 255 entries; the compiled file's name is at most
// 128 characters; effect and animation names are compared exactly, with letter case; the
// activation log keeps at most 2^20 records.
//
// Life: qEffInit (engine start) -> qEffSetWorld, qEffLoadEffects, qEffLoadAnims (mission load)
// -> per frame the scene update runs the animations' and effects' action callbacks ->
// qEffFreeAnims / qEffFreeEffects (mission unload) -> qEffShutdown. Diagnostics go to qErrPrintf.
// Main thread only; nothing is locked.
#pragma once

#include "qEffect/qeff_format.h"
#include "qEffect/qeff_types.h"
#include "qtypes.h"

struct vwNode;
struct vClsDIHit;
struct WeaponDef;

enum : int32 {
  QEFF_SAVE_ORDER_ACTIVATION = 50,  // "AnimActivation"
  QEFF_SAVE_ORDER_RUNNING = 51,     // "RunningAnim"
  QEFF_SAVE_ORDER_ANIM = 52,        // "Anim"
  QEFF_ANIM_FILE_NAME_MAX = 128,
};

// ---- Module start (qeff_init) ----

// Clears the effect-instance state, then qEffAnimInit. 0 ("PASSED").
int32 qEffInit();
// The animation half of the start: frees loaded animations, clears the file name, the first 28
// bytes of the global block (loaded .. world) and refValid and zonesValid, sets gravity to -9.8,
// seeds the shared random generator from the clock and fills the random table, and registers
// the three save handlers when saving is enabled.
void qEffAnimInit();
// Frees the effects and the animations; the module is back in its initial state (not started,
// no file name, saving enabled). 0.
int32 qEffShutdown();
int32 qEffIsStarted();
// Whether qEffAnimInit registers the save handlers; on by default.
void qEffSetSavingEnabled(BOOL enabled);

// The 200 random floats in 0..1 (rand / 32767), and the next one (the running index advances by
// one, modulo 200).
const float* qEffRandomTable();
float qEffNextRandom();
// The running index of the random table (events that take several values advance it).
int32* qEffRandomIndex();

// The module's global block (world, reference position, zones, timeLeft, the tables).
qEffModuleBlock* qEffGetBlock();

// ---- Effects (qeff_init, qeff_effects) ----

// Reads the effects table from the data tree at path (found in the open archives) for that world
// and camera, once per mission: 0, or -1 (with a message on the standard error) when the tree
// cannot be read; 0 and nothing when effects are loaded.
int32 qEffLoadEffects(vwNode* world, vwNode* camera, const char* path);
// Frees the table, the data tree and every instance (pooled or still showing), then runs the
// module start (qEffInit), which frees loaded animations too.
void qEffFreeEffects();
// The index of the effect named exactly so, or -1.
int32 qEffFindEffect(const char* name);
// Places an instance of the effect at a world position: it grows, shrinks and goes back to the
// pool after its lifetime. Nothing for an index outside the table, an effect without a usable
// template, or while effects are not loaded.
void qEffSpawnEffect(int32 index, const Vec3* position);
// The first model of a subtree: the node's own, else its children's in order, depth first.
Model3D* qEffFindModel(vwNode* node);
int32 qEffEffectCount();
const qEffEffect* qEffGetEffect(int32 index);  // null outside the table
// Instances made so far (live and pooled) and those in the pool.
int32 qEffInstanceCount();
int32 qEffPooledCount();

// ---- Animation file and loader (qeff_anim_init) ----

// Script keyword: stores the compiled file's name (a data path, resolved inside the data
// folders when read); a name of more than 128 characters is refused with "Animation QBD
// filename too long: %s\n" and the previous name stays.
void AnimSetQBDFile(const char* name);
const char* qEffAnimFileName();  // "" until set
// Script keyword: the presented-frame count plus one, kept for debugging; nothing reads it.
void AnimSetDebugFrame();
int32 qEffAnimDebugFrame();
// 0 stops the file from being read (the mission's world is not from compiled data). Default 1.
void qEffSetAnimFileEnabled(int32 flag);

// Once per mission, after the effects and the sounds: reads and binds the file, creates each
// animation's callback node, attaches the damage triggers and starts the animations that start
// when loaded. The path is not used. 0; nothing while animations are loaded.
int32 qEffLoadAnims(const char* path);
// Tears down what qEffLoadAnims built (instances, lists, buffers, tables, the activation log) and
// deletes the callback nodes; run it before the node array is freed. 0.
int32 qEffFreeAnims();
// Reads and binds the file (the first part of qEffLoadAnims): 0, or -1 when refused. A refusal
// while reading loads nothing; a name that cannot be bound ends the binding and marks the
// animations not bound yet corrupt (state 5).
int32 qEffAnimReadFile();

// A compiled file read whole into memory, not bound to any scene.
struct qEffAnimFile {
  qEffModuleBlock block;  // as stored (its pointer slots null)
  qEffAnim* anims;        // block.animCount records, slot 0 included
  qEffMessage* messages;  // block.messageCount entries, ids 0
  int32 sourceCount;
  qEffSourceEntry* sources;
};
// Reads a whole compiled file from memory: every count and length is held against the bytes
// there. 0, or -1 with the reason in *why (nothing is kept then). With checkSources a listed
// source whose modification time differs refuses the file as stale (missing ones are skipped).
int32 qEffParseAnimFile(const u8* data, size_t size, int32 checkSources, qEffAnimFile* file, const char** why);
// Marks every record whose values or event buffers are bad corrupt (state 5, reported) and
// terminates the names in its event buffers.
void qEffCheckAnimFile(qEffAnimFile* file);
void qEffFreeAnimFile(qEffAnimFile* file);

// The animation record of that exact name in table order (slot 0 too), or null (for null too).
qEffAnim* qEffAnimFind(const char* name);
// The next animation after anim (null: from slot 1) with flag 0x10; null at the end.
qEffAnim* qEffAnimNextFlagged(qEffAnim* anim);
vwNode* qEffAnimGetRootNode(qEffAnim* anim);
// The table record at an index (null outside the table).
qEffAnim* qEffAnimAt(int32 index);
int32 qEffAnimCount();

// Name resolution: the target's subtree, the root's subtree, the owned lights and sound nodes,
// then every node of the scene; exact descriptions. Null when none has it.
vwNode* qEffResolveNodeName(qEffAnim* anim, const char* name);
// Depth first, the node itself and then its children in order.
vwNode* qEffFindInSubtree(vwNode* node, const char* name);
// The index of the owned light (sound node) described so, created when missing; -1 when the
// list is full ("Light list overflow." / "Sound list overflow.") or the node cannot be made.
int32 qEffGetLight(qEffAnim* anim, const char* name);
int32 qEffGetSoundNode(qEffAnim* anim, const char* name);
// Copies the root's tree (models duplicated only when they change over time) and rebinds the
// animation to the copy; clears flag 0x8000. 0 when no copy could be made.
int32 qEffCopyRootTree(qEffAnim* anim, vwNode* root);
// A new extra instance of anim at root (null: on a copy of anim's root tree), not yet in anim's
// chain; null (reported) when it cannot be made.
qEffAnim* qEffAnimNewInstance(qEffAnim* anim, vwNode* root);
// Moves the animation to another root, resolving its names again. 0; -1 for a corrupt
// animation, no node, or a name that is not found (the animation then becomes corrupt).
int32 qEffAnimRebind(qEffAnim* anim, vwNode* root);
// Frees one record's buffers and lists and its chain of extra instances (the record itself is
// the caller's).
void qEffAnimFree(qEffAnim* anim);

// Bounds-checked views of an animation's lists for the event handlers: the node of a node
// index (-100 the root, -200 activation node A, 0 and other negatives none), the sound of a
// sound index, the effects-table index of an effect reference (-1 for none).
vwNode* qEffAnimNodeAt(const qEffAnim* anim, int32 index);
qSndSound* qEffAnimSoundAt(const qEffAnim* anim, int32 index);
int32 qEffAnimEffectAt(const qEffAnim* anim, int32 index);

// ---- Run time (qeff_anim_run) ----

// The activation forms; each returns the instance it started, or null.
// Form 1: start at node (null: the animation's own root), place a root the start put into the
// world at the position and (unless it faces the camera) the orientation, set the vector.
qEffAnim* qEffAnimActivateAt(qEffAnim* anim, vwNode* node, float px, float py, float pz, float rx, float ry,
                             float rz, float vx, float vy, float vz);
// Form 2: as form 1 at the origin without orientation.
qEffAnim* qEffAnimActivate(qEffAnim* anim, vwNode* node, float vx, float vy, float vz);
// Form 3: form 2's placement, node A with its offset (null: zero), the vector (null: zero).
qEffAnim* qEffAnimActivateAtNode(qEffAnim* anim, vwNode* node, vwNode* nodeA, const Vec3* offsetA,
                                 const Vec3* vector);
// Form 4: form 2's placement, nodes A and B with their offsets; the vector stays.
qEffAnim* qEffAnimActivateBetween(qEffAnim* anim, vwNode* node, vwNode* nodeA, const Vec3* offsetA, vwNode* nodeB,
                                  const Vec3* offsetB);

// Reset with node-state restore: 0, or -1 for no animation or a corrupt one.
int32 qEffAnimReset(qEffAnim* anim, vwNode* node);
// Ends a running animation (reset after its delay, or executed). -1 for null, else 0.
int32 qEffAnimStop(qEffAnim* anim);
void qEffAnimSetCallback(qEffAnim* anim, qEffAnimCallback callback, void* userData);
void qEffAnimClearPrerequisites(qEffAnim* anim);
// The world that lights, sound nodes and free-standing roots are added to.
void qEffSetWorld(vwNode* world);
// The player's position, every frame (distance gates).
void qEffSetReferencePosition(const Vec3* position);
// Ignored when the count is 0 or a listed id is 255; otherwise stored for the zone gates.
void qEffSetCameraZones(const vModZoneSet* zones);
// 2 - the effects detail level (0 full detail .. 2 lowest); SEQ_IF reads it.
void qEffSetEffectsReduction(int32 level);
int32 qEffGetEffectsReduction();

// The steps the events and the saved games use.
qEffAnim* qEffAnimStart(qEffAnim* anim, vwNode* node);
int32 qEffAnimResetAt(qEffAnim* anim, vwNode* node, int32 restoreNodes);
int32 qEffAnimFinish(qEffAnim* anim);
int32 qEffAnimPrepare(qEffAnim* anim);
void qEffAnimSaveNodeStates(qEffAnim* anim);
void qEffAnimRestoreNodeStates(qEffAnim* anim);
int32 qEffAnimCheckPrerequisites(qEffAnim* anim);  // 1 when they hold
// Steps one sequence with the frame time in the block's timeLeft: 0, or -1 on corrupt data.
int32 qEffRunSequence(qEffAnim* anim, qEffSequence* seq);
void qEffSequenceRewind(qEffSequence* seq);
// Squared distance from the reference position to the node's world position (0 without one).
float qEffDistanceSqToReference(vwNode* node);
// The three action callbacks of a callback node: the tick, the delay tick and the reset tick.
void qEffAnimTick(vwNode* node);
void qEffAnimDelayTick(vwNode* node);
void qEffAnimResetTick(vwNode* node);
// Makes the animation's callback node ("_<name>", object3d, at its priority) when missing.
vwNode* qEffAnimEnsureCallbackNode(qEffAnim* anim);

// The damage triggers the loader attaches to the target. The hit-animation trigger: hit points
// down by the damage, and at 0 or below a start with form 1 at the animation's root; the hit
// points left. The weapon-hit callback (user value = the animation): the same unless the weapon
// freezes; 0.
float qEffAnimHitTrigger(qEffAnim* anim, float damage);
int32 qEffAnimWeaponHit(void* anim, WeaponDef* weapon, vClsDIHit* hit, float damage);

// Used time of a duration event this frame: the whole timeLeft, except in the frame in which
// sincePrev passes the duration, which uses only the part before it. *done is set once
// sincePrev > duration (>= when atOrPast).
float qEffDurationUsedTime(const qEffSequence* seq, float duration, int32 atOrPast, int32* done);

// ---- Sequence event dispatch ----

// A handler runs one event of a sequence (event points at the sequence's current event; the
// sequence's state is 0 on the event's first frame). It returns the sequence's new state: 2 done
// (the next event runs in the same frame), 1 in progress (called again next frame), 0 only after
// it rewound the sequence (SEQ_LOOP), or -1 for corrupt data. A handler that skips events sets
// seq->current to the head of the event to continue after (or to eventsSize for the end).
using qEffEventHandler = int32 (*)(qEffAnim* anim, qEffSequence* seq, u8* event);
// The handler of a type (null: none yet; the event is then invalid and its animation corrupt).
qEffEventHandler qEffGetEventHandler(int32 type);
// Replaces a type's handler (types 1..40 but 29); returns the previous one, null when refused.
qEffEventHandler qEffSetEventHandler(int32 type, qEffEventHandler handler);
// Puts the built-in handlers back.
void qEffResetEventHandlers();

// Where the screen events draw: the overlay's one-frame flash (a display pixel and an amount
// 0..1), its ripple ring (position, inner and outer radius, amplitude, wavelength, phase) and the
// game's message lines (text, seconds). The defaults are the menu toolkit's; a null member draws
// nothing.
struct qEffScreenOps {
  void (*flash)(u16 colour, double amount);
  void (*ring)(int32 x, int32 y, int32 innerRadius, int32 outerRadius, int32 amplitude, int32 wavelength,
               int32 phase);
  void (*message)(const char* text, float seconds);
};
// Replaces the operations (null: the defaults again).
void qEffSetScreenOps(const qEffScreenOps* ops);
qEffScreenOps qEffGetScreenOps();

// ---- Activation records and the activation log (qeff_anim_log) ----

enum : int32 {
  QEFF_RECORD_SLOT_SIZE = 80,    // one slot of the log, the largest record
  QEFF_LOG_FIRST_ROOM = 1000,    // records the log makes room for at its first record
  QEFF_LOG_LIMIT = 1 << 20,      // records the log keeps at most (80 MiB)
  QEFF_OWNER_CODE_NETWORK = 12,  // the owner code the multiplayer protocol installs
};

// One activation: which animation was started with which form, at which nodes (file indexes of
// the loaded world, -1 for none) and with which values. Stored as 80, 56, 72 or 76 bytes by type.
struct qEffActivationRecord {
  int32 type;                 // 1..4: the activation form
  uint32 id;                  // owner code in bits 24-31, the position in the log in bits 0-23
  char anim[QEFF_NAME_SIZE];  // the animation's name, terminated
  int32 node;                 // the node the start was given
  Vec3 position;              // type 1
  Vec3 orientation;           // type 1, radians
  Vec3 vector;                // types 1 to 3
  int32 nodeA;                // types 3 and 4
  Vec3 offsetA;               // types 3 and 4
  int32 nodeB;                // type 4
  Vec3 offsetB;               // type 4
};

// What an activation form was given, for its activation record.
struct qEffActivationValues {
  Vec3 position;
  Vec3 orientation;
  Vec3 vector;
  vwNode* nodeA;
  Vec3 offsetA;
  vwNode* nodeB;
  Vec3 offsetB;
};

// Receives each record an activation decides to send (the multiplayer protocol's sender).
using qEffBroadcastHook = void (*)(const qEffActivationRecord* record);

// Run by each activation form after its start succeeded (type 1..4 = the form, node = the node
// the start was given). Logs and sends the record as the animation's flags decide: with 0x1000
// the log takes it when 0x2000 is set, with 0x400 the hook gets it when 0x800 is set; otherwise
// both take it unless the start put the root into the world (a free-standing copy), the name is
// empty, or a node given to the start has a world-file index below 1. Past the log's limit a
// record is not logged (reported once); it is still sent.
void qEffLogActivation(qEffAnim* anim, int32 type, vwNode* node, const qEffActivationValues* values);
int32 qEffGetActivationRecordCount();
// The record at a position of the log; null outside it.
const qEffActivationRecord* qEffGetActivationRecord(int32 index);
// 1 when the log holds a record with the same start node and the same name, else 0 (a hash
// lookup, not a walk of the log).
int32 qEffFindActivationRecord(const qEffActivationRecord* record);
// 80, 56, 72 or 76 by type (80 for any other type).
int32 qEffActivationRecordSize(const qEffActivationRecord* record);
// Replays a record: the animation of that name (none: nothing) started with the record's form at
// its nodes. The started instance, or null (also for a node index that names no node of the
// world file). The start logs and sends a record of its own.
qEffAnim* qEffProcessActivationRecord(const qEffActivationRecord* record);
// Resets the record's animation at the record's node: qEffAnimReset's result, -1 without one.
int32 qEffResetActivationRecord(const qEffActivationRecord* record);
// Installs the hook (null: none) and the owner code that new record ids carry.
void qEffSetBroadcastCallback(qEffBroadcastHook hook, int32 ownerCode);
// Frees the log (qEffFreeAnims does it too); the count is 0 again.
void qEffFreeActivationLog();
// Room of the log (0 before its first record), and the limit of records it keeps (tests lower
// it; 0 or less puts QEFF_LOG_LIMIT back).
int32 qEffActivationLogCapacity();
void qEffSetActivationLogLimit(int32 limit);

// The stored form (little-endian, the fields at their offsets, unused bytes 0) into out:
// the record's size, or 0 for a type outside 1..4.
int32 qEffEncodeActivationRecord(const qEffActivationRecord* record, u8 out[QEFF_RECORD_SLOT_SIZE]);
// The one reader of records from outside (saved games, network messages): type 1..4, at least
// the type's size, the name cut to its field and terminated, node indexes -1 or a node loaded
// from the world file, finite values. 0, or -1 with the reason in *why (when not null); the
// record is then untouched.
int32 qEffDecodeActivationRecord(const u8* bytes, int32 size, qEffActivationRecord* record, const char** why);
// A record received from a peer: decoded (refused with a report), ignored when the log holds it,
// else replayed. 1 replayed, 0 ignored (already held, or the replay started nothing), -1 refused.
int32 qEffReceiveActivationRecord(const u8* bytes, int32 size);

// ---- Animation save chunks (qeff_anim_save) ----

// Registers "AnimActivation" (50), "RunningAnim" (51) and "Anim" (52) with the save registry.
void qEffRegisterSaveHandlers();
