/*
 * Checks the parsing of a tab-separated message catalogue and the formatting of texts with
 * numbered inserts. Parsing yields a catalogue to query by id or key and to release with
 * MessagesFree, while refused lines go into a list of problems and do not stop the rest.
 * Formatting takes a text and typed values and writes the result to a string. The tests preset
 * that string before calls that must fail, to show that a failure leaves it unchanged.
 */
#include "platform/messages/messages.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageCatalog, ParsesEscapesAndRefusesBadLines) {
  const std::string text =
      "# comment\n"
      "\n"
      "10\tHELLO\tHello\\tthere\\r\\n\r\n"
      "11\t\tNo key \\\\ here\n"
      "12\tTABS\tkeeps\ta raw tab\n"
      "0\tZERO\tbad id\n"
      "x\tBAD\tbad id\n"
      "13\tESC\tbad \\q escape\n"
      "10\tAGAIN\trepeated id\n"
      "14\tHELLO\trepeated key\n"
      "15 no tabs\n"
      "99999999999\tBIG\ttoo big\n"
      "16\tEMPTY\t\n";
  std::vector<std::string> problems;
  plat::MessageCatalog* cat = plat::MessagesParse(text, "m.txt", &problems);
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(plat::MessagesCount(cat), 3u);
  // The escaped \r\n stays in the text, while the real CR LF that ends the line is removed.
  EXPECT_EQ(*plat::MessagesText(cat, 10), "Hello\tthere\r\n");
  EXPECT_EQ(*plat::MessagesText(cat, 11), "No key \\ here");
  EXPECT_EQ(*plat::MessagesText(cat, 12), "keeps\ta raw tab");
  EXPECT_EQ(plat::MessagesIdOf(cat, "HELLO"), 10);
  EXPECT_EQ(plat::MessagesIdOf(cat, "hello"), 0);  // keys are exact
  // Message 11 has an empty key, yet looking up an empty key finds nothing: 0 means not found, and
  // no message can have that id.
  EXPECT_EQ(plat::MessagesIdOf(cat, ""), 0);
  EXPECT_EQ(plat::MessagesText(cat, 13), nullptr);
  ASSERT_EQ(problems.size(), 8u);
  EXPECT_EQ(problems[0], "m.txt:6: bad message id");
  EXPECT_EQ(problems[4], "m.txt:10: repeated message key");
  plat::MessagesFree(cat);
  EXPECT_EQ(plat::MessagesLoad("/no/such/messages.txt"), nullptr);
}

TEST(MessageFormat, InsertsAndEscapes) {
  std::string out;
  // With no values given only the escapes act: %n becomes CR LF, %0 ends the text, an unknown
  // letter loses its percent sign, and a lone percent at the end stays.
  const struct {
    const char* text;
    const char* expected;
  } plain[] = {
      {"100%% sure%n", "100% sure\r\n"},
      {"cut here%0 not shown", "cut here"},
      {"odd %. and %! and %x", "odd . and ! and x"},
      {"trailing %", "trailing %"},
  };
  for (const auto& c : plain) {
    ASSERT_TRUE(plat::MessageFormat(&out, c.text)) << c.text;
    EXPECT_EQ(out, c.expected) << c.text;
  }

  ASSERT_TRUE(plat::MessageFormat(&out, "%2 before %1, %1 again", "one", "two"));
  EXPECT_EQ(out, "two before one, one again");
  // The part between exclamation marks is a printf conversion: 03u pads 12 to 012, and -5s sets ab
  // to the left with three blanks after it.
  ASSERT_TRUE(plat::MessageFormat(&out, "Objective %1!d! of %2!03u!: %3!-5s!|", 7, 12u, "ab"));
  EXPECT_EQ(out, "Objective 7 of 012: ab   |");
  ASSERT_TRUE(plat::MessageFormat(&out, "%1!x!/%2!lld!/%3!c!", 255, -5LL, 'Z'));
  EXPECT_EQ(out, "ff/-5/Z");
  // Two digits are read as one number, so %10 is the tenth value, j, and not the first one
  // followed by a 0.
  ASSERT_TRUE(plat::MessageFormat(&out, "%10 then %1", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j"));
  EXPECT_EQ(out, "j then a");
  ASSERT_TRUE(plat::MessageFormat(&out, "%123", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "L"));
  EXPECT_EQ(out, "L3");  // two digits at most
  ASSERT_TRUE(plat::MessageFormat(&out, "[%1]", static_cast<const char*>(nullptr)));
  EXPECT_EQ(out, "[(null)]");

  out = "kept";
  EXPECT_FALSE(plat::MessageFormat(&out, "%1!n!", 1));  // no writing conversions
  EXPECT_FALSE(plat::MessageFormat(&out, "%1!d", 1));   // unclosed
  EXPECT_FALSE(plat::MessageFormat(&out, "%1!*d!", 1));
  EXPECT_EQ(out, "kept");

  // The plain form resolves the escapes but leaves inserts as they are written, format part
  // included.
  ASSERT_TRUE(plat::MessageFormatPlain("Hi %1!d! %2 100%%", &out));
  EXPECT_EQ(out, "Hi %1!d! %2 100%");
}

// The text comes from the catalogue, the values from the caller: the text can ask for inserts
// that were not given, of another kind, or of any width.
TEST(MessageFormat, TheTextCannotReadPastTheGivenInserts) {
  std::string out;
  // Only the value 7 is passed. Inserts numbered above 1 stay in the output as written, and the c
  // conversion turns 7 into the character with that code, \a.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"%1 of %2!s! and %3!d!", "7 of %2!s! and %3!d!"},  // only one value given
      {"[%1!5d!][%1!c!][%1!lld!]", "[    7][\a][7]"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(plat::MessageFormat(&out, c.text, 7)) << c.text;
    EXPECT_EQ(out, c.expected) << c.text;
  }
  // The same 32 bits print as ffffffff under x and as -1 under d. Where the kind does not match,
  // the width is dropped as well: -2 under 4s is not padded.
  ASSERT_TRUE(plat::MessageFormat(&out, "%1!d!|%2!x!|%3!4s!|%2!d!", "str", 4294967295u, -2));
  EXPECT_EQ(out, "str|ffffffff|-2|-1");  // a string for %d, a number for %s: shown plainly
  out = "kept";
  EXPECT_FALSE(plat::MessageFormat(&out, "%1!9999d!", 5));  // a text must not size its output
  EXPECT_FALSE(plat::MessageFormat(&out, "%1!.1000s!", "x"));
  const plat::MessageArg five(5);
  // The length of 6 is given explicitly because a string_view made from the bare literal would end
  // at the embedded NUL, after the first exclamation mark.
  EXPECT_FALSE(plat::MessageFormatArgs(std::string_view("%1!\0d!", 6), &five, 1, &out));  // no flag
  EXPECT_EQ(out, "kept");
}

}  // namespace
