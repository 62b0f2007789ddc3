/*
 * Writes world files from a known scene, reads them back and checks that the scene, the free slots
 * and the sharing of models survive. Scenes are compared through text dumps that replace pointers
 * with slot indexes, since addresses change when the arrays are rebuilt. The usual path is
 * BuildScene, vClsWriteFile, StartEmpty and vClsReadFile, because reading is refused while nodes
 * are in use. Damaged files are made by patching single words of a good one, and must be refused
 * with the array left empty. The last tests cover larger arrays, reloading of single models and
 * seed files.
 */
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "qClass/cls_copy.h"
#include "qClass/cls_internal.h"
#include "worldfile_fixture.h"

namespace wfile {
namespace {

// Bytes are not padded but are split by spaces, so 0x0A becomes "a ". The cast to int is needed,
// since a u8 would be written as a character.
std::string Hex(const void* p, size_t n) {
  std::ostringstream out;
  const u8* b = static_cast<const u8*>(p);
  for (size_t i = 0; i < n; i++) out << std::hex << int(b[i]) << ' ';
  return out.str();
}

// Keeps the order of the list, so children or parents that come back reordered show up as a
// difference.
std::string Indexes(vwNode* const* nodes, int32 count) {
  std::string s;
  for (int32 i = 0; i < count; i++) s += std::to_string(vwNodeIndex(nodes[i])) + ",";
  return s;
}

// Everything a node holds that a file keeps, with pointers as indexes.
std::string Dump(vwNode* n) {
  std::ostringstream out;
  // The fixed lengths 16 and 72 take raw bytes from sphereCentre and bbox onwards, so a change to
  // the layout of the node struct has to be matched here.
  out << n->description << " f" << n->flags << " a" << n->appMask << " c" << n->changedMask << " z"
      << int(n->zoneID) << " t" << n->classType << " m" << vModModelToIndex(n->graphics) << " p"
      << n->actionPriority << " cell" << n->cellColumn << "," << n->cellRow << " P"
      << Indexes(n->parents, n->parentCount) << " C" << Indexes(n->children, n->childCount) << " s"
      << Hex(&n->sphereCentre, 16) << " b" << Hex(&n->bbox, 72);
  // Class records without pointers are dumped whole. The others are cut into the parts before and
  // after their pointers, as a raw address would make two equal scenes look different.
  switch (n->classType) {
    case vwCLASS_OBJECT3D:
      out << Hex(n->classData, sizeof(vwObject3DData));
      break;
    case vwCLASS_LOD:
      out << Hex(n->classData, sizeof(vwLODData));
      break;
    case vwCLASS_DISPLAY:
      out << Hex(n->classData, sizeof(vwDisplayData));
      break;
    case vwCLASS_WINDOW: {
      // Works on a copy so that frameBuffer can be cleared, keeping its address out of the dump
      // without touching the live window.
      vwWindowData w = *static_cast<vwWindowData*>(n->classData);
      w.frameBuffer = nullptr;
      out << Hex(&w.originX, offsetof(vwWindowData, frameBuffer)) << w.bufferWidth << w.bufferHeight
          << w.bufferDepth;
      break;
    }
    case vwCLASS_CAMERA: {
      const auto* c = static_cast<vwCameraData*>(n->classData);
      // The four node links are written as indexes; everything from flags to the end of the record
      // is compared byte for byte.
      out << vwNodeIndex(c->world) << vwNodeIndex(c->window) << vwNodeIndex(c->horizon)
          << vwNodeIndex(c->horizonXZ)
          << Hex(&c->flags, sizeof(vwCameraData) - offsetof(vwCameraData, flags));
      break;
    }
    case vwCLASS_LIGHT: {
      const auto* l = static_cast<vwLightData*>(n->classData);
      // Relies on worlds coming after the plain values in the record: bytes up to it are raw, then
      // the list itself follows as indexes.
      out << Hex(l, offsetof(vwLightData, worlds)) << Indexes(l->worlds, l->worldCount);
      break;
    }
    case vwCLASS_SOUND: {
      const auto* d = static_cast<vwSoundData*>(n->classData);
      // The name is written as text, so bytes behind its terminator do not count in the
      // comparison.
      out << d->name << Hex(&d->flags, offsetof(vwSoundData, worlds) - offsetof(vwSoundData, flags))
          << Indexes(d->worlds, d->worldCount);
      break;
    }
    case vwCLASS_WORLD: {
      const auto* w = static_cast<vwWorldData*>(n->classData);
      out << Hex(&w->fogState, offsetof(vwWorldData, cells) - offsetof(vwWorldData, fogState)) << w->three[0]
          << Indexes(w->lights, w->lightCount) << Indexes(w->sounds, w->soundCount);
      // Goes through the grid row by row, so a node filed in a different cell changes the dump
      // even when its own fields agree. A world without a grid has no rows and adds nothing.
      for (int32 r = 0; r < w->rows; r++) {
        for (int32 c = 0; c < w->columns; c++) {
          const vwAreaPartition& cell = w->cells[r][c];
          out << " [" << cell.flags << Hex(&cell.cellX, 52) << int(cell.decFeatureCount)
              << Indexes(cell.nodes, cell.nodeCount) << "]";
        }
      }
      break;
    }
    default:
      break;
  }
  return out.str();
}

// Entry i stands for slot i, and unused slots give "free", so a scene that came back in other
// slots does not compare equal.
std::vector<std::string> DumpAll() {
  std::vector<std::string> all;
  for (int32 i = 0; i < vwNodeArrayCapacity(); i++) {
    vwNode* n = vClsIndexToNode(i);
    all.push_back(vwNodeIsInUse(n) ? Dump(n) : "free");
  }
  return all;
}

TEST_F(WorldFileTest, RoundTripRebuildsTheSceneSlotForSlot) {
  const Scene s = BuildScene();
  const std::vector<std::string> before = DumpAll();
  // Count and indexes are noted now because StartEmpty frees the nodes that s points to.
  const int32 used = vwNodeArrayUsedCount();
  const int32 worldAt = vwNodeIndex(s.world), lightAt = vwNodeIndex(s.light), tankAt = vwNodeIndex(s.tank),
              markerAt = vwNodeIndex(s.marker);
  ASSERT_EQ(vClsWriteFile(path_.c_str()), 0);
  const std::vector<u8> written = Bytes(path_);
  EXPECT_EQ(Get(written, kMagic), 0x02971222u);
  EXPECT_EQ(Get(written, kVersion), 15u);
  // The stored count is the size of the array, 40, and not the number of nodes in use.
  EXPECT_EQ(Get(written, kNodeCount), 40u);
  EXPECT_EQ(Get(written, kFreeSlot), uint32(s.firstFree));

  StartEmpty();
  // On failure the last report is added to the message, which tells why the reader refused the
  // file.
  ASSERT_EQ(vClsReadFile(path_.c_str()), 0) << (scene::Reports().empty() ? "" : scene::Reports().back());
  EXPECT_EQ(vwNodeArrayUsedCount(), used);
  const std::vector<std::string> after = DumpAll();
  for (size_t i = 0; i < before.size(); i++) EXPECT_EQ(before[i], after[i]) << "slot " << i;

  // Pointers are rebuilt: the world's light data is the light's record, models are shared again.
  vwNode* world = vClsIndexToNode(worldAt);
  vwNode* light = vClsIndexToNode(lightAt);
  vwNode* tank = vClsIndexToNode(tankAt);
  const auto* w = static_cast<vwWorldData*>(world->classData);
  ASSERT_EQ(w->lightCount, 1);
  EXPECT_EQ(w->lightData[0], light->classData);
  // Tank and turret show the same hull, so the two must share one model with two references, not
  // get a copy each.
  EXPECT_EQ(vModGetRefCount(tank->graphics), 2);
  EXPECT_EQ(tank->children[0]->graphics, tank->graphics);
  EXPECT_EQ(vClsNodeToFileIndex(tank), vwNodeIndex(tank));
  EXPECT_EQ(vwListFindNode(vwLIST_WORLDS, "terrain"), world);
  EXPECT_EQ(vwListFindNode(vwLIST_ALL, "marker"), vClsIndexToNode(markerAt));
  // The free chain is the stored one.
  EXPECT_EQ(vwNodeIndex(vwNodeNew()), s.firstFree);
  EXPECT_EQ(vwNodeIndex(vwNodeNew()), s.secondFree);
  // The slot lies within the stored range, but its new node did not come from the file, so it has
  // no file index.
  EXPECT_EQ(vClsNodeToFileIndex(vClsIndexToNode(s.firstFree)), -1);
  EXPECT_STREQ(vClsGetFileName(), path_.c_str());
}

TEST_F(WorldFileTest, FileWrittenFromAReadSceneIsTheSame) {
  const int32 worldAt = vwNodeIndex(BuildScene().world);
  ASSERT_EQ(vClsWriteFile(path_.c_str()), 0);
  const std::vector<u8> first = Bytes(path_);
  StartEmpty();
  ASSERT_EQ(vClsReadFile(path_.c_str()), 0);
  const std::string again = dir_.str() + "/again.qbd";
  ASSERT_EQ(vClsWriteFile(again.c_str()), 0);
  // From the model section on (the material reader packs colours again for the display); the
  // nodes now carry the mark of nodes read from a file.
  std::vector<u8> second = Bytes(again);
  // Byte 195 is the top byte of a record's last word; its lowest bit is the mark and is cleared in
  // all 40 records before comparing.
  for (size_t i = 0; i < 40; i++) second[NodeRecord(second, int32(i)) + 195] &= u8(~1u);
  // The world's refresh queue starts empty and its cells sit in one block.
  const size_t world = NodeData(first, worldAt);
  // These two words of the world record may rightly differ, so the first file's values are copied
  // over them. The same offset serves both files because their layouts agree, which the next
  // checks confirm.
  for (size_t at : {world + 8, world + 168}) Put(second, at, Get(first, at));
  // Header word 20 says where the model section starts; bytes before it are left out of the
  // comparison.
  const size_t models = Get(first, 20);
  EXPECT_EQ(Get(second, 20), models);
  ASSERT_EQ(second.size(), first.size());
  // An assertion stops at the first differing byte, where an expectation could report thousands.
  for (size_t i = models; i < first.size(); i++) ASSERT_EQ(second[i], first[i]) << "at " << i;
}

TEST_F(WorldFileTest, EmptySceneAndEmptySectionsReadBack) {
  ASSERT_EQ(vClsWriteFile(path_.c_str()), 0);  // no textures, materials, models or nodes in use
  StartEmpty();
  EXPECT_EQ(vClsReadFile(path_.c_str()), 0);
  EXPECT_EQ(vwNodeArrayUsedCount(), 0);
  // Even a file with no nodes must leave a working free chain behind.
  EXPECT_NE(vwNodeNew(), nullptr);
}

TEST_F(WorldFileTest, NodesOfClassesThatAreNotStoredBecomeBarePlainNodes) {
  const Scene s = BuildScene();
  vwNode* seq = vwSequenceNew();
  vwNodeSetDescription(seq, "blinker");
  vwNode* lamp = vwObject3DNew();
  // The sequence sits between the turret and the lamp, so it has a link on either side that the
  // reader has to deal with.
  vwSequenceAddChild(seq, lamp, 0, 1.0f);
  ASSERT_EQ(vwObject3DAddChild(s.turret, seq), 0);
  const int32 seqIndex = vwNodeIndex(seq), lampIndex = vwNodeIndex(lamp), turret = vwNodeIndex(s.turret);
  ASSERT_EQ(vClsWriteFile(path_.c_str()), 0);
  StartEmpty();
  ASSERT_EQ(vClsReadFile(path_.c_str()), 0);
  vwNode* bare = vClsIndexToNode(seqIndex);
  EXPECT_TRUE(vwNodeIsInUse(bare));
  // The slot stays in use and keeps its description, but it loses its class, its class data and
  // its links.
  EXPECT_EQ(bare->classType, vwCLASS_PLAIN);
  EXPECT_EQ(bare->classData, nullptr);
  EXPECT_EQ(bare->parentCount + bare->childCount, 0);
  EXPECT_STREQ(bare->description, "blinker");
  // Both ends of its links are gone: the turret no longer lists it, the lamp is a root.
  EXPECT_EQ(vClsIndexToNode(turret)->childCount, 0);
  EXPECT_EQ(vClsIndexToNode(lampIndex)->parentCount, 0);
  // Deleting everything afterwards shows that no list still refers to a link that was dropped.
  EXPECT_EQ(vwListDeleteAll(vwLIST_ALL), 0);
}

TEST_F(WorldFileTest, BadHeadersAndAnArrayInUseAreRefused) {
  BuildScene();
  ASSERT_EQ(vClsWriteFile(path_.c_str()), 0);
  // The scene was not cleared before this read, so the reader has to refuse rather than overwrite
  // it.
  EXPECT_EQ(vClsReadFile(path_.c_str()), -1);  // nodes still in use
  EXPECT_TRUE(scene::Reported("still holds"));
  const std::vector<u8> good = Bytes(path_);
  struct Case {
    size_t at;
    uint32 value;
    const char* message;
  };
  // The values are one off the accepted ones, 14 against version 15 and 0x02971223 against
  // 0x02971222, so the comparison has to be exact.
  for (const Case& c : {Case{kVersion, 14, "incompatible file version"},
                        Case{kMagic, 0x02971223, "incompatible file type"}}) {
    std::vector<u8> bad = good;
    Put(bad, c.at, c.value);
    Store(path_, bad);
    // Without an empty array the read would be refused for the nodes in use, and the header check
    // would not be what is tested.
    StartEmpty();
    // Drops the earlier messages so that only a report from this read can satisfy the check.
    scene::Reports().clear();
    EXPECT_EQ(vClsReadFile(path_.c_str()), -1);
    EXPECT_TRUE(scene::Reported(c.message)) << c.message;
  }
  EXPECT_EQ(vClsReadFile((dir_.str() + "/missing.qbd").c_str()), -1);
  EXPECT_EQ(vClsReadFile(""), -1);
  EXPECT_EQ(vClsWriteFile(""), -1);
}

// Patches of a good file, each refused with the node array left empty and usable.
struct Patch {
  // Also becomes part of the test's name, so two patches must not have names that turn out alike
  // once other characters are replaced.
  const char* name;
  const char* why;  // part of the report
  // A plain function pointer, so the lambdas in the table cannot capture. It runs while the scene
  // still exists, which lets it turn the nodes in s into indexes.
  void (*apply)(std::vector<u8>& b, const Scene& s);
};

const Patch kPatches[] = {
    {"child index past the array", "index 40 outside the array",
     [](std::vector<u8>& b, const Scene& s) {
       // tank: object3d record, one parent (the world), then its children.
       Put(b, NodeData(b, vwNodeIndex(s.tank)) + 144 + 4, 40);
     }},
    {"negative child index", "index -2 outside the array",
     [](std::vector<u8>& b, const Scene& s) {
       // Read as a signed number this is -2, so a check against the upper bound alone would not be
       // enough.
       Put(b, NodeData(b, vwNodeIndex(s.tank)) + 144 + 4, 0xFFFFFFFEu);
     }},
    {"child that does not list its parent", "links do not match",
     [](std::vector<u8>& b, const Scene& s) {
       // The bridge is a valid node in use, so the index passes the range check; only comparing
       // both ends of the link shows that the tank is not its parent.
       Put(b, NodeData(b, vwNodeIndex(s.tank)) + 144 + 4, uint32(vwNodeIndex(s.bridge)));
     }},
    {"world light that is no light", "is not a light node",
     [](std::vector<u8>& b, const Scene& s) {
       // The world record takes 172 bytes and the light indexes follow it, so this replaces the
       // first light with an object3d.
       Put(b, NodeData(b, vwNodeIndex(s.world)) + 172, uint32(vwNodeIndex(s.tank)));
     }},
    {"camera world that is no world", "is not a world node",
     [](std::vector<u8>& b, const Scene& s) {
       // The first word of the camera's data is its world; the window put there is a node in use,
       // but of the wrong class.
       Put(b, NodeData(b, vwNodeIndex(s.camera)), uint32(vwNodeIndex(s.window)));
     }},
    {"model index past the models", "shows model 16 of 16",
     [](std::vector<u8>& b, const Scene& s) { Put(b, NodeRecord(b, vwNodeIndex(s.tank)) + 60, 16); }},
    {"model index of a free model", "shows model 5 of 16",
     [](std::vector<u8>& b, const Scene& s) { Put(b, NodeRecord(b, vwNodeIndex(s.tank)) + 60, 5); }},
    {"class type beyond the classes", "class type 99",
     [](std::vector<u8>& b, const Scene& s) { Put(b, NodeRecord(b, vwNodeIndex(s.tank)) + 52, 99); }},
    {"negative parent count", "negative link count",
     [](std::vector<u8>& b, const Scene& s) {
       // The lowest int32 value, negative once read as a signed count.
       Put(b, NodeRecord(b, vwNodeIndex(s.marker)) + 84, 0x80000000u);
     }},
    {"child count beyond the file", "children exceeds the file",
     [](std::vector<u8>& b, const Scene& s) {
       // At four bytes for an index this asks for 2^31 bytes, one more than an int32 can hold.
       Put(b, NodeRecord(b, vwNodeIndex(s.tank)) + 92, 0x20000000u);
     }},
    {"light count beyond the file", "world lights exceeds the file",
     [](std::vector<u8>& b, const Scene& s) {
       Put(b, NodeData(b, vwNodeIndex(s.world)) + 144, 0x7FFFFFFFu);
     }},
    {"light world count beyond the file", "light worlds exceeds the file",
     [](std::vector<u8>& b, const Scene& s) {
       // Four bytes for each entry make exactly 2^32, which wraps to 0 in 32 bits, so the size has
       // to be checked without multiplying in 32 bits.
       Put(b, NodeData(b, vwNodeIndex(s.light)) + 220, 0x40000000u);
     }},
    {"grid of too many cells", "65536 x 65536 cells",
     [](std::vector<u8>& b, const Scene& s) {
       // 65536 * 65536 is also 2^32, so a cell count worked out in 32 bits would come to 0 and
       // look harmless.
       Put(b, NodeData(b, vwNodeIndex(s.world)) + 120, 0x10000);
       Put(b, NodeData(b, vwNodeIndex(s.world)) + 124, 0x10000);
     }},
    {"grid with rows but no columns", "0 x 2 cells",
     [](std::vector<u8>& b, const Scene& s) { Put(b, NodeData(b, vwNodeIndex(s.world)) + 120, 0); }},
    {"cell node count beyond the file", "cell nodes exceeds the file",
     [](std::vector<u8>& b, const Scene& s) {
       // First cell: after the record and the light and sound indexes; its count is at 58.
       const size_t cell = NodeData(b, vwNodeIndex(s.world)) + 172 + 4 + 4;
       // The count has 16 bits, lowest byte first, so FF 7F makes it 32767, the largest positive
       // value.
       b[cell + 58] = 0xFF;
       b[cell + 59] = 0x7F;
     }},
    {"node filed in another cell", "filed in another cell",
     [](std::vector<u8>& b, const Scene& s) { Put(b, NodeRecord(b, vwNodeIndex(s.tank)) + 76, 1); }},
    {"free chain into a node in use", "chain is broken at",
     [](std::vector<u8>& b, const Scene& s) { Put(b, kFreeSlot, uint32(vwNodeIndex(s.tank))); }},
    {"free chain looping", "chain is broken at",
     [](std::vector<u8>& b, const Scene& s) {
       // The second free slot normally ends the chain; pointing it back at the first makes a loop
       // that a reader without a limit would follow forever.
       Put(b, NodeRecord(b, s.secondFree) + 192, uint32(s.firstFree));
     }},
    {"node count beyond the file", "node records exceed the file",
     [](std::vector<u8>& b, const Scene&) { Put(b, kNodeCount, 4000000); }},
    {"node count beyond the array limit", "Error reading Vexal node data.",
     [](std::vector<u8>& b, const Scene&) { Put(b, kNodeCount, 0x7FFFFFFFu); }},
    {"truncated in the node records", "node records exceed the file",
     [](std::vector<u8>& b, const Scene&) { b.resize(Get(b, kNodeOffset) + 196 * 20 + 7); }},
    {"truncated in the node data", "short read of node camera data",
     [](std::vector<u8>& b, const Scene&) { b.resize(b.size() - 6); }},
    {"truncated in the header", "Error reading Vexal header data.",
     [](std::vector<u8>& b, const Scene&) { b.resize(30); }},
};

// Runs the one test below for each entry of kPatches, with a new fixture each time.
class PatchTest : public WorldFileTest, public ::testing::WithParamInterface<Patch> {};

TEST_P(PatchTest, IsRefusedAndLeavesAnEmptyArray) {
  const Scene s = BuildScene();
  ASSERT_EQ(vClsWriteFile(path_.c_str()), 0);
  std::vector<u8> bytes = Bytes(path_);
  // Must come before StartEmpty, since the patches look up indexes through the scene's node
  // pointers.
  GetParam().apply(bytes, s);
  Store(path_, bytes);
  StartEmpty();
  EXPECT_EQ(vClsReadFile(path_.c_str()), -1);
  EXPECT_TRUE(scene::Reported(GetParam().why)) << GetParam().why;
  // Some patches are noticed only after nodes and models have been set up, so the reader has to
  // undo its work: no nodes, no list entries and no references to models may remain.
  EXPECT_EQ(vwNodeArrayUsedCount(), 0);
  EXPECT_EQ(vwListCount(vwLIST_ALL), 0);
  for (int32 i = 0; i < vModModels.capacity; i++) EXPECT_EQ(vModModels.models[i].refCount, 0) << i;
  // The whole array is free again.
  for (int32 i = 0; i < 40; i++) ASSERT_NE(vwNodeNew(), nullptr) << i;
}

INSTANTIATE_TEST_SUITE_P(Files, PatchTest, ::testing::ValuesIn(kPatches), [](const auto& info) {
  // Test names may hold only letters, digits and underscores, so "free chain looping" becomes
  // "free_chain_looping". The cast to unsigned char is needed because std::isalnum is undefined
  // for negative values.
  std::string n = info.param.name;
  for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
});

TEST_F(WorldFileTest, ANodeBelowItselfIsRefused) {
  const Scene s = BuildScene();
  // Matching links both ways, but the marker is also the LOD's parent: lod -> marker -> lod.
  ASSERT_EQ(vwNodeArrayAppend(&s.marker->children, &s.marker->childCount, s.lod), 0);
  // Written into both lists so that the check for matching links passes and only a search for
  // loops can refuse the file.
  ASSERT_EQ(vwNodeArrayAppend(&s.lod->parents, &s.lod->parentCount, s.marker), 0);
  ASSERT_EQ(vClsWriteFile(path_.c_str()), 0);
  // Takes the loop out of the live scene once the file is written, so that StartEmpty frees an
  // ordinary scene.
  vwNodeArrayRemove(s.marker->children, &s.marker->childCount, s.lod);
  vwNodeArrayRemove(s.lod->parents, &s.lod->parentCount, s.marker);
  StartEmpty();
  EXPECT_EQ(vClsReadFile(path_.c_str()), -1);
  EXPECT_TRUE(scene::Reported("lies below itself"));
  EXPECT_EQ(vwNodeArrayUsedCount(), 0);
}

TEST_F(WorldFileTest, ReadingIntoALargerArrayKeepsTheExtraSlotsUsable) {
  BuildScene();
  ASSERT_EQ(vClsWriteFile(path_.c_str()), 0);
  // The file stores 40 slots, so slots 40 to 63 exist in the array without a record.
  StartEmpty(64);
  ASSERT_EQ(vClsReadFile(path_.c_str()), 0);
  EXPECT_EQ(vwNodeArrayCapacity(), 64);
  const int32 used = vwNodeArrayUsedCount();
  int32 made = 0;
  while (vwNodeNew()) made++;
  // Used and newly made nodes must add up to the full 64, which proves that the extra slots were
  // joined to the free chain.
  EXPECT_EQ(used + made, 64);
}

TEST_F(WorldFileTest, ReloadNodeGraphicsRestoresTheStoredModel) {
  const Scene s = BuildScene();
  // A long path is remembered whole.
  const std::string longPath = dir_.str() + "/a_world_file_with_a_name_well_beyond_forty_six_characters.qbd";
  const int32 tankAt = vwNodeIndex(s.tank);
  ASSERT_EQ(vClsWriteFile(longPath.c_str()), 0);
  StartEmpty();
  EXPECT_EQ(vClsReloadNodeGraphics(vwNodeNew(), 0), 1);  // no file known after the array was freed
  // Starts over, as the node made for the check above would otherwise block the read.
  vwNodeArrayFree();
  ASSERT_EQ(vwNodeArraySetSize(40), 0);
  ASSERT_EQ(vwNodeArrayInit(), 0);
  ASSERT_EQ(vClsReadFile(longPath.c_str()), 0);
  vwNode* tank = vClsIndexToNode(tankAt);
  vwNode* turret = tank->children[0];
  Model3D* hull = tank->graphics;
  ASSERT_EQ(vModGetRefCount(hull), 2);
  // A copy of the vertex, so it keeps the stored value when the model is changed below.
  const Vec3 corner = hull->verts[0];

  // A crater: the tank's model is changed in place; the reload brings back the stored one.
  hull->verts[0].y = -50;
  EXPECT_EQ(vClsReloadNodeGraphics(tank, 0), 0);
  // The reload makes a new model and moves the tank to it; the changed one is not repaired, as the
  // turret still uses it. The two references to hull become one on each model.
  ASSERT_NE(tank->graphics, hull);
  EXPECT_EQ(tank->graphics->verts[0].y, corner.y);
  EXPECT_EQ(vModGetRefCount(tank->graphics), 1);
  EXPECT_EQ(vModGetRefCount(hull), 1);  // the turret still shows the old one
  EXPECT_EQ(turret->graphics, hull);

  // With recurse the children get their own copies; the old model is freed once nobody shows it.
  const int32 usedModels = vModModels.used;
  EXPECT_EQ(vClsReloadNodeGraphics(tank, 1), 0);
  EXPECT_NE(turret->graphics, hull);
  EXPECT_EQ(vModModels.used, usedModels);  // two new, two freed
  EXPECT_EQ(vClsReloadNodeGraphics(nullptr, 0), 1);

  // A node beyond the stored array is left alone.
  vwNodeArrayFree();
  vModFreeBuffers();
  ASSERT_EQ(SetModel3DArraySize(16), 0);
  ASSERT_EQ(vModAllocateBuffers(), 0);
  // With 50 slots against 40 in the file, slots 40 to 49 have no stored record to reload from.
  ASSERT_EQ(vwNodeArraySetSize(50), 0);
  ASSERT_EQ(vwNodeArrayInit(), 0);
  ASSERT_EQ(vClsReadFile(longPath.c_str()), 0);
  // Takes new nodes until one lands past the stored range, using up the free slots below 40 on the
  // way if they come first.
  vwNode* beyond = vwNodeNew();
  while (beyond && vwNodeIndex(beyond) < 40) beyond = vwNodeNew();
  ASSERT_NE(beyond, nullptr);
  EXPECT_EQ(vClsReloadNodeGraphics(beyond, 0), 1);
  EXPECT_EQ(beyond->graphics, nullptr);
}

// Seeds for the world-file fuzz target: KORVEL_WRITE_SEEDS=<folder> writes them there.
TEST_F(WorldFileTest, WritesFuzzSeedsOnRequest) {
  const char* folder = std::getenv("KORVEL_WRITE_SEEDS");
  // Skipping unless the variable is set keeps ordinary runs from writing outside their temporary
  // folder.
  if (!folder) GTEST_SKIP() << "KORVEL_WRITE_SEEDS not set";
  // Small tables keep the seeds small.
  vwNodeArrayFree();
  vModFreeBuffers();
  ASSERT_EQ(SetMaterialArraySize(4), 0);
  ASSERT_EQ(SetModel3DArraySize(4), 0);
  ASSERT_EQ(vModAllocateBuffers(), 0);
  // BuildScene makes 13 nodes, counting the two it deletes again, so 16 slots are enough even with
  // the sequence and its child added later.
  ASSERT_EQ(vwNodeArraySetSize(16), 0);
  ASSERT_EQ(vwNodeArrayInit(), 0);
  // Written before the scene is built, so this seed has headers and tables but no nodes in use.
  ASSERT_EQ(vClsWriteFile((std::string(folder) + "/empty.qbd").c_str()), 0);
  const Scene s = BuildScene();
  ASSERT_EQ(vClsWriteFile((std::string(folder) + "/scene.qbd").c_str()), 0);
  // Sequences are not stored as such, so this seed leads the reader through the turning of a node
  // into a bare plain one.
  vwNode* seq = vwSequenceNew();
  vwSequenceAddChild(seq, vwObject3DNew(), 0, 1.0f);
  ASSERT_EQ(vwObject3DAddChild(s.turret, seq), 0);
  ASSERT_EQ(vClsWriteFile((std::string(folder) + "/sequence.qbd").c_str()), 0);
}

}  // namespace
}  // namespace wfile
