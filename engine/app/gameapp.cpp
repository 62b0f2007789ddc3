// The engine application: state stack, request queue and main loop.
#include "app/gameapp.h"

#include <algorithm>
#include <exception>

#include "app/gameframe.h"
#include "platform/events/events.h"
#include "platform/process/process.h"
#include "qError/qerror.h"
#include "qNetwork/qnetwork.h"
#include "qSound/qsound.h"

// Runs the program one idle pass at a time: waiting window messages are handled first, then the
// network is polled, then either the oldest request is applied or the top state is updated, not
// both in one pass. Because a state switch is only queued when asked for, a state is not exited or
// replaced while its own Update is still running. The running flag gates requests and updates but
// not the network poll. InitInstance has to make the main frame before StartEngine, which hands
// that window to InitEngine. States are held as plain pointers and are not deleted here.
CQGameApp::CQGameApp() : networkPoll_(qNetReceive) {}

CQGameApp::~CQGameApp() {
  if (CQGameFrame* frame = GetMainFrame()) {
    // The frame tests app before using it, so window messages that arrive after this point skip
    // the application.
    frame->app = nullptr;
  }
}

BOOL CQGameApp::InitInstance() {
  std::unique_ptr<CQGameFrame> frame = CreateMainFrame();
  if (!frame || frame->GetSafeHwnd() == nullptr) {
    return FALSE;
  }
  // Taken before the move, which leaves frame empty.
  CQGameFrame* const shown = frame.get();
  SetMainWnd(std::move(frame));
  // Set before the window is shown, because OnActivate returns early while app is null and would
  // not reach Resume or the input devices.
  shown->app = this;
  shown->ShowWindow();
  shown->UpdateWindow();
  return TRUE;
}

CQGameFrame* CQGameApp::GetMainFrame() const { return static_cast<CQGameFrame*>(MainWnd()); }

CQGameState* CQGameApp::GetCurrentState() const {
  if (stackIndex < 0 || stackIndex >= kStackSlots) {
    return nullptr;
  }
  return states[stackIndex];
}

int32 CQGameApp::Resume() {
  const int32 old = running;
  running = 1;
  return old;
}

int32 CQGameApp::Pause() {
  const int32 old = running;
  running = 0;
  return old;
}

// InitEngine and ShutdownEngine: engine_modules.cpp.

int32 CQGameApp::OnMciNotify(WPARAM flags, LPARAM deviceId) {
  CQGameState* const current = GetCurrentState();
  qSndCdNotify(flags, deviceId);
  return current != nullptr ? current->OnMciNotify(flags, deviceId) : 0;
}

int32 CQGameApp::StartEngine() {
  if (InitEngine(MainHwnd())) {
    running = 1;
    quitting = 0;
    // This only queues the request; the first state's Enter runs on a later idle pass of Run. With
    // stackIndex still -1 there is no current state, so nobody gets OnLeaveRequest.
    ChangeState(initialState, 0);
    return 1;
  }
  // Also called after a failed start, so an override has to cope with modules that never came up.
  ShutdownEngine();
  return ExitInstance();
}

void CQGameApp::Queue(int32 kind, CQGameState* state, int32 value) {
  requests.push_back(std::make_unique<CQStateRequest>(CQStateRequest{0, kind, state, value}));
}

CQGameState* CQGameApp::ChangeState(CQGameState* state, int32 value) {
  CQGameState* const current = GetCurrentState();
  if (state == nullptr) {
    qERR(QERR_ERROR, "ChangeState to a null state refused");
    return current;
  }
  // The stack is unchanged when this call returns: the old state stays current, with
  // OnLeaveRequest now and Exit only when the loop applies the request.
  Queue(QSTATE_CHANGE, state, value);
  if (current != nullptr) {
    current->OnLeaveRequest();
  }
  state->OnRequest();
  return current;
}

CQGameState* CQGameApp::PushState(CQGameState* state, int32 value) {
  CQGameState* const current = GetCurrentState();
  if (state == nullptr) {
    qERR(QERR_ERROR, "PushState of a null state refused");
    return current;
  }
  Queue(QSTATE_PUSH, state, value);
  state->OnRequest();
  return current;
}

CQGameState* CQGameApp::PopState(int32 value) {
  CQGameState* const current = GetCurrentState();
  Queue(QSTATE_POP, nullptr, value);
  if (current != nullptr) {
    current->OnLeaveRequest();
  }
  return current;
}

void CQGameApp::SetNetworkPoll(NetworkPoll poll) { networkPoll_ = poll != nullptr ? poll : qNetReceive; }

void CQGameApp::ApplyRequest(const CQStateRequest& request, CQGameState* current) {
  switch (request.kind) {
    case QSTATE_POP:
      if (current != nullptr) {
        current->Exit();
      }
      // With A in slot 0 and B in slot 1, a pop clears slot 1, lowers stackIndex to 0 and resumes
      // A with the request's value.
      if (stackIndex >= 0) {
        states[stackIndex] = nullptr;
      }
      // Popping the only state leaves slot 0 empty, with nothing to resume.
      stackIndex = std::max(stackIndex - 1, 0);
      if (states[stackIndex] != nullptr) {
        states[stackIndex]->Resume(request.value);
      }
      break;
    case QSTATE_PUSH: {
      if (request.state == nullptr) {
        break;
      }
      // On an empty stack there is nothing to cover.
      CQGameState* const covered = current;
      if (covered != nullptr) {
        covered->Pause(request.value);
      }
      // Enter runs before the new state is put on the stack, so GetCurrentState still returns the
      // covered state during it.
      if (request.state->Enter()) {
        // A push onto slot 15 replaces the top without its Exit.
        stackIndex = std::min(stackIndex + 1, kStackSlots - 1);
        states[stackIndex] = request.state;
      } else if (covered != nullptr) {
        // The covered state stays on top, so it gets back what the push took from it.
        covered->Resume(request.value);
      }
      break;
    }
    case QSTATE_CHANGE:
      if (request.state == nullptr) {
        break;
      }
      if (current != nullptr) {
        current->Exit();
      }
      // The first change finds stackIndex at -1 and raises it to 0; later changes keep the slot
      // they find.
      stackIndex = std::clamp(stackIndex, 0, kStackSlots - 1);
      if (request.state->Enter()) {
        states[stackIndex] = request.state;
      } else if (current != nullptr) {
        // The slot was not overwritten, so the old state is still on top; it has already had its
        // Exit and is therefore entered again.
        current->Enter();
      }
      break;
    default:
      break;
  }
}

int CQGameApp::Run() {
  plat::ProcRaiseThreadPriority();
  try {
    for (;;) {
      // Messages go before everything else: while one is waiting, the loop neither polls the
      // network nor updates a state.
      if (plat::EvPeek()) {
        if (!PumpMessage()) {
          return ExitInstance();
        }
        continue;
      }
      // An idle pass: the network is polled whether or not the application runs.
      networkPoll_(-1);
      CQGameState* const current = GetCurrentState();
      // Requests queued while paused keep their order until running is set again. The second
      // condition also guards the Update call below, which needs a current state.
      if (running == 0 || (requests.empty() && current == nullptr)) {
        // Waiting with a timeout keeps the network poll going while nothing else happens.
        if (!plat::EvPeek()) {
          plat::EvWait(kPausedWaitMs);
        }
        continue;
      }
      if (!requests.empty()) {
        // Taken out of the queue before it is applied, so requests queued by Enter, Exit, Pause or
        // Resume line up behind those already waiting.
        const std::unique_ptr<CQStateRequest> request = std::move(requests.front());
        requests.pop_front();
        ApplyRequest(*request, current);
        continue;
      }
      if (current->Update()) {
        // Stops further updates while the loop goes on pumping; Run returns once PumpMessage
        // reports the quit.
        Pause();
        plat::EvPostQuit(0);
      }
    }
  } catch (const std::exception& e) {
    plat::afx::FatalExit(e);
  }
}
