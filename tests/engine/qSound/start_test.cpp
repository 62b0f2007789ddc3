// Start-up, the API mode and the sound definitions.
#include <cstdio>

#include "tests/engine/qSound/sound_fixture.h"

namespace sndtest {
namespace {

// a.wav is not written anywhere: the tests using this text open the module but load no set, so the
// file is not needed.
const char* const kSimple = R"({ SYNTAX 2 SETS { COMMON { { beep a.wav } } } })";

TEST_F(SoundTest, ThreeDModeWithoutADeviceFallsBackToTheMixer) {
  Definitions(kSimple);
  // Replaces the recorder chosen by SetUp, and has to come before Open, which looks for the
  // device.
  plat::snd3dSelectBackEnd(plat::Snd3DBackEnd::kUnavailable);
  // Capture starts after the definitions are in place, so the exact comparison covers just what
  // opening prints.
  testing::internal::CaptureStdout();
  EXPECT_EQ(Open(1), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "A3D: Not registered in the registration database.\n");
  EXPECT_EQ(qSndGetApi(), 0);
  EXPECT_EQ(qSndGetSetCount(), 1);
}

// Walks through the states in order: not initialised, open, closed but still initialised, open in
// the other mode, shut down. Each refused call returns 0 and must leave the state as it was.
TEST_F(SoundTest, ModeChangesOnlyWhileClosedAndOpenRefusesTwice) {
  Definitions(kSimple);
  EXPECT_EQ(qSndOpen(nullptr, "sounds.qrd"), 0);  // not initialised
  ASSERT_EQ(Open(0), 1);
  EXPECT_EQ(qSndOpen(nullptr, "sounds.qrd"), 0);
  EXPECT_EQ(qSndSetApi(1), 0);
  EXPECT_EQ(qSndGetApi(), 0);
  EXPECT_EQ(qSndInit(nullptr), 0);
  // Closing the device does not undo qSndInit, so the mode can change and the module can open
  // again without a new init.
  EXPECT_EQ(qSndCloseDevice(), 1);
  EXPECT_EQ(qSndCloseDevice(), 0);
  EXPECT_EQ(qSndSetApi(1), 1);
  EXPECT_EQ(qSndOpen(nullptr, nullptr), 1);  // the definitions stay loaded: re-read into new sets
  EXPECT_EQ(qSndGetApi(), 1);
  EXPECT_EQ(qSndGetSetCount(), 1);
  qSndShutdown();
  EXPECT_EQ(qSndIsStarted(), 0);
  EXPECT_EQ(qSndInit(nullptr), 1);  // the shutdown made the module startable again
}

TEST_F(SoundTest, MissingDefinitionsLeaveTheDeviceOpenWithNoSets) {
  Definitions(kSimple);
  qSndInit(nullptr);
  // A result of 0 here does not mean closed: the device is open and lookups simply find nothing.
  EXPECT_EQ(qSndOpen(nullptr, "other.qrd"), 0);
  EXPECT_EQ(qSndIsOpen(), 1);
  EXPECT_EQ(qSndGetSetCount(), 0);
  EXPECT_EQ(qSndFind("beep"), nullptr);
}

TEST_F(SoundTest, SyntaxTwoEntries) {
  Definitions(R"({ SYNTAX 2 SPEED_OF_SOUND 300 SETS { S {
      { range r.wav RANGE { 10 20.5 } }
      { loud l.wav VOLUME 1.7 LOOPED }
      { quiet q.wav VOLUME -0.2 A3DDIST 2 }
      { flags f.wav VOICE FREQUENCY HARDWARE PURGEABLE "3D" HIGH hi.wav LOW { 8000 8 1 } }
      { lonely }
      { } } } })");
  ASSERT_EQ(Open(), 1);
  EXPECT_FLOAT_EQ(qSndGetSpeedOfSound(), 300.0f);
  const qSndSet* set = SetNamed("S");
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->count, 4);  // the entries without name or file are skipped
  // RANGE alone is enough to set the 3D flag.
  const qSndSound& range = set->sounds[0];
  EXPECT_EQ(range.flags, u32(QSND_3D));
  EXPECT_FLOAT_EQ(range.minDistance, 10.0f);
  EXPECT_FLOAT_EQ(range.maxDistance, 20.5f);
  // Volumes are held to 0 to 1: 1.7 becomes 1 and, below, -0.2 becomes 0.
  EXPECT_FLOAT_EQ(set->sounds[1].volume, 1.0f);
  EXPECT_EQ(set->sounds[1].flags, u32(QSND_LOOPED));
  EXPECT_FLOAT_EQ(set->sounds[2].volume, 0.0f);
  EXPECT_FLOAT_EQ(set->sounds[2].a3dDistanceScale, 2.0f);
  const qSndSound& f = set->sounds[3];
  EXPECT_EQ(f.flags, u32(QSND_VOICE | QSND_FREQUENCY | QSND_HARDWARE | QSND_PURGEABLE | QSND_3D));
  EXPECT_STREQ(f.high.file, "hi.wav");
  // HIGH names a file, which leaves its rate at 0; LOW gives a format instead and takes its rate
  // from the first number; MED is not given and keeps 22050.
  EXPECT_EQ(f.high.rate, 0);
  EXPECT_EQ(f.med.rate, 22050);
  EXPECT_EQ(f.low.rate, 8000);
  EXPECT_FLOAT_EQ(f.minDistance, 50.0f);
  EXPECT_FLOAT_EQ(f.maxDistance, 400.0f);
  EXPECT_FLOAT_EQ(f.minFrequency, 20000.0f);
  EXPECT_FLOAT_EQ(f.maxFrequency, 90000.0f);
  EXPECT_FLOAT_EQ(f.a3dDistanceScale, 1.0f);
}

// Without a SYNTAX entry the older form applies: name, file, volume, looped, 3D, purgeable, then
// the range as two numbers.
TEST_F(SoundTest, SyntaxOneEntriesArePositional) {
  Definitions(R"({ SETS { S {
      { both b.wav 0.5 TRUE TRUE TRUE 10 20 }
      { one o.wav 0.25 TRUE FALSE TRUE 10 }
      { plain p.wav FALSE TRUE }
      { short s.wav 0.75 } } } })");
  ASSERT_EQ(Open(), 1);
  const qSndSet* set = SetNamed("S");
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->count, 4);
  const qSndSound* s = set->sounds;
  EXPECT_FLOAT_EQ(s[0].volume, 0.5f);
  EXPECT_EQ(s[0].flags, u32(QSND_LOOPED | QSND_3D | QSND_PURGEABLE));
  EXPECT_FLOAT_EQ(s[0].minDistance, 10.0f);
  EXPECT_FLOAT_EQ(s[0].maxDistance, 20.0f);
  // The distance scale is 0 here, while an entry of syntax 2 that names none gets 1.
  EXPECT_FLOAT_EQ(s[0].a3dDistanceScale, 0.0f);
  EXPECT_EQ(s[1].flags, u32(QSND_LOOPED | QSND_PURGEABLE));
  EXPECT_FLOAT_EQ(s[1].minDistance, 50.0f);  // one trailing number: the default range
  EXPECT_FLOAT_EQ(s[1].maxDistance, 400.0f);
  // The volume may be left out: a flag straight after the file means level 1, so FALSE is read as
  // looped and TRUE as 3D.
  EXPECT_FLOAT_EQ(s[2].volume, 1.0f);
  EXPECT_EQ(s[2].flags, u32(QSND_3D));
  EXPECT_FLOAT_EQ(s[3].volume, 0.75f);
  EXPECT_EQ(s[3].flags, 0u);
  EXPECT_EQ(s[3].high.rate, 44100);
}

TEST_F(SoundTest, SetsOutOfPairsAndUnknownSyntaxReadNothingBadly) {
  // LONE has a number where its list should be, and one list has no name. Reading in fixed pairs
  // would take that list for a name and lose B; the reader must find its place again.
  Definitions(R"({ SYNTAX 2 SETS { LONE 12 A { { a a.wav } } { { x x.wav } } B { { b b.wav } } } })");
  ASSERT_EQ(Open(), 1);
  ASSERT_EQ(qSndGetSetCount(), 2);
  EXPECT_STREQ(qSndGetSet(0)->name, "A");
  EXPECT_STREQ(qSndGetSet(1)->name, "B");
  EXPECT_EQ(qSndGetSet(2), nullptr);
  // Definitions writes to the same archive path each time, so the module and the open archive are
  // closed before the second text is written.
  qSndShutdown();
  qRdrCloseArchives(1);
  Definitions(R"({ SYNTAX 3 SETS { A { { a a.wav } } } })");
  // An unknown syntax number does not fail the open; it just yields no sets.
  ASSERT_EQ(Open(), 1);
  EXPECT_EQ(qSndGetSetCount(), 0);
}

}  // namespace
}  // namespace sndtest
