// Modal dialogs, the file-open dialog and the test back end.
#include <fnmatch.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/afx/afx_internal.h"
#include "platform/afx/dialog.h"
#include "platform/afx/menu.h"

namespace plat::afx {

namespace {

// Runs modal dialogs as plain state, apart from how they are drawn or answered. DoModal puts a
// Dialog on this shared list, outermost first, and hands it to the back end that was set, or to
// the ImGui loop when there is none. Back ends act through calls such as Press, Type, Pick and
// Toggle, which check the control and then call the virtual OnCommand or OnChange; EndDialog marks
// the dialog closed. DialogScript answers from a queue, and FileDialog builds a file chooser on
// the same calls.
std::vector<Dialog*> g_open;
// Not owned: whoever sets it must keep it alive while dialogs can be shown.
DialogBackend* g_backend = nullptr;

}  // namespace

// states_ runs parallel to template_.controls, one entry per control at the same index, and the
// other methods rely on that. Its size is read from template_, so template_ has to be declared
// before it in the class.
Dialog::Dialog(DialogTemplate dialogTemplate)
    : template_(std::move(dialogTemplate)), states_(template_.controls.size()) {
  for (size_t i = 0; i < states_.size(); ++i) {
    const DialogControl& c = template_.controls[i];
    if (c.kind == ControlKind::kText || c.kind == ControlKind::kEdit || c.kind == ControlKind::kButton ||
        c.kind == ControlKind::kCheck) {
      states_[i].text = c.text;
    }
  }
}

Dialog::~Dialog() {
  // A dialog destroyed while shown (an exception through DoModal) leaves the open list.
  g_open.erase(std::remove(g_open.begin(), g_open.end(), this), g_open.end());
}

int32_t Dialog::DoModal() {
  // Opened and listed before OnInitDialog, so the set-up code can already call EndDialog or find
  // this dialog through Current.
  open_ = true;
  result_ = kIdDlgCancel;
  g_open.push_back(this);
  if (!OnInitDialog()) {
    // Refused: closed at once, as a dialog whose set-up failed.
    if (open_) EndDialog(kIdDlgCancel);
  }
  if (open_) {
    if (g_backend != nullptr) {
      g_backend->RunModal(*this);
    } else {
      ImguiRunModal(*this);
    }
  }
  // Reached still open when a script has no answer left, its answer did not close the dialog, or
  // the ImGui loop could not run.
  if (open_) EndDialog(kIdDlgCancel);  // nobody could answer it
  g_open.erase(std::remove(g_open.begin(), g_open.end(), this), g_open.end());
  return result_;
}

// Only records the result and clears the flag; DoModal returns once the back end has noticed and
// come back.
void Dialog::EndDialog(int32_t result) {
  result_ = result;
  open_ = false;
}

Dialog* Dialog::Current() { return g_open.empty() ? nullptr : g_open.back(); }
const std::vector<Dialog*>& Dialog::OpenDialogs() { return g_open; }

// With duplicate ids the first control in template order wins.
int32_t Dialog::IndexOf(int32_t id) const {
  for (size_t i = 0; i < template_.controls.size(); ++i) {
    if (template_.controls[i].id == id) return static_cast<int32_t>(i);
  }
  return -1;
}

bool Dialog::HasControl(int32_t id) const { return IndexOf(id) >= 0; }

const DialogControl* Dialog::Control(int32_t id) const {
  const int32_t i = IndexOf(id);
  return i < 0 ? nullptr : &template_.controls[static_cast<size_t>(i)];
}

// Gives null for a control of another kind, so callers such as SetChecked quietly ignore a wrong
// id.
Dialog::State* Dialog::StateOf(int32_t id, ControlKind kind) {
  const int32_t i = IndexOf(id);
  if (i < 0 || template_.controls[static_cast<size_t>(i)].kind != kind) return nullptr;
  return &states_[static_cast<size_t>(i)];
}

const Dialog::State* Dialog::StateOf(int32_t id) const {
  const int32_t i = IndexOf(id);
  return i < 0 ? nullptr : &states_[static_cast<size_t>(i)];
}

std::string Dialog::GetItemText(int32_t id) const {
  const State* s = StateOf(id);
  return s == nullptr ? std::string() : s->text;
}

// Does not call OnChange, so a change handler may set texts without calling itself again.
void Dialog::SetItemText(int32_t id, const std::string& text) {
  const int32_t i = IndexOf(id);
  if (i >= 0) states_[static_cast<size_t>(i)].text = text;
}

void Dialog::EnableItem(int32_t id, bool on) {
  const int32_t i = IndexOf(id);
  if (i >= 0) states_[static_cast<size_t>(i)].enabled = on;
}

bool Dialog::IsItemEnabled(int32_t id) const {
  const State* s = StateOf(id);
  return s != nullptr && s->enabled;
}

namespace {
bool IsLineList(ControlKind kind) { return kind == ControlKind::kList || kind == ControlKind::kChoice; }
}  // namespace

void Dialog::ListClear(int32_t id) {
  const int32_t i = IndexOf(id);
  if (i < 0 || !IsLineList(template_.controls[static_cast<size_t>(i)].kind)) return;
  states_[static_cast<size_t>(i)].lines.clear();
  // The old selection would point into lines that no longer exist.
  states_[static_cast<size_t>(i)].selection = -1;
}

int32_t Dialog::ListAdd(int32_t id, const std::string& text) {
  const int32_t i = IndexOf(id);
  if (i < 0 || !IsLineList(template_.controls[static_cast<size_t>(i)].kind)) return -1;
  auto& lines = states_[static_cast<size_t>(i)].lines;
  lines.push_back(text);
  return static_cast<int32_t>(lines.size()) - 1;
}

int32_t Dialog::ListCount(int32_t id) const {
  const State* s = StateOf(id);
  return s == nullptr ? 0 : static_cast<int32_t>(s->lines.size());
}

std::string Dialog::ListText(int32_t id, int32_t line) const {
  const State* s = StateOf(id);
  if (s == nullptr || line < 0 || line >= static_cast<int32_t>(s->lines.size())) return {};
  return s->lines[static_cast<size_t>(line)];
}

int32_t Dialog::ListSelection(int32_t id) const {
  const State* s = StateOf(id);
  return s == nullptr ? -1 : s->selection;
}

void Dialog::ListSelect(int32_t id, int32_t line) {
  const int32_t i = IndexOf(id);
  if (i < 0) return;
  State& s = states_[static_cast<size_t>(i)];
  // Any line outside the list clears the selection: with three lines, 2 is kept while 3 becomes
  // -1. OnChange is not called, unlike in Pick.
  s.selection = line >= 0 && line < static_cast<int32_t>(s.lines.size()) ? line : -1;
}

bool Dialog::IsChecked(int32_t id) const {
  const State* s = StateOf(id);
  return s != nullptr && s->checked;
}

void Dialog::SetChecked(int32_t id, bool on) {
  if (State* s = StateOf(id, ControlKind::kCheck)) s->checked = on;
}

void Dialog::SetProgress(int32_t id, float fraction) {
  if (State* s = StateOf(id, ControlKind::kProgress)) s->progress = std::clamp(fraction, 0.0f, 1.0f);
}

float Dialog::Progress(int32_t id) const {
  const State* s = StateOf(id);
  return s == nullptr ? 0.0f : s->progress;
}

// True means the button was there, enabled and its command was run, not that the dialog closed.
bool Dialog::Press(int32_t id) {
  State* s = StateOf(id, ControlKind::kButton);
  if (!open_ || s == nullptr || !s->enabled) return false;
  OnCommand(id);
  return true;
}

bool Dialog::PressByName(const std::string& name) {
  for (const DialogControl& c : template_.controls) {
    // The first button with this text decides: if it is disabled the result is false, and neither
    // later buttons nor the number are tried.
    if (c.kind == ControlKind::kButton && MenuDisplayText(GetItemText(c.id)) == name) return Press(c.id);
  }
  char* end = nullptr;
  const long id = std::strtol(name.c_str(), &end, 10);
  // The whole name must be a number: "12" is taken as id 12, "12x" is refused because parsing
  // stops at the x.
  if (name.empty() || end == nullptr || *end != '\0' || id < INT32_MIN || id > INT32_MAX) return false;
  return Press(static_cast<int32_t>(id));
}

bool Dialog::Type(int32_t id, const std::string& text) {
  State* s = StateOf(id, ControlKind::kEdit);
  const DialogControl* c = Control(id);
  // c needs no null check of its own: a non-null s already proves that the id exists.
  if (!open_ || s == nullptr || !s->enabled || (c->style & kCtlReadOnly) != 0) return false;
  s->text = text;
  OnChange(id);
  return true;
}

bool Dialog::Pick(int32_t id, int32_t line) {
  const int32_t i = IndexOf(id);
  if (!open_ || i < 0 || !IsLineList(template_.controls[static_cast<size_t>(i)].kind)) return false;
  State& s = states_[static_cast<size_t>(i)];
  if (!s.enabled || line < 0 || line >= static_cast<int32_t>(s.lines.size())) return false;
  // Stored before OnChange, so the handler reads the new line. Picking the line already selected
  // calls OnChange again.
  s.selection = line;
  OnChange(id);
  return true;
}

bool Dialog::Toggle(int32_t id) {
  State* s = StateOf(id, ControlKind::kCheck);
  if (!open_ || s == nullptr || !s->enabled) return false;
  s->checked = !s->checked;
  OnChange(id);
  return true;
}

// Other button ids do nothing here; a dialog with buttons of its own overrides this.
void Dialog::OnCommand(int32_t id) {
  if (id == kIdDlgOk) {
    OnOK();
  } else if (id == kIdDlgCancel) {
    OnCancel();
  }
}

// ---- Back ends ----

void DlgUseBackend(DialogBackend* backend) { g_backend = backend; }

void DialogScript::PushPress(int32_t id) {
  Push([id](Dialog& d) { d.Press(id); });
}

void DialogScript::RunModal(Dialog& dialog) {
  shown_.push_back(dialog.Id());
  if (answers_.empty()) return;
  Answer answer = std::move(answers_.front());
  // Taken off the queue before it runs, because an answer may open another dialog, whose RunModal
  // must then get the next answer.
  answers_.pop_front();
  answer(dialog);
}

// ---- File-open dialog ----

std::vector<std::pair<std::string, std::string>> ParseFileFilters(const std::string& filters) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start < filters.size()) {
    const size_t bar = filters.find('|', start);
    parts.push_back(filters.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  std::vector<std::pair<std::string, std::string>> out;
  // Parts are taken in pairs and an unpaired last one is dropped: "A|*.a||" splits into "A", "*.a"
  // and "", which gives the single pair A with *.a.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (!parts[i].empty() && !parts[i + 1].empty()) out.emplace_back(parts[i], parts[i + 1]);
  }
  return out;
}

namespace {

DialogTemplate FileDialogTemplate() {
  DialogTemplate t;
  t.id = 1536;  // the classic open dialog's number
  t.caption = "Open";
  t.width = 280;
  t.height = 200;
  t.controls = {
      {ControlKind::kText, 1090, "Files of type:", 7, 8, 60, 10, 0},
      {ControlKind::kChoice, FileDialog::kFilterChoice, "", 70, 6, 200, 12, 0},
      {ControlKind::kList, FileDialog::kFileList, "", 7, 24, 266, 130, 0},
      {ControlKind::kText, 1091, "File name:", 7, 162, 60, 10, 0},
      {ControlKind::kEdit, FileDialog::kFileName, "", 70, 160, 203, 12, 0},
      {ControlKind::kButton, kIdDlgOk, "&Open", 160, 180, 50, 14, kCtlDefault},
      {ControlKind::kButton, kIdDlgCancel, "Cancel", 223, 180, 50, 14, 0},
  };
  return t;
}

bool Matches(const std::string& name, const std::vector<std::string>& patterns) {
  for (const std::string& p : patterns) {
    // "*.*" is handled apart because fnmatch would demand a dot and miss a name like README. Case
    // is ignored, so *.bmp also takes MAP.BMP.
    if (p == "*.*" || fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
  }
  return false;
}

}  // namespace

FileDialog::FileDialog(std::string root, const std::string& filters, std::string initialName)
    : Dialog(FileDialogTemplate()), root_(std::move(root)), initialName_(std::move(initialName)) {
  for (const auto& [name, patterns] : ParseFileFilters(filters)) {
    Filter f;
    f.name = name;
    size_t start = 0;
    // The bound includes size() so that a trailing semicolon gives one empty, skipped piece:
    // "*.a;" leaves just *.a.
    while (start <= patterns.size()) {
      const size_t semi = patterns.find(';', start);
      const std::string p = patterns.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
      if (!p.empty()) f.patterns.push_back(p);
      if (semi == std::string::npos) break;
      start = semi + 1;
    }
    filters_.push_back(std::move(f));
  }
}

BOOL FileDialog::OnInitDialog() {
  // Cleared first so that showing the same dialog again does not double the filter lines.
  ListClear(kFilterChoice);
  for (const Filter& f : filters_) ListAdd(kFilterChoice, f.name);
  ListSelect(kFilterChoice, filters_.empty() ? -1 : 0);
  SetItemText(kFileName, initialName_);
  // ListSelect does not trigger OnChange, so the first file list has to be filled here.
  Refill();
  return TRUE;
}

// Rebuilds files_ and the visible list together; line n of the list must stay files_[n], since
// OnChange indexes by it.
void FileDialog::Refill() {
  files_.clear();
  const int32_t chosen = ListSelection(kFilterChoice);
  if (chosen >= 0 && chosen < FilterCount()) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base(root_);
    fs::recursive_directory_iterator it(base, fs::directory_options::skip_permission_denied, ec);
    // Errors end the walk without throwing: a missing root leaves the list empty, a later failure
    // keeps what was found.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      // Entries directly in the root have depth 0, so files at depth kMaxDepth are still listed
      // but folders there are not entered.
      if (it.depth() >= kMaxDepth) it.disable_recursion_pending();
      std::error_code typeError;
      // is_regular_file follows links, so links to files need the second test to be left out.
      if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
      if (!Matches(it->path().filename().string(), filters_[static_cast<size_t>(chosen)].patterns)) continue;
      files_.push_back(it->path().lexically_relative(base).generic_string());
      // The limit cuts in directory order, before the sort, so a full list need not hold the
      // alphabetically first names.
      if (static_cast<int32_t>(files_.size()) >= kMaxFiles) break;
    }
    std::sort(files_.begin(), files_.end());
  }
  ListClear(kFileList);
  for (const std::string& f : files_) ListAdd(kFileList, f);
}

void FileDialog::OnChange(int32_t id) {
  if (id == kFilterChoice) {
    Refill();
  } else if (id == kFileList) {
    const int32_t line = ListSelection(kFileList);
    if (line >= 0) SetItemText(kFileName, files_[static_cast<size_t>(line)]);
  }
}

void FileDialog::OnOK() {
  // The file must exist: only a listed name (a file below the root of the chosen type) is taken.
  const std::string name = GetItemText(kFileName);
  // The comparison is exact, including case and subfolder; on a mismatch the dialog simply stays
  // open.
  if (std::find(files_.begin(), files_.end(), name) == files_.end()) return;
  pathName_ = root_ + "/" + name;
  EndDialog(kIdDlgOk);
}

}  // namespace plat::afx
