// The desktop back end of the dialog service: menu bars and modal dialogs drawn with Dear ImGui
// (its SDL2 and OpenGL 3 back ends) over a window's canvas.
//
// A window the service draws over is presented through an OpenGL context of the service's own:
// the canvas as a texture, then the bar and the dialogs. When the display takes the window the
// context goes and the window is never drawn over again. What a person does in a frame (a chosen
// item, a pressed button, a typed text) is applied after the frame is drawn, so a handler may
// open a dialog of its own. Limits: dialogs are laid out at 1.5 x 1.625 pixels per dialog unit.
#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_stdlib.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/afx/afx.h"
#include "platform/afx/afx_internal.h"
#include "platform/afx/dialog.h"
#include "platform/events/events.h"
#include "platform/gl/gl_program.h"
#include "platform/window/window_internal.h"

namespace plat::afx {

namespace {

// Dialog units to pixels (an 8-point face of 6 x 13 base units).
float DluX(int32_t v) { return static_cast<float>(v) * 1.5f; }
float DluY(int32_t v) { return static_cast<float>(v) * 1.625f; }

struct Surface {
  HWND window = nullptr;
  FrameWnd* frame = nullptr;  // whose bar is drawn (null: only dialogs)
  SDL_GLContext gl = nullptr;
  ImGuiContext* imgui = nullptr;
  GlTextureQuad quad;
  int32_t textureW = 0, textureH = 0;
  bool failed = false;    // no OpenGL here: drawn over never
  bool released = false;  // the display has the window
  // The pointer as the window's own events give it: ImGui's SDL back end reads the pointer only
  // while the window has the keyboard focus, which a window system without a manager never gives.
  bool pointerKnown = false;
  float pointerX = 0, pointerY = 0;
  bool leftDown = false, leftPressed = false;
  std::vector<bool> popupOpen;
};

class Service final : public WinOverlay {
 public:
  Surface* Find(HWND window) {
    for (auto& s : surfaces_) {
      if (s->window == window) return s.get();
    }
    return nullptr;
  }
  Surface* Get(HWND window) {
    if (Surface* s = Find(window)) return s;
    surfaces_.push_back(std::make_unique<Surface>());
    surfaces_.back()->window = window;
    return surfaces_.back().get();
  }

  bool Present(HWND window) override {
    Surface* s = Find(window);
    if (s == nullptr || s->failed || s->released) return false;
    // Once the service has drawn here the window is its own until the display takes it.
    const bool wanted = s->frame != nullptr || !Dialog::OpenDialogs().empty();
    if (s->gl == nullptr && (!wanted || !Start(*s))) return false;
    Draw(*s);
    return true;
  }

  void Release(HWND window) override {
    if (Surface* s = Find(window)) {
      Stop(*s);
      s->released = true;
    }
  }

  void Forget(HWND window) override {
    if (Surface* s = Find(window)) Stop(*s);
    std::erase_if(surfaces_, [&](const auto& s) { return s->window == window; });
  }

  void OnSdlEvent(const SDL_Event& event) override {
    for (auto& s : surfaces_) {
      if (s->imgui == nullptr) continue;
      ImGui::SetCurrentContext(s->imgui);
      ImGui_ImplSDL2_ProcessEvent(&event);
      const uint32_t id = s->window->sdlId;
      if (event.type == SDL_MOUSEMOTION && event.motion.windowID == id) {
        s->pointerKnown = true;
        s->pointerX = static_cast<float>(event.motion.x);
        s->pointerY = static_cast<float>(event.motion.y);
      } else if ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
                 event.button.windowID == id && event.button.button == SDL_BUTTON_LEFT) {
        s->pointerKnown = true;
        s->pointerX = static_cast<float>(event.button.x);
        s->pointerY = static_cast<float>(event.button.y);
        s->leftDown = event.type == SDL_MOUSEBUTTONDOWN;
        if (s->leftDown) s->leftPressed = true;
      }
    }
  }

 private:
  bool Start(Surface& s) {
    SDL_Window* sdl = s.window->sdl;
    if (sdl == nullptr || !s.window->openGl) {
      s.failed = true;
      return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    s.gl = SDL_GL_CreateContext(sdl);
    if (s.gl == nullptr) {
      s.failed = true;
      return false;
    }
    SDL_GL_MakeCurrent(sdl, s.gl);
    const bool quad = GlTextureQuadCreate(&s.quad);
    s.imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(s.imgui);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written beside the program
    io.LogFilename = nullptr;
    ImGui::StyleColorsClassic();
    const bool backends = ImGui_ImplSDL2_InitForOpenGL(sdl, s.gl) && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!quad || !backends) {
      Stop(s);
      s.failed = true;
      return false;
    }
    SDL_GL_SetSwapInterval(0);
    SDL_GL_MakeCurrent(sdl, nullptr);
    return true;
  }

  static void Stop(Surface& s) {
    if (s.gl == nullptr) return;
    SDL_GL_MakeCurrent(s.window->sdl, s.gl);
    if (s.imgui != nullptr) {
      ImGui::SetCurrentContext(s.imgui);
      if (ImGui::GetIO().BackendRendererUserData != nullptr) ImGui_ImplOpenGL3_Shutdown();
      if (ImGui::GetIO().BackendPlatformUserData != nullptr) ImGui_ImplSDL2_Shutdown();
      ImGui::DestroyContext(s.imgui);
      s.imgui = nullptr;
    }
    GlTextureQuadDestroy(&s.quad);
    s.textureW = s.textureH = 0;
    SDL_GL_MakeCurrent(s.window->sdl, nullptr);
    SDL_GL_DeleteContext(s.gl);
    s.gl = nullptr;
  }

  void Draw(Surface& s) {
    SDL_Window* sdl = s.window->sdl;
    SDL_GL_MakeCurrent(sdl, s.gl);
    ImGui::SetCurrentContext(s.imgui);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The canvas, as the window would have shown it.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.quad.texture);
    if (s.textureW != s.window->width || s.textureH != s.window->height) {
      s.textureW = s.window->width;
      s.textureH = s.window->height;
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s.textureW, s.textureH, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, s.textureW, s.textureH, GL_BGRA, GL_UNSIGNED_BYTE,
                    s.window->canvas.data());
    GlTextureQuadDraw(s.quad);

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    if (s.pointerKnown) {
      ImGuiIO& io = ImGui::GetIO();
      io.MousePos = ImVec2(s.pointerX, s.pointerY);
      io.MouseDown[0] = s.leftDown || s.leftPressed;  // a click within one frame still counts
      s.leftPressed = false;
    }
    ImGui::NewFrame();
    actions_.clear();
    const bool modal = !Dialog::OpenDialogs().empty();
    if (s.frame != nullptr) DrawBar(s, modal);
    for (Dialog* d : Dialog::OpenDialogs()) DrawDialog(*d, d == Dialog::Current());
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    SDL_GL_SwapWindow(sdl);
    SDL_GL_MakeCurrent(sdl, nullptr);
    // What was done in this frame, now that drawing is over.
    std::vector<std::function<void()>> actions;
    actions.swap(actions_);
    for (auto& a : actions) a();
  }

  void DrawBar(Surface& s, bool modal) {
    FrameWnd* frame = s.frame;
    Menu& menu = frame->MenuModel();
    s.popupOpen.resize(static_cast<size_t>(menu.PopupCount()), false);
    if (!ImGui::BeginMainMenuBar()) return;
    ImGui::BeginDisabled(modal);
    for (int32_t p = 0; p < menu.PopupCount(); ++p) {
      const std::string label = MenuDisplayText(menu.Popup(p)->text) + "##popup" + std::to_string(p);
      if (!ImGui::BeginMenu(label.c_str())) {
        s.popupOpen[static_cast<size_t>(p)] = false;
        continue;
      }
      if (!s.popupOpen[static_cast<size_t>(p)]) frame->UpdateMenuPopup(p);  // just opened
      s.popupOpen[static_cast<size_t>(p)] = true;
      const MenuPopup* popup = menu.Popup(p);
      for (size_t i = 0; popup != nullptr && i < popup->items.size(); ++i) {
        const MenuItem& item = popup->items[i];
        if (item.separator) {
          ImGui::Separator();
          continue;
        }
        const std::string text = MenuDisplayText(item.text) + "##item" + std::to_string(item.id);
        if (ImGui::MenuItem(text.c_str(), nullptr, item.checked, !item.grayed)) {
          const uint32_t id = item.id;
          HWND window = s.window;
          actions_.push_back([window, id] { EvPost(window, kMsgCommand, id, 0); });
        }
      }
      ImGui::EndMenu();
    }
    ImGui::EndDisabled();
    ImGui::EndMainMenuBar();
  }

  void DrawDialog(Dialog& d, bool current) {
    const DialogTemplate& t = d.Template();
    const ImVec2 size(DluX(t.width), DluY(t.height) + ImGui::GetFrameHeight());
    const ImGuiViewport* view = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(ImVec2(view->Pos.x + (view->Size.x - size.x) * 0.5f, view->Pos.y + (view->Size.y - size.y) * 0.5f),
                            ImGuiCond_Always);
    ImGui::SetNextWindowSize(size, ImGuiCond_Always);
    if (current) ImGui::SetNextWindowFocus();
    const std::string title = t.caption + "##dialog" + std::to_string(reinterpret_cast<uintptr_t>(&d));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin(title.c_str(), nullptr, flags)) {
      ImGui::BeginDisabled(!current);
      const float top = ImGui::GetFrameHeight();
      for (const DialogControl& c : t.controls) DrawControl(d, c, top);
      ImGui::EndDisabled();
    }
    ImGui::End();
  }

  void DrawControl(Dialog& d, const DialogControl& c, float top) {
    const ImVec2 at(DluX(c.x), top + DluY(c.y));
    const ImVec2 box(DluX(c.width), DluY(c.height));
    const std::string id = "##c" + std::to_string(c.id);
    const std::string text = d.GetItemText(c.id);
    Dialog* dp = &d;
    const int32_t cid = c.id;
    ImGui::SetCursorPos(at);
    ImGui::BeginDisabled(!d.IsItemEnabled(c.id));
    switch (c.kind) {
      case ControlKind::kText: {
        const std::string shown = MenuDisplayText(text);
        if ((c.style & kCtlCentre) != 0) {
          const float width = ImGui::CalcTextSize(shown.c_str()).x;
          ImGui::SetCursorPosX(at.x + std::max(0.0f, (box.x - width) * 0.5f));
        }
        ImGui::PushTextWrapPos(at.x + box.x);
        ImGui::TextUnformatted(shown.c_str());
        ImGui::PopTextWrapPos();
        break;
      }
      case ControlKind::kButton:
        if (ImGui::Button((MenuDisplayText(text) + id).c_str(), box)) actions_.push_back([dp, cid] { dp->Press(cid); });
        break;
      case ControlKind::kEdit: {
        std::string value = text;
        ImGui::SetNextItemWidth(box.x);
        ImGuiInputTextFlags f = 0;
        if ((c.style & kCtlPassword) != 0) f |= ImGuiInputTextFlags_Password;
        if ((c.style & kCtlReadOnly) != 0) f |= ImGuiInputTextFlags_ReadOnly;
        if (ImGui::InputText(id.c_str(), &value, f)) {
          actions_.push_back([dp, cid, value] { dp->Type(cid, value); });
        }
        break;
      }
      case ControlKind::kList:
        if (ImGui::BeginListBox(id.c_str(), box)) {
          for (int32_t i = 0; i < d.ListCount(c.id); ++i) {
            const std::string line = d.ListText(c.id, i) + "##l" + std::to_string(i);
            if (ImGui::Selectable(line.c_str(), d.ListSelection(c.id) == i)) {
              actions_.push_back([dp, cid, i] { dp->Pick(cid, i); });
            }
          }
          ImGui::EndListBox();
        }
        break;
      case ControlKind::kChoice: {
        ImGui::SetNextItemWidth(box.x);
        const std::string preview = d.ListText(c.id, d.ListSelection(c.id));
        if (ImGui::BeginCombo(id.c_str(), preview.c_str())) {
          for (int32_t i = 0; i < d.ListCount(c.id); ++i) {
            const std::string line = d.ListText(c.id, i) + "##l" + std::to_string(i);
            if (ImGui::Selectable(line.c_str(), d.ListSelection(c.id) == i)) {
              actions_.push_back([dp, cid, i] { dp->Pick(cid, i); });
            }
          }
          ImGui::EndCombo();
        }
        break;
      }
      case ControlKind::kCheck: {
        bool on = d.IsChecked(c.id);
        if (ImGui::Checkbox((MenuDisplayText(text) + id).c_str(), &on)) actions_.push_back([dp, cid] { dp->Toggle(cid); });
        break;
      }
      case ControlKind::kIcon: {
        // The program's icon: a framed tile with its initial.
        ImDrawList* draw = ImGui::GetWindowDrawList();
        const ImVec2 p0 = ImGui::GetCursorScreenPos();
        const ImVec2 p1(p0.x + 32, p0.y + 32);
        draw->AddRectFilled(p0, p1, IM_COL32(40, 70, 130, 255), 4.0f);
        draw->AddRect(p0, p1, IM_COL32(200, 220, 255, 255), 4.0f);
        draw->AddText(ImVec2(p0.x + 12, p0.y + 9), IM_COL32(255, 230, 120, 255), "K");
        ImGui::Dummy(ImVec2(32, 32));
        break;
      }
      case ControlKind::kProgress:
        ImGui::ProgressBar(d.Progress(c.id), box, "");
        break;
    }
    ImGui::EndDisabled();
  }

  std::vector<std::unique_ptr<Surface>> surfaces_;
  std::vector<std::function<void()>> actions_;
};

Service& TheService() {
  static Service service;
  return service;
}

void Install() {
  if (WinGetOverlay() == nullptr) WinSetOverlay(&TheService());
}

}  // namespace

void DlgAttachFrame(FrameWnd* frame) {
  if (frame == nullptr || frame->GetSafeHwnd() == nullptr) return;
  Install();
  TheService().Get(frame->GetSafeHwnd())->frame = frame;
}

void DlgDetachFrame(FrameWnd* frame) {
  if (frame == nullptr || WinGetOverlay() != &TheService()) return;
  if (Surface* s = TheService().Find(frame->GetSafeHwnd())) s->frame = nullptr;
}

bool DlgDrawsOver(HWND window) {
  if (WinGetOverlay() != &TheService()) return false;
  const Surface* s = TheService().Find(window);
  return s != nullptr && s->gl != nullptr;
}

bool ImguiRunModal(Dialog& dialog) {
  App* app = App::Current();
  HWND owner = app != nullptr ? app->MainHwnd() : nullptr;
  if (owner == nullptr || !WinIsWindow(owner) || !EvCurrentBackend().Desktop()) return false;
  Install();
  TheService().Get(owner);
  while (dialog.IsOpen()) {
    Message m{};
    while (dialog.IsOpen() && EvGet(&m)) {
      if (m.id == kMsgQuit || m.id == kMsgClose) {
        // The program is asked to end: the dialog answers Cancel and the request goes on.
        dialog.EndDialog(kIdDlgCancel);
        if (m.id == kMsgQuit) {
          EvPostQuit(static_cast<int>(m.wparam));
        } else {
          EvPost(m.window, m.id, m.wparam, m.lparam);
        }
        return true;
      }
      EvDispatch(m);
      if (!WinIsWindow(owner)) return false;  // a handler destroyed the window
    }
    if (!dialog.IsOpen()) break;
    dialog.Idle();
    // Drawn here, not only when the window paints: the frame paints nothing while an engine
    // display is active.
    if (dialog.IsOpen() && !TheService().Present(owner)) return false;
    EvWait(16);
  }
  return true;
}

}  // namespace plat::afx
