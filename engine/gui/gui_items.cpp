// The overlay's 2D draw items and the 2D and depth line clipper.
#include <algorithm>
#include <cstring>

#include "gui/gui_internal.h"
#include "gui/gui_overlay.h"
#include "gui/gui_widget.h"
#include "qImage/qimage.h"
#include "qMath/qmath_types.h"
#include "qRender/qrender.h"
#include "qUtil/qutil.h"
#include "qVideo/qvid_text.h"

// Keeps a linked list of overlay items, which belong to their producers, and draws them in the
// order they were added. qGuiDrawItems walks the list, passes the items due for drawing to
// DrawItem, which switches on their type, and unlinks timed items that have run out. Clipped lines
// first go through qGuiClipLine2D, which cuts them to a rectangle shared by the whole file, so
// qGuiSetClipRect has to come before they are drawn.
int32 qGuiTruncate(float value) {
  if (!(value == value)) return 0;
  // 2147483520 is 2^31 - 128, the largest float below 2^31; the next float up would no longer fit
  // the cast.
  if (value >= 2147483520.0f) return 2147483520;
  if (value <= -2147483520.0f) return -2147483520;
  return static_cast<int32>(value);
}

// ---- Items --------------------------------------------------------------------------------

namespace {

qGuiOverlayItem* g_head = nullptr;
qGuiOverlayItem* g_tail = nullptr;
int32 g_count = 0;

void DrawText(const qGuiOverlayItem& item, int16 font, const char* text, size_t room) {
  if (text == nullptr || room == 0 || text[0] == '\0') return;
  // An inline text need not be terminated inside its record: draw only what it holds.
  char line[QGUI_ITEM_TEXT_SIZE];
  const size_t n = strnlen(text, std::min(room, sizeof line - 1));
  std::memcpy(line, text, n);
  line[n] = '\0';
  qVidDrawText(line, static_cast<int16>(item.x), static_cast<int16>(item.y), font);
}

// (x, y) followed by the item's further points, count points in all.
int32 GatherPoints(const qGuiOverlayItem& item, const qGuiItemPoint* more, int32 count, int32 max,
                   qRndrLinePoint* out) {
  // A count out of range gives 0 points, so the shape is not drawn at all rather than cut short.
  if (count < 1 || count > max) return 0;
  out[0] = {item.x, item.y};
  for (int32 i = 1; i < count; ++i) out[i] = {more[i - 1].x, more[i - 1].y};
  return count;
}

void DrawItem(qGuiOverlayItem& item) {
  switch (item.type) {
    case QGUI_ITEM_IMAGE:
      if (item.image.image != nullptr) {
        qRndrBlitImage(item.image.image, item.x, item.y, static_cast<int32>(item.image.colourKey & 0xFFFF),
                       item.image.source);
      }
      break;
    case QGUI_ITEM_LINE:
      qRndrDrawLine(item.x, item.y, item.line.endX, item.line.endY, item.line.colour);
      break;
    case QGUI_ITEM_POLYGON: {
      qRndrLinePoint points[QGUI_ITEM_POLYGON_POINTS];
      const int32 n = GatherPoints(item, item.polygon.more, item.polygon.count, QGUI_ITEM_POLYGON_POINTS, points);
      if (n < 3) break;
      qRndrVertex vertices[QGUI_ITEM_POLYGON_POINTS];
      for (int32 i = 0; i < n; ++i) {
        vertices[i] = {static_cast<float>(points[i].x), static_cast<float>(points[i].y), 0.0f};
      }
      qRndrFillPolygon2D(vertices, n, item.polygon.colour);
      break;
    }
    case QGUI_ITEM_TEXT:
      DrawText(item, item.text.font, item.text.text, sizeof item.text.text);
      break;
    case QGUI_ITEM_TEXT_POINTER:
      DrawText(item, item.textPointer.font, item.textPointer.text, QGUI_ITEM_TEXT_SIZE);
      break;
    case QGUI_ITEM_PIXEL:
      qRndrPutPixel(item.x, item.y, item.pixel.colour);
      break;
    case QGUI_ITEM_CLIPPED_LINE: {
      // The clipper works on copies, so the item keeps its full ends and is cut afresh on each
      // draw.
      float a[2] = {static_cast<float>(item.x), static_cast<float>(item.y)};
      float b[2] = {static_cast<float>(item.line.endX), static_cast<float>(item.line.endY)};
      int32 aMoved = 0, bMoved = 0;
      if (qGuiClipLine2D(a, b, &aMoved, &bMoved)) {
        qRndrDrawLine(qGuiTruncate(a[0]), qGuiTruncate(a[1]), qGuiTruncate(b[0]), qGuiTruncate(b[1]), item.line.colour);
      }
      break;
    }
    case QGUI_ITEM_POLYLINE: {
      qRndrLinePoint points[QGUI_ITEM_POLYLINE_POINTS];
      const int32 n = GatherPoints(item, item.polyline.more, item.polyline.count, QGUI_ITEM_POLYLINE_POINTS, points);
      if (n >= 2) qRndrDrawPolyline(points, n - 1, item.polyline.clip, item.polyline.colour);
      break;
    }
    default:
      break;  // expired, or a type no one draws
  }
}

}  // namespace

// The item must not be in the list already: clearing its next would cut off the items behind it.
// It must also stay alive until it is removed, since the list holds only the pointer.
void qGuiAddItem(qGuiOverlayItem* item) {
  if (item == nullptr) return;
  item->next = nullptr;
  if (g_tail != nullptr) {
    g_tail->next = item;
  } else {
    g_head = item;
  }
  g_tail = item;
  ++g_count;
}

int32 qGuiRemoveItem(qGuiOverlayItem* item) {
  qGuiOverlayItem* previous = nullptr;
  for (qGuiOverlayItem* it = g_head; it != nullptr; previous = it, it = it->next) {
    if (it != item) continue;
    if (previous != nullptr) {
      previous->next = it->next;
    } else {
      g_head = it->next;
    }
    // The tail becomes null when the only item goes, which is how qGuiAddItem recognises an empty
    // list.
    if (g_tail == it) g_tail = previous;
    it->next = nullptr;
    --g_count;
    return 1;
  }
  return 0;
}

int32 qGuiItemCount() { return g_count; }

void qGuiDrawItems() {
  for (qGuiOverlayItem* item = g_head; item != nullptr;) {
    // Read before the item may leave the list.
    qGuiOverlayItem* const next = item->next;
    // An on-demand item is drawn once for each dirty bit. With both set, this call draws it and
    // clears A, the next draws it and clears B, and later calls skip it until a bit is set again.
    if (!(item->flags & QGUI_REDRAW_ON_DEMAND)) {
      DrawItem(*item);
    } else if (item->flags & QGUI_DIRTY_A) {
      DrawItem(*item);
      item->flags &= ~QGUI_DIRTY_A;
    } else if (item->flags & QGUI_DIRTY_B) {
      DrawItem(*item);
      item->flags &= ~QGUI_DIRTY_B;
    }
    // Time runs whether or not the item was drawn, and is taken off after drawing, so even a
    // lifetime of 0 can be drawn once. With 0.05 left and frames of 0.02, the third call removes
    // the item.
    if (item->flags & QGUI_TIMED) {
      item->lifetime -= qFrameClock.frameTime;
      if (item->lifetime <= 0.0f) {
        item->type = QGUI_ITEM_EXPIRED;
        qGuiRemoveItem(item);
      }
    }
    item = next;
  }
}

void qGuiOverlayClearItems() {
  // The items are their producers' and may be gone by now: only the links are forgotten.
  g_head = g_tail = nullptr;
  g_count = 0;
}

// ---- Clipping -----------------------------------------------------------------------------

namespace {

float g_clipMinX = 0.0f, g_clipMinY = 0.0f, g_clipMaxX = 0.0f, g_clipMaxY = 0.0f;
constexpr float kClipMinZ = 1.0f, kClipMaxZ = 1.0f;

// p moves along p-q to the given x (axis 0) or y (axis 1).
void MoveTo(float* p, const float* q, int32 axis, float value) {
  const int32 other = 1 - axis;
  // The other coordinate comes first, while p[axis] still holds its old value. For p (-50, 0), q
  // (50, 100) and x = 0, y grows by 50 * 100 / 100, giving (0, 50).
  p[other] += (value - p[axis]) * (q[other] - p[other]) / (q[axis] - p[axis]);
  p[axis] = value;
}

// One axis of the clip: false when both ends lie beyond the same edge.
bool ClipAxis(float* a, float* b, int32 axis, float low, float high, int32* aMoved, int32* bMoved) {
  // An end exactly on an edge counts as inside. Past this test, an end beyond one edge has its
  // partner on or within that edge, so MoveTo does not divide by zero.
  if ((a[axis] > high && b[axis] > high) || (a[axis] < low && b[axis] < low)) return false;
  if (a[axis] < low) {
    MoveTo(a, b, axis, low);
    *aMoved = 1;
  } else if (a[axis] > high) {
    MoveTo(a, b, axis, high);
    *aMoved = 1;
  }
  if (b[axis] < low) {
    MoveTo(b, a, axis, low);
    *bMoved = 1;
  } else if (b[axis] > high) {
    MoveTo(b, a, axis, high);
    *bMoved = 1;
  }
  return true;
}

// The two depths must differ, as t divides by their distance. From z 0 towards z 4, depth 1 gives
// t = 0.25, a quarter of the way in x and y.
void MoveToDepth(Vec3* p, const Vec3& q, float z) {
  const float t = (z - p->z) / (q.z - p->z);
  p->x += t * (q.x - p->x);
  p->y += t * (q.y - p->y);
  p->z = z;
}

}  // namespace

void qGuiSetClipRect(const RECT* rect) {
  if (rect == nullptr) return;
  g_clipMinX = static_cast<float>(rect->left);
  g_clipMinY = static_cast<float>(rect->top);
  g_clipMaxX = static_cast<float>(rect->right);
  g_clipMaxY = static_cast<float>(rect->bottom);
}

void qGuiOverlayResetClip() { g_clipMinX = g_clipMinY = g_clipMaxX = g_clipMaxY = 0.0f; }

// The ends are changed in place, x first and then y on the result, so they may have moved even
// when this returns 0. The moved flags are set to 1 but not cleared, so the caller zeroes them
// beforehand.
int32 qGuiClipLine2D(float a[2], float b[2], int32* aMoved, int32* bMoved) {
  int32 ignoredA = 0, ignoredB = 0;
  if (aMoved == nullptr) aMoved = &ignoredA;
  if (bMoved == nullptr) bMoved = &ignoredB;
  if (!ClipAxis(a, b, 0, g_clipMinX, g_clipMaxX, aMoved, bMoved) ||
      !ClipAxis(a, b, 1, g_clipMinY, g_clipMaxY, aMoved, bMoved)) {
    *aMoved = *bMoved = 1;
    return 0;
  }
  return 1;
}

int32 qGuiClipDepth(Vec3* a, Vec3* b) {
  if ((a->z > kClipMaxZ && b->z > kClipMaxZ) || (a->z < kClipMinZ && b->z < kClipMinZ)) return 0;
  if (a->z < kClipMinZ) MoveToDepth(a, *b, kClipMinZ);
  if (b->z < kClipMinZ) MoveToDepth(b, *a, kClipMinZ);
  if (b->z > kClipMaxZ) MoveToDepth(b, *a, kClipMaxZ);
  if (a->z > kClipMaxZ) MoveToDepth(a, *b, kClipMaxZ);
  return 1;
}
