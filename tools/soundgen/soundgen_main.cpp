// soundgen: sound descriptions to the sound banks and loose WAV files.
//
//   soundgen DESCRIPTIONS.txt OUTDIR   OUTDIR/soundsH.qbd, soundsM.qbd, soundsL.qbd (every sound
//                                      not LOOSE, at that bank's quality) and OUTDIR/FILE of
//                                      every LOOSE sound (medium quality)
//   soundgen --wav DESCRIPTIONS.txt NAME QUALITY OUT.wav   one sound as a WAV (H, M or L)
//   soundgen --cd DESCRIPTIONS.txt OUTDIR   OUTDIR/FILE of every sound as a CD-audio track
//                                           (44100 Hz 16-bit stereo): the virtual CD
// A bad description is reported as file:line:column or by its sound, and nothing is written.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "qUtil/qarchive.h"
#include "tools/soundgen/soundgen.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: soundgen DESCRIPTIONS.txt OUTDIR | soundgen --cd DESCRIPTIONS.txt OUTDIR\n"
               "       soundgen --wav DESCRIPTIONS.txt NAME H|M|L OUT.wav\n");
  return 2;
}

bool Load(const char* path, std::vector<SoundDesc>* out) {
  std::string text, error;
  if (!plat::ReadWholeFile(path, &text)) {
    std::fprintf(stderr, "soundgen: cannot read %s\n", path);
    return false;
  }
  if (!SoundParse(text, path, out, &error)) {
    std::fprintf(stderr, "soundgen: %s\n", error.c_str());
    return false;
  }
  return true;
}

// The descriptions, and the folder they are rendered into made.
bool Prepare(const char* descriptions, const std::string& dir, std::vector<SoundDesc>* sounds) {
  if (!Load(descriptions, sounds)) return false;
  if (!plat::MakeDirectories(dir)) {
    std::fprintf(stderr, "soundgen: cannot create %s\n", dir.c_str());
    return false;
  }
  return true;
}

int Banks(const char* descriptions, const std::string& dir) {
  std::vector<SoundDesc> sounds;
  if (!Prepare(descriptions, dir, &sounds)) return 1;
  for (const SoundQuality& q : SoundQualities()) {
    CQArchive bank;
    const std::string path = dir + "/" + q.bank;
    if (!bank.Create(path.c_str(), 1)) {
      std::fprintf(stderr, "soundgen: cannot create %s\n", path.c_str());
      return 1;
    }
    for (const SoundDesc& d : sounds) {
      if (d.loose) continue;
      const std::string wav = SoundRender(d, q.format);
      if (!bank.AddFile(d.file.c_str(), wav.data(), int(wav.size()))) {
        std::fprintf(stderr, "soundgen: cannot add %s to %s\n", d.file.c_str(), path.c_str());
        bank.Discard();
        return 1;
      }
    }
    if (!bank.Close()) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  for (const SoundDesc& d : sounds) {
    if (!d.loose) continue;
    const std::string wav = SoundRender(d, SoundQualities()[1].format);
    if (!plat::WriteFileAtomic(dir + "/" + d.file, wav.data(), wav.size())) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", d.file.c_str());
      return 1;
    }
  }
  return 0;
}

int CdTracks(const char* descriptions, const std::string& dir) {
  std::vector<SoundDesc> sounds;
  if (!Prepare(descriptions, dir, &sounds)) return 1;
  for (const SoundDesc& d : sounds) {
    const std::string wav = SoundRender(d, CdTrackQuality());
    if (!plat::WriteFileAtomic(dir + "/" + d.file, wav.data(), wav.size())) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", d.file.c_str());
      return 1;
    }
  }
  return 0;
}

int OneWav(const char* descriptions, const std::string& name, const std::string& quality, const char* out) {
  std::vector<SoundDesc> sounds;
  if (!Load(descriptions, &sounds)) return 1;
  const size_t q = quality == "H" ? 0 : quality == "M" ? 1 : quality == "L" ? 2 : 3;
  if (q > 2) return Usage();
  for (const SoundDesc& d : sounds) {
    if (d.name != name) continue;
    const std::string wav = SoundRender(d, SoundQualities()[q].format);
    if (!plat::WriteFileAtomic(out, wav.data(), wav.size())) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", out);
      return 1;
    }
    return 0;
  }
  std::fprintf(stderr, "soundgen: no sound %s\n", name.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3) return Banks(argv[1], argv[2]);
  if (argc == 4 && std::string(argv[1]) == "--cd") return CdTracks(argv[2], argv[3]);
  if (argc == 6 && std::string(argv[1]) == "--wav") return OneWav(argv[2], argv[3], argv[4], argv[5]);
  return Usage();
}
