// The lint every screen definition passes. A definition's lookups are depth-first, so a key
// missing or placed late at an entry's own level silently binds a value of a nested entry.
// Needs only the data reader (qReader).
#pragma once

#include <string>
#include <vector>

#include "qReader/qreader.h"

namespace ktest {

// Reported, each as "path: problem":
//   - an entry's own key after a nested entry (ROLLOVER before the button's BITMAP);
//   - a key looked up at an entry's level that the search finds inside a nested entry;
//   - a string value (label text, image name) equal to a key word, or to a button or primitive
//     name of its section (a label "BACK" before the button BACK);
//   - a button or primitive name whose look-up does not reach its own entry.
std::vector<std::string> LintScreenTree(qRdrNode* root);
// Whether the tree holds screen sections (a section with any screen key of its own).
bool IsScreenDefinition(qRdrNode* root);

}  // namespace ktest
