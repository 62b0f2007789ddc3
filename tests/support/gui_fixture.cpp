/*
 * Builds menu test data on disk, runs a display in memory and stands in for the toolkit's pointer
 * and sound host. The archive writers turn text or pixel lists into files, and the still screen's
 * definition and pictures are made to be used together. GuiDisplay holds the back buffer locked
 * from a successful Open until Close, and its pixel accessors work within that span. The host
 * callbacks share one global state, which install and uninstall replace whole, so sound calls and
 * pointer state do not carry over between tests.
 */
#include "tests/support/gui_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "platform/fs/fs.h"
#include "platform/video/video.h"
#include "qImage/qimage.h"
#include "qImage/qimg_texture.h"
#include "qRender/qrender.h"
#include "qVideo/qvideo.h"
#include "settings/qcfg.h"
#include "tests/support/qbd_fixtures.h"

namespace ktest {

// ---- Definitions and pictures --------------------------------------------------------------

bool WriteScreenArchive(const std::string& path, const std::string& text, const std::string& member) {
  // An empty result counts as a failed parse, and then no file is written.
  const std::string bytes = QrdFromText(text);
  if (bytes.empty()) return false;
  return WriteArchive(path, {{member, bytes}});
}

bool WriteImageArchive(const std::string& path, const std::vector<GuiPicture>& pictures) {
  std::vector<qImgArchiveMember> members;
  for (const GuiPicture& p : pictures) {
    std::vector<u16> pixels = p.pixels;
    if (pixels.empty()) pixels.assign(static_cast<size_t>(p.width) * p.height, p.colour);
    // Given pixels must number exactly width * height; one mismatched picture fails the call
    // before the archive is written.
    if (pixels.size() != static_cast<size_t>(p.width) * p.height) return false;
    std::vector<u8> alpha;
    if (p.keyed) {
      // A keyed picture gets one alpha byte per pixel, 0 for value 0 and 255 for the rest. An
      // unkeyed one passes no alpha buffer and leaves the alpha flag off.
      for (u16 v : pixels) alpha.push_back(v == 0 ? 0 : 255);
    }
    qImgImage image = {};
    qImgSetSize(&image, p.width, p.height);
    qImgSetFlags(&image, QIMG_FLAG_16BIT | (p.keyed ? QIMG_FLAG_ALPHA_IN_FILE : 0));
    qImgSetBuffers(&image, pixels.data(), p.keyed ? alpha.data() : nullptr);
    // The image points into pixels and alpha, which live for this pass of the loop only, so it is
    // stored to bytes before they go.
    members.push_back({p.name, qImgStoreImage(&image), -1});
  }
  const std::vector<u8> archive = qImgArchiveBuild(members, {});
  return !archive.empty() && plat::WriteFileAtomic(path, archive.data(), archive.size());
}

std::string StillScreenDefinition() {
  std::string text = "{ STILL { BACKGROUND_IMAGES { ";
  // The tiles run diagonally from (0, 0) to (576, 360).
  for (int i = 0; i < 10; ++i) text += "{ tile " + std::to_string(i * 64) + " " + std::to_string(i * 40) + " } ";
  text += "} BUTTONS { ";
  for (int i = 0; i < kStillButtons; ++i) {
    // Five buttons to a row, 120 apart across and 70 down: B7 is column 2, row 1, at (260, 90).
    // With pictures of 100 x 40 the buttons do not overlap.
    text += "B" + std::to_string(i) + " { POSITION { " + std::to_string(20 + (i % 5) * 120) + " " +
            std::to_string(20 + (i / 5) * 70) +
            " } BITMAP { key } ROLLOVER { BITMAP { key_over } } ACTIVATE { BITMAP { key_down } } } ";
  }
  return text + "} } }";
}

std::vector<GuiPicture> StillScreenPictures() {
  // These names must match the ones written by StillScreenDefinition, or its widgets would name
  // pictures the archive lacks.
  return {{"tile", 64, 64, 0x2104, {}, false},
          {"key", 100, 40, 0x001F, {}, false},
          {"key_over", 100, 40, 0x07E0, {}, false},
          {"key_down", 100, 40, 0xF800, {}, false}};
}

// ---- Headless display ----------------------------------------------------------------------

namespace {

// The window the display is opened on: full screen on the memory display asks nothing of it.
int g_window;
plat::VidScriptedDevices g_devices;  // no 3D devices to probe

}  // namespace

GuiDisplay::~GuiDisplay() { Close(); }

bool GuiDisplay::Open(int32_t mode, bool is565) {
  // Closing first lets one object be reopened in another mode or format.
  Close();
  qCfgInit("Tests", "Gui", "1");
  qCfgValue* format = qCfgDeclare(QVID_PIXEL_FORMAT_SETTING, QCFG_INT, 4, QCFG_SCOPE_SESSION);
  qCfgValue* vmode = qCfgDeclare("VMode", QCFG_INT, 4, QCFG_SCOPE_SESSION);
  if (format == nullptr || vmode == nullptr) return false;
  format->value.i = is565 ? 565 : 555;
  vmode->value.i = mode;
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  plat::vidSetDeviceProvider(&g_devices);
  qVidInitState();
  qRndrInit();
  if (qVidOpen(reinterpret_cast<HWND>(&g_window), 0, 1, mode) != 0) return false;
  // The lock taken here is held until Close, and open_ is set only when it succeeds.
  open_ = qVidLock() == 0;
  // After a mode set the renderer's target and routines are the game's to set up.
  if (open_) {
    qRndrSetTarget(qVidGetBackPixels(), qVidGetBackRect(), 16, qVidGetBackPitch());
    qRndrSelectRoutines();
  }
  return open_;
}

void GuiDisplay::Close() {
  // Makes a second Close, or the destructor after an explicit one, do nothing. The steps below
  // then release the lock before closing the display and shut the settings store last.
  if (!open_) return;
  qVidUnlock();
  qVidClose();
  qRndrShutdown();
  qVidInitState();
  plat::vidSetDeviceProvider(nullptr);
  qCfgShutdown();
  open_ = false;
}

int32_t GuiDisplay::Width() const { return qVidGetBackWidth(); }
int32_t GuiDisplay::Height() const { return qVidGetBackHeight(); }

uint16_t GuiDisplay::BackPixel(int32_t x, int32_t y) const {
  // The pitch counts bytes, so the row is found through a byte pointer and only then indexed in
  // 16-bit pixels. The caller keeps x and y inside Width and Height, as nothing is checked here.
  const u8* row = reinterpret_cast<const u8*>(qVidGetBackPixels()) + static_cast<ptrdiff_t>(y) * qVidGetBackPitch();
  return reinterpret_cast<const u16*>(row)[x];
}

std::vector<uint16_t> GuiDisplay::Back() const {
  std::vector<uint16_t> frame;
  frame.reserve(static_cast<size_t>(Width()) * Height());
  for (int32_t y = 0; y < Height(); ++y) {
    // Reading Width pixels per row drops the pitch padding, so pixel (x, y) lands at y * Width +
    // x.
    for (int32_t x = 0; x < Width(); ++x) frame.push_back(BackPixel(x, y));
  }
  return frame;
}

void GuiDisplay::FillBack(uint16_t colour) {
  for (int32_t y = 0; y < Height(); ++y) {
    u16* row = reinterpret_cast<u16*>(reinterpret_cast<u8*>(qVidGetBackPixels()) + static_cast<ptrdiff_t>(y) * qVidGetBackPitch());
    std::fill(row, row + Width(), colour);
  }
}

// ---- Scripted host -------------------------------------------------------------------------

namespace {

// Its address doubles as the qSndSound handle given to the toolkit. The handle is only compared,
// never read as a real sound.
struct FakeSound {
  std::string name;
};
struct HostState {
  qGuiMouseState mouse = {};
  std::vector<std::unique_ptr<FakeSound>> sounds;
  // Each voice is a heap int whose address is its handle. Keeping them until the state is reset
  // means no address is reused, so voiceSound stays unambiguous.
  std::vector<std::unique_ptr<int>> voices;
  std::map<const qSndVoice*, std::string> voiceSound;
  std::vector<SoundCall> calls;
  int32_t flushes = 0;
};
HostState g_host;

std::string NameOf(const qSndSound* sound) {
  for (const auto& s : g_host.sounds) {
    if (reinterpret_cast<const qSndSound*>(s.get()) == sound) return s->name;
  }
  return "?";
}

// Turns the one-pump states into their lasting ones, pressed to held and released to up; other
// states stay as they are.
int32_t After(int32_t state) {
  if (state == QGUI_BUTTON_PRESSED) return QGUI_BUTTON_HELD;
  if (state == QGUI_BUTTON_RELEASED) return QGUI_BUTTON_UP;
  return state;
}

void ReadMouse(qGuiMouseState* out) {
  *out = g_host.mouse;
  // The buttons advance after the copy, so a press set by GuiHostMouse is seen by exactly one
  // read.
  g_host.mouse.left = After(g_host.mouse.left);
  g_host.mouse.right = After(g_host.mouse.right);
}
void Flush() { ++g_host.flushes; }
qSndSound* Find(const char* name) {
  if (name == nullptr) return nullptr;
  for (const auto& s : g_host.sounds) {
    if (s->name == name) return reinterpret_cast<qSndSound*>(s.get());
  }
  return nullptr;
}
qSndVoice* Play(qSndSound* sound, float volume) {
  g_host.calls.push_back({"play", NameOf(sound), volume});
  g_host.voices.push_back(std::make_unique<int>(0));
  auto* voice = reinterpret_cast<qSndVoice*>(g_host.voices.back().get());
  g_host.voiceSound[voice] = NameOf(sound);
  return voice;
}
int32 Stop(qSndVoice* voice) {
  // The voice stays in the map, so stopping it twice logs the same sound name twice. A voice that
  // Play did not return logs "?".
  g_host.calls.push_back({"stop", g_host.voiceSound.count(voice) ? g_host.voiceSound[voice] : "?", 0.0f});
  return 0;
}

}  // namespace

void GuiHostInstall(const std::vector<std::string>& sounds) {
  g_host = HostState{};
  for (const std::string& name : sounds) g_host.sounds.push_back(std::make_unique<FakeSound>(FakeSound{name}));
  // The functions are matched to the table's fields by position, so their order must follow
  // qGuiHost.
  const qGuiHost host = {ReadMouse, Flush, Find, Play, Stop};
  qGuiSetHost(&host);
}

void GuiHostUninstall() {
  // The toolkit is detached before the state behind its sound and voice handles is freed.
  qGuiSetHost(nullptr);
  g_host = HostState{};
}

void GuiHostMouse(int32_t x, int32_t y, int32_t left, int32_t right) {
  g_host.mouse.x = x;
  g_host.mouse.y = y;
  g_host.mouse.left = left;
  g_host.mouse.right = right;
}

// Refers to the live log, so later plays and stops show up in it and GuiHostClearSounds empties
// it.
const std::vector<SoundCall>& GuiHostSounds() { return g_host.calls; }
void GuiHostClearSounds() { g_host.calls.clear(); }
int32_t GuiHostFlushes() { return g_host.flushes; }

}  // namespace ktest
