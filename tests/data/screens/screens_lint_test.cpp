// The lint of screen definitions on small cases, then on every screen-definition source under
// data/ and the toolkit's fixtures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "tests/support/gui_lint.h"
#include "tests/support/support.h"
#include "tools/qrdc/qrd_text.h"

namespace {

// Returns the lint's problems for one definition, an empty list when there are none. A text that
// does not parse fails the running case with the parser's own message; the check is an EXPECT
// because a fatal assertion may stand only in a function that returns void.
std::vector<std::string> Lint(const std::string& text) {
  std::string error;
  qRdrNode* tree = QrdParseText(text, "case", &error);
  EXPECT_NE(tree, nullptr) << error;
  std::vector<std::string> out = ktest::LintScreenTree(tree);
  qRdrFree(tree);
  return out;
}

// The whole list is compared, so the number, order and wording of the problems all count. One slip
// can give two of them: with ROLLOVER ahead of BITMAP { b }, the bitmap is reported once for its
// place and once because the look-up meets { c } first. In the same way LABEL { BACK ... } hides a
// button BACK that comes after it.
TEST(ScreenLint, FindsTheLookupsThatBindAnotherValue) {
  struct Case {
    const char* what;
    const char* text;
    std::vector<std::string> problems;
  } cases[] = {
      {"own keys first, align words and plain texts",
       "{ S { FONTS { { 1 Arial 12 { 1 2 3 } 0 500 CENTER } } BACKGROUND_TEXT { { Hello 1 2 1 } }"
       " BUTTONS { OK { BITMAP { b } LABEL { Ok 1 1 1 } ROLLOVER { BITMAP { c } } } } } }",
       {}},
      {"a rollover before the button's own bitmap",
       "{ S { BUTTONS { OK { ROLLOVER { BITMAP { c } } BITMAP { b } } } } }",
       {"S/BUTTONS/OK/BITMAP: an own key after a nested entry",
        "S/BUTTONS/OK/BITMAP: the look-up finds a nested entry's value"}},
      {"no bitmap of its own: the rollover's would be taken",
       "{ S { BUTTONS { OK { LABEL { Ok 0 0 1 } ROLLOVER { BITMAP { c } } } } } }",
       {"S/BUTTONS/OK/BITMAP: the look-up finds a nested entry's value"}},
      {"a label naming a later button",
       "{ S { BUTTONS { OK { LABEL { BACK 0 0 1 } } BACK { BITMAP { b } } } } }",
       {"S/BUTTONS/OK/LABEL: the value \"BACK\" names a button or primitive",
        "S/BUTTONS/BACK: the name's look-up finds another value first"}},
      {"a key word as a label text and as an image name",
       "{ S { BUTTONS { OK { BITMAP { SOUND } LABEL { POSITION 0 0 1 } } } } }",
       {"S/BUTTONS/OK/BITMAP: the value \"SOUND\" is a key word",
        "S/BUTTONS/OK/LABEL: the value \"POSITION\" is a key word",
        "S/BUTTONS/OK/POSITION: the look-up finds a nested entry's value"}},
      {"a radio group looks up only its options, each a definition",
       "{ S { BUTTONS { G { RADIO { { BITMAP { b } MOUSERECT { 1 2 3 4 } } { BITMAP { c } } } } } } }", {}},
      {"a cycle without a picture of its own would take an item's",
       "{ S { BUTTONS { C { CYCLE { { TEXT { On 0 0 1 } BITMAP { on } } } } } } }",
       {"S/BUTTONS/C/BITMAP: the look-up finds a nested entry's value"}},
      {"a section's own list after its buttons",
       "{ S { BUTTONS { OK { BITMAP { b } } } FONTS { } } }", {"S/FONTS: an own key after a nested entry"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Lint(c.text), c.problems);
  }
}

TEST(ScreenLint, EveryShippedDefinitionPasses) {
  int checked = 0;
  for (const char* folder : {"data", "tests/fixtures/gui"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ktest::SourceDir() / folder)) {
      const std::string path = entry.path().string();
      // The ending is 8 characters long. The size test must come first, since size() - 8 is
      // unsigned and would wrap round for a shorter path, and compare() throws on a start beyond
      // the end.
      if (!entry.is_regular_file() || path.size() < 8 || path.compare(path.size() - 8, 8, ".qrd.txt") != 0) continue;
      std::string text, error;
      ASSERT_TRUE(plat::ReadWholeFile(path, &text)) << path;
      qRdrNode* tree = QrdParseText(text, path, &error);
      ASSERT_NE(tree, nullptr) << error;
      // Other files with this ending only have to parse; they are not linted or counted.
      if (ktest::IsScreenDefinition(tree)) {
        ++checked;
        EXPECT_EQ(ktest::LintScreenTree(tree), std::vector<std::string>{}) << path;
      }
      qRdrFree(tree);
    }
  }
  // Without this the test would also pass when the walk finds no screen definition at all.
  EXPECT_GE(checked, 1);
}

}  // namespace
