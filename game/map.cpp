// map: no map files are read yet; a mission has no map.
#include "game/map.h"

BOOL CMissionMap::Load(int32) {
  loaded = 0;
  return FALSE;
}

void CMissionMap::Free() {
  loaded = 0;
  shown = 0;
}

void CMissionMap::Show(int32) {}
void CMissionMap::ZoomIn() {}
void CMissionMap::ZoomOut() {}
void CMissionMap::MarkObjectiveDone(int32, const u8*) {}
