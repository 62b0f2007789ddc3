// qrd_values: stored and converted values of the game's data trees, and difficulty variants.
#include "game/qrd_values.h"

#include <bit>

#include "qError/qerror.h"

// Reads numbers out of parsed data trees and picks which difficulty file to open. The stored
// readers build on the bit pattern fetched here, while the converting reader looks at the node
// type itself. The getters find a key and pass its value node to one shared loop, which walks the
// elements until one yields no number. A failed read leaves the caller's element as it was, so
// defaults must be in place before the call.
int32 QrdStoredBits(const qRdrNode* node, uint32* out) {
  if (node == nullptr || (node->type != QRDR_INT && node->type != QRDR_FLOAT)) return 0;
  // The union's int and float share the 32 bits; reading the int member gives the pattern of
  // either (the reader stored a float through the float member).
  *out = node->type == QRDR_INT ? static_cast<uint32>(node->value.i) : std::bit_cast<uint32>(node->value.f);
  return 1;
}

int32 QrdStoredInt(const qRdrNode* node, int32* out) {
  uint32 bits = 0;
  if (QrdStoredBits(node, &bits) == 0) return 0;
  *out = static_cast<int32>(bits);
  return 1;
}

int32 QrdStoredFloat(const qRdrNode* node, float* out) {
  uint32 bits = 0;
  if (QrdStoredBits(node, &bits) == 0) return 0;
  *out = std::bit_cast<float>(bits);
  return 1;
}

// An integer 105 gives 105.0f here, where QrdStoredFloat gives the float with bits 0x69, about
// 1.47e-43.
int32 QrdConvertFloat(const qRdrNode* node, float* out) {
  if (node == nullptr) return 0;
  if (node->type == QRDR_INT) {
    *out = static_cast<float>(node->value.i);
    return 1;
  }
  if (node->type == QRDR_FLOAT) {
    *out = node->value.f;
    return 1;
  }
  return 0;
}

int32 QrdValueCount(const qRdrNode* values) {
  if (values == nullptr) return 0;
  if (values->type != QRDR_LIST) return 1;
  // Child 0 of a list is not counted as a value, so four children mean three values; an empty list
  // gives 0, not -1.
  const int32 n = qRdrListCount(values);
  return n > 0 ? n - 1 : 0;
}

const qRdrNode* QrdValueAt(const qRdrNode* values, int32 i) {
  if (values == nullptr || i < 0 || i >= QrdValueCount(values)) return nullptr;
  if (values->type != QRDR_LIST) return values;
  return &values->value.list[i + 1];
}

namespace {

template <typename T, int32 (*Read)(const qRdrNode*, T*)>
int32 ReadValues(const qRdrNode* values, T* out, int32 count, const char* where, const char* key) {
  // Both the next index and the result. Past the end QrdValueAt returns null, which Read refuses,
  // so a short list and a non-number stop the loop alike: two numbers for a count of 3 leave
  // out[2] untouched.
  int32 stored = 0;
  while (stored < count && Read(QrdValueAt(values, stored), &out[stored]) != 0) ++stored;
  if (stored < count) {
    qERR(QERR_WARNING, "%s: %s holds %d of its %d numbers; the rest keep their defaults", where != nullptr ? where : "?",
         key != nullptr ? key : "?", int(stored), int(count));
  }
  return stored;
}

}  // namespace

int32 QrdReadStoredInts(const qRdrNode* values, int32* out, int32 count, const char* where, const char* key) {
  return ReadValues<int32, QrdStoredInt>(values, out, count, where, key);
}

int32 QrdReadStoredFloats(const qRdrNode* values, float* out, int32 count, const char* where, const char* key) {
  return ReadValues<float, QrdStoredFloat>(values, out, count, where, key);
}

int32 QrdGetStoredInts(qRdrNode* tree, const char* key, int32* out, int32 count, const char* where) {
  const qRdrNode* values = tree != nullptr ? qRdrFindKey(tree, key) : nullptr;
  return values != nullptr ? QrdReadStoredInts(values, out, count, where, key) : 0;
}

int32 QrdGetStoredFloats(qRdrNode* tree, const char* key, float* out, int32 count, const char* where) {
  const qRdrNode* values = tree != nullptr ? qRdrFindKey(tree, key) : nullptr;
  return values != nullptr ? QrdReadStoredFloats(values, out, count, where, key) : 0;
}

std::string QrdVariantName(const char* file, int32 intensity) {
  std::string name = file != nullptr ? file : "";
  const char* suffix = intensity == 0 ? "_easy" : intensity == 2 ? "_hard" : nullptr;
  if (suffix == nullptr) return name;
  const size_t dot = name.rfind('.');
  // "vehicle.qrd" at intensity 2 becomes "vehicle_hard.qrd"; a name without a dot gets the suffix
  // at its end.
  name.insert(dot == std::string::npos ? name.size() : dot, suffix);
  return name;
}

qRdrNode* QrdOpenVariant(const char* file, int32 intensity, std::string* opened) {
  if (file == nullptr) return nullptr;
  const std::string variant = QrdVariantName(file, intensity);
  qRdrNode* tree = qRdrOpen(variant.c_str());
  std::string name = variant;
  // At intensity 1 both names are equal, so a failed open is not repeated.
  if (tree == nullptr && variant != file) {
    tree = qRdrOpen(file);
    name = file;
  }
  if (opened != nullptr) *opened = tree != nullptr ? name : std::string();
  return tree;
}
