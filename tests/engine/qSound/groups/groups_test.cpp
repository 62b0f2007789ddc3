// Sound groups through the real module on the null mixer, advanced by the real scene update:
// what each frame plays, when an instance ends, the reading of SOUND_GROUPS, the choice by
// weight and the update node's life.
#include <algorithm>
#include <cstring>

#include "platform/random/random.h"
#include "qClass/qclass.h"
#include "qError/qerror.h"
#include "tests/engine/qSound/sound_fixture.h"

namespace sndtest {
namespace {

constexpr uint32_t kFrameMs = 125;  // a frame: an eighth of a second, exact in float
constexpr float kFrame = 0.125f;

std::vector<std::string>* g_reports = nullptr;
void Collect(int32, const char*, int32, const std::string& text) {
  if (g_reports != nullptr) g_reports->push_back(text);
}

class GroupTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    for (const char* name : {"a", "b", "c"}) WriteFile(std::string(name) + ".wav", Tone(440, 441));  // 20 ms
    ASSERT_EQ(vwNodeArrayInit(), 0);
    g_reports = &reports_;
    qErrSetSink(Collect);
  }
  void TearDown() override {
    qErrSetSink(nullptr);
    g_reports = nullptr;
    SoundTest::TearDown();
    vwNodeArrayFree();
  }
  // The sounds a, b and c (b and c positional), and the groups given.
  void Open(const std::string& groups) {
    Definitions("{ SYNTAX 2 SOUND_PATH %DIR% SETS { S { { a a.wav } { b b.wav RANGE { 50 400 } } "
                "{ c c.wav RANGE { 50 400 } } } } SOUND_GROUPS { " +
                groups + " } }");
    ASSERT_EQ(SoundTest::Open(), 1);
    ASSERT_EQ(qSndLoadSet("S"), 1);
  }
  // One frame of the scene update; the sounds that started in it (each is shorter than a frame),
  // as their names ("" for none).
  std::string Frame() {
    plat::ClockAdvance(kFrameMs);
    qFrameClock.frameTime = kFrame;
    vwListProcessActions();
    std::string heard;
    for (const char* name : {"a", "b", "c"}) {
      qSndSound* s = qSndFind(name);
      int32 playing = qSndVoiceIsPlaying(s->primaryVoice);
      for (int32 i = 0; i < s->duplicateCount; ++i) playing += qSndVoiceIsPlaying(s->duplicates[i]);
      heard += std::string(size_t(playing), name[0]);
    }
    return heard;
  }
  static qSndVoice* Start(const char* group) { return qSndPlay(qSndFind(group), 1.0f); }

  std::vector<std::string> reports_;
};

TEST_F(GroupTest, InstancesPlayTheirMembersOnTime) {
  const struct {
    const char* what;
    const char* groups;
    const char* timeline;  // per frame: the sound started, '.' for none
    int32 staleFrom;       // the frame in which the instance is retired
    int32 stopAfter = 0;   // the frame after which qSndStopVoice ends it
  } cases[] = {
      {"REPEAT 2 plays three times DELAY_REPEAT apart, lingers DELAY_TERMINATION and ends",
       "{ g REPEAT 2 DELAY_REPEAT 0.25 DELAY_TERMINATION 0.375 { a } }", "a..a..a.....", 11},
      {"REPEAT -1 repeats until stopped", "{ g REPEAT -1 DELAY_REPEAT 0.25 { a } }", "a..a..a..a....", 11, 10},
      {"a member with PLAY_COUNT 1 plays once beside an unlimited one",
       "{ g REPEAT 3 { a PLAY_COUNT 1 WEIGHT 99 } { b WEIGHT 1 } }", "a.b.b.b..", 8},
      {"members whose plays are used up end the instance",
       "{ g REPEAT -1 { a PLAY_COUNT 1 WEIGHT 99 } { b PLAY_COUNT 1.2 WEIGHT 1 } }", "a.b...", 5},
      {"a chain plays its links DELAY_PLAY apart", "{ g { { a DELAY_PLAY 0 } { b DELAY_PLAY 1.5 } } }",
       "a...........b..", 14},
      {"a NULL link is a silence", "{ g { { a } { NULL DELAY_PLAY 0.5 } { b } } }", "a...b..", 6},
      {"a member that is a group starts an instance of it", "{ inner { b } } { g REPEAT 1 { inner } }", ".b.b..", 4},
      {"dynamic weights that fall to 0 on the one member left still choose it",
       "{ g REPEAT 3 DYNAMIC_WEIGHTS 0 { a WEIGHT 99 } { b PLAY_COUNT 1 WEIGHT 1 } }", "a.b.a.a..", 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.groups);
    plat::RandomSeed(1);  // the first draw (41 of 32767) picks the member of weight 99
    qSndVoice* h = Start("g");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(qsnd::GroupInstanceState(h), 1);  // the start ran at once
    std::string timeline;
    int32 staleFrom = 0;
    for (int32 f = 1; f <= int32(std::strlen(c.timeline)); ++f) {
      const std::string heard = Frame();
      timeline += heard.empty() ? "." : heard;
      if (f == c.stopAfter) {
        EXPECT_EQ(qSndStopVoice(h), 0);
      }
      if (staleFrom == 0 && qsnd::GroupInstanceState(h) < 0) staleFrom = f;
    }
    EXPECT_EQ(timeline, c.timeline);
    EXPECT_EQ(staleFrom, c.staleFrom);
    EXPECT_TRUE(reports_.empty()) << reports_.front();
    qSndShutdown();
    qRdrShutdown();  // the next case's definitions replace the archive
    qRdrInit(nullptr);
  }
}

TEST_F(GroupTest, ReadsTheGrammarKeepingDefaultsForKeysOfTheWrongType) {
  Open("{ first 3 REPEAT 2.9 DELAY_REPEAT 1 DELAY_TERMINATION 0.5 DYNAMIC_WEIGHTS 7 PLAY_SOLO solo"
       "  { a WEIGHT 30 PLAY_COUNT 0 } { b WEIGHT 70 DELAY_PLAY 0.25 PLAY_COUNT 2.5 } }"
       "{ flat { a } { b WEIGHT 0 } { c WEIGHT 50 } DYNAMIC_WEIGHTS -1 }"
       "{ typo DELAY_REPEAT \"x\" REPEAT { 1 } { a WEIGHT b } { c PLAY_COUNT DELAY_PLAY } }"
       "{ chain { { a DELAY_PLAY 0.5 } { b WEIGHT 9 } { NULL } } }"
       "{ twice { a } } { twice { a } { b } }");
  // The last name of a list wins; of two groups of one name the later one is found; a loaded
  // sound's name finds the sound.
  EXPECT_EQ(qSndFindGroup("first"), nullptr);
  const qSndGroup* solo = qSndFindGroup("solo");
  ASSERT_NE(solo, nullptr);
  EXPECT_EQ(reinterpret_cast<const qSndSound*>(solo), qSndFind("solo"));
  EXPECT_EQ(qSndFindGroup("twice")->memberCount, 2);
  EXPECT_EQ(qSndFind("a")->kind, QSND_KIND_SOUND);

  EXPECT_EQ(solo->kind, QSND_KIND_GROUP);
  EXPECT_EQ(solo->repeat, 2);  // truncated
  EXPECT_EQ(solo->delayRepeat, 1.0f);
  EXPECT_EQ(solo->delayTermination, 0.5f);
  EXPECT_EQ(solo->dynamicWeights, 1);
  EXPECT_EQ(solo->dynamicWeight, 1.0f);  // clamped
  EXPECT_EQ(solo->playSolo, 1);
  ASSERT_EQ(solo->memberCount, 2);
  EXPECT_EQ(solo->members[0].weight, 30.0f);
  EXPECT_EQ(solo->members[0].playCount, -1);  // 0 is unlimited
  EXPECT_EQ(solo->members[1].playCount, 3);   // rounded
  EXPECT_EQ(solo->members[1].remaining, 3);
  EXPECT_EQ(solo->members[1].delayPlay, 0.25f);

  const qSndGroup* flat = qSndFindGroup("flat");
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(flat->dynamicWeight, 0.0f);  // clamped
  for (int32 i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(flat->members[i].weight, 100.0f / 3.0f);  // two had none

  const qSndGroup* typo = qSndFindGroup("typo");
  ASSERT_NE(typo, nullptr);
  EXPECT_EQ(typo->delayRepeat, 0.0f);
  EXPECT_EQ(typo->repeat, 0);
  ASSERT_EQ(typo->memberCount, 2);  // the list after REPEAT was its value, not a member
  EXPECT_STREQ(typo->members[0].soundName, "a");  // a wrong value is skipped, not taken as a name
  EXPECT_STREQ(typo->members[1].soundName, "c");
  EXPECT_EQ(typo->members[1].playCount, -1);
  EXPECT_EQ(typo->members[1].delayPlay, 0.0f);  // DELAY_PLAY was PLAY_COUNT's value
  EXPECT_EQ(reports_, (std::vector<std::string>{"Error loading DELAY_REPEAT for sound group (typo)",
                                                "Error loading REPEAT for sound group (typo)",
                                                "Error loading WEIGHT for sound group (typo)",
                                                "Error loading PLAY_COUNT for sound group (typo)"}));

  const qSndGroup* chain = qSndFindGroup("chain");
  ASSERT_NE(chain, nullptr);
  ASSERT_EQ(chain->memberCount, 1);
  const qSndGroupEntry* link = &chain->members[0];
  EXPECT_STREQ(link->soundName, "a");
  EXPECT_EQ(link->delayPlay, 0.5f);
  ASSERT_NE(link = link->next, nullptr);
  EXPECT_STREQ(link->soundName, "b");
  EXPECT_EQ(link->weight, 9.0f);
  ASSERT_NE(link = link->next, nullptr);
  EXPECT_STREQ(link->soundName, "NULL");
  EXPECT_EQ(link->next, nullptr);
}

TEST_F(GroupTest, SoloGroupsStartOnceAndEveryStartNeedsTheNodeArray) {
  Open("{ solo PLAY_SOLO { a } } { many { NULL } }");
  qSndVoice* first = Start("solo");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Start("solo"), nullptr);  // in the same frame
  qSndVoice* m1 = Start("many");
  qSndVoice* m2 = Start("many");
  EXPECT_NE(m1, nullptr);
  EXPECT_NE(m2, nullptr);
  EXPECT_NE(m1, m2);
  Frame();  // the solo one plays and finishes, but is still there until it is retired
  EXPECT_EQ(Start("solo"), nullptr);
  // Outside a mission there is no node array and so nothing to advance an instance.
  qSndShutdown();
  vwNodeArrayFree();
  qRdrShutdown();
  qRdrInit(nullptr);
  Open("{ solo PLAY_SOLO { a } }");
  EXPECT_EQ(Start("solo"), nullptr);
  EXPECT_EQ(vwNodeArrayInit(), 0);
  EXPECT_NE(Start("solo"), nullptr);
}

TEST_F(GroupTest, DynamicWeightsMakeTheMemberJustChosenRarer) {
  Open("{ g REPEAT -1 DYNAMIC_WEIGHTS 0.5 { a WEIGHT 60 } { b WEIGHT 30 } { c WEIGHT 10 PLAY_COUNT 1 } }");
  qSndGroup* g = qSndFindGroup("g");
  auto weights = [g] { return std::vector<float>{g->members[0].weight, g->members[1].weight, g->members[2].weight}; };
  plat::RandomSeed(1);  // the first draw, 41 of 32767, picks a
  ASSERT_NE(Start("g"), nullptr);
  // a halved to 30, then all scaled by 100 / 70.
  EXPECT_NEAR(g->members[0].weight, 300.0f / 7.0f, 1e-3f);
  EXPECT_NEAR(g->members[1].weight, 300.0f / 7.0f, 1e-3f);
  EXPECT_NEAR(g->members[2].weight, 100.0f / 7.0f, 1e-3f);
  EXPECT_EQ(Frame(), "a");
  std::string picks = "a";
  for (int32 pass = 1; pass < 12; ++pass) {
    const std::vector<float> before = weights();
    const bool cLeft = g->members[2].remaining != 0;
    Frame();  // the wait ends (DELAY_REPEAT 0) and the pass chooses
    const std::vector<float> after = weights();
    const std::string played = Frame();
    ASSERT_EQ(played.size(), 1u);
    const int32 chosen = played[0] - 'a';
    picks += played;
    float sum = 0;
    for (int32 i = 0; i < 3; ++i) {
      if (i == 2 && !cLeft) continue;  // out of the choice
      sum += after[i];
      if (i == chosen) {
        EXPECT_LT(after[i], before[i]);
      } else {
        EXPECT_GE(after[i], before[i]);
      }
    }
    EXPECT_NEAR(sum, 100.0f, 1e-3f);
  }
  // c leaves the choice after its one play; the others keep alternating in weight.
  EXPECT_LE(std::count(picks.begin(), picks.end(), 'c'), 1);
  EXPECT_GT(std::count(picks.begin(), picks.end(), 'b'), 2) << picks;
}

TEST_F(GroupTest, OneInstanceIsRetiredPerFrameAndAStaleHandleDoesNothing) {
  Open("{ quiet { NULL } } { loop REPEAT -1 DELAY_REPEAT 0.25 { a } }");
  qSndVoice* h[3] = {Start("quiet"), Start("quiet"), Start("quiet")};
  Frame();  // all three finish
  for (qSndVoice* x : h) EXPECT_EQ(qsnd::GroupInstanceState(x), 4);
  int32 live = 3;
  for (int32 f = 0; f < 3; ++f) {
    Frame();
    int32 now = 0;
    for (qSndVoice* x : h) now += qsnd::GroupInstanceState(x) >= 0 ? 1 : 0;
    EXPECT_EQ(now, --live);
  }
  EXPECT_EQ(qsnd::GroupInstanceState(h[2]), -1);  // the newest was met first
  // A new instance takes a retired record; the old handle cannot stop it.
  qSndVoice* loop = Start("loop");
  EXPECT_EQ(qSndStopGroupInstance(h[0]), 0);
  EXPECT_EQ(qSndStopVoice(h[0]), 0);
  EXPECT_EQ(qSndVoiceSetVolume(h[0], 0.5f), 0);
  EXPECT_EQ(qSndVoiceUpdate3D(loop, nullptr, nullptr, 0), -1);
  EXPECT_EQ(Frame(), "a");
  EXPECT_EQ(qsnd::GroupInstanceState(loop), 2);
}

TEST_F(GroupTest, AnUnloadedMissionTakesTheNodeAndTheNextStartMakesItAgain) {
  Open("{ loop REPEAT -1 DELAY_REPEAT 0.25 { a } } { once { b } }");
  qSndVoice* loop = Start("loop");
  EXPECT_EQ(Frame(), "a");
  const int32 used = vwNodeArrayUsedCount();
  EXPECT_EQ(used, 1);  // the update node
  vwNodeArrayFree();  // a mission unload
  EXPECT_EQ(vwNodeArrayInit(), 0);
  for (int32 f = 0; f < 4; ++f) EXPECT_EQ(Frame(), "");  // nothing advances the instance now
  EXPECT_EQ(qsnd::GroupInstanceState(loop), 2);
  ASSERT_NE(Start("once"), nullptr);  // makes the node in the new array
  EXPECT_EQ(vwNodeArrayUsedCount(), 1);
  EXPECT_EQ(Frame(), "b");  // the old instance goes on beside the new one: its wait,
  EXPECT_EQ(Frame(), "");   // the next pass
  EXPECT_EQ(Frame(), "a");
  // Nodes deleted under the module (as a world file read into the array replaces them all): the
  // slot now holds another node, and the next start makes an update node of its own again.
  vwListDeleteAll(vwLIST_ALL);
  vwNode* other = vwObject3DNew();
  ASSERT_NE(other, nullptr);
  ASSERT_NE(Start("once"), nullptr);
  EXPECT_EQ(vwNodeArrayUsedCount(), 2);
  EXPECT_EQ(other->action, nullptr);
  EXPECT_EQ(Frame(), "b");
  // Closing the device ends every instance and deletes the node.
  EXPECT_EQ(qSndCloseDevice(), 1);
  EXPECT_EQ(qsnd::GroupInstanceState(loop), -1);
  EXPECT_EQ(vwNodeArrayUsedCount(), 1);  // the other node
  EXPECT_EQ(qSndFindGroup("loop"), nullptr);
}

TEST_F(GroupTest, APositionalInstancePlaysItsMembersWhereItWasStarted) {
  Open("{ here { b } { c } }");
  Matrix3x4 listener{};
  listener.m[0] = listener.m[4] = listener.m[8] = 1.0f;
  qSnd3DSetListener(&listener, nullptr);
  const Vec3 right{10, 0, 0};
  ASSERT_NE(qSndPlay3D(qSndFind("here"), &right, 1.0f, nullptr), nullptr);
  const std::string heard = Frame();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(PanOf(qSndFind(heard.c_str())->primaryVoice), 1560);
}

}  // namespace
}  // namespace sndtest
