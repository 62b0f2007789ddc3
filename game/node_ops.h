// node_ops: three small services of the game layer.
// - Node fades: an object3d node's opacity changes linearly over game time and a callback runs
//   once when the fade reaches its end (respawning vehicles and pickups fade in this way).
// - Node-tree operations: user data and flags stamped on a whole subtree, and the lighting of
//   every model of a subtree switched on or off.
// - The resolution toggle (player command 34 on the software path): between the low and the
//   high resolution of the same aspect, 320 x 200 <-> 640 x 400 and 320 x 240 <-> 640 x 480.
//
// Owns: the list of running fades (in creation order) and the toggle's permission flag, which
// the play state clears during the start hold and sets on every normal frame.
// A fading node must outlive its fade: the mission unload frees the fades before the nodes.
// Threads: main thread only.
#pragma once

#include "qtypes.h"

struct vwNode;

using NodeFadeCallback = void (*)(void* user);

// Starts a fade of the node's opacity from `from` to `to` (each clamped to 0..1) over duration
// seconds of game time (0: it ends at the first step); the node's opacity is used from now on,
// first written by the next step. The callback (may be null) runs once at the end with user.
// A decreasing fade is kept as an increasing one of 1 - opacity.
void NodeFadeStart(vwNode* node, void* user, NodeFadeCallback callback, float from, float to, float duration);
// The per-frame step of every fade (the action callback, priority 2, of a set-up node; its
// argument is not used): each moves by its rate x the game frame time, writes the opacity and,
// at its end, calls back, switches the opacity use off when the opacity is exactly 1, and goes.
void NodeFadeTick(vwNode* node = nullptr);
// Deletes every fade without calling back.
void NodeFadeFreeAll();
// Running fades (for tests and the debug readout).
int32 NodeFadeCount();

// The node and every descendant, depth first in child order: the user data set, the flags ORed
// into the flag word.
void NodeTreeSetUserData(vwNode* node, void* userData, uint32 flags);
// The model of the node and of every descendant that has one: its lighting flag set to on.
void NodeTreeSetLighting(vwNode* node, int32 on);

// The handler of command 34: nothing unless permitted; by VMode 2 -> 4, 3 -> 5 (asynchronous
// present on), 4 -> 2, 5 -> 3 (off), any other mode nothing; the HUD layout is type 1 during the
// switch and the previous type again after it. A switch that succeeds stores the VMode (and the
// blocks), sets the present mode on the software path and runs the after-mode-set step; a failed
// one changes no setting.
void ToggleResolution(int32 command = 34);
// The toggle's permission (the play state: off during the start hold, on every normal frame).
void ResolutionTogglePermit(int32 on);
int32 ResolutionToggleAllowed();
