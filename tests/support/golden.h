// Golden-image checks for the software rasterizer tests: a 16-bit frame (565 or 555) is widened
// to 8-bit RGBA and compared with a PNG kept under tests/fixtures/. Run a test with
// KORVEL_UPDATE_GOLDEN=1 to write its PNG again instead (only after a deliberate change).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ktest {

// Adds a gtest failure unless the w x h frame equals the PNG at path pixel for pixel; name labels
// the failure. With KORVEL_UPDATE_GOLDEN=1 the PNG is written from the frame instead.
void ExpectGolden(const std::vector<uint16_t>& frame, int32_t w, int32_t h, bool is565,
                  const std::string& path, const std::string& name);

}  // namespace ktest
