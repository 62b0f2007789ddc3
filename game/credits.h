// credits: the credits screen, pushed by the campaign end. Until it exists nothing is pushed.
// Main thread only.
#pragma once

void PushCreditsState();
