// The menu toolkit's screen definitions on untrusted trees, read as the program reads them:
// "dialog.qrd" from the data archive, its first section loaded by a screen on a fresh memory
// display (which must show what it showed before), every widget class bound to the names the
// section's BUTTONS and PRIMITIVES hold (buttons of every input class, a primitive of each class),
// the input widgets worked as a panel works them, then frames of the pump with the pointer
// entering, pressing and releasing over each button. The same section then makes a message box,
// clicked over its answers, which must put back the screen it found.
// Input: a .qrd file. Seeds: the toolkit's sample screen, its screen of every input widget, the
// shipped menu definitions (one file for each section), the credits' scroller entry with odd
// pages and lines, a screen with every button state and one of input widgets at their edges
// (fuzz_guiscreen --write-seeds).
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "fuzz/support/kfuzz_engine.h"
#include "gui/gui.h"
#include "platform/fs/fs.h"
#include "platform/video/video.h"
#include "qImage/qimg_texture.h"
#include "qReader/qreader.h"
#include "qRender/qrender.h"
#include "qVideo/qvideo.h"
#include "settings/qcfg.h"
#include "tools/qrdc/qrd_text.h"

namespace {

constexpr u16 kUnder = 0x5A5A;  // what the display shows before the screen is loaded

// Every name is a sound; plays start a voice that stopping forgets.
int g_sound, g_voice;
qGuiMouseState g_mouse;
void ReadMouse(qGuiMouseState* out) { *out = g_mouse; }
void Flush() {}
qSndSound* Find(const char* name) { return name != nullptr ? reinterpret_cast<qSndSound*>(&g_sound) : nullptr; }
qSndVoice* Play(qSndSound*, float) { return reinterpret_cast<qSndVoice*>(&g_voice); }
int32 Stop(qSndVoice*) { return 0; }

// Small pictures under the names the seeds use, in an image archive of the scratch folder.
std::string ImageFolder() {
  static const std::string folder = [] {
    std::vector<qImgArchiveMember> members;
    for (const char* name :
         {"menu_panel", "menu_button", "menu_button_over", "menu_button_down", "menu_button_off", "menu_bar",
          "menu_pointer", "menu_check_mark", "btn", "key", "menu_field", "menu_check_box", "menu_check_box_off",
          "menu_check_mark_off", "menu_list", "menu_cycle", "menu_bar_empty", "menu_radio", "menu_radio_over",
          "menu_radio_on", "menu_dialog", "small_button", "small_button_over", "small_button_down"}) {
      std::vector<u16> pixels(8 * 6, 0x1234);
      std::vector<u8> alpha(8 * 6, 255);
      alpha[0] = 0;
      qImgImage image = {};
      qImgSetSize(&image, 8, 6);
      qImgSetFlags(&image, QIMG_FLAG_16BIT);
      qImgSetBuffers(&image, pixels.data(), alpha.data());
      members.push_back({name, qImgStoreImage(&image), -1});
    }
    const std::vector<u8> archive = qImgArchiveBuild(members, {});
    const std::string path = kfuzz::WriteFile("images/image.qbd", archive.data(), archive.size());
    return path.empty() ? std::string() : kfuzz::ScratchPath("images");
  }();
  return folder;
}

// The display in 320 x 240 (VMode 3) with the renderer's target on its back buffer: opened once,
// since every input paints the whole back buffer first and nothing else of it lasts.
void CloseDisplay() {
  qVidClose();
  qRndrShutdown();
  qVidInitState();
  plat::vidSetDeviceProvider(nullptr);
  qCfgShutdown();
}

bool OpenDisplay() {
  static int window;  // full screen on the memory display asks nothing of the window
  static plat::VidScriptedDevices devices;
  kfuzz::QuietStdout();  // the video start lists its devices
  qCfgInit("Fuzz", "Gui", "1");
  qCfgDeclare("VMode", QCFG_INT, 4, QCFG_SCOPE_SESSION)->value.i = QVID_320x240x16;
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  plat::vidSetDeviceProvider(&devices);
  qVidInitState();
  qRndrInit();
  const bool open = qVidOpen(reinterpret_cast<HWND>(&window), 0, 1, QVID_320x240x16) == 0 && qVidLock() == 0;
  if (open) qRndrSetTarget(qVidGetBackPixels(), qVidGetBackRect(), 16, qVidGetBackPitch());
  // Registered after the start, so it runs before the statics the start made are destroyed.
  std::atexit(CloseDisplay);
  return open;
}

// The modules of one input: images along the scratch image folder, the scripted host.
void Start() {
  qImgInit(nullptr);
  qImgSetTextureDirectory(ImageFolder().c_str());
  const qGuiHost host = {ReadMouse, Flush, Find, Play, Stop};
  qGuiSetHost(&host);
}

void End() {
  qGuiSetHost(nullptr);
  qImgShutdown();
  qRdrShutdown();
}

// Row by row through the C library, which the coverage instrumentation leaves alone.
const std::vector<u16>& Row(u16 value) {
  static std::vector<u16> row;
  row.assign(static_cast<size_t>(qVidGetBackWidth()), value);
  return row;
}

void FillBack(u16 value) {
  const std::vector<u16>& row = Row(value);
  for (int32 y = 0; y < qVidGetBackHeight(); ++y) {
    std::memcpy(reinterpret_cast<u8*>(qVidGetBackPixels()) + y * qVidGetBackPitch(), row.data(), row.size() * 2);
  }
}

bool BackIs(u16 value) {
  const std::vector<u16>& row = Row(value);
  for (int32 y = 0; y < qVidGetBackHeight(); ++y) {
    if (std::memcmp(reinterpret_cast<const u8*>(qVidGetBackPixels()) + y * qVidGetBackPitch(), row.data(),
                    row.size() * 2) != 0) {
      return false;
    }
  }
  return true;
}

// The name of the file's first section: the root's first string.
std::string FirstSection() {
  qRdrNode* root = qRdrOpen("dialog.qrd");
  const char* name = qGuiReadString(root);
  const std::string section = name != nullptr ? name : "";
  qRdrFree(root);
  return section;
}

// The first names of a BUTTONS or PRIMITIVES list.
std::vector<std::string> Names(qRdrNode* section, const char* key) {
  std::vector<std::string> names;
  qRdrNode* list = qRdrFindKey(section, key);
  for (int32 i = 0; i < qGuiChildCount(list) && names.size() < 12; i += 2) {
    const qRdrNode* name = qGuiChild(list, i);
    if (name->type == QRDR_STRING) names.push_back(name->value.s);
  }
  return names;
}

std::unique_ptr<CGuiWidget> Primitive(size_t i) {
  switch (i % 11) {
    case 0: return std::make_unique<CGuiBitmap>(static_cast<int32>(i & 1));
    case 1: return std::make_unique<CGuiText>("text", 0, 0);
    case 2: return std::make_unique<CGuiLabel>();
    case 3: return std::make_unique<CGuiLine>();
    case 4: return std::make_unique<CGuiTextLines>(3);
    case 5: return std::make_unique<CGuiCaptureBitmap>("menu_pointer", 1);
    case 6: {
      auto line = std::make_unique<CGuiPolyline>();
      for (int32 p = 0; p < 24; p += 3) line->SetPoint(p - 1, p * 7, p * 5);
      return line;
    }
    case 7: {
      auto polygon = std::make_unique<CGuiPolygon>();
      for (int32 p = 0; p < 5; ++p) polygon->SetPoint(p, 10.0f + p * 9, 20.0f + (p % 2) * 15);
      return polygon;
    }
    case 8: return std::make_unique<CGuiCircle>(50, 60, static_cast<int32>(i % 40), 0xFFFF);
    case 9: {
      auto video = std::make_unique<CGuiVideo>();
      video->Open("no_such_movie.avi");
      return video;
    }
    default: return std::make_unique<CGuiString>("string", 0, 0, 0);
  }
}

// A button of the class its entry's keys call for, as a panel would choose it; the others are
// edit fields and plain buttons in turn.
std::unique_ptr<CGuiButton> Button(qRdrNode* section, const std::string& name, size_t i) {
  qRdrNode* const entry = qRdrFindKey(qRdrFindKey(section, "BUTTONS"), name.c_str());
  auto has = [entry](const char* key) { return qRdrFindKey(entry, key) != nullptr; };
  if (has("RADIO")) return std::make_unique<CGuiRadioGroup>();
  if (has("CYCLE")) return std::make_unique<CGuiCycleButton>();
  if (has("FILLBITMAP")) return std::make_unique<CGuiFillBar>();
  if (has("LISTSIZE")) return std::make_unique<CGuiListBox>();
  if (has("CHECKED") || has("DISABLE_SEL") || has("DISABLE_UNSEL")) return std::make_unique<CGuiCheckBox>();
  if (i % 2 == 1) return std::make_unique<CGuiEditField>();
  return std::make_unique<CGuiButton>();
}

// What a panel does with an input widget once it is bound.
void Work(CGuiButton* b, int32 seed) {
  if (auto* edit = dynamic_cast<CGuiEditField*>(b)) {
    edit->SetMaxLength(seed % 12);
    edit->SetText("Falcon");
    edit->SetFocus(1);
    for (int32 ch : {97, 8, 2, 2, 127, 6, 13, 27, 200, 55}) edit->OnChar(ch);
  } else if (auto* list = dynamic_cast<CGuiListBox*>(b)) {
    for (const char* item : {"one", "two", "three"}) list->AddItem(item, 0);
    list->Select(seed % 5 - 1);
    if (CGuiListLine* line = list->Line(seed % 3)) line->OnClick();
  } else if (auto* check = dynamic_cast<CGuiCheckBox*>(b)) {
    check->SetChecked(seed & 1);
    check->enabled = (seed >> 1) & 1;
    check->ApplyEnabled();
  } else if (auto* cycle = dynamic_cast<CGuiCycleButton*>(b)) {
    cycle->SetRange(seed % 4, seed % 7);
    cycle->SetIndex(seed % 9 - 3);
    cycle->SetItemText(seed % 25, "extra", 0, 0);
  } else if (auto* bar = dynamic_cast<CGuiFillBar*>(b)) {
    bar->SetFraction(static_cast<float>(seed % 13) / 10.0f);
    bar->SetFractionFromMouse();
    KFUZZ_CHECK(bar->fraction >= 0.0f && bar->fraction <= 1.0f);
  } else if (auto* group = dynamic_cast<CGuiRadioGroup*>(b)) {
    KFUZZ_CHECK(group->optionCount <= CGuiRadioGroup::MAX_OPTIONS);
    group->Select(seed % 12);
    group->EnableOption(seed % 11);
    if (CGuiRadioButton* option = group->Option(seed % 10)) option->OnClick();
  }
}

// Over each widget in turn: enter, press, release, then away with a right click.
void ClickOver(CGuiInputList* list, const std::vector<CGuiWidget*>& widgets) {
  const int32 states[] = {QGUI_BUTTON_UP, QGUI_BUTTON_PRESSED, QGUI_BUTTON_RELEASED, QGUI_BUTTON_UP};
  for (CGuiWidget* w : widgets) {
    for (int32 s = 0; s < 4; ++s) {
      g_mouse = qGuiMouseState{};
      g_mouse.x = s == 3 ? 319 : w->GetX() + 1;
      g_mouse.y = s == 3 ? 239 : w->GetY() + 1;
      g_mouse.left = states[s];
      g_mouse.right = s == 3 ? QGUI_BUTTON_RELEASED : QGUI_BUTTON_UP;
      list->Update(0.05f);
    }
  }
}

void Run(const std::string& sectionName, int32 keepScreen) {
  auto screen = std::make_unique<CGuiScreen>();
  FillBack(kUnder);
  qRdrNode* root = screen->LoadDefinition("dialog.qrd", sectionName.c_str(), keepScreen);
  std::vector<std::unique_ptr<CGuiButton>> buttons;
  std::vector<std::unique_ptr<CGuiWidget>> primitives;
  for (const std::string& name : Names(screen->Section(), "BUTTONS")) {
    buttons.push_back(Button(screen->Section(), name, buttons.size()));
    screen->BindButton(root, buttons.back().get(), name.c_str());
  }
  for (const std::string& name : Names(screen->Section(), "PRIMITIVES")) {
    primitives.push_back(Primitive(primitives.size()));
    screen->BindPrimitive(root, primitives.back().get(), name.c_str());
  }
  screen->FreeDefinition(root);
  // Loading and binding draw nothing the screen did not put back.
  KFUZZ_CHECK(BackIs(kUnder));
  int32 listed = 0;
  for (const CGuiWidget* w = screen->head; w != nullptr && listed <= 1000; w = w->next, ++listed) {
    KFUZZ_CHECK(w->owner == screen.get());
  }
  KFUZZ_CHECK(listed <= 1000);

  screen->SetActive(1);
  std::vector<CGuiWidget*> targets;
  for (size_t i = 0; i < buttons.size(); ++i) {
    Work(buttons[i].get(), static_cast<int32>(sectionName.size() + i));
    targets.push_back(buttons[i].get());
  }
  ClickOver(screen.get(), targets);
  for (const auto& b : buttons) {
    b->enabled = !b->enabled;
    b->ApplyEnabled();
  }
  for (const auto& p : primitives) p->Show(false);
  screen->Update(0.05f);
  screen->SetActive(0);
  screen->DrawSavedBackground();
  primitives.clear();
  buttons.clear();
}

// The section as a message box: what it answers is an answer, and it puts back what it found.
void RunMessageBox(const std::string& sectionName) {
  FillBack(kUnder);
  CGuiMessageBox box("dialog.qrd", sectionName.c_str());
  box.SetActive(1);
  box.messageText.SetText("A question of some length that may wrap");
  box.titleText.SetText("Title");
  ClickOver(&box, {&box.okButton, &box.cancelButton});
  KFUZZ_CHECK(box.result >= CGuiMessageBox::RESULT_NONE && box.result <= CGuiMessageBox::RESULT_CANCEL);
  box.SetActive(0);
  box.DrawSavedBackground();
  KFUZZ_CHECK(BackIs(kUnder));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  static const bool display = OpenDisplay();
  if (!display) kfuzz::Fail("the display cannot be opened");
  if (!kfuzz::OpenDataArchive("bin/qbd/qrdr.qbd", {{"dialog.qrd", file}})) kfuzz::Fail("no data archive");
  Start();
  const std::string section = FirstSection();
  Run(section, static_cast<int32>(size & 1));
  RunMessageBox(section);
  End();
  return 0;
}

bool WriteSeed(const char* folder, const std::string& name, const qRdrNode* tree) {
  const std::string bytes = QrdEncode(tree);
  return plat::WriteFileAtomic(std::string(folder) + "/" + name, bytes.data(), bytes.size());
}

// One file for each section of the tree, { NAME { ... } }: "dialog.qrd" the first, then
// "dialog-NAME.qrd".
bool WriteSectionSeeds(const qRdrNode* tree, const char* folder) {
  const int32 count = qRdrListCount(tree);
  for (int32 i = 1; i + 1 < count; i += 2) {
    const qRdrNode& name = tree->value.list[i];
    if (name.type != QRDR_STRING) continue;
    qRdrNode items[3] = {tree->value.list[0], name, tree->value.list[i + 1]};
    items[0].value.i = 3;
    qRdrNode root{};
    root.type = QRDR_LIST;
    root.value.list = items;
    if (!WriteSeed(folder, i == 1 ? "dialog.qrd" : std::string("dialog-") + name.value.s + ".qrd", &root)) return false;
  }
  return true;
}

// The toolkit's sample screen, and a screen with every button state, sounds, flashing labels, a
// centred pointer, background sounds and a primitive of each class.
extern "C" int KFuzzWriteSeeds(const char* folder) {
  std::string sample, inputs, dialog;
  const std::string source = KFUZZ_SOURCE_DIR;
  if (!plat::ReadWholeFile(source + "/tests/fixtures/gui/sample.qrd.txt", &sample) ||
      !plat::ReadWholeFile(source + "/tests/fixtures/gui/inputs.qrd.txt", &inputs) ||
      !plat::ReadWholeFile(source + "/data/common/qrdr/dialog.qrd.txt", &dialog)) {
    return 1;
  }
  const struct {
    const char* name;
    std::string text;
  } seeds[] = {
      {"sample.qrd", sample},
      {"inputs.qrd", inputs},
      {"dialog.qrd", dialog},
      // The credits' scroller entry with pages and lines of every odd shape.
      {"credits-odd.qrd", R"({ CREDITS { BUTTONS { CREDITS_SCREEN { POSITION { 10 10 } RECT { { 0 } { 1 2 3 } }
  SCROLL_RATE 7 SCROLLING_TEXT { { } line { { } { 1 2 3 } { A } { B x y } { C 1 2 99 }
  { D -16777216 16777216 -1 } } { { { E } } } } } } } })"},
      {"states.qrd", R"({ STATES {
  FONTS { { 0 Arial 13 { 255 255 255 } 1 600 CENTER } { 1 Verdana 11 { { 1 2 3 } { 4 5 6 } } 0 400 RIGHT } }
  BACKGROUND_IMAGES { { menu_panel 10 10 } { key } }
  BACKGROUND_TEXT { { Title 160 20 0 } { Note 10 200 1 } }
  CURSOR { BITMAP { menu_pointer } CENTER { 1 } CAPTURE 1 }
  BACKGROUND_SOUNDS { { theme 0.5 } { wind } }
  BUTTONS {
    GO { POSITION { 40 40 } BITMAP { btn 2 3 } LABEL { { Go 4 4 0 } { Now 4 20 1 } }
         FLASH { RATE { 0.4 } COLOR { 255 0 0 } }
         ROLLOVER { BITMAP { menu_button_over } SOUND { hover 0.7 } LABEL { Over 4 4 0 } }
         ACTIVATE { BITMAP { menu_button_down } SOUND { click } LABEL { Down 4 4 0 } }
         DISABLE { BITMAP { menu_button_off } SOUND { nope } LABEL { Off 4 4 0 } } }
    WORDS { POSITION { 150 150 } LABEL { Words 0 0 0 } } }
  PRIMITIVES {
    P0 { BITMAP { key } POSITION { 5 5 } } P1 { POSITION { 50 60 } WORDWRAP { 100 40 } FONT 1 }
    P2 { POSITION { 70 80 } FONT 0 } P3 { POSITION { 10 10 } COLOR { 9 8 7 } ENDP_REL { 30 40 } }
    P4 { POSITION { 5 9 } FONT 0 } P5 { POSITION { 300 230 } } P6 { POSITION { 1 1 } ENDP_ABS { 3 4 } } } } })"},
      {"edges.qrd", R"({ EDGES {
  FONTS { { 1 Arial 16 { 255 220 80 } 1 700 } { 2 Verdana 12 { 220 230 255 } } }
  BACKGROUND_IMAGES { { menu_dialog 170 140 } }
  BUTTONS {
    MB_OK { POSITION { 200 290 } BITMAP { small_button } LABEL { "OK" 45 4 1 }
            ROLLOVER { BITMAP { small_button_over } } ACTIVATE { BITMAP { small_button_down } } }
    MB_CANCEL { POSITION { 350 290 } LABEL { "Cancel" 0 0 2 } }
    NAME { POSITION { 10 10 } BITMAP { menu_field } LABEL { Name 4 4 2 } }
    TICK { POSITION { 10 40 } BITMAP { menu_check_box } CHECKED { BITMAP { menu_check_mark } TEXT { On 20 0 1 } }
           DISABLE_UNSEL { BITMAP { menu_check_box_off } TEXT { Off 20 0 1 } } DISABLE_SEL { TEXT { No 20 0 1 } } }
    ITEMS { POSITION { 400 100 } BITMAP { menu_list } SPACING 14 LIST_OFFSET { { 4 2 } { 4.5 2 } } SELECTED_FONT 1
            LIST_FONT 2 LISTSIZE { 7 3 } }
    STEPS { POSITION { 10 80 } BITMAP { menu_cycle } FONT 1 TEXTOFFSET { 2 3 }
            CYCLE { { TEXT { A 0 0 1 } BITMAP { key 3 3 } } { TEXT { B 0 0 2 } } { BITMAP { tile } } } }
    LEVEL { POSITION { 10 120 } BITMAP { menu_bar_empty } FILLBITMAP { menu_bar 1 1 } }
    CHOICE { RADIO { { POSITION { 10 150 } BITMAP { menu_radio } MOUSERECT { -2 -2 22 80 }
                       ROLLOVER { BITMAP { menu_radio_over } } ACTIVATE { BITMAP { menu_radio_on } } }
                     { POSITION { 100 150 } LABEL { Two 0 0 1 } } } }
  }
  PRIMITIVES {
    TITLE { POSITION { 186 152 } FONT 1 }
    MESSAGE { POSITION { 186 184 } WORDWRAP { 268 90 } FONT 2 }
    P2 { POSITION { 1 2 } }
    P3 { POSITION { 3 4 } }
    P4 { POSITION { 5 6 } }
    P5 { POSITION { 7 8 } }
    P6 { POSITION { 9 10 } }
    P7 { POSITION { 11 12 } }
    P8 { POSITION { 13 14 } }
    P9 { POSITION { 15 16 } }
  }
} })"},
  };
  for (const auto& s : seeds) {
    std::string error;
    qRdrNode* const tree = QrdParseText(s.text, s.name, &error);
    if (tree == nullptr) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    // The shipped menus: the target loads a file's first section, so each of their sections is a
    // seed of its own.
    const bool written = std::strcmp(s.name, "dialog.qrd") == 0 ? WriteSectionSeeds(tree, folder)
                                                                : WriteSeed(folder, s.name, tree);
    qRdrFree(tree);
    if (!written) return 1;
  }
  return 0;
}
