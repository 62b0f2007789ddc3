// The new-game panel's number fields and step buttons: what they accept and how they clamp.
#include <gtest/gtest.h>

#include "game/mp_screens_fields.h"

namespace {

TEST(NumberField, ReadingClampsAndWritesBackAndAnEmptyFieldIsItsMinimum) {
  struct Row {
    const char* text;
    int32 value;
    const char* after;
  } rows[] = {{"999", 360, "360"}, {"", 5, "5"}, {"4", 5, "5"}, {"0015", 15, "15"}, {"360", 360, "360"}};
  for (const Row& r : rows) {
    CQNumberField time(4, 5, 360);
    time.SetText(r.text);
    EXPECT_EQ(time.GetValue(), r.value) << r.text;
    EXPECT_STREQ(time.GetText(), r.after) << r.text;
  }
}

TEST(NumberField, TakesDigitsAndEditingKeysOnlyAndEnterCommits) {
  CQNumberField kills(2, 1, 99);
  for (int32 ch : {'7', 'x', '-', '.', ' ', '4', '5'}) kills.OnChar(ch);  // the third digit does not fit
  EXPECT_STREQ(kills.GetText(), "74");
  kills.OnChar(8);
  kills.OnChar(8);
  EXPECT_STREQ(kills.GetText(), "");
  kills.OnChar(13);  // Enter: the empty field becomes the minimum
  EXPECT_STREQ(kills.GetText(), "1");
  kills.SetRange(2, 99);  // the race world's laps
  EXPECT_EQ(kills.GetValue(), 2);
}

TEST(StepButton, StepsWithinTheRangeAfterCommittingWhatWasTyped) {
  CQNumberField time(4, 5, 360);
  CQStepButton up(&time, 1), down(&time, -1);
  time.SetText("999");
  up.OnClick();
  EXPECT_STREQ(time.GetText(), "360");
  down.OnClick();
  EXPECT_STREQ(time.GetText(), "359");
  time.SetText("5");
  down.OnClick();
  EXPECT_STREQ(time.GetText(), "5");
}

}  // namespace
