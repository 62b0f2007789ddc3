// A started scene graph and model module with a small scene of every stored class, and helpers
// to read and patch the bytes of a written world file.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "qClass/cls_file.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"
#include "save/qsave.h"
#include "tests/engine/qClass/scene_fixture.h"
#include "tests/support/support.h"

namespace wfile {

// The nodes of the fixture scene.
struct Scene {
  // These pointers serve only until the node array is freed, so tests that read a file back note
  // the node indexes first.
  vwNode *window, *display, *world, *light, *sound, *camera, *tank, *turret, *lod, *marker, *bridge;
  Model3D *hull, *flag;
  int32 firstFree, secondFree;  // slots freed in the middle of the array, in chain order
};

// Makes a model of one sloping four-cornered polygon, rising from y = 0 at z = -size to y = size
// at z = size. The r value tells the materials apart, as the material is looked up by its contents
// before one is added.
inline Model3D* Quad(float size, float r) {
  vModMaterial scratch;
  vModMaterialSetDefaults(&scratch);
  scratch.r = r;
  vModMaterial* material = vModFindOrAddMaterial(&scratch);
  Model3D* m = vModNewModel();
  const Vec3 p[4] = {{-size, 0, -size}, {size, 0, -size}, {size, size, size}, {-size, size, size}};
  EXPECT_EQ(vModAddPolygon(m, 4, p, nullptr, material, 3, 0, vModZoneSet{}), 0);
  return m;
}

inline Scene BuildScene() {
  Scene s{};
  s.window = vwWindowNew();
  vwWindowSetResolution(s.window, 320, 200);
  vwWindowSetOrigin(s.window, 4, 8);
  // Two placeholders that take slots between the window and the display; deleting them at the end
  // leaves holes in the middle of the array.
  vwNode* t1 = vwNodeNew();
  vwNode* t2 = vwNodeNew();
  s.display = vwDisplayNew();
  vwDisplaySetResolution(s.display, 640, 480);
  vwDisplaySetClearColor(s.display, 10, 20, 30);

  s.world = vwWorldNew();
  vwNodeSetDescription(s.world, "terrain");
  vwWorldSetOrigin(s.world, 0, 0);
  vwWorldSetExtents(s.world, 100, -100);
  // An extent of 100 by -100 in steps of 50 by -50 gives a grid of 2 x 2 cells.
  EXPECT_EQ(vwWorldSetPartition(s.world, 50, -50), 0);
  vwWorldSetFogState(s.world, 1);
  vwWorldSetFogColor(s.world, 0.5f, 0.25f, 0.125f);
  vwWorldSetFogRange(s.world, 10, 90);
  vwWorldSetFogDensity(s.world, 0.5f);
  vwWorldSetFogAltitude(s.world, 1, 20);

  s.light = vwLightNew();
  vwLightSetRanges(s.light, 5, 15);
  vwLightSetTranslate(s.light, 1, 2, 3);
  EXPECT_EQ(vwWorldAddLight(s.world, s.light), 0);
  s.sound = vwSoundNew();
  vwSoundSetName(s.sound, "engine");
  EXPECT_EQ(vwWorldAddSound(s.world, s.sound), 0);

  s.hull = Quad(2, 200);
  s.flag = Quad(1, 90);
  s.tank = vwObject3DNew();
  vwNodeSetDescription(s.tank, "tank");
  vwNodeSetGraphicsData(s.tank, s.hull);
  vwObject3DSetTranslate(s.tank, 10, 0, -10);
  vwObject3DSetRotate(s.tank, 0, 0.5f, 0);
  vwNodeSetZoneID(s.tank, 7);
  vwNodeSetActionCallbackPriority(s.tank, 3);
  s.tank->appMask = 0xABCD1234u;
  s.turret = vwObject3DNew();
  vwNodeSetDescription(s.turret, "turret");
  vwNodeSetGraphicsData(s.turret, s.hull);  // shared: two references
  vwObject3DAddChild(s.tank, s.turret);
  s.lod = vwLODNew();
  vwNodeSetDescription(s.lod, "far");
  vwLODSetRange(s.lod, 2, 50);
  vwLODSetFade(s.lod, 1, 3);
  vwObject3DAddChild(s.tank, s.lod);
  s.marker = vwNodeNew();
  vwNodeSetDescription(s.marker, "marker");
  vwLODAddChild(s.lod, s.marker);
  EXPECT_EQ(vwWorldAddChild(s.world, s.tank), 0);

  s.bridge = vwObject3DNew();
  vwNodeSetDescription(s.bridge, "bridge");
  vwNodeSetLandmark(s.bridge, 1);
  vwNodeSetGraphicsData(s.bridge, s.flag);
  EXPECT_EQ(vwWorldAddChild(s.world, s.bridge), 0);

  s.camera = vwCameraNew();
  vwCameraSetWorld(s.camera, s.world);
  vwCameraSetWindow(s.camera, s.window);
  vwCameraSetNearFarClip(s.camera, 1, 500);
  vwCameraSetFOV(s.camera, 1.0f, 0.8f);
  vwCameraSetZoom(s.camera, 2, 2);
  vwCameraSetTranslate(s.camera, 5, 6, 7);
  vwCameraSetHorizon(s.camera, s.bridge);

  // The indexes are taken while the nodes still exist. Deleting t2 before t1 leaves the free chain
  // starting at t1's slot and going on to t2's.
  s.firstFree = vwNodeIndex(t1);
  s.secondFree = vwNodeIndex(t2);
  vwNodeDelete(t2);
  vwNodeDelete(t1);
  vwListUpdateNodes();
  vwListSweepAll();
  return s;
}

// A failed read marks the test as failed but does not stop it, so the caller carries on with
// whatever was read.
inline std::vector<u8> Bytes(const std::string& path) {
  std::string s;
  EXPECT_TRUE(plat::ReadWholeFile(path, &s));
  return std::vector<u8>(s.begin(), s.end());
}
// The assertion ends this helper alone; the calling test goes on after a failed write.
inline void Store(const std::string& path, const std::vector<u8>& b) {
  ASSERT_TRUE(plat::WriteFileAtomic(path, b.data(), b.size()));
}
// Words are stored lowest byte first: the bytes 22 12 97 02 read as 0x02971222. The four bytes
// from at must lie within b.
inline uint32 Get(const std::vector<u8>& b, size_t at) {
  return uint32(b[at]) | uint32(b[at + 1]) << 8 | uint32(b[at + 2]) << 16 | uint32(b[at + 3]) << 24;
}
// Overwrites four bytes in place and never grows b, so 40 becomes 28 00 00 00 in hex.
inline void Put(std::vector<u8>& b, size_t at, uint32 v) {
  for (int32 k = 0; k < 4; k++) b[at + size_t(k)] = u8(v >> (8 * k));
}

// Header words.
enum : size_t { kMagic = 0, kVersion = 4, kNodeCount = 24, kFreeSlot = 28, kNodeOffset = 32 };
inline size_t NodeRecord(const std::vector<u8>& b, int32 index) {
  // Records are 196 bytes each and start where the header says, so slot 2 lies 392 bytes past the
  // first.
  return Get(b, kNodeOffset) + 196 * size_t(index);
}
// Where the node's data (class record first) begins.
inline size_t NodeData(const std::vector<u8>& b, int32 index) {
  // The low 24 bits of the record's last word are the offset of the data, and the top byte carries
  // marks that must be masked off. In a free slot this word links to the next free slot, so ask
  // only for nodes in use.
  return Get(b, NodeRecord(b, index) + 192) & 0xFFFFFFu;
}

class WorldFileTest : public scene::SceneTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp starts the node array, which gives the 40 slots the tests count
    // on.
    capacity_ = 40;
    qSaveInit();
    scene::SceneTest::SetUp();
    ASSERT_EQ(vModInit(), 0);
    ASSERT_EQ(SetModel3DArraySize(16), 0);
    ASSERT_EQ(vModAllocateBuffers(), 0);
    path_ = dir_.str() + "/scene.qbd";
  }
  void TearDown() override {
    // Nodes go before the models, as they hold pointers to them.
    scene::SceneTest::TearDown();
    vModFreeBuffers();
    vModShutdown();
    qSaveShutdown();
  }
  // The empty node and model arrays a mission starts from before it reads its world file.
  void StartEmpty(int32 nodes = 40) {
    // Frees the nodes before the models they point to, then sets each size before the matching
    // array is made. Node pointers from before this call are no longer usable.
    vwNodeArrayFree();
    vModFreeBuffers();
    ASSERT_EQ(SetModel3DArraySize(16), 0);
    ASSERT_EQ(vModAllocateBuffers(), 0);
    ASSERT_EQ(vwNodeArraySetSize(nodes), 0);
    ASSERT_EQ(vwNodeArrayInit(), 0);
  }

  ktest::TempDir dir_;
  std::string path_;
};

}  // namespace wfile
