// Several netprobe processes on 127.0.0.1: a host and a joiner exchange guaranteed messages in
// order and a state stream, the joiner sees a new description and a fresh enumeration finds it;
// a host killed outright leaves its lowest joiner hosting and the other rejoining it.
// Every child is killed and reaped when a test ends, whatever happened; every wait is bounded.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/support.h"

// Spawns the real netprobe program as child processes, sends their output to files in a temporary
// directory and judges them by exit status and by text found in those files. A host started with
// Env(true) writes its port to a file, HostAddress polls that file, and the address it returns
// goes into the arguments of the later processes, so the host has to come first. Waiting is done
// by polling every 20 ms against a steady clock, and the destructor of Probe removes a child that
// is still running.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

class Probe {
 public:
  Probe(const std::string& out, std::vector<std::string> args, std::vector<std::string> env) : out_(out) {
    std::vector<std::string> all = {KORVEL_TEST_TOOLS_DIR "/netprobe", "--timeout", "90"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv borrows the buffers of these strings, so the list must be complete by now: a later
    // insertion could move them and leave dangling pointers.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string var = *e;
      // rfind at position 0 is a prefix test. Inherited network settings are dropped here, so that
      // the caller's shell cannot compete with the values in env.
      if (var.rfind("KORVEL_NET_", 0) != 0) env_.push_back(var);
    }
    env_.insert(env_.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (std::string& e : env_) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Descriptor 2 is copied after 1 has been opened on the file; the other way round, stderr
    // would still go to the parent's stdout.
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    // posix_spawn returns an error number instead of setting errno. After a failure -1 marks that
    // there is no child, which Started, Kill and Wait all test for.
    if (posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
  }
  ~Probe() { Kill(); }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;

  bool Started() const { return pid_ > 0; }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    // Forgetting the pid once it is reaped makes a second Kill, such as the destructor's after an
    // explicit one, do nothing instead of signalling a reused pid.
    pid_ = -1;
  }
  // The exit status, or -1 when it did not end in time (it is then killed).
  int Wait(int seconds) {
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (pid_ > 0 && Clock::now() < end) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        // A child ended by a signal gives 128, so a crash cannot pass for exit status 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Kill();
    return -1;
  }
  std::string Output() const {
    std::ifstream f(out_);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // Rereads the whole file each round and accepts the text anywhere in it, not just as a complete
  // line.
  bool WaitForLine(const std::string& line, int seconds) const {
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
      if (Output().find(line) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

 private:
  std::string out_;
  std::vector<std::string> env_;
  pid_t pid_ = -1;
};

class Netprobe : public testing::Test {
 protected:
  // Loopback only, free ports only.
  std::vector<std::string> Env(bool portFile = false) const {
    std::vector<std::string> env = {"KORVEL_NET_DISCOVERY_ADDRESS=127.0.0.1", "KORVEL_NET_DISCOVERY_PORT=0",
                                    "KORVEL_NET_GAME_PORT=0"};
    if (portFile) env.push_back("KORVEL_NET_PORT_FILE=" + PortFile());
    return env;
  }
  std::string PortFile() const { return dir.str() + "/port"; }
  std::string Out(const char* name) const { return dir.str() + "/" + name + ".out"; }
  // The host's discovery address, once it has written its port.
  std::string HostAddress() const {
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < end) {
      std::ifstream f(PortFile());
      int port = 0;
      // A missing or still empty file fails the extraction, and the loop tries again.
      if (f >> port && port > 0) return "127.0.0.1:" + std::to_string(port);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "";
  }
  // Outlives the probes, which are locals of the test bodies, so the children are gone before the
  // directory object is destroyed.
  ktest::TempDir dir;
};

TEST_F(Netprobe, TwoProcessesExchangeInOrderAndSeeTheNewDescription) {
  Probe host(Out("host"),
             {"--name", "Hana", "host", "Arena", "4", "players", "2", "send", "1000", "expect", "1000", "set-name",
              "Renamed", "stream", "400", "hold", "60"},
             Env(true));
  ASSERT_TRUE(host.Started());
  const std::string address = HostAddress();
  ASSERT_FALSE(address.empty()) << host.Output();
  Probe joiner(Out("joiner"),
               {"--name", "Jo", "join", address, "send", "1000", "expect", "1000", "expect-name", "Renamed",
                "expect-stream", "50"},
               Env());
  ASSERT_EQ(joiner.Wait(90), 0) << joiner.Output() << "\n--- host\n" << host.Output();
  EXPECT_NE(joiner.Output().find("event session-desc name=Renamed"), std::string::npos);
  // Starts after the joiner has exited, so the host must still be running under its new name.
  Probe scout(Out("scout"), {"enum", address, "Renamed"}, Env());
  EXPECT_EQ(scout.Wait(60), 0) << scout.Output();
  const std::string h = host.Output();
  EXPECT_NE(h.find("event player-created id=1002 name=Jo"), std::string::npos) << h;
  EXPECT_NE(h.find("step expect ok"), std::string::npos) << h;
}

TEST_F(Netprobe, AKilledHostLeavesTheLowestJoinerHostingAndTheOtherRejoins) {
  Probe host(Out("host"), {"--name", "Old", "host", "Arena", "4", "players", "3", "hold", "80"}, Env(true));
  ASSERT_TRUE(host.Started());
  const std::string address = HostAddress();
  ASSERT_FALSE(address.empty()) << host.Output();
  Probe low(Out("low"),
            {"--name", "Low", "join", address, "players", "3", "expect-host", "expect", "10", "send", "10", "hold", "5"},
            Env());
  // The second joiner may start only now: this one has to get id 1002, which the other is told to
  // expect as the new host.
  ASSERT_TRUE(low.WaitForLine("step join ok", 60)) << low.Output();
  Probe high(Out("high"),
             {"--name", "High", "join", address, "players", "3", "expect-gone", "1001", "expect-host-is", "1002", "send",
              "10", "expect", "10"},
             Env());
  // Both joiners must know all three players before the host dies, or the takeover would start
  // from an incomplete session.
  ASSERT_TRUE(high.WaitForLine("step players ok", 60)) << high.Output();
  ASSERT_TRUE(low.WaitForLine("step players ok", 60)) << low.Output();
  host.Kill();  // SIGKILL: no goodbye reaches anyone
  EXPECT_EQ(high.Wait(90), 0) << high.Output() << "\n--- low\n" << low.Output();
  EXPECT_EQ(low.Wait(60), 0) << low.Output();
  const std::string l = low.Output();
  EXPECT_NE(l.find("event player-destroyed id=1001"), std::string::npos) << l;
  EXPECT_NE(l.find("event host id=1002"), std::string::npos) << l;
  // The other joiner must come through without ever reporting a host event of its own or a lost
  // session.
  EXPECT_EQ(high.Output().find("event host"), std::string::npos) << high.Output();
  EXPECT_EQ(high.Output().find("session-lost"), std::string::npos) << high.Output();
}

}  // namespace
