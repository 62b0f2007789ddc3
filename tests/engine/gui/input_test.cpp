// Input widgets: the text buffer's editing, edit fields fed by the keyboard's character callback,
// check boxes, list boxes, cycle buttons, fill bars and radio groups bound from one definition.
#include <cmath>
#include <memory>
#include <string>

#include "platform/input/script.h"
#include "qInput/qinput.h"
#include "tests/engine/gui/gui_env.h"

namespace {

using guitest::GuiTest;
using guitest::kButton;
using guitest::kDown;
using guitest::kOff;
using guitest::kOver;

// Control codes go through the same call as letters: 2 and 6 move the cursor left and right, 8
// removes the character before it and 127 the one at it. The steps share one buffer, so their
// order matters.
TEST(TextBuffer, EditsAtTheCursor) {
  CGuiTextBuffer full(80);
  for (int i = 0; i < 80; ++i) full.HandleChar('a' + i % 26);
  EXPECT_EQ(full.Length(), 79);  // the 80th is refused: room for the terminator

  CGuiTextBuffer b(16);
  for (char c : std::string("hello")) b.HandleChar(c);
  // From hello with the cursor at 5, two moves left reach 3, X goes in there to give helXlo with
  // the cursor at 4, a move right reaches 5, and 8 removes the l at index 4. The last six rows
  // change nothing, the first two of them because the cursor is at the end.
  struct Step {
    int32 ch;
    const char* text;
    int32 cursor;
  } steps[] = {
      {2, "hello", 4},    {2, "hello", 3},    {'X', "helXlo", 4}, {6, "helXlo", 5}, {8, "helXo", 4},
      {127, "helX", 4},   {127, "helX", 4},   {6, "helX", 4},     {27, "helX", 4},  {13, "helX", 4},
      {0x81, "helX", 4},  {9, "helX", 4},
  };
  for (const Step& s : steps) {
    b.HandleChar(s.ch);
    EXPECT_STREQ(b.GetText(), s.text) << s.ch;
    EXPECT_EQ(b.cursor, s.cursor) << s.ch;
  }
  for (int i = 0; i < 6; ++i) b.HandleChar(2);
  EXPECT_EQ(b.cursor, 0);
  b.HandleChar(8);  // nothing before the start
  EXPECT_STREQ(b.GetText(), "helX");

  b.SetCursor(99);
  EXPECT_EQ(b.cursor, 4);
  // A capacity counts the terminator: 3 leaves room for two characters, so helX becomes he and the
  // cursor moves back from 4 to 2. The later SetText is cut to two as well.
  b.SetCapacity(3);  // keeps what fits, terminated
  EXPECT_STREQ(b.GetText(), "he");
  EXPECT_EQ(b.cursor, 2);
  b.HandleChar('z');
  EXPECT_STREQ(b.GetText(), "he");
  b.SetText("a much longer text");
  EXPECT_STREQ(b.GetText(), "a ");
  b.SetCapacity(0);  // still a terminated buffer
  EXPECT_STREQ(b.GetText(), "");
}

// Every input widget of the toolkit, bound from one section.
std::string InputScreen() {
  // Twelve options, two more than the group keeps, stand in rows of four, 50 pixels apart across
  // and 30 down. The btn picture is 40 x 20, so no two pictures overlap. Option 1, at (450, 300),
  // also gets a MOUSERECT.
  std::string radio = "OPTIONS { RADIO { ";
  for (int i = 0; i < 12; ++i) {
    radio += "{ POSITION { " + std::to_string(400 + (i % 4) * 50) + " " + std::to_string(300 + (i / 4) * 30) +
             " } BITMAP { btn } ROLLOVER { BITMAP { btn_over } } ACTIVATE { BITMAP { btn_down } }" +
             (i == 1 ? " MOUSERECT { 5 10 8 6 }" : "") + " } ";
  }
  radio += "} } ";
  return "{ INPUTS {"
         " FONTS { { 1 Arial 14 { 255 255 0 } } }"
         " BUTTONS {"
         "  NAME { POSITION { 20 20 } BITMAP { panel } LABEL { Name 4 4 1 } }"
         "  CHECK { POSITION { 20 120 } BITMAP { btn } CHECKED { BITMAP { btn_down } TEXT { Yes 44 2 1 } }"
         "          DISABLE_UNSEL { BITMAP { btn_off } } DISABLE_SEL { BITMAP { btn_over } } }"
         "  WORDS { POSITION { 20 160 } LABEL { Words 0 0 1 } }"
         "  LIST { POSITION { 300 100 } BITMAP { btn } SPACING 20 LIST_OFFSET { { 1 0 } { 2.5 0 } } LIST_FONT 1"
         "         LISTSIZE { 5 2 } }"
         "  CYCLE { POSITION { 20 200 } BITMAP { btn } FONT 1 TEXTOFFSET { 2 3 }"
         "          CYCLE { { TEXT { One 0 0 1 } } { TEXT { Two 0 0 1 } } { TEXT { Three 0 0 1 } } } }"
         "  BAR { POSITION { 20 250 } BITMAP { btn } FILLBITMAP { btn_over } }"
         "  " + radio +
         " } } }";
}

class Inputs : public GuiTest {
 protected:
  // The base set-up comes first, as Definition writes into its folder and the loader reads through
  // its modules. The binds read the loaded tree, so they stand between LoadDefinition and
  // FreeDefinition.
  void SetUp() override {
    GuiTest::SetUp();
    Definition(InputScreen());
    screen = std::make_unique<CGuiScreen>();
    ASSERT_NE(screen->LoadDefinition("dialog.qrd", "INPUTS", 0), nullptr);
    screen->BindButton(nullptr, &name, "NAME");
    screen->BindButton(nullptr, &check, "CHECK");
    screen->BindButton(nullptr, &words, "WORDS");
    screen->BindButton(nullptr, &list, "LIST");
    screen->BindButton(nullptr, &cycle, "CYCLE");
    screen->BindButton(nullptr, &bar, "BAR");
    screen->BindButton(nullptr, &options, "OPTIONS");
    screen->FreeDefinition(nullptr);
    screen->SetActive(1);
  }
  void TearDown() override {
    panel.reset();
    screen.reset();
    GuiTest::TearDown();
  }
  // One pump frame with a click released at (x, y).
  void ClickAt(int32 x, int32 y) {
    Frame(screen.get(), x, y);
    Frame(screen.get(), x, y, QGUI_BUTTON_PRESSED);
    Frame(screen.get(), x, y, QGUI_BUTTON_RELEASED);
  }

  // The widgets go before the screen, and both before the image module stops.
  struct Panel {
    CGuiEditField name;
    CGuiCheckBox check, words;
    CGuiListBox list;
    CGuiCycleButton cycle;
    CGuiFillBar bar;
    CGuiRadioGroup options;
  };
  std::unique_ptr<CGuiScreen> screen;
  // Members are initialised in the order they are declared, so the panel has to stand above the
  // references taken from it. They dangle once TearDown resets it.
  std::unique_ptr<Panel> panel = std::make_unique<Panel>();
  CGuiEditField& name = panel->name;
  CGuiCheckBox& check = panel->check;
  CGuiCheckBox& words = panel->words;
  CGuiListBox& list = panel->list;
  CGuiCycleButton& cycle = panel->cycle;
  CGuiFillBar& bar = panel->bar;
  CGuiRadioGroup& options = panel->options;
};

// One field at a time owns the keyboard's character callback, and Focused() names it. Focus passes
// from name to other to shortLived, and keys scripted for later polls show which field, if any,
// still receives characters.
TEST_F(Inputs, EditFieldsTakeTheCharacterCallbackOneAtATime) {
  plat::InputScript script;
  ASSERT_EQ(qInInit(nullptr, nullptr), 0);
  CGuiEditField other;
  name.digitsOnly = 1;
  name.SetFocus(1);
  EXPECT_EQ(CGuiEditField::Focused(), &name);
  // "-", "5", "a", then backspace: the letter is ignored, the rest edits.
  // (The first qInPoll is the script's poll 1.)
  script.Key(1, 0x0C, true).Key(1, 0x06, true).Key(1, 0x1E, true).Key(2, 0x0E, true);
  qInPoll(0);
  EXPECT_STREQ(name.GetText(), "-5");
  qInPoll(0);
  EXPECT_STREQ(name.GetText(), "-");

  other.SetFocus(1);  // takes the callback: the first field loses its focus
  EXPECT_EQ(name.focused, 0);
  EXPECT_EQ(CGuiEditField::Focused(), &other);
  name.SetFocus(0);  // does not take the other's callback away
  script.Key(3, 0x1E, true);
  qInPoll(0);
  EXPECT_STREQ(other.GetText(), "a");
  EXPECT_STREQ(name.GetText(), "-");
  {
    // Focusing shortLived takes the callback from other. Its destruction does not hand it back, so
    // the key of poll 4 reaches no field and other keeps its single a.
    CGuiEditField shortLived;
    shortLived.SetFocus(1);
  }
  EXPECT_EQ(CGuiEditField::Focused(), nullptr);  // its destructor gave the callback up
  script.Key(4, 0x1E, true);
  qInPoll(0);
  EXPECT_STREQ(other.GetText(), "a");
  qInShutdown();
}

TEST_F(Inputs, TheCaretSitsAtTheMeasuredPrefixAndHidesWithTheField) {
  ASSERT_EQ(name.normalLabels.size(), 1u);
  CGuiLabel* label = name.normalLabels[0];
  name.SetText("abc");
  name.buffer.SetCursor(2);
  name.caretHalfWidth = 2;
  name.SetFocus(1);
  name.Update(0.02f);
  EXPECT_STREQ(label->GetRenderedText(), "abc");
  // The rectangle starts empty at the label's corner, and MeasurePrefix extends it over the first
  // two characters, ab. Its right edge is the caret's x, whatever the font's widths are.
  RECT prefix = {label->GetX(), label->GetY(), label->GetX(), label->GetY()};
  ASSERT_TRUE(label->MeasurePrefix(2, &prefix));
  const int32 cx = prefix.right, top = prefix.top, h = prefix.bottom - prefix.top;
  ASSERT_GT(cx, label->GetX());
  ASSERT_EQ(name.caret.pointCount, 13);
  // The outline is an I: a top bar from cx - 2 to cx + 2, one pixel high, a stem down at cx, the
  // bottom bar, and the stem again on the way up. The thirteenth point repeats the first to close
  // it.
  const qRndrLinePoint want[13] = {{cx - 2, top},         {cx + 2, top},         {cx + 2, top + 1},
                                   {cx, top + 1},         {cx, top + h - 1},     {cx + 2, top + h - 1},
                                   {cx + 2, top + h},     {cx - 2, top + h},     {cx - 2, top + h - 1},
                                   {cx, top + h - 1},     {cx, top + 1},         {cx - 2, top + 1},
                                   {cx - 2, top}};
  for (int32 i = 0; i < 13; ++i) {
    EXPECT_EQ(name.caret.points[i].x, want[i].x) << i;
    EXPECT_EQ(name.caret.points[i].y, want[i].y) << i;
  }
  EXPECT_TRUE(name.caret.IsShown());
  EXPECT_EQ(name.caret.colour, qVidPackRGB(255, 255, 0));
  EXPECT_EQ(display.BackPixel(cx, top + h / 2), qVidPackRGB(255, 255, 0));

  EXPECT_EQ(name.SetVisible(0), 1);
  name.Update(0.02f);
  EXPECT_FALSE(name.IsShown());
  EXPECT_FALSE(label->IsShown());
  EXPECT_FALSE(name.caret.IsShown());
  name.SetFocus(0);
  name.SetVisible(1);
  name.Update(0.02f);
  EXPECT_FALSE(name.caret.IsShown());  // shown only while focused
}

TEST_F(Inputs, CheckBoxesToggleOnlyWhileEnabledAndShowTheirState) {
  EXPECT_TRUE(check.HitTest(20, 120));
  ClickAt(30, 130);
  EXPECT_EQ(check.checked, 1);
  EXPECT_EQ(check.image, check.checkedImage);
  ASSERT_NE(check.mark, nullptr);
  EXPECT_TRUE(check.mark->IsShown());
  check.enabled = 0;
  check.ApplyEnabled();
  EXPECT_TRUE(check.HitTest(30, 130));  // a disabled box is still hit
  ClickAt(30, 130);
  EXPECT_EQ(check.checked, 1);

  // The picture by enabled and checked: unchecked boxes keep the one they show.
  const struct {
    int32 enabled, checked;
    u16 pixel;
  } states[] = {{1, 1, kDown}, {1, 0, kButton}, {0, 1, kOver}, {0, 0, kButton}};
  // A row starts from the enabled picture, so disabling acts on a known state. For {0, 1} the box
  // first shows btn_down and then swaps to btn_over; for {0, 0} it shows btn and keeps it,
  // although DISABLE_UNSEL is defined.
  for (const auto& s : states) {
    check.enabled = 1;
    check.ApplyEnabled();
    check.SetChecked(s.checked);
    check.enabled = s.enabled;
    check.ApplyEnabled();
    for (int i = 0; i < 2; ++i) screen->Update(0.02f);
    EXPECT_EQ(display.BackPixel(25, 125), s.pixel) << s.enabled << s.checked;
  }
  // The field takes the release call's result, so it does not go on naming the released image. The
  // box is still disabled from the last row of the table.
  check.disableSelImage = qImgRelease(check.disableSelImage);
  check.SetChecked(1);
  check.ApplyEnabled();
  EXPECT_EQ(check.image, check.disableUnselImage);  // checked and disabled without DISABLE_SEL

  // Without a picture the box is the labels' column.
  CGuiLabel* label = words.normalLabels.at(0);
  const RECT* box = words.GetHitRect();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->left, 20);
  EXPECT_EQ(box->right, 20 + label->GetTextWidth());
  EXPECT_EQ(box->bottom, 160 + label->GetTextHeight());
}

TEST_F(Inputs, ListBoxLinesShowTheItemsAroundTheSelection) {
  ASSERT_EQ(list.visibleLines, 5);
  // The selected item has its own line at y 100. LISTSIZE { 5 2 } puts two of the five other lines
  // above it and three below, 20 apart, hence the gap between 80 and 120. The first offset pair
  // applies above and the second below, with 2.5 cut to 2.
  const int32 ys[5] = {60, 80, 120, 140, 160};
  for (int32 j = 0; j < 5; ++j) {
    EXPECT_EQ(list.Line(j)->x, j < 2 ? 301 : 302) << j;
    EXPECT_EQ(list.Line(j)->y, ys[j]) << j;
    EXPECT_EQ(list.Line(j)->listBox, &list);
  }
  EXPECT_EQ(list.selectedLine.y, 100);
  for (const char* item : {"Alpha", "Bravo", "Charlie"}) list.AddItem(item, 0);
  list.Select(0);
  const struct {
    bool shown;
    const char* text;
  } want[5] = {{false, ""}, {false, ""}, {true, "Bravo"}, {true, "Charlie"}, {false, ""}};
  for (int32 j = 0; j < 5; ++j) {
    EXPECT_EQ(list.Line(j)->IsShown(), want[j].shown) << j;
    if (want[j].shown) {
      EXPECT_STREQ(list.Line(j)->GetRenderedText(), want[j].text) << j;
    }
  }
  EXPECT_STREQ(list.selectedLine.GetRenderedText(), "Alpha");
  EXPECT_EQ(list.selected, 0);

  ClickAt(304, 126);  // on "Bravo"
  EXPECT_EQ(list.selected, 1);
  EXPECT_STREQ(list.selectedLine.GetRenderedText(), "Bravo");
  EXPECT_STREQ(list.Line(2)->GetRenderedText(), "Charlie");
  EXPECT_FALSE(list.Line(3)->IsShown());
  EXPECT_STREQ(list.Line(1)->GetRenderedText(), "Alpha");
}

TEST_F(Inputs, CycleButtonsStepWithinTheirRange) {
  ASSERT_EQ(cycle.count, 3);
  ASSERT_NE(cycle.itemTexts[2], nullptr);
  EXPECT_EQ(cycle.itemTexts[2]->x, 22);
  EXPECT_EQ(cycle.itemTexts[2]->y, 203);
  // The range starts at 1, so the index moves up to 1. A click steps back before using the end
  // value 2, while SetIndex(7) further down does stop at 2.
  cycle.SetRange(1, 2);
  EXPECT_EQ(cycle.index, 1);
  ClickAt(30, 210);
  EXPECT_EQ(cycle.index, 1);  // 2 reaches the end of the range: back to its first
  cycle.Update(0.02f);
  EXPECT_TRUE(cycle.itemTexts[1]->IsShown());
  EXPECT_FALSE(cycle.itemTexts[0]->IsShown());
  EXPECT_EQ(cycle.SetIndex(-5), 1);
  EXPECT_EQ(cycle.index, 1);
  cycle.SetIndex(7);
  EXPECT_EQ(cycle.index, 2);

  // Twenty items at most: an index past them stores nothing.
  cycle.SetItemText(20, "Extra", 0, 0);
  cycle.SetItemText(-1, "Extra", 0, 0);
  EXPECT_EQ(cycle.count, 3);
  // The count becomes the stored index plus one, so it jumps from 3 to 20 with no text given for 3
  // to 18. The Update below has to cope with that gap.
  cycle.SetItemText(19, "Last", 0, 0);
  EXPECT_EQ(cycle.count, 20);
  ASSERT_NE(cycle.itemTexts[19], nullptr);
  cycle.Update(0.02f);
}

TEST_F(Inputs, FillBarsSplitAtTheirFraction) {
  // Both rectangles are in the picture's own pixels: half of a 40 wide picture splits at 20. On
  // the screen that is x 40, so 25 shows the fill and 55 the bar.
  bar.SetFraction(0.5f);
  EXPECT_EQ(bar.fillRect.right, 20);
  EXPECT_EQ(bar.barRect.left, 20);
  screen->Update(0.02f);
  EXPECT_EQ(display.BackPixel(25, 255), kOver);
  EXPECT_EQ(display.BackPixel(55, 255), kButton);

  Frame(screen.get(), 30, 255);
  bar.SetFractionFromMouse();
  EXPECT_FLOAT_EQ(bar.fraction, 0.25f);
  Frame(screen.get(), 400, 255);
  bar.SetFractionFromMouse();
  EXPECT_FLOAT_EQ(bar.fraction, 1.0f);  // clamped
  // A NaN fails both comparisons of an ordinary range check and could pass through it, so the
  // fraction is checked to still read 1.
  bar.SetFraction(std::nanf(""));
  EXPECT_FLOAT_EQ(bar.fraction, 1.0f);

  // A bar without pictures has no width: the fraction stays, and finite.
  CGuiFillBar bare;
  bare.screen = screen.get();
  bare.SetFractionFromMouse();
  EXPECT_FLOAT_EQ(bare.fraction, 0.0f);
}

TEST_F(Inputs, RadioGroupsKeepTenOptionsAndSelectByClick) {
  ASSERT_EQ(options.optionCount, 10);
  EXPECT_EQ(options.selectedOption, 0);
  CGuiRadioButton* first = options.Option(0);
  CGuiRadioButton* second = options.Option(1);
  CGuiRadioButton* third = options.Option(2);
  EXPECT_EQ(first->image, first->selectedImage);
  EXPECT_EQ(second->image, second->unselectedImage);
  // MOUSERECT dy dx height width moves the hit box of the second option (at 450, 300).
  EXPECT_EQ(second->mouseRect.top, 305);
  EXPECT_EQ(second->mouseRect.left, 460);
  EXPECT_EQ(second->mouseRect.bottom, 313);
  EXPECT_EQ(second->mouseRect.right, 466);
  EXPECT_FALSE(second->HitTest(452, 302));

  // The rollover is set by hand on an option the pointer is not over, so the click on the second
  // option has to clear it as well as change the selection.
  third->OnRolloverEnter();
  EXPECT_EQ(third->image, third->unselectedRolloverImage);
  ClickAt(462, 307);
  EXPECT_EQ(options.selectedOption, 1);
  EXPECT_EQ(second->selected, 1);
  EXPECT_EQ(first->selected, 0);
  EXPECT_EQ(first->image, first->unselectedImage);
  EXPECT_EQ(second->image, second->selectedImage);
  EXPECT_EQ(third->image, third->unselectedImage);  // every option had its leave

  second->enabled = 0;
  options.EnableOption(1);
  EXPECT_EQ(second->enabled, 1);
  options.Show(false);  // the group has no visibility of its own
  EXPECT_TRUE(second->IsShown());
}

}  // namespace
