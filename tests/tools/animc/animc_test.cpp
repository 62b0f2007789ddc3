// animc: every payload field of the 40 event types lands at its offset and comes back through the
// text form; bad sources are refused with the place named; the program records its source.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/fs/fs.h"
#include "qEffect/qeffect.h"
#include "tests/support/support.h"
#include "tools/animc/animc.h"

namespace {

// Each settable field's text and its stored value, by kind and role.
struct FieldValue {
  std::string text;
  // For pairs and vectors this is the first component, because the test compares just the float at
  // the field's offset. Names and keys have 0 here and are compared in another way.
  float number;  // the stored value of numeric fields
};

// The role goes before the kind, because a field with a role must refer to the tables that
// EveryEvent writes. Node, sound and effect names are stored counting from 1, so "second" in {
// first second } gives 2; messages count from 0, so "hello" gives 0.
FieldValue ValueFor(const qEffField& f) {
  switch (f.role) {
    case QEFF_ROLE_NODE:
      return {"second", 2};
    case QEFF_ROLE_SOUND:
    case QEFF_ROLE_SOUND_OPTIONAL:
      return {"beep", 1};
    case QEFF_ROLE_EFFECT:
      return {"boom", 1};
    case QEFF_ROLE_CHAIN:
      return {"1", 1};
    case QEFF_ROLE_MESSAGE:
      return {"hello", 0};
    default:
      break;
  }
  switch (f.kind) {
    case QEFF_FIELD_U8:
    case QEFF_FIELD_U32:
      return {"5", 5};  // flag words: bit 0 picks the loop count and the float condition value
    case QEFF_FIELD_I16:
      return {"-7", -7};
    case QEFF_FIELD_I32:
      return {"9", 9};
    case QEFF_FIELD_F32:
      return {"1.5", 1.5f};
    case QEFF_FIELD_PAIR:
      return {"{ 1.5 2.5 }", 1.5f};
    case QEFF_FIELD_VEC3:
      return {"{ 1.5 2.5 3.5 }", 1.5f};
    case QEFF_FIELD_NAME:
      return {"nm", 0};
    // A key list with one key that has all three parts, which the test expects to find stored as
    // the mask 7.
    default:
      return {"{ { START 0.5 END 1.5 TRANSLATE { 1 2 3 4 5 6 } ROTATE { 0 0 0 1 0 2 0 } SCALE { 1 1 1 0 0 0 } } }", 0};
  }
}

// One event of every type, every field that its flags let apply set.
std::string EveryEvent() {
  std::string events;
  for (int32 type = 1; type <= QEFF_EVENT_TYPES; ++type) {
    const qEffEventType* t = qEffGetEventType(type);
    if (t->name == nullptr) continue;
    events += std::string("{ ") + t->name + " AT 0.25 START anim";
    for (int32 i = 0; i < t->fieldCount; ++i) {
      const qEffField& f = t->fields[i];
      // A source may not set run-time fields, and the seconds and level fields would not fit flags
      // of 5, whose bit 0 picks their counterparts.
      if ((f.flags & QEFF_FIELD_RUNTIME) || (f.flags & (QEFF_FIELD_LOOP_SECONDS | QEFF_FIELD_IF_LEVEL))) continue;
      events += std::string(" ") + f.name + " " + ValueFor(f).text;
    }
    events += " }\n";
  }
  return R"({ MESSAGES { hello } ANIMATIONS { { NAME a ROOT r NODES { first second } SOUNDS { beep }
    EFFECTS { boom } CHAIN { 0 0 } SEQUENCES { { NAME main EVENTS {
)" + events + "} } } } } }";
}

TEST(Animc, EveryPayloadFieldLandsAtItsOffsetAndRoundTrips) {
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(AnimcCompile(EveryEvent(), "all.anim.txt", {}, &bytes, &error)) << error;
  qEffAnimFile file{};
  ASSERT_EQ(qEffParseAnimFile(bytes.data(), bytes.size(), 0, &file, nullptr), 0);
  // The only animation is found at index 1, while its sequences start at 0.
  const qEffSequence& s = file.anims[1].sequences[0];
  int32 at = 0;
  for (int32 type = 1; type <= QEFF_EVENT_TYPES; ++type) {
    const qEffEventType* t = qEffGetEventType(type);
    // Skips the same types as EveryEvent, so the table and the walk through the bytes stay in
    // step.
    if (t->name == nullptr) continue;
    ASSERT_LT(at, s.eventsSize) << t->name;
    const uint8_t* ev = s.events + at;
    ASSERT_EQ(qEffEvType(ev), type);
    EXPECT_EQ(qEffEvStartMode(ev), QEFF_START_ANIM);
    EXPECT_EQ(qEffEvStartTime(ev), 0.25f);
    for (int32 i = 0; i < t->fieldCount; ++i) {
      const qEffField& f = t->fields[i];
      if (!qEffFieldApplies(&f, ev)) continue;
      // Run-time fields were left out of the text, so they must hold the table's initial value.
      const float want = (f.flags & QEFF_FIELD_RUNTIME) ? f.initial : ValueFor(f).number;
      float got = 0;
      switch (f.kind) {
        case QEFF_FIELD_U8:
          got = ev[f.offset];
          break;
        case QEFF_FIELD_I16:
          got = qEffEvI16(ev, f.offset);
          break;
        case QEFF_FIELD_I32:
        case QEFF_FIELD_U32:
          got = float(qEffEvI32(ev, f.offset));
          break;
        case QEFF_FIELD_NAME:
          EXPECT_STREQ(qEffEvName(ev, f.offset), "nm") << t->name << "." << f.name;
          continue;
        // The last four bytes of the first block after the key's head hold the sixth TRANSLATE
        // number, 6.
        case QEFF_FIELD_KEYS:
          EXPECT_EQ(qEffEvSize(ev), QEFF_KEYS_OFFSET + qEffKeySize(7)) << t->name;
          EXPECT_EQ(qEffEvU32(ev, f.offset), 7u);
          EXPECT_EQ(qEffEvF32(ev, f.offset + QEFF_KEY_HEAD_SIZE + QEFF_KEY_BLOCK_SIZE - 4), 6.0f) << "velocity z";
          continue;
        default:
          got = qEffEvF32(ev, f.offset);
      }
      EXPECT_EQ(got, want) << t->name << "." << f.name;
    }
    // Events differ in length, so the next one starts where this one's own size says.
    at += qEffEvSize(ev);
  }
  EXPECT_EQ(at, s.eventsSize);
  qEffFreeAnimFile(&file);

  // Equal bytes also cover what the loop above does not read, such as the later components of
  // pairs and vectors and the key's other numbers.
  std::string text;
  ASSERT_TRUE(AnimcDump(bytes, &text, &error)) << error;
  std::vector<uint8_t> again;
  ASSERT_TRUE(AnimcCompile(text, "dump.anim.txt", {}, &again, &error)) << error << "\n" << text;
  EXPECT_EQ(again, bytes);
}

TEST(Animc, BadSourcesNameThePlaceAndWriteNothing) {
  const struct {
    const char* text;
    // Looked for as a part of the error, so the unfinished source at the end can give just its
    // file and line. Places count sequences from 0 and events from 1: the sound after NOP is event
    // 2.
    const char* message;
  } cases[] = {
      {"{ ANIMATIONS { { NAME a ROOT r COLOUR 3 } } }", "animation a: unknown key COLOUR"},
      {"{ ANIMATIONS { { NAME a ROOT r SEQUENCES { { EVENTS { { WOBBLE } } } } } } }", "unknown event type WOBBLE"},
      {"{ ANIMATIONS { { NAME a SEQUENCES { { EVENTS { { KEYFRAMES KEY_OFFSET 40 } } } } } } }", "set at run time"},
      {"{ ANIMATIONS { { NAME a SEQUENCES { { NAME s EVENTS { { NOP } { PLAY_SOUND SOUND beep } } } } } } }",
       "sequence 0 s, event 2: SOUND beep is not in its list"},
      {"{ ANIMATIONS { { NAME a NODES { n } SEQUENCES { { EVENTS { { NODE_ACTIVE NODE 5 } } } } } } }",
       "node index outside the node table"},
      {"{ ANIMATIONS { { NAME a SEQUENCES { { EVENTS { { LOOP FLAGS 2 COUNT 3 } } } } } } }", "does not fit the flags"},
      {"{ ANIMATIONS { { NAME a SEQUENCES { { EVENTS { { NOP AT 1 AT 2 } } } } } } }", "AT given twice"},
      {"{ ANIMATIONS { { NAME abcdefghijklmnopqrstuvwxyz0123456789 } } }", "NAME longer than 31 characters"},
      {"{ ANIMATIONS { { NAME a PRIORITY 1.5 } } }", "PRIORITY must be an integer"},
      {"{ ANIMATIONS { { NAME a ", "all.anim.txt:1:"},
  };
  for (const auto& c : cases) {
    // Filled beforehand, so that the empty check below shows that a refused source clears the
    // output.
    std::vector<uint8_t> bytes{1, 2, 3};
    std::string error;
    EXPECT_FALSE(AnimcCompile(c.text, "all.anim.txt", {}, &bytes, &error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << "\n  " << error;
    EXPECT_TRUE(bytes.empty());
  }
}

TEST(Animc, ProgramRecordsItsSourceOnlyWhenAsked) {
  ktest::TempDir dir;
  // Run in the folder: the source is recorded as given, as the program will look for it.
  const std::string src = "a.anim.txt", out = dir.str() + "/a.anim";
  // The unnamed stream closes at the end of the statement, so the text is written out before the
  // program reads it.
  std::ofstream(dir.str() + "/" + src) << "{ ANIMATIONS { { NAME a ROOT r } } }";
  // Gives the exit status, or -1 when the command could not be started. Each run overwrites the
  // file "out" with what the program prints, so it has to be read before the next run.
  auto run = [&](const std::string& args) {
    const std::string command = "cd '" + dir.str() + "' && '" + std::string(KORVEL_TEST_TOOLS_DIR) + "/animc' " +
                                args + " >'" + dir.str() + "/out' 2>&1";
    const int raw = std::system(command.c_str());
    return raw == -1 ? -1 : WEXITSTATUS(raw);
  };
  auto sources = [&]() {
    std::string bytes;
    EXPECT_TRUE(plat::ReadWholeFile(out, &bytes));
    // The count of sources is a 32-bit little-endian value at byte 8, so 12 bytes are needed; a
    // shorter file gives 99, which matches neither expected count.
    return bytes.size() >= 12 ? plat::LoadU32LE(reinterpret_cast<const uint8_t*>(bytes.data()) + 8) : 99u;
  };
  ASSERT_EQ(run("'" + src + "' '" + out + "'"), 0);
  EXPECT_EQ(sources(), 0u);
  ASSERT_EQ(run("--record-sources '" + src + "' '" + out + "'"), 0);
  EXPECT_EQ(sources(), 1u);
  ASSERT_EQ(run("--dump '" + out + "'"), 0);
  std::string printed;
  plat::ReadWholeFile(dir.str() + "/out", &printed);
  EXPECT_NE(printed.find("# source " + src), std::string::npos) << printed;
  // Input that the program refuses gives 1, an option it does not know gives 2.
  EXPECT_EQ(run("--dump " + src), 1) << "a text file is not a compiled one";
  EXPECT_EQ(run("--bogus"), 2);
}

}  // namespace
