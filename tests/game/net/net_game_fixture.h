// The game under test on a hub endpoint (tests/support/net_game_env.h: the fixture world with
// "tank_99", the local vehicle, the settings, the HUD, eight spawn points) and scripted peers;
// the exit, the boxes and the beep are recorded; the clock is the manual one.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/hud_internal.h"
#include "game/net_log.h"
#include "game/net_msg.h"
#include "game/net_players.h"
#include "game/vehicle.h"
#include "game/vehicle_types.h"
#include "platform/clock/clock.h"
#include "platform/msgbox/msgbox.h"
#include "platform/net/net_hub.h"
#include "platform/process/process.h"
#include "qClass/qclass.h"
#include "qError/qerror.h"
#include "qNetwork/qnetwork.h"
#include "qUtil/qutil.h"
#include "tests/support/net_game_env.h"
#include "tests/support/net_peer.h"

namespace nettest {

// Eight points on a line along x at z = -40, heading 90 degrees; point k at x = 10 k.
inline const char* const kEightPoints =
    "{ { { 10.0 0.0 -40.0 90.0 } { 20.0 0.0 -40.0 90.0 } { 30.0 0.0 -40.0 90.0 } { 40.0 0.0 -40.0 90.0 }"
    "    { 50.0 0.0 -40.0 90.0 } { 60.0 0.0 -40.0 90.0 } { 70.0 0.0 -40.0 90.0 } { 80.0 0.0 -40.0 90.0 } } }";

// The three-point file of the respawn tests: slot 1 at x 10, slot 2 at x 20, slot 3 at x 30.
inline const char* const kThreePoints =
    "{ { { 10.0 0.0 -40.0 0.0 } { 20.0 0.0 -40.0 0.0 } { 30.0 0.0 -40.0 0.0 } } }";

struct ExitCalled {
  int code;
};
[[noreturn]] inline void ThrowExit(int code) { throw ExitCalled{code}; }

inline std::vector<std::string> g_lines;  // the protocol log
inline std::vector<std::string> g_boxes;  // "caption: text"
inline std::vector<uint32_t> g_beeps;
inline void KeepLine(void*, const char* line) { g_lines.emplace_back(line); }
inline void Quiet(int32, const char*, int32, const std::string&) {}

class NetGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_lines.clear();
    g_boxes.clear();
    g_beeps.clear();
    qErrSetSink(Quiet);
    NetLogSetSink(KeepLine, nullptr);
    NetLogReset();
    NetMsgResetCounts();
    plat::ClockUseManual(0);
    plat::ProcSetExitHandler(ThrowExit);
    plat::MsgBoxSetSink([](HWND, const std::string& text, const std::string& caption, uint32_t) {
      g_boxes.push_back(caption + ": " + text);
      return plat::kIdOk;
    });
    plat::MsgBeepSetSink([](uint32_t type) { g_beeps.push_back(type); });
    std::string error;
    ASSERT_TRUE(env_.Open(kEightPoints, &error)) << error;
    template_ = env_.tankTemplate;
    local_ = env_.local;
  }

  void TearDown() override {
    env_.Close();
    plat::MsgBeepSetSink(nullptr);
    plat::MsgBoxSetSink(nullptr);
    plat::ProcSetExitHandler(nullptr);
    plat::ClockUseReal();
    NetLogSetSink(nullptr, nullptr);
    qErrSetSink(nullptr);
  }

  void UseData(const std::string& spawns) { ASSERT_TRUE(env_.UseData(spawns)); }
  static void FailMaking(bool on) { ktest::NetGameEnv::FailMaking(on); }

  // The game joins a session the peer hosts (4 players), and takes what waits.
  void JoinPeerSession(NetPeer& host, const char* name = "local") {
    ASSERT_TRUE(host.Host("host", 4, 1));
    ASSERT_NE(NetGameJoin(hub_, name), 0);
    qNetReceive(-1);
  }

  // The HUD's message lines shown, oldest first.
  static std::vector<std::string> Posted() {
    std::vector<std::string> out;
    for (int32 i = CGuiMessageLines::LINE_COUNT - 1; i >= 0; --i) {
      const CGuiText& line = hud::g->messages.lines[i];
      if (line.IsShown()) out.emplace_back(line.text);
    }
    return out;
  }
  static void ClearPosted() { hud::g->messages.Clear(); }
  // The scoreboard's rows: player ids.
  static std::vector<u32> Rows() {
    std::vector<u32> out;
    for (const hud::HudScoreRow& r : hud::g->scoreWidget.board.rows) out.push_back(r.playerId);
    return out;
  }
  static std::string Text(int32 id) { return qLocGetText(id); }

  // The record of the peer, or null.
  static CNetPlayer* Record(const NetPeer& peer) { return NetFindPlayer(peer.Id()); }

  // A full state of the peer at p with the slot and mode given.
  static NetMsg State(int32 slot, Vec3 p, int32 mode = VMODE_TRACK) {
    NetMsg m{};
    m.type = NETMSG_STATE;
    m.state.mode = mode;
    m.state.slot = slot;
    m.state.position = p;
    m.state.angles = Vec3{0.1f, 1.5f, -0.1f};
    m.state.aimPoint = Vec3{p.x, p.y + 1.0f, p.z - 20.0f};
    m.state.health = 80.0f;
    return m;
  }

  ktest::NetGameEnv env_;
  plat::LoopbackHub hub_;
  ktest::MissionScene& scene_ = env_.scene;
  vwNode* template_ = nullptr;
  CVehicle* local_ = nullptr;
};

}  // namespace nettest
