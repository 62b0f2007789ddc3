// Activation records: which starts are logged and sent, the log's growth and limit, the checked
// reader of records from outside, replays by form and records received from peers.
#include <cmath>
#include <cstring>
#include <limits>

#include "tests/engine/qEffect/world_fixture.h"

namespace efftest {
namespace {

// Runs activation records through their whole path: a start is logged and sent, a stored record is
// decoded, checked, replayed and logged again. The tests share one small world, whose nodes made
// before the file load have file indexes, and a hook that gathers sent records in one global list.
// Since the log and that list only grow within a test, checks compare counts taken before and
// after a start, or replay into a log whose content is known.
std::vector<qEffActivationRecord> g_sent;
// Copies the record, so a test can read it after the sending call has returned, whatever becomes
// of the pointer.
void Hook(const qEffActivationRecord* r) { g_sent.push_back(*r); }

class LogTest : public WorldFileTest {
 protected:
  // Order matters: nodes must exist before LoadWorldFile to get a file index, and the animations
  // name them as roots. The global list outlives a test, so it is emptied here.
  void SetUp() override {
    WorldFileTest::SetUp();
    g_sent.clear();
    NewWorld();
    vwNode* door = Node("door");
    Node("lid", door);
    Node("post");
    Loose("anchor");  // in no world: a start puts it there
    LoadWorldFile();
    RecordAll();
    Load(R"({ ANIMATIONS {
      { NAME plain ROOT door }
      { NAME logged ROOT door FLAGS { DECIDES_LOG LOG } }
      { NAME sent ROOT door FLAGS { DECIDES_SEND SEND } }
      { NAME silent ROOT door FLAGS { DECIDES_LOG DECIDES_SEND } }
      { NAME loose ROOT anchor }
      { NAME loose_logged ROOT anchor FLAGS { DECIDES_LOG LOG } }
      { NAME "" ROOT door } } })");
    qEffSetBroadcastCallback(Hook, QEFF_OWNER_CODE_NETWORK);
  }
  qEffAnim* Anim(const char* name) {
    // The search starts at 1, so entry 0 is never returned, even for the empty name that one row
    // looks up.
    for (int32 i = 1; i < qEffAnimCount(); ++i) {
      if (std::strcmp(qEffAnimAt(i)->name, name) == 0) return qEffAnimAt(i);
    }
    ADD_FAILURE() << name;
    return nullptr;
  }
  // A record of form 2 at a node of the file, in its stored form.
  std::vector<u8> Bytes(const char* anim, const char* node, float vx = 0.0f) {
    // Zeroed first: strncpy stops one short of the field, so the last byte stays the terminator.
    qEffActivationRecord r{};
    r.type = 2;
    std::strncpy(r.anim, anim, QEFF_NAME_SIZE - 1);
    r.node = node != nullptr ? IndexOf(node) : -1;
    r.vector = Vec3{vx, 0.0f, 0.0f};
    // The encoder gets a full slot to write into; the vector is then cut to the size it returns,
    // because receivers are given the exact length.
    std::vector<u8> out(QEFF_RECORD_SLOT_SIZE);
    out.resize(size_t(qEffEncodeActivationRecord(&r, out.data())));
    return out;
  }
};

TEST_F(LogTest, FlagsAndNodesDecideWhatIsLoggedAndSent) {
  vwNode* spare = Node("spare");  // made at run time: no file index
  // Without a DECIDES flag, logging and sending both depend on the nodes: a null start node
  // passes, a node without a usable file index stops both, and node A counts too. DECIDES_LOG
  // hands only logging to the LOG flag, and DECIDES_SEND only sending to SEND, so "logged" at the
  // spare node is logged but not sent.
  struct Row {
    const char* anim;
    vwNode* node;
    int32 form;
    vwNode* nodeA;
    bool logged, sent;
  } const rows[] = {
      {"plain", nullptr, 2, nullptr, true, true},
      {"plain", Find("door"), 1, nullptr, true, true},
      {"plain", world_, 2, nullptr, false, false},  // file index 0
      {"plain", spare, 2, nullptr, false, false},
      {"plain", Find("door"), 3, spare, false, false},
      {"plain", Find("door"), 4, Find("post"), true, true},
      {"logged", spare, 2, nullptr, true, false},
      {"sent", spare, 2, nullptr, false, true},
      {"silent", nullptr, 2, nullptr, false, false},
      {"loose", nullptr, 2, nullptr, false, false},  // a free-standing copy
      {"loose_logged", nullptr, 2, nullptr, true, false},
      {"", nullptr, 2, nullptr, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.anim) + " form " + std::to_string(row.form));
    qEffAnim* a = Anim(row.anim);
    const int32 logged = qEffGetActivationRecordCount();
    const size_t sent = g_sent.size();
    const Vec3 offset{1, 2, 3};
    qEffAnim* started = nullptr;
    if (row.form == 1) started = qEffAnimActivateAt(a, row.node, 1, 2, 3, 0, 0, 0, 0, 0, 0);
    if (row.form == 2) started = qEffAnimActivate(a, row.node, 0, 0, 0);
    if (row.form == 3) started = qEffAnimActivateAtNode(a, row.node, row.nodeA, &offset, nullptr);
    // Form 4 takes two nodes; the row's node A serves as both ends.
    if (row.form == 4) started = qEffAnimActivateBetween(a, row.node, row.nodeA, &offset, row.nodeA, nullptr);
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(qEffGetActivationRecordCount() - logged, row.logged ? 1 : 0);
    ASSERT_EQ(g_sent.size() - sent, row.sent ? 1u : 0u);
    if (row.logged) {
      // Records are appended, so the count before the start is the new record's index.
      const qEffActivationRecord* r = qEffGetActivationRecord(logged);
      EXPECT_EQ(r->type, row.form);
      // The id holds 12 in its top byte and the log position in the low 24 bits: position 2 gives
      // 0x0C000002.
      EXPECT_EQ(r->id, (12u << 24) | uint32(logged));
      EXPECT_STREQ(r->anim, row.anim);
      EXPECT_EQ(r->node, vClsNodeToFileIndex(row.node));
      if (row.form >= 3) {
        EXPECT_EQ(r->nodeA, vClsNodeToFileIndex(row.nodeA));
      }
    }
    if (row.sent) {
      EXPECT_EQ(g_sent.back().node, vClsNodeToFileIndex(row.node));
    }
    // Rows reuse animations, so each start is undone before the next. The reset takes what the
    // start returned, which can be a copy and not the animation looked up.
    ASSERT_EQ(qEffAnimReset(started, nullptr), 0);
  }
}

TEST_F(LogTest, LogDoublesWhenFullAndKeepsPositionsAndIds) {
  qEffAnim* a = Anim("plain");
  qEffActivationValues v{};
  for (int32 i = 0; i < 1001; ++i) {
    // Tags each record with its position, so a record lost or moved by the growth shows up below.
    v.vector.x = float(i);
    qEffLogActivation(a, 2, Find("door"), &v);
    // The 1000th record still fits in the first 1000 places; the 1001st makes the log double to
    // 2000.
    if (i == 999) {
      EXPECT_EQ(qEffActivationLogCapacity(), 1000);
    }
  }
  EXPECT_EQ(qEffActivationLogCapacity(), 2000);
  ASSERT_EQ(qEffGetActivationRecordCount(), 1001);
  for (int32 i : {0, 1, 998, 999, 1000}) {
    const qEffActivationRecord* r = qEffGetActivationRecord(i);
    EXPECT_EQ(r->id & 0xFFFFFFu, uint32(i));
    EXPECT_EQ(r->id >> 24, 12u);
    EXPECT_EQ(r->vector.x, float(i));
  }
  EXPECT_EQ(qEffGetActivationRecord(1001), nullptr);
  qEffFreeActivationLog();
  EXPECT_EQ(qEffGetActivationRecordCount(), 0);
  EXPECT_EQ(qEffActivationLogCapacity(), 0);
  EXPECT_EQ(qEffFindActivationRecord(qEffGetActivationRecord(0)), 0);
}

TEST_F(LogTest, PastTheLimitRecordsReplayAndAreSentButNotLoggedWithOneReport) {
  qEffSetActivationLogLimit(3);
  qEffAnim* a = Anim("plain");
  qEffActivationValues v{};
  for (int32 i = 0; i < 5; ++i) qEffLogActivation(a, 2, Find("post"), &v);
  EXPECT_EQ(qEffGetActivationRecordCount(), 3);
  EXPECT_EQ(g_sent.size(), 5u);
  // Differs from the logged records by its start node, so it is not taken for a duplicate.
  const std::vector<u8> record = Bytes("plain", "door");
  EXPECT_EQ(qEffReceiveActivationRecord(record.data(), int32(record.size())), 1);
  EXPECT_EQ(a->state, ANIM_STATE_RUNNING);
  EXPECT_EQ(qEffGetActivationRecordCount(), 3);
  int32 reports = 0;
  // Two direct calls and the replay all come after the log is full, yet the report may appear only
  // once.
  for (const std::string& r : g_reports) reports += r.find("Activation log full (3 records)") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

TEST_F(LogTest, RecordReceivedTwiceReplaysOnce) {
  const std::vector<u8> record = Bytes("plain", "door", 5.0f);
  qEffAnim* a = Anim("plain");
  EXPECT_EQ(qEffReceiveActivationRecord(record.data(), int32(record.size())), 1);
  EXPECT_EQ(a->state, ANIM_STATE_RUNNING);
  EXPECT_EQ(a->vector.x, 5.0f);
  EXPECT_EQ(qEffFindActivationRecord(qEffGetActivationRecord(0)), 1);
  // Back to ready first, so that a wrong second replay would show as a running state.
  ASSERT_EQ(qEffAnimReset(a, nullptr), 0);
  EXPECT_EQ(qEffReceiveActivationRecord(record.data(), int32(record.size())), 0);
  EXPECT_EQ(a->state, ANIM_STATE_READY) << "the log holds it: not replayed";
  // Differs from the logged record in its vector as well: x is 0 here, 5 there.
  const std::vector<u8> elsewhere = Bytes("plain", "post");
  EXPECT_EQ(qEffReceiveActivationRecord(elsewhere.data(), int32(elsewhere.size())), 1) << "another start node";
  EXPECT_EQ(qEffGetActivationRecordCount(), 2);
}

// Each form gets the record's values, its node indexes turned back into the file's nodes.
TEST_F(LogTest, ReplayCallsTheRecordsFormWithItsNodes) {
  vwNode* door = Find("door");
  vwNode* post = Find("post");
  for (int32 type = 1; type <= 4; ++type) {
    SCOPED_TRACE(type);
    qEffActivationRecord r{};
    r.type = type;
    // This animation's LOG flag has every replay logged, which the check of the last record needs.
    std::strcpy(r.anim, "loose_logged");
    r.node = -1;
    r.position = Vec3{4, 5, 6};
    r.vector = Vec3{0, 2, 0};
    // Node indexes are set only for the forms that take them, but position, vector and offsets are
    // filled for all four. The checks thus also show that a form ignores values it has no use for.
    r.nodeA = type >= 3 ? IndexOf("door") : -1;
    r.offsetA = Vec3{1, 0, 0};
    r.nodeB = type == 4 ? IndexOf("post") : -1;
    r.offsetB = Vec3{0, 0, 1};
    // A value unlike the record's 2, so a form that leaves the vector alone can be told from one
    // that sets it.
    Anim("loose_logged")->vector = Vec3{0, -1, 0};
    qEffAnim* a = qEffProcessActivationRecord(&r);
    ASSERT_NE(a, nullptr);
    float x = 0, y = 0, z = 0;
    vwObject3DGetTranslate(a->root, &x, &y, &z);
    EXPECT_EQ(x, type == 1 ? 4.0f : 0.0f);
    EXPECT_EQ(a->vector.y, type == 4 ? -1.0f : 2.0f) << "form 4 leaves the vector";
    EXPECT_EQ(a->nodeA, type >= 3 ? door : nullptr);
    EXPECT_EQ(a->offsetA.x, type >= 3 ? 1.0f : 0.0f);
    EXPECT_EQ(a->nodeB, type == 4 ? post : nullptr);
    EXPECT_EQ(a->offsetB.z, type == 4 ? 1.0f : 0.0f);
    const qEffActivationRecord* again = qEffGetActivationRecord(qEffGetActivationRecordCount() - 1);
    EXPECT_EQ(again->type, type) << "the replay logs its own record";
    EXPECT_EQ(again->nodeA, r.nodeA);
    ASSERT_EQ(qEffAnimReset(a, nullptr), 0);
  }
  qEffActivationRecord unknown{};
  unknown.type = 2;
  std::strcpy(unknown.anim, "nowhere");
  unknown.node = -1;
  EXPECT_EQ(qEffProcessActivationRecord(&unknown), nullptr);
}

// Each case breaks one rule. Node -1 means no node and is valid, so the negative case uses -2. The
// sizes follow from 44 bytes up to and including the node, plus the form's values: form 1 has
// three vectors, 44 + 36 = 80, and form 2 has one, 44 + 12 = 56.
TEST_F(LogTest, DecoderRefusesWhatNoWriterMakes) {
  const int32 door = IndexOf("door");
  const int32 runtime = vwNodeIndex(Node("spare"));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    int32 type, size, node;
    float x;
  } const cases[] = {
      {"type 0", 0, 80, door, 0},
      {"type 5", 5, 80, door, 0},
      {"shorter than form 1", 1, 79, door, 0},
      {"shorter than form 4", 4, 75, door, 0},
      {"node made at run time", 2, 56, runtime, 0},
      {"node past the array", 2, 56, vwNodeArrayCapacity(), 0},
      {"negative node", 2, 56, -2, 0},
      {"not a number", 2, 56, door, nan},
      {"infinite", 1, 80, door, std::numeric_limits<float>::infinity()},
  };
  for (const Case& c : cases) {
    u8 bytes[QEFF_RECORD_SLOT_SIZE] = {};
    plat::StoreS32LE(bytes, c.type);
    std::memcpy(bytes + 8, "plain", 5);
    plat::StoreS32LE(bytes + 40, c.node);
    plat::StoreF32LE(bytes + 44, c.x);
    qEffActivationRecord r{};
    // A marker no valid type uses: it must survive, as a refused record may not be written even in
    // part.
    r.type = 77;
    const char* why = nullptr;
    EXPECT_EQ(qEffDecodeActivationRecord(bytes, c.size, &r, &why), -1) << c.what;
    EXPECT_NE(why, nullptr) << c.what;
    EXPECT_EQ(r.type, 77) << c.what << ": untouched";
    EXPECT_EQ(qEffReceiveActivationRecord(bytes, c.size), -1) << c.what;
  }
  EXPECT_TRUE(Reported("Received activation record refused"));
  EXPECT_EQ(qEffGetActivationRecordCount(), 0);
}

TEST_F(LogTest, StoredFormRoundTripsEveryTypeAndCutsTheName) {
  for (int32 type = 1; type <= 4; ++type) {
    qEffActivationRecord r{};
    r.type = type;
    r.id = 0x0C000007u;
    std::strcpy(r.anim, "plain");
    r.node = IndexOf("door");
    r.position = Vec3{1, 2, 3};
    r.orientation = Vec3{4, 5, 6};
    r.vector = Vec3{7, 8, 9};
    r.nodeA = type >= 3 ? IndexOf("post") : -1;
    r.offsetA = type >= 3 ? Vec3{10, 11, 12} : Vec3{};
    r.nodeB = type == 4 ? IndexOf("lid") : -1;
    r.offsetB = type == 4 ? Vec3{13, 14, 15} : Vec3{};
    // Values a form does not store must be zero here, because decoding cannot bring them back and
    // memcmp compares the whole struct. Only form 1 keeps position and orientation, and form 4 has
    // no vector.
    if (type != 1) r.position = r.orientation = Vec3{};
    if (type == 4) r.vector = Vec3{};
    u8 bytes[QEFF_RECORD_SLOT_SIZE];
    const int32 size = qEffEncodeActivationRecord(&r, bytes);
    EXPECT_EQ(size, qEffActivationRecordSize(&r));
    qEffActivationRecord back{};
    ASSERT_EQ(qEffDecodeActivationRecord(bytes, size, &back, nullptr), 0) << type;
    EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0) << type;
  }
  u8 bytes[QEFF_RECORD_SLOT_SIZE] = {};
  plat::StoreS32LE(bytes, 2);
  std::memset(bytes + 8, 'n', QEFF_NAME_SIZE);  // no terminator in the field
  plat::StoreS32LE(bytes + 40, -1);
  qEffActivationRecord r{};
  ASSERT_EQ(qEffDecodeActivationRecord(bytes, 56, &r, nullptr), 0);
  EXPECT_EQ(std::strlen(r.anim), size_t(QEFF_NAME_SIZE - 1));
  // Bytes after the name's end are not kept: the record stores again as the same bytes.
  std::memcpy(bytes + 8, "plain\0junk", 10);
  ASSERT_EQ(qEffDecodeActivationRecord(bytes, 56, &r, nullptr), 0);
  u8 again[QEFF_RECORD_SLOT_SIZE];
  ASSERT_EQ(qEffEncodeActivationRecord(&r, again), 56);
  qEffActivationRecord back{};
  ASSERT_EQ(qEffDecodeActivationRecord(again, 56, &back, nullptr), 0);
  // Before its last decode r held the long name, while back starts zeroed, so they match only if
  // decoding also overwrites the bytes after the name's end.
  EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0);
}

}  // namespace
}  // namespace efftest
