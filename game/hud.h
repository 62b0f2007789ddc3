// hud: the head-up display drawn over play into the locked frame buffer: two frame layouts
// (TYPEI over the whole view, TYPEII with a frame around a smaller view) read from "hud.qrd",
// the view geometry, the sensor (a magnified view around the aim cursor) with its target gauge,
// the aim cursor and its ray, 32 target markers with edge arrows and a lock, the message banner
// with its static and the objective panel, 23 debug lines and a frame-rate readout, the score,
// the game timer and its save chunk, the network scoreboard, two four-line message groups, the
// kill line and the chat entry, the health gauge, canisters, nine weapon slots and four mode
// icons, and the load-progress checkpoints of a mission load.
//
// The game modules push every change through the setters below; the HUD reads the simulation
// only through the reader table (HudSetGameReaders) that those modules install.
// Owns: every HUD widget and image, from HudCreate to HudDestroy; the "HUDTimer" save handler.
// Limits: 32 markers a frame, 23 debug lines, 8 scoreboard lines, chat lines of 80 characters.
// Threads: main thread only (the load checkpoints too; the briefing thread only reads the
// progress fraction handed to it).
#pragma once

#include "qtypes.h"

struct CfgRect;
struct Vec3;
struct vwNode;
struct TargetEntry;
struct WeaponDef;
struct CNetPlayer;
class CGuiWidget;
struct VehicleLockTarget;

enum : int32 {
  HUD_TYPEI = 1,
  HUD_TYPEII = 2,
  HUD_MAX_MARKERS = 32,
  HUD_UNLIMITED_AMMO = 123456792,
};

// ---- What the HUD reads of the simulation ---------------------------------------------------

// A target's lock point and velocity (either may be null) and its health and maximum.
struct HudTargetInfo {
  const void* object;  // the vehicle or turret the entry names
  Vec3* point;
  Vec3* velocity;
  float health;
  float maxHealth;
};

// The aim ray's side of the player: the world it is cast in, the nodes kept out of it (the
// player's model, the guided projectile's) and the primary weapon's range (0: none).
struct HudAimInfo {
  vwNode* world;
  vwNode* exclude[2];
  float range;
};

struct HudGameReaders {
  // 1 with the target's fields, 0 for an entry nothing is known of.
  int32 (*readTarget)(const TargetEntry* entry, HudTargetInfo* out);
  void (*readAim)(HudAimInfo* out);
  // The mission's race flag and its kill (or lap) limit.
  int32 (*isRace)();
  int32 (*killLimit)();
};

// Installs the table (copied; null entries keep the default); null restores the defaults: a
// vehicle target's targetPoint, velocity and health (turrets are not known yet), the aim ray
// cast in the bound camera's world past the player vehicle's model out to the camera's far
// plane, the mission's race flag and kill limit.
void HudSetGameReaders(const HudGameReaders* readers);

// ---- Creation, file and layout --------------------------------------------------------------

// Creates the widgets for the Display and Window blocks and registers "HUDTimer"; 1 (also when
// they exist already).
int32 HudCreate(const CfgRect* display, const CfgRect* window);
// Releases and deletes every widget and image; the next HudLoad reads the file again.
void HudDestroy();
// Reads "hud.qrd" once per creation; 1 when loaded (or loaded before), 0 when the file is missing
// or there is no HUD.
int32 HudLoad(const char* file);
// Activates layout 1 (TYPEI) or 2 (TYPEII) when the HUD exists; other values change nothing.
// Returns the stored type.
int32 HudSetType(int32 type);
// Flips the stored type through the HUDType setting.
void HudToggleType();
// Shows or hides the HUD; the previous shown flag. HudToggle flips it.
int32 HudShow();
int32 HudHide();
void HudToggle();
void HudRedrawFrame();
// The view geometry for a Display and a second block (null keeps the stored one).
void HudResetLayout(const CfgRect* display, const CfgRect* window);
// The per-frame draw, into the locked frame buffer.
void HudDraw();
// The sensor view rectangle, for the overlay's second viewport; empty without a HUD.
void HudGetViewRect(RECT* out);
// 1 while the frame step must clear the whole window (it counts down), else 0.
int32 HudFullClearPending();
// A world point in normalised view coordinates, each clamped to -1..1.
void HudProjectToView(const Vec3* world, float out[2]);

// ---- Aim cursor and targets -------------------------------------------------------------------

// 0 hides the cursor, 1 shows it, 2 places it at normalised (x, y) in -1..1 and casts the aim ray
// (the point it reaches goes to aimPoint when given). Mode 2 returns 1 when the ray hit
// something, every other call 0.
int32 HudAimCursor(int32 mode, Vec3* aimPoint, float x, float y);
void HudGetAimPoint(Vec3* out);

// Places this frame's next marker; 1 when the point lies inside the view, 0 off it or past the
// 32nd marker.
int32 HudAddTargetMarker(const TargetEntry* entry, const Vec3* position);
// Mode 2 writes one target per marker in view (out holds HUD_MAX_MARKERS) and returns the count;
// mode 1 locks the marker nearest the cursor when it lies within the lock radius, writes its
// target and returns 1, else 0; other modes return 0.
int32 HudPickTarget(int32 mode, VehicleLockTarget* out);
// The sensor's gauge of the locked target; a non-null argument drops the lock first.
void HudUpdateTargetGauge(const void* clear);
// The target gauge goes when the locked marker's target is this object.
void HudReleaseTarget(const void* object);

// ---- Banner, panel, debug texts --------------------------------------------------------------

// Opens (or reverses a closing) banner with the texts, an optional picture in the sensor and an
// automatic close after closeAfter seconds (0: none); 1 when it opened or reopened. Refused (0)
// without a title or text, or while chat is typed.
int32 HudShowBanner(const char* picture, const char* title, const char* text, float closeAfter);
void HudCloseBanner();
void HudShowObjectivePanel(int32 show);
void HudShowDebugReadout(int32 on);
void HudShowDebugLines(int32 on);
void HudClearDebugLines();
// mode 0 hides line 0..22, 1 sets and shows it, 2 sets it and shows it only when not empty.
void HudSetDebugLine(int32 mode, int32 line, const char* text);

// Load progress: the checkpoints of a mission load. Each prints its text (when given), flushes
// the standard output and hands the next fraction of a typical load to the briefing.
void HudResetCheckpoints();
void HudLoadCheckpoint(const char* text);

// ---- Messages, scoreboard, timer, chat --------------------------------------------------------

void HudPostMessage(const char* text, float seconds);
void HudPostChatLine(const char* text, float seconds);
// Both message groups cleared, then activated or deactivated.
void HudShowMessageLines();
void HudHideMessageLines();
// "killer verb victim" for 2 s; without a weapon the verb is message text 595.
void HudShowKillLine(const CNetPlayer* killer, const WeaponDef* weapon, const CNetPlayer* victim);
void HudScoreboardAdd(const CNetPlayer* player);
void HudScoreboardUpdate(const CNetPlayer* player);
void HudScoreboardRemove(const CNetPlayer* player);
// A widget updated and drawn with the HUD's own (a network player's name tag), and taken off
// again; nothing without a HUD.
void HudAddWidget(CGuiWidget* widget);
void HudRemoveWidget(CGuiWidget* widget);
// -1 without rows, 1 when the local player leads, else 0.
int32 HudScoreboardLocalLeads();
// t 0 (in play) .. 1 (game over).
void HudScoreboardSetLayout(float t);
void HudScoreboardTick(float dt);
void HudTimerRun(int32 on);
void HudTimerSetTime(float seconds);  // the text follows at the next running update
void HudTimerSetTimeAndRate(float seconds, float rate);
float HudTimerGetTime();
// Network games only: the chat entry in the banner until Enter.
void HudBeginChatEntry();

// ---- Gauges, weapon slots, mode icons --------------------------------------------------------

void HudSetNaniteGauge(float fraction);
void HudSetCanisterCount(int32 count);
void HudSetScore(int32 score);
// Rows 1-9; sides 0 (left) and 1 (right).
void HudSetWeaponAmmo(int32 row, int32 side, float ammunition);
void HudSetWeaponSlotState(int32 row, int32 state);  // 0..6
void HudSetWeaponSlotImage(int32 row, int32 index);  // 0 or 1
void HudClearWeaponSlot(int32 row);
void HudSelectWeapon(int32 row, int32 side, float ammunition);
// Icons 0 track, 1 amphibious, 2 hover, 3 sub; states 0 unavailable, 1 available, 2 current.
void HudSetModeIcon(int32 icon, int32 state);
