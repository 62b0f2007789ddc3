// The vehicle-type loader: every key and default over one fixture file, the list shapes, the
// limits, the lookups and the choice of the difficulty's file.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <functional>
#include <set>

#include "qEffect/qeffect.h"
#include "qImage/qimg_texture.h"
#include "qInterp/qinterp.h"
#include "game/qrd_values.h"
#include "qReader/qreader.h"
#include "tests/game/vehicle/vehicle_fixture.h"
#include "tests/support/mission_fixture.h"
#include "tests/support/support.h"
#include "tools/animc/animc.h"
#include "tools/qrdc/qrd_text.h"

namespace vehtest {
namespace {

// Each type serves its own tests: tank sets most keys, with some short, malformed or competing
// values, bare leaves everything to the defaults, many has nine modes, and points lists more
// collision and platform points than are kept. The types sit in the first list inside the root,
// and a mode's name comes from its mode key, not from its section, so TRACK and ODD are found as
// "track" and "Track".
constexpr const char* kTypes = R"(
{ {
  tank {
    common_mode {
      nanite { 3 25 }
      activation { 120.0 }
      return_range { 300.0 }
      not_pursuit_dwell { 4.5 }
      start_anims { tank_start }
      camback { { 0.0 5.0 10.0 } { 0.0 4.0 3.0 } { 0.0 2.0 2.0 } }
      aimy { 3.5 2.5 }
      camera_ud_swing { 6.0 3.0 1.0 0.5 }
      track_switch { 1.0 2.0 3.0 }
      health { 80.0 120.0 }
      pickups { nosuch 4 }
      weapons { { wep_1.0 1 0 40 1.5 2 3 1 7 } { wep_2.1 3 1 12 0 0 0 0 0 } { wep_3.0 1 } }
    }
    TRACK {
      mode { track }
      friction { 20.0 30.0 0.0 }
      chas_pitch { 0.1 0.2 -0.3 }
      chas_smooth { -2.0 }
      t2a_anims { a1 a2 a3 }
      h2a_anims { a3 }
      gun_pitch { -0.1 0.6 }
      mass { 4.0 }
    }
    AMPHIB {
      mode { amphib }
      friction { 20.0 20.0 0.0 }
      sub_wave { 1 2 3 4 5 6 7 }
      amphib_wave { 9 9 9 9 9 9 9 }
      rates { 5 }
    }
    ODD { mode { Track } rates { 12.0 } collision { { 1.0 2.0 3.0 } { 4.0 5.0 } } }
  }
  bare { common_mode { } }
  many { common_mode { }
    a { mode basic } b { mode fly } c { mode sub } d { mode track } e { mode hover }
    f { mode amphib } g { mode basic } h { mode basic } i { mode basic } }
  points { common_mode { } p { mode hover
    collision { { 0.0 0.0 0.0 } { 0.0 0.0 1.0 } { 0.0 0.0 2.0 } { 0.0 0.0 3.0 } { 0.0 0.0 4.0 } { 0.0 0.0 5.0 }
      { 0.0 0.0 6.0 } { 0.0 0.0 7.0 } { 0.0 0.0 8.0 } { 0.0 0.0 9.0 } { 0.0 0.0 10.0 } { 0.0 0.0 11.0 }
      { 0.0 0.0 12.0 } { 0.0 0.0 13.0 } { 0.0 0.0 14.0 } { 0.0 0.0 15.0 } }
    platform { { 1.0 0.0 0.0 } { 2.0 0.0 0.0 } { 3.0 0.0 0.0 } { 4.0 0.0 0.0 } { 5.0 0.0 0.0 } { 6.0 0.0 0.0 }
      { 7.0 0.0 0.0 } { 8.0 0.0 0.0 } { 9.0 0.0 0.0 } } } }
} }
)";

// Animations a1..a3 exist, so that the transition keys resolve.
class TypesTest : public VehicleTest {
 protected:
  // The reader, image and effect modules must run before the animations can load. The path base
  // and read root point at the temporary directory, which is how the bare name t.anim is found
  // later.
  void SetUp() override {
    VehicleTest::SetUp();
    qRdrInit(nullptr);
    qImgInit(nullptr);
    ASSERT_EQ(qEffInit(), 0);
    qIntPathSetBase(dir_.str().c_str());
    qIntPathSetRoots(QINT_PATH_READ, dir_.str().c_str());
    qEffSetWorld(scene_.world);
    // These nodes carry the names the animations give as ROOT, so they are put in the scene before
    // the load.
    for (const char* n : {"a1", "a2", "a3"}) Box(n, {0, 0, 0}, {1, 1, 1});
    std::vector<uint8_t> bytes;
    std::string error;
    // The animation file is compiled from text here, so the test needs no built data.
    ASSERT_TRUE(AnimcCompile("{ ANIMATIONS { { NAME a1 ROOT a1 } { NAME a2 ROOT a2 } { NAME a3 ROOT a3 } } }",
                             "t.anim.txt", {}, &bytes, &error))
        << error;
    ASSERT_TRUE(plat::WriteFileAtomic(dir_.str() + "/t.anim", bytes.data(), bytes.size()));
    AnimSetQBDFile("t.anim");
    ASSERT_EQ(qEffLoadAnims(nullptr), 0);
  }
  // Modules stop in the reverse order of their start, animations first, and the base goes last
  // because it takes down the model buffers and the scene's classes.
  void TearDown() override {
    qEffFreeAnims();
    qEffShutdown();
    qImgShutdown();
    qRdrShutdown();
    qIntPathReset();
    VehicleTest::TearDown();
  }
  // Parses the text, loads the types and frees the tree at once, so what the tests read afterwards
  // has outlived the tree. A read adds to the lists already there and returns only the number it
  // added. A network value of 1 selects the second number of a health pair.
  int32 Read(const char* text, int32 network = 0) {
    std::string error;
    qRdrNode* root = QrdParseText(text, "vehicle.qrd", &error);
    EXPECT_NE(root, nullptr) << error;
    const int32 n = VehicleTypesRead(root, network);
    qRdrFree(root);
    return n;
  }
  ktest::TempDir dir_;
};

TEST_F(TypesTest, EveryKeyAndDefaultOfTheFixture) {
  ASSERT_EQ(Read(kTypes), 4);
  const CVehicleCommonData* tank = VehicleTypeFind("tank");
  const CVehicleCommonData* bare = VehicleTypeFind("bare");
  const CVehicleModalData* track = VehicleModeFind("tank", "track");
  const CVehicleModalData* amphib = VehicleModeFind("tank", "amphib");
  const CVehicleModalData* odd = VehicleModeFind("tank", "Track");
  ASSERT_TRUE(tank && bare && track && amphib && odd);
  // rates { 5 } holds an integer where a float is expected, and the loader takes the bits
  // unconverted. That gives a tiny denormal five steps above zero, just beyond the four steps
  // EXPECT_FLOAT_EQ tolerates, so neither 0.0 nor 5.0 would pass.
  const float five = std::bit_cast<float>(5);
  struct Row {
    const char* what;
    // Doubles hold the counts, ids and floats of the table alike without loss.
    double got, want;
  };
  // Ranges are stored squared: 120 gives 14400, and the defaults 10000 and 62500 stand for 100 and
  // 250. A second friction above the first is replaced, so 20 and 30 give 18, nine tenths of the
  // first, while 20 and 20 stay. Limits lose their sign, so -0.3 becomes 0.3. Of tank's three
  // weapons the last has only two values and is not counted, and ODD's second collision point has
  // two coordinates, which ends the list at one.
  const Row rows[] = {
      {"modes of tank", double(tank->modeCount), 3},
      {"a type with only common_mode", double(bare->modeCount), 0},
      {"nanite kills", double(tank->naniteKills), 3},
      {"nanite amount", double(tank->naniteAmount), 25},
      {"activation squared", tank->activationRangeSq, 14400},
      {"activation default", bare->activationRangeSq, 10000},
      {"return range squared", tank->returnRangeSq, 90000},
      {"return range default", bare->returnRangeSq, 62500},
      {"not pursuit dwell", tank->notPursuitDwell, 4.5},
      {"not pursuit dwell default", bare->notPursuitDwell, 3.0},
      {"camback 0 z", tank->camBack[0].z, 10.0},
      {"camback default 1 z", bare->camBack[1].z, 2.25},
      {"aimy default", bare->aimY[0], 3.0},
      {"camera swing 3", tank->cameraUdSwing[3], 0.5},
      {"camera swing default 1", bare->cameraUdSwing[1], 2.5},
      {"track switch default", bare->trackSwitch[2], 10000},
      {"single-player health", tank->health, 80},
      {"its inverse", tank->healthInv, 1.0f / 80.0f},
      {"health default", bare->health, 100},
      {"unknown pickup key", double(tank->dropPickupType), 0},
      {"drop amount", double(tank->dropAmount), 4},
      {"weapon entries (the short one skipped)", double(tank->weaponCount), 2},
      {"track mode id", double(track->modeId), VMODE_TRACK},
      {"\"Track\" is no track", double(odd->modeId), VMODE_BASIC},
      {"amphib mode id", double(amphib->modeId), VMODE_AMPHIB},
      {"friction 20 30 becomes 18", track->friction[1], 18.0},
      {"friction 20 20 stays", amphib->friction[1], 20.0},
      {"friction default", odd->friction[0], 10000},
      {"sub_wave wins over amphib_wave", double(amphib->wave[6]), 7},
      {"an int for a float key keeps its bits", amphib->rates[0], five},
      {"rates default", amphib->rates[1], 30.0},
      {"a short list fills what it has", odd->rates[0], 12.0},
      {"and keeps the rest", odd->rates[1], 30.0},
      {"chas pitch kept", track->chasPitch[1], 0.2f},
      {"chas pitch limit as magnitude", track->chasPitch[2], 0.3f},
      {"chas roll absent", track->chasRoll[2], 0.0},
      {"chas smooth as magnitude", track->chasSmooth, 2.0},
      {"gun pitch low is the first", track->gunPitchLow, -0.1f},
      {"gun pitch high", track->gunPitchHigh, 0.6f},
      {"gun pitch default low", amphib->gunPitchLow, -0.2588f},
      {"mass inverse", track->massInv, 0.25},
      {"collision d default", amphib->collisionD[1], 0.15f},
      {"a point list ends at a bad point", double(odd->collisionCount), 1},
      {"turn damping default", odd->turnDamping, 30.0},
      {"alt control default", odd->altControl[2], -3.0},
      {"mode alt default", odd->modeAlt, 2.0},
      {"no sounds section", double(track->pitchScale), 0},
  };
  // Both sides are narrowed to float first, so a double literal such as 0.5 and a stored float
  // meet at the same precision.
  for (const Row& r : rows) EXPECT_FLOAT_EQ(float(r.got), float(r.want)) << r.what;
  EXPECT_STREQ(tank->modeNames[0], "track");
  EXPECT_STREQ(tank->modeNames[2], "Track");
  EXPECT_STREQ(tank->startAnims, "tank_start");
  EXPECT_STREQ(amphib->typeName, "tank");
  EXPECT_EQ(track->transitions[VTRANS_T2A][0], qEffAnimFind("a1"));
  EXPECT_EQ(track->transitions[VTRANS_T2A][1], qEffAnimFind("a2")) << "three names keep two";
  EXPECT_EQ(track->transitions[VTRANS_H2A][0], qEffAnimFind("a3"));
  // h2a_anims names a single animation, so the second place stays null.
  EXPECT_EQ(track->transitions[VTRANS_H2A][1], nullptr);

  // The weapon list keeps file order, so its head is wep_1.0 and next is wep_2.1.
  const VehicleTypeWeapon* w = tank->weapons.head;
  ASSERT_NE(w, nullptr);
  EXPECT_STREQ(w->weaponName, "wep_1.0");
  EXPECT_EQ(w->firstMission, 1);
  EXPECT_EQ(w->startAmmo, 40.0f) << "read from an integer";
  // The slot values are kept as raw 32-bit words: 1.5 is stored as its float pattern and the
  // integer 2 as plain 2. The starting ammunition differs, since its integer 40 is converted to
  // 40.0.
  EXPECT_EQ(w->slotValueA, std::bit_cast<uint32>(1.5f));
  EXPECT_EQ(w->slotValueB, 2u);
  EXPECT_EQ(w->slotFlag, 1);
  EXPECT_EQ(w->slotValueD, 7u);
  EXPECT_STREQ(w->next->weaponName, "wep_2.1");
  EXPECT_EQ(w->next->twinFlag, 1);
}

// The same text read for a network game takes 120 from health { 80.0 120.0 }, and the stored
// inverse must follow that choice.
TEST_F(TypesTest, HealthByTheKindOfGame) {
  ASSERT_EQ(Read(kTypes, 1), 4);
  EXPECT_EQ(VehicleTypeFind("tank")->health, 120.0f);
  EXPECT_EQ(VehicleTypeFind("tank")->healthInv, 1.0f / 120.0f);
}

TEST_F(TypesTest, LimitsDropTheExtrasWithAReport) {
  ASSERT_EQ(Read(kTypes), 4);
  const CVehicleCommonData* many = VehicleTypeFind("many");
  // Nine modes are listed and eight kept, so index 7 is section h and section i is dropped.
  EXPECT_EQ(many->modeCount, VTYPE_MAX_MODES);
  EXPECT_STREQ(many->modeNames[7], "basic");
  EXPECT_TRUE(Reported("9 modes"));
  const CVehicleModalData* p = VehicleModeFind("points", "hover");
  // Sixteen points with z from 0 to 15 are listed and fifteen kept, so the last has z 14. Of the
  // nine platform points eight stay, the last with x 8.
  EXPECT_EQ(p->collisionCount, 15);
  EXPECT_EQ(p->collisionPoints[14].z, 14.0f);
  EXPECT_EQ(p->platformCount, 8);
  EXPECT_EQ(p->platformPoints[7].x, 8.0f);
  // Three modes from tank, eight from many and one from points; bare has none. The dropped ninth
  // mode of many must not turn up in the global list either.
  EXPECT_EQ(VehicleModeCount(), 3 + 8 + 1);
}

TEST_F(TypesTest, ListsAndLookupsAreInFileOrderAndCaseSensitive) {
  ASSERT_EQ(Read(kTypes), 4);
  // This second tank is added behind the first four types and does not replace the first tank.
  ASSERT_EQ(Read("{ { tank { common_mode { health { 50.0 } } m { mode basic } } } }"), 1);
  EXPECT_EQ(VehicleTypeCount(), 5);
  EXPECT_EQ(VehicleTypeFind("tank")->health, 80.0f) << "the first of a name";
  EXPECT_EQ(VehicleTypeFind("Tank"), nullptr);
  // The first tank has no mode named "basic", as ODD only gets the basic id under the name
  // "Track". The hit comes from the second tank, so the mode lookup goes by type name and does not
  // stop at the first type of that name.
  EXPECT_EQ(VehicleModeFind("tank", "basic")->typeName, std::string("tank"));
  // Type and mode must both match: "track" exists, but only under tank.
  EXPECT_EQ(VehicleModeFind("bare", "track"), nullptr);
  EXPECT_STREQ(VehicleTypeListHead()->typeName, "tank");
  // Freeing the types has to empty the mode list as well.
  VehicleTypesFree();
  EXPECT_EQ(VehicleTypeCount(), 0);
  EXPECT_EQ(VehicleModeListHead(), nullptr);
}

TEST_F(TypesTest, TheRootsFirstListHoldsTheTypes) {
  struct Row {
    const char* text;
    int32 types;
  };
  // A string ahead of the list is passed over, and a root without any list gives no types. In the
  // fourth text only a counts, because 5 is not a name and c has no list after it.
  for (const Row& r : {Row{"{ { a { common_mode { } } b { common_mode { } } } }", 2},
                       Row{"{ name { a { common_mode { } } } }", 1}, Row{"{ a b }", 0},
                       Row{"{ { a { common_mode { } } 5 { common_mode { } } c } }", 1}, Row{"{ }", 0}}) {
    EXPECT_EQ(Read(r.text), r.types) << r.text;
    // Reads add up, so the lists are emptied before the next text reuses the name a.
    VehicleTypesFree();
  }
}

TEST_F(TypesTest, TheEasyFileFallsBackToThePlainOne) {
  const std::string plain = "{ { plain { common_mode { } } } }";
  const std::string easy = "{ { easy { common_mode { } } } }";
  struct Row {
    bool withEasy;
    const char* type;
  };
  // Each type is named after its file, so finding it proves which file was really read and not
  // just which name was chosen.
  for (const Row& r : {Row{false, "plain"}, Row{true, "easy"}}) {
    // Every round gets its own directory and archive, so no file from one round can answer for
    // another.
    ktest::TempDir bin;
    ktest::ArchiveMembers members{{"vehicle.qrd", plain}};
    if (r.withEasy) members.emplace_back("vehicle_easy.qrd", easy);
    const std::string archive = ktest::WriteCommonArchive(bin.path(), members);
    ASSERT_FALSE(archive.empty());
    ASSERT_EQ(qRdrOpenArchive(archive.c_str(), 0), 1);
    // Without settings the difficulty reads as 0, the easy one.
    EXPECT_STREQ(VehicleTypeFileName(), r.withEasy ? "vehicle_easy.qrd" : "vehicle.qrd");
    EXPECT_EQ(VehicleTypesLoad(0), 1);
    EXPECT_NE(VehicleTypeFind(r.type), nullptr) << r.type;
    VehicleTypesFree();
    // The archive must be closed before the next round opens its own, and the check after the loop
    // relies on no archive being left open.
    qRdrCloseArchives(1);
  }
  EXPECT_EQ(VehicleTypesLoad(0), 0) << "no file at all";
}

}  // namespace
}  // namespace vehtest

namespace vehtest {
namespace {

// The demo's own type files, as the data build packs them into the common archive.
class DemoTypes : public VehicleTest {
 protected:
  // Only the reader is started here, as these tests look at names, counts and numbers and at no
  // resolved animation.
  void SetUp() override {
    VehicleTest::SetUp();
    qRdrInit(nullptr);
    const std::filesystem::path archive = ktest::BuildDir() / "bin" / "qbd" / "qrdr.qbd";
    // An assertion, so a tree without built data stops here with a hint and does not fail on every
    // later value.
    ASSERT_TRUE(std::filesystem::exists(archive)) << "built with the korvel_data target";
    ASSERT_EQ(qRdrOpenArchive(archive.string().c_str(), 1), 1);
  }
  void TearDown() override {
    qRdrShutdown();
    VehicleTest::TearDown();
  }
};

TEST_F(DemoTypes, TypesModesAndValuesLoad) {
  // The plain file is opened by name, because VehicleTypesLoad would pick the easy one while there
  // are no settings.
  qRdrNode* root = qRdrOpen("vehicle.qrd");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(VehicleTypesRead(root, 0), 4);
  qRdrFree(root);
  std::vector<std::string> types;
  for (const CVehicleCommonData* t = VehicleTypeListHead(); t; t = t->next) types.push_back(t->typeName);
  // Comparing the whole vector checks the order of the list as well as its members.
  EXPECT_EQ(types, (std::vector<std::string>{"stealth", "tank", "scout", "buggy"}));
  const CVehicleCommonData* tank = VehicleTypeFind("tank");
  ASSERT_EQ(tank->modeCount, 5);
  // Names and ids run in parallel by index. The mode here is called "amphibious", and it gets the
  // same id as the fixture's "amphib".
  const char* names[] = {"track", "amphibious", "hover", "sub", "fly"};
  const int32 ids[] = {VMODE_TRACK, VMODE_AMPHIB, VMODE_HOVER, VMODE_SUB, VMODE_FLY};
  for (int32 k = 0; k < 5; ++k) {
    EXPECT_STREQ(tank->modeNames[k], names[k]);
    const CVehicleModalData* m = VehicleModeFind("tank", names[k]);
    ASSERT_NE(m, nullptr) << names[k];
    EXPECT_EQ(m->modeId, ids[k]) << names[k];
    // The track mode takes its points from the model; the others list theirs.
    EXPECT_EQ(m->collisionCount, k == 0 ? 0 : 12) << names[k];
    EXPECT_EQ(m->platformCount, k == 0 ? 0 : 4) << names[k];
  }
  EXPECT_EQ(tank->health, 100.0f);
  EXPECT_EQ(tank->weaponCount, 20);
  EXPECT_EQ(tank->weapons.head->startAmmo, 30.0f);
  EXPECT_EQ(VehicleModeFind("tank", "track")->friction[1], 25.0f);
  EXPECT_EQ(VehicleModeFind("tank", "track")->mass, 2.0f);
  EXPECT_EQ(VehicleTypeFind("scout")->modeCount, 2);
  EXPECT_EQ(VehicleTypeFind("scout")->health, 60.0f);
  EXPECT_EQ(VehicleTypeFind("stealth")->modeCount, 1);
  EXPECT_EQ(VehicleModeFind("buggy", "basic")->modeId, VMODE_BASIC);
  // Any report during the load fails the test. The message is evaluated only on failure, so
  // front() is never called on an empty list.
  EXPECT_TRUE(reports().empty()) << reports().front();
}

// Only the scout differs between the checked values: 35 here against 60 in the plain file, while
// the tank keeps 100.
TEST_F(DemoTypes, TheEasyFileGivesTheScoutLessHealth) {
  EXPECT_STREQ(VehicleTypeFileName(), "vehicle_easy.qrd") << "no settings: difficulty 0";
  EXPECT_EQ(VehicleTypesLoad(0), 4);
  EXPECT_EQ(VehicleTypeFind("scout")->health, 35.0f);
  EXPECT_EQ(VehicleTypeFind("tank")->health, 100.0f);
}

// Every sound a type names is defined in the sound definitions.
void SoundNames(const qRdrNode* list, std::set<std::string>* out) {
  // Keys whose following string is taken as a sound name. The search goes through nested lists at
  // any depth, and the output set drops names that several types share.
  static const std::set<std::string> kKeys = {"engine", "idle", "external", "skid", "collide",
                                              "land", "weapon_up", "weapon_select", "pinging"};
  for (int32 i = 0; i < QrdValueCount(list); ++i) {
    const qRdrNode* e = QrdValueAt(list, i);
    // The last value has nothing after it, which is why next is tested for null before its type is
    // read.
    const qRdrNode* next = QrdValueAt(list, i + 1);
    if (e->type == QRDR_LIST) SoundNames(e, out);
    // Both the key and its follower must be strings. A key followed by a list adds nothing itself,
    // but the list is searched when the loop reaches it.
    if (e->type == QRDR_STRING && kKeys.count(e->value.s) && next && next->type == QRDR_STRING) {
      out->insert(next->value.s);
    }
  }
}

TEST_F(DemoTypes, EverySoundATypeNamesIsDefined) {
  qRdrNode* vehicles = qRdrOpen("vehicle.qrd");
  qRdrNode* sounds = qRdrOpen("sounds.qrd");
  ASSERT_TRUE(vehicles && sounds);
  std::set<std::string> named;
  SoundNames(vehicles, &named);
  // Without this floor an empty result would let the final loop pass without checking anything.
  EXPECT_GE(named.size(), 15u);
  std::set<std::string> defined;
  const qRdrNode* sets = qRdrFindKey(sounds, "SETS");
  for (int32 s = 0; s < QrdValueCount(sets); ++s) {
    const qRdrNode* set = QrdValueAt(sets, s);
    // The type test sits in the loop condition so that plain values among the sets are skipped.
    // Within a set, each entry's first string is the name it defines.
    for (int32 i = 0; set->type == QRDR_LIST && i < QrdValueCount(set); ++i) {
      const qRdrNode* first = QrdValueAt(QrdValueAt(set, i), 0);
      if (first && first->type == QRDR_STRING) defined.insert(first->value.s);
    }
  }
  // Both sets hold their own copies of the strings, and each missing name is reported separately.
  for (const std::string& n : named) EXPECT_TRUE(defined.count(n)) << n;
  qRdrFree(vehicles);
  qRdrFree(sounds);
}

}  // namespace
}  // namespace vehtest
