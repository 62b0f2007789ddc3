// hud_file: "hud.qrd", read once per creation of the HUD, and the readers of its elements.
// Every key is followed by a list of elements in a fixed order; a missing key or element keeps
// the widget's default (position 0, no image).
#include <cstring>

#include "game/hud_internal.h"
#include "gui/gui_screen.h"
#include "qError/qerror.h"
#include "qImage/qimage.h"
#include "qImage/qimg_texture.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"

namespace hud {

// A null section (key not found) or one that is not a list gives null, so callers pass the result
// of qRdrFindKey straight in without a check of their own.
qRdrNode* Element(qRdrNode* section, int32 i) {
  if (section == nullptr || section->type != QRDR_LIST) return nullptr;
  return qGuiChild(section, i);
}

// The integers go through v first, so a list with only one of them cannot change x and leave y
// behind.
bool ReadPosition(const qRdrNode* value, int32* x, int32* y) {
  int32 v[2];
  if (value == nullptr || value->type != QRDR_LIST || qGuiReadInts(value, 0, v, 2) != 2) return false;
  *x = v[0];
  *y = v[1];
  return true;
}

// The order in the file is left, top, right, bottom. The values are not sorted or checked against
// each other; a rectangle with right below left is passed on as it is.
bool ReadRect(const qRdrNode* value, RECT* out) {
  int32 v[4];
  if (value == nullptr || value->type != QRDR_LIST || qGuiReadInts(value, 0, v, 4) != 4) return false;
  *out = RECT{v[0], v[1], v[2], v[3]};
  return true;
}

// The element is a list: name, x, y, then the optional fourth and fifth. out->name is borrowed
// from the node, so it must be used before HudLoad frees the tree.
bool ReadBitmap(const qRdrNode* value, Bitmap* out) {
  const qRdrNode* name = qGuiChild(value, 0);
  int32 v[2];
  if (name == nullptr || name->type != QRDR_STRING || qGuiReadInts(value, 1, v, 2) != 2) return false;
  out->name = name->value.s;
  out->x = v[0];
  out->y = v[1];
  // Five elements with "TRUE" last centre the image on (x, y); the fourth has no effect.
  const qRdrNode* fifth = qGuiChild(value, 4);
  // The count is tested first because fifth may be dereferenced only when there are five children.
  // The comparison is exact: "true" in lower case does not centre the image.
  out->centred = qGuiChildCount(value) == 5 && fifth->type == QRDR_STRING && std::strcmp(fifth->value.s, "TRUE") == 0;
  return true;
}

// The file gives name, height, width, weight. Names longer than 31 characters are cut to fit face.
bool ReadFont(const qRdrNode* value, char face[32], int32* height, int32* width, int32* weight) {
  const char* name = qGuiReadString(value);
  int32 v[3];
  if (name == nullptr || qGuiReadInts(value, 1, v, 3) != 3) return false;
  std::snprintf(face, 32, "%s", name);
  *height = v[0];
  *width = v[1];
  *weight = v[2];
  return true;
}

// Each successful call adds an entry to State::images, which owns the image; callers keep plain
// pointers and must not free them. A failed load adds nothing and returns null.
qImgImage* LoadImage(const char* name) {
  if (name == nullptr || g == nullptr) return nullptr;
  qImgImage* const image = qImgLoad(name);
  if (image != nullptr) g->images.push_back(image);
  return image;
}

namespace {

// A bitmap element placed at its position plus (dx, dy), showing its image; false when missing.
bool PlaceBitmap(qRdrNode* value, CGuiBitmap* bitmap, int32 dx, int32 dy, qImgImage** image = nullptr) {
  Bitmap b;
  // Returning here leaves the bitmap and *image untouched, so the widget keeps its defaults.
  if (!ReadBitmap(value, &b)) return false;
  bitmap->centred = b.centred ? 1 : 0;
  qImgImage* const loaded = LoadImage(b.name);
  bitmap->SetImage(loaded);
  bitmap->SetPosition(b.x + dx, b.y + dy);
  if (image != nullptr) *image = loaded;
  // True means only that the element was well formed. The image itself may have failed to load,
  // and then the bitmap was given null.
  return true;
}

// Without a readable font entry the text keeps the font that HudText gave it.
void ApplyFont(CGuiText* text, qRdrNode* value) {
  char face[32];
  int32 height = 0, width = 0, weight = 0;
  if (!ReadFont(value, face, &height, &width, &weight)) return;
  // SetFont takes the weight before the width, the reverse of the file's order.
  text->SetFont(face, height, weight, width, 0, 0, 2);
}

// Parts B and C move down by offsetY while part A stays at the top: on a display 600 high
// HudCreate sets offsetY to 120. The stats are placed from part A, the canisters and weapon slots
// from part C, so this has to run before their loaders.
void LoadLayouts(qRdrNode* tree) {
  ReadRect(Element(qRdrFindKey(tree, "TYPEI"), 0), &g->typeI.rect);
  qRdrNode* const two = qRdrFindKey(tree, "TYPEII");
  CQHudLayoutII& ii = g->typeII;
  ReadRect(Element(two, 0), &ii.rect);
  PlaceBitmap(Element(two, 1), &ii.partA, 0, 0, &ii.ownA);
  PlaceBitmap(Element(two, 2), &ii.partB, 0, g->offsetY);
  PlaceBitmap(Element(two, 3), &ii.partC, 0, g->offsetY, &ii.ownC);
  qRdrNode* const names = Element(two, 4);
  for (int32 i = 0; i < 4; ++i) {
    const qRdrNode* name = qGuiChild(names, i);
    // An entry that is no string leaves its own place null and does not shift the later names,
    // since the index chooses the size.
    if (name != nullptr && name->type == QRDR_STRING) ii.sized[i] = LoadImage(name->value.s);
  }
  g->layout = &g->typeI;
}

void LoadFonts(qRdrNode* tree) {
  qRdrNode* const fonts = qRdrFindKey(tree, "FONTS");
  if (fonts == nullptr) return;
  ApplyFont(&g->title, qRdrFindKey(fonts, "OBJ_SUMMARY"));
  ApplyFont(&g->text, qRdrFindKey(fonts, "OBJ_DESCRIPTION"));
  for (CGuiText& line : g->debugLines) ApplyFont(&line, qRdrFindKey(fonts, "STRINGS"));
  char face[32];
  int32 height = 0, width = 0, weight = 0;
  // The message groups set one font on all their lines through SetFontAll, so the values are read
  // here instead of through ApplyFont.
  if (ReadFont(qRdrFindKey(fonts, "MESSAGES"), face, &height, &width, &weight)) {
    g->messages.SetFontAll(face, height, weight, width);
    g->chat.SetFontAll(face, height, weight, width);
  }
  for (HudWeaponSlot& slot : g->slots) ApplyFont(&slot.ammo, qRdrFindKey(fonts, "AMMO"));
}

// The view, the cover and the gauge bar are given in the file relative to the frame bitmap's top
// left corner. LoadObjective builds on sensorFrame and sensorView, so it must come after this.
void LoadSensor(qRdrNode* tree) {
  qRdrNode* const sensor = qRdrFindKey(tree, "SENSOR");
  if (PlaceBitmap(Element(sensor, 0), &g->sensorBitmap, 0, g->offsetY)) {
    const int32 fx = g->sensorBitmap.x, fy = g->sensorBitmap.y;
    // Taken from the placed bitmap, so offsetY is already included and must not be added again to
    // anything measured from this rectangle.
    g->sensorFrame = RECT{fx, fy, fx + g->sensorBitmap.ImageWidth(), fy + g->sensorBitmap.ImageHeight()};
  }
  const int32 fx = g->sensorFrame.left, fy = g->sensorFrame.top;
  // A missing value reads as 1. NaN fails both comparisons below and so becomes 1 as well.
  const float magnification = qGuiReadFloat(Element(sensor, 1), 0, 1.0f);
  // Outside these the window around the cursor would be nothing or beyond any screen.
  g->magnification = magnification >= 0.1f && magnification <= 100.0f ? magnification : 1.0f;
  // Missing elements leave these at 0, which gives an empty sensor view at the frame's corner.
  int32 ox = 0, oy = 0, w = 0, h = 0;
  ReadPosition(Element(sensor, 2), &ox, &oy);
  ReadPosition(Element(sensor, 3), &w, &h);
  SetSensorRect(fx + ox, fy + oy, w, h);
  // Element 4 is skipped; the cover is element 5.
  PlaceBitmap(Element(sensor, 5), &g->cover, fx, fy);
  RECT bar{};
  if (ReadRect(Element(sensor, 6), &bar)) {
    // With the frame at (10, 300), a bar of 5, 20, 9, 80 becomes 15, 320, 19, 380 on the screen.
    g->gaugeRect = RECT{fx + bar.left, fy + bar.top, fx + bar.right, fy + bar.bottom};
    SetBar(&g->gaugeBar, g->gaugeRect.left, g->gaugeRect.top, g->gaugeRect.right, g->gaugeRect.bottom);
  }
  g->gaugeBar.colour = kGaugeBarColour;
  g->gaugeBar.Show(false);
  g->list.Add(&g->sensorBitmap);
  g->list.Add(&g->cover);
  g->list.Add(&g->gaugeBar);
}

// The positions are nested: the back image is placed from the sensor frame, and the plate, title,
// text and panel from the back image.
void LoadObjective(qRdrNode* tree) {
  qRdrNode* const objective = qRdrFindKey(tree, "OBJECTIVE");
  const float duration = qGuiReadFloat(Element(objective, 0), 0, 1.0f);
  // Zero, negative and NaN durations all fail the comparison and become 1 second.
  g->bannerTime = duration > 0.0f ? duration : 1.0f;
  PlaceBitmap(Element(objective, 1), &g->back, g->sensorFrame.left, g->sensorFrame.top);
  // The resting position is kept apart from the bitmap's own, and the rectangles and texts below
  // are measured from it.
  g->backX = g->back.x;
  g->backY = g->back.y;
  RECT plate{};
  ReadRect(Element(objective, 2), &plate);
  g->plateRect = RECT{g->backX + plate.left, g->backY + plate.top, g->backX + plate.right, g->backY + plate.bottom};
  g->plate.colour = Pack(qGuiReadColour(Element(objective, 3), qGuiRGB(0, 0, 0)));
  int32 tx = 0, ty = 0, bx = 0, by = 0;
  ReadPosition(Element(objective, 4), &tx, &ty);
  ReadPosition(Element(objective, 5), &bx, &by);
  g->title.SetPosition(g->backX + tx, g->backY + ty);
  g->text.SetPosition(g->backX + bx, g->backY + by);
  // The text may be as wide as the plate less the title's indent on both sides, and as high as the
  // back image below the plate's height. A plate from 10 to 210 with tx 5 gives a width of 190.
  const RECT wrap{0, 0, plate.right - 2 * tx - plate.left, g->back.ImageHeight() - (plate.bottom - plate.top)};
  g->text.SetWrapRect(&wrap);
  RECT panel{};
  ReadRect(Element(objective, 6), &panel);
  g->panelRect = RECT{g->backX + panel.left, g->backY + panel.top, g->backX + panel.right, g->backY + panel.bottom};
  // Top and bottom are both the panel's bottom edge, so the panel starts with no height; panelRect
  // keeps its full size.
  SetRectPolygon(&g->panelPlate, float(g->panelRect.left), float(g->panelRect.bottom), float(g->panelRect.right),
                 float(g->panelRect.bottom));
  g->panelPlate.colour = g->plate.colour;
  int32 cx = 0, cy = 0;
  ReadPosition(Element(objective, 7), &cx, &cy);
  // Unlike the other texts, the caption is placed on the screen directly, shifted only by offsetY.
  g->caption.SetPosition(cx, cy + g->offsetY);
  const char* caption = qLocGetText(2310);
  g->caption.SetText(caption != nullptr ? caption : "");
  g->picture.SetPosition(g->sensorView.left, g->sensorView.top);
  for (CGuiWidget* w : std::initializer_list<CGuiWidget*>{&g->back, &g->plate, &g->picture, &g->title, &g->text,
                                                           &g->panelPlate, &g->caption}) {
    g->list.Add(w);
  }
  PlacePlate(g->plateRect.left);
  // The widgets stay in the list from here on; hiding them is what keeps a freshly loaded banner
  // and panel closed.
  g->plate.Show(false);
  g->picture.Show(false);
  g->title.Show(false);
  g->text.Show(false);
  g->panelPlate.Show(false);
  g->caption.Show(false);
  g->bannerState = 0;
  g->bannerActive = 0;
}

void LoadReticule(qRdrNode* tree) {
  qRdrNode* const reticule = qRdrFindKey(tree, "RETICULE");
  for (int32 i = 0; i < 3; ++i) g->reticules[i] = LoadImage(qGuiReadString(Element(reticule, i)));
  g->cursor.centred = 0;
  g->cursor.SetImage(g->reticules[0]);
  // The cursor is not centred by its bitmap, so half its size is kept for placing it. Both halves
  // come from the first reticule and round down: a width of 33 gives 16.
  g->cursorHalfW = g->cursor.ImageWidth() / 2;
  g->cursorHalfH = g->cursor.ImageHeight() / 2;
  g->cursor.Show(false);
}

// Everything here is measured from part A, which LoadLayouts has placed.
void LoadStats(qRdrNode* tree) {
  qRdrNode* const stats = qRdrFindKey(tree, "STATS");
  const int32 ax = g->typeII.partA.x, ay = g->typeII.partA.y;
  int32 x = 0, y = 0;
  if (ReadPosition(Element(stats, 0), &x, &y)) {
    // The score is centred and moves by half the extra width, the timer below by all of it: on a
    // display 800 wide, offsetX is 160, so they move 80 and 160 pixels.
    const int32 sx = ax + x + g->offsetX / 2, sy = ay + y;
    g->score.align = QGUI_ALIGN_CENTRE;
    g->score.SetPosition(sx, sy);
    const RECT strip{sx - 20, sy, sx + 20, sy + 10};
    g->score.SetBackgroundRect(&strip);
    g->score.Printf("%d", 0);
  }
  if (ReadPosition(Element(stats, 1), &x, &y)) {
    // The text's box (its erase rectangle) grows from its position.
    const int32 tx = ax + x + g->offsetX, ty = ay + y;
    g->timer.SetPosition(tx, ty);
    const RECT corner{tx, ty, tx, ty};
    g->timer.SetBackgroundRect(&corner);
  }
  g->timer.Display();
  HudScoreboard& board = g->scoreWidget.board;
  HudBoardLayout* const layouts[2] = {&board.inPlay, &board.gameOver};
  for (int32 i = 0; i < 2; ++i) {
    int32 v[3] = {};
    // Elements 2 and 3 hold boardX, boardY and rowStep for play and for the end of the game. All
    // three numbers must be there, or that layout stays as it was.
    if (qGuiReadInts(Element(stats, 2 + i), 0, v, 3) == 3) {
      layouts[i]->boardX = ax + v[0] + g->offsetX;
      layouts[i]->boardY = ay + v[1];
      layouts[i]->rowStep = v[2];
    }
  }
  // Elements 4 to 7 each hold a pair for one field: the first number goes to the in-play layout,
  // the second to the game-over one. The order of this table is the order in the file.
  int32 HudBoardLayout::*const pairs[4] = {&HudBoardLayout::col2Offset, &HudBoardLayout::col3Offset,
                                           &HudBoardLayout::fontHeight, &HudBoardLayout::fontWidth};
  for (int32 i = 0; i < 4; ++i) {
    int32 v[2] = {};
    if (qGuiReadInts(Element(stats, 4 + i), 0, v, 2) == 2) {
      board.inPlay.*pairs[i] = v[0];
      board.gameOver.*pairs[i] = v[1];
    }
  }
  HudScoreboardSetLayout(0.0f);
}

void LoadTargets(qRdrNode* tree) {
  qRdrNode* const target = qRdrFindKey(tree, "TARGET");
  for (int32 i = 0; i < 5; ++i) g->targetImages[i] = LoadImage(qGuiReadString(Element(target, i)));
  // All markers borrow the same lock image. It is centred, so a marker's position is the middle of
  // the image.
  for (CHudMarker& marker : g->markers) {
    marker.lock.centred = 1;
    marker.lock.SetImage(g->targetImages[0]);
    g->list.Add(&marker);
  }
  HideMarkers();
}

}  // namespace

}  // namespace hud

using namespace hud;

// Once a load has succeeded, later calls return 1 without reading, whatever file they name. A
// failed read leaves loaded at 0, so the call can be made again.
int32 HudLoad(const char* file) {
  if (g == nullptr || file == nullptr) return 0;
  if (g->loaded) return 1;
  qRdrNode* const tree = qRdrOpen(file);
  if (tree == nullptr) {
    qERR(QERR_WARNING, "Failed to read %s", file);
    return 0;
  }
  // Set before the loaders, which all read their images by bare name.
  qImgSetTextureDirectory("..\\data\\common\\images\\hud");
  // The order matters: layouts come before the canisters, stats and weapons placed from parts A
  // and C, and the sensor before the objective placed from its frame.
  LoadLayouts(tree);
  LoadFonts(tree);
  LoadNanite(qRdrFindKey(tree, "NANITE"));
  LoadSensor(tree);
  LoadObjective(tree);
  LoadReticule(tree);
  LoadStats(tree);
  LoadShield(qRdrFindKey(tree, "SHIELD"));
  LoadTargets(tree);
  LoadWeapons(qRdrFindKey(tree, "WEAPON"));
  LoadModes(qRdrFindKey(tree, "MODES"));
  g->currentMode = 0;
  g->readout.Show(false);
  // HudCreate switched the debug lines on; a loaded HUD starts with them off.
  g->debugList.SetActive(0);
  g->loaded = 1;
  // Freed only after the last loader, because the names they use point into the tree. The images
  // belong to the State and stay.
  qRdrFree(tree);
  return 1;
}
