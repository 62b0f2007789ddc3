// The animation save chunks through the save registry: a scene saved half-way through its
// animations and loaded into a fresh load of the same world comes back as it was, and keeps
// running as it would have; a loaded log replaces the one before it; damaged chunks are skipped.
#include <algorithm>
#include <cstring>
#include <sstream>
#include <utility>

#include "qClass/cls_light.h"
#include "qUtil/qarchive.h"
#include "tests/support/anim_world.h"
#include "tests/engine/qEffect/world_fixture.h"

namespace efftest {
namespace {

// Everything of the animations that a load must bring back, one sorted line per instance and
// per node, so that two sessions compare as text.
std::string Snapshot() {
  std::vector<std::string> lines;
  // Counting starts at 1, as it does below for the lights and sound nodes; entry 0 of these tables
  // is left out of the text.
  for (int32 i = 1; i < qEffAnimCount(); ++i) {
    for (const qEffAnim* a = qEffAnimAt(i); a != nullptr; a = a->next) {
      // Nodes are written by their index in the world file, since pointers differ between two
      // loads. The stream's default format keeps six significant digits, so smaller differences do
      // not show.
      std::ostringstream out;
      out << a->name << " at " << vClsNodeToFileIndex(a->root) << " state " << int(a->state);
      // Clocks and sequences matter while it runs: a start rewinds them.
      const bool running = a->state == ANIM_STATE_RUNNING || a->state == ANIM_STATE_INVALID_RUNNING;
      if (running) out << " elapsed " << a->elapsed << " hit points " << a->hitPoints;
      // The running test sits in the loop condition, so an idle instance writes no sequences at
      // all.
      for (int32 s = 0; running && s < a->sequenceCount; ++s) {
        const qEffSequence& q = a->sequences[s];
        out << " [" << int(q.state) << " @" << q.current << " " << q.time << " " << q.sincePrev << "]";
      }
      // Owned lights are written in any state. The figure after the name is inWorld and the sign
      // is the active flag, so "lamp 1+" is a lamp in the world and switched on.
      for (int32 k = 1; k < a->lightCount; ++k) {
        const qEffOwnedNode& e = a->lights[k];
        const auto* l = static_cast<const vwLightData*>(e.node->classData);
        const Vec3& p = l->translate;
        out << " light " << e.node->description << " " << e.inWorld << ((e.node->flags & vwNF_ACTIVE) ? "+" : "-")
            << " (" << p.x << " " << p.y << " " << p.z << ") ranges " << l->range1 << " " << l->range2 << " red "
            << l->color[0];
      }
      for (int32 k = 1; k < a->soundNodeCount; ++k) {
        out << " sound " << a->soundNodes[k].node->description << " " << a->soundNodes[k].inWorld;
      }
      lines.push_back(out.str());
    }
  }
  for (const char* name : {"door", "post", "gate"}) {
    for (vwListEntry* e = vwListGetHead(vwLIST_ALL); e != nullptr; e = e->next) {
      // A negative file index marks a node that did not come from the world file, so a node made
      // at run time under the same name is passed over.
      if (std::strcmp(e->node->description, name) != 0 || vClsNodeToFileIndex(e->node) < 0) continue;
      Vec3 t{}, r{};
      vwObject3DGetTranslate(e->node, &t.x, &t.y, &t.z);
      vwObject3DGetRotate(e->node, &r.x, &r.y, &r.z);
      std::ostringstream out;
      out << name << " " << vClsNodeToFileIndex(e->node) << " (" << t.x << " " << t.y << " " << t.z << ")"
          << ((e->node->flags & vwNF_ACTIVE) ? " on" : " off") << " turned " << r.y;
      // The fade part appears only for a node with a model, for example "fade on 0.25" at the end
      // of the door's line.
      if (const Model3D* m = e->node->graphics) {
        out << " fade " << ((m->flags & VMOD_FLAG_MORPH) ? "on " : "off ") << m->morphWeight;
      }
      lines.push_back(out.str());
    }
  }
  // Sorting takes out the order of the node list and of the instance chains, leaving only the
  // content to compare.
  std::sort(lines.begin(), lines.end());
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

using Members = std::vector<std::pair<std::string, std::vector<u8>>>;

// Reads the whole archive as name and bytes pairs in archive order, so that two saves can be
// compared chunk by chunk and one chunk can be damaged by its index.
Members ReadMembers(const std::string& path) {
  Members members;
  CQArchive archive;
  EXPECT_TRUE(archive.OpenRead(path.c_str()));
  for (int i = 0; i < archive.Count(); ++i) {
    // One byte more than the longest stored name leaves room for the terminator.
    char name[QAR_NAME_SIZE + 1];
    qArcEntryName(archive.Entry(i), name);
    unsigned size = 0;
    // The first call has no buffer and only asks for the size; the second one fills the bytes.
    archive.ReadEntryAt(i, nullptr, &size);
    std::vector<u8> bytes(size);
    archive.ReadEntryAt(i, bytes.data(), &size);
    members.emplace_back(name, std::move(bytes));
  }
  archive.Close();
  return members;
}

// Writes the chunks in the order given, so a damaged copy differs from the good save in nothing
// but the chosen member.
void WriteMembers(const std::string& path, const Members& members) {
  CQArchive archive;
  ASSERT_TRUE(archive.Create(path.c_str()));
  for (const auto& [name, bytes] : members) ASSERT_TRUE(archive.AddFile(name.c_str(), bytes.data(), int(bytes.size())));
  ASSERT_TRUE(archive.Close());
}

// Gives each test a world file, a way to load it afresh as often as needed, and one prepared scene
// to save. A fresh load stands for a new session, so pointers to nodes or animations must be
// looked up again after it.
class SaveTest : public WorldFileTest {
 protected:
  void SetUp() override {
    WorldFileTest::SetUp();
    // The world file is built once per test. A fatal failure in here makes the test framework skip
    // the test body.
    world_ = ktest::BuildAnimWorld();
    ASSERT_NE(world_, nullptr);
    savePath_ = dir_.str() + "/game.sav";
  }
  // A fresh load of the world and its animations, as a mission starts.
  void StartMission() {
    // The world comes before the animations because the text refers to nodes of that world.
    LoadWorldFile();
    Load(ktest::kAnimWorldText);
  }
  qEffAnim* Anim(const char* name) { return qEffAnimFind(name); }
  // The two posts in file order.
  vwNode* Post(int32 which) {
    // Both entries stay null if there are no posts, so a caller can get null back.
    vwNode* found[2] = {};
    int32 n = 0;
    for (vwListEntry* e = vwListGetHead(vwLIST_ALL); e != nullptr; e = e->next) {
      if (std::strcmp(e->node->description, "post") == 0 && vClsNodeToFileIndex(e->node) >= 0 && n < 2)
        found[n++] = e->node;
    }
    // The list order need not be the file order, so the two are put in order by node index;
    // without this, Post(0) and Post(1) could change places between loads.
    if (n == 2 && vwNodeIndex(found[0]) > vwNodeIndex(found[1])) std::swap(found[0], found[1]);
    return found[which];
  }
  // Fixed steps of 0.1 s make the clocks repeatable: ten frames are one second in each session.
  void Frames(int32 n) {
    for (int32 i = 0; i < n; ++i) Frame(0.1f);
  }
  // The door half-way through its slide with its lamp on, the beacon rising at both posts, a
  // one-shot that ran and a disabled animation.
  void PlayAndSave() {
    StartMission();
    ASSERT_NE(qEffAnimActivate(Anim("slide"), Find("door"), 0, 0, 0), nullptr);
    ASSERT_NE(qEffAnimActivate(Anim("beacon"), Post(0), 0, 0, 0), nullptr);
    // The beacon is already busy at the first post, so this start adds a second instance, which
    // the save has to record separately.
    ASSERT_NE(qEffAnimActivate(Anim("beacon"), Post(1), 0, 0, 0), nullptr);
    ASSERT_NE(qEffAnimActivate(Anim("bang"), nullptr, 0, 0, 0), nullptr);
    // The state is written directly, so this animation differs from a fresh load without ever
    // having been started.
    Anim("gate")->state = ANIM_STATE_INVALID;
    Frames(10);
    // The fade is set by hand after the last frame, which gives the save a model state that a
    // fresh load does not have.
    Find("door")->graphics->flags |= VMOD_FLAG_MORPH;
    Find("door")->graphics->morphWeight = 0.25f;
    ASSERT_EQ(Anim("bang")->state, ANIM_STATE_EXECUTED);
    ASSERT_EQ(qSaveWrite(savePath_.c_str()), 1);
  }
  std::string savePath_;
};

TEST_F(SaveTest, LoadedGameIsAsSavedAndGoesOnAsItWould) {
  PlayAndSave();
  const std::string saved = Snapshot();
  // These two checks make sure that the saved scene really is in mid-motion; otherwise two plain
  // worlds could compare equal and prove nothing.
  ASSERT_NE(saved.find("door 2 (5 0 0) on turned 0 fade on 0.25"), std::string::npos) << saved;
  ASSERT_NE(saved.find("light lamp 1+ (1 2 3) ranges 4 11 red 0.3 light spark 1+"), std::string::npos) << saved;
  // The first session plays on after its save to give the expected text for the loaded game half a
  // second later.
  Frames(5);
  const std::string later = Snapshot();

  StartMission();
  // The fresh mission must differ from the saved scene, or the comparison after the load would
  // pass even if nothing were loaded.
  ASSERT_NE(Snapshot(), saved);
  ASSERT_EQ(qSaveRead(savePath_.c_str()), 1);
  EXPECT_EQ(Snapshot(), saved);
  // The one-shot has run once, so the load must mark the existing instance as spent and not add
  // another.
  EXPECT_EQ(Anim("bang")->next, nullptr);
  ASSERT_NE(Anim("beacon")->next, nullptr);
  EXPECT_EQ(Anim("beacon")->next->root, Post(1)) << "the extra instance at its own root";
  EXPECT_EQ(qEffAnimActivate(Anim("bang"), nullptr, 0, 0, 0), nullptr) << "the one-shot stays spent";
  // The records are the four starts made before the save, plus idle, which has one in each mission
  // without a start by the test.
  EXPECT_EQ(qEffGetActivationRecordCount(), 5);
  Frames(5);
  EXPECT_EQ(Snapshot(), later);
  EXPECT_FALSE(Reported("skipped"));

  // The loaded game saves again to the same chunks.
  const std::string again = dir_.str() + "/again.sav";
  // The loaded game has moved on by five frames, so it is loaded once more and saved with no frame
  // in between.
  StartMission();
  ASSERT_EQ(qSaveRead(savePath_.c_str()), 1);
  ASSERT_EQ(qSaveWrite(again.c_str()), 1);
  const Members first = ReadMembers(savePath_), second = ReadMembers(again);
  ASSERT_EQ(first.size(), second.size());
  // Names are compared in order and contents byte for byte, so a reordered chunk fails as well as
  // a changed one.
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].first, second[i].first);
    EXPECT_TRUE(first[i].second == second[i].second) << first[i].first;
  }
}

TEST_F(SaveTest, FirstActivationChunkResetsWhatTheLogHeldBefore) {
  StartMission();
  ASSERT_NE(qEffAnimActivate(Anim("slide"), Find("door"), 0, 0, 0), nullptr);
  Frames(3);
  ASSERT_EQ(qSaveWrite(savePath_.c_str()), 1);

  StartMission();
  // These starts are in the session's log but not in the saved one; they are what the load has to
  // undo.
  ASSERT_NE(qEffAnimActivate(Anim("beacon"), Post(0), 0, 0, 0), nullptr);
  ASSERT_NE(qEffAnimActivate(Anim("beacon"), Post(1), 0, 0, 0), nullptr);
  Frames(10);
  float x = 0, y = 0, z = 0;
  vwObject3DGetRotate(Post(0), &x, &y, &z);
  // The post must have turned by now, or its return to 0 below would say nothing about the reset.
  ASSERT_GT(y, 0.0f);
  ASSERT_EQ(qSaveRead(savePath_.c_str()), 1);
  EXPECT_EQ(Anim("beacon")->state, ANIM_STATE_READY);
  vwObject3DGetRotate(Post(0), &x, &y, &z);
  EXPECT_EQ(y, 0.0f) << "its reset turned the post back";
  EXPECT_EQ(Anim("beacon")->root, Post(0)) << "each reset is the instance's at its own post";
  ASSERT_NE(Anim("beacon")->next, nullptr);
  EXPECT_EQ(Anim("beacon")->next->state, ANIM_STATE_READY) << "the instance at the second post too";
  vwObject3DGetRotate(Post(1), &x, &y, &z);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(Anim("slide")->state, ANIM_STATE_RUNNING);
  // The restored flag tells apart the animations that the loaded log names from those that were
  // only reset.
  EXPECT_NE(Anim("slide")->flags & QEFF_ANIM_RESTORED, 0u);
  EXPECT_EQ(Anim("beacon")->flags & QEFF_ANIM_RESTORED, 0u) << "no record of it in the saved log";
  EXPECT_EQ(qEffGetActivationRecordCount(), 2) << "idle and slide, as saved";
  for (int32 i = 0; i < qEffGetActivationRecordCount(); ++i) EXPECT_STRNE(qEffGetActivationRecord(i)->anim, "beacon");
}

// One damaged chunk is skipped with a report; the rest of the game loads.
TEST_F(SaveTest, DamagedChunksAreSkippedAndTheRestLoads) {
  PlayAndSave();
  const Members good = ReadMembers(savePath_);
  // Finds the nth chunk whose name begins with the prefix, counting from 0. The short circuit
  // matters: nth goes down only on a match, so 1 gives the second one. If there is none, the
  // failure is recorded and index 0 is returned.
  auto find = [&good](const std::string& prefix, int32 nth = 0) {
    for (size_t i = 0; i < good.size(); ++i) {
      if (good[i].first.rfind(prefix, 0) == 0 && nth-- == 0) return i;
    }
    ADD_FAILURE() << prefix;
    return size_t(0);
  };
  const size_t beaconAt = find("AnimActivation/Activation0002");
  const size_t running = find("RunningAnim/Running003", 1);  // the beacon's extra instance
  // Offsets in a running chunk: the sequence record is at 104 and its buffer at 104 + 64 = 168, so
  // the case at events + 4 writes to byte 172.
  const size_t gate = find("Anim/Anim");                      // the first "Anim" chunk
  // The beacon's first sequence starts after the header; its buffer after the 64-byte record.
  const size_t seq = 104, events = seq + 64;
  struct Damage {
    // One way to damage one chunk, with a part of the report it must cause. Non-negative offsets
    // replace a value in place, and the two negative ones change the length of the chunk.
    const char* what;
    size_t member;
    int32 at;   // -1: cut the last byte, -2: add one
    int32 value;
    const char* report;
  } const cases[] = {
      {"activation cut", beaconAt, -1, 0, "AnimActivation chunk Activation0002 skipped"},
      {"activation node", beaconAt, 40, 100000, "names no node of the world file"},
      {"activation type", beaconAt, 0, 9, "type outside 1..4"},
      {"node-state index", beaconAt, 88, 99999, "node-state index"},
      {"running index", running, 0, 77, "animation index outside the table"},
      {"running sequences", running, 100, 2, "sequence count differs"},
      {"running state", running, 76, 5, "not a running one"},
      {"running root", running, 40, 100000, "names no node"},
      {"running current", running, int32(seq) + 52, 5, "current event"},
      {"running event size", running, int32(events) + 4, 0, "Running003 skipped"},
      {"running buffer size", running, int32(seq) + 60, 100000, "runs past the chunk"},
      {"running light count", running, 101, 9, "cut short"},
      {"running extra byte", running, -2, 0, "bytes after"},
      {"anim index", gate, 80, 400, "animation index outside the table"},
      {"anim count", gate, 85, 3, "does not match"},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    // Each case starts from the good chunks again, so the damage never adds up.
    Members damaged = good;
    std::vector<u8>& bytes = damaged[d.member].second;
    if (d.at == -1) {
      bytes.pop_back();
    } else if (d.at == -2) {
      bytes.push_back(0);
    } else if (d.at == 76 || d.at == 85 || d.at == 100 || d.at == 101) {
      bytes[size_t(d.at)] = u8(d.value);
    } else {
      plat::StoreS32LE(bytes.data() + d.at, d.value);
    }
    WriteMembers(savePath_, damaged);
    // Cleared so that a report of the previous case cannot satisfy this one.
    g_reports.clear();
    StartMission();
    // A skipped chunk does not fail the read: it still returns 1, and only the report tells of the
    // damage.
    ASSERT_EQ(qSaveRead(savePath_.c_str()), 1);
    EXPECT_TRUE(Reported(d.report)) << (g_reports.empty() ? "no report" : g_reports.back());
    EXPECT_NE(Snapshot().find("door 2 (5 0 0) on"), std::string::npos) << "the rest loads";
    // The slide's own running chunk is untouched in all cases, so its clock must be back at 10
    // frames x 0.1 s = 1 s.
    EXPECT_FLOAT_EQ(Anim("slide")->sequences[0].sincePrev, 1.0f);
  }
}

}  // namespace
}  // namespace efftest
