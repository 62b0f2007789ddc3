#include <gtest/gtest.h>

#include <string>

#include "platform/afx/afx.h"
#include "platform/afx/menu.h"
#include "platform/events/script.h"

namespace {

using plat::afx::CmdUI;
using plat::afx::CommandMap;
using plat::afx::Menu;

// Two popups: File {10 Open, separator, 11 Close}, View {20, 21, 22, 23}.
Menu TwoPopups() {
  Menu m;
  const int32_t file = m.AppendPopup("&File");
  m.AppendItem(file, 10, "&Open");
  m.AppendSeparator(file);
  m.AppendItem(file, 11, "&Close", plat::afx::kMenuChecked);
  const int32_t view = m.AppendPopup("&View");
  for (uint32_t id = 20; id <= 23; ++id) m.AppendItem(view, id, "View " + std::to_string(id), plat::afx::kMenuGrayed);
  return m;
}

TEST(AfxMenu, RemovesByPositionByCommandAndWithinAPopup) {
  Menu m = TwoPopups();
  EXPECT_TRUE(m.FindItem(11)->checked);
  EXPECT_FALSE(m.RemoveItemFrom(0, 20));  // 20 is not in File
  EXPECT_TRUE(m.RemoveItemFrom(1, 20));
  EXPECT_EQ(m.FindItem(20), nullptr);
  EXPECT_TRUE(m.RemoveItemAt(0, 1));  // the separator
  EXPECT_EQ(m.Popup(0)->items.size(), 2u);
  EXPECT_TRUE(m.RemoveItem(11));
  EXPECT_FALSE(m.RemoveItem(11));
  EXPECT_TRUE(m.RemovePopup(0));
  EXPECT_EQ(m.PopupCount(), 1);
  EXPECT_EQ(m.Popup(0)->text, "&View");
  EXPECT_FALSE(m.RemovePopup(1));
  EXPECT_EQ(m.Popup(5), nullptr);
  EXPECT_EQ(plat::afx::MenuDisplayText("E&xit && more"), "Exit & more");
}

// The update pass: an update handler decides when it touches the enabled state; otherwise an
// item is enabled exactly when a command handler exists.
TEST(AfxMenu, UpdatePassFollowsTheAutoEnableRule) {
  Menu m = TwoPopups();
  CommandMap map;
  map.On(20, [] {});                                         // command only: enabled
  map.OnUpdate(21, [](CmdUI& ui) { ui.SetCheck(true); });   // update that leaves enabling alone, no command: grayed
  map.On(22, [] {});
  map.OnUpdate(22, [](CmdUI& ui) { ui.Enable(false); });    // update wins over the command
  map.OnUpdate(23, [](CmdUI& ui) { ui.Enable(); ui.SetText("Renamed"); });  // update only, enabling
  for (auto* item : {m.FindItem(20), m.FindItem(21)}) item->grayed = true;
  map.UpdatePopup(m, 1);
  EXPECT_FALSE(m.FindItem(20)->grayed);
  EXPECT_TRUE(m.FindItem(21)->grayed);
  EXPECT_TRUE(m.FindItem(21)->checked);
  EXPECT_TRUE(m.FindItem(22)->grayed);
  EXPECT_FALSE(m.FindItem(23)->grayed);
  EXPECT_EQ(m.FindItem(23)->text, "Renamed");
  // Neither handler: grayed, even when it was enabled before.
  m.EnableItem(10, true);
  map.UpdatePopup(m, 0);
  EXPECT_TRUE(m.FindItem(10)->grayed);
}

TEST(AfxMenu, AnItemRemovedInTheUpdatePassLeavesTheNextOneUpdated) {
  Menu m = TwoPopups();
  CommandMap map;
  int updates = 0;
  map.OnUpdate(20, 23, [&](CmdUI& ui) {
    ++updates;
    if (ui.Id() == 21) {
      ui.Remove();
      ui.SetCheck(true);  // after the removal: does nothing
    }
  });
  map.UpdatePopup(m, 1);
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(m.FindItem(21), nullptr);
  EXPECT_EQ(m.Popup(1)->items.size(), 3u);
  EXPECT_FALSE(m.FindItem(22)->checked);
}

TEST(AfxMenu, RangesAndTheFirstEntryWin) {
  CommandMap map;
  uint32_t got = 0;
  map.On(100, 105, [&](uint32_t id) { got = id; });
  map.On(103, [&] { got = 999; });
  EXPECT_TRUE(map.Dispatch(103));
  EXPECT_EQ(got, 103u);
  EXPECT_FALSE(map.Dispatch(106));
  EXPECT_TRUE(map.HasCommand(100));
  EXPECT_FALSE(map.HasUpdate(100));
}

class Frame : public plat::afx::FrameWnd {
 public:
  Frame() {
    Menu& m = MenuModel();
    const int32_t p = m.AppendPopup("&Game");
    m.AppendItem(p, 1, "Go");
    m.AppendItem(p, 2, "Gone");
    m.AppendItem(p, 3, "Grey");
    Commands().On(1, [this] { ++went; });
    Commands().On(2, [this] { ++went; });
    Commands().OnUpdate(2, [](CmdUI& ui) { ui.Remove(); });
  }
  int went = 0;
};

// Choosing an item: the update pass runs, then the command arrives as a message through the
// queue; a grayed, missing or removed item, or a detached bar, is refused with its reason.
TEST(AfxMenu, ChooseMenuItemPostsTheCommandOfAnEnabledItem) {
  plat::EventScript script;
  Frame frame;
  ASSERT_TRUE(frame.CreateFrame("menu"));
  std::string why;
  EXPECT_FALSE(frame.ChooseMenuItem(1, &why));
  EXPECT_EQ(why, "the window has no menu bar");
  frame.AttachMenu(true);
  EXPECT_FALSE(frame.ChooseMenuItem(2, &why));  // its update handler takes it out
  EXPECT_EQ(why, "menu item 2 is not shown");
  EXPECT_TRUE(frame.ChooseMenuItem(1, &why));
  EXPECT_EQ(frame.went, 0);  // not yet: the message waits in the queue
  int code = 0;
  while (plat::EvPeek()) ASSERT_TRUE(plat::EvPump(&code));
  EXPECT_EQ(frame.went, 1);
  EXPECT_FALSE(frame.ChooseMenuItem(3, &why));
  EXPECT_EQ(why, "menu item 3 is grayed");
  EXPECT_FALSE(frame.ChooseMenuItem(77, &why));
  EXPECT_EQ(why, "no menu item 77");
  frame.AttachMenu(false);
  EXPECT_FALSE(frame.ChooseMenuItem(1));
  frame.DestroyWindow();
}

}  // namespace
