// credits: the credits screen.
#include "game/credits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/KorvelApp.h"
#include "game/korvel_aids.h"
#include "game/qrd_values.h"
#include "gui/gui_screen.h"
#include "qError/qerror.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"

namespace {

// The stacked text is held to this height, so that no sum of positions leaves int32.
constexpr int64_t kMaxTotalHeight = int64_t(1) << 26;

class CQCreditsState final : public CQMenuState {
 public:
  BOOL Enter() override {
    auto credits = std::make_unique<CCreditsPanel>();
    credits->Build();
    panel = std::move(credits);
    panel->SetActive(1);
    return TRUE;
  }
  void Exit() override { DeletePanel(); }
  void Pause(int32) override {}
  void Resume(int32) override {}
};

CQCreditsState g_credits;

// The end of a won campaign's credits: the program ends through the quit state.
void QuitFromCredits() {
  CQKorvelApp* app = KorvelApp();
  app->PopState(1);
  app->quitting = 1;
  app->ChangeState(&app->quit, 0);
}

// One line {text x y font}: null when the entry has no text.
std::unique_ptr<CGuiText> ReadLine(const qRdrNode* entry, CGuiScreen* screen, int32* x, int32* y) {
  const char* key = qGuiReadString(entry);
  if (key == nullptr) return nullptr;
  int32 v[3] = {0, 0, -1};
  qGuiReadInts(entry, 1, v, 3);
  auto text = std::make_unique<CGuiText>();
  text->Printf("%s", qLocGetTextByKey(key));
  // The slot's face and colours without its alignment or background; other numbers keep the
  // text's defaults.
  if (screen != nullptr) screen->ApplyFontSlot(text.get(), v[2], false);
  *x = v[0];
  *y = v[1];
  return text;
}

struct Names {
  Names() { KorvelNameState(&g_credits, "credits"); }
} g_names;

}  // namespace

// ---- The scroller ----

int32 CCreditsScroller::ReadDefinition(qRdrNode* node, CGuiScreen* screen) {
  CGuiButton::ReadDefinition(node, screen);
  if (node == nullptr) return 1;
  const qRdrNode* rect = qRdrFindKey(node, "RECT");
  int32 a[2], b[2];
  if (qGuiReadInts(qGuiChild(rect, 0), 0, a, 2) == 2 && qGuiReadInts(qGuiChild(rect, 1), 0, b, 2) == 2) {
    textLeft = originX + a[0];
    textTop = originY + a[1];
    textRight = originX + b[0];
    textBottom = originY + b[1];
  }
  float rate = 0.0f;
  if (QrdStoredFloat(QrdValueAt(qRdrFindKey(node, "SCROLL_RATE"), 0), &rate) != 0) {
    // Taken as stored: a rate that is no positive number would scroll for ever or backwards.
    if (std::isfinite(rate) && rate > 0.0f) {
      panel_->scrollRate = rate;
    } else {
      qERR(QERR_WARNING, "dialog.qrd: CREDITS_SCREEN's SCROLL_RATE is no positive number: 0.05 kept");
    }
  }
  const qRdrNode* pageList = qRdrFindKey(node, "SCROLLING_TEXT");
  for (int32 p = 0; p < qGuiChildCount(pageList); ++p) {
    const qRdrNode* page = qGuiChild(pageList, p);
    if (page->type != QRDR_LIST) continue;
    std::vector<CreditLine> lines;
    for (int32 l = 0; l < qGuiChildCount(page); ++l) {
      CreditLine line;
      line.text = ReadLine(qGuiChild(page, l), screen, &line.x, &line.y);
      if (line.text) lines.push_back(std::move(line));
    }
    pages.push_back(std::move(lines));
  }
  // The pages one under the other: a page is as high as its lowest line reaches.
  int64_t total = 0;
  for (std::vector<CreditLine>& page : pages) {
    int64_t height = 0;
    for (CreditLine& line : page) height = std::max<int64_t>(height, int64_t(line.y) + line.text->GetTextHeight());
    for (CreditLine& line : page) line.y = static_cast<int32>(line.y + total);
    total = std::min(total + height, kMaxTotalHeight);
  }
  totalHeight = static_cast<int32>(total);
  return 1;
}

void CCreditsScroller::Scroll(float t) {
  const int32 offset =
      static_cast<int32>(static_cast<float>(textTop - totalHeight) * t + (1.0f - t) * static_cast<float>(textBottom));
  for (std::vector<CreditLine>& page : pages) {
    for (CreditLine& line : page) {
      const int32 top = line.y + offset;
      line.text->SetPosition(textLeft + line.x, top);
      line.text->Show(top > textTop && top + line.text->GetTextHeight() < textBottom);
    }
  }
}

void CCreditsScroller::Update(float dt) {
  CGuiButton::Update(dt);
  for (std::vector<CreditLine>& page : pages) {
    for (CreditLine& line : page) line.text->Update(dt);
  }
}

void CCreditsScroller::OnClick() { panel_->scrollPosition = 0.0f; }

// ---- The panel ----

CCreditsPanel::CCreditsPanel() : scroller(this) {
  back.action = [] { KorvelApp()->PopState(0); };
  quit.action = QuitFromCredits;
}

void CCreditsPanel::Build() {
  CMenuPanel::Build("CREDITSPANEL", [this](qRdrNode* root) {
    CMenuButton* exit = campaignComplete != 0 ? &quit : &back;
    const char* name = campaignComplete != 0 ? "QUIT" : "BACK";
    if (Holds("BUTTONS", name)) BindButton(root, exit, name);
    if (Holds("BUTTONS", "CREDITS_SCREEN")) BindButton(root, &scroller, "CREDITS_SCREEN");
  });
  // Drawn every frame: the moving lines are drawn over its picture.
  scroller.flags &= QGUI_HIDDEN;
}

void CCreditsPanel::Update(float dt) {
  if (closing_) return;
  scroller.Scroll(scrollPosition);
  scrollPosition += scrollRate * dt;
  CMenuPanel::Update(dt);
  if (scrollPosition < 1.0f || closing_) return;
  closing_ = true;
  if (campaignComplete != 0) {
    QuitFromCredits();
  } else {
    KorvelApp()->PopState(0);
  }
}

CQGameState* PushCreditsState() { return KorvelApp()->PushState(&g_credits, 0); }
