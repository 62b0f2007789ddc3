// qUtil: engine utilities: the frame clock, the log files and display state, message texts
// by number, and file and path helpers.
#pragma once

#include <atomic>
#include <cstdio>
#include <string>

#include "platform/messages/messages.h"
#include "qtypes.h"

struct qList;  // qUtil/qlist.h

// ---- Log files and the display-active state ----
// The standard error and output go to the log files <name>.err and <name>.out in the user's
// state folder ($XDG_STATE_HOME/korvel); when a file cannot be made there, to vexal.err and
// vexal.out in the temporary folder; when that fails too, the stream stays where it was. Each
// file opens with the line "File started\n---\n". Main thread.

// The window that message boxes are given as owner; the game frame sets it once it exists.
extern HWND qMainWindow;

// Clears qMainWindow, then (unless name is null) redirects both streams to their log files.
void qUtlOpenLogs(const char* name);
// Closes every C stream and ends the process with code (through the platform's exit service).
[[noreturn]] void qUtlExit(int32 code);
// The engine display owns the window (1) or the frame paints its splash (0).
void qUtlSetDisplayActive(int32 active);
// The stored flag. (The one video driver whose display never counted as active does not exist
// on this build: the video layer runs it as the software driver.)
int32 qUtlIsDisplayActive();

// ---- Frame clock ----
// Seconds as float32, from the platform clock's milliseconds times 0.001. Every module reads
// the deltas and totals of qFrameClock directly; qUtlTimerTick advances them once a frame.
// While a mission loads, the briefing thread ticks the clock and the loading main thread reads
// it: each field is read and written whole (a relaxed atomic), so a reader sees a value of some
// tick, never a torn one; the fields of one tick are not seen together.

template <typename T>
class qUtlClockField {
 public:
  constexpr qUtlClockField(T value = T()) noexcept : value_(value) {}
  qUtlClockField(const qUtlClockField& other) noexcept : value_(other.load()) {}
  qUtlClockField& operator=(const qUtlClockField& other) noexcept { return *this = other.load(); }
  qUtlClockField& operator=(T value) noexcept {
    value_.store(value, std::memory_order_relaxed);
    return *this;
  }
  operator T() const noexcept { return load(); }
  T load() const noexcept { return value_.load(std::memory_order_relaxed); }
  // One writer at a time (the thread that ticks): load then store.
  qUtlClockField& operator+=(T delta) noexcept { return *this = load() + delta; }
  qUtlClockField& operator-=(T delta) noexcept { return *this = load() - delta; }

 private:
  std::atomic<T> value_;
};

struct qUtlFrameClock {
  qUtlClockField<float> lastTime;     // time of the previous tick
  qUtlClockField<float> currentTime;  // time of the latest tick
  qUtlClockField<float> frameTime;    // the game's delta: realDelta x timeScale, at most clampLimit
  qUtlClockField<float> gameTime;     // sum of frameTime since the reset
  qUtlClockField<float> realDelta;    // real delta of the latest tick
  qUtlClockField<float> realTime;     // sum of realDelta since the reset
  qUtlClockField<float> timeScale;    // one-shot factor for the next tick, put back to 1.0 by every tick
  qUtlClockField<int32> clampEnabled;  // 1: frameTime is clamped to clampLimit
  qUtlClockField<float> clampLimit;    // 0.125
};
extern qUtlFrameClock qFrameClock;

// Zeroes the times and totals and starts the next delta from now.
void qUtlTimerReset();
// Once per frame: measures the real delta and advances both totals.
void qUtlTimerTick();

// ---- Message texts ----
// Texts by number from the message catalogue (messages.txt beside the data, standing in for the
// message library). Texts conventionally end in CR LF, which the calls below remove. The
// catalogue is loaded and freed on the main thread; lookups may come from any thread.

// Loads the catalogue: the file itself, or for a library name "X.DLL" the catalogue "X.txt" in
// the same folder, then in "..\data\common\". A catalogue loaded before is freed first.
// 1 when loaded, 0 when none was found.
int32 qLocLoadLibrary(const char* fileName);
// Frees the catalogue; 1 when one was loaded, else 0.
int32 qLocFreeLibrary();
// The message number of key; 0 when the catalogue does not hold it or none is loaded.
int32 qLocLookupID(const char* key);
// The text of key's number (as qLocGetText), or key itself when the number is 0.
const char* qLocGetTextByKey(const char* key);
// Formats text id with the further arguments as its inserts (%1, %2 ...: strings, or printf
// conversions %1!d!) into buffer, cut to size - 1 characters and terminated; a trailing CR LF
// is removed. Returns the formatted length including that CR LF; 0 (buffer untouched) when
// the text does not exist or no catalogue is loaded. The arguments are strings and integers
// (plat::MessageArg), counted: the catalogue is outside data, so a text that names more inserts
// than were given keeps those markers as written instead of reading what was not passed.
int32 qLocFormatTextArgs(char* buffer, int32 size, int32 id, const plat::MessageArg* args, size_t count);
template <typename... Args>
int32 qLocFormatText(char* buffer, int32 size, int32 id, const Args&... args) {
  const plat::MessageArg list[] = {plat::MessageArg(args)..., plat::MessageArg(nullptr)};
  return qLocFormatTextArgs(buffer, size, id, list, sizeof...(Args));
}
// The text of id in a 256-character buffer of the calling thread, overwritten by its next call;
// null when the text does not exist. Insert markers are left as written (no arguments).
const char* qLocGetText(int32 id);

// ---- Files and paths ----
// Paths are Windows-style as the data and scripts give them ("..\data\common"); the platform's
// file layer maps them (separators, drive letter, letter case). Joined paths are returned as
// std::string, empty for "not found". Directory lists are qLists (qlist.h) of heap copies of
// directory strings; a default list collects every directory added to any list. Main thread.

// The do-nothing start of the utilities; 0.
int32 qUtlInit();
// Frees the default directory list and returns the clock and the numbered names to their first
// state; 0.
int32 qUtlShutdown();

// Drive kinds of qUtlFindOnDrives.
enum : int32 { QUTL_DRIVE_FIXED = 3, QUTL_DRIVE_CDROM = 5 };
// root + relativePath for the first root, in the platform's order, of the wanted kind (3 or 5)
// where that file exists; empty when none or for any other kind.
std::string qUtlFindOnDrives(int32 driveType, const char* relativePath);
// 1 when the file or directory exists.
int32 qUtlFileExists(const char* path);
int32 qUtlPathExists(const char* path);
// The stream's size in bytes (its position is kept); 0 for a null stream.
int32 qUtlFileSize(FILE* stream);
// Reads a 4-byte little-endian length n and n bytes into *out, a zeroed n + 1 byte block the
// caller frees with free(). Returns the bytes read (4 + n when complete). A length below 0 or
// beyond the bytes left in the file or archive member is refused with a report: *out is null
// and the result is 4. A short read of the length leaves *out null.
int32 qUtlReadString(HANDLE file, char** out);

// A new directory list from the ';'-separated dirs.
qList* qUtlPathListNew(const char* dirs);
// Puts each existing piece of dirs that list does not hold yet at the list's head (so a list of
// "a;b;c" is searched c, b, a), and the same into the default list. A null list adds to the
// default list only.
void qUtlPathListAdd(qList* list, const char* dirs);
// Frees every directory of list (the default list when null); the list stays.
void qUtlPathListClear(qList* list);
// Clears and frees list; null. With null it only empties the default list.
qList* qUtlPathListFree(qList* list);
// Frees the default list and forgets it.
void qUtlPathListFreeDefault();
// strcmp by unsigned bytes giving -1, 0 or 1; 1 when either is null.
int32 qUtlStrCompare(const char* a, const char* b);
// dir + "\" + the name and extension of file (its own folder is ignored) for the first
// directory of list, then of the default list, where that exists; empty when none.
std::string qUtlPathFind(qList* list, const char* file);
// 0 when dir + "\" + name exists, else 1.
int32 qUtlPathProbe(const char* dir, const char* name);
// fopen of qUtlPathFind's result, or of file itself when it is not found.
FILE* qUtlPathOpen(qList* list, const char* file, const char* mode);

// Numbered names: the rightmost '*' characters of pattern (at most 5) become a decimal counter
// written into pattern in place. First gives 0..0 and returns pattern (null for a null pattern
// or one without '*'); Next counts up and returns pattern, or null after the last number.
// "a**.b" gives a00.b, a01.b ... a99.b, then null.
char* qUtlNumberedNameFirst(char* pattern);
char* qUtlNumberedNameNext();
