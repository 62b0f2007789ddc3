// demo_hud: the HUD over the engine demo's play. Until the player's vehicle, its weapons and the
// mission's scripted events exist, the demo stands in for them: it shows the HUD (of the type the
// settings give, when the HUD setting is on) with a vehicle's gauges, slots and mode icons, runs
// the game timer, opens a banner of the demo's keys, keeps the aim cursor at the view's centre
// and answers the demo's keys: a blast (X) spends a shot and scores, a crater (C) costs health and
// drops a canister, the storm (F) opens a warning banner.
// Owns nothing but a few counters. Main thread only.
#pragma once

void DemoHudStart();
// One demo frame, with the keys pressed in it.
void DemoHudFrame(bool blast, bool crater, bool storm);
void DemoHudStop();
