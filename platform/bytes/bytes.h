// Little-endian byte codec for the binary formats we read and write field by field.
// Loads and stores of 16/32-bit integers and of floats (through their bit pattern) at a byte
// pointer, and appends of them to a growing byte buffer. Loads and stores do no bounds checks:
// the reader checks each count and length against what is really there before it loads.
// Header only, no state: any thread may use it on data it owns.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace plat {

// ---- Loads and stores at a pointer (the caller has checked the bytes are there) ----

inline uint16_t LoadU16LE(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline int16_t LoadS16LE(const uint8_t* p) { return static_cast<int16_t>(LoadU16LE(p)); }
inline uint32_t LoadU32LE(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t LoadS32LE(const uint8_t* p) { return static_cast<int32_t>(LoadU32LE(p)); }
inline float LoadF32LE(const uint8_t* p) { return std::bit_cast<float>(LoadU32LE(p)); }

inline void StoreU16LE(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void StoreS16LE(uint8_t* p, int16_t v) { StoreU16LE(p, static_cast<uint16_t>(v)); }
inline void StoreU32LE(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}
inline void StoreS32LE(uint8_t* p, int32_t v) { StoreU32LE(p, static_cast<uint32_t>(v)); }
inline void StoreF32LE(uint8_t* p, float v) { StoreU32LE(p, std::bit_cast<uint32_t>(v)); }

// ---- Appending to a byte buffer (std::vector<uint8_t> or std::string) ----

template <typename Bytes>
void AppendBytes(Bytes* out, const void* data, size_t size) {
  const uint8_t* const p = static_cast<const uint8_t*>(data);
  if (size != 0) out->insert(out->end(), p, p + size);
}
template <typename Bytes>
void AppendU8(Bytes* out, uint8_t v) {
  AppendBytes(out, &v, 1);
}
template <typename Bytes>
void AppendU16LE(Bytes* out, uint16_t v) {
  uint8_t b[2];
  StoreU16LE(b, v);
  AppendBytes(out, b, 2);
}
template <typename Bytes>
void AppendS16LE(Bytes* out, int16_t v) {
  AppendU16LE(out, static_cast<uint16_t>(v));
}
template <typename Bytes>
void AppendU32LE(Bytes* out, uint32_t v) {
  uint8_t b[4];
  StoreU32LE(b, v);
  AppendBytes(out, b, 4);
}
template <typename Bytes>
void AppendS32LE(Bytes* out, int32_t v) {
  AppendU32LE(out, static_cast<uint32_t>(v));
}
template <typename Bytes>
void AppendF32LE(Bytes* out, float v) {
  AppendU32LE(out, std::bit_cast<uint32_t>(v));
}

}  // namespace plat
