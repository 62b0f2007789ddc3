// Widget base classes: dirty frames, lifetimes, part redraws, button states, hit boxes and
// ownership, on buttons bound from a small definition.
#include <functional>
#include <memory>

#include "platform/fs/fs.h"
#include "qUtil/qutil.h"
#include "tests/engine/gui/gui_env.h"

namespace {

using guitest::GuiTest;

// Checks the GUI widgets on two buttons bound from a small screen definition, driven either by
// direct calls or by whole frames with a mouse position. The fixture writes the definition and a
// one-line message catalogue, loads both, binds the buttons and activates the screen. The cases of
// the first test share those buttons and run in order, so each must leave them usable for the
// next, and the one that deletes a button has to stay last.
const char* const kScreen = R"(
{ MENU {
    FONTS { { 1 Arial 14 { 255 255 255 } } { 2 Arial 14 { 255 255 0 } 0 700 CENTER } }
    BUTTONS {
      OK { POSITION { 100 100 } BITMAP { btn }
           ROLLOVER { BITMAP { btn_over } SOUND { hover } }
           ACTIVATE { BITMAP { btn_down } SOUND { click 0.5 } }
           DISABLE { BITMAP { btn_off } } }
      WORDS { POSITION { 300 200 } LABEL { { NO_SUCH_TEXT 0 0 1 } { GREETING 0 20 2 } } }
    }
} }
)";

// Counts what the update does to a button.
struct CountingButton : CGuiButton {
  // The tests reset these just before the steps they measure, so draws from binding and activation
  // are not counted.
  int draws = 0, erases = 0;
  void Draw() override {
    ++draws;
    CGuiButton::Draw();
  }
  void EraseBackground() override {
    ++erases;
    CGuiButton::EraseBackground();
  }
};

class Widgets : public GuiTest {
 protected:
  // The catalogue is loaded before the buttons are bound, so GREETING already has a text when its
  // label is made. The definition is freed straight after binding; the buttons have to work
  // without it from then on.
  void SetUp() override {
    GuiTest::SetUp();
    Definition(kScreen);
    const std::string catalogue = dir.str() + "/messages.txt";
    // The length is given by hand: 1 + 1 + 8 + 1 + 14 + 2 = 27 bytes, so it must change with the
    // text.
    ASSERT_TRUE(plat::WriteFileAtomic(catalogue, "1\tGREETING\tWelcome aboard\r\n", 27));
    ASSERT_EQ(qLocLoadLibrary(catalogue.c_str()), 1);
    screen = std::make_unique<CGuiScreen>();
    ASSERT_NE(screen->LoadDefinition("dialog.qrd", "MENU", 0), nullptr);
    ok = new CountingButton;
    words = new CGuiButton;
    screen->BindButton(nullptr, ok, "OK");
    screen->BindButton(nullptr, words, "WORDS");
    screen->FreeDefinition(nullptr);
    screen->SetActive(1);
  }
  // The buttons go before the screen whose list holds them. The deletion case may have left words
  // null, and deleting null does nothing.
  void TearDown() override {
    delete words;
    delete ok;
    screen.reset();
    qLocFreeLibrary();
    GuiTest::TearDown();
  }
  // Compares addresses only and never reads through w.
  bool Listed(const CGuiWidget* w) const {
    for (const CGuiWidget* it = screen->head; it; it = it->next) {
      if (it == w) return true;
    }
    return false;
  }

  std::unique_ptr<CGuiScreen> screen;
  CountingButton* ok = nullptr;
  CGuiButton* words = nullptr;
};

TEST_F(Widgets, Behaviours) {
  struct Case {
    const char* what;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"hidden under mask 12 erased in two frames, under mask 4 in one",
       [&] {
         // With 1 a change has to reach both buffers, so four updates erase or draw exactly twice;
         // with 0 once is enough. The extra updates prove that the redraws stop.
         for (int32 mask : {1, 0}) {
           qGuiSetRedrawBothBuffers(mask);
           // Uses up redraws still pending from earlier steps, which would otherwise be counted
           // with those of Show.
           for (int i = 0; i < 3; ++i) ok->Update(0.02f);  // settle
           ok->Show(false);
           ok->erases = 0;
           for (int i = 0; i < 4; ++i) ok->Update(0.02f);
           EXPECT_EQ(ok->erases, mask ? 2 : 1);
           ok->draws = 0;
           ok->Show(true);
           for (int i = 0; i < 4; ++i) ok->Update(0.02f);
           EXPECT_EQ(ok->draws, mask ? 2 : 1);
         }
         // The setting outlives this case, and the later ones count on two redraws.
         qGuiSetRedrawBothBuffers(1);
       }},
      {"timed 1.5 s with dt 0.5 hides on the third update and stays listed",
       [&] {
         // The panel belongs to the screen, so nothing here deletes it.
         CGuiBitmap& panel = screen->backgrounds[0];
         screen->Add(&panel);
         panel.SetLifetime(1.5f);
         panel.Show(true);
         // The time left goes 1.5, 1.0, 0.5, and the third update brings it to 0 and hides the
         // panel.
         panel.Update(0.5f);
         panel.Update(0.5f);
         EXPECT_TRUE(panel.IsShown());
         panel.Update(0.5f);
         EXPECT_FALSE(panel.IsShown());
         EXPECT_TRUE(Listed(&panel));
         panel.Update(0.5f);  // a hidden widget's lifetime stops
         EXPECT_FLOAT_EQ(panel.lifetime, 0.0f);
       }},
      {"SetLifetime(-1) hides at once and clears Timed",
       [&] {
         CGuiWidget w;
         // Makes the widget timed first, so that the second call has a flag to clear.
         w.SetLifetime(2.0f);
         w.SetLifetime(-1.0f);
         EXPECT_FALSE(w.IsShown());
         EXPECT_FALSE(w.flags & QGUI_TIMED);
         EXPECT_FALSE(w.flags & QGUI_DIRTY_A);  // without an invalidate
       }},
      {"AddDirtyRect outside the image, or a fifth request, does nothing",
       [&] {
         const RECT outside = {0, 0, 50, 50};  // the button's image is at (100, 100)
         // Both dirty bits are cleared so that the check below sees only what AddDirtyRect sets.
         ok->flags &= ~(QGUI_DIRTY_A | QGUI_DIRTY_B);
         ok->AddDirtyRect(&outside);
         EXPECT_EQ(ok->dirtyCount, 0);
         EXPECT_FALSE(ok->flags & QGUI_DIRTY_A);
         const RECT part = {90, 105, 110, 110};  // clipped to x 100..110
         // Equal rectangles are not merged: the same one four times fills all four slots.
         for (int i = 0; i < 4; ++i) ok->AddDirtyRect(&part);
         EXPECT_EQ(ok->dirtyCount, 4);
         EXPECT_EQ(ok->parts[0].x, 100);
         // The stored rectangle is relative to the image: 100 - 100 = 0 on the left, 110 - 100 =
         // 10 on the right and 105 - 100 = 5 at the top.
         EXPECT_EQ(ok->parts[0].rect.left, 0);
         EXPECT_EQ(ok->parts[0].rect.right, 10);
         EXPECT_EQ(ok->parts[0].rect.top, 5);
         // One redraw for each buffer; the two updates below use them up and empty the slots.
         EXPECT_EQ(ok->parts[0].count, 2);
         const qGuiPartSlot before = ok->parts[3];
         ok->AddDirtyRect(&part);
         EXPECT_EQ(ok->dirtyCount, 4);
         EXPECT_EQ(ok->parts[3].count, before.count);
         ok->erases = 0;
         ok->Update(0.02f);
         ok->Update(0.02f);
         EXPECT_EQ(ok->dirtyCount, 0);
         EXPECT_EQ(ok->erases, 0);  // parts are drawn without erasing
         CGuiBitmap centred(1);  // the part is relative to the drawn corner, not the centre
         centred.SetImageByName("btn");
         centred.SetPosition(100, 100);  // drawn at (80, 90)
         // The image is 40 by 20, so centred on (100, 100) it starts at (80, 90) and this corner
         // maps to 0, 0. Measured from the position it would come out as -20, -10.
         const RECT corner = {80, 90, 84, 94};
         centred.AddDirtyRect(&corner);
         EXPECT_EQ(centred.parts[0].rect.left, 0);
         EXPECT_EQ(centred.parts[0].rect.top, 0);
         centred.SetImage(ok->image);  // the image it loaded is released, not lost
         EXPECT_EQ(centred.ownsImage, 0);
         // The image is ok's, so the borrowed pointer is dropped before centred is destroyed.
         centred.SetImage(nullptr);
       }},
      {"a disabled button is never hit, and ApplyEnabled restores it",
       [&] {
         EXPECT_TRUE(ok->HitTest(100, 100));
         EXPECT_TRUE(ok->HitTest(140, 120));  // inclusive edges
         EXPECT_FALSE(ok->HitTest(141, 120));
         // The field is written directly, and ApplyEnabled then brings the picture into line with
         // it.
         ok->enabled = 0;
         ok->ApplyEnabled();
         EXPECT_EQ(ok->image, ok->disabledImage);
         EXPECT_FALSE(ok->HitTest(110, 110));
         ok->enabled = 1;
         ok->ApplyEnabled();
         EXPECT_EQ(ok->image, ok->normalImage);
         EXPECT_TRUE(ok->HitTest(110, 110));
       }},
      {"a LABEL key without a message text shows the key",
       [&] {
         // Stops this case before the indexing below; an ASSERT in a lambda leaves only the
         // lambda, so the other cases still run.
         ASSERT_EQ(words->normalLabels.size(), 2u);
         EXPECT_STREQ(words->normalLabels[0]->GetRenderedText(), "NO_SUCH_TEXT");
         EXPECT_STREQ(words->normalLabels[1]->GetRenderedText(), "Welcome aboard");
         EXPECT_EQ(words->normalLabels[1]->align, QGUI_ALIGN_CENTRE);
       }},
      {"labels and no BITMAP: hit only inside the labels' box",
       [&] {
         CGuiLabel* key = words->normalLabels[0];
         CGuiLabel* greeting = words->normalLabels[1];
         // The key starts at x 300 while the greeting is centred on it. With widths of 90 and 100
         // the box would run from 300 - 50 = 250 to max(390, 350) = 390.
         const int32 right = std::max(300 + key->GetTextWidth(), 300 + greeting->GetTextWidth() / 2);
         const int32 bottom = 200 + key->GetTextHeight() + greeting->GetTextHeight();
         EXPECT_TRUE(words->HitTest(300 - greeting->GetTextWidth() / 2, 200));
         EXPECT_TRUE(words->HitTest(right, bottom));
         EXPECT_FALSE(words->HitTest(right + 1, 205));
         EXPECT_FALSE(words->HitTest(310, bottom + 1));
         EXPECT_FALSE(words->HitTest(299 - greeting->GetTextWidth() / 2, 205));
       }},
      {"deleting a panel leaves no dangling list entry",
       [&] {
         const int32 before = screen->Count();
         // Copied because the vector dies with the button. Its labels are list entries of their
         // own, so the count falls by 1 + 2 = 3.
         const std::vector<CGuiLabel*> labels = words->normalLabels;
         delete words;
         // Keeps TearDown from deleting the button a second time.
         words = nullptr;
         EXPECT_EQ(screen->Count(), before - 1 - static_cast<int32>(labels.size()));
         for (const CGuiWidget* w = screen->head; w; w = w->next) {
           EXPECT_NE(w, static_cast<const CGuiWidget*>(words));
           for (const CGuiLabel* l : labels) EXPECT_NE(w, static_cast<const CGuiWidget*>(l));
         }
         CGuiWidget moved;
         screen->Add(&moved);
         CGuiWidgetList other;
         other.Add(&moved);  // it leaves the first list rather than joining two
         EXPECT_FALSE(Listed(&moved));
         EXPECT_EQ(other.Count(), 1);
         auto spare = std::make_unique<CGuiScreen>();
         auto* orphan = new CGuiButton;
         // The list does not own its widgets: destroying the screen only detaches the button,
         // which is still deleted here.
         spare->Add(orphan);
         spare.reset();  // the list goes first: the widget is no longer in one
         EXPECT_EQ(orphan->owner, nullptr);
         delete orphan;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.check();
  }
}

TEST_F(Widgets, StatesFollowTheMouseWithTheirSounds) {
  // Starts with the mouse off the button, and the sounds are cleared after this frame so that only
  // those of the moves below are compared.
  Frame(screen.get(), 10, 10);
  ktest::GuiHostClearSounds();
  Frame(screen.get(), 110, 110);
  EXPECT_EQ(ok->image, ok->rolloverImage);
  // The click takes two frames, pressed and then released over the button; the activate picture is
  // checked after the release.
  Frame(screen.get(), 110, 110, QGUI_BUTTON_PRESSED);
  Frame(screen.get(), 110, 110, QGUI_BUTTON_RELEASED);
  EXPECT_EQ(ok->image, ok->activateImage);
  EXPECT_EQ(ktest::GuiHostFlushes(), 1);
  Frame(screen.get(), 10, 10);
  EXPECT_EQ(ok->image, ok->normalImage);
  // The hover sound has no volume in the definition and plays at 1.0, while click carries its own
  // 0.5. The hover sound is stopped before the click plays, so the order matters too.
  const std::vector<ktest::SoundCall> expected = {{"play", "hover", 1.0f}, {"stop", "hover", 0.0f}, {"play", "click", 0.5f}};
  ASSERT_EQ(ktest::GuiHostSounds().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(ktest::GuiHostSounds()[i].op, expected[i].op);
    EXPECT_EQ(ktest::GuiHostSounds()[i].sound, expected[i].sound);
    EXPECT_FLOAT_EQ(ktest::GuiHostSounds()[i].volume, expected[i].volume);
  }
}

}  // namespace
