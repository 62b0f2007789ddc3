// plat userdirs: where the program's writable files go, and where its installed data lies.
//
// Writable things follow the XDG base directories: settings in $XDG_CONFIG_HOME/korvel, saved
// games under $XDG_DATA_HOME/korvel, logs in $XDG_STATE_HOME/korvel (each variable falling back
// to its usual folder under $HOME). Read-only data is found from the executable's own path:
// <root>/bin/korvel reads <root>/data. The environment is read on every call, so tests can move
// the folders. Callable from any thread (no state).
#pragma once

#include <string>

namespace plat {

// The program's folders, without a trailing '/'. They are not created here.
std::string UserConfigDir();  // settings
std::string UserDataDir();    // saved games live below it
std::string UserStateDir();   // log files

// Creates the folder and its missing parents; true when it is a folder afterwards.
bool UserDirEnsure(const std::string& dir);

// The folder of the running executable, and the install root above it (its parent).
std::string ProgramDir();
std::string InstallRoot();
// Makes the executable's folder the working folder, as the data's relative paths expect.
bool EnterProgramDir();

// The user's login name (the password database's entry for the real user), else $USER, else
// "Player".
std::string UserLoginName();

}  // namespace plat
