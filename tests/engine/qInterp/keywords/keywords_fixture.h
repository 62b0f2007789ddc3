// The interpreter tests' temporary game tree with a started scene: node array, model and
// material arrays, texture directory and a 565 display format.
#pragma once

#include "qClass/qclass.h"
#include "qEffect/qeffect.h"
#include "qImage/qimg_texture.h"
#include "qInterp/qinterp_kw.h"
#include "qMath/qmath.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"
#include "qVideo/qvideo.h"
#include "tests/engine/qInterp/interp_fixture.h"

namespace ktest {

// Puts a live scene under the interpreter fixture, so that script lines act on real nodes, models,
// materials and textures. SetUp starts these engine parts after the base set-up, and TearDown
// stops them before the base tear-down. Tests run lines, then look up nodes and models by name or
// search the collected reports and printed lines for a piece of text.
class SceneScriptTest : public itest::InterpTest {
 protected:
  void SetUp() override {
    itest::InterpTest::SetUp();
    qVidSetDisplayFormat(5, 6, 5, 0xF800, 0x07E0, 0x001F);
    qImgBeginTextures();
    // A failed assertion ends SetUp and skips the test body, but TearDown still runs.
    ASSERT_EQ(vwNodeArrayInit(), 0);
    vModInit();
    ASSERT_EQ(vModAllocateBuffers(), 0);
  }
  void TearDown() override {
    // The remembered model is forgotten while its node and model still exist.
    qIntKwForgetModels();
    vClsShutdown();
    vModShutdown();
    qImgShutdown();
    qMthShutdown();
    itest::InterpTest::TearDown();
  }
  vwNode* Node(const char* name) const { return vwListFindNode(vwLIST_ALL, name); }
  // Null means either that no node has the name or that the node holds no model.
  Model3D* ModelOf(const char* name) const {
    vwNode* n = Node(name);
    return n != nullptr ? n->graphics : nullptr;
  }
  bool Reported(const std::string& part) const {
    for (const std::string& r : itest::Reports()) {
      if (r.find(part) != std::string::npos) return true;
    }
    return false;
  }
  bool Printed(const std::string& part) const {
    for (const std::string& r : itest::Printed()) {
      if (r.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

}  // namespace ktest
