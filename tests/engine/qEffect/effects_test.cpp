// Effects: the table read from its data tree, spawning by camera distance, growing and shrinking,
// the pool, and freeing every instance.
#include <cmath>

#include "qModel/vmod_matl.h"
#include "tests/engine/qEffect/effect_fixture.h"
#include "tests/support/qbd_fixtures.h"

namespace efftest {
namespace {

// Checks how effects are read from a table, spawned, scaled frame by frame and recycled. Setup
// makes a camera at the origin and loose template nodes, which must exist before the table is
// loaded because its entries name them. A test then loads the table, spawns at some distance along
// the x axis and steps frames, reading the newest live blast's scale, parents and action. Instance
// and pool counts show whether a spawn reused a node or made a new one.
class EffectsTest : public EffectTest {
 protected:
  void SetUp() override {
    // The base setup comes first, since it brings up the node array and the model module that the
    // camera and templates are built with.
    EffectTest::SetUp();
    camera_ = vwCameraNew();
    vwCameraSetTranslate(camera_, 0, 0, 0);
    Template("fx_blast");
    Template("fx_puff");
    Loose("fx_bare");
  }

  // A loose node with a one-quad model, as the templates in a world file are.
  vwNode* Template(const char* name) {
    vModMaterial scratch;
    vModMaterialSetDefaults(&scratch);
    scratch.r = float(++templates_);  // a material of its own, as each template's texture gives it
    // The r values differ, 1 for the first template and 2 for the second, so the lookup cannot
    // hand both the same material and, with it, the same cycling texture.
    vModMaterial* material = vModFindOrAddMaterial(&scratch);
    Model3D* m = vModNewModel();
    const Vec3 quad[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    EXPECT_EQ(vModAddPolygon(m, 4, quad, nullptr, material, 1, 1, vModZoneSet{0, {255, 255, 255}}), 0);
    vwNode* n = Loose(name);
    vwNodeSetGraphicsData(n, m);
    return n;
  }

  void LoadEffects(const std::string& text) {
    const std::string archive = dir_.str() + "/fx.qbd";
    // A failed ASSERT returns from this helper, not from the test, and it needs a void function to
    // do so.
    ASSERT_TRUE(ktest::WriteArchive(archive, {{"effects.qrd", ktest::QrdFromText(text)}}));
    ASSERT_EQ(qRdrOpenArchive(archive.c_str(), 0), 1);
    ASSERT_EQ(qEffLoadEffects(world_, camera_, "effects.qrd"), 0);
  }
  void LoadStandard() {
    LoadEffects(R"({ EFFECTS {
      { fx_blast NAME blast MAPS { b0 b1 b2 } SPEED 12 LOOPING ON }
      { fx_puff NAME puff MAPS { p0 } LOOPING on }
      { fx_missing NAME ghost }
      { fx_bare NAME bare } } })");
  }

  // The newest instance's node and record.
  static qEffEffect* Live(vwNode** node = nullptr) {
    for (vwListEntry* e = vwListGetHead(vwLIST_ALL); e != nullptr; e = e->next) {
      // An instance carries its template's description, so the name alone is not enough. The
      // record and the action tell them apart, and both are null again once an instance is pooled,
      // so pooled ones are passed over too.
      if (!e->removed && e->node->environmentData != nullptr && e->node->action != nullptr &&
          std::strcmp(e->node->description, "fx_blast") == 0) {
        if (node) *node = e->node;
        return static_cast<qEffEffect*>(e->node->environmentData);
      }
    }
    return nullptr;
  }
  static float ScaleOf(vwNode* node) {
    float x, y, z;
    vwObject3DGetScale(node, &x, &y, &z);
    return x;
  }
  void Spawn(float distance) {
    const Vec3 p{distance, 0, 0};
    qEffSpawnEffect(qEffFindEffect("blast"), &p);
  }

  vwNode* camera_ = nullptr;
  int32 templates_ = 0;
};

TEST_F(EffectsTest, TableBindsTemplatesAndTheirCyclingTextures) {
  LoadStandard();
  ASSERT_EQ(qEffEffectCount(), 4);
  const qEffEffect* blast = qEffGetEffect(qEffFindEffect("blast"));
  EXPECT_EQ(blast->index, 0);
  EXPECT_EQ(blast->model->drawType, VMOD_DRAW_FACADE);
  EXPECT_EQ(blast->templateNode->flags & (vwNF_ACTIVE | vwNF_ALTITUDE_SURFACE | vwNF_INTERSECT_SURFACE), 0u);
  const vModCycleTexture* cycle = blast->model->polys[0].material->cycle;
  ASSERT_NE(cycle, nullptr);
  EXPECT_EQ(cycle->frameCount, 3);
  EXPECT_EQ(cycle->framesAdded, 3);
  EXPECT_EQ(cycle->speed, 12.0f);
  EXPECT_NE(cycle->loop, 0);
  EXPECT_EQ(qEffGetEffect(qEffFindEffect("puff"))->model->polys[0].material->cycle->loop, 0) << "on is not ON";
  EXPECT_EQ(qEffGetEffect(qEffFindEffect("ghost"))->index, -1) << "no such node";
  EXPECT_EQ(qEffGetEffect(qEffFindEffect("bare"))->index, -1) << "no model";
  EXPECT_EQ(qEffFindEffect("Blast"), -1);
  // No archive holds other.qrd, and an unreadable table gives -1, so 0 shows that the earlier load
  // ended the call.
  EXPECT_EQ(qEffLoadEffects(world_, camera_, "other.qrd"), 0) << "loaded already";
}

TEST_F(EffectsTest, UnreadableTableFailsAndSpawnsNothing) {
  EXPECT_EQ(qEffLoadEffects(world_, camera_, "effects.qrd"), -1);
  const Vec3 p{50, 0, 0};
  qEffSpawnEffect(0, &p);
  EXPECT_EQ(qEffInstanceCount(), 0);
}

TEST_F(EffectsTest, NearEffectIsNeverShown) {
  LoadStandard();
  Spawn(5.0f);
  vwNode* node = nullptr;
  ASSERT_NE(Live(&node), nullptr);
  EXPECT_EQ(node->parentCount, 0);
  Frame(0.01f);
  EXPECT_EQ(qEffPooledCount(), 1);
  EXPECT_EQ(node->flags & vwNF_ACTIVE, 0u);
}

TEST_F(EffectsTest, NearerThanFullSizeStartsSmallerAndGrowsSlower) {
  LoadStandard();
  Spawn(20.0f);
  vwNode* node = nullptr;
  qEffEffect* fx = Live(&node);
  ASSERT_NE(fx, nullptr);
  EXPECT_FLOAT_EQ(fx->scale, 1.25f);
  EXPECT_FLOAT_EQ(fx->growRate, 1.5f);
  EXPECT_EQ(node->parents[0], world_);
  float x, y, z;
  vwObject3DGetTranslate(node, &x, &y, &z);
  EXPECT_EQ(x, 20.0f);
  // One frame adds 1.5 * 0.1 to the starting 1.25, which gives 1.4.
  Frame(0.1f);
  EXPECT_FLOAT_EQ(ScaleOf(node), 1.4f);
  for (int32 f = 0; f < 7; ++f) Frame(0.1f);
  EXPECT_FLOAT_EQ(ScaleOf(node), 0.01f) << "shrinking stops at 0.01";
}

TEST_F(EffectsTest, FarEffectGrowsToItsPeakThenShrinksAndGoesBackToThePool) {
  LoadStandard();
  Spawn(60.0f);
  vwNode* node = nullptr;
  ASSERT_NE(Live(&node), nullptr);
  // The scale is 6.8 after 0.3 s; the fourth frame takes off 0.375, a shrink rate of 3.75 a
  // second.
  for (int32 f = 0; f < 3; ++f) Frame(0.1f);
  EXPECT_NEAR(ScaleOf(node), 6.8f, 1e-5f);
  Frame(0.1f);
  EXPECT_NEAR(ScaleOf(node), 6.425f, 1e-5f);
  for (int32 f = 0; f < 5; ++f) Frame(0.1f);
  EXPECT_EQ(node->parentCount, 1) << "0.9 s";
  Frame(0.1f);
  EXPECT_EQ(node->parentCount, 0) << "1.0 s";
  EXPECT_EQ(node->action, nullptr);
  EXPECT_EQ(node->environmentData, nullptr);
  EXPECT_EQ(qEffPooledCount(), 1);
}

TEST_F(EffectsTest, SimultaneousSpawnsUseTwoInstancesThenReuseThem) {
  LoadStandard();
  Spawn(50.0f);
  Spawn(50.0f);
  EXPECT_EQ(qEffInstanceCount(), 2);
  // Eleven frames make 1.1 s, past the 1.0 s at which an instance is pooled.
  for (int32 f = 0; f < 11; ++f) Frame(0.1f);
  EXPECT_EQ(qEffPooledCount(), 2);
  Spawn(50.0f);
  EXPECT_EQ(qEffInstanceCount(), 2);
  EXPECT_EQ(qEffPooledCount(), 1);
  const Vec3 p{50, 0, 0};
  qEffSpawnEffect(qEffFindEffect("puff"), &p);
  EXPECT_EQ(qEffInstanceCount(), 3) << "the pool keeps instances per effect";
}

TEST_F(EffectsTest, IndexesOutsideTheTableOrWithoutTemplateSpawnNothing) {
  LoadStandard();
  const Vec3 p{50, 0, 0};
  // 4 is the first index past the four entries; the records of ghost and bare hold index -1.
  for (int32 index : {-1, -7, 4, 1000, qEffFindEffect("ghost"), qEffFindEffect("bare")}) qEffSpawnEffect(index, &p);
  EXPECT_EQ(qEffInstanceCount(), 0);
}

TEST_F(EffectsTest, FreeingTakesEveryInstanceShowingOrPooled) {
  LoadStandard();
  Spawn(50.0f);
  for (int32 f = 0; f < 11; ++f) Frame(0.1f);
  Spawn(50.0f);
  Spawn(50.0f);
  vwNode* showing = nullptr;
  ASSERT_NE(Live(&showing), nullptr);
  const int32 used = vwNodeArrayUsedCount();
  qEffFreeEffects();
  EXPECT_EQ(qEffInstanceCount(), 0);
  EXPECT_EQ(qEffEffectCount(), 0);
  EXPECT_FALSE(vwNodeIsInUse(showing));
  // The pooled instance serves the second spawn and the third makes another, so three spawns hold
  // two nodes.
  EXPECT_EQ(vwNodeArrayUsedCount(), used - 2);
  EXPECT_EQ(world_->childCount, 0);
  Frame(0.1f);
}

}  // namespace
}  // namespace efftest
