// hud_create: creating and destroying the HUD, the game timer with its save chunk, and the two
// message groups.
#include <cmath>
#include <cstdio>

#include "game/hud_internal.h"
#include "platform/bytes/bytes.h"
#include "qInput/qinput.h"
#include "qUtil/qutil.h"
#include "save/qsave.h"

namespace hud {

namespace {

constexpr char kTimerHandler[] = "HUDTimer";
constexpr char kTimerChunk[] = "TimerData";
constexpr int32 kTimerOrder = 100;

// The handler stays registered when the HUD goes, so both steps look at the HUD of the moment.
int SaveTimer(CQSaveContext* context, void*) {
  if (g == nullptr) return 1;
  u8 bytes[4];
  plat::StoreF32LE(bytes, g->timer.value);
  return qSaveWriteChunk(context, kTimerChunk, bytes, sizeof bytes);
}

int LoadTimer(CQSaveContext*, const char*, void* data, int size, void*) {
  // A chunk shorter than the value holds no timer.
  if (g == nullptr || data == nullptr || size < 4) return 0;
  const float value = plat::LoadF32LE(static_cast<const u8*>(data));
  g->timer.value = std::isfinite(value) ? value : 0.0f;
  g->timer.Display();
  HudCloseBanner();
  return 1;
}

}  // namespace

void HudTimer::Update(float dt) {
  if (!stopped) {
    const float delta = CfgGetNetwork() != 0 ? qFrameClock.realDelta : qFrameClock.frameTime;
    value += float(rate) * delta;
    Display();
  }
  CGuiText::Update(dt);
}

void HudTimer::Display() {
  const float v = value;
  // Values from saved chunks and network clocks can be anything; hours must fit an int.
  if (!std::isfinite(v) || std::fabs(v) > kFullTimerRange) {
    SetText("00:00:00");
    UpdateBounds();
    return;
  }
  const float h = std::floor(v * 0.00027777778f);
  const float r = v - h * 3600.0f;
  const float m = std::floor(r * 0.016666668f);
  const float s = std::floor(r - m * 60.0f);
  if (h < 0.0f || m < 0.0f || s < 0.0f) {
    SetText("00:00:00");
  } else {
    Printf("%02d:%02d:%02d", int32(h), int32(m), int32(s));
  }
  UpdateBounds();
}

}  // namespace hud

using namespace hud;

int32 HudCreate(const CfgRect* display, const CfgRect* window) {
  if (g != nullptr) return 1;
  g = new State();
  // The frame-rate readout.
  HudText(&g->readout);
  g->readout.SetText(" ");
  g->readout.SetPosition(3, 28);
  const RECT readoutBack{3, 28, 63, 43};
  g->readout.SetBackgroundRect(&readoutBack);
  g->readout.Show(false);
  // The debug lines.
  for (int32 i = 0; i < kDebugLines; ++i) {
    CGuiText& line = g->debugLines[i];
    HudText(&line);
    line.SetPosition(5, 95 + 15 * i);
    g->debugList.Add(&line);
    line.Show(true);
  }
  g->debugList.SetActive(1);
  // The health gauge's text, the score and the slots' ammunition.
  HudText(&g->gaugeText);
  g->gaugeText.SetText("000");
  HudText(&g->score);
  g->score.Printf("%d", 0);
  g->score.UpdateBounds();
  g->score.Show(true);
  g->list.Add(&g->score);
  for (HudWeaponSlot& slot : g->slots) {
    HudText(&slot.ammo);
    slot.ammo.align = QGUI_ALIGN_CENTRE;
  }
  // The game timer.
  HudText(&g->timer);
  g->timer.Display();
  g->timer.Show(true);
  g->list.Add(&g->timer);
  // The banner's texts and the panel's caption.
  HudText(&g->title);
  HudText(&g->text);
  HudText(&g->caption);
  g->loaded = 0;
  g->fullClear = 0;
  if (display != nullptr) {
    g->offsetX = display->right - 640;
    g->offsetY = display->bottom - 480;
  }
  ResetGeometry(display, window, true);
  qSaveRegisterHandler(kTimerHandler, SaveTimer, LoadTimer, kTimerOrder, nullptr);
  g->scoreWidget.Show(true);
  g->list.Add(&g->scoreWidget);
  qGuiSetMessageGroup(&g->messages);
  return 1;
}

void HudDestroy() {
  if (g == nullptr) return;
  // A chat being typed gives its keys back.
  if (g->chatTyping) {
    g->chatTyping = 0;
    qInCmdMapPop();
  }
  delete g;
  g = nullptr;
}

void HudPostMessage(const char* text, float seconds) {
  if (g != nullptr && g->messages.active) g->messages.AddLine(text, seconds);
}

void HudAddWidget(CGuiWidget* widget) {
  if (g != nullptr && widget != nullptr) g->list.Add(widget);
}

void HudRemoveWidget(CGuiWidget* widget) {
  if (g != nullptr && widget != nullptr) g->list.Remove(widget);
}

void HudPostChatLine(const char* text, float seconds) {
  if (g != nullptr && g->chat.active) g->chat.AddLine(text, seconds);
}

void HudShowMessageLines() {
  if (g == nullptr) return;
  g->messages.Clear();
  g->chat.Clear();
  g->messages.SetActive(1);
  g->chat.SetActive(1);
}

void HudHideMessageLines() {
  if (g == nullptr) return;
  g->messages.Clear();
  g->chat.Clear();
  g->messages.SetActive(0);
  g->chat.SetActive(0);
}

void HudTimerRun(int32 on) {
  if (g != nullptr) g->timer.stopped = on == 0 ? 1 : 0;
}

void HudTimerSetTime(float seconds) {
  if (g != nullptr) g->timer.value = seconds;
}

void HudTimerSetTimeAndRate(float seconds, float rate) {
  if (g == nullptr) return;
  // Truncated toward zero; a rate that is no number, or far beyond a clock's, counts nothing.
  g->timer.rate = std::isfinite(rate) && std::fabs(rate) < 1e6f ? int32(rate) : 0;
  g->timer.value = seconds;
  g->timer.Display();
}

float HudTimerGetTime() { return g != nullptr ? g->timer.value : 0.0f; }
