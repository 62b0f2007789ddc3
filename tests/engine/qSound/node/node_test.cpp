// A scene graph sound node playing through the real sound module on the null mixer: the node
// starts its looping sound positioned at its world place, reserves the voice, moves it with the
// node, and stops it when deleted.
#include "qClass/qclass.h"
#include "tests/engine/qSound/sound_fixture.h"

namespace sndtest {
namespace {

class NodeTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    WriteFile("hum.wav", Tone(110));
    Definitions(R"({ SYNTAX 2 SOUND_PATH %DIR% SETS { COMMON { { hum hum.wav LOOPED RANGE { 50 400 } } } } })");
    ASSERT_EQ(Open(), 1);
    ASSERT_EQ(qSndLoadSet("COMMON"), 1);
    ASSERT_EQ(vwNodeArrayInit(), 0);
  }
  void TearDown() override {
    vwNodeArrayFree();
    SoundTest::TearDown();
  }
};

TEST_F(NodeTest, ASoundNodePlaysMovesAndStopsItsVoice) {
  Matrix3x4 listener{};
  listener.m[0] = listener.m[4] = listener.m[8] = 1.0f;
  qSnd3DSetListener(&listener, nullptr);
  vwNode* node = vwSoundNew();
  ASSERT_NE(node, nullptr);
  ASSERT_EQ(vwSoundSetName(node, "hum"), vwSTATUS_OK);
  vwSoundSetTranslate(node, 10, 0, 0);
  ASSERT_EQ(vwSoundUpdate(node), vwSTATUS_OK);
  auto* data = static_cast<vwSoundData*>(node->classData);
  ASSERT_NE(data->voice, nullptr);
  EXPECT_EQ(qSndVoiceGetSound(data->voice), qSndFind("hum"));
  EXPECT_TRUE(data->flags & vwSND_RESERVED);
  EXPECT_EQ(qSndVoiceIsPlaying(data->voice), 1);
  EXPECT_EQ(PanOf(data->voice), 1560);
  vwSoundSetTranslate(node, -10, 0, 0);
  vwSoundUpdate(node);
  EXPECT_EQ(PanOf(data->voice), -1560);
  // The reserved voice is not taken by another play.
  EXPECT_NE(qSndPlay(qSndFind("hum"), 1.0f), data->voice);
  qSndVoice* voice = data->voice;
  EXPECT_EQ(vwSoundDelete(node), vwSTATUS_OK);
  EXPECT_EQ(qSndVoiceIsPlaying(voice), 0);
  EXPECT_EQ(qSndVoiceReserve(voice), 1);  // unreserved by the delete
}

}  // namespace
}  // namespace sndtest
