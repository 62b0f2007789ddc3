// Menu toolkit screens: a widget list whose fonts, background pictures and texts, sounds,
// pointer and bound buttons come from one section of a screen-definition tree (.qrd).
//
// A game panel derives from CGuiScreen and owns its buttons: it loads its section
// (LoadDefinition), binds each member by name (BindButton for BUTTONS entries, BindPrimitive for
// PRIMITIVES entries) and frees the tree (FreeDefinition). While loading, the screen draws its
// static background once and keeps that picture (grabComposed) as the erase background of its
// buttons, then puts back the picture it found (grabBefore). Positions in a definition are those
// of a 640 x 480 layout; the screen origin of the VMode setting shifts them.
// Keys are found by the data reader's depth-first search, so a key missing at an entry's own
// level is found in a nested entry: definitions keep an entry's own keys before nested entries.
// Owns: both grabs, the definition tree until FreeDefinition, its background bitmaps, videos, texts and
// pointer. Limits: 20 font slots (19 entries read), 19 background pictures, 9 background videos,
// 49 texts, 9 sounds.
// Threads: the thread that runs the screen.
#pragma once

#include "gui/gui_capture.h"
#include "gui/gui_list.h"
#include "gui/gui_text.h"
#include "gui/gui_video.h"

enum : int32 {
  QGUI_FONT_FACE_SIZE = 32,  // a face name of at most 31 characters
};

// One font slot of a definition (FONTS). The face is the slot's own copy, so a slot may be
// applied after the tree is freed.
struct FontSlot {
  int32 used;
  char face[QGUI_FONT_FACE_SIZE];
  int32 height;
  u32 colour;    // GDI colour
  u32 bkColour;  // GDI colour, with bkMode 2
  int32 bkMode;  // 1 transparent, 2 opaque
  int32 shadow;
  int32 weight;  // 500 by default
  int32 align;   // QGUI_ALIGN_*
};

struct qGuiScreenSound {
  qSndSound* sound;
  float volume;
  qSndVoice* voice;
};

// The data of a line primitive that BindPrimitive sets (COLOR, ENDP_REL, ENDP_ABS); the game's
// line widgets derive from it and draw it.
class CGuiLine : public CGuiWidget {
 public:
  u16 colour = 0;  // display pixel
  int32 startX = 0, startY = 0;
  int32 endX = 0, endY = 0;
};

class CGuiScreen : public CGuiInputList {
 public:
  enum : int32 {
    MAX_BACKGROUNDS = 20,
    MAX_VIDEOS = 10,
    MAX_SOUNDS = 10,
    MAX_FONTS = 20,
    MAX_TEXTS = 50,
    READ_FONTS = 19,  // entries read of each list
    READ_BACKGROUNDS = 19,
    READ_VIDEOS = 9,
    READ_TEXTS = 49,
    READ_SOUNDS = 9,
  };

  CGuiScreen();
  ~CGuiScreen() override;  // releases the grabs; members leave the list

  void SetActive(int32 on) override;  // on: plays the background sounds and invalidates all

  // Reads the file's tree (qRdrOpen) and the section; the root, or null when the file is not
  // found (the screen then shows what it showed and binds nothing).
  qRdrNode* LoadDefinition(const char* file, const char* sectionName, int32 keepScreen);
  // The loader on a tree that is already read (the root becomes the screen's).
  qRdrNode* ReadDefinition(qRdrNode* root, const char* sectionName, int32 keepScreen);
  // The BUTTONS entry of that name: the button reads it and fills its initial values. A button
  // whose name is missing stays hidden and unlisted. Returns 0; root is not used.
  int32 BindButton(qRdrNode* root, CGuiButton* button, const char* name);
  // The PRIMITIVES entry of that name (BITMAP, POSITION, WORDWRAP, FONT, COLOR, ENDP_REL,
  // ENDP_ABS). Returns 1 when bound, else 0; root is not used.
  int32 BindPrimitive(qRdrNode* root, CGuiWidget* widget, const char* name);
  // Frees the tree; root is not used.
  void FreeDefinition(qRdrNode* root);
  // The picture found when the definition was loaded, back at (0, 0).
  void DrawSavedBackground();
  void InvalidateAll();

  // Font slot n on a text widget: nothing for a slot outside 0..19 or not in use. full also sets
  // the alignment and the background mode and colour.
  void ApplyFontSlot(CGuiText* text, int32 n, bool full = true) const;
  // The labels of a LABEL value ({text x y font} or a list of them) at origin + (x, y), listed
  // after what the list holds; appended to labels.
  void ReadLabels(qRdrNode* value, int32 originX, int32 originY, std::vector<CGuiLabel*>* labels);
  // A FLASH entry ({RATE s COLOR {r g b}}): with a rate, every label starts its colour flash.
  static void ReadFlash(qRdrNode* flash, const std::vector<CGuiLabel*>& labels);
  // The section loaded (null before LoadDefinition, after FreeDefinition or without one).
  qRdrNode* Section() const { return section; }

  CGuiCursor pointer;
  qImgImage* grabBefore = nullptr;
  qImgImage* grabComposed = nullptr;
  CGuiBitmap backgrounds[MAX_BACKGROUNDS];
  CGuiVideo videos[MAX_VIDEOS];
  qGuiScreenSound sounds[MAX_SOUNDS] = {};
  FontSlot fonts[MAX_FONTS] = {};
  CGuiLabel texts[MAX_TEXTS];
  qRdrNode* qrdRoot = nullptr;
  qRdrNode* section = nullptr;
  int32 originX = 0, originY = 0;

 private:
  void ReadFonts();
  void ReadBackgrounds();
  void ReadVideos();
  void ReadTexts();
  void ReadCursorAndSounds();
};

// The screen origin of a video mode (VMode): 2 and 4 give (0, -40), 3 and 5 (0, 0), 6 (0, 60),
// 7 (0, 144); other values (0, 0).
void qGuiModeOrigin(int32 mode, int32* x, int32* y);

// ---- Reading definition values ------------------------------------------------------------
// A value is a node of the tree: a single int, float or string, or a list of them.

// Children of a list (0 for anything else) and the i-th of them (null outside).
int32 qGuiChildCount(const qRdrNode* value);
qRdrNode* qGuiChild(const qRdrNode* value, int32 i);
// Up to max numbers from the list value's child first on, stopping at the first child that is
// not a number (floats truncated, every number held to +-QGUI_DEFINITION_INT_MAX); a single
// number counts as a list of one. How many were read.
constexpr int32 QGUI_DEFINITION_INT_MAX = 1 << 24;
int32 qGuiReadInts(const qRdrNode* value, int32 first, int32* out, int32 max);
// A number value, or the list value's child i when it is a number; fallback otherwise.
float qGuiReadFloat(const qRdrNode* value, int32 i, float fallback);
// A string value, or the first child of a list when it is a string; null otherwise.
const char* qGuiReadString(const qRdrNode* value);
// {r g b}, each clamped to 0..255, as a GDI colour; fallback when the value has no three numbers.
u32 qGuiReadColour(const qRdrNode* value, u32 fallback);
