// Golden pictures: the text looks, the sample screen with the shipped menu pictures in both pixel
// formats, every input widget, and the shipped message box over the sample screen
// (KORVEL_UPDATE_GOLDEN=1 writes them again).
#include <memory>
#include <string>

#include "platform/events/events.h"
#include "platform/fs/fs.h"
#include "tests/engine/gui/gui_env.h"
#include "tests/support/golden.h"
#include "tools/guigen/guigen.h"
#include "tools/texpack/texpack.h"

namespace {

using guitest::GuiTest;

// Serves both the definitions that are read and the golden pictures that are compared.
std::string Fixture(const std::string& name) { return (ktest::SourceDir() / "tests/fixtures/gui" / name).string(); }

// The image archive of the shipped menu pictures, drawn and packed as the data step does.
void WriteMenuPictures(const std::string& path) {
  std::string text, error;
  ASSERT_TRUE(plat::ReadWholeFile((ktest::SourceDir() / "data/gui/images.txt").string(), &text));
  std::vector<guigen::Item> items;
  ASSERT_TRUE(guigen::ParseDescription(text, &items, &error)) << error;
  std::vector<texpack::Item> members;
  std::vector<texpack::Picture> pictures;
  // members and pictures run in parallel: entry i of both describes the same picture, so they have
  // to grow together.
  for (const guigen::Picture& p : guigen::DrawAll(items)) {
    texpack::Item member;
    member.name = p.name;
    member.alpha = p.keyed;
    members.push_back(member);
    pictures.push_back(texpack::Picture{p.width, p.height, p.rgba});
  }
  // An empty archive means that packing failed, with the reason in error. A fatal assertion leaves
  // only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
  const std::vector<u8> archive = texpack::PackPictures(members, pictures, 0, &error);
  ASSERT_FALSE(archive.empty()) << error;
  ASSERT_TRUE(plat::WriteFileAtomic(path, archive.data(), archive.size()));
}

// The top-left w x h of the back buffer.
std::vector<u16> Region(const ktest::GuiDisplay& display, int32 w, int32 h) {
  // Row by row from the top, the order in which the picture is compared.
  std::vector<u16> out;
  for (int32 y = 0; y < h; ++y) {
    for (int32 x = 0; x < w; ++x) out.push_back(display.BackPixel(x, y));
  }
  return out;
}

class Golden : public GuiTest {
 protected:
  // Replaces the fixture's own start, so each test must call Start before it draws and Stop at its
  // end.
  void SetUp() override {}  // each test starts in its own pixel format
  void DrawSampleScreen(bool is565);
};

TEST_F(Golden, TextLooks) {
  Start(5, true);
  display.FillBack(qVidPackRGB(24, 32, 48));
  auto text = [](const char* s, int32 x, int32 y, const char* face, int32 height, int32 weight) {
    auto t = std::make_unique<CGuiText>(s, x, y);
    t->SetFont(face, height, weight, 0, 0, 0, 2);
    return t;
  };
  auto plain = text("Plain text 0123", 10, 10, "Arial", 16, 400);
  auto shadowed = text("Shadowed text", 10, 40, "Verdana", 14, 400);
  shadowed->shadow = 1;
  shadowed->shadowDx = shadowed->shadowDy = 1;
  shadowed->SetColours(qGuiRGB(255, 255, 0), qGuiRGB(255, 255, 0));
  // The escape is a single byte above 127, which brings in a character outside ASCII. It stands
  // last because a hex escape would swallow any hex digits after it.
  auto graded = text("Gradient \xC9", 10, 66, "Arial", 22, 700);
  graded->shadow = 1;
  graded->shadowDx = graded->shadowDy = -1;
  // Two different colours make the gradient; the other coloured texts pass the same one twice.
  graded->SetColours(qGuiRGB(255, 220, 0), qGuiRGB(200, 40, 0));
  auto wrapped = text("Words wrap inside the box when they reach its right edge.", 10, 100, "Arial", 12, 400);
  const RECT box = {0, 0, 200, 60};
  wrapped->SetWrapRect(&box);
  auto right = text("Right edge", 310, 170, "Verdana", 13, 400);
  right->align = QGUI_ALIGN_RIGHT;
  // 160 is the middle of the 320-pixel region that is compared.
  auto centred = text("Centred line", 160, 200, "Arial", 15, 600);
  centred->align = QGUI_ALIGN_CENTRE;
  centred->SetColours(qGuiRGB(120, 200, 255), qGuiRGB(120, 200, 255));
  for (CGuiText* t : {plain.get(), shadowed.get(), graded.get(), wrapped.get(), right.get(), centred.get()}) t->Draw();
  ktest::ExpectGolden(Region(display, 320, 240), 320, 240, true, Fixture("text_565.png"), "text");
  Stop();
}

void Golden::DrawSampleScreen(bool is565) {
  // The pictures are written before the screen is loaded, because its definition refers to them by
  // name.
  ASSERT_NO_FATAL_FAILURE(WriteMenuPictures(dir.str() + "/image.qbd"));
  std::string text;
  ASSERT_TRUE(plat::ReadWholeFile(Fixture("sample.qrd.txt"), &text));
  const std::string path = dir.str() + "/sample.qbd";
  ASSERT_TRUE(ktest::WriteScreenArchive(path, text));
  ASSERT_EQ(qRdrOpenArchive(path.c_str(), 0), 1);
  display.FillBack(qVidPackRGB(10, 14, 20));

  CGuiScreen screen;
  ASSERT_NE(screen.LoadDefinition("dialog.qrd", "SAMPLE", 0), nullptr);
  // Declared after the screen, the widgets are destroyed before it; the screen is made inactive at
  // the end while they still exist.
  CGuiButton first, second, third, fourth;
  CGuiBitmap mark;
  CGuiText caption;
  screen.BindButton(nullptr, &first, "FIRST");
  screen.BindButton(nullptr, &second, "SECOND");
  screen.BindButton(nullptr, &third, "THIRD");
  screen.BindButton(nullptr, &fourth, "FOURTH");
  screen.BindPrimitive(nullptr, &mark, "MARK");
  screen.BindPrimitive(nullptr, &caption, "CAPTION");
  // Binding takes each widget's settings from the loaded definition, so this comes after the last
  // bind.
  screen.FreeDefinition(nullptr);
  caption.SetText("A caption wraps within its box, in the font of its slot, under the buttons.");
  mark.Show(true);
  caption.Show(true);
  screen.SetActive(1);
  // Each button in one state: normal, rollover, activate and disabled.
  second.OnRolloverEnter();
  third.OnClick();
  fourth.enabled = 0;
  // The field is only a flag; this call brings the button's look into line with it.
  fourth.ApplyEnabled();
  for (int i = 0; i < 3; ++i) Frame(&screen, 520, 400);
  // Each pixel format has a golden picture of its own, as the same colours give different 16-bit
  // values.
  ktest::ExpectGolden(display.Back(), 640, 480, is565, Fixture(is565 ? "screen_565.png" : "screen_555.png"),
                      is565 ? "screen 565" : "screen 555");
  screen.SetActive(0);
}

TEST_F(Golden, SampleScreenIn565) {
  Start(5, true);
  DrawSampleScreen(true);
  Stop();
}

TEST_F(Golden, SampleScreenIn555) {
  Start(5, false);
  DrawSampleScreen(false);
  Stop();
}

// Packs a definition file of the source tree as dialog.qrd and opens it.
void OpenDefinition(const std::string& source, const std::string& archive) {
  // Assertions here end only this function, so the tests call it inside ASSERT_NO_FATAL_FAILURE.
  std::string text;
  ASSERT_TRUE(plat::ReadWholeFile(source, &text)) << source;
  ASSERT_TRUE(ktest::WriteScreenArchive(archive, text));
  qRdrCloseArchives(1);  // the sample's dialog.qrd would be found first
  ASSERT_EQ(qRdrOpenArchive(archive.c_str(), 0), 1);
}

TEST_F(Golden, EveryInputWidget) {
  Start(5, true);
  ASSERT_NO_FATAL_FAILURE(WriteMenuPictures(dir.str() + "/image.qbd"));
  ASSERT_NO_FATAL_FAILURE(OpenDefinition(Fixture("inputs.qrd.txt"), dir.str() + "/inputs.qbd"));
  display.FillBack(qVidPackRGB(10, 14, 20));
  {
    // The inner block destroys the widgets and the screen before Stop runs.
    CGuiScreen screen;
    ASSERT_NE(screen.LoadDefinition("dialog.qrd", "INPUTS", 0), nullptr);
    CGuiEditField callsign;
    CGuiCheckBox radar, flares, autopilot;
    CGuiListBox hangar;
    CGuiCycleButton level;
    CGuiFillBar volume;
    CGuiRadioGroup detail;
    screen.BindButton(nullptr, &callsign, "CALLSIGN");
    screen.BindButton(nullptr, &radar, "RADAR");
    screen.BindButton(nullptr, &flares, "FLARES");
    screen.BindButton(nullptr, &autopilot, "AUTOPILOT");
    screen.BindButton(nullptr, &hangar, "HANGAR");
    screen.BindButton(nullptr, &level, "LEVEL");
    screen.BindButton(nullptr, &volume, "VOLUME");
    screen.BindButton(nullptr, &detail, "DETAIL");
    screen.FreeDefinition(nullptr);
    callsign.SetText("Falcon 7");
    callsign.SetFocus(1);
    // The three boxes cover checked, disabled, and checked and disabled together.
    radar.SetChecked(1);
    flares.enabled = 0;
    flares.ApplyEnabled();
    autopilot.SetChecked(1);
    autopilot.enabled = 0;
    autopilot.ApplyEnabled();
    for (const char* name : {"Dune Runner", "Harrier", "Marsh Crawler", "Scout", "Tortoise"}) hangar.AddItem(name, 0);
    hangar.Select(2);
    level.SetIndex(1);
    volume.SetFraction(0.5f);
    detail.Select(1);
    screen.SetActive(1);
    for (int i = 0; i < 3; ++i) Frame(&screen, 600, 20);
    ktest::ExpectGolden(display.Back(), 640, 480, true, Fixture("inputs_565.png"), "inputs");
    // The focus is given up while the field still exists.
    callsign.SetFocus(0);
    screen.SetActive(0);
  }
  Stop();
}

// The shipped message box over the sample screen, answered from the scripted pointer.
TEST_F(Golden, MessageBoxOverAScreen) {
  Start(5, true);
  DrawSampleScreen(true);
  ASSERT_NO_FATAL_FAILURE(
      OpenDefinition((ktest::SourceDir() / "data/common/qrdr/dialog.qrd.txt").string(), dir.str() + "/box.qbd"));
  // Kept to show afterwards that the closed box has put back every pixel it covered.
  const std::vector<u16> under = display.Back();
  // Overrides Update to act as both camera and user while RunModal holds the control: it copies
  // the third frame and moves the pointer.
  struct Box : CGuiMessageBox {
    using CGuiMessageBox::CGuiMessageBox;
    int frames = 0;
    std::vector<u16> shown;
    const ktest::GuiDisplay* display = nullptr;
    // The pointer set in one frame is read in the next. The first call puts it over OK for frame
    // 2, the third call releases the button, and frame 4 takes that as the click, so RunModal
    // returns 1 after exactly four frames. The picture is copied before the release, with OK under
    // the pointer.
    void Update(float dt) override {
      CGuiMessageBox::Update(dt);
      if (++frames == 3) shown = display->Back();
      // Over OK from the second frame, released in the fourth.
      ktest::GuiHostMouse(240, 300, frames == 3 ? QGUI_BUTTON_RELEASED : QGUI_BUTTON_UP);
    }
  } box("dialog.qrd", "MESSAGEBOX");
  // The inherited constructors know nothing of the display, so it has to be set before RunModal
  // calls Update.
  box.display = &display;
  EXPECT_EQ(box.RunModal("The saved game \"Ridge Run\" exists already. Write over it?", "Save game"), 1);
  EXPECT_EQ(box.frames, 4);
  ktest::ExpectGolden(box.shown, 640, 480, true, Fixture("msgbox_565.png"), "message box");
  EXPECT_EQ(display.Back(), under);
  plat::EvShutdown();
  Stop();
}

}  // namespace
