// briefing: the mission briefing, drawn by a thread of its own while a mission loads. The play
// state starts it, hands it the objectives' script, moves its progress bar from the load
// checkpoints and ends it. Until the briefing exists nothing is shown: no screen, no thread, and
// BriefingEnd returns at once. Main thread only.
#pragma once

#include "qtypes.h"

// Shows the briefing screen of the mission and starts its thread.
void BriefingStart(int32 mission);
// Builds the action script from objective `first` on and starts the voice.
void BriefingSetupScript(int32 first);
// The progress bar's fraction (the load checkpoints).
void BriefingSetProgress(float fraction);
// Ends the briefing; with wait set, once its script has run or a key was pressed.
void BriefingEnd(int32 wait);
