// kill_verb: the game's per-weapon hook of the weapons loader, which gives each weapon the verb
// the kill lines of network games use ("<killer> <verb> <victim>"). No state. Main thread only.
#pragma once

struct WeaponDef;
struct qRdrNode;

enum : int {
  TEXT_KILL_VERB_DEFAULT = 592,  // the verb of a weapon without KILL_VERB
};

// The message text named by the block's KILL_VERB, else text 592; at most 19 characters.
void WeaponKillVerb(WeaponDef* weapon, qRdrNode* block);
