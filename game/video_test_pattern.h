// The display check behind "korvel --video-test": opens the display in every video mode, in
// both pixel formats, and presents a test pattern drawn into the locked back buffer.
#pragma once

// Returns 0 when every mode showed its pattern; prints one line per mode to the standard output.
// holdFrames: presents of each pattern (a person can see it; 1 for scripts).
int KorvelVideoTestPattern(int holdFrames);
