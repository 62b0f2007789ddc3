// qUtil message texts: the catalogue standing in for the message library, its key lookup and
// the formatting of texts with inserts.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "platform/messages/messages.h"
#include "qError/qerror.h"
#include "qUtil/qutil.h"

namespace {

constexpr int kTextBufferSize = 256;

// Loaded and freed on the main thread while no other thread reads texts (start-up, shutdown).
std::atomic<plat::MessageCatalog*> g_catalog{nullptr};

bool IsDllName(const std::string& s) {
  if (s.size() < 4) return false;
  std::string ext = s.substr(s.size() - 4);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext == ".dll";
}

// The catalogue files a library name stands for, in the order they are tried.
std::vector<std::string> CatalogueCandidates(const char* fileName) {
  const std::string name(fileName);
  if (!IsDllName(name)) return {name};
  const plat::PathParts parts = plat::SplitPath(name);
  const std::string txt = parts.name + ".txt";
  return {parts.drive + parts.dir + txt, "..\\data\\common\\" + txt};
}

// Formats id into buffer by the library's rules; args null means no inserts are read.
int32 FormatInto(char* buffer, int32 size, int32 id, const plat::MessageArg* args, size_t count) {
  const plat::MessageCatalog* cat = g_catalog.load(std::memory_order_acquire);
  const std::string* text = plat::MessagesText(cat, id);
  if (text == nullptr) return 0;
  std::string out;
  const bool ok = args != nullptr ? plat::MessageFormatArgs(*text, args, count, &out)
                                  : plat::MessageFormatPlain(*text, &out);
  if (!ok || out.empty()) return 0;
  const int32 reported = static_cast<int32>(out.size());
  if (out.size() > 2 && out[out.size() - 2] == '\r') out.resize(out.size() - 2);
  if (buffer != nullptr && size > 0) {
    const size_t n = std::min(out.size(), static_cast<size_t>(size) - 1);
    std::memcpy(buffer, out.data(), n);
    buffer[n] = '\0';
  }
  return reported;
}

}  // namespace

int32 qLocLoadLibrary(const char* fileName) {
  if (fileName == nullptr || *fileName == '\0') return 0;
  for (const std::string& candidate : CatalogueCandidates(fileName)) {
    if (!plat::Exists(candidate) || plat::IsDirectory(candidate)) continue;
    std::vector<std::string> problems;
    plat::MessageCatalog* cat = plat::MessagesLoad(candidate, &problems);
    if (cat == nullptr) continue;
    for (const std::string& p : problems) qERR(QERR_WARNING, "message catalogue %s", p.c_str());
    qLocFreeLibrary();
    g_catalog.store(cat, std::memory_order_release);
    return 1;
  }
  return 0;
}

int32 qLocFreeLibrary() {
  plat::MessageCatalog* cat = g_catalog.exchange(nullptr, std::memory_order_acq_rel);
  if (cat == nullptr) return 0;
  plat::MessagesFree(cat);
  return 1;
}

int32 qLocLookupID(const char* key) {
  if (key == nullptr) return 0;
  return plat::MessagesIdOf(g_catalog.load(std::memory_order_acquire), key);
}

const char* qLocGetTextByKey(const char* key) {
  const int32 id = qLocLookupID(key);
  return id == 0 ? key : qLocGetText(id);
}

int32 qLocFormatTextArgs(char* buffer, int32 size, int32 id, const plat::MessageArg* args, size_t count) {
  return FormatInto(buffer, size, id, args, count);
}

const char* qLocGetText(int32 id) {
  // One buffer per thread: the briefing thread reads texts while the main thread does.
  thread_local char text[kTextBufferSize];
  return FormatInto(text, kTextBufferSize, id, nullptr, 0) != 0 ? text : nullptr;
}
