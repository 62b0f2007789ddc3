// map: reading the map file, the map's lifecycle, showing, zooming and the objectives' colours.
#include "game/map.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "game/vehicle.h"
#include "platform/fs/fs.h"
#include "qSound/qsound.h"
#include "qVideo/qvideo.h"

namespace {

// Shared by every show and hide request of the program.
int32 g_showCounter = 0;

constexpr int32 kMapVersion = 5;
// The file holds at most this much; anything larger is not a map.
constexpr size_t kMaxMapBytes = size_t(64) << 20;

// Little-endian reads over the bytes of the file; each fails at a short read.
struct ByteReader {
  // The bytes stay the caller's and must outlive the reader. at never passes size, so Left()
  // cannot wrap below zero.
  const u8* data;
  size_t size;
  size_t at = 0;

  size_t Left() const { return size - at; }
  bool Bytes(u8* out, size_t n) {
    // A short read moves nothing and leaves out as it was.
    if (Left() < n) return false;
    std::memcpy(out, data + at, n);
    at += n;
    return true;
  }
  bool U32(u32* out) {
    // Put together byte by byte, so the host's own byte order does not matter: 05 00 00 00 reads
    // as 5.
    u8 b[4];
    if (!Bytes(b, 4)) return false;
    *out = u32(b[0]) | u32(b[1]) << 8 | u32(b[2]) << 16 | u32(b[3]) << 24;
    return true;
  }
  bool S32(int32* out) {
    u32 v = 0;
    if (!U32(&v)) return false;
    *out = static_cast<int32>(v);
    return true;
  }
  bool F32(float* out) {
    u32 v = 0;
    if (!U32(&v)) return false;
    std::memcpy(out, &v, 4);
    return true;
  }
};

void Play(qSndSound* sound) {
  // The map's sounds are null until a map is loaded, and stay silent then.
  if (sound != nullptr) qSndPlay(sound, 1.0f);
}

}  // namespace

const Vec3 CMissionMap::kFixedDirection = {0.0f, 0.0f, -1.0f};

void CMapArea::BuildColours() {
  // The bytes are in the order red, blue, green. The low half of colours gets the full colour and
  // the high half the same at half strength: bytes 200, 40, 100 give red 200, green 100, blue 40
  // below and 100, 50, 20 above.
  const u8 red = colour[0], blue = colour[1], green = colour[2];
  const u32 bright = qVidPackRGB(red, green, blue);
  const u32 dim = qVidPackRGB(u8(red / 2), u8(green / 2), u8(blue / 2));
  colours = bright | dim << 16;
}

CMissionMap::CMissionMap() { Reset(); }

CMissionMap::~CMissionMap() { FreeAreas(); }

// Drops the areas and path pointers without freeing them, so FreeAreas must come first on a map in
// use. The view rectangle, the hole and the screen centre are kept.
void CMissionMap::Reset() {
  version = kMapVersion;
  reserved = 0;
  for (float& e : extents) e = 0.0f;
  areas = nullptr;
  loaded = 0;
  vehicle = nullptr;
  world = nullptr;
  path = nullptr;
  onSound = offSound = clickSound = nullptr;
  shown = 0;
  animating = 0;
  extentCentre = {};
  // Points into this object, so the focus follows when LoadBytes moves the centre.
  focus = &extentCentre;
  direction = &kFixedDirection;
  scale = scaleFrom = scaleTo = {};
  animT = 0.0f;
  zoom = 0.7f;
  animStep = 0.15f;
  radiusSquared = 450.0f * 450.0f;
}

void CMissionMap::FreeAreas() {
  while (areas != nullptr) {
    CMapArea* next = areas->next;
    delete[] areas->points;
    delete areas;
    areas = next;
  }
  delete[] path;
  path = nullptr;
}

void CMissionMap::Free() {
  // Of what Close does only the off sound lasts, as Reset clears the animation it starts.
  if (shown) Close();
  // The next mission starts hidden, whatever requests this one left open.
  g_showCounter = 0;
  FreeAreas();
  Reset();
}

void CMissionMap::ResetShowCounter() { g_showCounter = 0; }

BOOL CMissionMap::Load(int32 mission) {
  char name[40];
  std::snprintf(name, sizeof name, ".\\maps\\m%d.qmap", int(mission));
  std::string bytes;
  // The size is tested first, so an oversized file is not read into memory.
  if (plat::FileSizeOf(name) > static_cast<int64_t>(kMaxMapBytes) || !plat::ReadWholeFile(name, &bytes)) {
    delete[] path;
    path = new char[std::strlen(name) + 1];
    std::strcpy(path, name);
    return FALSE;
  }
  return LoadBytes(reinterpret_cast<const u8*>(bytes.data()), bytes.size(), name);
}

// name must not be this map's own path, which FreeAreas deletes before name is read.
BOOL CMissionMap::LoadBytes(const u8* data, size_t size, const char* name) {
  FreeAreas();
  const size_t nameLength = std::strlen(name);
  path = new char[nameLength + 1];
  std::memcpy(path, name, nameLength + 1);

  ByteReader in{data, size};
  int32 fileVersion = 0;
  if (!in.S32(&fileVersion) || fileVersion != kMapVersion) {
    std::fprintf(stderr, "%s: Incorrect Map File Version (found %d, wanted %d)\n", name, int(fileVersion),
                 int(kMapVersion));
    return FALSE;
  }
  // Read into a local array first, so a file that ends here leaves the map's extents unchanged.
  float fileExtents[6] = {};
  if (!in.S32(&reserved)) return FALSE;
  for (float& e : fileExtents) {
    if (!in.F32(&e)) return FALSE;
  }
  std::memcpy(extents, fileExtents, sizeof extents);

  for (;;) {
    u8 colour[3];
    int32 count = 0;
    // Running out of bytes is the normal end of the list. An area cut short is dropped, those
    // before it stay, and the load still succeeds.
    if (!in.Bytes(colour, 3) || !in.S32(&count)) break;
    // The count sizes the allocation: one the file cannot hold ends the read like a short one.
    if (count < 0 || static_cast<size_t>(count) > in.Left() / 12) break;
    CMapArea* area = new CMapArea;
    std::memcpy(area->colour, colour, 3);
    area->count = count;
    area->points = new Vec3[count > 0 ? count : 1];
    for (int32 i = 0; i < count; ++i) {
      in.F32(&area->points[i].x);
      in.F32(&area->points[i].y);
      in.F32(&area->points[i].z);
    }
    if (!in.S32(&area->objective)) {
      delete[] area->points;
      delete area;
      break;
    }
    area->BuildColours();
    // An area without points is kept in the list but gets no bounds here and does not touch the
    // extents. Only x and z are measured, in slots 0, 2, 3 and 5.
    if (count > 0) {
      float* b = area->bounds;
      b[0] = b[3] = area->points[0].x;
      b[2] = b[5] = area->points[0].z;
      for (int32 i = 1; i < count; ++i) {
        b[0] = std::min(b[0], area->points[i].x);
        b[3] = std::max(b[3], area->points[i].x);
        b[2] = std::min(b[2], area->points[i].z);
        b[5] = std::max(b[5], area->points[i].z);
      }
      // The file's extents only ever grow: x from -100 to 100 with an area from -150 to 50 becomes
      // -150 to 100, and the centre's x is then -25.
      extents[0] = std::min(extents[0], b[0]);
      extents[3] = std::max(extents[3], b[3]);
      extents[2] = std::min(extents[2], b[2]);
      extents[5] = std::max(extents[5], b[5]);
    }
    // Added at the head, so the list runs in the reverse of the file's order.
    area->next = areas;
    areas = area;
  }
  loaded = 1;
  extentCentre = {(extents[0] + extents[3]) * 0.5f, 0.0f, (extents[2] + extents[5]) * 0.5f};
  onSound = qSndFind("snd_mapOn");
  offSound = qSndFind("snd_mapOff");
  clickSound = qSndFind("snd_mapClick");
  return TRUE;
}

int32 CMissionMap::AreaCount() const {
  int32 n = 0;
  for (const CMapArea* a = areas; a != nullptr; a = a->next) ++n;
  return n;
}

void CMissionMap::SetViewRect(const RECT* view, const RECT* hole) {
  if (view != nullptr) viewRect = *view;
  // A missing or all-zero hole means none. Any other is widened by one pixel on each side: 10, 10,
  // 50, 40 becomes 9, 9, 51, 41.
  if (hole != nullptr && (hole->left | hole->top | hole->right | hole->bottom) != 0) {
    holeRect = RECT{hole->left - 1, hole->top - 1, hole->right + 1, hole->bottom + 1};
  } else {
    holeRect = RECT{0, 0, 0, 0};
  }
  centreX = (viewRect.left + viewRect.right) / 2;
  centreY = (viewRect.top + viewRect.bottom) / 2;
}

void CMissionMap::Follow(CVehicle* followed) {
  vehicle = followed != nullptr && followed->state != nullptr ? followed : nullptr;
  if (vehicle != nullptr) {
    // These point into the vehicle's live state, so the map moves with it without further calls.
    // Call Follow(nullptr) before that state goes away.
    focus = &vehicle->state->position;
    direction = &vehicle->state->camViewDir;
  } else {
    focus = &extentCentre;
    direction = &kFixedDirection;
  }
  zoom = 1.0f;
}

void CMissionMap::Open() {
  animT = 0.0f;
  shown = 1;
  // Starting from the present scale lets a map reopened while still closing grow on without a
  // jump.
  scaleFrom = scale;
  const float e = float(std::min(viewRect.right - viewRect.left, viewRect.bottom - viewRect.top));
  const float width = extents[3] - extents[0];
  const float depth = extents[5] - extents[2];
  // A map of no width has nothing to scale to.
  scaleTo = {width > 0.0f ? e / width : 0.0f, 0.0f, depth > 0.0f ? e / depth : 0.0f};
  if (loaded) {
    Play(onSound);
    animating = 1;
  }
}

void CMissionMap::Close() {
  animT = 0.0f;
  scaleFrom = scale;
  scaleTo = {};
  // Already hidden for Show and the zoom keys, while animating lets the shrinking to zero run on.
  shown = 0;
  if (loaded) {
    animating = 1;
    Play(offSound);
  }
}

// Requests are counted: after two shows, one hide leaves the map open and the second closes it.
// The count stops at 0, so a surplus hide does not cancel the next show.
void CMissionMap::Show(int32 on) {
  if (on != 0) {
    ++g_showCounter;
    if (g_showCounter > 0 && !shown) Open();
  } else {
    --g_showCounter;
    if (g_showCounter <= 0) {
      g_showCounter = 0;
      if (shown) Close();
    }
  }
}

void CMissionMap::ZoomIn() {
  if (!shown) return;
  // Steps multiply, so one in and one out leave 0.99 of the zoom, not the same value.
  zoom *= 1.1f;
  Play(clickSound);
}

void CMissionMap::ZoomOut() {
  if (!shown) return;
  zoom *= 0.9f;
  Play(clickSound);
}

void CMissionMap::SetObjectiveState(int32 objective, int32 blinking, const u8* colour) {
  // The search goes on after a match, as several areas may share an objective.
  for (CMapArea* a = areas; a != nullptr; a = a->next) {
    if (a->objective != objective) continue;
    if (colour != nullptr) {
      std::memcpy(a->colour, colour, 3);
      a->BuildColours();
    }
    if (a->blinking != blinking) {
      // Rebuilding also undoes the swap of halves made by MarkObjectiveDone.
      a->BuildColours();
      a->selectedPoint = -1;
    }
    a->blinking = blinking;
  }
}

void CMissionMap::MarkObjectiveDone(int32 objective, const u8* colour) {
  for (CMapArea* a = areas; a != nullptr; a = a->next) {
    if (a->objective != objective) continue;
    if (colour != nullptr) std::memcpy(a->colour, colour, 3);
    // Rebuilt before the swap, so marking an objective twice does not swap it back. Afterwards the
    // dim colour is in the low half and the bright one in the high half.
    a->BuildColours();
    a->colours = a->colours >> 16 | a->colours << 16;
  }
}
