// settings: the settings store. Every user and machine setting is one named, typed value in a
// single list (newest first); the whole list is read from the registry in one pass and written
// back in one pass. Each setting has a scope: per user, per machine, or this session only.
//
// Owns: the settings list (names, blocks) and the registry path (company, product, version).
// Limits: types 0..7 (higher types are refused); block settings (types 3..7) must have a size.
// Threads: main thread only.
#pragma once

#include "qtypes.h"

enum : int32 {
  QCFG_INT = 0,      // int32, stored as a 4-byte DWORD
  QCFG_FLOAT = 1,    // float32, stored as 4 binary bytes
  QCFG_BINARY8 = 2,  // 8 bytes kept in the value itself
  // 3..7: a zeroed heap block of the declared size; the number only tells its user what it holds.
  QCFG_BLOCK = 3,
  QCFG_TYPE_MAX = 7,
};

enum : int32 {
  QCFG_SCOPE_MACHINE = 0,  // stored under the machine root
  QCFG_SCOPE_USER = 1,     // stored under the current user's root
  QCFG_SCOPE_SESSION = 2,  // (or any other value) kept only while the program runs
};

// One setting. Modules read and change the value in place through the record qCfgFind returns.
struct qCfgValue {
  union {
    int32 i;      // QCFG_INT
    float f;      // QCFG_FLOAT
    u8 bytes[8];  // QCFG_BINARY8
    void* block;  // types 3..7: the setting's own block of `size` bytes
  } value;
  int32 type;
  int32 size;  // 4 for types 0 and 1, 8 for type 2, the block size for types 3..7
  char* name;  // compared with letter case
  int32 scope;
  qCfgValue* next;  // the next older setting
};

// Keeps the registry path parts, empties the list and fills the system information record.
// Returns the result of qSysReadInfo (0).
int qCfgInit(const char* company, const char* product, const char* version);
// Frees every setting and the path; the store is back to its initial state.
void qCfgShutdown();
// The setting of that name when it exists (the new type, size and scope are ignored); otherwise a
// new zeroed setting at the head of the list. Null when a block type has size 0 or type is not 0..7.
qCfgValue* qCfgDeclare(const char* name, int type, int size, int scope);
// The setting with exactly that name (letter case counts), or null.
qCfgValue* qCfgFind(const char* name);
// Reads every stored setting whose stored size matches; 1 when both roots' keys exist, else 0
// (and nothing is loaded).
int qCfgLoadAll();
// Writes every user and machine setting; 1 on success, 0 when a key or a value cannot be written.
int qCfgSaveAll();

// The block of a setting of type 3..7 (null for other types or a null setting).
inline void* qCfgBlock(const qCfgValue* v) {
  return (v != nullptr && v->type >= QCFG_BLOCK) ? v->value.block : nullptr;
}
