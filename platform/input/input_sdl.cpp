// The SDL back end of the input devices: SDL scan codes turned into classic ones, relative
// mouse motion, the first SDL joystick that opens and its haptic device; and the SDL events
// that scripted runs push ahead of the pump.
#include <SDL.h>

#include <algorithm>
#include <array>

#include "platform/input/input_internal.h"
#include "platform/window/window_sdl.h"

namespace plat {

namespace {

// Every classic scan code that has a name, from the SDL scan code of the same key. Left and
// right Ctrl, Shift and Alt stay apart. The two keys of old Japanese layouts that SDL does not
// know (AX 0x96, UNLABELED 0x97) have no entry.
struct KeyPair {
  // Serves as the index into the table that DikFromSdl builds, so it must lie below
  // SDL_NUM_SCANCODES.
  SDL_Scancode sdl;
  uint8_t dik;
};
// Order matters where two SDL keys share a classic code: SdlFromDik returns the first match, so
// 0x2B goes back to SDL_SCANCODE_BACKSLASH and 0xB7 to SDL_SCANCODE_PRINTSCREEN, while both keys
// of each pair still translate forwards. No entry may use 0, which DikFromSdl returns for a key
// without a classic code.
constexpr KeyPair kKeys[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_F13, 0x64},
    {SDL_SCANCODE_F14, 0x65},
    {SDL_SCANCODE_F15, 0x66},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70},  // kana
    {SDL_SCANCODE_INTERNATIONAL4, 0x79},  // convert
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B},  // no convert
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D},  // yen
    {SDL_SCANCODE_KP_EQUALS, 0x8D},
    {SDL_SCANCODE_KP_POWER, 0x90},  // circumflex
    {SDL_SCANCODE_KP_AT, 0x91},
    {SDL_SCANCODE_KP_COLON, 0x92},
    {SDL_SCANCODE_INTERNATIONAL1, 0x93},  // underline
    {SDL_SCANCODE_LANG5, 0x94},           // kanji
    {SDL_SCANCODE_STOP, 0x95},
    {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_KP_COMMA, 0xB3},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_SYSREQ, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
};

// Looks the key up in a table indexed by SDL scan code, which the first call builds from kKeys;
// slots that no entry fills stay 0.
uint8_t DikFromSdl(SDL_Scancode sc) {
  static const std::array<uint8_t, SDL_NUM_SCANCODES> table = [] {
    std::array<uint8_t, SDL_NUM_SCANCODES> t{};
    for (const KeyPair& k : kKeys) t[k.sdl] = k.dik;
    return t;
  }();
  // The range test has to come before the index, since a scan code outside the table would read
  // beyond it.
  return sc >= 0 && sc < SDL_NUM_SCANCODES ? table[sc] : 0;
}

// Searches kKeys from the front. A code that is not listed gives SDL_SCANCODE_UNKNOWN, which
// PushScancode refuses.
SDL_Scancode SdlFromDik(uint32_t dik) {
  for (const KeyPair& k : kKeys) {
    if (k.dik == dik) return k.sdl;
  }
  return SDL_SCANCODE_UNKNOWN;
}

// Mouse events that scripted runs push carry this id, so that the warp filter leaves them be.
constexpr uint32_t kPushedMouse = 0x4B4F5256;

// A pointer warp outside relative mode comes back as a motion event that lands on the target;
// it is no movement of the user's.
struct Warp {
  // Set by MouseWarp outside relative mode; cleared when InSdlFeed meets the matching motion, or
  // by Close.
  bool pending = false;
  int32_t x = 0, y = 0;
};
// Holds only the latest warp: a new one overwrites the target of the one before.
Warp g_warp;

// The result is an angle in hundredths of a degree, clockwise from up, so each eighth of a turn
// adds 4500.
uint32_t PovFromHat(Uint8 hat) {
  switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    // Takes the centred hat and also combinations that give no direction, such as up and down
    // together.
    default: return kInPovCentred;
  }
}

// The inverse of PovFromHat, which also accepts angles between the eight directions and rounds
// them to the nearest one.
Uint8 HatFromPov(uint32_t pov) {
  // A full turn or more is not an angle; it stands for a centred hat.
  if (pov >= 36000) return SDL_HAT_CENTERED;
  static constexpr Uint8 kHats[8] = {SDL_HAT_UP,   SDL_HAT_RIGHTUP,  SDL_HAT_RIGHT, SDL_HAT_RIGHTDOWN,
                                     SDL_HAT_DOWN, SDL_HAT_LEFTDOWN, SDL_HAT_LEFT,  SDL_HAT_LEFTUP};
  // Adding half a step before the division rounds to the nearest direction: 3000 gives 5250 / 4500
  // = 1, right-up. The remainder wraps the top of the circle: 35000 gives 37250 / 4500 = 8, which
  // becomes 0, up.
  return kHats[((pov + 2250) / 4500) % 8];
}

// SDL's scale 0..32767 from a product of two 0..10000 values.
Sint16 Level(int32_t magnitude, int32_t gain) {
  // The product reaches 10000 * 10000 * 32767, far beyond 32 bits, hence the 64-bit arithmetic.
  // The division truncates: magnitude 10000 at gain 2500 gives 8191.
  return static_cast<Sint16>(int64_t{magnitude} * gain * 32767 / (10000LL * 10000));
}

// One constant-force effect uploaded to the haptic device. It keeps its own copy of the SDL
// description, changes that copy and sends it again whole; after Detach it no longer reaches the
// device and its calls report kInErrNotInitialized.
class SdlEffect final : public InEffect {
 public:
  SdlEffect(SDL_Haptic* haptic, int id, const SDL_HapticEffect& effect, int32_t magnitude, int32_t gain)
      : haptic_(haptic), id_(id), effect_(effect), magnitude_(magnitude), gain_(gain) {}
  ~SdlEffect() override {
    // A detached effect skips this, because its device handle may already be closed.
    if (haptic_ != nullptr) SDL_HapticDestroyEffect(haptic_, id_);
  }
  int32_t Start(uint32_t iterations) override {
    if (haptic_ == nullptr) return kInErrNotInitialized;
    return SDL_HapticRunEffect(haptic_, id_, iterations) == 0 ? kInOk : kInErrGeneric;
  }
  int32_t Stop() override {
    if (haptic_ == nullptr) return kInErrNotInitialized;
    return SDL_HapticStopEffect(haptic_, id_) == 0 ? kInOk : kInErrGeneric;
  }
  int32_t SetGain(int32_t gain) override {
    // Level expects 0..10000, so a gain outside that range is cut to its nearest end.
    gain_ = std::clamp(gain, 0, 10000);
    // Computed from the unscaled magnitude each time, so repeated gain changes do not build on
    // each other: with magnitude 10000, gain 5000 gives 16383 whatever the gain was before.
    effect_.constant.level = Level(magnitude_, gain_);
    return Update();
  }
  int32_t SetDirection(int32_t direction) override {
    effect_.constant.direction.dir[0] = direction;
    return Update();
  }
  // Changes both values with a single upload, so the device never plays the new gain with the old
  // direction.
  int32_t SetGainAndDirection(int32_t gain, int32_t direction) override {
    gain_ = std::clamp(gain, 0, 10000);
    effect_.constant.level = Level(magnitude_, gain_);
    effect_.constant.direction.dir[0] = direction;
    return Update();
  }
  // Must come before SdlInput::JoyClose closes the haptic device; otherwise the destructor would
  // pass SDL a dead handle.
  void Detach() override { haptic_ = nullptr; }

 private:
  // The stored description has already changed when this runs, so after a failed upload it still
  // holds the new values and the next successful one sends them.
  int32_t Update() {
    if (haptic_ == nullptr) return kInErrNotInitialized;
    return SDL_HapticUpdateEffect(haptic_, id_, &effect_) == 0 ? kInOk : kInErrGeneric;
  }
  SDL_Haptic* haptic_;
  int id_;
  // Kept in full because SDL_HapticUpdateEffect takes the complete effect, not just the field that
  // changed.
  SDL_HapticEffect effect_;
  int32_t magnitude_, gain_;
};

class SdlInput final : public InBackend {
 public:
  int32_t Open() override { return kInOk; }
  // Forgets an outstanding warp, so that it cannot swallow a motion event after the back end is
  // opened again.
  void Close() override { g_warp = Warp{}; }
  bool HasKeyboard() override { return true; }
  void PollBegin() override {}

  void MouseGrab(HWND window, bool grab) override {
    // Relative mode belongs to SDL as a whole, not to one window; the window only has to be one
    // that SDL knows.
    if (SdlWindowOf(window) != nullptr) SDL_SetRelativeMouseMode(grab ? SDL_TRUE : SDL_FALSE);
  }

  bool MouseWarp(HWND window, int32_t x, int32_t y) override {
    SDL_Window* const sdl = SdlWindowOf(window);
    if (sdl == nullptr) return false;
    // Recorded before the warp so that its motion event finds the target in place. In relative
    // mode pending stays false and InSdlFeed filters nothing.
    g_warp = Warp{SDL_GetRelativeMouseMode() == SDL_FALSE, x, y};
    SDL_WarpMouseInWindow(sdl, x, y);
    return true;
  }

  // Opens the first joystick that SDL can open and reports its controls, cut to what InJoyRaw
  // holds. On failure caps is left untouched and the subsystem is released again.
  bool JoyOpen(InJoyCaps* caps) override {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
    // The joystick is read at each read, not through events that nobody would take.
    SDL_JoystickEventState(SDL_IGNORE);
    // Brings SDL's device list up to date before the loop counts it.
    SDL_JoystickUpdate();
    // Devices that fail to open are passed over; the loop ends at the first success.
    for (int i = 0; i < SDL_NumJoysticks() && joystick_ == nullptr; ++i) joystick_ = SDL_JoystickOpen(i);
    if (joystick_ == nullptr) {
      SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
      return false;
    }
    caps->axes = std::min(SDL_JoystickNumAxes(joystick_), static_cast<int>(kInAxisCount));
    caps->buttons = std::min(SDL_JoystickNumButtons(joystick_), static_cast<int>(kInJoyButtons));
    caps->hats = std::min(SDL_JoystickNumHats(joystick_), static_cast<int>(kInJoyHats));
    // Needs joystick_ to be open already, since the haptic device is opened from it.
    caps->forceFeedback = OpenHaptic();
    return true;
  }

  // The haptic device was opened from the joystick, so it goes first. Each SDL_QuitSubSystem
  // balances one successful SDL_InitSubSystem; SDL counts these, so the virtual joystick's own
  // hold on the subsystem survives. A second call does nothing.
  void JoyClose() override {
    if (haptic_ != nullptr) {
      SDL_HapticClose(haptic_);
      SDL_QuitSubSystem(SDL_INIT_HAPTIC);
      haptic_ = nullptr;
    }
    if (joystick_ != nullptr) {
      SDL_JoystickClose(joystick_);
      SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
      joystick_ = nullptr;
    }
  }

  bool JoyAcceptsRange(int32_t, int32_t, int32_t) override { return true; }

  // Nothing is claimed from SDL here; the call only tells whether the device is still plugged in.
  int32_t JoyAcquire() override {
    return joystick_ != nullptr && SDL_JoystickGetAttached(joystick_) ? kInOk : kInErrInputLost;
  }

  int32_t JoyRead(InJoyRaw* raw) override {
    // With joystick events ignored, this call is what refreshes the state that the getters below
    // return. It also comes before the attachment test so that a fresh unplugging is noticed.
    SDL_JoystickUpdate();
    if (joystick_ == nullptr || !SDL_JoystickGetAttached(joystick_)) return kInErrInputLost;
    // The same limits as in JoyOpen keep the loops inside the arrays of raw. Entries beyond the
    // device's own controls are not written.
    const int axes = std::min(SDL_JoystickNumAxes(joystick_), static_cast<int>(kInAxisCount));
    for (int a = 0; a < axes; ++a) raw->axes[a] = SDL_JoystickGetAxis(joystick_, a);
    const int hats = std::min(SDL_JoystickNumHats(joystick_), static_cast<int>(kInJoyHats));
    for (int h = 0; h < hats; ++h) raw->pov[h] = PovFromHat(SDL_JoystickGetHat(joystick_, h));
    const int buttons = std::min(SDL_JoystickNumButtons(joystick_), static_cast<int>(kInJoyButtons));
    for (int b = 0; b < buttons; ++b) raw->buttons[b] = SDL_JoystickGetButton(joystick_, b) ? kInKeyDown : 0;
    return kInOk;
  }

  // Uploads a constant force and wraps it in an object that the caller gets; deleting that object
  // removes the effect from the device. Returns null without a haptic device or when SDL refuses
  // the effect.
  InEffect* EffectCreate(const InEffectDesc& desc) override {
    if (haptic_ == nullptr) return nullptr;
    SDL_HapticEffect effect{};
    effect.type = SDL_HAPTIC_CONSTANT;
    effect.constant.type = SDL_HAPTIC_CONSTANT;
    // Polar directions use hundredths of a degree in dir[0], so 9000 is a quarter turn.
    effect.constant.direction.type = SDL_HAPTIC_POLAR;
    effect.constant.direction.dir[0] = desc.direction;
    // SDL counts in milliseconds: 100000 us become 100. The endless duration is a marker, not a
    // time, and must be caught before the division.
    effect.constant.length = desc.durationUs == kInInfinite ? SDL_HAPTIC_INFINITY : desc.durationUs / 1000;
    effect.constant.level = Level(desc.magnitude, desc.gain);
    const int id = SDL_HapticNewEffect(haptic_, &effect);
    if (id < 0) return nullptr;
    return new SdlEffect(haptic_, id, effect, desc.magnitude, desc.gain);
  }

 private:
  // A haptic device counts only when it plays a constant force; a pad that only rumbles has none.
  bool OpenHaptic() {
    // The order of the two tests matters: the haptic subsystem is started only for a joystick that
    // has haptics, so this early return leaves nothing to release.
    if (SDL_JoystickIsHaptic(joystick_) != 1 || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
    haptic_ = SDL_HapticOpenFromJoystick(joystick_);
    if (haptic_ != nullptr && (SDL_HapticQuery(haptic_) & SDL_HAPTIC_CONSTANT) != 0) return true;
    if (haptic_ != nullptr) SDL_HapticClose(haptic_);
    // EffectCreate and JoyClose take a non-null haptic_ as a usable device with the subsystem
    // held, so it must be cleared on this path.
    haptic_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return false;
  }

  SDL_Joystick* joystick_ = nullptr;
  SDL_Haptic* haptic_ = nullptr;
};

// InSdlFeed compares the current back end with this object's address, so there must be just one.
SdlInput g_sdl;

// Gives the button's index counted from 0, in the order left, right, middle, X1; -1 stands for any
// other button.
int32_t MouseIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    default: return -1;
  }
}

// True only when the event was really queued: SDL_PushEvent returns 0 if a filter drops it and a
// negative value on an error.
bool Push(SDL_Event& e) { return SDL_WasInit(SDL_INIT_EVENTS) != 0 && SDL_PushEvent(&e) == 1; }

bool PushScancode(SDL_Scancode sc, bool down) {
  // Covers both a name SDL does not know and a classic code without an entry in kKeys.
  if (sc == SDL_SCANCODE_UNKNOWN) return false;
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.timestamp = SDL_GetTicks();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = sc;
  // The key symbol follows the current keyboard layout; InSdlFeed itself reads only the scan code.
  e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
  return Push(e);
}

// The virtual joystick of scripted runs.
struct Virtual {
  // True while this struct holds one count of SDL's joystick subsystem, which InSdlJoyDetach must
  // give back.
  bool subsystem = false;
  // The instance id stays the same while the device exists, unlike its index; -1 means no device.
  SDL_JoystickID id = -1;
  SDL_Joystick* joystick = nullptr;
};
Virtual g_virtual;

}  // namespace

InBackend& InSdlBackend() { return g_sdl; }

// Translates one SDL event into calls of the device layer. Real and pushed events take the same
// path, apart from the warp filter.
void InSdlFeed(const SDL_Event& e) {
  // While another back end is installed, such as a script, real SDL input must not mix with its
  // own.
  if (&InCurrentBackend() != &g_sdl) return;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped, so a held key counts as one press until its release.
      if (e.key.repeat == 0) {
        if (const uint8_t dik = DikFromSdl(e.key.keysym.scancode)) InFeedKey(dik, e.type == SDL_KEYDOWN);
      }
      break;
    case SDL_MOUSEMOTION:
      // Pushed motions set no position of their own, so comparing them with a warp target would be
      // meaningless; their id exempts them. For real motions both coordinates must match, and only
      // one event is swallowed per warp.
      if (e.motion.which != kPushedMouse && g_warp.pending && e.motion.x == g_warp.x && e.motion.y == g_warp.y) {
        g_warp.pending = false;
        break;
      }
      InFeedMouseMotion(e.motion.xrel, e.motion.yrel, 0);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      InFeedMouseButton(MouseIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL: {
      // A flipped wheel reports the opposite sign, which is undone here: y = -2 becomes 2 notches
      // and a motion of 240.
      const int32_t notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      InFeedMouseMotion(0, 0, notches * 120);
      break;
    }
    default:
      break;
  }
}

// An unknown name gives false. A key that SDL knows but kKeys lacks is still queued, and InSdlFeed
// then passes nothing on for it.
bool InSdlPushKeyName(const char* name, bool down) {
  return name != nullptr && PushScancode(SDL_GetScancodeFromName(name), down);
}

// Returns 0 for a null name, an unknown name and a key without a classic code alike.
uint32_t InSdlScanCodeFromName(const char* name) {
  return name != nullptr ? DikFromSdl(SDL_GetScancodeFromName(name)) : 0;
}

bool InSdlPushKey(uint32_t scanCode, bool down) { return PushScancode(SdlFromDik(scanCode), down); }

bool InSdlPushMouseMotion(int32_t dx, int32_t dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.timestamp = SDL_GetTicks();
  e.motion.which = kPushedMouse;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return Push(e);
}

bool InSdlPushMouseButton(int32_t button, bool down) {
  static constexpr Uint8 kButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
  // Buttons count from 1 here, but from 0 in kButtons.
  if (button < 1 || button > 3) return false;
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.timestamp = SDL_GetTicks();
  e.button.which = kPushedMouse;
  e.button.button = kButtons[button - 1];
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  return Push(e);
}

// Replaces any earlier virtual joystick, even when the new counts are then refused. The device
// exists in SDL's list afterwards, so SdlInput::JoyOpen can find it like a real one.
bool InSdlJoyAttach(int32_t axes, int32_t buttons, int32_t hats) {
  InSdlJoyDetach();
  if (axes < 0 || axes > 6 || buttons < 0 || buttons > kInJoyButtons || hats < 0 || hats > kInJoyHats) return false;
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
  g_virtual.subsystem = true;
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, buttons, hats);
  if (index >= 0) {
    // Stored before the open, so that InSdlJoyDetach can still remove the device if opening it
    // fails.
    g_virtual.id = SDL_JoystickGetDeviceInstanceID(index);
    g_virtual.joystick = SDL_JoystickOpen(index);
  }
  if (g_virtual.joystick == nullptr) {
    InSdlJoyDetach();
    return false;
  }
  return true;
}

// The value is clamped before it is narrowed: 40000 becomes 32767 instead of wrapping to -25536.
// SDL applies it at its next joystick update, which JoyRead performs.
bool InSdlJoySetAxis(int32_t axis, int32_t value) {
  return g_virtual.joystick != nullptr &&
         SDL_JoystickSetVirtualAxis(g_virtual.joystick, axis, static_cast<Sint16>(std::clamp(value, -32768, 32767))) == 0;
}

bool InSdlJoySetButton(int32_t button, bool down) {
  return g_virtual.joystick != nullptr && SDL_JoystickSetVirtualButton(g_virtual.joystick, button, down ? 1 : 0) == 0;
}

// Any angle is accepted; HatFromPov rounds it to one of the eight directions or to the centre.
bool InSdlJoySetHat(int32_t hat, uint32_t pov) {
  return g_virtual.joystick != nullptr && SDL_JoystickSetVirtualHat(g_virtual.joystick, hat, HatFromPov(pov)) == 0;
}

// Undoes whatever part of InSdlJoyAttach took place, which lets that function call it both before
// a new start and after a failure. With nothing attached it does nothing.
void InSdlJoyDetach() {
  if (g_virtual.joystick != nullptr) SDL_JoystickClose(g_virtual.joystick);
  // Device indexes move as joysticks come and go: find ours by its instance.
  for (int i = 0; g_virtual.id >= 0 && i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == g_virtual.id) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
  }
  // Comes last, because listing and detaching devices need the subsystem running.
  if (g_virtual.subsystem) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  g_virtual = Virtual{};
}

}  // namespace plat
