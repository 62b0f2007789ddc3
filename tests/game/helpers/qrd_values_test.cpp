// Values taken as stored and converted, list shapes, and the difficulty variants of a file.
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "game/qrd_values.h"
#include "qError/qerror.h"
#include "qReader/qreader.h"
#include "tests/support/mission_fixture.h"
#include "tests/support/support.h"

namespace {

// Tests write text members into a temporary archive, open it through the reader and check what the
// value helpers return from the parsed tree. A counting error sink lets them tell a silent default
// from a reported one. Tree parks its root in the fixture, which frees it before the reader shuts
// down; the variant test frees the trees it opens itself.
int g_reports = 0;
void CountReport(int32, const char*, int32, const std::string&) { ++g_reports; }

class QrdValues : public ::testing::Test {
 protected:
  void SetUp() override {
    qRdrInit(nullptr);
    g_reports = 0;
    qErrSetSink(CountReport);
  }
  void TearDown() override {
    // The sink is global to the process, so it is detached before later tests can report into this
    // counter.
    qErrSetSink(nullptr);
    qRdrFree(tree_);
    qRdrShutdown();
  }
  void Open(const ktest::ArchiveMembers& members) {
    const std::string path = (dir_.path() / "data.qbd").string();
    ASSERT_TRUE(ktest::WriteTextArchive(path, members));
    ASSERT_EQ(qRdrOpenArchive(path.c_str(), 1), 1);
  }
  // Call it once per test: tree_ holds a single root, the one TearDown frees.
  qRdrNode* Tree(const std::string& text) {
    Open({{"t.qrd", text}});
    tree_ = qRdrOpen("t.qrd");
    return tree_;
  }
  ktest::TempDir dir_;
  qRdrNode* tree_ = nullptr;
};

TEST_F(QrdValues, StoredPatternIsNotConverted) {
  qRdrNode* t = Tree("{ I 105 F 105.0 S name L { 1 2.5 } }");
  ASSERT_NE(t, nullptr);
  float f = -1.0f;
  int32 i = -1;
  // A float key written as an integer reads as the float of its bits, and the other way round.
  ASSERT_EQ(QrdStoredFloat(qRdrFindKey(t, "I"), &f), 1);
  // Integer 105 has the bits 0x00000069, which as a float is about 1.47e-43, so the check compares
  // bits.
  EXPECT_EQ(std::bit_cast<int32>(f), 105);
  ASSERT_EQ(QrdStoredInt(qRdrFindKey(t, "F"), &i), 1);
  EXPECT_EQ(i, std::bit_cast<int32>(105.0f));
  // Converted: the integer's number.
  ASSERT_EQ(QrdConvertFloat(qRdrFindKey(t, "I"), &f), 1);
  EXPECT_EQ(f, 105.0f);
  // Strings and lists hold no stored number: out unchanged.
  i = 7;
  EXPECT_EQ(QrdStoredInt(qRdrFindKey(t, "S"), &i), 0);
  EXPECT_EQ(QrdStoredInt(qRdrFindKey(t, "L"), &i), 0);
  EXPECT_EQ(QrdStoredInt(nullptr, &i), 0);
  EXPECT_EQ(QrdConvertFloat(qRdrFindKey(t, "S"), &f), 0);
  EXPECT_EQ(i, 7);
}

TEST_F(QrdValues, ListShapes) {
  qRdrNode* t = Tree("{ one 2.5 three { 1.0 2.0 3.0 } short { 4.0 } mixed { 1.0 x 3.0 } ints { 3 4 } }");
  ASSERT_NE(t, nullptr);
  struct Case {
    const char* key;
    int32 stored;
    float expect[3];
    int reports;
  };
  // The 9s are the fill put in before the read, so a 9 marks an element left untouched. In mixed,
  // the 3.0 after the string is not picked up: one value is stored and the result is 1, 9, 9.
  const Case cases[] = {
      {"one", 1, {2.5f, 9, 9}, 1},        // a single value is a list of one
      {"three", 3, {1, 2, 3}, 0},
      {"short", 1, {4, 9, 9}, 1},         // the rest keep their defaults, reported
      {"mixed", 1, {1, 9, 9}, 1},         // a string ends the read
      {"absent", 0, {9, 9, 9}, 0},        // absent: defaults, no report
  };
  for (const Case& c : cases) {
    float out[3] = {9, 9, 9};
    // Reset for each case, so a count belongs to one key.
    g_reports = 0;
    EXPECT_EQ(QrdGetStoredFloats(t, c.key, out, 3, "t.qrd"), c.stored) << c.key;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(out[k], c.expect[k]) << c.key << " " << k;
    EXPECT_EQ(g_reports, c.reports) << c.key;
  }
  int32 ints[2] = {0, 0};
  EXPECT_EQ(QrdGetStoredInts(t, "ints", ints, 2, "t.qrd"), 2);
  EXPECT_EQ(ints[0], 3);
  EXPECT_EQ(ints[1], 4);
  EXPECT_EQ(QrdValueCount(qRdrFindKey(t, "three")), 3);
  // Indices start at 0, so 3 is one past the last of three values.
  EXPECT_EQ(QrdValueAt(qRdrFindKey(t, "three"), 3), nullptr);
}

TEST_F(QrdValues, DifficultyVariantFallsBackToThePlainFile) {
  EXPECT_EQ(QrdVariantName("vehicle.qrd", 0), "vehicle_easy.qrd");
  EXPECT_EQ(QrdVariantName("vehicle.qrd", 1), "vehicle.qrd");
  EXPECT_EQ(QrdVariantName("vehicle.qrd", 2), "vehicle_hard.qrd");
  // An intensity outside 0 to 2 gets the plain name, as 1 does.
  EXPECT_EQ(QrdVariantName("vehicle.qrd", 5), "vehicle.qrd");
  Open({{"vehicle.qrd", "{ which plain }"}, {"vehicle_hard.qrd", "{ which hard }"}});
  struct Case {
    int32 intensity;
    const char* which;
    const char* opened;
  };
  // The archive has no vehicle_easy.qrd, so intensity 0 ends at the plain file, and opened names
  // the file really read.
  for (const Case& c : {Case{0, "plain", "vehicle.qrd"}, Case{1, "plain", "vehicle.qrd"},
                        Case{2, "hard", "vehicle_hard.qrd"}}) {
    std::string opened;
    qRdrNode* t = QrdOpenVariant("vehicle.qrd", c.intensity, &opened);
    ASSERT_NE(t, nullptr) << c.intensity;
    EXPECT_STREQ(qRdrGetString(t, "which"), c.which);
    EXPECT_EQ(opened, c.opened);
    qRdrFree(t);
  }
  std::string opened = "x";
  // Neither pickup_hard.qrd nor pickup.qrd exists here, so the old "x" must be cleared along with
  // the null result.
  EXPECT_EQ(QrdOpenVariant("pickup.qrd", 2, &opened), nullptr);
  EXPECT_EQ(opened, "");
}

}  // namespace
