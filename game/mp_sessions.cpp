// mp_sessions: the sessions dialog and the online start, with nothing behind them yet.
#include "game/mp_sessions.h"

namespace {

plat::afx::DialogTemplate SessionsTemplate() {
  plat::afx::DialogTemplate t;
  t.id = CMultiPlayerSessionsDlg::kResource;
  t.caption = "Multi Player Sessions";
  t.width = 200;
  t.height = 70;
  t.controls = {
      {plat::afx::ControlKind::kText, 1000, "Network play is not available in this version.", 10, 12, 180, 20,
       plat::afx::kCtlCentre},
      {plat::afx::ControlKind::kButton, plat::afx::kIdDlgCancel, "Cancel", 75, 44, 50, 14, plat::afx::kCtlDefault},
  };
  return t;
}

}  // namespace

CMultiPlayerSessionsDlg::CMultiPlayerSessionsDlg() : Dialog(SessionsTemplate()) { session.index = -1; }

bool OnlineCheckWinsock(int32, int32) { return false; }

bool OnlineRunLobby(int32*) { return false; }
