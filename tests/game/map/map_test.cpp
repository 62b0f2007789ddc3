// The tactical map: its file as qmapc writes it, the show counter and zoom, the transform, areas
// drawn around the hole on a memory target, blinking and done colours, and vehicle markers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/cfg.h"
#include "game/map.h"
#include "game/net_players.h"
#include "game/vehicle.h"
#include "platform/fs/fs.h"
#include "platform/registry/registry.h"
#include "qInput/qinput.h"
#include "qReader/qreader.h"
#include "settings/qcfg.h"
#include "tests/engine/qRender/raster_env.h"
#include "tests/support/qbd_fixtures.h"
#include "tests/support/support.h"
#include "tools/qmapc/qmapc.h"

namespace {

std::vector<u8> Compile(const std::string& text) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(tools::QmapCompile(text, "test.qmap.txt", &bytes, &error)) << error;
  return bytes;
}

const char* const kTwoAreas =
    "extents 0 0 0 10 0 10\n"
    "area 255 0 0 objective 1\npoint 0 0 0\npoint 20 0 0\npoint 20 0 -30\n"
    "area 0 255 0\npoint -5 0 4\npoint 1 0 1\n";

class MapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Start(true, 64, 48);
    CMissionMap::ResetShowCounter();
  }
  void TearDown() override {
    map.Free();
    VehicleFreeAll();
    env.Stop();
  }
  // A loaded map drawn 1:1 around the view's centre (32, 24), looking down -z: screen x is
  // 32 + dx, screen y is 24 + dz from the extents' middle.
  void LoadFlat(const std::string& text) {
    const std::vector<u8> bytes = Compile(text);
    ASSERT_TRUE(map.LoadBytes(bytes.data(), bytes.size(), "flat"));
    const RECT view = {0, 0, 64, 48};
    map.SetViewRect(&view, nullptr);
    map.scale = {1.0f, 0.0f, 1.0f};
    map.zoom = 1.0f;
    map.shown = 1;
  }
  int Count(u16 colour) const {
    int n = 0;
    for (u16 p : env.frame) n += p == colour;
    return n;
  }
  rtest::RasterEnv env;
  CMissionMap map;
};

TEST_F(MapTest, ReadsTheFileQmapcWrites) {
  const std::vector<u8> bytes = Compile(kTwoAreas);
  ASSERT_TRUE(map.LoadBytes(bytes.data(), bytes.size(), "two"));
  EXPECT_EQ(map.loaded, 1);
  ASSERT_EQ(map.AreaCount(), 2);
  // Newest first; colour kept in the file's order red, blue, green.
  const CMapArea* green = map.areas;
  EXPECT_EQ(green->objective, -1);
  EXPECT_EQ(green->colour[2], 255);
  const CMapArea* red = green->next;
  EXPECT_EQ(red->objective, 1);
  EXPECT_EQ(red->count, 3);
  EXPECT_EQ(red->colours & 0xFFFF, qVidPackRGB(255, 0, 0));
  EXPECT_EQ(red->colours >> 16, qVidPackRGB(127, 0, 0));
  EXPECT_FLOAT_EQ(red->bounds[0], 0.0f);
  EXPECT_FLOAT_EQ(red->bounds[3], 20.0f);
  EXPECT_FLOAT_EQ(red->bounds[2], -30.0f);
  // The extents grow by every area in x and z, and not in y.
  const float expected[6] = {-5, 0, -30, 20, 0, 10};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(map.extents[i], expected[i]) << i;
  // The dump gives the source back.
  std::string dump, error;
  ASSERT_TRUE(tools::QmapDump(bytes.data(), bytes.size(), &dump, &error)) << error;
  EXPECT_NE(dump.find("area 255 0 0 objective 1\npoint 0 0 0\n"), std::string::npos) << dump;
}

TEST_F(MapTest, DamagedFilesKeepWhatIsWhole) {
  const std::vector<u8> two = Compile(kTwoAreas);
  std::vector<u8> wrongVersion = two;
  wrongVersion[0] = 4;
  std::vector<u8> hugeCount = two;
  hugeCount[32 + 3] = 0xFF;  // the first area claims 255 points
  hugeCount[32 + 6] = 0x7F;
  std::vector<u8> negativeCount = two;
  negativeCount[32 + 6] = 0x80;
  struct Case {
    const char* what;
    std::vector<u8> bytes;
    BOOL result;
    int32 loaded;
    int32 areas;
  } cases[] = {
      {"header only", std::vector<u8>(two.begin(), two.begin() + 32), TRUE, 1, 0},
      {"another version", wrongVersion, FALSE, 0, 0},
      {"short header", std::vector<u8>(two.begin(), two.begin() + 20), FALSE, 0, 0},
      {"last area cut short", std::vector<u8>(two.begin(), two.end() - 2), TRUE, 1, 1},
      {"count beyond the file", hugeCount, TRUE, 1, 0},
      {"negative count", negativeCount, TRUE, 1, 0},
  };
  for (const Case& c : cases) {
    CMissionMap m;
    EXPECT_EQ(m.LoadBytes(c.bytes.data(), c.bytes.size(), c.what), c.result) << c.what;
    EXPECT_EQ(m.loaded, c.loaded) << c.what;
    EXPECT_EQ(m.AreaCount(), c.areas) << c.what;
    m.Free();
  }
}

TEST_F(MapTest, LoadFindsTheMissionsFileWithoutLetterCase) {
  const std::string dir = plat::TempDirectory() + "map_test_" + std::to_string(getpid());
  ASSERT_TRUE(plat::MakeDirectories(dir + "/Maps"));
  const std::vector<u8> bytes = Compile(kTwoAreas);
  ASSERT_TRUE(plat::WriteFileAtomic(dir + "/Maps/M3.qmap", bytes.data(), bytes.size()));
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  EXPECT_TRUE(map.Load(3));
  EXPECT_EQ(map.AreaCount(), 2);
  EXPECT_STREQ(map.path, ".\\maps\\m3.qmap");
  CMissionMap none;
  EXPECT_FALSE(none.Load(4));
  EXPECT_EQ(none.loaded, 0);
  ASSERT_EQ(chdir(previous), 0);
  plat::RemoveFile(dir + "/Maps/M3.qmap");
}

TEST_F(MapTest, ShowCounterZoomAndOpeningAnimation) {
  LoadFlat(kTwoAreas);
  map.shown = 0;
  map.scale = {};
  map.ZoomIn();  // hidden: nothing
  EXPECT_FLOAT_EQ(map.zoom, 1.0f);
  map.Show(1);
  map.Show(1);
  ASSERT_EQ(map.shown, 1);
  EXPECT_EQ(map.animating, 1);
  // e = 48, the smaller side; the extents are 25 wide and 40 deep.
  EXPECT_FLOAT_EQ(map.scaleTo.x, 48.0f / 25.0f);
  EXPECT_FLOAT_EQ(map.scaleTo.z, 48.0f / 40.0f);
  map.ZoomIn();
  map.ZoomOut();
  EXPECT_FLOAT_EQ(map.zoom, 1.0f * 1.1f * 0.9f);
  for (int frame = 0; frame < 6; ++frame) map.Draw();
  EXPECT_EQ(map.animating, 1);
  map.Draw();
  EXPECT_EQ(map.animating, 0);
  EXPECT_FLOAT_EQ(map.scale.x, map.scaleTo.x);
  map.Show(0);
  EXPECT_EQ(map.shown, 1) << "two shows need two hides";
  map.Show(0);
  EXPECT_EQ(map.shown, 0);
  EXPECT_EQ(map.animating, 1);
  map.Show(0);  // the counter stays at 0: one show opens again
  map.Show(1);
  EXPECT_EQ(map.shown, 1);
}

TEST_F(MapTest, AnUnloadedMapOpensWithoutAnimating) {
  const RECT view = {0, 0, 64, 48};
  map.SetViewRect(&view, nullptr);
  map.Show(1);
  EXPECT_EQ(map.shown, 1);
  EXPECT_EQ(map.animating, 0);
  map.Show(0);
  EXPECT_EQ(map.animating, 0);
  EXPECT_FALSE(map.Draw());
}

TEST_F(MapTest, TransformTurnsWithTheViewDirection) {
  LoadFlat("extents 0 0 0 0 0 0\n");
  map.scale = {2.0f, 0.0f, 3.0f};
  CVehicle v;
  v.state->position = {10.0f, 0.0f, 20.0f};
  struct Case {
    Vec3 direction;
    Vec3 point;
    float x, y;
  } cases[] = {
      {{0, 0, -1}, {11, 0, 20}, 34, 24},  // +x goes right looking down -z
      {{0, 0, -1}, {10, 0, 21}, 32, 27},  // +z goes down
      {{1, 0, 0}, {11, 0, 20}, 32, 22},   // looking down +x: +x goes up
      {{1, 0, 0}, {10, 0, 21}, 35, 24},
  };
  for (const Case& c : cases) {
    v.state->camViewDir = c.direction;
    map.Follow(&v);
    map.scale = {2.0f, 0.0f, 3.0f};
    float out[2];
    map.Transform(c.point, out);
    EXPECT_FLOAT_EQ(out[0], c.x);
    EXPECT_FLOAT_EQ(out[1], c.y);
  }
  EXPECT_FLOAT_EQ(map.zoom, 1.0f);
  map.Follow(nullptr);
}

TEST_F(MapTest, EdgesAreDrawnAroundTheHole) {
  // One edge from x 2 to x 62 on row 24 (and back), one square wholly inside the hole.
  LoadFlat(
      "extents -30 0 0 30 0 0\n"
      "area 255 255 255\npoint -30 0 0\npoint 30 0 0\n"
      "area 255 0 0\npoint -2 0 -2\npoint 2 0 -2\npoint 2 0 2\npoint -2 0 2\n");
  const RECT view = {0, 0, 64, 48};
  const RECT hole = {20, 10, 44, 38};
  map.SetViewRect(&view, &hole);
  EXPECT_EQ(map.holeRect.left, 19);
  EXPECT_EQ(map.holeRect.bottom, 39);
  map.Draw();
  const u16 white = qVidPackRGB(255, 255, 255);
  EXPECT_EQ(env.At(2, 24), white);
  EXPECT_EQ(env.At(19, 24), white);
  EXPECT_EQ(env.At(45, 24), white);
  EXPECT_EQ(env.At(62, 24), white);
  for (int x = 20; x <= 44; ++x) EXPECT_EQ(env.At(x, 24), 0) << x;
  EXPECT_EQ(Count(qVidPackRGB(255, 0, 0)), 0) << "the square lies wholly inside the hole";
  // Without a hole both are drawn whole.
  std::fill(env.frame.begin(), env.frame.end(), 0);
  map.SetViewRect(&view, nullptr);
  map.Draw();
  EXPECT_EQ(env.At(32, 24), white);
  EXPECT_GT(Count(qVidPackRGB(255, 0, 0)), 10);
}

TEST_F(MapTest, EdgesAreClippedToTheView) {
  LoadFlat("extents 0 0 0 0 0 0\narea 255 255 255\npoint -500 0 0\npoint 500 0 0\n");
  const RECT view = {10, 10, 50, 40};
  map.SetViewRect(&view, nullptr);
  map.Draw();
  const u16 white = qVidPackRGB(255, 255, 255);
  EXPECT_EQ(env.At(10, 25), white);
  EXPECT_EQ(env.At(50, 25), white);
  EXPECT_EQ(env.At(9, 25), 0);
  EXPECT_EQ(env.At(51, 25), 0);
}

TEST_F(MapTest, TheCurrentObjectiveBlinksDimOnEveryFourthFrame) {
  LoadFlat("extents 0 0 0 0 0 0\narea 255 255 255 objective 2\npoint -10 0 0\npoint 10 0 0\n");
  const u8 green[3] = {0, 0, 255};  // red, blue, green
  const u16 bright = qVidPackRGB(0, 255, 0), dim = qVidPackRGB(0, 127, 0);
  std::string seen;
  for (int frame = 0; frame < 12; ++frame) {
    map.SetObjectiveState(2, 1, green);  // as the objectives module does every frame
    map.Draw();
    const u16 p = env.At(32, 24);
    seen += p == bright ? 'B' : p == dim ? 'd' : '?';
  }
  EXPECT_EQ(seen, "dBBBdBBBdBBB");
  const u8 doneRed[3] = {128, 0, 0};
  map.SetObjectiveState(2, 0, nullptr);
  map.MarkObjectiveDone(2, doneRed);
  map.Draw();
  EXPECT_EQ(env.At(32, 24), qVidPackRGB(64, 0, 0));
  EXPECT_EQ(map.areas->selectedPoint, -1);
}

TEST_F(MapTest, VehicleMarkersInsideAndOutsideTheRadius) {
  LoadFlat("extents 0 0 0 0 0 0\n");
  CVehicle* player = new CVehicle;
  player->state->camViewDir = {0, 0, -1};
  player->state->driveState = DRIVE_PLAYER;
  VehicleListAppend(player);
  auto add = [](float x, float z, int32 drive) {
    CVehicle* v = new CVehicle;
    v->state->position = {x, 0.0f, z};
    v->state->driveState = drive;
    VehicleListAppend(v);
  };
  add(5, 5, DRIVE_AI);        // near: a red pixel at (37, 29)
  add(-6, 0, DRIVE_DEAD);     // destroyed: not shown
  add(15, 0, DRIVE_AI);       // beyond the radius of 10
  map.Follow(player);
  map.scale = {1.0f, 0.0f, 1.0f};
  map.radiusSquared = 100.0f;
  map.Draw();
  const u16 red = qVidPackRGB(255, 0, 0), green = qVidPackRGB(0, 255, 0);
  EXPECT_EQ(env.At(37, 29), red);
  EXPECT_EQ(env.At(26, 24), 0);
  EXPECT_EQ(Count(red), 1) << "single player shows nothing beyond the radius";
  EXPECT_EQ(Count(green), 13) << "the player's plus of half size 3";
}

// In a network game the areas stay out, every marker takes its player's colour, and a vehicle
// beyond the radius shows as a plus at the radius's edge in its direction.
TEST_F(MapTest, NetworkMarkersTakeThePlayersColoursAndStopAtTheRadius) {
  LoadFlat("extents 0 0 0 0 0 0\narea 10 20 30\npoint -20 0 -20\npoint 20 0 -20\npoint 20 0 20\n");
  // The network flag is a setting: the settings table over a private registry.
  ktest::TempDir settings;
  plat::RegSetFolder(settings.str());
  qRdrInit(nullptr);
  const std::string archive = settings.str() + "/detail.qbd";
  ASSERT_TRUE(ktest::WriteArchive(archive, {{"detail.qrd", ktest::QrdFromText("{ }")}}));
  ASSERT_EQ(qRdrOpenArchive(archive.c_str(), 1), 1);
  qCfgInit("Testers", "Korvel", "1.0");
  qInCmdMapCreate(47);
  ASSERT_TRUE(CfgTable());
  CfgSetNetwork(1);
  CVehicle* player = new CVehicle;
  player->state->camViewDir = {0, 0, -1};
  player->state->driveState = DRIVE_PLAYER;
  VehicleListAppend(player);
  CNetPlayer blue, yellow;
  blue.colour = 0x00FF0000;    // 0x00BBGGRR
  yellow.colour = 0x0000FFFF;
  auto add = [](float x, float z, CNetPlayer* owner) {
    CVehicle* v = new CVehicle;
    v->state->position = {x, 0.0f, z};
    v->state->driveState = DRIVE_REMOTE;
    v->netPlayer = owner;
    VehicleListAppend(v);
  };
  add(5, 5, &blue);       // inside: one pixel at (37, 29)
  add(0, 30, &yellow);    // 30 away, straight behind: a plus at the edge, 10 away, at (32, 34)
  map.Follow(player);
  map.scale = {1.0f, 0.0f, 1.0f};
  map.radiusSquared = 100.0f;
  map.Draw();
  map.Follow(nullptr);
  VehicleFreeAll();  // before their players go
  CfgForget();
  qInCmdMapDestroy();
  qCfgShutdown();
  qRdrShutdown();
  plat::RegSetFolder("");
  const u16 blueDot = qVidPackRGB(0, 0, 255), yellowPlus = qVidPackRGB(255, 255, 0);
  EXPECT_EQ(env.At(37, 29), blueDot);
  EXPECT_EQ(Count(blueDot), 1);
  EXPECT_EQ(env.At(32, 34), yellowPlus);
  EXPECT_EQ(Count(yellowPlus), 13);
  EXPECT_EQ(Count(qVidPackRGB(10, 30, 20)) + Count(qVidPackRGB(5, 15, 10)), 0) << "no area in a network game";
}

}  // namespace
