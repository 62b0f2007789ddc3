/*
 * Runs the application's loop against recording states and checks which calls it makes, and in
 * what order, for requests, pauses, network polls and exceptions. A test hands a state to
 * StartEngine through initialState, or fills states and stackIndex itself, then calls Run and
 * compares the shared log. Run returns once an update gives non-zero or the script quits; a fatal
 * exception leaves it as the ExitCalled that the installed exit handler throws. The network poll
 * is a plain function, so its counter and log pointer are globals, which GameAppTest sets back for
 * each test.
 */
#include <new>
#include <stdexcept>

#include "app_fixture.h"
#include "platform/afx/afx.h"

namespace apptest {
namespace {

int g_netPolls = 0;
Log* g_netLog = nullptr;
// Stands in for the network poll. It always counts, but writes "net" to the log only while
// g_netLog is set, so a test on order can see where each pass begins and the others keep their
// logs free of it.
int32 CountingPoll(int32 max) {
  EXPECT_EQ(max, -1);
  ++g_netPolls;
  if (g_netLog != nullptr) {
    g_netLog->push_back("net");
  }
  return 0;
}

class GameAppTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The globals outlive a test, so a count left by the one before has to be cleared here.
    g_netPolls = 0;
    g_netLog = nullptr;
    app.SetNetworkPoll(CountingPoll);
  }
  void TearDown() override {
    // The log is a member of the fixture and dies with it; the global pointer must not outlast it.
    g_netLog = nullptr;
    AppTest::TearDown();
  }
  TestApp app;
};

TEST_F(GameAppTest, OneRequestPerIdlePassWithNoUpdateInThatPass) {
  LogState a("A", &log), b("B", &log);
  a.onUpdate = [&](int) {
    // Both requests are made while A is still the top state, so A.OnLeaveRequest is logged twice,
    // and B.OnRequest follows at once. They are then carried out one per pass, in the order they
    // were made.
    app.PopState(0);
    app.ChangeState(&b, 0);
    return FALSE;
  };
  app.initialState = &a;
  ASSERT_EQ(app.StartEngine(), 1);
  // Set after StartEngine, so the "net" entries come from the loop and each one opens a pass.
  g_netLog = &log;
  EXPECT_EQ(app.Run(), 0);

  // clang-format off
  const Log expected = {"A.OnRequest",                                                   // StartEngine
                        "net", "A.Enter",                                                // change applied
                        "net", "A.Update", "A.OnLeaveRequest", "A.OnLeaveRequest", "B.OnRequest",
                        "net", "A.Exit",   // the pop: slot 0 emptied, nothing to resume
                        "net", "B.Enter",  // the change, into the empty slot 0
                        "net", "B.Update"};  // non-zero: pause and quit, no further update
  // clang-format on
  EXPECT_EQ(log, expected);
  // No Quit is scripted, so it is B's non-zero update that has to end the run. B stays in slot 0
  // afterwards.
  EXPECT_EQ(app.running, 0);
  EXPECT_EQ(app.stackIndex, 0);
  EXPECT_EQ(app.GetCurrentState(), &b);
  EXPECT_TRUE(app.requests.empty());
  EXPECT_FALSE(script.ranOut());
}

// One request applied to a prepared stack; the top state's first update then ends the run.
struct RequestCase {
  const char* name;
  std::vector<const char*> stack;  // bottom first; "S15" fills up to slot 15 with "F" below it
  int32 kind;
  bool enterAccepted;
  // Travels with the request to the state below: a push with 7 gives A.Pause(7), and A.Resume(7)
  // if N refuses to enter; a pop with 5 gives A.Resume(5).
  int32 value;
  // The "|" entry parts the calls made at the moment of the request from those the loop makes when
  // it applies it.
  Log expected;
  std::vector<const char*> stackAfter;  // nullptr for an empty slot 0
};

// Found by GoogleTest through argument-dependent lookup, so a failure shows the case's name and
// not the raw bytes of the struct.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

class RequestRules : public GameAppTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(RequestRules, ApplyAsTheLoopDoes) {
  const RequestCase& c = GetParam();
  std::vector<std::unique_ptr<LogState>> owned;
  // The application keeps plain pointers, so owned holds the states until the test ends. Fillers
  // named "F" get no log and stay silent.
  auto make = [&](const char* name) {
    owned.push_back(std::make_unique<LogState>(name, std::string(name) == "F" ? nullptr : &log));
    return owned.back().get();
  };
  for (const char* name : c.stack) {
    // An empty stack has stackIndex -1, so the first state goes into slot 0.
    app.states[++app.stackIndex] = make(name);
  }
  LogState* target = make("N");
  target->acceptEnter = c.enterAccepted;
  // StartEngine is not called here, and requests are not applied while the application is not
  // running.
  app.running = 1;
  switch (c.kind) {
    case QSTATE_CHANGE:
      app.ChangeState(target, c.value);
      break;
    case QSTATE_PUSH:
      app.PushState(target, c.value);
      break;
    default:
      app.PopState(c.value);
      break;
  }
  log.push_back("|");
  // An empty stack never updates, so the script ends those runs.
  script.Idle(20).Quit(0);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(log, c.expected);

  std::vector<std::string> names;
  for (int i = 0; i <= app.stackIndex; ++i) {
    // This only tells an empty slot, the new state and an earlier one apart; which earlier state
    // it was shows in the log. After the pop of a lone state stackIndex is still 0 and slot 0 is
    // null, which gives the single "-".
    names.push_back(app.states[i] == nullptr ? "-" : app.states[i] == target ? "N" : "old");
  }
  std::vector<std::string> expectedNames;
  for (const char* s : c.stackAfter) {
    expectedNames.push_back(s == nullptr ? "-" : s);
  }
  EXPECT_EQ(names, expectedNames);
}

// Slots 0 to 14 hold silent fillers and slot 15 the logged "T". A push then has no free slot: T is
// paused and N takes slot 15 without a T.Exit, so the stack still has 16 entries.
std::vector<const char*> FullStack() {
  std::vector<const char*> s(15, "F");
  s.push_back("T");
  return s;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestRules,
    ::testing::Values(
        RequestCase{"ChangeOnEmptyStackUsesSlot0", {}, QSTATE_CHANGE, true, 0, {"N.OnRequest", "|", "N.Enter", "N.Update"}, {"N"}},
        RequestCase{"ChangeReplacesTop", {"A", "B"}, QSTATE_CHANGE, true, 0,
                    {"B.OnLeaveRequest", "N.OnRequest", "|", "B.Exit", "N.Enter", "N.Update"}, {"old", "N"}},
        RequestCase{"RefusedChangeReentersOldState", {"A"}, QSTATE_CHANGE, false, 0,
                    {"A.OnLeaveRequest", "N.OnRequest", "|", "A.Exit", "N.Enter", "A.Enter", "A.Update"}, {"old"}},
        RequestCase{"PushPausesCovered", {"A"}, QSTATE_PUSH, true, 7,
                    {"N.OnRequest", "|", "A.Pause(7)", "N.Enter", "N.Update"}, {"old", "N"}},
        RequestCase{"RefusedPushResumesCovered", {"A"}, QSTATE_PUSH, false, 7,
                    {"N.OnRequest", "|", "A.Pause(7)", "N.Enter", "A.Resume(7)", "A.Update"}, {"old"}},
        RequestCase{"PushOnEmptyStackUsesSlot0", {}, QSTATE_PUSH, true, 0, {"N.OnRequest", "|", "N.Enter", "N.Update"}, {"N"}},
        RequestCase{"PushOnSlot15ReplacesTopWithoutExit", FullStack(), QSTATE_PUSH, true, 3,
                    {"N.OnRequest", "|", "T.Pause(3)", "N.Enter", "N.Update"},
                    {"old", "old", "old", "old", "old", "old", "old", "old", "old", "old", "old", "old", "old", "old",
                     "old", "N"}},
        RequestCase{"PopResumesStateBelow", {"A", "B"}, QSTATE_POP, true, 5,
                    {"B.OnLeaveRequest", "|", "B.Exit", "A.Resume(5)", "A.Update"}, {"old"}},
        RequestCase{"PopOfOnlyStateLeavesSlot0Empty", {"A"}, QSTATE_POP, true, 5, {"A.OnLeaveRequest", "|", "A.Exit"},
                    {nullptr}}),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return info.param.name; });
// clang-format on

TEST_F(GameAppTest, PauseStopsUpdatesAndRequestsButNotTheNetworkPoll) {
  LogState a("A", nullptr), b("B", nullptr);
  int netAtPause = 0, netAtResume = 0, updatesAtResume = 0;
  a.onUpdate = [&](int n) {
    // The push is requested after the pause, so it has to stay in the queue. The poll count is
    // taken here to measure only what happens while paused.
    if (n == 1) {
      app.Pause();  // as losing activation does
      app.PushState(&b, 0);
      netAtPause = g_netPolls;
    }
    return FALSE;
  };
  // Ends the run as soon as the waiting push has been applied.
  b.onUpdate = [](int) { return TRUE; };
  app.initialState = &a;
  app.StartEngine();
  script.Idle(40).Do([&] {
    netAtResume = g_netPolls;
    updatesAtResume = a.updates + b.updates;
    EXPECT_EQ(app.requests.size(), 1u);  // the push waited
    app.Resume();
  });
  EXPECT_EQ(app.Run(), 0);

  // One update by A before the pause and none by B.
  EXPECT_EQ(updatesAtResume, 1);
  EXPECT_GE(netAtResume - netAtPause, 10);
  // The paused loop has to wait between passes and not spin, yet briefly enough for the network
  // poll to go on. The list is checked first because the loop below would pass on an empty one.
  ASSERT_FALSE(script.waits().empty());
  for (const int ms : script.waits()) {
    EXPECT_GE(ms, 10);
    EXPECT_LE(ms, 50);
  }
  EXPECT_EQ(b.updates, 1);  // applied after the resume, then updated once
  EXPECT_EQ(a.updates, 1);
}

TEST_F(GameAppTest, StartEngineFailureShutsDownAndQueuesNothing) {
  LogState a("A", &log);
  app.initialState = &a;
  // TestApp runs the real initialisation first and only then turns its answer into a failure, so
  // the single shutdown follows a start that did take place.
  app.initResult = FALSE;
  EXPECT_EQ(app.StartEngine(), 0);  // ExitInstance before any quit message
  EXPECT_EQ(app.shutdowns, 1);
  EXPECT_EQ(app.running, 0);
  EXPECT_TRUE(app.requests.empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(GameAppTest, MciNotifyGoesToCurrentStateOrAnswersZero) {
  EXPECT_EQ(app.OnMciNotify(1, 9), 0);
  LogState a("A", &log);
  // The state is put in place by hand, without a request or Enter, so the notification is the only
  // entry in the log. LogState's fixed answer 5 differs from the 0 given for an empty stack.
  app.states[0] = &a;
  app.stackIndex = 0;
  EXPECT_EQ(app.OnMciNotify(1, 9), 5);
  EXPECT_EQ(log, Log{"A.OnMciNotify(1,9)"});
}

// The refusal comes back as a null result and leaves the queue empty, so the loop has no null
// target to apply.
TEST_F(GameAppTest, NullStatesAreRefusedAtTheCall) {
  EXPECT_EQ(app.ChangeState(nullptr, 0), nullptr);
  EXPECT_EQ(app.PushState(nullptr, 0), nullptr);
  EXPECT_TRUE(app.requests.empty());
}

// Exceptions that reach the loop: the box each one shows, then a non-zero exit.
struct FatalCase {
  const char* name;
  std::function<void()> thrower;
  const char* text;
  const char* caption;
};

void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.name; }

class FatalErrors : public GameAppTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(FatalErrors, ShowBoxAndExitNonZero) {
  LogState a("A", nullptr);
  a.onUpdate = [&](int) -> BOOL {
    GetParam().thrower();
    return FALSE;
  };
  app.initialState = &a;
  app.StartEngine();
  int code = 0;
  // The exit handler throws instead of ending the process, which carries the code out of Run.
  // Coming back from Run in the normal way is a failure.
  try {
    app.Run();
    ADD_FAILURE() << "the loop returned";
  } catch (const ExitCalled& e) {
    code = e.code;
  }
  EXPECT_NE(code, 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_EQ(boxes[0].text, GetParam().text);
  EXPECT_EQ(boxes[0].caption, GetParam().caption);
  // The mask leaves only the icon bits, so the choice of buttons does not matter here.
  EXPECT_EQ(boxes[0].flags & 0xF0, plat::kMbIconError);
}

// std::bad_alloc gets the same box as the library's own memory exception, and exceptions of no
// special kind share the general one. Cause 1 has an empty text but still shows its box; cause 13
// shows "The disk is full.".
INSTANTIATE_TEST_SUITE_P(
    Kinds, FatalErrors,
    ::testing::Values(FatalCase{"Memory", [] { throw plat::afx::MemoryException(); },
                                "Fatal out-of-memory error, Freeing some disk space may help",
                                "Memory Error"},
                      FatalCase{"BadAlloc", [] { throw std::bad_alloc(); },
                                "Fatal out-of-memory error, Freeing some disk space may help",
                                "Memory Error"},
                      FatalCase{"FileCause1", [] { throw plat::afx::FileException(1); }, "", "File Error"},
                      FatalCase{"FileDiskFull", [] { throw plat::afx::FileException(13, "a.sav"); },
                                "The disk is full.", "File Error"},
                      FatalCase{"Other", [] { throw plat::afx::Exception(); },
                                "Fatal error, please contact tech support", "General Error"},
                      FatalCase{"StdException", [] { throw std::runtime_error("x"); },
                                "Fatal error, please contact tech support", "General Error"}),
    [](const ::testing::TestParamInfo<FatalCase>& info) { return info.param.name; });

TEST(FileCauseText, EveryCause) {
  // Indexed by cause: 0 and 1 are both empty and 13 is the full disk.
  const char* const expected[] = {"",
                                  "",
                                  "The file could not be located",
                                  "All or part of the path is invalid",
                                  "The permitted number of open files was exceeded.",
                                  "The file could not be accessed.",
                                  "There was an attempt to use an invalid file handle.",
                                  "The current working directory cannot be removed.",
                                  "There are no more directory entries.",
                                  "There was an error trying to set the file pointer.",
                                  "There was a hardware error.",
                                  "SHARE.EXE was not loaded, or a shared region was locked.",
                                  "There was an attempt to lock a region that was already locked.",
                                  "The disk is full.",
                                  "The end of file was reached."};
  for (int32 cause = 0; cause <= 14; ++cause) {
    EXPECT_STREQ(plat::afx::FileCauseText(cause), expected[cause]) << cause;
  }
  // Values just outside 0 to 14, on either side, get the fallback text.
  EXPECT_STREQ(plat::afx::FileCauseText(15), "Unknown error");
  EXPECT_STREQ(plat::afx::FileCauseText(-1), "Unknown error");
}

}  // namespace
}  // namespace apptest
