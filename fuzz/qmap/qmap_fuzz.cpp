// The tactical map's file on untrusted bytes: read as CMissionMap::Load reads it, then opened,
// zoomed, one area set blinking and one marked done, and drawn for a few frames into a small
// software target with a hole. Seeds: the demo maps as qmapc writes them, the header alone, a
// cut last area and a count beyond the file.
#include <cstddef>
#include <cstdint>

#include "game/map.h"
#include "tests/engine/qRender/raster_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static rtest::RasterEnv env = [] {
    rtest::RasterEnv e;
    e.Start(true, 96, 64);
    return e;
  }();
  CMissionMap::ResetShowCounter();
  CMissionMap map;
  const RECT view = {4, 4, 92, 60};
  const RECT hole = {30, 20, 60, 40};
  map.SetViewRect(&view, &hole);
  map.LoadBytes(data, size, "fuzz.qmap");
  map.Show(1);
  map.ZoomIn();
  const u8 green[3] = {0, 0, 255};
  const u8 red[3] = {128, 0, 0};
  map.SetObjectiveState(0, 1, green);
  map.MarkObjectiveDone(1, red);
  for (int frame = 0; frame < 8; ++frame) map.Draw();
  map.Free();
  return 0;
}
