// The menu toolkit's screen definitions on untrusted trees, read as the program reads them:
// "dialog.qrd" from the data archive, its first section loaded by a screen on a fresh memory
// display (which must show what it showed before), every widget class bound to the names the
// section's BUTTONS and PRIMITIVES hold, then frames of the pump with the pointer entering,
// pressing and releasing over each button.
// Input: a .qrd file. Seeds: the toolkit's sample screen and a screen with every button state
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
    for (const char* name : {"menu_panel", "menu_button", "menu_button_over", "menu_button_down",
                             "menu_button_off", "menu_bar", "menu_pointer", "menu_check_mark", "btn", "key"}) {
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
  switch (i % 7) {
    case 0: return std::make_unique<CGuiBitmap>(static_cast<int32>(i & 1));
    case 1: return std::make_unique<CGuiText>("text", 0, 0);
    case 2: return std::make_unique<CGuiLabel>();
    case 3: return std::make_unique<CGuiLine>();
    case 4: return std::make_unique<CGuiTextLines>(3);
    case 5: return std::make_unique<CGuiCaptureBitmap>("menu_pointer", 1);
    default: return std::make_unique<CGuiString>("string", 0, 0, 0);
  }
}

void Run(const std::string& sectionName, int32 keepScreen) {
  auto screen = std::make_unique<CGuiScreen>();
  FillBack(kUnder);
  qRdrNode* root = screen->LoadDefinition("dialog.qrd", sectionName.c_str(), keepScreen);
  std::vector<std::unique_ptr<CGuiButton>> buttons;
  std::vector<std::unique_ptr<CGuiWidget>> primitives;
  for (const std::string& name : Names(screen->Section(), "BUTTONS")) {
    buttons.push_back(std::make_unique<CGuiButton>());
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
  // Over each button in turn: enter, press, release, then away with a right click.
  const int32 states[] = {QGUI_BUTTON_UP, QGUI_BUTTON_PRESSED, QGUI_BUTTON_RELEASED, QGUI_BUTTON_UP};
  for (const auto& b : buttons) {
    for (int32 s = 0; s < 4; ++s) {
      g_mouse = qGuiMouseState{};
      g_mouse.x = s == 3 ? 319 : b->GetX() + 1;
      g_mouse.y = s == 3 ? 239 : b->GetY() + 1;
      g_mouse.left = states[s];
      g_mouse.right = s == 3 ? QGUI_BUTTON_RELEASED : QGUI_BUTTON_UP;
      screen->Update(0.05f);
    }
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  static const bool display = OpenDisplay();
  if (!display) kfuzz::Fail("the display cannot be opened");
  if (!kfuzz::OpenDataArchive("bin/qbd/qrdr.qbd", {{"dialog.qrd", file}})) kfuzz::Fail("no data archive");
  Start();
  Run(FirstSection(), static_cast<int32>(size & 1));
  End();
  return 0;
}

// The toolkit's sample screen, and a screen with every button state, sounds, flashing labels, a
// centred pointer, background sounds and a primitive of each class.
extern "C" int KFuzzWriteSeeds(const char* folder) {
  std::string sample;
  if (!plat::ReadWholeFile(std::string(KFUZZ_SOURCE_DIR) + "/tests/fixtures/gui/sample.qrd.txt", &sample)) return 1;
  const struct {
    const char* name;
    std::string text;
  } seeds[] = {
      {"sample.qrd", sample},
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
  };
  for (const auto& s : seeds) {
    std::string error;
    qRdrNode* const tree = QrdParseText(s.text, s.name, &error);
    if (tree == nullptr) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    const std::string bytes = QrdEncode(tree);
    qRdrFree(tree);
    if (!plat::WriteFileAtomic(std::string(folder) + "/" + s.name, bytes.data(), bytes.size())) return 1;
  }
  return 0;
}
