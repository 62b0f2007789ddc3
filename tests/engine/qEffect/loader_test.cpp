// Reading and binding the compiled animation file: staleness, same-named roots, corrupt and
// unbound records, prerequisites, slot 0, damaged files and the event validator.
#include <cstring>

#include "tests/engine/qEffect/effect_fixture.h"

namespace efftest {
namespace {

// Checks how compiled animations get from bytes to bound records, and how bad input is refused on
// the way. Most tests make the scene nodes first, because binding looks them up by name, then
// compile a text, write it as t.anim and either read it or do the full load. The damage tests
// change or cut the compiled bytes before they are written. The last part hands hand-built event
// buffers straight to the validator and needs no scene.
constexpr const char* kDoor = R"({ ANIMATIONS { { NAME door ROOT door } } })";

TEST_F(EffectTest, SourceListOnlyRefusesAChangedSource) {
  Node("door");
  // Sources are named as the program finds them from its working folder (79 characters at most).
  const std::filesystem::path saved = std::filesystem::current_path();
  // The working folder belongs to the whole process, so it is saved above and put back at the end
  // for the tests that follow.
  std::filesystem::current_path(dir_.path());
  const std::string source = "door.anim.txt";
  ASSERT_TRUE(plat::WriteFileAtomic(source, kDoor, std::strlen(kDoor)));
  uint32_t mtime = 0;
  ASSERT_TRUE(AnimcFileTime(source, &mtime));

  // The first source does not exist in the temporary folder and the second has its true time, so
  // neither makes the file stale.
  WriteFile(Compile(kDoor, {{"deleted.anim.txt", 12345}, {source, mtime}}));
  EXPECT_EQ(qEffAnimReadFile(), 0);
  // Slot 0 counts as well, so one animation in the text gives 2.
  EXPECT_EQ(qEffAnimCount(), 2);
  // The table is emptied so that the count of 0 after the next read speaks for that read alone.
  qEffFreeAnims();

  // A recorded time that is off by one is enough for the file to be refused.
  WriteFile(Compile(kDoor, {{source, mtime + 1}}));
  EXPECT_EQ(qEffAnimReadFile(), -1);
  EXPECT_EQ(qEffAnimCount(), 0);
  EXPECT_TRUE(Reported("stale"));
  std::filesystem::current_path(saved);
}

TEST_F(EffectTest, SameNamedRootsBindToSuccessiveNodesAndWrap) {
  Node("post");
  Node("post");
  Node("gate");
  Load(R"({ ANIMATIONS {
    { NAME a ROOT post } { NAME b ROOT post } { NAME c ROOT post }
    { NAME d ROOT gate } { NAME e ROOT post } } })");
  vwNode* a = qEffAnimFind("a")->root;
  vwNode* b = qEffAnimFind("b")->root;
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_STREQ(b->description, "post");
  EXPECT_EQ(qEffAnimFind("c")->root, a) << "only two: the third starts over";
  // The search for c had wrapped to the first post, so going on from there would give e the second
  // one. Getting a shows that gate in between reset the search.
  EXPECT_EQ(qEffAnimFind("e")->root, a) << "another root name in between starts a new search";
}

// Names resolve as a walk of the scene's nodes finds them, newest first: a light that one
// animation's binding made is what a later animation's name finds before an older node.
TEST_F(EffectTest, NodesMadeWhileBindingAreFoundFirst) {
  vwNode* door = Node("door");
  Node("glow");
  Load(R"({ ANIMATIONS { { NAME lamp ROOT door LIGHTS { glow } } { NAME user ROOT door NODES { glow } } } })");
  const qEffAnim* lamp = qEffAnimFind("lamp");
  // One light is listed but the count is 2: entry 0 is not a listed one, so glow sits at index 1,
  // as it does in the node table below.
  ASSERT_EQ(lamp->lightCount, 2);
  EXPECT_EQ(qEffAnimFind("user")->nodeTable[1].node, lamp->lights[1].node);
  EXPECT_EQ(qEffAnimFind("user")->root, door);
}

TEST_F(EffectTest, StoredCorruptRecordIsNeverBound) {
  Node("door");
  Load(R"({ ANIMATIONS { { NAME bad ROOT door STATE corrupt ACTIVATION on_load } { NAME good ROOT door } } })");
  const qEffAnim* bad = qEffAnimFind("bad");
  // The corrupt state comes from the file itself, and on_load does not start such a record: it
  // keeps its state and gets neither a root nor a callback node.
  EXPECT_EQ(bad->state, ANIM_STATE_CORRUPT);
  EXPECT_EQ(bad->root, nullptr);
  EXPECT_EQ(bad->callbackNode, nullptr);
  EXPECT_TRUE(Reported("Corrupt animation loaded:\n  Animation: bad"));
  EXPECT_NE(qEffAnimFind("good")->root, nullptr);
}

TEST_F(EffectTest, FailedBindEndsBindingAndMarksTheRestCorrupt) {
  Node("door");
  Load(R"({ MESSAGES { some_text } ANIMATIONS {
    { NAME first ROOT door } { NAME broken ROOT nowhere } { NAME after ROOT door } } })");
  EXPECT_EQ(qEffAnimFind("first")->state, ANIM_STATE_READY);
  EXPECT_NE(qEffAnimFind("first")->callbackNode, nullptr);
  // The root of after does exist. It is corrupt because binding stopped at broken, one record
  // earlier.
  for (const char* name : {"broken", "after"}) {
    const qEffAnim* a = qEffAnimFind(name);
    EXPECT_EQ(a->state, ANIM_STATE_CORRUPT) << name;
    EXPECT_EQ(a->callbackNode, nullptr) << name;
  }
  // The file lists a message, but its id is still 0 after the failed bind.
  EXPECT_EQ(qEffGetBlock()->messages[0].id, 0);
}

TEST_F(EffectTest, QbdFileNameOfAtMost128Characters) {
  AnimSetQBDFile(std::string(128, 'a').c_str());
  EXPECT_EQ(std::strlen(qEffAnimFileName()), 128u);
  // One character over the limit is refused whole instead of being cut, so the name set before it
  // stays in place.
  AnimSetQBDFile(std::string(129, 'b').c_str());
  EXPECT_EQ(qEffAnimFileName()[0], 'a');
  EXPECT_TRUE(Reported("Animation QBD filename too long"));
}

TEST_F(EffectTest, MissingPrerequisiteNodeDropsOnlyThatAnimationsPrerequisites) {
  vwNode* base = Node("base");
  vwNode* lever = Node("lever", base);
  Node("door");
  Load(R"({ ANIMATIONS {
    { NAME broken ROOT door PREREQS { { PATH_NODE base } { NODE missing } } }
    { NAME fine ROOT door PREREQ_NEEDED 1 PREREQS { { ANIM broken } { PATH_NODE base } { NODE lever COUNTED 1 } } } } })");
  // base was found, yet it is dropped along with the missing node: the list is kept whole or not
  // at all. The record itself can still be named, as the first prerequisite of fine shows.
  EXPECT_EQ(qEffAnimFind("broken")->prereqCount, 0);
  EXPECT_TRUE(Reported("ACTIVATION_PREREQUISITE error; couldn't find node.\n  Animation: broken; node: missing"));
  const qEffAnim* fine = qEffAnimFind("fine");
  ASSERT_EQ(fine->prereqCount, 3);
  EXPECT_EQ(fine->prereqs[0].anim, qEffAnimFind("broken"));
  EXPECT_EQ(fine->prereqs[1].node, base);
  EXPECT_EQ(fine->prereqs[2].node, lever);
}

TEST_F(EffectTest, SlotZeroIsFoundByItsNameButNeverBound) {
  Node("door");
  Load(R"({ PLACEHOLDER { NAME zero ROOT door } ANIMATIONS { { NAME door ROOT door } } })");
  EXPECT_EQ(qEffAnimFind("zero"), qEffAnimAt(0));
  // A door node is there to be found, so the null root comes from the slot and not from a failed
  // lookup.
  EXPECT_EQ(qEffAnimAt(0)->root, nullptr);
  EXPECT_EQ(qEffAnimAt(0)->callbackNode, nullptr);
  EXPECT_EQ(qEffAnimFind(nullptr), nullptr);
}

TEST_F(EffectTest, LoadMakesCallbackNodesAndStartsWhatStartsWhenLoaded) {
  vwNode* door = Loose("door");
  Model3D* m = vModNewModel();
  m->drawType = VMOD_DRAW_FACADE;
  vwNodeSetGraphicsData(Loose("sprite"), m);
  // The facade model hangs below the root, not on it, and the root's animations are still expected
  // to be flagged as facing the camera.
  vwNodeAddChild(door, vwListFindNode(vwLIST_ALL, "sprite"));
  Load(R"({ ANIMATIONS {
    { NAME idle ROOT door PRIORITY 4 FLAGS { GAME_CALLBACK } }
    { NAME auto ROOT door ACTIVATION on_load SEQUENCES { { EVENTS { { CALLBACK AT 9 START anim VALUE 2 } } } } } } })");
  const qEffAnim* idle = qEffAnimFind("idle");
  ASSERT_NE(idle->callbackNode, nullptr);
  EXPECT_STREQ(idle->callbackNode->description, "_idle");
  EXPECT_EQ(idle->callbackNode->actionPriority, 4);
  EXPECT_EQ(idle->state, ANIM_STATE_READY);
  EXPECT_NE(idle->flags & QEFF_ANIM_FACES_CAMERA, 0u);
  EXPECT_EQ(qEffAnimNextFlagged(nullptr), idle);
  // auto follows idle but lacks GAME_CALLBACK, so the walk ends here.
  EXPECT_EQ(qEffAnimNextFlagged(qEffAnimFind("idle")), nullptr);
  const qEffAnim* autoStart = qEffAnimFind("auto");
  EXPECT_EQ(autoStart->state, ANIM_STATE_RUNNING);
  EXPECT_NE(autoStart->flags & QEFF_ANIM_PLACED, 0u) << "its root was in no world";
  // Both animations use door as their root, but it has been placed under one parent only.
  EXPECT_EQ(door->parentCount, 1);
  EXPECT_EQ(qEffGetBlock()->loaded, 1);
  EXPECT_EQ(qEffLoadAnims(nullptr), 0) << "a second load does nothing";
  // Slot 0 plus the two animations; a repeated load that read the file again could not go
  // unnoticed if it added records.
  EXPECT_EQ(qEffAnimCount(), 3);
}

TEST_F(EffectTest, CopyRootFlagRunsOnACopyOfTheTree) {
  vwNode* door = Node("door");
  vwNode* lid = Node("lid", door);
  Load(R"({ ANIMATIONS { { NAME a ROOT door FLAGS { COPY_ROOT } NODES { lid } } } })");
  const qEffAnim* a = qEffAnimFind("a");
  EXPECT_NE(a->root, door);
  EXPECT_STREQ(a->root->description, "door");
  // Listed nodes are taken from the copied tree, so the table holds the copy's lid and the
  // original one stays untouched. The flag is cleared once the copy is made.
  EXPECT_NE(a->nodeTable[1].node, lid);
  EXPECT_EQ(a->nodeTable[1].node->parents[0], a->root);
  EXPECT_EQ(a->flags & QEFF_ANIM_COPY_ROOT, 0u);
}

// Every cut of a good file is refused whole: nothing is loaded, nothing is left half-built.
TEST_F(EffectTest, TruncatedFilesLoadNothing) {
  Node("door");
  Node("lid");
  // The text uses messages, nodes, prerequisites, a chain and both kinds of sequence, so that the
  // cuts fall inside each of these parts.
  const std::vector<uint8_t> good = Compile(R"({ MESSAGES { m }  ANIMATIONS {
    { NAME a ROOT door NODES { lid } PREREQS { { ANIM a } } CHAIN { 1 }
      RESET_SEQUENCE { EVENTS { { NOP } } } SEQUENCES { { EVENTS { { NODE_ACTIVE NODE lid } } } } } } })");
  for (size_t cut = 0; cut < good.size(); ++cut) {
    // An exact copy of the cut, so that a read past it is caught.
    const std::vector<uint8_t> part(good.begin(), good.begin() + long(cut));
    qEffAnimFile file{};
    ASSERT_EQ(qEffParseAnimFile(part.data(), part.size(), 1, &file, nullptr), -1) << cut;
    // A refused parse must leave no animation array behind in the caller's struct.
    ASSERT_EQ(file.anims, nullptr) << cut;
  }
  const int32 nodesBefore = vwNodeArrayUsedCount();
  WriteFile(std::vector<uint8_t>(good.begin(), good.end() - 1));
  EXPECT_EQ(qEffAnimReadFile(), -1);
  EXPECT_EQ(qEffAnimCount(), 0);
  EXPECT_EQ(vwNodeArrayUsedCount(), nodesBefore);
  // The uncut bytes are read last, which shows that the refusals came from the cuts and that a
  // refused file does not block a later read.
  WriteFile(good);
  EXPECT_EQ(qEffAnimReadFile(), 0);
}

// Counts that claim more than the file holds are refused before they size anything.
TEST_F(EffectTest, CountsBeyondTheFileAreRefused) {
  Node("door");
  const std::vector<uint8_t> good =
      Compile(R"({ ANIMATIONS { { NAME a ROOT door NODES { door } SEQUENCES { { EVENTS { { NOP } } } } } } })");
  // Slot 0 is a record and its empty reset sequence.
  const size_t block = QEFF_FILE_HEADER_SIZE;
  // Skips the header, the block and slot 0 to reach the record of a.
  const size_t anim1 = block + QEFF_FILE_BLOCK_SIZE + QEFF_FILE_ANIM_SIZE + QEFF_FILE_SEQUENCE_SIZE;
  // From there it skips that record, its two node entries (entry 0 and door) and its reset
  // sequence, and lands on the main sequence.
  const size_t seq = anim1 + QEFF_FILE_ANIM_SIZE + 2 * QEFF_FILE_NODE_REF_SIZE + QEFF_FILE_SEQUENCE_SIZE;
  struct Patch {
    const char* what;
    size_t at;
    int bytes;
    uint32_t value;
  };
  // Each patch gives an offset, a width in bytes and a value. As signed numbers, 0x8000 in two
  // bytes is -32768 and 0xFFFFFFF0 in four is -16, so these two cover counts below zero as well as
  // counts that are too large.
  const Patch patches[] = {
      {"source count", 8, 4, 0x00FFFFFFu},
      {"animation count", block + 10, 2, 30000},
      {"negative animation count", block + 10, 2, 0x8000},
      {"message count", block + 16, 4, 0x7FFFFFFFu},
      {"node count", anim1 + 262, 1, 255},
      {"sequence events size", seq + 60, 4, 0x40000000u},
      {"negative events size", seq + 60, 4, 0xFFFFFFF0u},
      {"wrong magic", 0, 4, 0x12345678u},
      {"wrong version", 4, 4, 27},
  };
  for (const Patch& p : patches) {
    std::vector<uint8_t> bad = good;
    // Writes the value low byte first: 30000 is 0x7530, so 0x30 goes to the first byte and 0x75 to
    // the next.
    for (int i = 0; i < p.bytes; ++i) bad[p.at + size_t(i)] = uint8_t(p.value >> (8 * i));
    WriteFile(bad);
    EXPECT_EQ(qEffAnimReadFile(), -1) << p.what;
    EXPECT_EQ(qEffAnimCount(), 0) << p.what;
  }
}

// One broken index in an event buffer makes its animation corrupt, not its neighbours.
TEST_F(EffectTest, BadEventIndexMarksItsAnimationCorrupt) {
  Node("door");
  std::vector<uint8_t> bytes = Compile(R"({ ANIMATIONS {
    { NAME bad ROOT door NODES { door } SEQUENCES { { EVENTS { { NODE_ACTIVE NODE door } } } } }
    { NAME good ROOT door } } })");
  // Slot 0 with its reset sequence, then "bad": record, node table, reset and main sequences.
  const size_t events = QEFF_FILE_HEADER_SIZE + QEFF_FILE_BLOCK_SIZE + 2 * QEFF_FILE_ANIM_SIZE +
                        2 * QEFF_FILE_NODE_REF_SIZE + 3 * QEFF_FILE_SEQUENCE_SIZE;
  // Confirms that the computed offset hits the event before a byte is changed; if the layout
  // moves, the test stops here instead of damaging something else.
  ASSERT_EQ(bytes[events], SEQ_NODE_ACTIVE);
  bytes[events + 16] = 7;  // the node index: the table has 2 entries
  WriteFile(bytes);
  // Unlike a bad count, a bad event index does not fail the load; the damage stays with the one
  // animation.
  ASSERT_EQ(qEffLoadAnims(nullptr), 0);
  EXPECT_EQ(qEffAnimFind("bad")->state, ANIM_STATE_CORRUPT);
  EXPECT_TRUE(Reported("node index outside the node table"));
  EXPECT_EQ(qEffAnimFind("good")->state, ANIM_STATE_READY);
}

// ---- The validator, rule by rule ----

std::vector<uint8_t> Event(int32 type, int32 size) {
  std::vector<uint8_t> ev(size_t(size), 0);
  ev[0] = uint8_t(type);
  ev[1] = QEFF_START_PREVIOUS;
  plat::StoreS32LE(ev.data() + 4, size);
  return ev;
}

struct Rule {
  const char* name;
  std::vector<uint8_t> buffer;
  // Part of the expected message, matched anywhere within it.
  const char* reason;  // null: sound
};

std::vector<Rule> Rules() {
  std::vector<Rule> rules;
  // Takes the event by value, so one base event can be varied many times. Values go in low byte
  // first, and negative ones keep their two's complement: -100 in two bytes becomes 0x9C 0xFF.
  auto with = [](std::vector<uint8_t> ev, int32 at, int32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) ev[size_t(at + i)] = uint8_t(uint32_t(value) >> (8 * i));
    return ev;
  };
  rules.push_back({"empty buffer", {}, nullptr});
  rules.push_back({"head cut short", std::vector<uint8_t>(8, 0), "event head cut short"});
  rules.push_back({"size below a head", with(Event(SEQ_NOP, 12), 4, 8, 4), "event size outside the buffer"});
  rules.push_back({"size past the buffer", with(Event(SEQ_NOP, 12), 4, 13, 4), "event size outside the buffer"});
  rules.push_back({"smaller than its type", Event(SEQ_PLAY_SOUND, 20), "event smaller than its type"});
  rules.push_back({"unknown type only walked", Event(SEQ_INVALID, 40), nullptr});
  rules.push_back({"node in the table", with(Event(SEQ_NODE_ACTIVE, 20), 16, 2, 2), nullptr});
  // With a limit of 3 nodes, index 2 is the last that passes and 3 the first refused; the row
  // before this one tests the other side.
  rules.push_back({"node past the table", with(Event(SEQ_NODE_ACTIVE, 20), 16, 3, 2), "node index outside"});
  rules.push_back({"root and node A", with(Event(SEQ_NODE_ACTIVE, 20), 16, -100, 2), nullptr});
  rules.push_back({"sound 0 of none", Event(SEQ_PLAY_SOUND, 28), "sound index outside"});
  rules.push_back({"effect past the list", with(Event(SEQ_SPAWN_EFFECT, 28), 12, 2, 2), "effect index outside"});
  rules.push_back({"cached light past the list", with(Event(SEQ_LIGHT, 124), 44, 2, 4), "light index outside"});
  rules.push_back({"cached sound node", with(Event(SEQ_SOUND_NODE, 72), 44, 1, 4), "sound-node index outside"});
  rules.push_back({"cached sequence", with(Event(SEQ_START_SEQUENCE, 48), 44, 1, 4), "sequence index outside"});
  // -1 marks a sequence that is not cached yet, so it passes where 1 is refused.
  rules.push_back({"uncached sequence", with(Event(SEQ_START_SEQUENCE, 48), 44, -1, 4), nullptr});
  rules.push_back({"cached animation", with(Event(SEQ_STOP_ANIM, 48), 44, 4, 4), "animation index outside"});
  rules.push_back({"chain slot", with(Event(SEQ_ACTIVATE, 80), 50, 1, 2), "chain slot outside"});
  rules.push_back({"message", with(Event(SEQ_MESSAGE, 16), 12, 1, 4), "message index outside"});
  // A 32-byte fixed part and one 40-byte key make 72 bytes. Offset 24 holds the position of the
  // current key, here 32, where the first key starts.
  std::vector<uint8_t> keys = with(Event(SEQ_KEYFRAMES, 32 + 40), 24, 32, 4);
  keys = with(keys, 32, 1, 4);  // one translation key: 12 + 28 bytes
  rules.push_back({"key frames filling the event", keys, nullptr});
  // The flags now ask for more than one translation, but the event still has room for just 40
  // bytes of key.
  rules.push_back({"key frame cut short", with(keys, 32, 3, 4), "key frame cut short"});
  // 40 lies inside the key that runs from 32 to 72, so it is within the event but starts no key.
  rules.push_back({"current key off a boundary", with(keys, 24, 40, 4), "not a key boundary"});
  // The leading NOP is sound, so the error can come only from the event behind it.
  std::vector<uint8_t> two = Event(SEQ_NOP, 12);
  const std::vector<uint8_t> bad = with(Event(SEQ_NODE_ACTIVE, 20), 16, 9, 2);
  two.insert(two.end(), bad.begin(), bad.end());
  rules.push_back({"second event checked too", two, "node index outside"});
  return rules;
}

TEST(EffectValidator, ChecksEveryRule) {
  const qEffIndexLimits limits{3, 0, 2, 2, 1, 1, 1, 4, 1};  // nodes 3, sounds 0, effects 2, ...
  for (Rule& r : Rules()) {
    int32 at = -1;
    const char* why = qEffValidateEvents(r.buffer.data(), int32(r.buffer.size()), &limits, &at);
    if (r.reason == nullptr) {
      EXPECT_EQ(why, nullptr) << r.name << ": " << why;
    } else {
      // This has to stop the test on null, because the next line builds a string from the pointer.
      ASSERT_NE(why, nullptr) << r.name;
      EXPECT_NE(std::string(why).find(r.reason), std::string::npos) << r.name << ": " << why;
    }
  }
}

TEST(EffectValidator, TerminatesNames) {
  std::vector<uint8_t> ev = Event(SEQ_START_SEQUENCE, 48);
  // Fills all 32 name bytes and leaves no terminator. The validator has to write one into the last
  // of them, which gives the length of 31 below.
  std::memset(ev.data() + 12, 'x', 32);
  // With limits of zero even index 0 would be refused, so the cached index is set to -1 to let the
  // event pass.
  plat::StoreS32LE(ev.data() + 44, -1);
  const qEffIndexLimits limits{};
  ASSERT_EQ(qEffValidateEvents(ev.data(), int32(ev.size()), &limits, nullptr), nullptr);
  EXPECT_EQ(std::strlen(qEffEvName(ev.data(), 12)), 31u);
}

}  // namespace
}  // namespace efftest
