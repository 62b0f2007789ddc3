// Basic types shared by every engine module. They are the platform layer's own (the handles it
// hands out, its rectangles and truth values), so the engine takes them from there.
#pragma once

#include "platform/types/types.h"
