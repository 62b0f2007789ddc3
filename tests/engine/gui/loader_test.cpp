// The screen-definition loader: origins, font slots, limits, binding by name, missing files and
// the composed background.
#include <memory>
#include <string>

#include "platform/gdi/gdi.h"
#include "settings/qcfg.h"
#include "tests/engine/gui/gui_env.h"
#include "tools/qrdc/qrd_text.h"

namespace {

using guitest::GuiTest;
using Loader = GuiTest;

// Counts the hooks that reach a button. The rollover and click hooks still run the base's, so the
// button behaves as usual, while AfterDefinition only counts.
struct Recorder : CGuiButton {
  int enters = 0, clicks = 0, definitions = 0;
  void OnRolloverEnter() override {
    ++enters;
    CGuiButton::OnRolloverEnter();
  }
  void OnClick() override {
    ++clicks;
    CGuiButton::OnClick();
  }
  void AfterDefinition() override { ++definitions; }
};

// Writes the setting the loader takes the mode from; the display itself stays as SetUp opened it.
// The entry must be registered, as the result of the find is dereferenced.
void SetMode(int32 mode) { qCfgFind("VMode")->value.i = mode; }

TEST_F(Loader, OriginsOfTheVideoModes) {
  // The mode's origin is added to the written y of 50: mode 2 gives 50 - 40 = 10, mode 6 gives 50
  // + 60 = 110 and mode 7 gives 50 + 144 = 194. Modes 9 and -1 add nothing, and x stays 100
  // throughout.
  struct Case {
    int32 mode, x, y;
  } cases[] = {{2, 100, 10}, {3, 100, 50}, {4, 100, 10}, {5, 100, 50}, {6, 100, 110}, {7, 100, 194}, {9, 100, 50}, {-1, 100, 50}};
  Definition("{ S { BACKGROUND_IMAGES { { panel 100 50 } { btn } } } }");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SetMode(c.mode);
    CGuiScreen screen;
    ASSERT_NE(screen.LoadDefinition("dialog.qrd", "S", 0), nullptr);
    EXPECT_EQ(screen.backgrounds[0].x, c.x);
    EXPECT_EQ(screen.backgrounds[0].y, c.y);
    EXPECT_EQ(screen.backgrounds[1].x, 0);  // without x and y it stays at (0, 0)
    EXPECT_EQ(screen.backgrounds[1].y, 0);
  }
}

TEST_F(Loader, FontSlotsAndTheirLimits) {
  Definition(R"({ S {
      FONTS { { 25 Arial 20 { 255 0 0 } } { 3 Verdana 15 { { 0 255 0 } { 0 0 64 } } 1 700 RIGHT }
              { 4 Arial 11 { 1 2 3 } 0 400 SIDEWAYS } }
      BACKGROUND_TEXT { { PLAIN 10 10 25 } { SLOTTED 10 40 3 } { ODD 10 70 4 } }
      PRIMITIVES { CAPTION { POSITION { 5 6 } FONT 7 } } } })");
  CGuiScreen screen;
  ASSERT_NE(screen.LoadDefinition("dialog.qrd", "S", 0), nullptr);
  for (int32 i = 0; i < CGuiScreen::MAX_FONTS; ++i) EXPECT_EQ(screen.fonts[i].used, i == 3 || i == 4) << i;
  // Slot 3 is written in this order: slot, face, height, colours, shadow, weight, alignment. Its
  // colour list holds a second colour, which becomes the background and makes the text opaque.
  const FontSlot& slot = screen.fonts[3];
  EXPECT_STREQ(slot.face, "Verdana");
  EXPECT_EQ(slot.colour, qGuiRGB(0, 255, 0));
  EXPECT_EQ(slot.bkColour, qGuiRGB(0, 0, 64));
  EXPECT_EQ(slot.bkMode, QGUI_BK_OPAQUE);
  EXPECT_EQ(slot.shadow, 1);
  EXPECT_EQ(slot.weight, 700);
  EXPECT_EQ(slot.align, QGUI_ALIGN_RIGHT);
  EXPECT_EQ(screen.fonts[4].align, QGUI_ALIGN_LEFT);  // an unknown word keeps the alignment
  EXPECT_EQ(screen.fonts[4].weight, 400);

  EXPECT_EQ(screen.texts[0].GetFont(), plat::GdiStockOemFont());  // slot 25: unchanged
  const CGuiLabel& slotted = screen.texts[1];
  EXPECT_EQ(plat::GdiFontDescOf(slotted.fontHandle).face, "Verdana");
  EXPECT_EQ(plat::GdiFontDescOf(slotted.fontHandle).height, 15);
  EXPECT_EQ(slotted.align, QGUI_ALIGN_RIGHT);
  EXPECT_EQ(slotted.bkMode, QGUI_BK_OPAQUE);
  EXPECT_EQ(slotted.shadowDx, 1);

  CGuiText caption("caption", 0, 0);
  EXPECT_EQ(screen.BindPrimitive(nullptr, &caption, "CAPTION"), 1);
  EXPECT_EQ(caption.GetFont(), plat::GdiStockOemFont());  // slot 7 is not in use
  EXPECT_EQ(caption.x, 5);
  EXPECT_EQ(caption.y, 6);

  // The face is the slot's own: a slot applied after the tree is gone still reads it.
  screen.FreeDefinition(nullptr);
  CGuiText late("late", 0, 0);
  screen.ApplyFontSlot(&late, 3);
  EXPECT_EQ(plat::GdiFontDescOf(late.fontHandle).face, "Verdana");
}

TEST_F(Loader, ListsAreReadUpToTheirLimits) {
  std::string images, texts;
  for (int i = 0; i < 25; ++i) {
    images += "{ panel " + std::to_string(i) + " 0 } ";
    texts += "{ T" + std::to_string(i) + " 0 " + std::to_string(i) + " } ";
  }
  for (int i = 0; i < 30; ++i) texts += "{ U" + std::to_string(i) + " 0 0 } ";
  Definition("{ S { BACKGROUND_IMAGES { " + images + "} BACKGROUND_TEXT { " + texts +
             "} BACKGROUND_SOUNDS { { theme 0.5 } { hover } { click } { theme } { theme } { theme } "
             "{ theme } { theme } { theme } { click } { click } } } }");
  CGuiScreen screen;
  ASSERT_NE(screen.LoadDefinition("dialog.qrd", "S", 0), nullptr);
  int32 listed = 0;
  for (const CGuiWidget* w = screen.head; w; w = w->next) ++listed;
  // Of 25 images the first 19 are kept and of 55 texts the first 49, and the array entry after the
  // last one kept stays untouched. Sounds stop at 9 and are not on the widget list.
  EXPECT_EQ(listed, 19 + 49);
  EXPECT_NE(screen.backgrounds[18].image, nullptr);
  EXPECT_EQ(screen.backgrounds[19].image, nullptr);
  EXPECT_EQ(screen.backgrounds[19].owner, nullptr);
  EXPECT_EQ(screen.texts[49].owner, nullptr);
  EXPECT_NE(screen.sounds[8].sound, nullptr);
  EXPECT_EQ(screen.sounds[9].sound, nullptr);
  EXPECT_FLOAT_EQ(screen.sounds[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(screen.sounds[1].volume, 1.0f);
  // The record is emptied so that the counts hold only what SetActive does: nine starts at 0 to 8,
  // then nine stops, which puts the first stop at 9. A name listed twice counts twice.
  ktest::GuiHostClearSounds();
  screen.SetActive(1);
  EXPECT_EQ(ktest::GuiHostSounds().size(), 9u);
  screen.SetActive(0);
  EXPECT_EQ(ktest::GuiHostSounds().size(), 18u);
  EXPECT_EQ(ktest::GuiHostSounds()[9].op, "stop");
}

// Definition numbers are added to each other and to the mode's origin (a right-aligned text at
// x - width): each is held to a range where no such sum overflows.
TEST(LoaderNumbers, AreHeldToARangeNoSumOverflows) {
  std::string error;
  qRdrNode* tree = QrdParseText("{ -2147483648 2147483647 -16777217 16777216 5 -3.7 1e9 2.5e9 }", "n", &error);
  ASSERT_NE(tree, nullptr) << error;
  int32 v[8] = {};
  ASSERT_EQ(qGuiReadInts(tree, 0, v, 8), 8);
  const int32 m = QGUI_DEFINITION_INT_MAX;
  // -3.7 is cut towards zero. 1e9 fits an int and is held to the limit, while 2.5e9 does not fit,
  // so it gives 0 and not the limit.
  const int32 expected[8] = {-m, m, -m, m, 5, -3, m, 0};  // a float past the int range is 0
  for (int i = 0; i < 8; ++i) EXPECT_EQ(v[i], expected[i]) << i;
  qRdrFree(tree);
}

TEST_F(Loader, OnlyButtonsInTheSectionAreBoundAndOffered) {
  Definition("{ S { BUTTONS { YES { POSITION { 10 10 } BITMAP { btn } } } } }");
  CGuiScreen screen;
  ASSERT_NE(screen.LoadDefinition("dialog.qrd", "S", 0), nullptr);
  Recorder yes, no;
  screen.BindButton(nullptr, &yes, "YES");
  screen.BindButton(nullptr, &no, "NO");
  screen.FreeDefinition(nullptr);
  EXPECT_EQ(yes.owner, &screen);
  EXPECT_EQ(yes.definitions, 1);
  EXPECT_EQ(no.owner, nullptr);
  EXPECT_EQ(no.definitions, 0);
  // NO is missing from the section, so the bind left it without an owner. Placing it by hand over
  // YES with the same picture shows that the pointer is offered by binding, not by place.
  no.SetPosition(10, 10);
  no.SetImage(yes.image);  // even over the other button, and with an image of its own
  screen.SetActive(1);
  Frame(&screen, 15, 15);
  // The release comes with no pressed frame before it and still counts as a click.
  Frame(&screen, 15, 15, QGUI_BUTTON_RELEASED);
  EXPECT_EQ(yes.enters, 1);
  EXPECT_EQ(yes.clicks, 1);
  EXPECT_EQ(no.enters, 0);
  EXPECT_EQ(no.clicks, 0);
  no.SetImage(nullptr);
}

TEST_F(Loader, AMissingFileOrSectionBindsNothing) {
  Definition("{ S { BUTTONS { YES { BITMAP { btn } } } } }");
  for (const char* file : {"missing.qrd", "dialog.qrd"}) {
    SCOPED_TRACE(file);
    display.FillBack(0x1111);
    CGuiScreen screen;
    // There are two ways to find nothing: without the file the root is null, while with the file
    // but not the section it is a real tree. The binds and FreeDefinition are given the root
    // either way and must accept both.
    qRdrNode* root = screen.LoadDefinition(file, "NOT_HERE", 0);
    EXPECT_EQ(root != nullptr, std::string(file) == "dialog.qrd");
    Recorder yes;
    screen.BindButton(root, &yes, "YES");
    EXPECT_EQ(screen.BindPrimitive(root, &yes, "YES"), 0);
    screen.FreeDefinition(root);
    EXPECT_EQ(screen.head, nullptr);
    EXPECT_EQ(yes.definitions, 0);
    EXPECT_EQ(display.BackPixel(320, 240), 0x1111);
  }
}

TEST_F(Loader, TheComposedGrabHoldsTheBackgroundAndTheScreenIsUnchanged) {
  Definition(R"({ S {
      FONTS { { 1 Arial 16 { 255 255 0 } } }
      BACKGROUND_IMAGES { { panel 200 100 } }
      BACKGROUND_TEXT { { TITLE 210 110 1 } }
      BUTTONS { GO { POSITION { 220 150 } BITMAP { btn } LABEL { GO_TEXT 2 2 1 } } } } })");
  display.FillBack(0x1111);
  // Copied before loading, because two later checks need the picture the screen was loaded over:
  // one after binding and one after the saved background is drawn.
  const std::vector<u16> before = display.Back();
  CGuiScreen screen;
  ASSERT_NE(screen.LoadDefinition("dialog.qrd", "S", 0), nullptr);
  Recorder go;
  screen.BindButton(nullptr, &go, "GO");
  screen.FreeDefinition(nullptr);
  EXPECT_EQ(display.Back(), before);

  ASSERT_NE(screen.grabComposed, nullptr);
  ASSERT_NE(screen.grabBefore, nullptr);
  const u16* composed = static_cast<const u16*>(screen.grabComposed->pixels);
  const int32 w = screen.grabComposed->width;
  // Pixels lie row by row, w to a row. The panel covers 200..299 by 100..179, so (199, 100) is
  // just outside it, and (221, 151) is inside the button's 220..259 by 150..169.
  auto at = [&](int32 x, int32 y) { return composed[y * w + x]; };
  EXPECT_EQ(at(199, 100), 0x1111);
  EXPECT_EQ(at(290, 170), guitest::kPanel);  // under the button: the panel, not the button
  EXPECT_EQ(at(221, 151), guitest::kPanel);
  int32 yellow = 0;
  for (int32 y = 110; y < 126; ++y) {
    for (int32 x = 210; x < 260; ++x) yellow += at(x, y) == qVidPackRGB(255, 255, 0);
  }
  EXPECT_GT(yellow, 10);
  EXPECT_EQ(go.background, screen.grabComposed);
  EXPECT_EQ(go.backgroundRect.left, 220);
  EXPECT_EQ(go.backgroundRect.bottom, 170);

  // The first frames draw the screen; hiding the button puts the composed picture back.
  screen.SetActive(1);
  Frame(&screen, 0, 0);
  EXPECT_EQ(display.BackPixel(221, 160), guitest::kButton);
  go.Show(false);
  qGuiShowLabels(go.normalLabels, false);
  Frame(&screen, 0, 0);
  EXPECT_EQ(display.BackPixel(221, 160), guitest::kPanel);
  screen.SetActive(0);
  // Puts back the picture from before loading, not the composed one, so the panel and title go too
  // and the whole back buffer matches the first copy.
  screen.DrawSavedBackground();
  EXPECT_EQ(display.Back(), before);
}

}  // namespace
