// The credits screen over the demo scene in play: the scroller's reading of its entry (pages
// stacked, odd lines skipped, the rate as stored), the placing of the lines, a silent restart,
// and the screen closing by itself, offering QUIT after a won campaign, without its section too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/credits.h"
#include "qReader/qreader.h"
#include "qSound/qsound.h"
#include "tests/game/app/app_fixture.h"
#include "tests/support/gui_fixture.h"
#include "tools/qrdc/qrd_text.h"

namespace {

class Credits : public ktest::AppTest {
 protected:
  void TearDown() override {
    campaignComplete = 0;
    AppTest::TearDown();
  }
  // A panel whose font slots 1 and 2 are 20 and 30 pixels high, reading the scroller's entry.
  static void Read(CCreditsPanel* panel, const std::string& entry) {
    for (int32 slot : {1, 2}) {
      FontSlot& f = panel->fonts[slot];
      f.used = 1;
      std::snprintf(f.face, sizeof f.face, "Arial");
      f.height = slot == 1 ? 20 : 30;
      f.weight = 500;
    }
    std::string error;
    qRdrNode* tree = QrdParseText(entry, "entry", &error);
    ASSERT_NE(tree, nullptr) << error;
    panel->scroller.ReadDefinition(tree, panel);
    qRdrFree(tree);
  }
  static std::vector<std::string> Texts(const CCreditsScroller& s) {
    std::vector<std::string> out;
    for (const auto& page : s.pages) {
      for (const CreditLine& line : page) out.push_back(std::string(line.text->text) + "@" + std::to_string(line.y));
    }
    return out;
  }
};

TEST_F(Credits, PagesStackUnderEachOtherAndOddLinesAreSkipped) {
  CQKorvelApp& app = Playing();
  int32 heights[2] = {}, total = 0, left = 0, top = 0, bottom = 0;
  float rate = 0, kept = 0;
  int32 tallTotal = 0;
  std::vector<std::string> texts;
  Passes(1, 10, [&] {
    CCreditsPanel panel;
    Read(&panel,
         "{ POSITION { 100 60 } RECT { { 0 4 } { 440 300 } } SCROLL_RATE 0.5 SCROLLING_TEXT {"
         " { { A 0 0 1 } { B 0 40 2 } } { { C 0 10 1 } } { } odd { bare { 7 8 } { D 5 } { E 0 0 25 } } } }");
    heights[0] = panel.scroller.pages[0][0].text->GetTextHeight();
    heights[1] = panel.scroller.pages[0][1].text->GetTextHeight();
    total = panel.scroller.totalHeight;
    left = panel.scroller.textLeft;
    top = panel.scroller.textTop;
    bottom = panel.scroller.textBottom;
    rate = panel.scrollRate;
    texts = Texts(panel.scroller);
    CCreditsPanel other;
    Read(&other, "{ SCROLL_RATE -2.0 }");  // no rate at all: the default stays
    kept = other.scrollRate;
    // Pages as high as a definition's numbers go: the stack is held, so no position overflows.
    std::string tall = "{ RECT { { 0 0 } { 10 16777216 } } SCROLLING_TEXT {";
    for (int i = 0; i < 8; ++i) tall += " { { T 16777216 16777216 } }";
    CCreditsPanel high;
    Read(&high, tall + " } }");
    high.scroller.Scroll(0.5f);
    high.scroller.Scroll(1.0f);
    tallTotal = high.scroller.totalHeight;
    plat::EvPostQuit(0);
  });
  RunLoop(app);
  // A page is as high as its lowest line reaches (B: 40 and its height); the empty page adds
  // nothing; "bare" is a line of its own, the list without a text is skipped, and a font past
  // the slots keeps the default.
  ASSERT_GT(heights[1], heights[0]);
  const int32 first = 40 + heights[1], second = first + 10 + heights[0];
  EXPECT_EQ(texts, (std::vector<std::string>{"A@0", "B@40", "C@" + std::to_string(first + 10),
                                             "bare@" + std::to_string(second), "D@" + std::to_string(second),
                                             "E@" + std::to_string(second)}));
  EXPECT_GT(total, second);
  EXPECT_EQ(left, 100);
  EXPECT_EQ(top, 64);
  EXPECT_EQ(bottom, 360);
  EXPECT_FLOAT_EQ(rate, 0.5f);
  EXPECT_FLOAT_EQ(kept, 0.05f);
  EXPECT_EQ(tallTotal, 1 << 26);
}

TEST_F(Credits, ALineShowsOnlyWhollyInsideTheRectangleAndAClickRestartsSilently) {
  CQKorvelApp& app = Playing();
  std::vector<int32> ys;
  std::vector<bool> shown;
  float position = -1;
  bool silent = false, hadSound = false;
  Passes(1, 10, [&] {
    qSndLoadSet("DIALOG");
    CCreditsPanel panel;
    Read(&panel, "{ ACTIVATE { SOUND { click 0.8 } } }");
    hadSound = panel.scroller.activateSound != nullptr;
    CCreditsScroller& s = panel.scroller;
    s.textTop = 100;
    s.textBottom = 400;
    s.totalHeight = 500;
    s.pages.clear();
    s.pages.emplace_back();
    for (int32 y : {150, 100, 101, 399}) {
      CreditLine line;
      line.text = std::make_unique<CGuiText>("line");
      line.y = y;
      s.pages[0].push_back(std::move(line));
    }
    s.Scroll(0.5f);  // offset (100 - 500) x 0.5 + 0.5 x 400 = 0
    for (const CreditLine& line : s.pages[0]) {
      ys.push_back(line.text->GetY());
      shown.push_back(line.text->IsShown());
    }
    panel.scrollPosition = 0.7f;
    s.OnClick();
    position = panel.scrollPosition;
    silent = s.activateVoice == nullptr;
    plat::EvPostQuit(0);
  });
  RunLoop(app);
  EXPECT_EQ(ys, (std::vector<int32>{150, 100, 101, 399}));
  // Touching the top edge hides a line; one reaching past the bottom too.
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
  EXPECT_TRUE(hadSound);
  EXPECT_FLOAT_EQ(position, 0.0f);
  EXPECT_TRUE(silent);
}

// The screen closes by itself after 1 / rate seconds (20 s at the default), with or without its
// section; after a won campaign it offers QUIT and its end ends the program.
TEST_F(Credits, TheEndOfTheTextClosesTheScreenOrQuits) {
  struct Row {
    const char* name;
    bool campaign, section;
    const char* after;
  } rows[] = {{"plain", false, true, "play"}, {"campaign", true, true, "quit"}, {"no section", false, false, "play"}};
  const std::string archive = (dir_.path() / "nocredits.qbd").string();
  ASSERT_TRUE(ktest::WriteScreenArchive(archive, "{ OTHER { BUTTONS { } } }"));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CQKorvelApp& app = Playing();
    bool back = false, quit = false;
    float opened = 0, closed = 0, early = 0;
    events_->Do([&] {
      campaignComplete = r.campaign ? 1 : 0;
      if (!r.section) {
        qRdrCloseArchives(1);
        ASSERT_EQ(qRdrOpenArchive(archive.c_str(), 1), 1);
      }
      PushCreditsState();
    });
    Passes(1, 10, [&] {
      auto* panel = dynamic_cast<CCreditsPanel*>(dynamic_cast<CQMenuState*>(app.GetCurrentState())->panel.get());
      ASSERT_NE(panel, nullptr);
      back = panel->back.screen != nullptr;
      quit = panel->quit.screen != nullptr;
      opened = qFrameClock.gameTime;
    });
    Passes(190, 100, [&] { early = Top() == "credits" ? 1.0f : 0.0f; });
    // A won campaign's end goes on to the quit state, which ends the loop.
    for (int i = 0; i < 30; ++i) {
      Passes(1, 100, [&] {
        if (closed == 0 && Top() != "credits") closed = qFrameClock.gameTime;
      });
    }
    Until(r.after, [&] {
      if (!r.section) {
        qRdrCloseArchives(1);
        qRdrOpenArchive("qbd/qrdr.qbd", 1);
      }
    });
    RunLoop(app);
    EXPECT_EQ(back, r.section && !r.campaign);
    EXPECT_EQ(quit, r.section && r.campaign);
    EXPECT_EQ(early, 1.0f);  // still open after 19 s
    EXPECT_NEAR(closed - opened, 20.0f, 1.5f);
    EXPECT_EQ(app.quitting, r.campaign ? 1 : 0);
    campaignComplete = 0;
    events_ = std::make_unique<plat::EventScript>();
  }
}

}  // namespace
