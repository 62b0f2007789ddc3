#include "tests/support/gui_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>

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
  const std::string bytes = QrdFromText(text);
  if (bytes.empty()) return false;
  return WriteArchive(path, {{member, bytes}});
}

bool WriteImageArchive(const std::string& path, const std::vector<GuiPicture>& pictures) {
  std::vector<qImgArchiveMember> members;
  for (const GuiPicture& p : pictures) {
    std::vector<u16> pixels = p.pixels;
    if (pixels.empty()) pixels.assign(static_cast<size_t>(p.width) * p.height, p.colour);
    if (pixels.size() != static_cast<size_t>(p.width) * p.height) return false;
    std::vector<u8> alpha;
    if (p.keyed) {
      for (u16 v : pixels) alpha.push_back(v == 0 ? 0 : 255);
    }
    qImgImage image = {};
    qImgSetSize(&image, p.width, p.height);
    qImgSetFlags(&image, QIMG_FLAG_16BIT | (p.keyed ? QIMG_FLAG_ALPHA_IN_FILE : 0));
    qImgSetBuffers(&image, pixels.data(), p.keyed ? alpha.data() : nullptr);
    members.push_back({p.name, qImgStoreImage(&image), -1});
  }
  const std::vector<u8> archive = qImgArchiveBuild(members, {});
  return !archive.empty() && plat::WriteFileAtomic(path, archive.data(), archive.size());
}

// ---- The lint ------------------------------------------------------------------------------

namespace {

enum class Kind { kValue, kSection, kDefinition, kState, kFlash, kCursor, kItem, kNamed, kDefinitions, kItems };

const std::set<std::string>& KeyWords() {
  static const std::set<std::string> words = {
      "SHARED_IMAGE_PATH", "IMAGE_PATH", "FONTS",       "BACKGROUND_IMAGES", "BACKGROUND_VIDEOS", "BACKGROUND_TEXT",
      "CURSOR",            "BITMAP",     "CENTER",      "CAPTURE",           "BACKGROUND_SOUNDS", "BUTTONS",
      "PRIMITIVES",        "POSITION",   "LABEL",       "ROLLOVER",          "ACTIVATE",          "DISABLE",
      "SOUND",             "FLASH",      "RATE",        "COLOR",             "CHECKED",           "DISABLE_SEL",
      "DISABLE_UNSEL",     "TEXT",       "FONT",        "TEXTOFFSET",        "CYCLE",             "FILLBITMAP",
      "RADIO",             "MOUSERECT",  "SELECTED_FONT", "LIST_FONT",       "SPACING",           "LIST_OFFSET",
      "LISTSIZE",          "WORDWRAP",   "ENDP_REL",    "ENDP_ABS"};
  return words;
}

// The keys the loaders look up at each kind of entry.
const std::vector<std::string>& LookedUp(Kind kind) {
  static const std::map<Kind, std::vector<std::string>> keys = {
      {Kind::kSection,
       {"IMAGE_PATH", "FONTS", "BACKGROUND_IMAGES", "BACKGROUND_VIDEOS", "BACKGROUND_TEXT", "CURSOR",
        "BACKGROUND_SOUNDS", "BUTTONS", "PRIMITIVES"}},
      {Kind::kDefinition,
       {"POSITION", "BITMAP", "LABEL", "FLASH", "ROLLOVER", "ACTIVATE", "DISABLE", "CHECKED", "DISABLE_SEL",
        "DISABLE_UNSEL", "FONT", "TEXTOFFSET", "CYCLE", "FILLBITMAP", "RADIO", "MOUSERECT", "SELECTED_FONT",
        "LIST_FONT", "SPACING", "LIST_OFFSET", "LISTSIZE", "WORDWRAP", "COLOR", "ENDP_REL", "ENDP_ABS"}},
      {Kind::kState, {"BITMAP", "SOUND", "LABEL", "FLASH", "TEXT"}},
      {Kind::kFlash, {"RATE", "COLOR"}},
      {Kind::kCursor, {"BITMAP", "CENTER", "CAPTURE"}},
      {Kind::kItem, {"TEXT", "BITMAP"}},
  };
  static const std::vector<std::string> none;
  const auto found = keys.find(kind);
  return found != keys.end() ? found->second : none;
}

Kind ValueKind(const std::string& key) {
  if (key == "BUTTONS" || key == "PRIMITIVES") return Kind::kNamed;
  if (key == "ROLLOVER" || key == "ACTIVATE" || key == "DISABLE" || key == "CHECKED" || key == "DISABLE_SEL" ||
      key == "DISABLE_UNSEL") {
    return Kind::kState;
  }
  if (key == "FLASH") return Kind::kFlash;
  if (key == "CURSOR") return Kind::kCursor;
  if (key == "CYCLE") return Kind::kItems;
  if (key == "RADIO") return Kind::kDefinitions;
  return Kind::kValue;
}

qRdrNode* Child(qRdrNode* list, int32 i) {
  const int32 n = qRdrListCount(list);
  return i >= 0 && i + 1 < n ? &list->value.list[i + 1] : nullptr;
}
int32 Children(const qRdrNode* list) {
  const int32 n = qRdrListCount(list);
  return n > 1 ? n - 1 : 0;
}
bool IsString(const qRdrNode* n) { return n != nullptr && n->type == QRDR_STRING; }

class Linter {
 public:
  std::vector<std::string> out;

  void Root(qRdrNode* root) {
    if (root == nullptr || root->type != QRDR_LIST) return;
    for (int32 i = 0; i + 1 < Children(root); i += 2) {
      qRdrNode* key = Child(root, i);
      qRdrNode* value = Child(root, i + 1);
      if (!IsString(key)) continue;
      const std::string name = key->value.s;
      if (name == "SHARED_IMAGE_PATH" || value->type != QRDR_LIST) continue;
      if (qRdrFindKey(root, name.c_str()) != value) Report(name, "the section's look-up finds another value first");
      names_.clear();
      CollectNames(value);
      Entry(value, Kind::kSection, name);
    }
  }

 private:
  std::set<std::string> names_;  // button and primitive names of the section being read

  void Report(const std::string& path, const std::string& problem) { out.push_back(path + ": " + problem); }

  void CollectNames(qRdrNode* section) {
    for (const char* list : {"BUTTONS", "PRIMITIVES"}) {
      qRdrNode* named = qRdrFindKey(section, list);
      for (int32 i = 0; i + 1 < Children(named); i += 2) {
        if (IsString(Child(named, i))) names_.insert(Child(named, i)->value.s);
      }
    }
  }

  void Entry(qRdrNode* entry, Kind kind, const std::string& path) {
    if (entry == nullptr || entry->type != QRDR_LIST) {
      Report(path, "expected an entry list");
      return;
    }
    bool nestedSeen = false;
    std::map<std::string, qRdrNode*> own;
    for (int32 i = 0; i < Children(entry); i += 2) {
      qRdrNode* key = Child(entry, i);
      qRdrNode* value = Child(entry, i + 1);
      if (!IsString(key)) {
        Report(path, "expected a key at element " + std::to_string(i + 1));
        if (key != nullptr && key->type == QRDR_LIST) Value(key, path);
        --i;  // resynchronise on the next element
        continue;
      }
      const std::string name = key->value.s;
      if (value == nullptr) {
        Report(path + "/" + name, "the key has no value");
        break;
      }
      own.emplace(name, value);
      const Kind vk = KeyWords().count(name) ? ValueKind(name) : Kind::kValue;
      if (vk == Kind::kValue && nestedSeen) Report(path + "/" + name, "an own key after a nested entry");
      if (vk != Kind::kValue) nestedSeen = true;
      Nested(value, vk, path + "/" + name);
    }
    for (const std::string& key : LookedUp(kind)) {
      qRdrNode* found = qRdrFindKey(entry, key.c_str());
      if (found == nullptr) continue;
      const auto mine = own.find(key);
      if (mine == own.end() || mine->second != found) Report(path + "/" + key, "the look-up finds a nested entry's value");
    }
  }

  void Nested(qRdrNode* value, Kind kind, const std::string& path) {
    switch (kind) {
      case Kind::kValue:
        Value(value, path);
        return;
      case Kind::kNamed:
        Named(value, path);
        return;
      case Kind::kDefinitions:
      case Kind::kItems:
        for (int32 i = 0; i < Children(value); ++i) {
          Entry(Child(value, i), kind == Kind::kItems ? Kind::kItem : Kind::kDefinition,
                path + "[" + std::to_string(i) + "]");
        }
        return;
      default:
        Entry(value, kind, path);
        return;
    }
  }

  void Named(qRdrNode* named, const std::string& path) {
    if (named->type != QRDR_LIST) {
      Report(path, "expected a list of named entries");
      return;
    }
    for (int32 i = 0; i < Children(named); i += 2) {
      qRdrNode* key = Child(named, i);
      qRdrNode* value = Child(named, i + 1);
      if (!IsString(key) || value == nullptr) {
        Report(path, "expected a name and its entry at element " + std::to_string(i + 1));
        return;
      }
      const std::string name = key->value.s;
      if (qRdrFindKey(named, name.c_str()) != value) Report(path + "/" + name, "the name's look-up finds another value first");
      Entry(value, Kind::kDefinition, path + "/" + name);
    }
  }

  void Value(qRdrNode* value, const std::string& path) {
    if (value->type == QRDR_STRING) {
      const std::string text = value->value.s;
      if (KeyWords().count(text) && !IsAlignWord(path, text)) Report(path, "the value \"" + text + "\" is a key word");
      if (names_.count(text)) Report(path, "the value \"" + text + "\" names a button or primitive");
      return;
    }
    for (int32 i = 0; i < Children(value); ++i) Value(Child(value, i), path);
  }

  // FONTS entries end in an alignment word, and CENTER is one.
  static bool IsAlignWord(const std::string& path, const std::string& text) {
    return text == "CENTER" && path.size() >= 6 && path.compare(path.size() - 6, 6, "/FONTS") == 0;
  }
};

}  // namespace

std::vector<std::string> LintScreenTree(qRdrNode* root) {
  Linter lint;
  lint.Root(root);
  return lint.out;
}

bool IsScreenDefinition(qRdrNode* root) {
  if (root == nullptr || root->type != QRDR_LIST) return false;
  for (int32 i = 0; i + 1 < Children(root); i += 2) {
    qRdrNode* section = Child(root, i + 1);
    if (section->type != QRDR_LIST) continue;
    for (int32 j = 0; j < Children(section); j += 2) {
      qRdrNode* key = Child(section, j);
      if (IsString(key) && !LookedUp(Kind::kSection).empty() &&
          std::count(LookedUp(Kind::kSection).begin(), LookedUp(Kind::kSection).end(), key->value.s)) {
        return true;
      }
    }
  }
  return false;
}

// ---- Headless display ----------------------------------------------------------------------

namespace {

struct HeadlessWindow final : plat::VidWindowHost {
  bool clientRectOnScreen(HWND, plat::VidRect* out) override {
    *out = plat::VidRect{0, 0, 640, 480};
    return true;
  }
  bool isMinimised(HWND) override { return false; }
  void restore(HWND) override {}
  void setFullScreenStyle(HWND) override {}
  void showCursor(bool) override {}
  void* sdlWindow(HWND) override { return nullptr; }
};

HeadlessWindow g_window;
plat::VidScriptedDevices g_devices;  // no 3D devices to probe

}  // namespace

GuiDisplay::~GuiDisplay() { Close(); }

bool GuiDisplay::Open(int32_t mode, bool is565) {
  Close();
  qCfgInit("Tests", "Gui", "1");
  qCfgValue* format = qCfgDeclare(QVID_PIXEL_FORMAT_SETTING, QCFG_INT, 4, QCFG_SCOPE_SESSION);
  qCfgValue* vmode = qCfgDeclare("VMode", QCFG_INT, 4, QCFG_SCOPE_SESSION);
  if (format == nullptr || vmode == nullptr) return false;
  format->value.i = is565 ? 565 : 555;
  vmode->value.i = mode;
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  plat::vidSetWindowHost(&g_window);
  plat::vidSetDeviceProvider(&g_devices);
  qVidInitState();
  qRndrInit();
  if (qVidOpen(reinterpret_cast<HWND>(&g_window), 0, 1, mode) != 0) return false;
  open_ = qVidLock() == 0;
  // After a mode set the renderer's target is the game's to set up.
  if (open_) qRndrSetTarget(qVidGetBackPixels(), qVidGetBackRect(), 16, qVidGetBackPitch());
  return open_;
}

void GuiDisplay::Close() {
  if (!open_) return;
  qVidUnlock();
  qVidClose();
  qRndrShutdown();
  qVidInitState();
  plat::vidSetDeviceProvider(nullptr);
  plat::vidSetWindowHost(nullptr);
  qCfgShutdown();
  open_ = false;
}

int32_t GuiDisplay::Width() const { return qVidGetBackWidth(); }
int32_t GuiDisplay::Height() const { return qVidGetBackHeight(); }

uint16_t GuiDisplay::BackPixel(int32_t x, int32_t y) const {
  const u8* row = reinterpret_cast<const u8*>(qVidGetBackPixels()) + static_cast<ptrdiff_t>(y) * qVidGetBackPitch();
  return reinterpret_cast<const u16*>(row)[x];
}

std::vector<uint16_t> GuiDisplay::Back() const {
  std::vector<uint16_t> frame;
  frame.reserve(static_cast<size_t>(Width()) * Height());
  for (int32_t y = 0; y < Height(); ++y) {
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

struct FakeSound {
  std::string name;
};
struct HostState {
  qGuiMouseState mouse = {};
  std::vector<std::unique_ptr<FakeSound>> sounds;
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

int32_t After(int32_t state) {
  if (state == QGUI_BUTTON_PRESSED) return QGUI_BUTTON_HELD;
  if (state == QGUI_BUTTON_RELEASED) return QGUI_BUTTON_UP;
  return state;
}

void ReadMouse(qGuiMouseState* out) {
  *out = g_host.mouse;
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
  g_host.calls.push_back({"stop", g_host.voiceSound.count(voice) ? g_host.voiceSound[voice] : "?", 0.0f});
  return 0;
}

}  // namespace

void GuiHostInstall(const std::vector<std::string>& sounds) {
  g_host = HostState{};
  for (const std::string& name : sounds) g_host.sounds.push_back(std::make_unique<FakeSound>(FakeSound{name}));
  const qGuiHost host = {ReadMouse, Flush, Find, Play, Stop};
  qGuiSetHost(&host);
}

void GuiHostUninstall() {
  qGuiSetHost(nullptr);
  g_host = HostState{};
}

void GuiHostMouse(int32_t x, int32_t y, int32_t left, int32_t right) {
  g_host.mouse.x = x;
  g_host.mouse.y = y;
  g_host.mouse.left = left;
  g_host.mouse.right = right;
}

const std::vector<SoundCall>& GuiHostSounds() { return g_host.calls; }
void GuiHostClearSounds() { g_host.calls.clear(); }
int32_t GuiHostFlushes() { return g_host.flushes; }

}  // namespace ktest
