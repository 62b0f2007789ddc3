// qrd_values: how the game reads values out of its .qrd data trees.
//
// Two rules, and the loaders say which a key follows:
// - Taken as stored: the value's stored 32-bit pattern is used as the type the loader wants,
//   without conversion, as the game always read its files; so a float key written as an integer
//   reads as the float of that bit pattern (105 is not 105.0) and an integer key written as a
//   float reads as the float's bits. The data must be written in the right type; that is the
//   data's contract, and qrdc's text form makes the type visible (a decimal point or none).
// - Converted: an integer read into a float becomes that number (qRdrGetFloat), for the keys
//   the game reads that way (AMMO_LIMIT, FLYOUT_HEALTH, READ_TIME, startAmmo).
// A key's value is a list of its values, or a single value standing for a list of one. A list
// shorter than the loader asks for fills what it has and keeps the defaults of the rest, with a
// report; elements that are no number (strings, lists) end the read the same way.
//
// Files with a difficulty variant ("_easy", "_hard") are chosen by one rule (QrdOpenVariant).
//
// No state. Main thread only (the reader is).
#pragma once

#include <string>

#include "qReader/qreader.h"
#include "qtypes.h"

// The stored 32-bit pattern of an integer or float node: 1, or 0 (out unchanged) for a null
// node, a string or a list.
int32 QrdStoredBits(const qRdrNode* node, uint32* out);
int32 QrdStoredInt(const qRdrNode* node, int32* out);
int32 QrdStoredFloat(const qRdrNode* node, float* out);
// Converted: an integer as its number, a float as it is. 1, or 0 (out unchanged).
int32 QrdConvertFloat(const qRdrNode* node, float* out);

// Element i (0-based) of the values of a value node: a list's child i, or the node itself for
// i 0 when it is a single value. Null past the end.
const qRdrNode* QrdValueAt(const qRdrNode* values, int32 i);
// Number of values of a value node (a list's children, 1 for a single value, 0 for null).
int32 QrdValueCount(const qRdrNode* values);

// The values after key, taken as stored, into out[0..count-1]; the number stored. Absent key:
// 0, out untouched, no report. Fewer values than count: the rest keep their defaults, reported
// with `where` (the file) and the key.
int32 QrdGetStoredInts(qRdrNode* tree, const char* key, int32* out, int32 count, const char* where);
int32 QrdGetStoredFloats(qRdrNode* tree, const char* key, float* out, int32 count, const char* where);
// The same for a value node already found (a list of values, or one value); key only names it
// in the report.
int32 QrdReadStoredInts(const qRdrNode* values, int32* out, int32 count, const char* where, const char* key);
int32 QrdReadStoredFloats(const qRdrNode* values, float* out, int32 count, const char* where, const char* key);

// The file name of a data file's variant for a difficulty (the GameIntensity setting): 0 gives
// "<base>_easy.qrd", 2 "<base>_hard.qrd", anything else the plain name. file is the plain name
// with its extension ("vehicle.qrd").
std::string QrdVariantName(const char* file, int32 intensity);
// Opens the variant of file for the difficulty, or the plain file when the variant is not in
// the open archives (or damaged); null when neither can be read. *opened (optional) gets the
// name that was read.
qRdrNode* QrdOpenVariant(const char* file, int32 intensity, std::string* opened);
