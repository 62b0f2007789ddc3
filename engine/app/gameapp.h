// app: the engine application, owner of the game-state machine and of the main loop.
//
// CQGameApp keeps up to 16 states on a stack and changes it only through a first-in-first-out
// queue of requests: ChangeState, PushState and PopState queue one (and call OnLeaveRequest and
// OnRequest at once), and the loop applies one request per idle pass. Run pumps window messages;
// on every idle pass it polls the network layer, then applies a request or updates the state on
// top. While paused (the window in the background) it only polls and waits briefly. An exception
// that reaches the loop ends the program with a fatal box. The game derives its application from
// this class and supplies the main frame, the first state and its own engine start-up.
// Limits: 16 stack slots. Main thread only; the queueing calls may be made from inside states.
#pragma once

#include <deque>
#include <memory>

#include "app/gamestate.h"
#include "platform/afx/afx.h"
#include "qtypes.h"

class CQGameFrame;

class CQGameApp : public plat::afx::App {
 public:
  static constexpr int32 kStackSlots = 16;
  // How long a paused loop waits for a message before it polls the network again.
  static constexpr int kPausedWaitMs = 20;

  CQGameApp();
  ~CQGameApp() override;

  // Creates the main frame (CreateMainFrame), shows and paints it. The engine is not started.
  BOOL InitInstance() override;
  // The main loop; returns ExitInstance () when the quit message arrives.
  int Run() override;

  // Sets running to 1 (0) and returns its old value.
  virtual int32 Resume();
  virtual int32 Pause();
  // Starts and stops the engine modules; the game overrides both and calls them.
  virtual BOOL InitEngine(HWND mainWindow);
  virtual void ShutdownEngine();
  // CD audio first, then the current state's answer (0 when there is none).
  virtual int32 OnMciNotify(WPARAM flags, LPARAM deviceId);
  // The derived application makes its frame (a created window, or null when that failed).
  virtual std::unique_ptr<CQGameFrame> CreateMainFrame() = 0;

  CQGameFrame* GetMainFrame() const;
  // states[stackIndex] when stackIndex lies in 0..15, else null.
  CQGameState* GetCurrentState() const;

  // InitEngine with the main window; on TRUE: running, not quitting, change to initialState,
  // returns 1. On FALSE: ShutdownEngine and the result of ExitInstance.
  int32 StartEngine();
  // Queue a request and return the state that is current now. A null state is refused.
  CQGameState* ChangeState(CQGameState* state, int32 value);
  CQGameState* PushState(CQGameState* state, int32 value);
  CQGameState* PopState(int32 value);

  // The network poll of every idle pass (qNetReceive); tests observe it through their own.
  using NetworkPoll = int32 (*)(int32 maxMessages);
  void SetNetworkPoll(NetworkPoll poll);

  // The state machine's fields, read and set by the derived application.
  CQGameState* initialState = nullptr;  // the state StartEngine changes to
  int32 stackIndex = -1;                // slot of the top state; -1 until a request was applied
  int32 running = 0;                    // 0: no requests are applied and no state is updated
  int32 quitting = 0;                   // the derived application's own flag
  CQGameState* states[kStackSlots] = {};
  std::deque<std::unique_ptr<CQStateRequest>> requests;

 private:
  void Queue(int32 kind, CQGameState* state, int32 value);
  void ApplyRequest(const CQStateRequest& request, CQGameState* current);

  NetworkPoll networkPoll_;
};
