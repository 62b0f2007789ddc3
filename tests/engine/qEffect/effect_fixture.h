// The effects module over a small scene: a world, named object3d nodes, animations compiled by
// animc's library from their text form into a temporary folder and loaded from there, recording
// event handlers, and the diagnostics the module reports.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/fs/fs.h"
#include "qClass/qclass.h"
#include "qEffect/qeffect.h"
#include "qError/qerror.h"
#include "qImage/qimg_texture.h"
#include "qInterp/qinterp.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"
#include "tests/support/support.h"
#include "tools/animc/animc.h"

namespace efftest {

inline std::vector<std::string> g_reports;
inline void Record(int32, const char*, int32, const std::string& text) { g_reports.push_back(text); }

// What the recording handler saw: the event's type, its animation, the sequence's state when it
// ran and the frame's time left.
struct Call {
  int32 type;
  std::string anim;
  int32 seqState;
  float timeLeft;
};
inline std::vector<Call> g_calls;

// Records the event; a SEQ_CALLBACK event returns its VALUE as the sequence's new state (1 keeps
// it in progress), every other event is done.
inline int32 Recorder(qEffAnim* anim, qEffSequence* seq, u8* event) {
  g_calls.push_back(Call{qEffEvType(event), anim->name, seq->state, qEffGetBlock()->timeLeft});
  if (qEffEvType(event) == SEQ_CALLBACK) return qEffEvI32(event, 12);
  return QEFF_SEQ_DONE;
}

class EffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_reports.clear();
    g_calls.clear();
    qErrSetSink(Record);
    plat::ClockUseManual(0);
    qFrameClock = qUtlFrameClock{};
    ASSERT_EQ(vModInit(), 0);
    ASSERT_EQ(vModAllocateBuffers(), 0);
    ASSERT_EQ(vwNodeArrayInit(), 0);
    qRdrInit(nullptr);
    qImgInit(nullptr);
    ASSERT_EQ(qEffInit(), 0);
    qIntPathSetBase(dir_.str().c_str());
    qIntPathSetRoots(QINT_PATH_READ, dir_.str().c_str());
    world_ = vwWorldNew();
    vwNodeSetDescription(world_, "world");
    qEffSetWorld(world_);
  }
  void TearDown() override {
    qEffShutdown();
    qImgShutdown();
    qRdrShutdown();
    vClsShutdown();
    vModFreeBuffers();
    vModShutdown();
    qIntPathReset();
    plat::ClockUseReal();
    qErrSetSink(nullptr);
  }

  // An object3d node described so, in the world or below parent.
  vwNode* Node(const char* name, vwNode* parent = nullptr) {
    vwNode* n = vwObject3DNew();
    vwNodeSetDescription(n, name);
    if (parent != nullptr) {
      vwNodeAddChild(parent, n);
    } else {
      vwWorldAddChild(world_, n);
    }
    return n;
  }
  // An object3d node outside any world.
  vwNode* Loose(const char* name) {
    vwNode* n = vwObject3DNew();
    vwNodeSetDescription(n, name);
    return n;
  }

  std::vector<uint8_t> Compile(const std::string& text, const std::vector<AnimcSource>& sources = {}) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(AnimcCompile(text, "test.anim.txt", sources, &bytes, &error)) << error;
    return bytes;
  }
  // Writes the bytes as the file the module reads.
  void WriteFile(const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(plat::WriteFileAtomic(dir_.str() + "/t.anim", bytes.data(), bytes.size()));
    AnimSetQBDFile("t.anim");
  }
  // Compiles, writes and loads.
  void Load(const std::string& text) {
    WriteFile(Compile(text));
    ASSERT_EQ(qEffLoadAnims(nullptr), 0);
  }
  // One frame of the scene update with the game's frame time dt.
  void Frame(float dt = 0.1f) {
    qFrameClock.frameTime = dt;
    vwListProcessActions();
  }
  static void RecordAll() {
    for (int32 t = 1; t <= QEFF_EVENT_TYPES; ++t) qEffSetEventHandler(t, Recorder);
  }
  static int32 CallsOf(int32 type) {
    int32 n = 0;
    for (const Call& c : g_calls) n += c.type == type;
    return n;
  }
  static bool Reported(const std::string& part) {
    for (const std::string& r : g_reports) {
      if (r.find(part) != std::string::npos) return true;
    }
    return false;
  }

  ktest::TempDir dir_;
  vwNode* world_ = nullptr;
};

}  // namespace efftest
