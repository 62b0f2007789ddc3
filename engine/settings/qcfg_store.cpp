// The settings store: the list of declared settings and its one-pass load and save through
// the registry.
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/registry/registry.h"
#include "qError/qerror.h"
#include "settings/qcfg.h"
#include "settings/qsysinfo.h"

namespace {

// Settings are heap records in a singly linked list, and modules hold pointers straight into them.
// qCfgInit keeps the parts of the registry path, qCfgDeclare adds records, and the load and save
// passes walk the list with the user and machine keys both open, copying raw bytes by size.
// Loading fills only records already declared, so declarations have to come before qCfgLoadAll.
qCfgValue* g_head = nullptr;
char* g_company = nullptr;
char* g_product = nullptr;
char* g_version = nullptr;
bool g_initialised = false;

// Null is copied as an empty string, so the result can be freed like any other copy.
char* CopyString(const char* s) {
  const size_t n = std::strlen(s != nullptr ? s : "");
  char* copy = static_cast<char*>(std::malloc(n + 1));
  std::memcpy(copy, s != nullptr ? s : "", n + 1);
  return copy;
}

std::string KeyPath() {
  return std::string("SOFTWARE\\") + (g_company != nullptr ? g_company : "") + "\\" +
         (g_product != nullptr ? g_product : "") + "\\" + (g_version != nullptr ? g_version : "");
}

// Session settings, and those with any other scope number, fail this test and never reach the
// registry.
bool Stored(const qCfgValue* v) { return v->scope == QCFG_SCOPE_USER || v->scope == QCFG_SCOPE_MACHINE; }

// Where a setting's bytes live: in the value itself for types 0..2, in its block otherwise.
void* Bytes(qCfgValue* v) { return v->type >= QCFG_BLOCK ? v->value.block : v->value.bytes; }

}  // namespace

int qCfgInit(const char* company, const char* product, const char* version) {
  std::free(g_company);
  std::free(g_product);
  std::free(g_version);
  g_company = CopyString(company);
  g_product = CopyString(product);
  g_version = CopyString(version);
  g_head = nullptr;
  g_initialised = true;
  return qSysReadInfo();
}

void qCfgShutdown() {
  if (!g_initialised) return;
  while (g_head != nullptr) {
    qCfgValue* next = g_head->next;
    // For types below 3 the union holds the value itself, and freeing those bits as a pointer
    // would corrupt the heap.
    if (g_head->type >= QCFG_BLOCK) std::free(g_head->value.block);
    std::free(g_head->name);
    std::free(g_head);
    g_head = next;
  }
  std::free(g_company);
  std::free(g_product);
  std::free(g_version);
  // Cleared so that the frees at the start of a later qCfgInit act on null.
  g_company = g_product = g_version = nullptr;
  g_initialised = false;
}

qCfgValue* qCfgFind(const char* name) {
  if (name == nullptr) return nullptr;
  for (qCfgValue* v = g_head; v != nullptr; v = v->next) {
    if (std::strcmp(v->name, name) == 0) return v;
  }
  return nullptr;
}

qCfgValue* qCfgDeclare(const char* name, int type, int size, int scope) {
  if (name == nullptr) return nullptr;
  // The first declaration wins, even over a bad type or size in the second: declaring an int again
  // as a block returns the int record, so callers should check its type.
  if (qCfgValue* existing = qCfgFind(name)) return existing;
  // A type above 7 has no stored size: refuse it rather than guess one.
  if (type < QCFG_INT || type > QCFG_TYPE_MAX) {
    qERR(QERR_ERROR, "qCfgDeclare: setting %s has unknown type %d", name, type);
    return nullptr;
  }
  if (type >= QCFG_BLOCK && size <= 0) {
    qERR(QERR_ERROR, "qCfgDeclare: setting %s has block size %d", name, size);
    return nullptr;
  }
  qCfgValue* v = static_cast<qCfgValue*>(std::calloc(1, sizeof(qCfgValue)));
  v->type = type;
  v->scope = scope;
  if (type >= QCFG_BLOCK) {
    v->size = size;
    v->value.block = std::calloc(1, static_cast<size_t>(size));
  } else {
    // The size passed in is ignored for types 0..2; an int declared with size 16 still gets 4.
    v->size = type == QCFG_BINARY8 ? 8 : 4;
  }
  v->name = CopyString(name);
  // Records are linked in at the head and never moved, so a returned pointer stays good until
  // qCfgShutdown.
  v->next = g_head;
  g_head = v;
  return v;
}

int qCfgLoadAll() {
  const std::string path = KeyPath();
  plat::RegKey* user = plat::RegOpenKey(plat::RegRoot::kCurrentUser, path);
  if (user == nullptr) return 0;
  plat::RegKey* machine = plat::RegOpenKey(plat::RegRoot::kLocalMachine, path);
  // Both keys must open before a value is touched, so a missing machine key leaves the user
  // settings unloaded as well.
  if (machine == nullptr) {
    plat::RegCloseKey(user);
    return 0;
  }
  for (qCfgValue* v = g_head; v != nullptr; v = v->next) {
    if (!Stored(v)) continue;
    const plat::RegKey* key = v->scope == QCFG_SCOPE_USER ? user : machine;
    // The first query fetches only the size, which keeps a longer stored value from overrunning
    // the record: with 8 bytes stored for an int of 4, the setting keeps its present value.
    uint32_t stored = 0;
    // Only a value of exactly the declared size is taken; the stored type plays no part.
    if (plat::RegQueryValue(key, v->name, nullptr, nullptr, &stored) != plat::RegResult::kOk ||
        stored != static_cast<uint32_t>(v->size)) {
      continue;
    }
    plat::RegQueryValue(key, v->name, nullptr, Bytes(v), &stored);
  }
  plat::RegCloseKey(user);
  plat::RegCloseKey(machine);
  return 1;
}

int qCfgSaveAll() {
  const std::string path = KeyPath();
  plat::RegKey* user = plat::RegCreateKey(plat::RegRoot::kCurrentUser, path);
  if (user == nullptr) return 0;
  plat::RegKey* machine = plat::RegCreateKey(plat::RegRoot::kLocalMachine, path);
  if (machine == nullptr) {
    plat::RegCloseKey(user);
    return 0;
  }
  int result = 1;
  // The first failed value ends the loop, but both keys are still closed below.
  for (qCfgValue* v = g_head; v != nullptr && result != 0; v = v->next) {
    if (!Stored(v)) continue;
    plat::RegKey* key = v->scope == QCFG_SCOPE_USER ? user : machine;
    // Only ints are written as a DWORD; floats, 8-byte values and blocks go out as raw binary.
    const uint32_t type = v->type == QCFG_INT ? plat::kRegDword : plat::kRegBinary;
    if (plat::RegSetValue(key, v->name, type, Bytes(v), static_cast<uint32_t>(v->size)) !=
        plat::RegResult::kOk) {
      result = 0;
    }
  }
  // Closing writes each root; a failed write is a failed save.
  if (plat::RegCloseKey(user) != plat::RegResult::kOk) result = 0;
  if (plat::RegCloseKey(machine) != plat::RegResult::kOk) result = 0;
  return result;
}
