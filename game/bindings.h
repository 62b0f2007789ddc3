// bindings: the game's 47 commands of the command map, their names and descriptions (message
// texts) and default bindings, and the command sets under which the key-binding screen lists
// them. DefineCommands writes the table into the current command map: at start-up before the
// stored bindings are loaded over it, and again when the player resets the bindings.
//
// Owns: the command sets (a name copied from its message text and the command numbers in
// display order) and the name-text number of each command. Commands 0, 14, 41 and 46 are never
// defined. Main thread only.
#pragma once

#include "qtypes.h"

enum : int32 { KORVEL_COMMANDS = 47 };

// Frees the sets, then defines every command of the table with its four bindings (each set to
// its default or 0), in set order; commands 36 and 31 are defined without a set. 1.
int32 DefineCommands();
// Defines one command in the set being built and records its name-text number.
void DefineCommand(int32 command, int32 nameText, int32 key, int32 key2, int32 joyButton, int32 mouseButton);

int32 CmdSetCount();
const char* CmdSetGetName(int32 set);  // "" for a bad index
int32 CmdSetGetCommandCount(int32 set);
int32 CmdSetGetCommand(int32 set, int32 index);  // 0 for a bad index
void CmdSetFreeAll();

// The message texts of a command's name and of its description (the next number), in the
// shared text buffer of the calling thread (copy before the next lookup); null for a command
// without a name.
const char* CmdGetNameText(int32 command);
const char* CmdGetDescriptionText(int32 command);
int32 CmdGetNameTextNumber(int32 command);  // 0 for a command that was never defined
