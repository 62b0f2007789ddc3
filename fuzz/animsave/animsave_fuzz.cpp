// The animation save chunks on arbitrary bytes: "AnimActivation", "RunningAnim" and "Anim" chunks
// put into a saved game and read through the save registry, as the program reads a saved game,
// over the animation scene of a world file (kfuzz_anims.h) while some of its animations run.
// Whatever was loaded must run for 10 frames, save again, and leave no animation action behind
// once the animations are freed.
// Input: parts (kfuzz::SplitParts), each a chunk: its first byte picks the handler (by its value
// modulo 3: activation, running, node states), the rest are the chunk's bytes; chunks of a
// handler are named in their order ("Activation0000" first, which replaces the log). Seeds: a
// saved game of the scene half-way through its animations, split into its chunks
// (fuzz_animsave --write-seeds).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "fuzz/support/kfuzz_anims.h"
#include "qUtil/qarchive.h"

namespace {

constexpr const char* kHandlers[] = {"AnimActivation", "RunningAnim", "Anim"};
constexpr const char* kChunkNames[] = {"Activation%04d", "Running%03d", "Anim%04d"};

// A session in play: the beacon runs at its second post.
void Play() {
  qEffAnimActivate(qEffAnimFind("beacon"), kfuzz::AnimSceneNode("post", 1), 0, 0, 0);
  kfuzz::AnimSceneFrames(3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> parts = kfuzz::SplitParts(data, size, 32);
  const std::string path = kfuzz::ScratchPath("game.sav");
  CQArchive archive;
  if (!archive.Create(path.c_str())) kfuzz::Fail("the saved game cannot be made");
  int counts[3] = {0, 0, 0};
  for (std::string_view part : parts) {
    if (part.empty()) continue;
    const int h = static_cast<uint8_t>(part[0]) % 3;
    char member[64];
    char chunk[32];
    std::snprintf(chunk, sizeof chunk, kChunkNames[h], counts[h]++);
    std::snprintf(member, sizeof member, "%s/%s", kHandlers[h], chunk);
    archive.AddFile(member, part.data() + 1, static_cast<int>(part.size() - 1));
  }
  if (!archive.Close()) kfuzz::Fail("the saved game cannot be written");
  if (!kfuzz::AnimSceneStart()) kfuzz::Fail("the animation scene cannot be started");
  Play();
  KFUZZ_CHECK(qSaveRead(path.c_str()) == 1);
  kfuzz::AnimSceneFrames(10);
  KFUZZ_CHECK(qSaveWrite(kfuzz::ScratchPath("again.sav").c_str()) == 1);
  kfuzz::AnimSceneEnd();
  return 0;
}

// The chunks of a saved game of the scene: the door half-way, the beacon at both posts, a blast,
// a spent one-shot; one seed with every chunk, one per handler.
extern "C" int KFuzzWriteSeeds(const char* folder) {
  if (!kfuzz::AnimSceneStart()) return 1;
  qEffAnimActivate(qEffAnimFind("slide"), kfuzz::AnimSceneNode("door"), 0, 0, 0);
  qEffAnimActivate(qEffAnimFind("beacon"), kfuzz::AnimSceneNode("post", 0), 0, 0, 0);
  qEffAnimActivate(qEffAnimFind("beacon"), kfuzz::AnimSceneNode("post", 1), 0, 0, 0);
  qEffAnimActivate(qEffAnimFind("blast"), nullptr, 0, 0, 0);
  qEffAnimActivate(qEffAnimFind("bang"), nullptr, 0, 0, 0);
  kfuzz::AnimSceneFrames(10);
  const std::string saved = kfuzz::ScratchPath("seed.sav");
  int failed = qSaveWrite(saved.c_str()) != 1;
  kfuzz::AnimSceneStop();
  CQArchive archive;
  failed |= !archive.OpenRead(saved.c_str());
  std::vector<std::string> all, byHandler[3];
  for (int i = 0; i < archive.Count(); ++i) {
    char name[QAR_NAME_SIZE + 1];
    qArcEntryName(archive.Entry(i), name);
    const std::string member(name);
    for (int h = 0; h < 3; ++h) {
      if (member.rfind(std::string(kHandlers[h]) + "/", 0) != 0) continue;
      unsigned n = 0;
      archive.ReadEntryAt(i, nullptr, &n);
      std::string part(n + 1, '\0');
      part[0] = static_cast<char>(h);
      archive.ReadEntryAt(i, part.data() + 1, &n);
      all.push_back(part);
      byHandler[h].push_back(part);
    }
  }
  archive.Close();
  auto write = [&](const char* name, const std::vector<std::string>& chunks) {
    const std::string bytes = kfuzz::JoinParts(chunks);
    std::FILE* f = std::fopen((std::string(folder) + "/" + name).c_str(), "wb");
    if (f == nullptr) return 1;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok ? 0 : 1;
  };
  failed |= all.empty() || write("game", all) || write("activations", byHandler[0]) ||
            write("running", byHandler[1]) || write("anims", byHandler[2]);
  return failed;
}
