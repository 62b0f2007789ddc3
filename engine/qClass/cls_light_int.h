// What the light and sound node files share (not part of the scene graph's interface).
#pragma once

#include "qClass/cls_node.h"

// Light and sound nodes start with a small box of their own: (1, 1, -2) to (2, 2, -1), valid.
void vwClsSetPlaceholderBox(vwNode* node);
