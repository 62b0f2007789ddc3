// plat afx menus: a frame window's menu bar and the routing of its commands.
//
// Menu is the bar's model: popups in order, each a list of items (a command id, a text with '&'
// before the mnemonic, a check mark, a grayed state) and separators. CommandMap is a frame's
// message map for commands: handlers and update handlers by id or id range, the first entry that
// names an id wins. The update pass runs before a popup is shown (UpdatePopup): each item's update
// handler may enable, check, retitle or remove it, and an item whose enabled state nobody set is
// enabled exactly when a command handler exists for it (so one with neither handler is grayed).
// A chosen item reaches its frame as the command message (kMsgCommand, wparam the id), so its
// handler runs from the main loop, never inside drawing.
// The bar is drawn by the dialog service over the window while no engine display covers it
// (platform/afx/dialog.h); tests use the model and FrameWnd::ChooseMenuItem without a screen.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat::afx {

struct MenuItem {
  uint32_t id = 0;  // 0 for a separator
  std::string text;
  bool separator = false;
  bool checked = false;
  bool grayed = false;
};

struct MenuPopup {
  std::string text;
  std::vector<MenuItem> items;
};

// Flags of AppendItem.
enum : uint32_t { kMenuChecked = 0x8, kMenuGrayed = 0x1 };

class Menu {
 public:
  // The new popup's position in the bar.
  int32_t AppendPopup(const std::string& text);
  // False when the popup does not exist.
  bool AppendItem(int32_t popup, uint32_t id, const std::string& text, uint32_t flags = 0);
  bool AppendSeparator(int32_t popup);

  int32_t PopupCount() const { return static_cast<int32_t>(popups_.size()); }
  // Null outside 0 .. PopupCount () - 1.
  const MenuPopup* Popup(int32_t index) const;

  // Removing: a popup by its position in the bar, an item by its position in a popup, the first
  // item of a command anywhere, or the item of a command within one popup. False when there was
  // nothing to remove.
  bool RemovePopup(int32_t index);
  bool RemoveItemAt(int32_t popup, int32_t index);
  bool RemoveItem(uint32_t id);
  bool RemoveItemFrom(int32_t popup, uint32_t id);

  // The first item of a command (not a separator) and where it is; null when there is none.
  MenuItem* FindItem(uint32_t id, int32_t* popup = nullptr, int32_t* index = nullptr);
  const MenuItem* FindItem(uint32_t id) const;
  // False when no item has that command.
  bool CheckItem(uint32_t id, bool checked);
  bool EnableItem(uint32_t id, bool enabled);
  bool SetItemText(uint32_t id, const std::string& text);

  MenuItem* ItemAt(int32_t popup, int32_t index);

 private:
  std::vector<MenuPopup> popups_;
};

// A menu text as shown: a single '&' dropped, "&&" kept as one '&'.
std::string MenuDisplayText(const std::string& text);

// What an update handler may do to the item it is asked about.
class CmdUI {
 public:
  CmdUI(Menu* menu, int32_t popup, int32_t index, uint32_t id) : menu_(menu), popup_(popup), index_(index), id_(id) {}

  uint32_t Id() const { return id_; }
  void Enable(bool on = true);
  void SetCheck(bool on = true);
  void SetText(const std::string& text);
  // Takes the item out of its popup; later calls on this CmdUI do nothing.
  void Remove();

  bool EnableChanged() const { return enableChanged_; }
  bool Removed() const { return removed_; }

 private:
  MenuItem* Item();
  Menu* menu_;
  int32_t popup_, index_;
  uint32_t id_;
  bool enableChanged_ = false;
  bool removed_ = false;
};

class CommandMap {
 public:
  using Handler = std::function<void(uint32_t id)>;
  using UpdateHandler = std::function<void(CmdUI& ui)>;

  // Handlers for the ids first..last (one id when last is 0 or below first).
  void On(uint32_t first, uint32_t last, Handler handler);
  void On(uint32_t id, std::function<void()> handler);
  void OnUpdate(uint32_t first, uint32_t last, UpdateHandler handler);
  void OnUpdate(uint32_t id, UpdateHandler handler);

  bool HasCommand(uint32_t id) const;
  bool HasUpdate(uint32_t id) const;
  // Runs the command's handler; false when it has none.
  bool Dispatch(uint32_t id) const;
  // Runs the update handler; false when it has none.
  bool Update(CmdUI& ui) const;
  // The update pass over one popup of the menu (see the header comment).
  void UpdatePopup(Menu& menu, int32_t popup) const;

 private:
  struct Entry {
    uint32_t first, last;
    Handler command;
    UpdateHandler update;
  };
  const Entry* Find(uint32_t id, bool update) const;
  std::vector<Entry> entries_;
};

}  // namespace plat::afx
