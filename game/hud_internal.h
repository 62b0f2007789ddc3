// hud internals: the HUD's module state, shared by its files (hud_*.cpp) and its tests. Nothing
// else includes this header.
//
// Every widget of the HUD lives in one State, made by HudCreate and deleted by HudDestroy, so a
// destroyed HUD leaves nothing behind and the next HudCreate starts afresh. Images read for
// "hud.qrd" are the State's (State::images) and shown borrowed by the widgets.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "game/cfg.h"
#include "game/hud.h"
#include "gui/gui_input.h"
#include "gui/gui_prims.h"
#include "gui/gui_text.h"
#include "qMath/qmath_types.h"

struct qRdrNode;

namespace hud {

enum : int32 {
  kCheckpoints = 19,
  kDebugLines = 23,
  kScoreLines = 8,
  kSlots = 10,  // weapon rows 0-9; row 0 is never shown
  kStateImages = 7,
  kChatCapacity = 32,  // 31 characters
  kChatLine = 80,
  kKillLine = 80,  // bytes: 79 characters
};

constexpr u32 kHudGreen = qGuiRGB(64, 191, 32);
constexpr u16 kGaugeBarColour = 2016;  // 0, 63, 0 in 5:6:5
constexpr float kPanelSlideTime = 3.0f;
constexpr float kFullTimerRange = 1e9f;  // seconds beyond which a timer value shows 00:00:00

// ---- Layouts ---------------------------------------------------------------------------------

class CQHudLayout : public CGuiWidgetList {
 public:
  void Update(float dt) override;          // the list
  void SetActive(int32 on) override;
  virtual void Activate(int32 on);         // both layouts' view geometry; subclasses add theirs
  virtual void Unused() {}
  virtual void Show();
  virtual void Hide();
  virtual void RedrawFrame() {}
  void Select();

  int32 type = 1;
  RECT rect = {};  // from the file: view left, top and the bottom for a 480-high display
  RECT view = {};  // the 3D view
  CGuiBitmap frame;  // TYPEI's one frame bitmap (the file gives it no image)
};

class CQHudLayoutI : public CQHudLayout {
 public:
  CQHudLayoutI() { type = 1; }
  void Activate(int32 on) override;
};

class CQHudLayoutII : public CQHudLayout {
 public:
  CQHudLayoutII() { type = 2; }
  void Update(float dt) override;
  void Activate(int32 on) override;
  void RedrawFrame() override;
  // The part of the frame under the banner plate, drawn again (the plate moved off it).
  void RedrawBannerFrame();

  CGuiBitmap partA, partB, partC;
  qImgImage* ownA = nullptr;  // the bitmaps' own images (elements 2 and 4)
  qImgImage* ownC = nullptr;
  qImgImage* sized[4] = {};   // A at 800, A at 1024, C at 800, C at 1024
};

// ---- Widgets ---------------------------------------------------------------------------------

// One target marker: its arrow (off-view codes) and its lock image.
class CHudMarker : public CGuiWidget {
 public:
  void Update(float dt) override;
  void Show(bool on) override;

  CGuiBitmap arrow, lock;
  float sx = 0.0f, sy = 0.0f;
  int32 code = 0;
  const TargetEntry* entry = nullptr;
};

// The nano-canister icons: three bitmaps, the first count shown.
class CHudCanisters : public CGuiWidget {
 public:
  void Draw() override;

  CGuiBitmap icons[3];
  int32 count = 0;
};

// The game timer: a text showing its value.
class HudTimer : public CGuiText {
 public:
  void Update(float dt) override;
  void Display();  // the text of the value

  float value = 0.0f;
  int32 stopped = 1;
  int32 rate = 1;
};

// One player's line of the scoreboard.
struct HudScoreRow {
  u32 playerId;
  char name[64];
  int32 kills;
  int32 laps;
  u32 colour;
};

struct HudBoardLayout {
  int32 boardX, boardY, rowStep, col2Offset, col3Offset, fontHeight, fontWidth;
};

class HudScoreboard : public CGuiWidgetList {
 public:
  HudScoreboard();
  ~HudScoreboard() override;
  void Rebuild();
  // The board's font for the current layout (shared by all its texts).
  qGuiFont Font();

  CGuiText headers[3];
  CGuiText lines[kScoreLines][3];
  std::vector<HudScoreRow> rows;
  HudBoardLayout current = {0, 0, 0, 35, 70, 8, 6};
  HudBoardLayout inPlay = {}, gameOver = {};

 private:
  qGuiFont font_ = nullptr;
  int32 fontHeight_ = 0, fontWidth_ = 0;
};

// The scoreboard's widget in the HUD list: its update runs the board's.
class CHudScoreWidget : public CGuiWidget {
 public:
  void Update(float dt) override;
  HudScoreboard board;
};

// The chat line being typed.
class CHudChatBuffer : public CGuiTextBuffer {
 public:
  CHudChatBuffer() : CGuiTextBuffer(256) {}
  void OnEnter() override;
};

struct HudWeaponSlot {
  CGuiBitmap frame;
  qImgImage* stateImages[kStateImages] = {};  // 0-4 from the file, 5 and 6 the shown pictures A', B'
  qImgImage* pictureA = nullptr;
  qImgImage* pictureB = nullptr;
  CGuiText ammo;
  int32 side = 0;
  int32 x = 0, y = 0;
  CGuiBitmap corner;
  RECT frameErase = {}, ammoErase = {};  // in part C's image
};

struct ModeIcon {
  CGuiBitmap bitmap;
  qImgImage* images[3] = {};
  RECT rect = {};
};

// ---- The state -------------------------------------------------------------------------------

struct State {
  State();
  ~State();

  // Geometry.
  CfgRect display = {}, second = {};
  int32 offsetX = 0, offsetY = 0;
  float dispW = 0, dispH = 0, halfW = 0, halfH = 0, originX = 0, originY = 0;
  int32 lockRadiusSq = 0;
  RECT sensorFrame = {};       // the frame bitmap's rectangle
  RECT sensorView = {};        // left, top, right, bottom of the sensor view
  int32 sensorW = 0, sensorH = 0;
  RECT sensorFull = {}, sensorHalf = {};
  float halfWinW = 0, halfWinH = 0;
  float magnification = 1.0f;
  float sensorWindow[4] = {};  // the mirrored window around the aim point (Render coordinates)
  std::vector<u16> zoomCopy;   // the window's pixels while the HUD magnifies them itself

  // Flags.
  int32 loaded = 0;
  int32 shown = 0;
  int32 chatTyping = 0;
  int32 fullClear = 0;
  int32 rebuild = 0;

  // Lists and layouts.
  CGuiWidgetList list;  // the HUD widget list
  CQHudLayoutI typeI;
  CQHudLayoutII typeII;
  CQHudLayout* layout = &typeI;

  // Sensor, aim cursor and markers.
  CGuiBitmap sensorBitmap, cover;
  CGuiPolygon gaugeBar;
  RECT gaugeRect = {};  // screen rectangle of the target gauge bar
  CGuiBitmap cursor;
  qImgImage* reticules[3] = {};
  int32 cursorHalfW = 0, cursorHalfH = 0;
  Vec3 aimPoint = {};
  float cursorX = 0, cursorY = 0;
  CHudMarker markers[HUD_MAX_MARKERS];
  qImgImage* targetImages[5] = {};  // lock, left, right, top, bottom
  int32 placed = 0;
  const TargetEntry* locked = nullptr;  // the lock, kept across frames until dropped
  float lockedX = 0, lockedY = 0;       // its marker's projected point (render coordinates)

  // Banner and objective panel.
  float bannerTime = 1.0f;
  CGuiBitmap back;
  CGuiPolygon plate;
  CGuiBitmap picture;
  int32 backX = 0, backY = 0;  // the back image at rest
  RECT plateRect = {};          // screen rectangle of the plate fully out
  int32 bannerState = 0;
  float bannerElapsed = 0;
  float bannerSince = 0;  // since the banner began to open
  float closeAfter = 0;
  int32 bannerActive = 0;
  CGuiPolygon panelPlate;
  RECT panelRect = {};
  int32 panelSliding = 0;
  float panelElapsed = 0;

  // Texts made by HudCreate.
  CGuiText readout;
  int32 frames = 0;
  float frameSum = 0;
  float fps = 0;
  CGuiWidgetList debugList;
  CGuiText debugLines[kDebugLines];
  CGuiBitmap gaugeFrame;
  CGuiText gaugeText;
  CGuiPolygon shieldBar;
  RECT shieldRect = {};  // the gauge's screen rectangle (a screen mask)
  RECT shieldBarRect = {};
  int32 gaugeSelect[2] = {0, -1};
  CGuiText score;
  HudTimer timer;
  CHudScoreWidget scoreWidget;
  CGuiText title, text, caption;
  CGuiMessageLinesTop messages;
  CGuiMessageLinesBottom chat;

  // Gauges, slots and icons.
  CHudCanisters canisters;
  RECT canisterRect = {};
  HudWeaponSlot slots[kSlots];
  int32 highlightRow = 0, highlightSide = 0;
  ModeIcon modes[4];
  int32 currentMode = 0;

  // Chat.
  CHudChatBuffer chatBuffer;

  std::vector<qImgImage*> images;  // every image read for the file
};

// The HUD, or null before HudCreate and after HudDestroy.
extern State* g;
// The stored layout type (1 or 2); kept without a HUD.
extern int32 g_type;
// Load progress: the current checkpoint index and the last fraction set.
extern int32 g_checkpoint;
extern float g_lastFraction;

// Screen effects go through these, so tests can watch them.
extern void (*g_drawStatic)(const RECT* rect, double amount);
extern void (*g_setProgress)(float fraction);

// ---- Shared steps ----------------------------------------------------------------------------

// The geometry of HudResetLayout; last also resets the gauge selection and asks a rebuild.
void ResetGeometry(const CfgRect* display, const CfgRect* second, bool last);
void SetSensorRect(int32 left, int32 top, int32 width, int32 height);
void SetMapScreenRect();
// Display and Render blocks for the 3D view, and the camera's vertical field of view.
void SetViewRects(const RECT& view);
// The banner parts that the state shows.
void ShowBannerParts();
void BannerStep(float dt);
void PanelStep(float dt);
void PlacePlate(int32 edge);
void HideMarkers();
// True while the sensor lies outside the Render block, where the renderer's mirror cannot draw:
// the HUD then magnifies the rendered window itself (SensorZoom).
bool SensorOutsideRender();
void SensorZoom();
bool Software();
bool Replicate();
u16 Pack(u32 colour);  // a GDI colour as a display pixel
// A fresh CGuiText with the HUD's look: the green, Arial 10, the drop shadow.
void HudText(CGuiText* text);
// The image of that name, kept in State::images; null when missing or no name.
qImgImage* LoadImage(const char* name);
// A vertical bar over the rectangle's columns (two pixels wider on the right), from its moving
// top edge down to bottom + 1.
void SetBar(CGuiPolygon* bar, int32 left, int32 top, int32 right, int32 bottom);
// The same bar filled to a fraction (0..1) of its height (bottom - top + 1).
void SetBarFraction(CGuiPolygon* bar, const RECT& rect, float fraction);
// A plain rectangle polygon.
void SetRectPolygon(CGuiPolygon* poly, float left, float top, float right, float bottom);

// File sections read by the gauges (hud_gauges.cpp).
void LoadShield(qRdrNode* value);
void LoadNanite(qRdrNode* value);
void LoadWeapons(qRdrNode* value);
void LoadModes(qRdrNode* value);
// The chat's send (hud_chat.cpp) and its line: the name, ":" and the typed text, as far as 80
// characters reach.
void ChatSend();
void ChatLine(const char* name, const char* typed, char line[kChatLine + 1]);
// The game-reader table in use.
const HudGameReaders& Readers();

// Element readers of "hud.qrd" (hud_file.cpp). Each returns false when the element is missing
// or out of shape, leaving the outputs as they were.
bool ReadPosition(const qRdrNode* value, int32* x, int32* y);
bool ReadRect(const qRdrNode* value, RECT* out);
struct Bitmap {
  const char* name = nullptr;
  int32 x = 0, y = 0;
  bool centred = false;
};
bool ReadBitmap(const qRdrNode* value, Bitmap* out);
bool ReadFont(const qRdrNode* value, char face[32], int32* height, int32* width, int32* weight);
// Element i of the section's list (0 = the first), or null.
qRdrNode* Element(qRdrNode* section, int32 i);

}  // namespace hud
