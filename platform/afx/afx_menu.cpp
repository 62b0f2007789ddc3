// Menu bar model and command routing.
#include "platform/afx/menu.h"

namespace plat::afx {

// The returned position is what the other calls take as popup; it shifts down by one when
// RemovePopup erases an earlier popup.
int32_t Menu::AppendPopup(const std::string& text) {
  popups_.push_back(MenuPopup{text, {}});
  return PopupCount() - 1;
}

bool Menu::AppendItem(int32_t popup, uint32_t id, const std::string& text, uint32_t flags) {
  // The lookup also rejects a negative index, which the cast to size_t below would otherwise turn
  // into a huge one.
  if (Popup(popup) == nullptr) return false;
  MenuItem item;
  item.id = id;
  item.text = text;
  // The two flags are tested separately, so 0x9 gives an item both checked and grayed; other bits
  // are ignored.
  item.checked = (flags & kMenuChecked) != 0;
  item.grayed = (flags & kMenuGrayed) != 0;
  popups_[static_cast<size_t>(popup)].items.push_back(item);
  return true;
}

bool Menu::AppendSeparator(int32_t popup) {
  if (Popup(popup) == nullptr) return false;
  MenuItem item;
  item.separator = true;
  popups_[static_cast<size_t>(popup)].items.push_back(item);
  return true;
}

// The pointer refers into popups_, so it must not be kept across a call that adds or removes
// popups.
const MenuPopup* Menu::Popup(int32_t index) const {
  if (index < 0 || index >= PopupCount()) return nullptr;
  return &popups_[static_cast<size_t>(index)];
}

bool Menu::RemovePopup(int32_t index) {
  if (Popup(index) == nullptr) return false;
  popups_.erase(popups_.begin() + index);
  return true;
}

bool Menu::RemoveItemAt(int32_t popup, int32_t index) {
  if (ItemAt(popup, index) == nullptr) return false;
  auto& items = popups_[static_cast<size_t>(popup)].items;
  items.erase(items.begin() + index);
  return true;
}

bool Menu::RemoveItem(uint32_t id) {
  int32_t popup = 0, index = 0;
  // The left side of && runs first and fills popup and index, which RemoveItemAt then uses.
  return FindItem(id, &popup, &index) != nullptr && RemoveItemAt(popup, index);
}

bool Menu::RemoveItemFrom(int32_t popup, uint32_t id) {
  const MenuPopup* p = Popup(popup);
  if (p == nullptr) return false;
  for (size_t i = 0; i < p->items.size(); ++i) {
    // Returning at once matters, since the erase shifts the items being walked; a second item with
    // the same id stays.
    if (!p->items[i].separator && p->items[i].id == id) return RemoveItemAt(popup, static_cast<int32_t>(i));
  }
  return false;
}

MenuItem* Menu::FindItem(uint32_t id, int32_t* popup, int32_t* index) {
  for (size_t p = 0; p < popups_.size(); ++p) {
    auto& items = popups_[p].items;
    for (size_t i = 0; i < items.size(); ++i) {
      // Separators keep the default id 0, so without this test a search for command 0 could return
      // one.
      if (!items[i].separator && items[i].id == id) {
        if (popup != nullptr) *popup = static_cast<int32_t>(p);
        if (index != nullptr) *index = static_cast<int32_t>(i);
        return &items[i];
      }
    }
  }
  return nullptr;
}

// Reuses the non-const search, which changes nothing in the menu; the result becomes const again
// on return.
const MenuItem* Menu::FindItem(uint32_t id) const { return const_cast<Menu*>(this)->FindItem(id); }

bool Menu::CheckItem(uint32_t id, bool checked) {
  MenuItem* item = FindItem(id);
  if (item == nullptr) return false;
  item->checked = checked;
  return true;
}

bool Menu::EnableItem(uint32_t id, bool enabled) {
  MenuItem* item = FindItem(id);
  if (item == nullptr) return false;
  item->grayed = !enabled;
  return true;
}

bool Menu::SetItemText(uint32_t id, const std::string& text) {
  MenuItem* item = FindItem(id);
  if (item == nullptr) return false;
  item->text = text;
  return true;
}

MenuItem* Menu::ItemAt(int32_t popup, int32_t index) {
  if (Popup(popup) == nullptr) return nullptr;
  auto& items = popups_[static_cast<size_t>(popup)].items;
  if (index < 0 || index >= static_cast<int32_t>(items.size())) return nullptr;
  return &items[static_cast<size_t>(index)];
}

// Scans left to right, taking "&&" as a pair: "Save && E&xit" becomes "Save & Exit", and "&&&File"
// becomes "&File". A lone '&' at the end is dropped.
std::string MenuDisplayText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

// ---- CmdUI ----

MenuItem* CmdUI::Item() { return removed_ || menu_ == nullptr ? nullptr : menu_->ItemAt(popup_, index_); }

void CmdUI::Enable(bool on) {
  // Set for Enable(false) too, so UpdatePopup leaves a handler's choice to gray the item alone.
  enableChanged_ = true;
  if (MenuItem* item = Item()) item->grayed = !on;
}

void CmdUI::SetCheck(bool on) {
  if (MenuItem* item = Item()) item->checked = on;
}

void CmdUI::SetText(const std::string& text) {
  if (MenuItem* item = Item()) item->text = text;
}

void CmdUI::Remove() {
  if (Item() == nullptr) return;
  menu_->RemoveItemAt(popup_, index_);
  // After the erase, index_ names the following item; this flag makes Item() return null so later
  // calls cannot alter that neighbour.
  removed_ = true;
}

// ---- CommandMap ----

void CommandMap::On(uint32_t first, uint32_t last, Handler handler) {
  // On(100, 0, h) stores the range 100..100. The unused handler stays null, which is how Find
  // tells command entries from update entries.
  entries_.push_back(Entry{first, last < first ? first : last, std::move(handler), nullptr});
}

void CommandMap::On(uint32_t id, std::function<void()> handler) {
  On(id, id, [h = std::move(handler)](uint32_t) { h(); });
}

void CommandMap::OnUpdate(uint32_t first, uint32_t last, UpdateHandler handler) {
  entries_.push_back(Entry{first, last < first ? first : last, nullptr, std::move(handler)});
}

void CommandMap::OnUpdate(uint32_t id, UpdateHandler handler) { OnUpdate(id, id, std::move(handler)); }

// Entries are tried in the order they were added, so a range 100..199 added before a single 150
// takes 150. An entry without the wanted kind of handler is passed over and the search goes on.
const CommandMap::Entry* CommandMap::Find(uint32_t id, bool update) const {
  for (const Entry& e : entries_) {
    if (id < e.first || id > e.last) continue;
    if (update ? static_cast<bool>(e.update) : static_cast<bool>(e.command)) return &e;
  }
  return nullptr;
}

bool CommandMap::HasCommand(uint32_t id) const { return Find(id, false) != nullptr; }
bool CommandMap::HasUpdate(uint32_t id) const { return Find(id, true) != nullptr; }

bool CommandMap::Dispatch(uint32_t id) const {
  const Entry* e = Find(id, false);
  if (e == nullptr) return false;
  e->command(id);
  return true;
}

bool CommandMap::Update(CmdUI& ui) const {
  const Entry* e = Find(ui.Id(), true);
  if (e == nullptr) return false;
  e->update(ui);
  return true;
}

void CommandMap::UpdatePopup(Menu& menu, int32_t popup) const {
  const MenuPopup* p = menu.Popup(popup);
  if (p == nullptr) return;
  // The size is read again on each turn because an update handler may remove the item, shortening
  // this list.
  for (int32_t i = 0; i < static_cast<int32_t>(p->items.size());) {
    const MenuItem& item = p->items[static_cast<size_t>(i)];
    if (item.separator) {
      ++i;
      continue;
    }
    CmdUI ui(&menu, popup, i, item.id);
    Update(ui);
    if (ui.Removed()) continue;  // the next item moved into this place
    // This overwrites any grayed state set earlier, by kMenuGrayed or EnableItem, unless the
    // update handler called Enable in this pass.
    if (!ui.EnableChanged()) ui.Enable(HasCommand(ui.Id()));
    ++i;
  }
}

}  // namespace plat::afx
