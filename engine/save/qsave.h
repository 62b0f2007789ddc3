// save: the save-game registry. Modules register named handlers (a save callback, a load
// callback and an order number); a saved game is one archive whose members are the handlers'
// chunks, named "handler/chunk", written in ascending order (stable for equal numbers) and
// handed back in file order on loading. The registry knows nothing of the chunks' contents.
//
// Owns: the handler list (not the names, which must outlive the registry), the archive being
// written or read, the read buffer (grows to the largest chunk) and the temporary streams handed
// out to handlers. A save is written beside its target and replaces it only when every handler
// and every chunk succeeded, so a failed save keeps the previous saved game.
// Limits: "handler/chunk" names must fit the archive's 64 characters.
// Threads: main thread only.
#pragma once

#include <cstdio>

#include "qtypes.h"

struct CQSaveRegistry;
struct CQSaveContext;

// Stores the handler's chunks with qSaveWriteChunk; 0 stops (and fails) the save.
using qSaveCallback = int (*)(CQSaveContext* context, void* user);
// Receives one chunk: size is the chunk's real size, data is valid only during the call. The
// result is not used; call qSaveAbortRead when the saved game cannot be used.
using qLoadCallback = int (*)(CQSaveContext* context, const char* chunk, void* data, int size, void* user);

struct CQSaveHandler {
  const char* name;  // compared with letter case; not copied
  qSaveCallback save;
  qLoadCallback load;
  int32 order;
  void* user;
  CQSaveHandler* prev;
  CQSaveHandler* next;
};

struct CQSaveContext {
  CQSaveRegistry* registry;
  const char* const* handler;  // the handler's name field
};

// Creates the registry; 0. A second call keeps the existing one.
int qSaveInit();
// Frees the registry (handlers, buffer, open archive); back to the initial state.
void qSaveShutdown();
// Appends a handler; 0 (nothing added) when one of that name exists or there is no registry.
int qSaveRegisterHandler(const char* name, qSaveCallback save, qLoadCallback load, int order, void* user);
// Adds "handler/chunk" with the data to the save being written; 1 when all bytes were written.
int qSaveWriteChunk(CQSaveContext* context, const char* chunk, const void* data, int size);
// Writes a saved game; the last callback's result (1 with no handlers), or 0 when the file cannot
// be written, a callback returned 0 or a chunk failed (the old file is then kept as it was).
int qSaveWrite(const char* path);
// Hands every chunk of a saved game to its handler's load callback; 1, or 0 when the archive
// cannot be opened (damaged archives included).
int qSaveRead(const char* path);
// Ends the running qSaveRead after the current chunk.
void qSaveAbortRead();

// Temporary standard I/O streams for handlers that serialise through them.
FILE* qSaveTmpFile();
// Stores the stream's whole contents as one chunk, then closes every temporary stream; returns
// how many were closed.
int qSaveWriteTmpFile(FILE* stream, CQSaveContext* context, const char* chunk);
// A temporary stream holding data, rewound; null without a registry.
FILE* qSaveOpenTmpData(const void* data, int size);
// Closes (and so deletes) every temporary stream; returns how many.
int qSaveRemoveTmpFiles();
