// Basic types of the platform layer, shared upward by the engine and the game: fixed-width
// integers, the 32-bit BOOL of the C-style interfaces, the opaque window and file handles the
// platform hands out, message parameters and the pixel rectangle.
#pragma once

#include <cstddef>
#include <cstdint>

using s8 = int8_t;
using u8 = uint8_t;
using s16 = int16_t;
using u16 = uint16_t;
using s32 = int32_t;
using u32 = uint32_t;
using s64 = int64_t;
using u64 = uint64_t;
using int32 = int32_t;
using uint32 = uint32_t;
using int16 = int16_t;
using uint16 = uint16_t;

// Engine interfaces return 32-bit truth values: 0 is FALSE, anything else TRUE.
using BOOL = int32_t;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// A window as the engine sees it: an opaque handle owned by the platform layer.
struct plat_Window;
using HWND = plat_Window*;
// Message parameters of the window messages that engine handlers receive.
using WPARAM = uintptr_t;
using LPARAM = intptr_t;

// A rectangle in pixels: left and top inside, right and bottom one past the last pixel.
struct RECT {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

// An open file or archive-member reader as the engine sees it (platform/fs). Calls that return
// a handle use INVALID_HANDLE_VALUE for "none"; the file functions refuse it like null.
struct plat_File;
using HANDLE = plat_File*;
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))
