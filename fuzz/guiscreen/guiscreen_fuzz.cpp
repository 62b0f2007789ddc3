// The screen-definition loader on arbitrary data-tree bytes taken as a screen's section: the
// loader reads it on the memory display, every widget class is bound to the names the section
// holds, and a few frames of the pump run with the pointer pressing and releasing over them.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "platform/fs/fs.h"
#include "platform/video/video.h"
#include "qImage/qimg_texture.h"
#include "qReader/qreader.h"
#include "qRender/qrender.h"
#include "qVideo/qvideo.h"
#include "settings/qcfg.h"

namespace {

// Every name is a sound; plays start voices that stopping forgets.
int g_sound, g_voice;
qGuiMouseState g_mouse;
void ReadMouse(qGuiMouseState* out) { *out = g_mouse; }
void Flush() {}
qSndSound* Find(const char* name) { return name != nullptr ? reinterpret_cast<qSndSound*>(&g_sound) : nullptr; }
qSndVoice* Play(qSndSound*, float) { return reinterpret_cast<qSndVoice*>(&g_voice); }
int32 Stop(qSndVoice*) { return 0; }

std::string g_dir;

// Before the modules' own statics go: what they hold is given back, not left to the leak check.
void Stop() {
  qGuiSetHost(nullptr);
  qImgShutdown();
  qRdrShutdown();
  qVidClose();
  qRndrShutdown();
  qCfgShutdown();
  std::error_code ec;
  std::filesystem::remove_all(g_dir, ec);
}

// The display, the renderer's target, an image archive of the names the seeds use.
bool Start() {
  static int window;  // full screen on the memory display asks nothing of the window
  static plat::VidScriptedDevices devices;
  char folder[] = "/tmp/korvel-guiscreen-XXXXXX";
  if (mkdtemp(folder) == nullptr) return false;
  g_dir = folder;
  std::vector<qImgArchiveMember> members;
  for (const char* name : {"menu_panel", "menu_button", "menu_button_over", "menu_button_down", "menu_button_off",
                           "menu_bar", "menu_pointer", "menu_check_mark", "btn", "key", "tile", "ptr"}) {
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
  if (!plat::WriteFileAtomic(g_dir + "/image.qbd", archive.data(), archive.size())) return false;

  qCfgInit("Fuzz", "Gui", "1");
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  plat::vidSetDeviceProvider(&devices);
  qVidInitState();
  qRndrInit();
  if (qVidOpen(reinterpret_cast<HWND>(&window), 0, 1, 5) != 0 || qVidLock() != 0) return false;
  qRndrSetTarget(qVidGetBackPixels(), qVidGetBackRect(), 16, qVidGetBackPitch());
  qRdrInit(nullptr);
  qImgInit(nullptr);
  qImgSetTextureDirectory(g_dir.c_str());
  const qGuiHost host = {ReadMouse, Flush, Find, Play, Stop};
  qGuiSetHost(&host);
  return true;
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    const bool started = Start();
    // Registered after the start, so it runs before the statics the start made are destroyed.
    std::atexit(Stop);
    return started;
  }();
  if (!ready) return 0;
  HANDLE h = plat::FileOpenMemory(data, size);
  if (h == nullptr) return 0;
  qRdrNode* tree = qRdrNewNodes(0, 1);
  const int read = qRdrRead(h, tree);
  plat::FileClose(h);
  if (read <= 0) {
    qRdrFree(tree);
    return 0;
  }
  // The tree becomes the section FUZZ of a root the screen owns.
  qRdrNode* root = qRdrNewNodes(QRDR_LIST, 1);
  qRdrNode* elements = qRdrNewNodes(QRDR_INT, 3);
  elements[0].value.i = 3;
  elements[1].type = QRDR_STRING;
  elements[1].value.s = strdup("FUZZ");
  elements[2] = *tree;
  std::free(tree);
  root->value.list = elements;

  {
    auto screen = std::make_unique<CGuiScreen>();
    screen->ReadDefinition(root, "FUZZ", static_cast<int32>(size & 1));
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
    screen->SetActive(1);
    // Over each button in turn: enter, press, release, then away.
    const int32 states[] = {QGUI_BUTTON_UP, QGUI_BUTTON_PRESSED, QGUI_BUTTON_RELEASED, QGUI_BUTTON_UP};
    for (const auto& b : buttons) {
      for (int32 s = 0; s < 4; ++s) {
        g_mouse = qGuiMouseState{};
        g_mouse.x = s == 3 ? 639 : b->GetX() + 1;
        g_mouse.y = s == 3 ? 479 : b->GetY() + 1;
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
  return 0;
}
