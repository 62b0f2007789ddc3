// cfg: the game's settings. Every user setting is declared here in one table, gets its default
// from the detail rules of "detail.qrd" for this machine, and is then replaced by the value the
// player stored (the engine's settings store keeps them in the registry). Other modules read and
// change settings only through the getters and setters below; several setters apply the value
// to the running game at once (sound volume, HUD type, camera detail, ...).
//
// Paired settings (suffix _SW and _HW) have one getter and one setter that act on the member of
// the render path in use: the pair selector, which follows HWCardFlag. Values read from the
// registry pass through the same checked setters as the game's own changes: one outside its
// range takes its default (the rule's value when a rule gave one). The run-scope blocks Render,
// Display and Window describe the screen rectangles of the video mode (CfgSetVMode).
//
// Owns: the pointers to the declared settings, their defaults and the pair selector (the values
// themselves are the settings store's). Limits: PlayerName holds 21 characters. Threads: main
// thread only.
#pragma once

#include "qtypes.h"

struct vwNode;

// A screen rectangle of the video mode.
struct CfgRect {
  int32 x, y;
  int32 right, bottom;  // x + width, y + height
  int32 width, height;
  int32 lastX, lastY;  // right - 1, bottom - 1
  int32 depth;         // bits per pixel (the Display block: 16)
  vwNode* node;        // the scene window or display bound to the block
};

void CfgRectSetOrigin(CfgRect* rect, int32 x, int32 y);
void CfgRectSetSize(CfgRect* rect, int32 width, int32 height);
// x into [x, lastX], y into [y, lastY].
void CfgRectClamp(const CfgRect* rect, float point[2]);

enum : int32 {
  CFG_PLAYER_NAME_SIZE = 22,  // bytes of PlayerName: 21 characters and the terminator
  CFG_CAMERA_MODE_DEFAULT = 1,  // GameCtlOptions bit 0x8 set
  CFG_CAMERA_MODE_OTHER = 3,
};

// Declares every setting, applies defaults and rules, installs the default bindings, loads the
// stored values (checked) and rebuilds the command map. FALSE when "detail.qrd" cannot be read
// from the open archives, in which case nothing is declared. The command map must exist.
BOOL CfgTable();
// At exit: frees the command sets, clears Network and NetworkModem and writes every user
// setting; 1 when the settings were written.
int32 SaveGameSettings();
// Forgets every pointer (the settings store was shut down); the getters then give 0 and the
// setters do nothing.
void CfgForget();

// The default a setting got at declaration (its rule's value, or the table's); 0 for a name
// the table does not hold. For a pair, the member of the pair selector.
int32 CfgGetDefault(const char* name);

int32 CfgGetHWCardFlag();
void CfgSetHWCardFlag(int32 on);  // also the pair selector
int32 CfgGetPairSelector();       // 0 software, 1 hardware

int32 CfgGetEffectsLevel();
void CfgSetEffectsLevel(int32 level);  // 0..2; the animation module gets 2 - level
int32 CfgGetGfxFlags();
void CfgSetGfxFlags(int32 flags);  // bit 0x10 shows the scene node "sunlight"
int32 CfgGetObjectLOD();
void CfgSetObjectLOD(int32 level);  // 0..2; the bound camera's LOD multiplier
int32 CfgGetTextureMemory();
void CfgSetTextureMemory(int32 level);  // 0..4

int32 CfgGetGameCtlOptions();
void CfgSetGameCtlOptions(int32 options);
int32 CfgGetThrottleMode();  // bit 0x1
void CfgSetThrottleMode(int32 on);
int32 CfgGetSteeringMode();  // bit 0x2
void CfgSetSteeringMode(int32 on);
int32 CfgGetCursorMode();  // bit 0x4
void CfgSetCursorMode(int32 on);
int32 CfgGetCameraMode();          // 1 with bit 0x8, else 3
void CfgSetCameraMode(int32 mode);  // 1 sets bit 0x8, any other clears it; the player camera follows

int32 CfgGetGameIntensity();
void CfgSetGameIntensity(int32 level);  // 0..2
int32 CfgGetMuteSound();
void CfgSetMuteSound(int32 on);  // mutes or unmutes a started sound module
float CfgGetSoundVolume();
void CfgSetSoundVolume(float volume);  // 0..1; the master volume of a started sound module
int32 CfgGetSoundLOD();
void CfgSetSoundLOD(int32 level);  // 0..2
int32 CfgGetSoundAPI();
void CfgSetSoundAPI(int32 api);  // 0..1; the sound module's API mode for its next open

const char* CfgGetPlayerName();    // "" before the table
void CfgSetPlayerName(const char* name);  // at most 21 characters kept, then a terminator

int32 CfgGetCDAudio();
void CfgSetCDAudio(int32 on);
int32 CfgGetFullScreen();
void CfgSetFullScreen(int32 on);
int32 CfgGetHUDFlag();
void CfgSetHUDFlag(int32 on);
int32 CfgGetHUDType();
void CfgSetHUDType(int32 type);  // 1..2; activates that HUD layout first
int32 CfgGetHWAPI();
void CfgSetHWAPI(int32 type);  // 0..1
int32 CfgGetJoystick();
void CfgSetJoystick(int32 on);
int32 CfgGetHOLPasswordFlag();
void CfgSetHOLPasswordFlag(int32 on);

int32 CfgGetJoystickNumAxes();
void CfgSetJoystickNumAxes(int32 n);
int32 CfgGetJoystickNumButtons();
void CfgSetJoystickNumButtons(int32 n);
int32 CfgGetNetwork();
void CfgSetNetwork(int32 on);
int32 CfgGetNetworkModem();
void CfgSetNetworkModem(int32 on);
int32 CfgGetNetListen();
void CfgSetNetListen(int32 on);

// The Camera block: the bound scene camera. Binding a camera sets its horizontal field of view
// from the vertical one and the Render block's shape, then applies the object detail again.
vwNode* CfgGetCameraNode();
void CfgSetCameraNode(vwNode* camera);
// Bind a node to the Render or the Display block; a node gets the block's size and origin.
void CfgSetRenderWindowNode(vwNode* window);
void CfgSetDisplayNode(vwNode* display);

CfgRect* CfgGetRender();
CfgRect* CfgGetDisplay();
CfgRect* CfgGetWindow();
int32 CfgGetDisplayWidth();
int32 CfgGetDisplayHeight();
int32 CfgGetDisplayDepth();
int32 CfgGetWindowHeight();

int32 CfgGetReplicate();
int32 CfgGetVMode();
// Modes 2..7 fill the three blocks (origin 0, 0, depth 16) and Replicate; any other value
// stores 0 and changes nothing else.
void CfgSetVMode(int32 mode);
int32 CfgGetVStride();
void CfgSetVStride(int32 value);

// With Replicate, a screen point (Display coordinates) into the half-size Render block, clamped
// to it; without Replicate the point stays.
void CfgScreenToRender(float point[2]);
