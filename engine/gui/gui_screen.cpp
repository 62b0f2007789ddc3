// Screens: the definition loader, the composed background, binding by name, font slots.
#include "gui/gui_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "qImage/qimage.h"
#include "qImage/qimg_texture.h"
#include "qReader/qreader.h"
#include "qRender/qrender.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"
#include "settings/qcfg.h"

// ---- Definition values ------------------------------------------------------------------------

int32 qGuiChildCount(const qRdrNode* value) {
  // Element 0 of a list is not counted as a child: a list of four elements has children 0 to 2,
  // held in list[1] to list[3].
  const int32 n = qRdrListCount(value);
  return n > 1 ? n - 1 : 0;
}

qRdrNode* qGuiChild(const qRdrNode* value, int32 i) {
  // An index outside the children gives null, so optional trailing values can be asked for without
  // checking the count first.
  return i >= 0 && i < qGuiChildCount(value) ? &value->value.list[i + 1] : nullptr;
}

namespace {

// On false, *out keeps its old value.
bool Number(const qRdrNode* n, float* out) {
  if (n == nullptr) return false;
  if (n->type == QRDR_INT) {
    *out = static_cast<float>(n->value.i);
    return true;
  }
  if (n->type == QRDR_FLOAT) {
    *out = n->value.f;
    return true;
  }
  return false;
}

// The caller must have checked that the node is an int or a float, because any other type would be
// read as a float.
int32 ToInt(const qRdrNode* n) {
  // Positions, sizes and offsets are added to each other and to a mode's origin: held to a range
  // no screen needs, so that no sum of a few of them can overflow.
  const auto held = [](int32 v) { return v < -QGUI_DEFINITION_INT_MAX ? -QGUI_DEFINITION_INT_MAX : v > QGUI_DEFINITION_INT_MAX ? QGUI_DEFINITION_INT_MAX : v; };
  if (n->type == QRDR_INT) return held(n->value.i);
  // Floats truncate; values past the int range (and NaN) are refused as 0.
  const float f = n->value.f;
  return f > -2147483520.0f && f < 2147483520.0f ? held(static_cast<int32>(f)) : 0;
}

}  // namespace

// Reads consecutive numbers from child first on and stops at the first child that is not a number.
// Children 10, 20, "A", 30 with first 0 and max 3 give 2 values. Entries of out past the returned
// count are untouched, which is why callers preset defaults there. A bare number counts as a list
// of one.
int32 qGuiReadInts(const qRdrNode* value, int32 first, int32* out, int32 max) {
  if (value == nullptr || out == nullptr) return 0;
  if (value->type == QRDR_INT || value->type == QRDR_FLOAT) {
    if (first != 0 || max < 1) return 0;
    out[0] = ToInt(value);
    return 1;
  }
  int32 n = 0;
  for (int32 i = first; n < max; ++i) {
    const qRdrNode* child = qGuiChild(value, i);
    if (child == nullptr || (child->type != QRDR_INT && child->type != QRDR_FLOAT)) break;
    out[n++] = ToInt(child);
  }
  return n;
}

float qGuiReadFloat(const qRdrNode* value, int32 i, float fallback) {
  float f = fallback;
  // A value that is not a list can only answer for index 0.
  if (value != nullptr && value->type != QRDR_LIST) {
    if (i == 0 && Number(value, &f)) return f;
    return fallback;
  }
  return Number(qGuiChild(value, i), &f) ? f : fallback;
}

const char* qGuiReadString(const qRdrNode* value) {
  if (value == nullptr) return nullptr;
  if (value->type == QRDR_STRING) return value->value.s;
  const qRdrNode* first = qGuiChild(value, 0);
  // The returned text lies in the definition tree and must not be used after the tree is freed.
  return first != nullptr && first->type == QRDR_STRING ? first->value.s : nullptr;
}

u32 qGuiReadColour(const qRdrNode* value, u32 fallback) {
  int32 c[3];
  // All three components are needed; a colour with only two numbers gives the fallback. Components
  // are then clamped, so 300 becomes 255 and -5 becomes 0.
  if (qGuiReadInts(value, 0, c, 3) != 3) return fallback;
  for (int32& v : c) v = std::clamp(v, 0, 255);
  return qGuiRGB(static_cast<u32>(c[0]), static_cast<u32>(c[1]), static_cast<u32>(c[2]));
}

void qGuiModeOrigin(int32 mode, int32* x, int32* y) {
  int32 oy = 0;
  switch (mode) {
    case 2:
    case 4:
      oy = -40;
      break;
    case 6:
      oy = 60;
      break;
    case 7:
      oy = 144;
      break;
    default:
      break;  // 3, 5 and values no mode has
  }
  if (x != nullptr) *x = 0;
  if (y != nullptr) *y = oy;
}

// ---- The screen -------------------------------------------------------------------------------

CGuiScreen::CGuiScreen() {
  pressMask = 1;
  for (qGuiScreenSound& s : sounds) s = qGuiScreenSound{nullptr, 1.0f, nullptr};
  for (FontSlot& f : fonts) {
    f = FontSlot{};
    f.bkMode = QGUI_BK_TRANSPARENT;
    f.weight = 500;
  }
  // The mode is read once, at construction, so the origin does not follow a later change of the
  // setting. Without the setting, mode 5 gives an origin of (0, 0).
  const qCfgValue* mode = qCfgFind("VMode");
  qGuiModeOrigin(mode != nullptr ? mode->value.i : 5, &originX, &originY);
}

CGuiScreen::~CGuiScreen() {
  // Voices still playing are stopped here, so a screen destroyed while active does not leave its
  // sounds running.
  for (qGuiScreenSound& s : sounds) {
    if (s.voice != nullptr) qGuiGetHost().stopVoice(s.voice);
    s.voice = nullptr;
  }
  grabBefore = qImgRelease(grabBefore);
  grabComposed = qImgRelease(grabComposed);
  // A tree never freed by its panel goes with the screen.
  qrdRoot = qRdrFree(qrdRoot);
  section = nullptr;
}

void CGuiScreen::SetActive(int32 on) {
  const qGuiHost& host = qGuiGetHost();
  if (on) {
    for (qGuiScreenSound& s : sounds) {
      if (s.sound != nullptr) s.voice = host.playSound(s.sound, s.volume);
    }
    // Widgets that redraw only on demand would otherwise not be painted when the screen comes up.
    InvalidateAll();
  } else {
    for (qGuiScreenSound& s : sounds) {
      if (s.voice != nullptr) host.stopVoice(s.voice);
      s.voice = nullptr;
    }
  }
  active = on;
}

void CGuiScreen::InvalidateAll() {
  for (CGuiWidget* w = head; w != nullptr; w = w->next) w->Invalidate();
}

void CGuiScreen::DrawSavedBackground() {
  if (grabBefore != nullptr) qRndrBlitImage(grabBefore, 0, 0, 0, nullptr);
}

void CGuiScreen::ApplyFontSlot(CGuiText* text, int32 n, bool full) const {
  // An entry without a font number arrives here as -1 and keeps the text's own font, as does a
  // slot that no FONTS entry filled.
  if (text == nullptr || n < 0 || n >= MAX_FONTS || !fonts[n].used) return;
  const FontSlot& slot = fonts[n];
  // Without full, the text keeps its own alignment and background and takes only the font, colour
  // and shadow.
  if (full) text->align = slot.align;
  text->SetFont(slot.face, slot.height, slot.weight, 0, 0, 0, 2);
  text->colourTop = text->colourBottom = slot.colour;
  text->needsRender = 1;
  text->shadow = slot.shadow;
  text->shadowDx = text->shadowDy = 1;
  if (full) {
    text->bkMode = slot.bkMode;
    text->bkColour = slot.bkColour;
  }
}

void CGuiScreen::ReadLabels(qRdrNode* value, int32 ox, int32 oy, std::vector<CGuiLabel*>* labels) {
  if (value == nullptr || labels == nullptr) return;
  auto one = [&](const qRdrNode* entry) {
    const char* key = qGuiReadString(entry);
    if (key == nullptr) return;
    // Defaults for an entry that gives only its key: no offset and no font slot.
    int32 v[3] = {0, 0, -1};
    qGuiReadInts(entry, 1, v, 3);
    auto* label = new CGuiLabel();
    // Drops every flag except the hidden one, then makes the label redraw on demand.
    label->flags = (label->flags & QGUI_HIDDEN) | QGUI_REDRAW_ON_DEMAND;
    label->SetText(qLocGetTextByKey(key));
    label->SetPosition(ox + v[0], oy + v[1]);
    ApplyFontSlot(label, v[2], true);
    label->Show(true);
    Add(label);
    labels->push_back(label);
  };
  // The type of the first child tells the two layouts apart. A list there means that each child is
  // an entry of its own; otherwise the value is one entry. Children "KEY", 10, 20, 2 make one
  // label at (ox + 10, oy + 20) in font slot 2.
  const qRdrNode* first = qGuiChild(value, 0);
  if (first != nullptr && first->type == QRDR_LIST) {
    for (int32 i = 0; i < qGuiChildCount(value); ++i) one(qGuiChild(value, i));
  } else {
    one(value);
  }
}

void CGuiScreen::ReadFlash(qRdrNode* flash, const std::vector<CGuiLabel*>& labels) {
  if (flash == nullptr || flash->type != QRDR_LIST) return;
  float rate = 0.0f;
  qRdrGetFloat(flash, "RATE", &rate);
  const u32 colour = qGuiReadColour(qRdrFindKey(flash, "COLOR"), 0);
  // A missing or zero RATE leaves the labels without a flash.
  if (rate == 0.0f) return;
  for (CGuiLabel* label : labels) label->SetFlash(colour, rate);
}

qRdrNode* CGuiScreen::LoadDefinition(const char* file, const char* sectionName, int32 keepScreen) {
  // A null file still goes through ReadDefinition, which then drops the previous tree and leaves
  // the screen without a section.
  qRdrNode* const root = file != nullptr ? qRdrOpen(file) : nullptr;
  return ReadDefinition(root, sectionName, keepScreen);
}

qRdrNode* CGuiScreen::ReadDefinition(qRdrNode* root, const char* sectionName, int32 keepScreen) {
  // The screen takes over root and frees the tree it held before, unless the same tree is passed
  // in again.
  if (qrdRoot != nullptr && qrdRoot != root) qRdrFree(qrdRoot);
  qrdRoot = root;
  // Points into the tree, so it must never outlive it. It stays null when the named section is
  // missing or is not a list, and that is how callers can tell, since root is returned either way.
  section = nullptr;
  // Remembers whether this call obtained the lock, so that only then is it released at the end.
  const bool locked = qVidLock() == 0;
  if (!keepScreen) {
    grabBefore = qImgRelease(grabBefore);
    // Must be taken before anything of this screen is drawn: it is the picture that
    // DrawSavedBackground puts back and the background given to the videos.
    grabBefore = qVidGrabSurface(QVID_BACK);
  }
  if (root != nullptr) {
    if (const char* path = qRdrGetString(root, "SHARED_IMAGE_PATH")) qImgSetTextureDirectory(path);
    qRdrNode* const found = sectionName != nullptr ? qRdrFindKey(root, sectionName) : nullptr;
    if (found != nullptr && found->type == QRDR_LIST) {
      section = found;
      // Set after the shared path, so the section's own directory takes its place for the images
      // loaded below.
      if (const char* path = qRdrGetString(section, "IMAGE_PATH")) qImgSetTextureDirectory(path);
      // Fonts come first because ReadTexts applies the slots filled here.
      ReadFonts();
      ReadBackgrounds();
      ReadVideos();
      ReadTexts();
      if (!keepScreen) {
        // Compose the static background once: it is the erase background of every button.
        CGuiScreen::SetActive(1);
        // The qualified calls bypass a derived screen's overrides, which could otherwise run while
        // the screen is only half loaded.
        CGuiInputList::Update(0.0f);
        grabComposed = qImgRelease(grabComposed);
        grabComposed = qVidGrabSurface(QVID_BACK);
        CGuiScreen::SetActive(0);
        // Undoes the composing on the back surface, so that loading leaves the earlier picture
        // there.
        DrawSavedBackground();
      }
      // Comes after composing, so that the temporary SetActive(1) does not start the sounds read
      // here.
      ReadCursorAndSounds();
    }
  }
  if (locked) qVidUnlock();
  return root;
}

void CGuiScreen::ReadFonts() {
  qRdrNode* const list = qRdrFindKey(section, "FONTS");
  const int32 count = std::min(qGuiChildCount(list), static_cast<int32>(READ_FONTS));
  // Children of an entry are the slot, face, height and colour, then optionally the shadow, the
  // weight and an alignment word. An entry lacking any of the first four is skipped and its slot
  // stays as it was.
  for (int32 i = 0; i < count; ++i) {
    const qRdrNode* entry = qGuiChild(list, i);
    int32 slot = -1;
    if (qGuiReadInts(entry, 0, &slot, 1) != 1 || slot < 0 || slot >= MAX_FONTS) continue;
    const qRdrNode* face = qGuiChild(entry, 1);
    int32 height = 0;
    const qRdrNode* colour = qGuiChild(entry, 3);
    if (face == nullptr || face->type != QRDR_STRING || qGuiReadInts(entry, 2, &height, 1) != 1 ||
        qGuiChildCount(colour) < 1) {
      continue;
    }
    FontSlot& f = fonts[slot];
    f.used = 1;
    // A face name longer than the field is cut and still terminated.
    std::snprintf(f.face, sizeof f.face, "%s", face->value.s);
    f.height = height;
    const qRdrNode* firstColour = qGuiChild(colour, 0);
    // The colour comes in two forms. If its first child is a list, it holds a text colour and a
    // background colour, and the text is drawn opaque; otherwise its own three numbers are the
    // text colour and the background is transparent.
    if (firstColour->type == QRDR_LIST) {
      f.colour = qGuiReadColour(firstColour, 0);
      f.bkColour = qGuiReadColour(qGuiChild(colour, 1), 0);
      f.bkMode = QGUI_BK_OPAQUE;
    } else {
      f.colour = qGuiReadColour(colour, 0);
      f.bkColour = 0;
      f.bkMode = QGUI_BK_TRANSPARENT;
    }
    int32 opt[2];
    const int32 numbers = qGuiReadInts(entry, 4, opt, 2);
    if (numbers >= 1) f.shadow = opt[0];
    if (numbers >= 2) f.weight = opt[1];
    // The alignment word follows however many numbers were given: child 4 with none, child 5 with
    // only a shadow, child 6 with shadow and weight.
    const qRdrNode* align = qGuiChild(entry, 4 + numbers);
    if (align != nullptr && align->type == QRDR_STRING) {
      if (std::strcmp(align->value.s, "LEFT") == 0) f.align = QGUI_ALIGN_LEFT;
      if (std::strcmp(align->value.s, "CENTER") == 0) f.align = QGUI_ALIGN_CENTRE;
      if (std::strcmp(align->value.s, "RIGHT") == 0) f.align = QGUI_ALIGN_RIGHT;
    }
  }
}

void CGuiScreen::ReadBackgrounds() {
  qRdrNode* const list = qRdrFindKey(section, "BACKGROUND_IMAGES");
  const int32 count = std::min(qGuiChildCount(list), static_cast<int32>(READ_BACKGROUNDS));
  for (int32 i = 0; i < count; ++i) {
    const qRdrNode* entry = qGuiChild(list, i);
    CGuiBitmap& b = backgrounds[i];
    b.SetImageByName(qGuiReadString(entry));
    int32 v[2];
    // The position applies only when both numbers are there, and is relative to the mode's origin:
    // in mode 6, whose origin is (0, 60), the pair 10, 20 puts the picture at (10, 80).
    if (qGuiReadInts(entry, 1, v, 2) == 2) b.SetPosition(originX + v[0], originY + v[1]);
    b.flags |= QGUI_REDRAW_ON_DEMAND;
    b.Show(true);
    b.Invalidate();
    Add(&b);
  }
}

void CGuiScreen::ReadVideos() {
  qRdrNode* const list = qRdrFindKey(section, "BACKGROUND_VIDEOS");
  const int32 count = std::min(qGuiChildCount(list), static_cast<int32>(READ_VIDEOS));
  for (int32 i = 0; i < count; ++i) {
    const qRdrNode* entry = qGuiChild(list, i);
    CGuiVideo& v = videos[i];
    v.Open(qGuiReadString(entry));
    int32 at[2];
    if (qGuiReadInts(entry, 1, at, 2) == 2) {
      v.SetPosition(originX + at[0], originY + at[1]);
      // The colour key is the child after the name and the two coordinates, so it is looked at
      // only when both coordinates were read.
      if (const qRdrNode* key = qGuiChild(entry, 3)) {
        if (key->type == QRDR_LIST) v.SetColourKey(qVidPackColorRef(qGuiReadColour(key, 0)));
      }
    }
    v.Show(true);
    v.Invalidate();
    v.SetBackground(grabBefore, nullptr);
    v.ClipToScreen();
    Add(&v);
  }
}

void CGuiScreen::ReadTexts() {
  qRdrNode* const list = qRdrFindKey(section, "BACKGROUND_TEXT");
  const int32 count = std::min(qGuiChildCount(list), static_cast<int32>(READ_TEXTS));
  for (int32 i = 0; i < count; ++i) {
    const qRdrNode* entry = qGuiChild(list, i);
    const char* key = qGuiReadString(entry);
    // A skipped entry leaves its texts element unused; later entries keep their own index.
    if (key == nullptr) continue;
    int32 v[3] = {0, 0, -1};
    qGuiReadInts(entry, 1, v, 3);
    CGuiLabel& t = texts[i];
    t.SetText(qLocGetTextByKey(key));
    t.SetPosition(originX + v[0], originY + v[1]);
    ApplyFontSlot(&t, v[2], true);
    t.Show(true);
    Add(&t);
  }
}

void CGuiScreen::ReadCursorAndSounds() {
  if (qRdrNode* const cursorEntry = qRdrFindKey(section, "CURSOR")) {
    if (cursorEntry->type == QRDR_LIST) {
      if (const char* name = qGuiReadString(qRdrFindKey(cursorEntry, "BITMAP"))) {
        pointer.SetImageByName(name);
        SetCursor(&pointer);
      }
      // The two defaults act differently: without CENTER the pointer keeps its own setting, while
      // without CAPTURE the value 1 is still applied.
      int32 centre = 0, capture = 1;
      if (qGuiReadInts(qRdrFindKey(cursorEntry, "CENTER"), 0, &centre, 1) == 1) pointer.centred = centre;
      qGuiReadInts(qRdrFindKey(cursorEntry, "CAPTURE"), 0, &capture, 1);
      pointer.SetCapture(capture);
    }
  }
  qRdrNode* const list = qRdrFindKey(section, "BACKGROUND_SOUNDS");
  const int32 count = std::min(qGuiChildCount(list), static_cast<int32>(READ_SOUNDS));
  for (int32 i = 0; i < count; ++i) {
    const qRdrNode* entry = qGuiChild(list, i);
    sounds[i].sound = qGuiGetHost().findSound(qGuiReadString(entry));
    // The volume is the child after the name and is full, 1.0, when left out.
    sounds[i].volume = qGuiReadFloat(entry, 1, 1.0f);
  }
}

// The entry is looked up in the current section, not in the node passed in, so a definition must
// be loaded and not yet freed. A name that is not found leaves the button untouched.
int32 CGuiScreen::BindButton(qRdrNode*, CGuiButton* button, const char* name) {
  if (button == nullptr || name == nullptr || section == nullptr) return 0;
  qRdrNode* const buttons = qRdrFindKey(section, "BUTTONS");
  if (buttons == nullptr || buttons->type != QRDR_LIST) return 0;
  qRdrNode* const entry = qRdrFindKey(buttons, name);
  if (entry == nullptr) return 0;
  button->ReadDefinition(entry, this);
  button->AfterDefinition();
  return 0;
}

int32 CGuiScreen::BindPrimitive(qRdrNode*, CGuiWidget* widget, const char* name) {
  if (widget == nullptr || name == nullptr || section == nullptr) return 0;
  qRdrNode* const primitives = qRdrFindKey(section, "PRIMITIVES");
  if (primitives == nullptr || primitives->type != QRDR_LIST) return 0;
  qRdrNode* const entry = qRdrFindKey(primitives, name);
  if (entry == nullptr) return 0;
  // The widget joins the screen only once its entry is found; the earlier returns of 0 leave it
  // unchanged.
  Add(widget);
  int32 v[2];
  if (auto* bitmap = dynamic_cast<CGuiBitmap*>(widget)) {
    if (const char* image = qGuiReadString(qRdrFindKey(entry, "BITMAP"))) bitmap->SetImageByName(image);
  }
  if (qGuiReadInts(qRdrFindKey(entry, "POSITION"), 0, v, 2) == 2) widget->SetPosition(originX + v[0], originY + v[1]);
  if (qGuiReadInts(qRdrFindKey(entry, "WORDWRAP"), 0, v, 2) == 2) {
    // WORDWRAP gives a width and a height, not a position.
    const RECT wrapArea = {0, 0, v[0], v[1]};
    widget->SetWrapRect(&wrapArea);
  }
  int32 font = -1;
  if (qGuiReadInts(qRdrFindKey(entry, "FONT"), 0, &font, 1) == 1) ApplyFontSlot(dynamic_cast<CGuiText*>(widget), font);
  // Has to follow the POSITION step, because both forms start the line at the widget's position.
  // From (100, 50), ENDP_REL 20, 0 ends the line at (120, 50), while ENDP_ABS 20, 0 ends it at
  // (20, 0). With both present, ENDP_ABS is read last and wins.
  if (auto* line = dynamic_cast<CGuiLine*>(widget)) {
    if (qRdrNode* colour = qRdrFindKey(entry, "COLOR")) line->colour = qVidPackColorRef(qGuiReadColour(colour, 0));
    if (qGuiReadInts(qRdrFindKey(entry, "ENDP_REL"), 0, v, 2) == 2) {
      line->startX = widget->GetX();
      line->startY = widget->GetY();
      line->endX = widget->GetX() + v[0];
      line->endY = widget->GetY() + v[1];
    }
    if (qGuiReadInts(qRdrFindKey(entry, "ENDP_ABS"), 0, v, 2) == 2) {
      line->startX = widget->GetX();
      line->startY = widget->GetY();
      line->endX = v[0];
      line->endY = v[1];
    }
  }
  const RECT empty = {widget->GetX(), widget->GetY(), widget->GetX(), widget->GetY()};
  widget->SetBackground(grabComposed, &empty);
  // Clears every flag but the hidden one, so flags a caller wants on the widget must be set after
  // binding.
  widget->flags = (widget->flags & QGUI_HIDDEN) | QGUI_REDRAW_ON_DEMAND;
  return 1;
}

void CGuiScreen::FreeDefinition(qRdrNode*) {
  // Widgets already bound stay in the screen, but with section null later binds find nothing and
  // return 0.
  qrdRoot = qRdrFree(qrdRoot);
  section = nullptr;
}
