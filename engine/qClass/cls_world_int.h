// What the world's own files share (not part of the scene graph's interface).
#pragma once

#include "qClass/cls_world.h"

// Recomputes the cell's height range and sphere from the boxes of its nodes.
void vwWorldRefreshCell(vwAreaPartition* cell);
