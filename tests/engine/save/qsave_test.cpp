/*
 * Tests the save registry by writing real archives into a temporary folder and reading them back.
 * Configurable handlers store named chunks and log each save and load call in a shared journal,
 * whose order and contents the tests then compare. A chunk travels from a handler's save callback
 * into an archive member called "handler/chunk", and on reading back to the load callback of the
 * handler with that name. The registry must be started before handlers are registered, which the
 * fixture does for each test.
 */
#include "save/qsave.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "qError/qerror.h"
#include "qUtil/qarchive.h"
#include "tests/support/qbd_fixtures.h"
#include "tests/support/support.h"

namespace {

// What the test handlers write and what loading gives them back.
struct Journal {
  // Entries read "save A" for a save call and "load A/one=1" for a delivered chunk.
  std::vector<std::string> events;
};

// A handler that stores the chunks its user data names: "name=data,name=data".
struct Writer {
  Journal* journal;
  // Has to equal the name the handler is registered under, because LoadChunk compares the two.
  const char* label;
  std::vector<std::pair<std::string, std::string>> chunks;
  // Returned once the chunks are written; 0 makes the whole save fail even though each chunk was
  // accepted.
  int result = 1;
  bool abortOnLoad = false;
};

int SaveChunks(CQSaveContext* ctx, void* user) {
  auto* w = static_cast<Writer*>(user);
  w->journal->events.push_back(std::string("save ") + w->label);
  for (const auto& [name, data] : w->chunks) {
    // A refused chunk ends the handler at once with 0, which fails the save.
    if (!qSaveWriteChunk(ctx, name.c_str(), data.data(), static_cast<int>(data.size()))) return 0;
  }
  return w->result;
}

int LoadChunk(CQSaveContext* ctx, const char* chunk, void* data, int size, void* user) {
  auto* w = static_cast<Writer*>(user);
  EXPECT_STREQ(*ctx->handler, w->label);
  // The text is built from the pointer and the size, so the data needs no terminator and an empty
  // chunk gives "".
  w->journal->events.push_back(std::string("load ") + w->label + "/" + chunk + "=" +
                               std::string(static_cast<const char*>(data), static_cast<size_t>(size)));
  // The event is logged before the abort, so the chunk that stops the reading still shows up in
  // the journal.
  if (w->abortOnLoad) qSaveAbortRead();
  return 1;
}

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override { qSaveInit(); }
  void TearDown() override { qSaveShutdown(); }
  std::string Path(const char* name) const { return dir_.str() + "/" + name; }
  static std::vector<std::string> Members(const std::string& path) {
    CQArchive a;
    std::vector<std::string> names;
    // A marker instead of an empty list, so an unreadable archive cannot pass for one without
    // members.
    if (!a.OpenRead(path.c_str())) return {"<unreadable>"};
    for (int i = 0; i < a.Count(); ++i) {
      char n[QAR_NAME_SIZE + 1];
      qArcEntryName(a.Entry(i), n);
      names.push_back(n);
    }
    return names;
  }
  ktest::TempDir dir_;
  Journal journal_;
};

TEST_F(SaveTest, HandlersSaveInStableOrderAndLoadInFileOrder) {
  Writer a{&journal_, "A", {{"one", "1"}, {"two", "22"}}};
  Writer b{&journal_, "B", {{"only", "bbb"}}};
  Writer c{&journal_, "C", {{"c", ""}}};
  Writer lower{&journal_, "a", {{"x", "lower"}}};
  ASSERT_NE(qSaveRegisterHandler("A", SaveChunks, LoadChunk, 100, &a), 0);
  ASSERT_NE(qSaveRegisterHandler("B", SaveChunks, LoadChunk, 0, &b), 0);
  ASSERT_NE(qSaveRegisterHandler("C", SaveChunks, LoadChunk, 100, &c), 0);
  ASSERT_NE(qSaveRegisterHandler("a", SaveChunks, LoadChunk, 300, &lower), 0);  // case counts
  EXPECT_EQ(qSaveRegisterHandler("A", SaveChunks, LoadChunk, 5, &a), 0);
  const std::string path = Path("game.qbd");
  ASSERT_EQ(qSaveWrite(path.c_str()), 1);
  // Lower numbers save first: B with 0, then A and C with 100 each in the order of registration,
  // then a with 300.
  EXPECT_EQ(Members(path), (std::vector<std::string>{"B/only", "A/one", "A/two", "C/c", "a/x"}));
  // Drops the save events so that the next comparison sees loads only.
  journal_.events.clear();
  ASSERT_EQ(qSaveRead(path.c_str()), 1);
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"load B/only=bbb", "load A/one=1", "load A/two=22",
                                                       "load C/c=", "load a/x=lower"}));
}

TEST_F(SaveTest, EmptySaveIsAnEightByteArchive) {
  const std::string path = Path("empty.qbd");
  EXPECT_EQ(qSaveWrite(path.c_str()), 1);
  EXPECT_EQ(plat::FileSizeOf(path), 8);
  EXPECT_EQ(qSaveRead(path.c_str()), 1);
}

TEST_F(SaveTest, AFailedSaveKeepsThePreviousGame) {
  Writer a{&journal_, "A", {{"gen", "first"}}};
  // B saves after A, so each failure strikes when A has already handed over "second"; the old file
  // must still hold "first".
  Writer b{&journal_, "B", {{"b", "x"}}};
  qSaveRegisterHandler("A", SaveChunks, LoadChunk, 1, &a);
  qSaveRegisterHandler("B", SaveChunks, LoadChunk, 2, &b);
  const std::string path = Path("keep.qbd");
  ASSERT_EQ(qSaveWrite(path.c_str()), 1);

  struct Failure {
    const char* what;
    int result;
    std::string chunkName;
  };
  const Failure failures[] = {
      {"handler returns 0", 0, "b"},
      {"chunk name too long for the archive", 1, std::string(70, 'n')},
  };
  for (const Failure& f : failures) {
    a.chunks = {{"gen", "second"}};
    b.result = f.result;
    b.chunks = {{f.chunkName, "x"}};
    EXPECT_EQ(qSaveWrite(path.c_str()), 0) << f.what;
    journal_.events.clear();
    ASSERT_EQ(qSaveRead(path.c_str()), 1) << f.what;
    EXPECT_EQ(journal_.events, (std::vector<std::string>{"load A/gen=first", "load B/b=x"})) << f.what;
    // The one file is keep.qbd itself.
    EXPECT_EQ(plat::ListDirectory(dir_.str()).size(), 1u) << f.what;  // no temporary file left
  }
  // A folder that does not exist cannot take a save.
  EXPECT_EQ(qSaveWrite(Path("no/such/dir/x.qbd").c_str()), 0);
}

TEST_F(SaveTest, LoadingSkipsForeignChunksAndStopsWhenAsked) {
  Writer a{&journal_, "A", {}};
  a.abortOnLoad = true;
  Writer b{&journal_, "B", {}};
  qSaveRegisterHandler("A", nullptr, LoadChunk, 1, &a);
  qSaveRegisterHandler("B", nullptr, LoadChunk, 2, &b);
  const std::string path = Path("mixed.qbd");
  // The reader skips a name without a slash, an unregistered handler and b, which differs from B
  // in case. "first part" arrives as "first", cut at the space. B/later comes after the abort and
  // is not delivered.
  ASSERT_TRUE(ktest::WriteArchive(path, {{"noslash", "?"},
                                         {"Other/x", "?"},
                                         {"b/x", "?"},
                                         {"B/first part", "12"},
                                         {"A/stop", "!"},
                                         {"B/later", "3"}}));
  // Stopping on request still counts as a successful read.
  ASSERT_EQ(qSaveRead(path.c_str()), 1);
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"load B/first=12", "load A/stop=!"}));
  EXPECT_EQ(qSaveRead(Path("none.qbd").c_str()), 0);
  const std::string bad = Path("bad.qbd");
  // Seven bytes are one fewer than even an empty archive has.
  ASSERT_TRUE(plat::WriteFileAtomic(bad, "1234567", 7));
  EXPECT_EQ(qSaveRead(bad.c_str()), 0);
}

TEST_F(SaveTest, TemporaryStreamsCarryChunks) {
  struct Streamer {
    static int Save(CQSaveContext* ctx, void*) {
      FILE* f = qSaveTmpFile();
      std::fputs("streamed data", f);
      qSaveTmpFile();  // a second one is closed along with the first
      // The result counts the streams closed, here two, and is turned into the 1 that a handler
      // returns for success.
      return qSaveWriteTmpFile(f, ctx, "blob") == 2 ? 1 : 0;
    }
    static int Load(CQSaveContext*, const char* chunk, void* data, int size, void* user) {
      FILE* f = qSaveOpenTmpData(data, size);
      char buf[64] = {};
      // Reading one byte less than the zeroed buffer holds keeps it terminated.
      const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
      *static_cast<std::string*>(user) = std::string(chunk) + ":" + std::string(buf, n);
      // Only the stream opened for this chunk is left to remove, since those from saving are
      // already closed.
      EXPECT_EQ(qSaveRemoveTmpFiles(), 1);
      return 1;
    }
  };
  std::string got;
  qSaveRegisterHandler("RunningAnim", Streamer::Save, Streamer::Load, 51, &got);
  const std::string path = Path("tmp.qbd");
  ASSERT_EQ(qSaveWrite(path.c_str()), 1);
  ASSERT_EQ(qSaveRead(path.c_str()), 1);
  EXPECT_EQ(got, "blob:streamed data");
}

TEST_F(SaveTest, NothingWorksWithoutARegistry) {
  // Undoes the start made in SetUp, so each call below runs without a registry and must fail
  // without creating a file.
  qSaveShutdown();
  EXPECT_EQ(qSaveRegisterHandler("A", nullptr, nullptr, 0, nullptr), 0);
  EXPECT_EQ(qSaveWrite(Path("x.qbd").c_str()), 0);
  EXPECT_EQ(qSaveRead(Path("x.qbd").c_str()), 0);
  EXPECT_EQ(qSaveTmpFile(), nullptr);
  EXPECT_EQ(qSaveOpenTmpData("x", 1), nullptr);
  EXPECT_EQ(plat::ListDirectory(dir_.str()).size(), 0u);
  // Started again so that the shutdown in TearDown has a registry to close.
  qSaveInit();
}

}  // namespace
