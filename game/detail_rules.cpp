// Detail rules: conditions on the machine and their values.
#include "game/detail_rules.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "qReader/qreader.h"
#include "qVideo/qvideo.h"
#include "settings/qsysinfo.h"

namespace {

// While this is set, DetailGetMachine returns a copy of it and does not query the system or the
// video layer.
std::optional<DetailMachine> g_injected;

struct Symbol {
  const char* name;
  int32 value;
};
// Several names share a number, as the operand's meaning depends on the variable or setting it is
// used with. HIGH, FALSE and TEXMEM_MAX are all 0, so an unknown symbol gives the same value as
// they do.
constexpr Symbol kSymbols[] = {
    {"TRUE", 1},
    {"FALSE", 0},
    {"HIGH", 0},
    {"MEDIUM", 1},
    {"LOW", 2},
    {"CPU_CLASS_8086", 0},
    {"CPU_CLASS_80286", 2},
    {"CPU_CLASS_80386", 3},
    {"CPU_CLASS_80486", 4},
    {"CPU_CLASS_PENTIUM", 5},
    {"CPU_CLASS_PENTIUM_PRO", 6},
    {"CPU_CLASS_PENTIUM_NEWER", 7},
    {"TEXMEM_MAX", 0},
    {"TEXMEM_8MB", 1},
    {"TEXMEM_6MB", 2},
    {"TEXMEM_4MB", 3},
    {"TEXMEM_2MB", 4},
    {"QVID_320x200x16", 2},
    {"QVID_320x240x16", 3},
    {"QVID_640x400x16", 4},
    {"QVID_640x480x16", 5},
    {"QVID_800x600x16", 6},
    {"QVID_1024x768x16", 7},
    {"HUD_TYPEI", 1},
    {"HUD_TYPEII", 2},
    {"SOUND_API_DSOUND", 0},
    {"SOUND_API_A3D", 1},
};

bool IsString(const qRdrNode* n, const char* text) {
  return n != nullptr && n->type == QRDR_STRING && n->value.s != nullptr && std::strcmp(n->value.s, text) == 0;
}

// An unknown variable reads as 0 rather than failing the rule, so a condition comparing it with 0
// by == holds.
int32 Variable(const qRdrNode* name, const DetailMachine& m) {
  if (name == nullptr || name->type != QRDR_STRING || name->value.s == nullptr) return 0;
  const char* s = name->value.s;
  if (std::strcmp(s, "CPU_CLASS") == 0) return m.cpuClass;
  if (std::strcmp(s, "CPU_MHZ") == 0) return m.cpuMHz;
  if (std::strcmp(s, "VIDEO_KB") == 0) return m.videoKB;
  if (std::strcmp(s, "RAM_KB") == 0) return m.ramKB;
  if (std::strcmp(s, "HW_ACCEL") == 0) return m.hwAccel;
  return 0;
}

}  // namespace

DetailMachine DetailGetMachine() {
  if (g_injected) return *g_injected;
  const qSysInfo* info = qSysGetInfo(nullptr);
  DetailMachine m{};
  // The mark is masked off before the clamp; otherwise it would count as part of the family
  // number.
  m.cpuClass = std::clamp(info->family & ~QSYS_FAMILY_NOT_INTEL, 0, 7);
  m.cpuMHz = info->clockMHz;
  const qVidDevice* device = qVidGetDevice(0);
  m.videoKB = device != nullptr ? static_cast<int32>(device->videoTotal / 1024) : 0;
  m.ramKB = info->memoryKB;
  m.hwAccel = (info->features & QSYS_FEATURE_3D) != 0 ? 1 : 0;
  m.mmx = (info->features & QSYS_FEATURE_MMX) != 0 ? 1 : 0;
  return m;
}

void DetailSetMachine(const DetailMachine* machine) {
  if (machine != nullptr) {
    g_injected = *machine;
  } else {
    g_injected.reset();
  }
}

int32 DetailSymbolValue(const char* symbol) {
  if (symbol == nullptr) return 0;
  for (const Symbol& s : kSymbols) {
    if (std::strcmp(s.name, symbol) == 0) return s.value;
  }
  return 0;
}

int32 DetailNodeValue(const qRdrNode* node) {
  if (node == nullptr) return 0;
  switch (node->type) {
    case QRDR_INT:
      return node->value.i;
    case QRDR_FLOAT: {
      // A rule file is outside data: a value beyond the int range must not reach the conversion.
      const float f = node->value.f;
      if (!std::isfinite(f)) return 0;
      // The clamp is done in double because float cannot hold 2147483647 and would round it up
      // past the int range. Thus -2.9 gives -2 and 3e9 gives 2147483647.
      const double t = std::clamp(std::trunc(static_cast<double>(f)), -2147483648.0, 2147483647.0);
      return static_cast<int32>(t);
    }
    case QRDR_STRING:
      return DetailSymbolValue(node->value.s);
    default:
      return 0;
  }
}

bool DetailConditionHolds(const qRdrNode* condition, const DetailMachine& machine) {
  if (IsString(condition, "DEFAULT")) return true;
  // Slot 0 of a list is not an element, so three parts count as 4: in {VIDEO_KB >= 4096} the
  // variable is at 1, the operator at 2 and the operand at 3.
  if (qRdrListCount(condition) != 4) return false;
  const qRdrNode* parts = condition->value.list;
  const qRdrNode* op = &parts[2];
  if (op->type != QRDR_STRING || op->value.s == nullptr) return false;
  // Both sides are widened to 64 bits so that the subtraction for "~=" cannot overflow.
  const int64_t m = Variable(&parts[1], machine);
  const int64_t o = DetailNodeValue(&parts[3]);
  const char* s = op->value.s;
  if (std::strcmp(s, "==") == 0) return m == o;
  if (std::strcmp(s, "<") == 0) return m < o;
  if (std::strcmp(s, ">") == 0) return m > o;
  if (std::strcmp(s, "<=") == 0) return m <= o;
  if (std::strcmp(s, ">=") == 0) return m >= o;
  if (std::strcmp(s, "!=") == 0) return m != o;
  // Near: within 2 % of the machine's own value, strictly.
  if (std::strcmp(s, "~=") == 0) return std::fabs(double(m - o)) < 0.02 * double(m);
  return false;
}

int32 DetailRuleValue(const qRdrNode* tree, const char* key, const DetailMachine& machine, int32 fallback) {
  const int32 count = qRdrListCount(tree);
  const qRdrNode* rules = nullptr;
  // Keys and values are neighbours in one flat list, so the bound i + 1 < count makes sure that a
  // matched key has a value after it. The first match ends the search.
  for (int32 i = 1; i + 1 < count; ++i) {
    if (IsString(&tree->value.list[i], key)) {
      rules = &tree->value.list[i + 1];
      break;
    }
  }
  const int32 ruleCount = qRdrListCount(rules);
  for (int32 r = 1; r < ruleCount; ++r) {
    const qRdrNode* rule = &rules->value.list[r];
    if (qRdrListCount(rule) != 3) continue;
    // Order decides: with {{VIDEO_KB >= 8192} HIGH} followed by {"DEFAULT" LOW}, a 4096 KB machine
    // fails the first rule and gets 2 from the second. Rules placed after a DEFAULT are not
    // reached.
    if (DetailConditionHolds(&rule->value.list[1], machine)) return DetailNodeValue(&rule->value.list[2]);
  }
  return fallback;
}
