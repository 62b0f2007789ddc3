// ai_net: path networks, breadcrumbs, the vehicles' AI binding and buddy rings.
#include "game/ai_net.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "game/ai_update.h"
#include "game/qrd_values.h"
#include "game/vehicle.h"
#include "qClass/qclass.h"
#include "qError/qerror.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"

namespace {

// Keeps the AI path networks in one global list, loads them from numbered files, and ties vehicles
// to them. The expected order is to load the networks, bind each vehicle to its network and
// nearest node, and then build the buddy rings, which rely on the drive state that binding sets. A
// network owns its nodes, while vehicles hold plain pointers to both, so vehicle paths must be
// released before the networks are freed. Breadcrumbs are nodes outside any network, chained back
// from a vehicle's current node and counted separately.
AiNet* g_head = nullptr;
// Raised by AiBreadcrumbNew and lowered by AiNodeFree, so a breadcrumb deleted in any other way
// would leave the count too high.
int32 g_breadcrumbs = 0;

// The strings of a type or strategy key matched by their first letters, without letter case.
int32 Prefix(const char* text, const char* const* names, const int32* values, int32 count, size_t letters) {
  if (text == nullptr) return 0;
  for (int32 i = 0; i < count; ++i) {
    // The first match wins. With three letters, "follow" matches "FOL" but "fo" does not, because
    // its end is compared as well. A null or unmatched text gives 0.
    if (strncasecmp(text, names[i], letters) == 0) return values[i];
  }
  return 0;
}

int32 TypeOf(const char* text) {
  static const char* const kNames[] = {"ST", "HI", "FI", "DE"};
  static const int32 kValues[] = {AINET_ST, AINET_HI, AINET_FI, AINET_DE};
  return Prefix(text, kNames, kValues, 4, 2);
}

int32 StrategyOf(const char* text) {
  static const char* const kNames[] = {"FOL", "CIR", "HEA", "BAC", "ZIG", "SIT"};
  static const int32 kValues[] = {AI_STRATEGY_FOL, AI_STRATEGY_CIR, AI_STRATEGY_HEA,
                                  AI_STRATEGY_BAC, AI_STRATEGY_ZIG, AI_STRATEGY_SIT};
  return Prefix(text, kNames, kValues, 6, 3);
}

// One node entry: {unused, {x y z}, {a b c}}. False (nothing written) for any other shape.
bool ReadNodeEntry(const qRdrNode* entry, Vec3* position, int32 links[3]) {
  // Element 0 of a list is not one of its values, so three values make a count of 4 and sit at 1
  // to 3. The entry's own first value, at 1, is not read.
  if (entry == nullptr || entry->type != QRDR_LIST || qRdrListCount(entry) != 4) return false;
  const qRdrNode* where = &entry->value.list[2];
  const qRdrNode* numbers = &entry->value.list[3];
  if (qRdrListCount(where) != 4 || qRdrListCount(numbers) != 4) return false;
  float p[3];
  int32 l[3];
  // Reads into locals first, so a bad third number leaves the caller's position and links
  // untouched.
  for (int32 i = 0; i < 3; ++i) {
    if (QrdStoredFloat(&where->value.list[i + 1], &p[i]) == 0) return false;
    if (QrdStoredInt(&numbers->value.list[i + 1], &l[i]) == 0) return false;
  }
  *position = Vec3{p[0], p[1], p[2]};
  for (int32 i = 0; i < 3; ++i) links[i] = l[i];
  return true;
}

void ReadSettings(qRdrNode* tree, AiNet* net, const char* section, const char* file) {
  const char* name = qRdrGetString(tree, "name");
  // A network without a name takes its section name, such as "net_07"; a longer name is cut to the
  // field's size.
  std::snprintf(net->name, sizeof net->name, "%s", name != nullptr ? name : section);
  net->type = TypeOf(qRdrGetString(tree, "type"));
  // The default is stored before the read, so it stands when the file has no such key. The hide
  // times work the same way.
  net->pathWidth = 10.0f;
  QrdGetStoredFloats(tree, "path_width", &net->pathWidth, 1, file);
  QrdGetStoredFloats(tree, "activate_rad", &net->activateRadius, 1, file);
  QrdGetStoredFloats(tree, "attack_rad", &net->attackRadius, 1, file);
  QrdGetStoredFloats(tree, "attack_dwell", &net->attackDwell, 1, file);
  // Both keys fill the same pair; when a file has both, pursuit_params is the one used.
  if (qRdrFindKey(tree, "pursuit_params") != nullptr) {
    QrdGetStoredFloats(tree, "pursuit_params", net->pursuit, 2, file);
  } else {
    QrdGetStoredFloats(tree, "pursuit_range", net->pursuit, 2, file);
  }
  QrdGetStoredFloats(tree, "not_pursuit_dwell", &net->notPursuitDwell, 1, file);
  QrdGetStoredFloats(tree, "return_range", &net->returnRange, 1, file);
  net->hideTimes[0] = 8.0f;
  net->hideTimes[1] = 4.0f;
  QrdGetStoredFloats(tree, "hide_times", net->hideTimes, 2, file);
  QrdGetStoredInts(tree, "attack_buddy", &net->attackBuddy, 1, file);
  if (QrdGetStoredInts(tree, "activate_buddy", &net->activateBuddy, 1, file) == 0) net->attackBuddy = 0;
  net->attackStrategy = StrategyOf(qRdrGetString(tree, "attack_strategy"));
}

// The number of a "node_NN" key (00..98), or -1.
int32 NodeKeyNumber(const char* s) {
  if (std::strncmp(s, "node_", 5) != 0) return -1;
  const char a = s[5], b = s[6];
  if (a < '0' || a > '9' || b < '0' || b > '9' || s[7] != '\0') return -1;
  // Exactly two digits are accepted: "node_07" gives 7, while "node_7" and "node_007" were turned
  // away above. "node_99" gives 99, which is out of range and becomes -1.
  const int32 n = (a - '0') * 10 + (b - '0');
  return n < AINET_MAX_NODES ? n : -1;
}

// Every node key's value, as the reader's depth-first key search would find each (the first
// occurrence in file order, lists searched as they come), in one walk of the tree.
void FindNodeEntries(const qRdrNode* list, const qRdrNode* entries[AINET_MAX_NODES], int32 depth) {
  if (depth > QRDR_MAX_DEPTH) return;
  const int32 count = qRdrListCount(list);
  for (int32 i = 1; i < count; ++i) {
    const qRdrNode* e = &list->value.list[i];
    if (e->type == QRDR_LIST) {
      FindNodeEntries(e, entries, depth + 1);
    } else if (e->type == QRDR_STRING && e->value.s != nullptr && i + 1 < count) {
      // A key's value is the element right after it, so a key in last place has none and is passed
      // over.
      const int32 n = NodeKeyNumber(e->value.s);
      // The null check keeps the first occurrence. The stored pointers point into the tree, which
      // must stay open until ReadNodes is done.
      if (n >= 0 && entries[n] == nullptr) entries[n] = &list->value.list[i + 1];
    }
  }
}

// The nodes in number order, their link numbers kept in `numbers` until all are read.
void ReadNodes(qRdrNode* tree, AiNet* net, const char* file) {
  // Rows of missing or skipped nodes stay unset; the link pass below visits only nodes that were
  // made, so it never reads them.
  int32 numbers[AINET_MAX_NODES][3];
  AiNode* byIndex[AINET_MAX_NODES] = {};
  const qRdrNode* entries[AINET_MAX_NODES] = {};
  FindNodeEntries(tree, entries, 0);
  AiNode* tail = nullptr;
  for (int32 i = 0; i < AINET_MAX_NODES; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "node_%02d", int(i));
    const qRdrNode* entry = entries[i];
    if (entry == nullptr) continue;
    Vec3 position;
    if (!ReadNodeEntry(entry, &position, numbers[i])) {
      qERR(QERR_WARNING, "%s: %s is not {n {x y z} {link link link}}; skipped", file, key);
      continue;
    }
    AiNode* node = new (std::nothrow) AiNode{};
    // Out of memory ends the reading but keeps the nodes made so far; links to the others become
    // null.
    if (node == nullptr) break;
    node->position = position;
    node->index = i;
    byIndex[i] = node;
    if (tail != nullptr) {
      tail->next = node;
    } else {
      net->nodes = node;
    }
    tail = node;
  }
  // Links need a second pass because a node may point to a higher number that was not made yet
  // when it was read.
  for (AiNode* node = net->nodes; node != nullptr; node = node->next) {
    for (int32 k = 0; k < 3; ++k) {
      const int32 n = numbers[node->index][k];
      // A number out of range or without a node becomes a null link: {4, -1, 12} in a file without
      // node_12 gives node 4, null, null.
      node->links[k] = n >= 0 && n < AINET_MAX_NODES ? byIndex[n] : nullptr;
    }
  }
}

// Walks the pointers to the nodes rather than the nodes, so the head needs no special case. It
// frees nothing, and a network not in the list changes nothing.
void Unlink(AiNet* net) {
  for (AiNet** p = &g_head; *p != nullptr; p = &(*p)->next) {
    if (*p == net) {
      *p = net->next;
      return;
    }
  }
}

}  // namespace

// Numbers without a usable file are passed over. Networks already in the list are not freed, so
// loading again without AiNetFreeAll would add second copies that AiNetFind never reaches.
void AiNetLoadAll() {
  AiControllerReset();
  for (int32 n = 1; n <= AINET_MAX_NUMBER; ++n) AiNetLoad(n);
}

AiNet* AiNetLoad(int32 number) {
  if (number < 1 || number > AINET_MAX_NUMBER) return nullptr;
  char section[16];
  char file[24];
  // Number 7 gives the section "net_07" and the file "net_07.qrd".
  std::snprintf(section, sizeof section, "net_%02d", int(number));
  std::snprintf(file, sizeof file, "%s.qrd", section);
  qRdrNode* tree = qRdrOpen(file);
  if (tree == nullptr) return nullptr;
  // Compared as stored: 105 written as a float is another number.
  if (const qRdrNode* version = qRdrFindKey(tree, "version")) {
    // A file with a version key must match; one without the key is accepted as it is.
    int32 value = 0;
    if (QrdStoredInt(version, &value) == 0 || value != AINET_VERSION) {
      qERR(QERR_WARNING, "Wrong ai_paths.qrd version number!");
      qRdrFree(tree);
      return nullptr;
    }
  }
  AiNet* net = AiNetNew();
  if (net == nullptr) {
    qRdrFree(tree);
    return nullptr;
  }
  net->number = number;
  ReadSettings(tree, net, section, file);
  ReadNodes(tree, net, file);
  qRdrFree(tree);
  return net;
}

// Adds at the end, so the list keeps load order and AiNetFind returns the earliest of equal
// numbers.
AiNet* AiNetNew() {
  AiNet* net = new (std::nothrow) AiNet{};
  if (net == nullptr) return nullptr;
  AiNet** tail = &g_head;
  while (*tail != nullptr) tail = &(*tail)->next;
  *tail = net;
  return net;
}

AiNet* AiNetFind(int32 number) {
  for (AiNet* net = g_head; net != nullptr; net = net->next) {
    if (net->number == number) return net;
  }
  return nullptr;
}

AiNet* AiNetHead() { return g_head; }

AiNode* AiNetFindNode(int32 number, AiNode* first) {
  for (AiNode* node = first; node != nullptr; node = node->next) {
    if (node->index == number) return node;
  }
  return nullptr;
}

// Compares squared distances, which order the same as distances and need no root. On a tie the
// node earlier in the list wins; an empty list gives null.
AiNode* AiNetNearestNode(const Vec3* point, AiNode* first) {
  AiNode* best = nullptr;
  float bestSq = 0.0f;
  for (AiNode* node = first; node != nullptr; node = node->next) {
    const float d = qMthDistanceSq(point, &node->position);
    if (best == nullptr || d < bestSq) {
      best = node;
      bestSq = d;
    }
  }
  return best;
}

void AiNodeFree(AiNode* node) {
  if (node == nullptr) return;
  if (node->index == AINODE_BREADCRUMB) g_breadcrumbs--;
  delete node;
}

// Does not take the network out of the global list; as in AiNetFreeAll, Unlink has to come first
// or the list would keep a dangling pointer.
void AiNetFree(AiNet* net) {
  if (net == nullptr) return;
  for (AiNode* node = net->nodes; node != nullptr;) {
    // Read before the node is deleted, since its next pointer is gone afterwards.
    AiNode* next = node->next;
    AiNodeFree(node);
    node = next;
  }
  delete net;
}

void AiNetFreeAll() {
  while (g_head != nullptr) {
    AiNet* net = g_head;
    Unlink(net);
    AiNetFree(net);
  }
}

// The caller owns the new node, which joins no network's list; links[0] leads back along the
// trail. On failure it returns null and the count stays as it was.
AiNode* AiBreadcrumbNew(const Vec3* position, AiNode* back) {
  AiNode* node = new (std::nothrow) AiNode{};
  if (node == nullptr) return nullptr;
  node->position = *position;
  node->links[0] = back;
  node->index = AINODE_BREADCRUMB;
  g_breadcrumbs++;
  return node;
}

int32 AiBreadcrumbCount() { return g_breadcrumbs; }

// Frees the trail from the newest crumb back to the first node with an index of 0 or more. With
// crumbs C and B leading back to node 4, C and B are freed and the vehicle is left at node 4.
void AiReleasePath(CVehicle* vehicle) {
  if (vehicle == nullptr || vehicle->state == nullptr) return;
  CVehicleState* s = vehicle->state;
  while (s->aiNode != nullptr && s->aiNode->index < 0) {
    AiNode* crumb = s->aiNode;
    s->aiNode = crumb->links[0];
    AiNodeFree(crumb);
  }
}

int32 AiModeForNetType(int32 type) {
  switch (type) {
    case AINET_HI:
      return AI_MODE_HOLD;
    case AINET_FI:
      return AI_MODE_FIXED;
    case AINET_DE:
      return AI_MODE_DEFEND;
    default:
      return AI_MODE_PATROL;
  }
}

void AiBindVehicle(CVehicle* vehicle) {
  CVehicleState* s = vehicle->state;
  // Set first, so that each early return below leaves the vehicle inactive.
  s->driveState = DRIVE_DEAD;
  if (s->aiNetId == 0) return;
  AiNet* net = AiNetFind(s->aiNetId);
  s->aiNet = net;
  // A network without nodes gives the vehicle nowhere to drive: it stays inactive.
  if (net == nullptr || net->nodes == nullptr) return;
  s->driveState = DRIVE_AI;
  s->aiMode = AiModeForNetType(net->type);
  s->aiStrategy = net->attackStrategy;
  s->aiHideTime = net->hideTimes[0];
  s->aiHideTime2 = net->hideTimes[1];
  s->aiNode = s->aiHomeNode = AiNetNearestNode(&s->position, net->nodes);
  s->aiLink = 0;
  if (s->modelNode != nullptr) {
    if (vwNode* healthy = vwNodeFindDescendant(s->modelNode, "healthy")) vwNodeSetAltitudeSurface(healthy, 0);
  }
  // Ranges are kept squared: a radius of 40 is stored as 1600. A radius of 0 counts as not given
  // and leaves the vehicle's own value.
  if (net->activateRadius != 0.0f) s->aiActivateRangeSq = net->activateRadius * net->activateRadius;
  // The fallback is already squared, so 1500 means a distance of about 38.7.
  s->aiAttackRangeSq = net->attackRadius != 0.0f ? net->attackRadius * net->attackRadius : 1500.0f;
  s->aiAttackDwell = net->attackDwell != 0.0f ? net->attackDwell : 10.0f;
  if (net->notPursuitDwell != 0.0f) s->aiNotPursuitDwell = net->notPursuitDwell;
  if (net->returnRange != 0.0f) s->aiReturnRangeSq = net->returnRange * net->returnRange;
  // A vehicle that is its own buddy is a ring of one, the state AiBuildBuddyRings looks for before
  // it adds a vehicle to a ring.
  vehicle->buddy = vehicle;
  s->aiNextCheck = s->aiLastAttack = qFrameClock.gameTime + 10.0f;
}

// Links the vehicles of one network into a circle through their buddy pointers, so following buddy
// from any member leads back to it.
void AiBuildBuddyRings() {
  for (CVehicle* v = VehicleListHead(); v != nullptr; v = v->next) {
    if (v->buddy == nullptr) v->buddy = v;
  }
  for (CVehicle* v = VehicleListHead(); v != nullptr; v = v->next) {
    if (v->state->aiNetId == 0) continue;
    for (CVehicle* w = v->next; w != nullptr; w = w->next) {
      // Passes over other networks, inactive vehicles and those already in a larger ring; adding
      // one of the last again would break its ring.
      if (w->state->aiNetId != v->state->aiNetId || w->state->driveState == DRIVE_DEAD || w->buddy != w) continue;
      // Inserts w right after v. For A, B and C of one network, B gives A-B-A, then C gives
      // A-C-B-A; when v is B, C no longer points to itself and is left alone.
      w->buddy = v->buddy;
      v->buddy = w;
    }
  }
}
