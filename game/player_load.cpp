// player_load: the mission's vehicles set up from the tuning, type and instance files, and torn
// down again; movers, checkpoints, the tint overlays and the player-side values.
#include "game/player_load.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/ai_net.h"
#include "game/cfg.h"
#include "game/hud.h"
#include "game/map.h"
#include "game/menu_states.h"
#include "game/mission.h"
#include "game/node_marks.h"
#include "game/node_ops.h"
#include "game/pickup.h"
#include "game/player_camera.h"
#include "game/qrd_values.h"
#include "game/vehicle.h"
#include "game/vehicle_collision.h"
#include "game/vehicle_damage.h"
#include "game/vehicle_modes.h"
#include "game/vehicle_types.h"
#include "game/vehicle_update.h"
#include "gui/gui_effects.h"
#include "gui/gui_overlay.h"
#include "qClass/cls_copy.h"
#include "qClass/qclass.h"
#include "qEffect/qeffect.h"
#include "qError/qerror.h"
#include "qMath/qmath.h"
#include "qModel/vmod_init.h"
#include "qReader/qreader.h"
#include "qRender/qrndr_scene.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "qWeapon/qweapon.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;

// A full-view tint of the 3D view, drawn over each viewport of the overlay list.
class CTintOverlay : public CGuiOverlayEffect {
 public:
  // Hidden from the start; only PlayerShowBlueTint and PlayerShowGreenTint switch a tint on.
  explicit CTintOverlay(bool blue) : blue_(blue) { Show(false); }
  void DrawEffect() override {
    if (clipRect == nullptr) return;
    if (blue_) {
      qRndrTintRectBlue(clipRect);
    } else {
      qRndrTintRectGreen(clipRect);
    }
  }

 private:
  bool blue_;
};

// The values that live beside the vehicles. PlayerUnload resets the nodes, ticks, score, health
// fraction and zone copy; the tuning and set-up flags stay until the next PlayerLoad writes them,
// and the overlays until PlayerShutdown.
struct PlayerSide {
  PlayerTuning tuning{};
  float healthFraction = 1.0f;
  float nextWarningTime = 0.0f;
  int32 score = 0;
  vModZoneSet zoneCopy{};
  float missionStartTime = 0.0f;
  int32 network = 0;
  int32 setupFlags = 0;  // read by the player commands
  vwNode* world = nullptr;
  vwNode* camera = nullptr;
  vwNode* horizon = nullptr;
  vwNode* ticks[3] = {};
  CTintOverlay* blue = nullptr;
  CTintOverlay* green = nullptr;
};
PlayerSide g;

// Gives the first node in the engine's list whose description matches exactly, case included,
// passing over entries marked as removed. With two nodes of one name, list order decides.
vwNode* FindNamed(const char* name) {
  for (vwListEntry* e = vwListGetHead(vwLIST_ALL); e != nullptr; e = e->next) {
    if (e->removed == 0 && e->node != nullptr && std::strcmp(e->node->description, name) == 0) return e->node;
  }
  return nullptr;
}

void Translation(vwNode* node, Vec3* out) {
  *out = Vec3{0.0f, 0.0f, 0.0f};
  if (node != nullptr) vwObject3DGetTranslate(node, &out->x, &out->y, &out->z);
}

void DefaultTuning(PlayerTuning* t) {
  // The elastic has no default of its own: it is saved across the reset below and holds its last
  // value until a file sets it. The rest is cleared, so sounds and animations found for an earlier
  // mission do not linger.
  const float elastic = t->cameraElastic;
  *t = PlayerTuning{};
  // This pair belongs together: the factor is 1 / (1 - zone), here 1 / 0.1 = 10, so that an aim of
  // 1 gives a full 1 beyond the zone. Change one and the other must follow.
  t->cameraZone = 0.9f;
  t->zoneFactor = 10.0f;
  t->maxCamYawRate = 2.0f;
  t->mousePush[0] = 0.002f;
  t->mousePush[1] = 0.01f;
  t->fpCamElRate = 5.0f;
  t->fpCamElLim[0] = -0.75f;
  t->fpCamElLim[1] = 1.0f;
  t->cameraElastic = elastic;
  t->nomGravity = 28.0f;
  t->qsandSink = 0.9f;
  t->lavaSink = 0.6f;
  t->maxSlope = 0.707f;
}

void AddOverlays() {
  // Made once and used again by later missions. The owner tests below keep an overlay that is
  // still listed from being added twice.
  if (g.blue == nullptr) g.blue = new CTintOverlay(true);
  if (g.green == nullptr) g.green = new CTintOverlay(false);
  g.blue->Show(false);
  g.green->Show(false);
  CGuiOverlayList* list = qGuiOverlayGetList();
  if (list == nullptr) return;
  if (g.blue->owner == nullptr) list->Add(g.blue);
  if (g.green->owner == nullptr) list->Add(g.green);
}

void RemoveOverlays() {
  // Only hidden and taken off the list; the objects stay allocated for the next AddOverlays until
  // PlayerShutdown deletes them.
  for (CTintOverlay* o : {g.blue, g.green}) {
    if (o == nullptr) continue;
    o->Show(false);
    if (o->owner != nullptr) o->owner->Remove(o);
  }
}

vwNode* TickNode(vwActionCallback callback) {
  vwNode* n = vwNodeNew();
  if (n == nullptr) return nullptr;
  vwNodeSetActionCallbackPriority(n, 2);
  vwNodeSetActionCallback(n, callback);
  return n;
}

void FadeTick(vwNode* node) { NodeFadeTick(node); }

// The answer the menus get through MenuSetPlayerProbe. Without a player it is all zero, so exists
// must be looked at before the other two fields mean anything.
MenuPlayerState ProbePlayer() {
  MenuPlayerState st{0, 0, 0};
  const CVehicle* p = VehiclePlayer();
  if (p == nullptr || p->state == nullptr) return st;
  st.exists = 1;
  st.sinking = p->state->submerged;
  st.destroyed = p->state->driveState == DRIVE_DEAD ? 1 : 0;
  return st;
}

// The "healthy" child is the part of the model that the death animations swap out.
vwNode* Child(vwNode* model, const char* name) { return model != nullptr ? vwNodeFindDescendant(model, name) : nullptr; }

// A null text contains nothing, so callers can pass a name without testing it.
bool Contains(const char* text, const char* part) { return text != nullptr && std::strstr(text, part) != nullptr; }

}  // namespace

// ---- Tuning ----

const PlayerTuning* PlayerTuningValues() { return &g.tuning; }

namespace {

// A tuning value that is no finite number would spread through every vehicle's motion: the key
// keeps its value, reported.
void ReadTuning(qRdrNode* tree, const char* key, float* out, int32 count) {
  // Filled with the current values first, so an element the reader does not touch keeps its value.
  // The buffer holds two floats, so count must be 1 or 2.
  float read[2] = {out[0], count > 1 ? out[1] : 0.0f};
  if (QrdGetStoredFloats(tree, key, read, count, "player.qrd") == 0) return;
  // All or nothing: the whole key is checked before anything is stored, so one bad number of a
  // pair leaves both old values in force.
  for (int32 i = 0; i < count; ++i) {
    if (!std::isfinite(read[i])) {
      qERR(QERR_WARNING, "player.qrd: %s is not a finite number; it keeps its value", key);
      return;
    }
  }
  for (int32 i = 0; i < count; ++i) out[i] = read[i];
}

}  // namespace

// Starts from the defaults every time, so a key missing from this mission's file does not inherit
// the last mission's value, apart from camera_elastic. A null tree is allowed and gives the
// defaults with gravities 28 / 3 and 28 / 6.
void PlayerTuningRead(qRdrNode* tree) {
  PlayerTuning& t = g.tuning;
  DefaultTuning(&t);
  const char* where = "player.qrd";
  if (tree == nullptr) {
    t.watGravity = t.nomGravity / 3.0f;
    t.qsdGravity = t.nomGravity / 6.0f;
    return;
  }
  float zone = 0.9f;
  // Both ends are excluded: a zone of 1 would divide by zero below. A zone of 0.8 gives the factor
  // 5. A value out of range, or one that is no number, fails the test and leaves the default pair.
  if (QrdGetStoredFloats(tree, "camera_zone", &zone, 1, where) == 1 && zone > 0.0f && zone < 1.0f) {
    t.cameraZone = zone;
    t.zoneFactor = 1.0f / (1.0f - zone);
  }
  ReadTuning(tree, "max_cam_yaw_rate", &t.maxCamYawRate, 1);
  ReadTuning(tree, "mouse_push", t.mousePush, 2);
  ReadTuning(tree, "fp_cam_el_rate", &t.fpCamElRate, 1);
  ReadTuning(tree, "fp_cam_el_lim", t.fpCamElLim, 2);
  ReadTuning(tree, "camera_elastic", &t.cameraElastic, 1);
  ReadTuning(tree, "nom_gravity", &t.nomGravity, 1);
  // Must stand between the reads: after nom_gravity, so that the fractions follow the file, and
  // before the two keys that may replace them. A file with only nom_gravity 30 gets 10 in water
  // and 5 in quicksand.
  t.watGravity = t.nomGravity / 3.0f;
  t.qsdGravity = t.nomGravity / 6.0f;
  ReadTuning(tree, "wat_gravity", &t.watGravity, 1);
  ReadTuning(tree, "qsd_gravity", &t.qsdGravity, 1);
  ReadTuning(tree, "qsand_sink", &t.qsandSink, 1);
  ReadTuning(tree, "lava_sink", &t.lavaSink, 1);
  ReadTuning(tree, "max_slope", &t.maxSlope, 1);
  if (const char* hot = qRdrGetString(tree, "make_hot")) t.makeHot = qWepFindByName(hot);
  if (const char* anim = qRdrGetString(tree, "burning_anim")) t.burningAnim = qEffAnimFind(anim);
  // The key holds three values by position: a sound name, the seconds between warnings and an
  // alarm sound name. Each is checked alone, so a missing or mistyped one leaves only its own
  // field at the default.
  if (qRdrNode* low = qRdrFindKey(tree, "low_shield_snd")) {
    const qRdrNode* first = QrdValueAt(low, 0);
    const qRdrNode* seconds = QrdValueAt(low, 1);
    const qRdrNode* alarm = QrdValueAt(low, 2);
    if (first != nullptr && first->type == QRDR_STRING) t.lowShieldSound = qSndFind(first->value.s);
    float interval = 0.0f;
    if (seconds != nullptr && QrdStoredFloat(seconds, &interval) == 1 && std::isfinite(interval)) {
      t.lowShieldInterval = interval;
    }
    if (alarm != nullptr && alarm->type == QRDR_STRING) t.alarmSound = qSndFind(alarm->value.s);
  }
}

// ---- Node marks ----

void NodeTreeMaskWord(vwNode* node, uint32 mask) {
  // Keeps only the bits in mask, over the node and everything below it; a mask of 0 wipes the
  // word. The recursion goes as deep as the tree does.
  if (node == nullptr) return;
  node->appMask &= mask;
  for (int32 i = 0; i < node->childCount; ++i) NodeTreeMaskWord(node->children[i], mask);
}

void NodeTreeSetWordBits(vwNode* node, uint32 bits) {
  if (node == nullptr) return;
  node->appMask |= bits;
  for (int32 i = 0; i < node->childCount; ++i) NodeTreeSetWordBits(node->children[i], bits);
}

// Works on the engine's own flags word, while NodeTreeSetWordBits works on appMask. Movers and
// checkpoints are marked in both.
void NodeTreeSetFlags(vwNode* node, uint32 bits) {
  if (node == nullptr) return;
  node->flags |= bits;
  for (int32 i = 0; i < node->childCount; ++i) NodeTreeSetFlags(node->children[i], bits);
}

namespace {
// Written to every node of the tree, so whichever child is hit leads straight to the owner. There
// is one pointer per node, so the last writer wins.
void SetUserData(vwNode* node, void* data) {
  if (node == nullptr) return;
  node->environmentData = data;
  for (int32 i = 0; i < node->childCount; ++i) SetUserData(node->children[i], data);
}

// Looks at the node itself as well as its children and stops at the first marked one. It relies on
// NODE_FLAG_VEHICLE, which InitFromType sets, so vehicles must be created before movers and
// checkpoints are marked.
bool TreeHasVehicle(const vwNode* node) {
  if (node == nullptr) return false;
  if ((node->flags & NODE_FLAG_VEHICLE) != 0) return true;
  for (int32 i = 0; i < node->childCount; ++i) {
    if (TreeHasVehicle(node->children[i])) return true;
  }
  return false;
}

// A mover's or checkpoint's tree points at its own node; a vehicle's points at its target
// entry, so a tree holding a vehicle cannot be marked.
bool Markable(vwNode* node, const char* file) {
  if (!TreeHasVehicle(node)) return true;
  qERR(QERR_WARNING, "%s: %s holds a vehicle; not marked", file, node->description);
  return false;
}
}  // namespace

void MoversLoad() {
  qRdrNode* root = qRdrOpen("movers.qrd");
  if (root == nullptr) return;
  const qRdrNode* names = nullptr;
  // The names are the first list among the root's values; other values are passed over and later
  // lists ignored. A root that is no list gives no names, and the file is still freed below.
  for (int32 i = 0; i < QrdValueCount(root) && root->type == QRDR_LIST && names == nullptr; ++i) {
    const qRdrNode* e = QrdValueAt(root, i);
    if (e->type == QRDR_LIST) names = e;
  }
  for (int32 i = 0; names != nullptr && i < QrdValueCount(names); ++i) {
    const qRdrNode* name = QrdValueAt(names, i);
    if (name->type != QRDR_STRING) continue;
    vwNode* mover = FindNamed(name->value.s);
    // A name without a node in the scene is skipped silently, since only Markable reports.
    if (mover == nullptr || !Markable(mover, "movers.qrd")) continue;
    NodeTreeSetWordBits(mover, NODE_WORD_MOVER);
    NodeTreeSetFlags(mover, NODE_FLAG_MOVER);
    SetUserData(mover, mover);
  }
  qRdrFree(root);
}

void CheckpointsSetup() {
  const int32 count = CMission::State().checkpointCount;
  // The nodes are numbered from 1, so a count of 3 looks for checkpoint1 to checkpoint3. The
  // second bound holds however large the mission's count is, and a missing node leaves a gap
  // without ending the loop.
  for (int32 i = 1; i <= count && i <= MISSION_MAX_CHECKPOINTS; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "checkpoint%d", int(i));
    vwNode* cp = FindNamed(name);
    if (cp == nullptr || !Markable(cp, "race.qrd")) continue;
    NodeTreeSetWordBits(cp, NODE_WORD_CHECKPOINT);
    NodeTreeSetFlags(cp, NODE_FLAG_PICKUP | NODE_FLAG_MOVER);
    SetUserData(cp, cp);
  }
}

// ---- Names ----

const char* AivFileName() { return "aiv.qrd"; }

// Cuts at the first underscore that is followed by a digit: "tank_00" gives "tank", while
// "big_tank_2" gives "big_tank" because its first underscore precedes a letter. A name without
// such an underscore is copied whole.
void VehicleTypeFromInstance(const char* instance, char* out, int32 size) {
  if (out == nullptr || size <= 0) return;
  out[0] = 0;
  if (instance == nullptr) return;
  size_t cut = std::strlen(instance);
  for (size_t i = 0; instance[i] != 0; ++i) {
    if (instance[i] == '_' && instance[i + 1] >= '0' && instance[i + 1] <= '9') {
      cut = i;
      break;
    }
  }
  // Leaves room for the terminator: with size 4, "tank" becomes "tan". The cut is not reported.
  if (cut > size_t(size - 1)) cut = size_t(size - 1);
  std::memcpy(out, instance, cut);
  out[cut] = 0;
}

// GrantAbilities asks this only in a network game; single player goes by the mission's order
// instead.
int32 MissionStartsWithAmphib(int32 mission) {
  return mission == 9 || mission == 11 || mission == 12 || mission == 13 ? 1 : 0;
}

// ---- One vehicle ----

int32 CVehicle::ReadSupportPoints(vwNode* model) {
  if (currentMode == nullptr || currentMode->modal == nullptr || model == nullptr) return 0;
  for (int32 i = 0; i < 4; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "support%02d", int(i));
    vwNode* n = vwNodeFindDescendant(model, name);
    if (n == nullptr) return 0;
    Translation(n, &currentMode->modal->platformPoints[i]);
    // The node only marks a place, so it is switched off once its position has been read.
    vwNodeSetActive(n, 0);
  }
  return 1;
}

int32 CVehicle::ReadCollidePoints(vwNode* model) {
  if (currentMode == nullptr || currentMode->modal == nullptr || model == nullptr) return 0;
  // The side points go before the rear ones: the sweep takes the front, then the right side.
  static const int32 kSlot[12] = {0, 1, 2, 6, 7, 8, 3, 4, 5, 9, 10, 11};
  // The number in the node's name is not the slot: collide03 goes to slot 6 and collide06 to slot
  // 3.
  for (int32 i = 0; i < 12; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "collide%02d", int(i));
    vwNode* n = vwNodeFindDescendant(model, name);
    if (n == nullptr) return 0;
    Translation(n, &currentMode->modal->collisionPoints[kSlot[i]]);
    vwNodeSetActive(n, 0);
  }
  // Set only after all twelve were found. BindMode takes 0 as not yet read, so an incomplete model
  // leaves the record open for another attempt and a filled record is not read again.
  currentMode->modal->collisionCount = 12;
  return 1;
}

// The model node must already be in the state, as placement, effects and parts all come from it; a
// null model is tolerated. An unknown type is reported but does not stop the set-up: the vehicle
// then has no health and no camera offsets from its type.
void CVehicle::InitFromType(const char* instance, const char* typeName) {
  CVehicleState* s = state;
  s->common = VehicleTypeFind(typeName);
  if (s->common == nullptr) qERR(QERR_WARNING, "Cannot find Master Common Data for %s!", instance);
  VehicleTakeIndex(this);
  vwNode* model = s->modelNode;
  Translation(model, &s->position);
  if (model != nullptr) vwObject3DGetRotate(model, &s->angles[0], &s->angles[1], &s->angles[2]);
  // The previous angles, and the previous matrix below, start equal to the current ones, so the
  // first update sees no turn since the last frame.
  for (int32 i = 0; i < 3; ++i) s->prevAngles[i] = s->angles[i];
  RebuildOrientation();
  s->prevMatrix = s->orientation;
  RefreshAxes();
  s->camForward = s->heading;
  s->pitchRate = s->yawRate = s->rollRate = 0.0f;

  // Path networks come with the AI: without one an AI instance waits in state 4.
  AiBindVehicle(this);

  s->regenAnim = qEffAnimFind("regen_skin");
  s->wakeAnim = qEffAnimFind("boat_wake_trail");
  s->exhaustAnim = qEffAnimFind("tank_exhaust_trail");
  s->shatterAnim = qEffAnimFind("shatter_vehicle");
  s->shockAnim = qEffAnimFind("shock_vehicle");
  s->napalmAnim = qEffAnimFind("napalm_vehicle");
  s->bubbleAnim = qEffAnimFind("tank_bubble1");
  s->subDeathAnim = qEffAnimFind("subt");
  // A name containing "net" shares the death animation of tank_00; the others look for one under
  // their own name. If neither exists, CreateVehicleInstance tries the type's name afterwards.
  s->deathAnim = qEffAnimFind(Contains(instance, "net") ? "tank_00" : instance);
  if ((Contains(instance, "net") || Contains(instance, "tank")) && s->exhaustAnim != nullptr && model != nullptr) {
    s->exhaustRun = qEffAnimStart(s->exhaustAnim, model);
  }
  if (s->common != nullptr && s->common->startAnims[0] != 0 && model != nullptr) {
    if (qEffAnim* start = qEffAnimFind(s->common->startAnims)) qEffAnimStart(start, model);
  }

  s->camMode = CfgGetCameraMode();
  s->camTransition = 0;
  s->lookYaw = 0.0f;
  if (s->common != nullptr) {
    s->camBack[0] = s->common->camBack[0].x;
    s->camBack[1] = s->common->camBack[0].y;
    s->camBack[2] = s->common->camBack[0].z;
    // The two limits go into one flat array of six floats: the type's entry 1 fills elements 0 to
    // 2 and entry 2 fills 3 to 5.
    for (int32 k = 0; k < 2; ++k) {
      s->camBackLimits[3 * k] = s->common->camBack[k + 1].x;
      s->camBackLimits[3 * k + 1] = s->common->camBack[k + 1].y;
      s->camBackLimits[3 * k + 2] = s->common->camBack[k + 1].z;
    }
    s->eyeHeight = s->common->aimY[0];
    s->eyeHeight2 = s->common->aimY[1];
  }
  s->camOverhead = Vec3{0.0f, 150.0f, 0.0f};
  s->aimInput[0] = s->aimInput[1] = s->aimDelta[0] = s->aimDelta[1] = 0.0f;

  s->gunDirection = Vec3{0.0f, 0.0f, -1.0f};
  s->primaryRow = 1;
  s->faceRequest = 0;
  s->deathAnimRunning = 0;

  if (vwNode* target = Child(model, "target")) {
    Translation(target, &s->targetOffset);
    vwNodeSetActive(target, 0);
  }
  // Needs the target offset read just above. Without a target node it is the vehicle's own
  // position plus whatever offset the state already holds.
  s->targetPoint = Vec3{s->position.x + s->targetOffset.x, s->position.y + s->targetOffset.y,
                        s->position.z + s->targetOffset.z};
  s->bodyNode = Child(model, "body");
  s->turretNode = Child(model, "turret");
  s->doorLeftNode = Child(model, "doorleft");
  s->doorRightNode = Child(model, "doorright");
  s->shadowNode = Child(model, "shadow");

  FindGunNodes(1);
  s->health = s->common != nullptr ? s->common->health : 0.0f;
  s->healthFraction = 1.0f;
  s->frozen = s->selfDamagePending = s->burning = s->canisters = 0;
  s->burnAnim = nullptr;

  // The stealth vehicle is kept out of the target list and gets no vehicle flag. This works
  // because CreateStealth registers it before calling here; registered later, it would become a
  // target like the rest.
  if (VehicleStealth() != this && model != nullptr) {
    // If no entry can be had, the tree is still flagged as a vehicle below, but its user data is
    // left as it was.
    if (TargetEntry* entry = TargetListAdd(TARGET_VEHICLE, this)) SetUserData(model, entry);
    NodeTreeSetFlags(model, NODE_FLAG_VEHICLE);
  }
  SetupWeapons();
}

// Links a mode to its record, found by type and mode name, and to the model's moving parts. Parts
// the model lacks stay null. Without a record it returns 0 and the mode's modal pointer is null,
// which is why users of currentMode test both.
int32 CVehicle::BindMode(CVehicleMode* mode, const char* instance, const char* modeName) {
  const char* type = state->common != nullptr ? state->common->typeName : "";
  mode->modal = VehicleModeFind(type, modeName);
  if (mode->modal == nullptr) {
    qERR(QERR_WARNING, "Cannot find Master Modal Data for %s!", instance);
    return 0;
  }
  vwNode* model = state->modelNode;
  mode->rightMorphs = Child(model, "right_morphs");
  mode->leftMorphs = Child(model, "left_morphs");
  mode->chassis = Child(model, "chassis");
  mode->rightTracks = Child(model, "rtracks");
  mode->leftTracks = Child(model, "ltracks");
  mode->props = Child(model, "props");
  mode->caustic = Child(model, "caustic1");
  mode->wake = Child(model, "wake");
  mode->splashLeft = Child(model, "splash_l");
  mode->splashRight = Child(model, "splash_r");
  mode->dustLeft = Child(model, "dust_l");
  mode->dustRight = Child(model, "dust_r");
  mode->supportCount = 4;
  // The points are read into the mode being bound; a later mode with its own lists keeps them.
  CVehicleMode* current = currentMode;
  // ReadSupportPoints and ReadCollidePoints write through currentMode, so the mode being bound
  // stands in for it and the old one is put back below. A return between the two would leave the
  // vehicle in the wrong mode.
  currentMode = mode;
  const bool first = current == mode;
  // The vehicle's current mode takes its support points from the model even when the record lists
  // some; other modes do so only when theirs lists none. A failed reading matters, and is
  // reported, only for a record with no list.
  if (first || mode->modal->platformCount == 0) {
    if (ReadSupportPoints(model) == 0 && mode->modal->platformCount == 0) {
      qERR(QERR_WARNING, "Cannot find support points for %s!", instance);
    }
  }
  if (mode->modal->collisionCount == 0 && ReadCollidePoints(model) == 0) {
    qERR(QERR_WARNING, "Cannot find collision points for %s!", instance);
  }
  currentMode = current;
  return 1;
}

// Finds the ground under the vehicle and takes its zones from it; with align set it also tilts the
// vehicle to the slope. Without any hit the zones stay empty, which matches every zone, and the
// angles are left alone.
void CVehicle::SnapToGround(int32 align) {
  CVehicleState* s = state;
  vwNode* model = s->modelNode;
  // The global filter is emptied along with the vehicle's zones, so the probe sees the ground of
  // every zone. It stays empty on return; PlayerLoad later sets it to the player's zones.
  vModZoneSetClear(&s->zones);
  *vModGetZoneFilter() = s->zones;
  if (model != nullptr) {
    vwNodeSetZoneID(model, vwNODE_NO_ZONE);
    // Taken out of the altitude surfaces during the probe, so that the vehicle does not find
    // itself as its ground. It is put back before the test for no hits, so both ways out restore
    // it.
    vwNodeSetAltitudeSurface(model, 0);
  }
  vClsDIResult result;
  result.count = 0;
  Vec3 from{s->position.x, 500.0f, s->position.z};
  if (vwNode* world = VehicleWorld()) vClsDIAltitudePoints(world, &from, 1, 500.0f, &result);
  int32 chosen = 0;
  // The probe can pass several surfaces, such as a bridge and the road under it; chosen becomes
  // the index of the one that suits the vehicle's present height, starting from the first hit.
  ProbeGroundHeight(&result, s->position.y, 4.0f, s->hasAmphib == 0 ? 1 : 0, &chosen, nullptr, nullptr);
  if (model != nullptr) vwNodeSetAltitudeSurface(model, 1);
  if (result.count <= 0) return;
  const vClsDIHit& hit = result.hits[chosen];
  s->zones = hit.zones;
  const vwNode* top = hit.node != nullptr ? vwNodeGetTopNode(hit.node) : nullptr;
  // The zone of the topmost node above the hit is preferred; the first zone of the hit itself
  // serves when that node is missing or has none.
  const u8 zone = top != nullptr && top->zoneID != vwNODE_NO_ZONE ? top->zoneID : hit.zones.ids[0];
  if (model != nullptr) vwNodeSetZoneID(model, zone);
  if (align == 0) return;
  Vec3 up = hit.normal;
  Vec3 turned;
  // Turning the normal back by the heading puts it in the vehicle's own frame, where z gives the
  // pitch and x the roll. On level ground the normal is straight up and both come out 0.
  qMthVecRotateY(&turned, &up, -s->angles[1]);
  // The inner clamp keeps asin within its domain when rounding pushes a component just past 1,
  // which would otherwise give no number.
  float pitch = std::asin(std::fmax(-1.0f, std::fmin(1.0f, turned.z)));
  // The pitch is held to 30 degrees (0.5236 radians) either way: a z of 0.6 would give 0.64 and is
  // cut back. The roll has no such limit.
  if (pitch > 0.5236f) pitch = 0.5236f;
  if (pitch < -0.5236f) pitch = -0.5236f;
  s->angles[0] = pitch;
  s->angles[2] = std::asin(std::fmax(-1.0f, std::fmin(1.0f, -turned.x)));
  if (model != nullptr) vwObject3DSetRotate(model, s->angles[0], s->angles[1], s->angles[2]);
}

void CVehicle::ResetPlacement() {
  CVehicleState* s = state;
  s->nodeFlags = 0;
  s->modeChangeTime = 0.0f;
  s->gravity = g.tuning.nomGravity;
  if (currentMode != nullptr && currentMode->modal != nullptr) {
    const CVehicleModalData* m = currentMode->modal;
    // The record's count is capped at the size of the vehicle's own array, so a longer list cannot
    // write past its end.
    const int32 n = m->collisionCount < VEHICLE_COLLISION_POINTS ? m->collisionCount : VEHICLE_COLLISION_POINTS;
    for (int32 i = 0; i < n; ++i) {
      s->collisionStart[i] = Vec3{m->collisionPoints[i].x + s->position.x, m->collisionPoints[i].y + s->position.y,
                                  m->collisionPoints[i].z + s->position.z};
    }
  }
  SnapToGround(1);
}

namespace {

// A vehicle whose state could not be had is deleted again, so everything on the list made here has
// one. It is added at the end, and both CreateVehicle and PlayerLoad depend on that order.
CVehicle* NewListedVehicle() {
  auto* v = new (std::nothrow) CVehicle();
  if (v == nullptr) return nullptr;
  if (v->state == nullptr) {
    delete v;
    return nullptr;
  }
  VehicleListAppend(v);
  return v;
}

void BindModes(CVehicle* v, const char* instance) {
  const CVehicleCommonData* type = v->state->common;
  if (type == nullptr) return;
  for (int32 k = 0; k < type->modeCount; ++k) {
    CVehicleMode* mode = v->AddMode();
    // A mode that fails to bind is reported by BindMode but stays with the vehicle, and the
    // remaining modes are still tried. Only a failed AddMode ends the loop.
    if (mode == nullptr) break;
    v->BindMode(mode, instance, type->modeNames[k]);
  }
}

}  // namespace

// Finds the model in the scene by instance name, or copies the type's node, then builds the
// vehicle around it. Returns 0 when a name is null, no model exists or no vehicle can be made. An
// unknown type does not fail here; CreateInstances filters those out first.
int32 CreateVehicleInstance(const Vec3* position, int32 netNumber, float headingDegrees, const char* typeName,
                            const char* instance) {
  if (typeName == nullptr || instance == nullptr) return 0;
  const bool player = std::strcmp(instance, "tank_00") == 0;
  vwNode* node = nullptr;
  if (g.network != 0 && player) {
    node = FindNamed("tank_00");
    if (node == nullptr) {
      if (vwNode* type = FindNamed(typeName)) node = vwNodeCopyWithGraphics(type, 1, 0);
      if (node != nullptr) {
        vwNodeSetDescription(node, "tank_00");
        if (g.world != nullptr) vwNodeAddChild(g.world, node);
      }
    }
    if (node != nullptr) {
      // The inactive second model, tank_99, is copied before the local-player flag is set below,
      // so the copy does not carry the flag.
      if (vwNode* remote = vwNodeCopyWithGraphics(node, 1, 0)) {
        vwNodeSetDescription(remote, "tank_99");
        if (g.world != nullptr) vwNodeAddChild(g.world, remote);
        vwNodeSetActive(remote, 0);
      }
      node->flags |= NODE_FLAG_LOCAL_PLAYER;
    }
  } else {
    node = FindNamed(instance);
    if (node == nullptr) {
      if (vwNode* type = FindNamed(typeName)) node = vwNodeCopyWithGraphics(type, g.network != 0 ? 1 : 0, 0);
      if (node != nullptr) {
        if (g.world != nullptr) vwNodeAddChild(g.world, node);
        vwNodeSetDescription(node, instance);
        vwNodeSetActive(node, 1);
      }
    }
  }
  if (node == nullptr) return 0;
  CVehicle* v = NewListedVehicle();
  if (v == nullptr) return 0;
  CVehicleState* s = v->state;
  // A null position leaves the model where the scene has it, heading included, and the AI network
  // number is not set. This must precede InitFromType, which reads the vehicle's position and
  // angles from the node.
  if (position != nullptr) {
    vwObject3DSetTranslate(node, position->x, position->y, position->z);
    vwObject3DSetRotate(node, 0.0f, headingDegrees * kDegToRad, 0.0f);
    s->aiNetId = netNumber;
  }
  // Catches a model found in the scene list but hanging under nothing; copies were attached above.
  if (node->parentCount == 0 && g.world != nullptr) vwNodeAddChild(g.world, node);
  s->modelNode = node;
  v->InitFromType(instance, typeName);
  VehicleInstallDamage(v, instance);
  if (player) {
    // Hands over the address of the target point and not its value, so the state has to stay in
    // place for as long as the weapons use it.
    qWepSetPlayer(node, &s->targetPoint);
  }
  // Needs the type that InitFromType stored, and must come before ResetPlacement, which takes the
  // collision points from the current mode's record.
  BindModes(v, instance);
  if (s->deathAnim == nullptr) s->deathAnim = qEffAnimFind(typeName);
  v->ResetPlacement();
  return 1;
}

CVehicle* CreateVehicle(const Vec3* position, const char* typeName, float headingDegrees, const char* instance) {
  if (CreateVehicleInstance(position, 0, headingDegrees, typeName, instance) == 0) return nullptr;
  // CreateVehicleInstance tells only whether it worked. New vehicles go to the end of the list, so
  // the last one is the one just made.
  CVehicle* last = VehicleListHead();
  while (last != nullptr && last->next != nullptr) last = last->next;
  return last;
}

// ---- The whole set-up ----

namespace {

// The stealth vehicle has a bare node instead of a model. It has to be created first, because
// PlayerLoad takes the vehicle after it on the list for the player.
void CreateStealth() {
  CVehicle* v = NewListedVehicle();
  if (v == nullptr) return;
  VehicleSetStealth(v);
  CVehicleMode* mode = v->AddMode();
  vwNode* node = vwObject3DNew();
  if (node != nullptr) {
    vwNodeSetDescription(node, "Stealth");
    vwObject3DSetTranslate(node, 500.0f, 50.0f, 500.0f);
    vwObject3DSetRotate(node, 0.0f, 0.0f, 0.0f);
    vwNodeSetActionCallbackPriority(node, 1);
    // Neither intersection nor altitude queries should meet this node, so it is taken out of both
    // kinds of surface.
    vwNodeSetIntersectSurface(node, 0);
    vwNodeSetAltitudeSurface(node, 0);
  }
  v->state->modelNode = node;
  v->InitFromType("Stealth", "stealth");
  if (mode != nullptr) v->BindMode(mode, "Stealth", "basic");
  v->ResetPlacement();
  if (mode != nullptr && mode->modal != nullptr) mode->modal->modeId = VMODE_BASIC;
  v->state->camMode = CfgGetCameraMode();
}

int32 CreateInstances() {
  qRdrNode* root = qRdrOpen(AivFileName());
  if (root == nullptr) {
    qERR(QERR_WARNING, "Cannot find aiv.qrd!");
    return 0;
  }
  const qRdrNode* pairs = nullptr;
  for (int32 i = 0; i < QrdValueCount(root) && root->type == QRDR_LIST && pairs == nullptr; ++i) {
    const qRdrNode* e = QrdValueAt(root, i);
    if (e->type == QRDR_LIST) pairs = e;
  }
  const int32 count = pairs != nullptr ? QrdValueCount(pairs) : 0;
  // The list alternates names and value lists. A name left over at the end is ignored: with 5
  // items only the pairs at 0 and 2 are read.
  for (int32 p = 0; p + 1 < count; p += 2) {
    // A network game uses the first pair and no other, even if that one is skipped.
    if (g.network != 0 && p > 0) break;
    const qRdrNode* name = QrdValueAt(pairs, p);
    const qRdrNode* values = QrdValueAt(pairs, p + 1);
    if (name->type != QRDR_STRING || values->type != QRDR_LIST) {
      qERR(QERR_WARNING, "aiv.qrd: entry %d is not an instance name and its list; skipped", int(p / 2));
      continue;
    }
    // Set anew for each pair, so a value that is not read stays 0 and is not carried over from the
    // vehicle before.
    int32 net = 0;
    Vec3 position{0.0f, 0.0f, 0.0f};
    float heading = 0.0f;
    QrdReadStoredInts(QrdValueAt(values, 0), &net, 1, "aiv.qrd", name->value.s);
    QrdReadStoredFloats(QrdValueAt(values, 1), &position.x, 3, "aiv.qrd", name->value.s);
    QrdReadStoredFloats(QrdValueAt(values, 2), &heading, 1, "aiv.qrd", name->value.s);
    // A place that is no finite number would put the vehicle nowhere (and every probe with it).
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z) ||
        !std::isfinite(heading)) {
      qERR(QERR_WARNING, "aiv.qrd: %s has a position or heading that is no number; skipped", name->value.s);
      continue;
    }
    char type[VTYPE_NAME_SIZE];
    VehicleTypeFromInstance(name->value.s, type, sizeof type);
    // Tested before any node is looked up or copied, so an unknown type leaves the scene
    // untouched. It is skipped without a message.
    if (VehicleTypeFind(type) == nullptr) continue;
    CreateVehicleInstance(&position, net, heading, type, name->value.s);
  }
  qRdrFree(root);
  // Means that the file was there, not that any vehicle came of it; PlayerLoad checks for the
  // player separately.
  return 1;
}

void GrantAbilities(CVehicleState* s) {
  const int32 mission = CMission::GetMissionNumber();
  if (g.network != 0) {
    // Only the amphibian ability is set here; hover and sub keep the value the state was created
    // with.
    s->hasAmphib = MissionStartsWithAmphib(mission);
    return;
  }
  // The abilities build up with the missions: amphib from 3, hover from 4, and the sub in 6 alone.
  // Mission 2 grants none and mission 5 the first two.
  s->hasAmphib = mission >= 3 ? 1 : 0;
  s->hasHover = mission >= 4 ? 1 : 0;
  s->hasSub = mission == 6 ? 1 : 0;
}

}  // namespace

// Sets up the mission in dependency order: tuning, types and AI networks, then the vehicles that
// look them up, then the marks on the scene. Returns 0 when no player vehicle came of it; what was
// built by then stays until PlayerUnload.
int32 PlayerLoad(vwNode* world, vwNode* camera) {
  g.network = CfgGetNetwork() != 0 ? 1 : 0;
  AddOverlays();
  g.world = world;
  g.camera = camera;
  VehicleSetWorld(world);
  g.horizon = world != nullptr ? vwNodeFindDescendant(world, "horizon") : nullptr;
  // The camera stays where the scene put it until the player camera takes it over.
  if (g.horizon != nullptr) vwObject3DSetTranslate(g.horizon, 0.0f, 0.0f, 0.0f);
  // An empty zone set matches everything, so no zone left over from earlier hides ground from the
  // probes made while the vehicles are placed.
  vModZoneSetClear(&g.zoneCopy);
  *vModGetZoneFilter() = g.zoneCopy;

  g.ticks[0] = TickNode(VehicleUpdateTick);
  g.ticks[1] = TickNode(PickupRespawnTick);
  g.ticks[2] = TickNode(FadeTick);

  g.missionStartTime = qFrameClock.gameTime;
  qRdrNode* tuning = qRdrOpen("player.qrd");
  PlayerTuningRead(tuning);
  qRdrFree(tuning);
  // Has to follow PlayerTuningRead, which clears the whole record before filling it.
  g.tuning.splashAnim = qEffAnimFind("tanksplash");
  g.healthFraction = 1.0f;
  g.nextWarningTime = 0.0f;
  // ReadAnalogue reads the mouse only while bit 2 of this value is set.
  g.setupFlags = 3;

  VehicleTypesLoad(g.network);
  if (g.network == 0) AiNetLoadAll();
  CreateStealth();
  const int32 listed = CreateInstances();

  CVehicle* stealth = VehicleStealth();
  if (stealth != nullptr) stealth->state->driveState = DRIVE_DEAD;
  // List order decides who the player is: the stealth vehicle was added first, so the next one is
  // the first instance created from aiv.qrd.
  CVehicle* player = stealth != nullptr ? stealth->next : nullptr;
  if (listed == 0 || player == nullptr) {
    qERR(QERR_ERROR, "Mission %d has no player vehicle", int(CMission::GetMissionNumber()));
    return 0;
  }
  CVehicleState* s = player->state;
  // A scene without vehicles (the engine demo) keeps the menus' own answer.
  MenuSetPlayerProbe(ProbePlayer);
  VehicleSetPlayer(player);
  VehicleSetControlled(player);
  VehicleSetCamera(player);
  s->hasCamera = 1;
  s->invulnerable = 0;
  g.zoneCopy = s->zones;
  *vModGetZoneFilter() = s->zones;
  qEffSetReferencePosition(&s->position);
  // A network game has no start animations: the player drives at once. In single player the
  // vehicle is held until the start animation hands it over.
  if (g.network != 0) {
    s->driveState = DRIVE_PLAYER;
    VehicleSetControlsEnabled(1);
  } else {
    s->driveState = DRIVE_DEAD;
    VehicleSetControlsEnabled(0);
  }
  GrantAbilities(s);
  if (stealth != nullptr && stealth->state->modelNode != nullptr) {
    // The stealth vehicle is brought to the player's place and heading. Its node is moved as well,
    // turned by the heading alone, without the pitch and roll that the ground gave the player.
    VehicleSetPosition(stealth, &s->position, s->angles[1]);
    vwObject3DSetTranslate(stealth->state->modelNode, s->position.x, s->position.y, s->position.z);
    vwObject3DSetRotate(stealth->state->modelNode, 0.0f, s->angles[1], 0.0f);
  }
  AiBuildBuddyRings();

  VehicleWeaponCommandsBind();
  // Clears the application word of the whole world, so it must run before MoversLoad and
  // CheckpointsSetup set their bits in it; afterwards it would wipe them.
  if (world != nullptr) NodeTreeMaskWord(world, 0u);
  MoversLoad();
  if (CMission::State().isRace != 0) CheckpointsSetup();
  return 1;
}

// Takes the mission down while the vehicles still exist: first what points at them from weapons
// and scene nodes, then the vehicles, then the networks and types they refer to. PlayerLoad
// expects to start from this state.
void PlayerUnload() {
  for (CVehicle* v = VehicleListHead(); v != nullptr; v = v->next) {
    CVehicleState* s = v->state;
    VehicleWeaponsRelease(v);
    for (WeaponRow& row : s->weaponRows) {
      for (WeaponSlot* slot : {&row.left, &row.right}) slot->beam = nullptr;
    }
    // The scene may have let go of the model already, so the node is touched only while the engine
    // still has it in use.
    if (s->modelNode != nullptr && vwNodeIsInUse(s->modelNode)) {
      qWepClearHitCallback(s->modelNode);
      // The tree's user data points at the vehicle's target entry, so it is cleared before the
      // vehicles are freed below.
      if ((s->modelNode->flags & NODE_FLAG_VEHICLE) != 0) SetUserData(s->modelNode, nullptr);
    }
  }
  VehicleFreeAll();
  VehicleModesShutdown();
  // Vehicles point into the networks (and release their breadcrumbs as they go): last.
  AiNetFreeAll();
  DamageReset();
  VehicleTypesFree();
  ObstacleFlagsClear();
  VehicleSetWorld(nullptr);
  for (vwNode*& tick : g.ticks) {
    // The callback is cleared so that no tick runs on vehicles that are gone.
    if (tick != nullptr && vwNodeIsInUse(tick)) vwNodeSetActionCallback(tick, nullptr);
    tick = nullptr;
  }
  RemoveOverlays();
  MenuSetPlayerProbe(nullptr);
  g.world = g.camera = g.horizon = nullptr;
  g.score = 0;
  g.healthFraction = 1.0f;
  vModZoneSetClear(&g.zoneCopy);
}

void PlayerShutdown() {
  // Comes first because it takes the overlays off their list; deleting a listed overlay would
  // leave the list with a dangling pointer. The null pointers below make a second call harmless.
  PlayerUnload();
  delete g.blue;
  delete g.green;
  g.blue = g.green = nullptr;
}

// ---- Player-side values ----

float PlayerHealthFraction() { return g.healthFraction; }
void PlayerSetHealthFraction(float fraction) { g.healthFraction = fraction; }
int32 PlayerSetupFlags() { return g.setupFlags; }
int32 PlayerScore() { return g.score; }
void PlayerSetScore(int32 score) { g.score = score; }
vModZoneSet* PlayerZoneFilterCopy() { return &g.zoneCopy; }

void PlayerShowBlueTint(int32 on) {
  // Does nothing before the first PlayerLoad and after PlayerShutdown, when there is no overlay.
  if (g.blue != nullptr) g.blue->Show(on != 0);
}
void PlayerShowGreenTint(int32 on) {
  if (g.green != nullptr) g.green->Show(on != 0);
}
int32 PlayerBlueTintShown() { return g.blue != nullptr && g.blue->IsShown() ? 1 : 0; }
int32 PlayerGreenTintShown() { return g.green != nullptr && g.green->IsShown() ? 1 : 0; }

// ---- HUD ----

void CVehicle::RefreshHud() {
  CVehicleState* s = state;
  // Falls back to 1 so that the gauge never divides by zero. A vehicle with 50 of its type's 200
  // health shows 0.25.
  const float typeHealth = s->common != nullptr && s->common->health > 0.0f ? s->common->health : 1.0f;
  HudSetNaniteGauge(s->health / typeHealth);
  HudSetCanisterCount(s->canisters);
  for (int32 r = 0; r < VEHICLE_WEAPON_ROWS; ++r) {
    WeaponRow& row = s->weaponRows[r];
    const bool left = (row.left.flags & WEAPON_SLOT_AVAILABLE) != 0;
    const bool right = (row.right.flags & WEAPON_SLOT_AVAILABLE) != 0;
    // Each row shows one side: the left if it is available and has ammo, otherwise the right on
    // the same terms. An empty right weapon is shown only where no left one is available. The
    // selected side follows what is shown.
    if (left && row.left.ammo != 0.0f) {
      HudSetWeaponSlotState(r, 0);
      HudSetWeaponAmmo(r, 0, row.left.ammo);
      row.selectedSide = 0;
      if (right) HudSetWeaponSlotImage(r, 1);
    } else if (right && row.right.ammo != 0.0f) {
      HudSetWeaponSlotState(r, 1);
      HudSetWeaponAmmo(r, 1, row.right.ammo);
      row.selectedSide = 1;
      HudSetWeaponSlotImage(r, 0);
    } else if (!left && right) {
      HudSetWeaponSlotState(r, 1);
      HudSetWeaponAmmo(r, 1, row.right.ammo);
      row.selectedSide = 1;
    } else if (!left && !right) {
      HudClearWeaponSlot(r);
      // With neither weapon available the row's ammo is still shown, the left amount if it is not
      // 0 and otherwise the right.
      HudSetWeaponAmmo(r, 0, row.left.ammo != 0.0f ? row.left.ammo : row.right.ammo);
    }
  }
  // Puts the selection back to row 0 first, so a vehicle without a primary or secondary slot does
  // not keep the one shown before.
  HudSelectWeapon(0, 0, 0.0f);
  if (s->primarySlot != nullptr) HudSelectWeapon(s->primarySlot->row, s->primarySlot->side, s->primarySlot->ammo);
  if (s->secondarySlot != nullptr) {
    HudSelectWeapon(s->secondarySlot->row, s->secondarySlot->side, s->secondarySlot->ammo);
  }
  HudSetModeIcon(1, s->hasAmphib != 0 ? 1 : 0);
  HudSetModeIcon(2, s->hasHover != 0 ? 1 : 0);
  HudSetModeIcon(3, s->hasSub != 0 ? 1 : 0);
}
