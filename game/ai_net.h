// ai_net: the AI path networks (path points with up to three links each, one data file
// "net_NN.qrd" per network), the breadcrumb nodes computer-driven vehicles drop when they leave
// their path, the binding of a new vehicle to its network and the buddy rings of the vehicles
// that share one.
//
// Owns: the global list of loaded networks (in load order) with their nodes, and every live
// breadcrumb (each is owned by the vehicle whose aiNode chain reaches it). Limits: networks
// 1..99, nodes 0..98 per network, three links per node. Networks exist from the player set-up to
// the player unload; none in network games. Main thread only.
#pragma once

#include "qMath/qmath_types.h"
#include "qtypes.h"

struct CVehicle;

// A network's type ("type") and the attack strategies ("attack_strategy"; 6 is the controller's
// own "waiting for a turn").
enum : int32 {
  AINET_ST = 0,
  AINET_HI = 1,
  AINET_FI = 2,
  AINET_DE = 3,
  AI_STRATEGY_HEA = 0,
  AI_STRATEGY_CIR = 1,
  AI_STRATEGY_BAC = 2,
  AI_STRATEGY_FOL = 3,
  AI_STRATEGY_ZIG = 4,
  AI_STRATEGY_SIT = 5,
  AI_STRATEGY_WAIT_TURN = 6,
  AINET_MAX_NUMBER = 99,
  AINET_MAX_NODES = 99,
  AINET_NAME_SIZE = 20,
  AINET_VERSION = 105,
  AINODE_BREADCRUMB = -1,  // AiNode::index of a breadcrumb
};

// The vehicle's aiMode values (a network type maps onto them: ST 0, HI 2, FI 3, DE 4).
enum : int32 {
  AI_MODE_PATROL = 0,
  AI_MODE_ATTACK = 1,
  AI_MODE_HOLD = 2,
  AI_MODE_FIXED = 3,
  AI_MODE_DEFEND = 4,
  AI_MODE_TURNING = 5,
};

struct AiNode {
  Vec3 position;
  AiNode* links[3];  // filled from slot 0; null = no link
  int32 index;       // 0..98; AINODE_BREADCRUMB for a breadcrumb
  AiNode* next;      // next node of the network; null in breadcrumbs
};

struct AiNet {
  int32 number;  // 1..99
  char name[AINET_NAME_SIZE];
  int32 type;  // AINET_*
  float pathWidth;
  float activateRadius;
  float attackRadius;
  float attackDwell;
  float notPursuitDwell;
  float pursuit[2];  // near, far
  float returnRange;
  float hideTimes[2];
  int32 activateBuddy;
  int32 attackBuddy;
  int32 attackStrategy;  // AI_STRATEGY_*
  AiNode* nodes;         // in file (number) order
  AiNet* next;
};

// Loads networks 1..99 in increasing order (the missing ones are skipped without a word), after
// the controller's start for the mission (AiControllerReset).
void AiNetLoadAll();
// Reads "net_%02d.qrd" for the number: the network appended to the list, or null (no file, a
// number outside 1..99, or a wrong "version", reported). Malformed node entries are skipped with
// a report.
AiNet* AiNetLoad(int32 number);
// A zero-filled network appended to the list; null when out of memory.
AiNet* AiNetNew();
// The first network of the list with that number, or null.
AiNet* AiNetFind(int32 number);
// The first network of the list (load order), or null.
AiNet* AiNetHead();
// The first node from `first` along next with that index, or null.
AiNode* AiNetFindNode(int32 number, AiNode* first);
// The node from `first` along next nearest to the point (x, y and z); the first of equal
// distances; null for an empty list.
AiNode* AiNetNearestNode(const Vec3* point, AiNode* first);
// Frees one node (null allowed); a breadcrumb leaves the live count.
void AiNodeFree(AiNode* node);
// Frees every node of the network and the network (null allowed); it must not be listed or the
// caller unlinks it first (AiNetFreeAll does both).
void AiNetFree(AiNet* net);
// Frees every network; the list is empty afterwards.
void AiNetFreeAll();

// A new breadcrumb at the position whose links[0] is `back`; null when out of memory.
AiNode* AiBreadcrumbNew(const Vec3* position, AiNode* back);
// Breadcrumbs alive now (dropped and not yet freed).
int32 AiBreadcrumbCount();
// While the vehicle's aiNode is a breadcrumb: aiNode = its links[0] and the breadcrumb is freed.
void AiReleasePath(CVehicle* vehicle);

// The vehicle creation's AI binding: with a non-zero aiNetId and a loaded network of that number
// that has nodes, drive state 2 (AI) with the network's settings in the vehicle's AI fields and
// the nearest node as its start and home; otherwise drive state 4. The vehicle's position and
// model node must be set.
void AiBindVehicle(CVehicle* vehicle);
// The vehicle's first aiMode for a network type.
int32 AiModeForNetType(int32 type);
// Links the vehicles of each network into rings (every vehicle's buddy is itself first): each
// later vehicle of the same network, not in drive state 4 and still alone, is spliced in behind
// the first one in list order.
void AiBuildBuddyRings();
