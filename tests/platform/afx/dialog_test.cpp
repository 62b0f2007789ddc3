/*
 * Runs modal dialogs with no user present. A DialogScript set as the back end holds a queue of
 * answers; each DoModal takes the next one, which types, picks and presses on the open dialog, and
 * the test then reads what the dialog kept. A dialog opened from inside another takes its answer
 * from the same queue, so answers are pushed in the order the dialogs open. The file dialog is
 * answered the same way, over a small directory tree built for the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/afx/dialog.h"
#include "platform/events/script.h"

namespace {

using plat::afx::ControlKind;
using plat::afx::Dialog;
using plat::afx::DialogScript;
using plat::afx::DialogTemplate;
using plat::afx::kIdDlgCancel;
using plat::afx::kIdDlgOk;

// The scripts and NameDialog address the controls by these ids, and the list lines are added
// later, in OnInitDialog.
DialogTemplate NameTemplate(int32_t id) {
  DialogTemplate t;
  t.id = id;
  t.caption = "Name";
  t.width = 100;
  t.height = 60;
  t.controls = {
      {ControlKind::kEdit, 10, "start", 5, 5, 90, 12, 0},
      {ControlKind::kList, 11, "", 5, 20, 90, 20, 0},
      {ControlKind::kCheck, 12, "Keep", 5, 42, 40, 10, 0},
      {ControlKind::kButton, 13, "&More...", 5, 45, 30, 12, 0},
      {ControlKind::kButton, kIdDlgOk, "OK", 40, 45, 25, 12, plat::afx::kCtlDefault},
      {ControlKind::kButton, kIdDlgCancel, "Cancel", 70, 45, 25, 12, 0},
  };
  return t;
}

// A dialog that keeps what it saw and opens another one from its "More..." button.
class NameDialog : public Dialog {
 public:
  explicit NameDialog(int32_t id = 200) : Dialog(NameTemplate(id)) {}
  BOOL OnInitDialog() override {
    ListAdd(11, "first");
    ListAdd(11, "second");
    return TRUE;
  }
  void OnCommand(int32_t id) override {
    // The inner DoModal runs inside the outer dialog's command, so the press that caused it
    // returns only once the inner dialog has closed. Other ids go on to the base class, which
    // handles OK and Cancel.
    if (id == 13) {
      NameDialog inner(201);
      innerResult = inner.DoModal();
      return;
    }
    Dialog::OnCommand(id);
  }
  // The controls are read before the base OnOK ends the dialog. Cancel does not come through here,
  // so the fields then keep their initial values.
  void OnOK() override {
    name = GetItemText(10);
    picked = ListSelection(11);
    keep = IsChecked(12);
    Dialog::OnOK();
  }
  void OnChange(int32_t id) override { changes.push_back(id); }
  std::string name;
  int32_t picked = -2, innerResult = 0;
  bool keep = false;
  std::vector<int32_t> changes;
};

// The back end is set as a pointer to this fixture's own member, so TearDown clears it before the
// script is destroyed.
struct ScriptedDialogs : ::testing::Test {
  void SetUp() override { plat::afx::DlgUseBackend(&script); }
  void TearDown() override { plat::afx::DlgUseBackend(nullptr); }
  DialogScript script;
};

TEST_F(ScriptedDialogs, AnAnswerTypesPicksTogglesAndPresses) {
  script.Push([](Dialog& d) {
    EXPECT_EQ(Dialog::Current(), &d);
    EXPECT_EQ(d.GetItemText(10), "start");
    EXPECT_TRUE(d.Type(10, "Ada"));
    EXPECT_TRUE(d.Pick(11, 1));
    EXPECT_FALSE(d.Pick(11, 2));  // no such line
    EXPECT_TRUE(d.Toggle(12));
    EXPECT_FALSE(d.Press(10));  // not a button
    EXPECT_TRUE(d.PressByName("OK"));
  });
  NameDialog d;
  EXPECT_EQ(d.DoModal(), kIdDlgOk);
  EXPECT_EQ(d.name, "Ada");
  EXPECT_EQ(d.picked, 1);
  EXPECT_TRUE(d.keep);
  EXPECT_EQ(d.changes, (std::vector<int32_t>{10, 11, 12}));
  EXPECT_EQ(Dialog::Current(), nullptr);
  EXPECT_FALSE(d.Press(kIdDlgOk));  // closed
}

TEST_F(ScriptedDialogs, UnansweredOrStillOpenDialogsEndWithCancel) {
  script.Push([](Dialog& d) { d.Type(10, "x"); });  // answers without closing
  NameDialog a;
  EXPECT_EQ(a.DoModal(), kIdDlgCancel);
  NameDialog b;  // no answer left
  EXPECT_EQ(b.DoModal(), kIdDlgCancel);
  // The second dialog is recorded too, although the queue was already empty when it opened.
  EXPECT_EQ(script.Shown(), (std::vector<int32_t>{200, 200}));
}

TEST_F(ScriptedDialogs, DialogsNestAndDisabledButtonsDoNothing) {
  script.Push([](Dialog& d) {
    d.EnableItem(kIdDlgOk, false);
    EXPECT_FALSE(d.PressByName("1"));
    // This press opens dialog 201, which uses up the second answer while this first one is still
    // running; afterwards the outer dialog is current again.
    EXPECT_TRUE(d.PressByName("More..."));  // the label as shown, without '&'
    EXPECT_EQ(Dialog::Current(), &d);
    EXPECT_TRUE(d.PressByName("2"));  // Cancel by its id
  });
  script.Push([](Dialog& inner) {
    EXPECT_EQ(Dialog::OpenDialogs().size(), 2u);
    EXPECT_EQ(inner.Id(), 201);
    inner.Press(kIdDlgOk);
  });
  NameDialog d;
  EXPECT_EQ(d.DoModal(), kIdDlgCancel);
  EXPECT_EQ(d.innerResult, kIdDlgOk);
}

// With neither a script nor a desktop nobody can answer: Cancel at once.
TEST(AfxDialog, WithoutABackEndADialogIsCancelled) {
  plat::EventScript events;
  NameDialog d;
  EXPECT_EQ(d.DoModal(), kIdDlgCancel);
  EXPECT_EQ(Dialog::Current(), nullptr);
}

TEST(AfxDialog, FileFiltersSplitInPairs) {
  const auto f = plat::afx::ParseFileFilters("Game File (*.vs)|*.vs|Text (*.txt)|*.txt;*.text|All|*.*|");
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].first, "Game File (*.vs)");
  EXPECT_EQ(f[1].second, "*.txt;*.text");
  EXPECT_EQ(f[2].second, "*.*");
  // A name without a pattern after it is dropped, so only Odd with *.a remains.
  EXPECT_EQ(plat::afx::ParseFileFilters("Odd|*.a|Lonely").size(), 1u);
}

TEST_F(ScriptedDialogs, FileDialogListsTheFilesOfTheChosenFilterBelowItsRoot) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(::testing::TempDir()) / "afx_files";
  // Leftovers of an aborted run would change the file lists and make create_symlink throw.
  fs::remove_all(root);
  fs::create_directories(root / "scenes" / "deep");
  for (const char* name : {"a.vs", "notes.txt", "scenes/b.VS", "scenes/deep/c.vs", "readme"}) {
    std::ofstream(root / name) << "x";
  }
  fs::create_symlink(root / "a.vs", root / "link.vs");
  plat::afx::FileDialog dialog(root.string(), "Game File (*.vs)|*.vs|Text File (*.txt)|*.txt|All Files (*.*)|*.*|",
                               "old.vs");
  script.Push([&](Dialog& d) {
    EXPECT_EQ(d.GetItemText(plat::afx::FileDialog::kFileName), "old.vs");
    // The match ignores case, goes down into subfolders and gives paths relative to the root;
    // link.vs fits the pattern but is left out.
    EXPECT_EQ(dialog.Files(), (std::vector<std::string>{"a.vs", "scenes/b.VS", "scenes/deep/c.vs"}));
    EXPECT_TRUE(d.Press(kIdDlgOk));  // "old.vs" is not there: stays open
    EXPECT_TRUE(d.IsOpen());
    EXPECT_TRUE(d.Pick(plat::afx::FileDialog::kFilterChoice, 2));
    EXPECT_EQ(dialog.Files().size(), 5u);  // every regular file, the link not
    EXPECT_TRUE(d.Pick(plat::afx::FileDialog::kFilterChoice, 0));
    EXPECT_TRUE(d.Pick(plat::afx::FileDialog::kFileList, 1));
    EXPECT_EQ(d.GetItemText(plat::afx::FileDialog::kFileName), "scenes/b.VS");
    d.Press(kIdDlgOk);
  });
  EXPECT_EQ(dialog.DoModal(), kIdDlgOk);
  EXPECT_EQ(dialog.PathName(), root.string() + "/scenes/b.VS");
  fs::remove_all(root);
}

}  // namespace
