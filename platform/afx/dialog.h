// plat afx dialogs: modal dialogs, and the service that draws them and the menu bar.
//
// A dialog is a template (caption, size in dialog units, controls with ids: texts, buttons, edit
// fields, lists, check boxes, a choice box, an icon) plus a class that reacts to what a person
// does: OnInitDialog, OnCommand for a pressed button (IDOK and IDCANCEL end it with 1 and 2),
// OnChange for an edited text, a picked line or a toggled box, OnIdle once a frame while open.
// DoModal runs it until EndDialog; dialogs nest (Current () is the innermost).
// What shows them is a back end:
//   - the desktop one draws the menu bars of frame windows and the open dialogs with Dear ImGui
//     (its SDL2 and OpenGL 3 back ends) over the window's splash while no engine display has
//     taken the window; its modal loop pumps the window messages, so timers and scripted input
//     go on;
//   - DialogScript answers dialogs in tests, without a screen;
//   - with neither (no desktop, no script) a dialog ends with Cancel at once, as nobody can
//     answer it.
// Press, Type, Pick and Toggle are what a person does; back ends and scripts call them.
// Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/types/types.h"

namespace plat::afx {

class FrameWnd;

// Standard control ids and results.
enum : int32_t { kIdDlgOk = 1, kIdDlgCancel = 2 };

enum class ControlKind : int32_t { kText, kButton, kEdit, kList, kCheck, kChoice, kIcon, kProgress };

// Styles of a control.
enum : uint32_t {
  kCtlCentre = 0x1,    // text centred in its box
  kCtlDefault = 0x2,   // the button Enter presses
  kCtlPassword = 0x4,  // an edit field shown as stars
  kCtlReadOnly = 0x8,
};

struct DialogControl {
  ControlKind kind = ControlKind::kText;
  int32_t id = 0;
  std::string text;  // a button's label ('&' before the mnemonic), a text's words, an edit's start
  int32_t x = 0, y = 0, width = 0, height = 0;  // dialog units
  uint32_t style = 0;
};

struct DialogTemplate {
  int32_t id = 0;  // the resource number
  std::string caption;
  int32_t width = 0, height = 0;  // dialog units
  std::string fontFace = "Verdana";
  int32_t fontSize = 8;
  std::vector<DialogControl> controls;
};

class Dialog {
 public:
  explicit Dialog(DialogTemplate dialogTemplate);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Shows the dialog and returns EndDialog's value once it ends (kIdDlgCancel when nobody could
  // answer it).
  int32_t DoModal();
  void EndDialog(int32_t result);
  bool IsOpen() const { return open_; }
  int32_t Result() const { return result_; }
  const DialogTemplate& Template() const { return template_; }
  int32_t Id() const { return template_.id; }

  // Controls. A missing id reads as empty and changes nothing.
  bool HasControl(int32_t id) const;
  const DialogControl* Control(int32_t id) const;
  std::string GetItemText(int32_t id) const;
  void SetItemText(int32_t id, const std::string& text);
  void EnableItem(int32_t id, bool on);
  bool IsItemEnabled(int32_t id) const;
  // Lists and choice boxes: lines and the selected one (-1 none).
  void ListClear(int32_t id);
  int32_t ListAdd(int32_t id, const std::string& text);
  int32_t ListCount(int32_t id) const;
  std::string ListText(int32_t id, int32_t line) const;
  int32_t ListSelection(int32_t id) const;
  void ListSelect(int32_t id, int32_t line);
  // Check boxes.
  bool IsChecked(int32_t id) const;
  void SetChecked(int32_t id, bool on);
  // Progress bars: 0 .. 1.
  void SetProgress(int32_t id, float fraction);
  float Progress(int32_t id) const;

  // What a person does. False when the dialog is not open, or the control is missing, disabled
  // or of another kind (or the line does not exist).
  bool Press(int32_t id);
  // Finds a button by its label as shown ("OK", "Cancel") or by its id written as a number.
  bool PressByName(const std::string& name);
  bool Type(int32_t id, const std::string& text);
  bool Pick(int32_t id, int32_t line);
  bool Toggle(int32_t id);
  // Once a frame of the modal loop.
  void Idle() { OnIdle(); }

  // The innermost open dialog, null when none is open.
  static Dialog* Current();
  // Every open dialog, outermost first.
  static const std::vector<Dialog*>& OpenDialogs();

 protected:
  virtual BOOL OnInitDialog() { return TRUE; }
  virtual void OnCommand(int32_t id);
  virtual void OnOK() { EndDialog(kIdDlgOk); }
  virtual void OnCancel() { EndDialog(kIdDlgCancel); }
  virtual void OnChange(int32_t /*id*/) {}
  virtual void OnIdle() {}

 private:
  struct State {
    std::string text;
    bool enabled = true;
    bool checked = false;
    std::vector<std::string> lines;
    int32_t selection = -1;
    float progress = 0.0f;
  };
  State* StateOf(int32_t id, ControlKind kind);
  const State* StateOf(int32_t id) const;
  int32_t IndexOf(int32_t id) const;

  DialogTemplate template_;
  std::vector<State> states_;  // one per control
  bool open_ = false;
  int32_t result_ = kIdDlgCancel;
};

// The file-open dialog: the files below a folder that match the chosen filter, one picked.
// filters is the classic list "Name (*.a)|*.a|Name 2|*.b;*.c|" (the last '|' may be missing);
// the first filter is chosen at start. Patterns match file names without letter case. Folders
// are searched to a depth of 8, links not followed; at most 2000 files are listed.
class FileDialog : public Dialog {
 public:
  enum : int32_t { kFilterChoice = 1100, kFileList = 1101, kFileName = 1102, kMaxFiles = 2000, kMaxDepth = 8 };

  FileDialog(std::string root, const std::string& filters, std::string initialName = {});
  // The chosen file: root + "/" + its path below the root, '/'-separated; empty before OK.
  const std::string& PathName() const { return pathName_; }
  // The files listed for the current filter, relative to the root, sorted.
  const std::vector<std::string>& Files() const { return files_; }
  int32_t FilterCount() const { return static_cast<int32_t>(filters_.size()); }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnChange(int32_t id) override;

 private:
  void Refill();
  struct Filter {
    std::string name;
    std::vector<std::string> patterns;
  };
  std::string root_;
  std::vector<Filter> filters_;
  std::vector<std::string> files_;
  std::string initialName_;
  std::string pathName_;
};

// Splits a classic filter list; pairs of (name, ';'-separated patterns).
std::vector<std::pair<std::string, std::string>> ParseFileFilters(const std::string& filters);

// ---- Back ends ----

class DialogBackend {
 public:
  virtual ~DialogBackend() = default;
  // Runs the dialog, already initialised and open, until it ends or can be answered no more
  // (then it is ended with Cancel by the caller).
  virtual void RunModal(Dialog& dialog) = 0;
};

// The test back end: each dialog shown takes the next answer in order, which acts on it (Press,
// Type, Pick ...). A dialog still open after its answer, or shown with no answer left, ends with
// Cancel. Shown() lists the ids of the dialogs in the order they were shown.
class DialogScript final : public DialogBackend {
 public:
  using Answer = std::function<void(Dialog& dialog)>;
  void Push(Answer answer) { answers_.push_back(std::move(answer)); }
  // An answer that presses one button.
  void PushPress(int32_t id);
  void RunModal(Dialog& dialog) override;
  const std::vector<int32_t>& Shown() const { return shown_; }
  size_t Pending() const { return answers_.size(); }

 private:
  std::deque<Answer> answers_;
  std::vector<int32_t> shown_;
};

// Installs a back end (not owned); null goes back to the default one.
void DlgUseBackend(DialogBackend* backend);

// ---- The desktop service ----

// Draws a frame's menu bar and the open dialogs over the frame's window (called by FrameWnd when
// its menu changes). Nothing happens without the desktop event back end, or when the window
// system gives no OpenGL context: the menu model then still works through ChooseMenuItem.
void DlgAttachFrame(FrameWnd* frame);
void DlgDetachFrame(FrameWnd* frame);
// True while the service draws over that window (the bar or a dialog is shown there).
bool DlgDrawsOver(HWND window);

}  // namespace plat::afx
