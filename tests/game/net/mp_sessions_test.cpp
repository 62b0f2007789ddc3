// The Multi Player Sessions dialog on the hub, driven as a person would through the dialog
// service's script: the name check, the connection choice, the version check, the one-second
// refresh that keeps its selection, joining a peer's session, and the modem host.
#include <gtest/gtest.h>

#include <cstring>

#include "game/cfg.h"
#include "game/mp_sessions.h"
#include "game/net_msg.h"
#include "tests/game/net/net_game_fixture.h"

namespace nettest {
namespace {

using plat::afx::Dialog;
using Dlg = CMultiPlayerSessionsDlg;

// Each test queues one answer, a function that works the open dialog's controls, and Run shows the
// dialog so that the answer plays inside DoModal. The dialog lists connections and sessions from
// the loopback hub, where NetPeer objects act as the other machines, and it refreshes when the
// manual clock is advanced and Idle is called. After DoModal returns, the test reads the choice
// from the dialog's own fields and, in some tests, goes on to the network layer or the settings.
// Message boxes and beeps collect in the fixture's global lists, which its SetUp empties.
class SessionsDialog : public NetGameTest {
 protected:
  // The base fixture comes first because it opens the game environment and switches to the manual
  // clock. The hub's factory is in place before qNetStart, and the player name set here is the one
  // the first test expects in the name field.
  void SetUp() override {
    NetGameTest::SetUp();
    plat::NetSetServiceFactory(hub_.Factory());
    qNetStart(NetGameApplication());
    CfgSetPlayerName("Old Name");
    CfgSetNetworkModem(0);
    plat::afx::DlgUseBackend(&script_);
  }
  // The backend is detached first because script_ dies with the fixture. The two network settings
  // are put back to 0 because they are global and the modem test leaves both at 1.
  void TearDown() override {
    plat::afx::DlgUseBackend(nullptr);
    MpSessionsShutdown();
    NetGameStop();
    CfgSetNetwork(0);
    CfgSetNetworkModem(0);
    NetGameTest::TearDown();
  }
  // Runs the dialog with one answer; the result of DoModal.
  int32 Run(Dlg& dlg, std::function<void(Dlg&)> answer) {
    // The cast holds because the queued answer is meant for the dialog shown on the next line. An
    // answer that presses no button makes DoModal end with the cancel result, as the first test
    // checks.
    script_.Push([answer](Dialog& d) { answer(static_cast<Dlg&>(d)); });
    return dlg.DoModal();
  }
  // Finds the first line containing the text, or -1 if there is none. Matching a part such as "of
  // 6" picks out a session by its player limit without relying on list order.
  static int32 Line(const Dialog& d, int32 id, const std::string& part) {
    for (int32 i = 0; i < d.ListCount(id); ++i) {
      if (d.ListText(id, i).find(part) != std::string::npos) return i;
    }
    return -1;
  }
  static bool PickConnection(Dlg& d, const char* part) { return d.Pick(Dlg::kConnections, Line(d, Dlg::kConnections, part)); }
  // Both steps are needed: the clock moves only by hand, and Idle gives the dialog its chance to
  // notice that a full interval has passed.
  static void Tick(Dlg& d) {
    plat::ClockAdvance(Dlg::kTimerMs);
    d.Idle();
  }
  plat::afx::DialogScript script_;
};

TEST_F(SessionsDialog, OpensWithTheNameAndTheSortedConnectionsAndTheEntryWithoutOneDisablesBoth) {
  Dlg dlg;
  Run(dlg, [&](Dlg& d) {
    EXPECT_EQ(d.GetItemText(Dlg::kName), "Old Name");
    std::vector<std::string> lines;
    for (int32 i = 0; i < d.ListCount(Dlg::kConnections); ++i) lines.push_back(d.ListText(Dlg::kConnections, i));
    // The order is case-sensitive: "IPX" comes before "Internet" because a capital P sorts before
    // a small n. The entry without a connection stays on top, which is why index 0 stands for it
    // below.
    EXPECT_EQ(lines, (std::vector<std::string>{Text(273), "IPX Connection", "Internet TCP/IP Connection",
                                               "Modem Connection"}));
    EXPECT_EQ(d.ListSelection(Dlg::kConnections), 0);
    EXPECT_FALSE(d.IsItemEnabled(Dlg::kPlay));
    EXPECT_FALSE(d.IsItemEnabled(Dlg::kNewGame));
    EXPECT_EQ(d.GetItemText(Dlg::kPlay), Text(55));
    ASSERT_TRUE(PickConnection(d, "IPX"));
    EXPECT_TRUE(d.IsItemEnabled(Dlg::kNewGame));
    EXPECT_FALSE(d.IsItemEnabled(Dlg::kPlay));  // no session yet
    EXPECT_TRUE(d.TimerRunning());
    ASSERT_TRUE(d.Pick(Dlg::kConnections, 0));
    EXPECT_FALSE(d.IsItemEnabled(Dlg::kPlay));
    EXPECT_FALSE(d.IsItemEnabled(Dlg::kNewGame));
    EXPECT_FALSE(d.TimerRunning());
    // A name longer than the field's limit is cut.
    d.Type(Dlg::kName, std::string(30, 'n'));
    EXPECT_EQ(d.GetItemText(Dlg::kName), std::string(21, 'n'));
  });
  EXPECT_EQ(dlg.Result(), plat::afx::kIdDlgCancel);
}

TEST_F(SessionsDialog, ANameOfBlanksIsRefusedAndAnotherIsTrimmed) {
  Dlg dlg;
  EXPECT_EQ(Run(dlg,
                [&](Dlg& d) {
                  ASSERT_TRUE(PickConnection(d, "IPX"));
                  // The tab counts as a blank too, so this name is empty once trimmed.
                  d.Type(Dlg::kName, "  \t ");
                  d.Press(Dlg::kNewGame);
                  // A refused name leaves the dialog open with one message, so the same answer can
                  // type a better name and press again.
                  EXPECT_TRUE(d.IsOpen());
                  ASSERT_EQ(g_boxes.size(), 1u);
                  EXPECT_EQ(g_boxes[0], Text(24) + ": " + Text(23));
                  d.Type(Dlg::kName, "  Ace Pilot ");
                  d.Press(Dlg::kNewGame);
                  // The trimmed name is written back into the field as well as into playerName.
                  EXPECT_EQ(d.GetItemText(Dlg::kName), "Ace Pilot");
                }),
            plat::afx::kIdDlgOk);
  EXPECT_EQ(dlg.hostNew, 1);
  EXPECT_EQ(dlg.playerName, "Ace Pilot");
  EXPECT_FALSE(dlg.TimerRunning());
}

TEST_F(SessionsDialog, TheSelectionSurvivesRefreshesWhileItsLineIsUnchangedAndPlayJoinsIt) {
  NetPeer small(hub_), big(hub_), visitor(hub_);
  // The limits 4 and 6 tell the two session lines apart, and the last argument, 1 or 3, comes back
  // as user1 in the chosen session.
  ASSERT_TRUE(small.Host("s", 4, 1));
  ASSERT_TRUE(big.Host("b", 6, 3));
  Dlg dlg;
  EXPECT_EQ(Run(dlg,
                [&](Dlg& d) {
                  d.Type(Dlg::kName, "Joiner");
                  ASSERT_TRUE(PickConnection(d, "TCP/IP"));
                  ASSERT_EQ(d.ListCount(Dlg::kSessions), 2);
                  EXPECT_TRUE(d.IsItemEnabled(Dlg::kPlay));
                  const int32 bigLine = Line(d, Dlg::kSessions, "of 6");
                  ASSERT_GE(bigLine, 0);
                  ASSERT_TRUE(d.Pick(Dlg::kSessions, bigLine));
                  // The text is kept because the selection is followed by what the line says. The
                  // visitor changes the other line, so this one must still be selected after the
                  // refresh.
                  const std::string text = d.ListText(Dlg::kSessions, bigLine);
                  ASSERT_TRUE(visitor.Join("v"));  // the first listed: a line that is not selected changes
                  Tick(d);
                  ASSERT_GE(d.ListSelection(Dlg::kSessions), 0);
                  EXPECT_EQ(d.ListText(Dlg::kSessions, d.ListSelection(Dlg::kSessions)), text);
                  d.Press(Dlg::kPlay);
                }),
            plat::afx::kIdDlgOk);
  EXPECT_EQ(dlg.hostNew, 0);
  EXPECT_EQ(dlg.session.user1, 3);
  EXPECT_EQ(dlg.session.maxPlayers, 6);
  // Joining with the descriptor the dialog left behind proves that it belongs to the selected
  // session: the host found afterwards is big, not small.
  ASSERT_EQ(qNetJoinSession(&dlg.session), 1);
  ASSERT_NE(qNetCreatePlayer(dlg.playerName.c_str()), 0);
  EXPECT_EQ(qNetGetHostId(), big.Id());
}

TEST_F(SessionsDialog, ASelectedLineWhoseTextChangesGivesWayToTheFirst) {
  NetPeer a(hub_), b(hub_), visitor(hub_);
  ASSERT_TRUE(a.Host("a", 4, 1));
  Dlg dlg;
  Run(dlg, [&](Dlg& d) {
    ASSERT_TRUE(PickConnection(d, "IPX"));
    ASSERT_EQ(d.ListCount(Dlg::kSessions), 1);
    // This session starts after the list was filled, so it appears only with the next tick, taking
    // the count from 1 to 2.
    ASSERT_TRUE(b.Host("b", 8, 1));
    Tick(d);
    ASSERT_EQ(d.ListCount(Dlg::kSessions), 2);
    ASSERT_TRUE(d.Pick(Dlg::kSessions, Line(d, Dlg::kSessions, "of 4")));
    ASSERT_TRUE(visitor.Join("v"));  // joins a's session, the selected line
    Tick(d);
    EXPECT_EQ(d.ListSelection(Dlg::kSessions), 0);
    // One millisecond short of the interval, Idle must not refresh, so the list still shows 2
    // sessions although a has left.
    plat::ClockAdvance(Dlg::kTimerMs - 1);  // no refresh before the second is over
    a.Leave();
    d.Idle();
    EXPECT_EQ(d.ListCount(Dlg::kSessions), 2);
  });
}

TEST_F(SessionsDialog, TheVersionCheckRunsOnceAndADeclineReselectsTheFirstEntry) {
  MpSetReportedWinsockVersion(1, 1);
  // This sink replaces the fixture's, which answers OK, so it has to record the box itself for the
  // count below to work.
  plat::MsgBoxSetSink([](HWND, const std::string& text, const std::string& caption, uint32_t flags) {
    g_boxes.push_back(caption + ": " + text);
    EXPECT_EQ(flags, plat::kMbYesNo | plat::kMbIconWarning);
    return plat::kIdNo;
  });
  // Each pass opens a new dialog, so the memory of having asked must live outside the dialog. The
  // first pass is declined and falls back to entry 0; the second keeps the connection without a
  // question.
  for (int run = 0; run < 2; ++run) {
    Dlg dlg;
    Run(dlg, [&](Dlg& d) {
      ASSERT_TRUE(PickConnection(d, "TCP/IP"));
      if (run == 0) {
        EXPECT_EQ(d.ListSelection(Dlg::kConnections), 0);
        EXPECT_FALSE(d.IsItemEnabled(Dlg::kNewGame));
        EXPECT_FALSE(d.TimerRunning());
      } else {
        EXPECT_TRUE(d.IsItemEnabled(Dlg::kNewGame));  // not asked again
      }
    });
  }
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_NE(g_boxes[0].find("1.1"), std::string::npos) << g_boxes[0];
  EXPECT_EQ(g_beeps, (std::vector<uint32_t>{plat::kMbIconWarning}));
  // The online command's check on its own: Yes goes on, 2.0 asks nothing.
  plat::MsgBoxSetSink([](HWND, const std::string&, const std::string&, uint32_t) { return plat::kIdYes; });
  EXPECT_EQ(CheckWinsockVersion(18, 38), 1);
  MpSetReportedWinsockVersion(2, 0);
  // The earlier warnings left beeps in the list, so it is emptied to show that version 2.0 adds
  // none.
  g_beeps.clear();
  EXPECT_EQ(CheckWinsockVersion(18, 38), 1);
  EXPECT_TRUE(g_beeps.empty());
}

TEST_F(SessionsDialog, TheModemHostCreatesItsSessionAndPlayer) {
  Dlg dlg;
  EXPECT_EQ(Run(dlg,
                [&](Dlg& d) {
                  d.Type(Dlg::kName, "Dialer");
                  ASSERT_TRUE(PickConnection(d, "Modem"));
                  EXPECT_EQ(d.modem, 1);
                  // Play is enabled with no session listed, unlike the IPX case in the first test,
                  // and both buttons change their captions for the modem.
                  EXPECT_TRUE(d.IsItemEnabled(Dlg::kPlay));
                  EXPECT_EQ(d.GetItemText(Dlg::kPlay), Text(53));
                  EXPECT_EQ(d.GetItemText(Dlg::kNewGame), Text(54));
                  d.Press(Dlg::kNewGame);
                }),
            plat::afx::kIdDlgOk);
  EXPECT_EQ(dlg.hostNew, 1);
  EXPECT_EQ(CfgGetNetwork(), 1);
  EXPECT_EQ(CfgGetNetworkModem(), 1);
  NetSessionRequest r{};
  // The test itself creates no session, so these settings show that pressing New Game has already
  // hosted one, limited to two players.
  ASSERT_EQ(qNetGetSessionSettings(&r), 1);
  EXPECT_STREQ(r.name, "ModemSession");
  EXPECT_EQ(r.maxPlayers, 2);
  EXPECT_EQ(r.user1, 256);
  EXPECT_EQ(r.user3, 10);
  char name[32] = {};
  // The player exists by now as well, under the name typed in the dialog.
  ASSERT_EQ(qNetGetPlayerName(qNetGetPlayerId(), name, sizeof name), 1);
  EXPECT_STREQ(name, "Dialer");
  EXPECT_EQ(qNetIsHost(), 1);
}

}  // namespace
}  // namespace nettest
