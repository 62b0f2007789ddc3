// A korvel-lobby process and protocol-level users for the tests (see lobby_user.h).
#include "tests/support/lobby_user.h"

#include <filesystem>
#include <thread>

#include "platform/online/lobby_state.h"
#include "platform/process/child.h"

namespace ktest {

std::string LobbyServer::Binary() { return (BuildDir() / "bin" / "korvel-lobby").string(); }

bool LobbyServer::start(const Options& options) {
  stop();
  options_ = options;
  const std::string portFile = dir_.str() + "/port";
  // A file left by an earlier run would be read below as the new server's port.
  std::filesystem::remove(portFile);
  std::vector<std::string> argv = {Binary(), "--listen", "127.0.0.1:0", "--state", stateDir(), "--port-file", portFile,
                                   "--hash-threads", "2"};
  if (options.openRegistration) argv.push_back("--open-registration");
  if (options.fastHash) argv.push_back("--test-fast-hash");
  if (!options.updatesDir.empty()) argv.insert(argv.end(), {"--updates", options.updatesDir});
  argv.insert(argv.end(), options.extra.begin(), options.extra.end());
  pid_ = plat::ChildStart(argv, {{}, dir_.str() + "/server.log"});
  if (pid_ < 0) return false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    std::string text;
    // The closing newline shows that the number is complete: "51" without it may be the start of
    // "51234", so the file is read again 10 ms later.
    if (plat::online::ReadTextFile(portFile, &text) && !text.empty() && text.back() == '\n') {
      port_ = static_cast<uint16_t>(std::stoi(text));
      return port_ != 0;
    }
    // -1 means still running; another result ends the wait at once rather than after the full 10
    // s.
    if (plat::ChildWait(pid_, 0) != -1) break;  // it ended
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  stop();
  return false;
}

// Returns -1 when nothing runs. Clearing pid_ makes a repeated call do nothing, which start and
// the destructor count on.
int LobbyServer::stop() {
  if (pid_ < 0) return -1;
  const int code = plat::ChildStop(pid_, 10000);
  pid_ = -1;
  return code;
}

std::string LobbyServer::log() const {
  std::string text;
  plat::online::ReadTextFile(dir_.str() + "/server.log", &text);
  return text;
}

// The hash setting follows the last start, or the defaults before one, so commands and server
// treat the state folder alike. -1 is returned when the child does not start; the wait is limited
// to 30 s.
int LobbyServer::runCommand(const std::vector<std::string>& args, const std::string& stdinText) {
  std::vector<std::string> argv = {Binary()};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.insert(argv.end(), {"--state", stateDir()});
  if (options_.fastHash) argv.push_back("--test-fast-hash");
  const int pid = plat::ChildStart(argv, {stdinText, dir_.str() + "/server.log"});
  return pid < 0 ? -1 : plat::ChildWait(pid, 30000);
}

LobbyUser::LobbyUser(std::string address, std::string pinsPath)
    : address_(std::move(address)), pinsPath_(std::move(pinsPath)) {}

bool LobbyUser::connect(int ms, int receiveBuffer) {
  // Without a pin file of its own, a test user trusts the server it was pointed at.
  plat::online::SecureSession::KeyCheck check =
      pinsPath_.empty() ? plat::online::SecureSession::KeyCheck([](const plat::online::Key32&) { return true; })
                        : plat::online::PinCheck(pinsPath_, address_);
  if (link_.start(address_, check, receiveBuffer) != plat::online::ConnectStart::kStarted) return false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    if (!link_.service()) return false;
    if (link_.open()) return link_.service();
    plat::online::SocketWait(link_.fd(), link_.connecting(), 5);
  }
  return false;
}

bool LobbyUser::send(const wire::Message& m) { return link_.send(m) && link_.service(); }

// Runs at least one pass, even with ms at 0. Pings are answered here and never reach the inbox, so
// waitFor cannot see them. untilAny looks at the whole inbox, so a frame left from an earlier call
// also ends the pump after one pass.
void LobbyUser::pump(int ms, bool untilAny) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    // Frames that arrived before the server closed are still read.
    const bool alive = link_.service();
    wire::Message m;
    int rc;
    while ((rc = link_.next(&m)) > 0) {
      if (auto* ping = std::get_if<wire::Ping>(&m)) {
        link_.send(wire::Pong{ping->seq});
        continue;
      }
      inbox_.push_back(std::move(m));
    }
    if (rc < 0 || !alive || (untilAny && !inbox_.empty())) return;
    link_.service();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() > 0) plat::online::SocketWait(link_.fd(), false, static_cast<int>(std::min<int64_t>(left.count(), 5)));
  } while (std::chrono::steady_clock::now() < until);
}

int32_t LobbyUser::finishLogin(int ms) {
  const auto connected = waitFor<wire::Connected>(ms);
  if (!connected) return plat::online::kTimedOut;
  // An empty token leaves the stored one in place. waitFor takes the oldest collected Connected,
  // so one left unread from an earlier login would answer this one.
  if (!connected->token.empty()) token_ = connected->token;
  return connected->result;
}

int32_t LobbyUser::login(const std::string& nickname, const std::string& password, int ms) {
  if (!link_.open() && !connect()) return plat::online::kNotConnected;
  // The 1 goes with a password; loginToken sends 0 with a token in the same field. Connecting has
  // its own 5 s limit, so with the default ms the call may take about 15 s.
  send(wire::Login{nickname, 1, password});
  return finishLogin(ms);
}

int32_t LobbyUser::loginToken(const std::string& nickname, const std::string& token, int ms) {
  if (!link_.open() && !connect()) return plat::online::kNotConnected;
  send(wire::Login{nickname, 0, token});
  return finishLogin(ms);
}

bool LobbyUser::closedWithin(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    // Short slices let the loop notice the close soon after it happens; frames that arrive
    // meanwhile stay in the inbox.
    pump(10);
    if (!link_.active()) return true;
  }
  return false;
}

}  // namespace ktest
