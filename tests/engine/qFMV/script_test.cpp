// Movie scripts: what fmv.qrd's items become, a fade over a loaded picture, an AVI on a slow
// clock, keys that skip or do not, and the blocking play.
#include "tests/engine/qFMV/fmv_fixture.h"

namespace fmvtest {
namespace {

using Script = FmvTest;

// Walks the list from head, so an empty script counts 0.
int32 Actions(const CFmvScript& s) {
  int32 n = 0;
  for (const CFmvAction* a = s.head; a; a = a->next) ++n;
  return n;
}

TEST_F(Script, ItemsBecomeActions) {
  Definitions(R"({
    FMV_PATH %DIR%
    EXACT { { wait 1.0 } { WAIT 0.0 } }
    BROKEN { { WAIT 0.0 } 5 { WAIT 0.0 } }
    BETWEEN { { WAIT 0.0 } { NOSUCH 1 } { BLURH 2 } }
    INTWAIT { { WAIT 2 } }
    EVERY { { SHOWIMAGE a } { BLITIMAGE b 3 4 } { LOADIMAGE c } { FADEIN { 1 2 3 } 1.0 0.5 } { FADEOUT { 1 2 3 } 2.0 1.0 }
            { PLAYAVI m.avi 1 } { PLAYMCI m.mpg } { BLUR 1 } { BLURV 3 } { PLAYSOUND beep } { PLAYAVI } }
  })");
  struct Case {
    const char* tag;
    int32 result, actions;
  };
  // The result counts items read, not actions made. EXACT reads two but makes one, as the
  // lower-case wait is no known word; NOSUCH in BETWEEN is counted and passed over in the same
  // way. The bare 5 in BROKEN turns the result to 0, yet one action stays in the list. A missing
  // tag also gives 0, with no actions.
  const Case cases[] = {{"EXACT", 2, 1}, {"BROKEN", 0, 1}, {"BETWEEN", 3, 2}, {"INTWAIT", 1, 1}, {"EVERY", 11, 10}, {"NONE", 0, 0}};
  for (const Case& c : cases) {
    Reports().clear();
    CFmvScript s;
    EXPECT_EQ(s.Load("fmv.qrd", c.tag), c.result) << c.tag;
    EXPECT_EQ(Actions(s), c.actions) << c.tag;
    // Holds for NONE as well: FMV_PATH is taken from the file even when the tag is not found.
    EXPECT_EQ(s.moviePath, Dir());
    if (std::string(c.tag) == "BROKEN") {
      EXPECT_TRUE(Reported("Error in parsing fmv actions:  file=fmv.qrd, tag=BROKEN"));
    }
    if (std::string(c.tag) == "NONE") {
      EXPECT_EQ(s.Start(0.0), 0) << "an empty script does not start";
    }
  }
  // The arguments by their types: an int where a float belongs is read by its bits (about 0).
  CFmvScript wait;
  wait.Load("fmv.qrd", "INTWAIT");
  auto* w = dynamic_cast<CFmvWaitAction*>(wait.head);
  ASSERT_NE(w, nullptr);
  // The int 2 read as float bits is 2 * 2^-149, about 2.8e-45. Both bounds are needed: a converted
  // 2.0 fails this one, a plain zero the next.
  EXPECT_LT(w->seconds, 1e-30f);
  EXPECT_GT(w->seconds, 0.0f);
  CFmvScript every("fmv.qrd", "EVERY");
  // The casts below rely on the order of EVERY: one step on is BLITIMAGE, three steps FADEIN, five
  // steps the PLAYAVI with a file name.
  CFmvAction* a = every.head;
  auto* blit = dynamic_cast<CFmvImageAction*>(a->next);
  ASSERT_NE(blit, nullptr);
  EXPECT_EQ(blit->atPosition, 1);
  EXPECT_EQ(blit->destination.left, 3);
  EXPECT_EQ(blit->destination.top, 4);
  auto* fade = dynamic_cast<CFmvFadeAction*>(a->next->next->next);
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->direction, -1);
  EXPECT_EQ(fade->colour, qVidPackRGB(1, 2, 3));
  EXPECT_FLOAT_EQ(fade->maxTint, 0.5f);
  auto* avi = dynamic_cast<CFmvAviAction*>(a->next->next->next->next->next);
  ASSERT_NE(avi, nullptr);
  EXPECT_EQ(avi->streamAudio, 1);
  EXPECT_EQ(avi->moviePath, Dir() + "\\m.avi");

  // A sound name longer than the old fixed field is kept whole.
  const std::string longName(60, 's');
  // Closes the first fmv.qrd, so that the one written next is the one found.
  qRdrCloseArchives(1);
  Definitions("{ LONG { { PLAYSOUND " + longName + " } } }");
  CFmvScript sounds("fmv.qrd", "LONG");
  auto* sound = dynamic_cast<CFmvSoundAction*>(sounds.head);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->name, longName);
  sound->Start(0.0);
  // The FMV set holds only beep, so the long name finds no sound and Start leaves the voice null.
  EXPECT_EQ(sound->voice, nullptr);

  qRdrCloseArchives(1);
  CFmvScript missing;
  // A missing file gives -1, unlike a missing tag, which gives 0.
  EXPECT_EQ(missing.Load("fmv.qrd", "EXACT"), -1);
  EXPECT_TRUE(Reported("Failed to find FMV definitions (fmv.qrd)"));
}

TEST_F(Script, AFadeInShowsTheLoadedPicture) {
  ktest::GuiPicture still;
  still.name = "still";
  still.width = 640;
  still.height = 480;
  still.colour = 0xF800;
  ASSERT_TRUE(ktest::WriteImageArchive(Path("image.qbd"), {still}));
  Definitions("{ IMAGE_PATH %DIR% INTRO { { LOADIMAGE still } { FADEIN { 0 0 0 } 1.0 1.0 } } }");
  CFmvScript s("fmv.qrd", "INTRO");
  ASSERT_EQ(s.Start(0.0), 1);
  const int32 framesBefore = Display()->framesShown();
  EXPECT_EQ(s.Tick(0.0), 1);  // the picture goes into the back buffer, unseen; the fade starts
  EXPECT_EQ(Display()->framesShown(), framesBefore);
  struct Step {
    double at;
    uint32_t redAtLeast, redAtMost;
  };
  // The fade starts at 0.0 and lasts one second from full black. The picture's red is 31, so
  // halfway about 15 is due and at 0.9 about 28; the ranges leave room for rounding.
  for (const Step& st : {Step{0.0, 0, 0}, Step{0.5, 12, 19}, Step{0.9, 26, 31}}) {
    EXPECT_EQ(s.Tick(st.at), 1);
    // The top five bits of a 565 pixel are its red, 0 to 31.
    const uint32_t red = ShownPixel(320, 240) >> 11;
    EXPECT_GE(red, st.redAtLeast) << st.at;
    EXPECT_LE(red, st.redAtMost) << st.at;
  }
  // The tick that ends the last action still returns 1; only the next one returns 0.
  EXPECT_EQ(s.Tick(1.2), 1);  // the fade ends
  EXPECT_EQ(s.Tick(1.2), 0);
  EXPECT_EQ(ShownPixel(320, 240), 0xF800);
}

TEST_F(Script, AnAviOnASlowClockSkipsFramesWithoutDecodingAgain) {
  moviegen::AviLayout layout;
  layout.frames = 15;
  layout.width = 64;
  layout.height = 48;
  WriteMovie("m.avi", layout);
  Definitions("{ FMV_PATH %DIR% M { { PLAYAVI m.avi } } }");
  CFmvScript s("fmv.qrd", "M");
  ASSERT_EQ(s.Start(10.0), 1);
  auto* avi = dynamic_cast<CFmvAviAction*>(s.current);
  ASSERT_NE(avi, nullptr);
  struct Step {
    double now;
    int64_t decodes;
    int32_t shown;
  };
  // Times count from the start at 10.0. The expected pictures fit 15 frames a second: 0.7 s gives
  // 10.5, so frame 10. Reaching it from frame 0 costs one decode, not ten, and a tick within the
  // same frame costs none.
  const Step steps[] = {{10.0, 1, 0}, {10.03, 1, 0}, {10.7, 2, 10}, {10.72, 2, 10}};
  for (const Step& st : steps) {
    EXPECT_EQ(s.Tick(st.now), 1) << st.now;
    ASSERT_NE(avi->stream, nullptr) << st.now;
    EXPECT_EQ(avi->stream->decodes(), st.decodes) << st.now;
    EXPECT_EQ(NumberOf(ShownPixel, 64), st.shown) << st.now;
  }
  EXPECT_EQ(s.Tick(10.95), 1);  // the last frame is shown, and the movie is over
  EXPECT_EQ(NumberOf(ShownPixel, 64), 14);
  EXPECT_EQ(s.current, nullptr);
  EXPECT_EQ(s.Tick(11.0), 0);
  // A frame so slow that it jumps over the end ends the movie too.
  s.End(0);
  // End has rewound the script, so the same actions can be started again.
  ASSERT_EQ(s.Start(20.0), 1);
  EXPECT_EQ(s.Tick(20.0), 1);
  EXPECT_EQ(s.Tick(25.0), 1);
  EXPECT_EQ(s.current, nullptr);
  // Five seconds in lies far beyond frame 14, so that tick draws nothing and frame 0 stays on the
  // screen.
  EXPECT_EQ(NumberOf(ShownPixel, 64), 0);
}

TEST_F(Script, KeysSkipOnlyASkippableScript) {
  Definitions("{ K { { PLAYSOUND beep } { WAIT 10.0 } } }");
  const int32 shift = 0x2A, space = 0x39;
  {
    CFmvScript s("fmv.qrd", "K");
    s.skippable = 0;
    ASSERT_EQ(s.Start(0.0), 1);
    EXPECT_EQ(s.Tick(0.0), 1);
    // Read after the first tick, so that the comparison below covers the second tick alone.
    const int polls = input_.polls();
    input_.Key(0, uint32_t(space), true);
    EXPECT_EQ(s.Tick(0.1), 1);
    EXPECT_EQ(input_.polls(), polls) << "input is not polled";
    EXPECT_EQ(qInKbdGetKeyPress(), space) << "the key is left for others";
  }
  CFmvScript s("fmv.qrd", "K");
  // Skippable is not set here: a script can be skipped unless told otherwise.
  ASSERT_EQ(s.Start(0.0), 1);
  EXPECT_EQ(s.Tick(0.0), 1);
  auto* sound = dynamic_cast<CFmvSoundAction*>(s.head);
  ASSERT_NE(sound, nullptr);
  ASSERT_EQ(qSndVoiceIsPlaying(sound->voice), 1);
  input_.Key(0, uint32_t(shift), true);  // a modifier alone skips nothing
  EXPECT_EQ(s.Tick(0.1), 1);
  input_.Key(0, uint32_t(space), true);
  // The wait has almost ten seconds left, so the 0 can only come from the key. The skip clears
  // current but keeps the list, which is why sound can still be read and End can go back to head.
  EXPECT_EQ(s.Tick(0.2), 0);
  EXPECT_EQ(s.current, nullptr);
  EXPECT_EQ(qSndVoiceIsPlaying(sound->voice), 0) << "a skip stops every sound";
  EXPECT_EQ(s.End(0), 1);
  EXPECT_EQ(s.current, s.head) << "rewound for another play";
}

TEST_F(Script, PlayBlocksUntilTheEnd) {
  Definitions("{ B { { WAIT 0.25 } { BLUR 2 } { BLURV 1 } } }");
  plat::EventScript events;
  CFmvScript s("fmv.qrd", "B");
  // The fixture's clock is manual, so the 250 ms of the wait pass on that clock, not in real time.
  const uint32_t before = plat::ClockMilliseconds();
  EXPECT_EQ(s.Play(0), 1);
  EXPECT_GE(plat::ClockMilliseconds() - before, 250u);
  EXPECT_EQ(s.current, s.head);
  // The menus blur the screen behind them with an action of their own.
  CFmvBlurAction blur(3, 1);
  // Run needs no script around it and comes back only when no updates are left.
  blur.Run();
  EXPECT_EQ(blur.updatesLeft, 0);
}

}  // namespace
}  // namespace fmvtest
