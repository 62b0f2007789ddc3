// Sound groups on untrusted sound definitions: the tree read as the program reads sounds.qrd, its
// sets loaded (three tiny sounds a, b and c wait as loose files along the search path), then
// every group it names started, plainly and in 3D, and run for 150 frames of the real
// scene update, with a stop and further starts on the way; the module shut down at the end must
// leave no instance and no node behind.
// Input: a .qrd file. Seeds: the shipped sounds.qrd and a tree of odd groups
// (fuzz_soundgroups --write-seeds).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "platform/audio/audio.h"
#include "platform/cdaudio/cdaudio.h"
#include "platform/clock/clock.h"
#include "platform/fs/fs.h"
#include "platform/random/random.h"
#include "qClass/qclass.h"
#include "qReader/qreader.h"
#include "qSound/qsnd_internal.h"
#include "qUtil/qutil.h"
#include "tools/qrdc/qrd_text.h"
#include "tools/soundgen/wavwrite.h"

namespace {

constexpr int32 kFrames = 150;
constexpr size_t kMaxStarts = 12;

bool Prepare() {
  plat::ClockUseManual(0);  // never advanced: nothing is mixed, the groups run on the frame clock
  plat::sndSelectBackEnd(plat::SndBackEnd::kNull);
  plat::cdSetFolder(kfuzz::ScratchPath("nocd"));  // no disc: the CD stays out of it
  const WavFormat format{1, 11025, 8, {}};
  for (const char* name : {"a.wav", "b.wav", "c.wav"}) {
    const std::string wav = WavSine(format, 440, 110, 0.5f);
    if (kfuzz::WriteFile(std::string("sounds/") + name, wav).empty()) return false;
  }
  return true;
}

// The names that the tree's groups may have: every string of every SOUND_GROUPS element.
void GroupNames(const qRdrNode* groups, std::vector<std::string>* names) {
  for (int32 i = 1; i < qRdrListCount(groups) && names->size() < kMaxStarts; ++i) {
    const qRdrNode* g = &groups->value.list[i];
    for (int32 k = 1; k < qRdrListCount(g) && names->size() < kMaxStarts; ++k) {
      const qRdrNode* e = &g->value.list[k];
      if (e->type == QRDR_STRING && e->value.s != nullptr) names->push_back(e->value.s);
    }
  }
}

void StartAll(const std::vector<std::string>& names, std::vector<qSndVoice*>* handles, int32 round) {
  const Vec3 at{10.0f * float(round), 0.0f, -5.0f}, velocity{1.0f, 0.0f, 0.0f};
  for (size_t i = 0; i < names.size(); ++i) {
    qSndSound* s = qSndFind(names[i].c_str());
    if (s == nullptr || s->kind != QSND_KIND_GROUP) continue;
    qSndVoice* h = (i + size_t(round)) % 2 ? qSndPlay3D(s, &at, 0.8f, (i % 3) ? &velocity : nullptr) : qSndPlay(s, 1.0f);
    if (h != nullptr) handles->push_back(h);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = Prepare();
  if (!ready) kfuzz::Fail("cannot write the sounds");
  HANDLE h = plat::FileOpenMemory(data, size);
  if (h == nullptr) return 0;
  qRdrNode* root = qRdrNewNodes(0, 1);
  const int read = qRdrRead(h, root);
  plat::FileClose(h);
  if (read <= 0) {
    qRdrFree(root);
    return 0;
  }
  std::vector<std::string> names;
  if (const qRdrNode* groups = qRdrFindKey(root, "SOUND_GROUPS"); groups != nullptr && groups->type == QRDR_LIST) {
    GroupNames(groups, &names);
  }
  vwNodeArraySetSize(64);
  if (vwNodeArrayInit() != 0) kfuzz::Fail("no node array");
  plat::RandomSeed(uint32_t(size));
  qUtlPathListAdd(nullptr, kfuzz::ScratchPath("sounds").c_str());
  qFrameClock = qUtlFrameClock{};
  qSndInit(nullptr);
  qsnd::Open(nullptr, nullptr, root);
  for (int32 i = 0; i < qSndGetSetCount(); ++i) qSndLoadSet(qSndGetSet(i)->name);
  Matrix3x4 listener{};
  listener.m[0] = listener.m[4] = listener.m[8] = 1.0f;
  qSnd3DSetListener(&listener, nullptr);

  std::vector<qSndVoice*> handles;
  for (int32 f = 0; f < kFrames; ++f) {
    if (f % 75 == 0) StartAll(names, &handles, f / 75);
    if (f == 50 && !handles.empty()) qSndStopVoice(handles.front());
    qFrameClock.frameTime = f % 7 == 0 ? 0.0f : 0.08f;
    vwListProcessActions();
    qSndUpdate(0);
    for (qSndVoice* x : handles) {
      const int32 state = qsnd::GroupInstanceState(x);
      KFUZZ_CHECK(state >= -1 && state <= 4);
    }
  }
  qSndShutdown();
  for (qSndVoice* x : handles) KFUZZ_CHECK(qsnd::GroupInstanceState(x) == -1);
  KFUZZ_CHECK(vwNodeArrayUsedCount() == 0);  // the update node went with the groups
  vwNodeArrayFree();
  qsnd::FreeRetiredGroups();
  qsnd::FreeRetiredSounds();
  qUtlShutdown();
  return 0;
}

extern "C" int KFuzzWriteSeeds(const char* folder) {
  std::string shipped;
  if (!plat::ReadWholeFile(std::string(KFUZZ_SOURCE_DIR) + "/data/common/qrdr/sounds.qrd.txt", &shipped)) return 1;
  const struct {
    const char* name;
    std::string text;
  } seeds[] = {
      {"sounds.qrd", shipped},
      {"odd.qrd", R"({ SYNTAX 2 SOUND_PATH "." SETS { S { { a a.wav } { b b.wav RANGE { 5 50 } } { c c.wav LOOPED } } }
  SOUND_GROUPS {
    { chain REPEAT 2 DELAY_REPEAT 0.1 DELAY_TERMINATION 0.2 { { a } { b DELAY_PLAY 0.1 } { NULL DELAY_PLAY 0.05 } { c } } }
    { dyn REPEAT -1 DYNAMIC_WEIGHTS 0.3 { a WEIGHT 5 PLAY_COUNT 3 } { b WEIGHT 0 } { c PLAY_COUNT 1.4 } }
    { solo PLAY_SOLO 7 { chain } { dyn WEIGHT 1e-9 } }
    { self REPEAT -1 { self } { a } }
    { typo REPEAT "x" DELAY_REPEAT { 1 } { WEIGHT } { a PLAY_COUNT } }
  } })"},
  };
  for (const auto& s : seeds) {
    std::string error;
    qRdrNode* const tree = QrdParseText(s.text, s.name, &error);
    if (tree == nullptr) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    const std::string bytes = QrdEncode(tree);
    qRdrFree(tree);
    if (!plat::WriteFileAtomic(std::string(folder) + "/" + s.name, bytes.data(), bytes.size())) return 1;
  }
  return 0;
}
