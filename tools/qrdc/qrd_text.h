// The text form of data trees, shared by qrdc and the test fixture builders:
//
//   # comment to the end of the line
//   { SCROLL_RATE 0.05  RECT { { 100 60 } { 540 420 } } "with space" 0x1F -3 1e-3 }
//
// Integers (decimal or 0x hex) and floats (a decimal point or an exponent decides); strings in
// double quotes with \" \\ \n \t, or bare words of letters, digits, '_', '.' and '%'.
#pragma once

#include <string>

#include "qReader/qreader.h"

// Parses one top node. Null on error, with "file:line:column: message" in *error.
qRdrNode* QrdParseText(const std::string& text, const std::string& fileName, std::string* error);
// The file form of a tree, as qRdrRead reads it.
std::string QrdEncode(const qRdrNode* node);
// The text form of a tree; QrdParseText of it gives the same tree back.
std::string QrdToText(const qRdrNode* node);
