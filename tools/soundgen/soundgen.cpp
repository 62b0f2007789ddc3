// soundgen: descriptions to samples.
#include "tools/soundgen/soundgen.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "qReader/qreader.h"
#include "tools/qrdc/qrd_text.h"

namespace {

// Turns sound descriptions into WAV images in two separate steps. SoundParse has the text parsed
// into a tree, and ReadOne copies each entry into a SoundDesc, with Number and Numbers checking
// the values. SoundRender then sums the parts of one description frame by frame, applies the
// envelope and hands the samples to WavFromSamples. Oscillator and noise state is local to a
// render, so equal input gives equal output.
bool Number(const qRdrNode* n, float* out) {
  if (n == nullptr) return false;
  if (n->type == QRDR_FLOAT) *out = n->value.f;
  else if (n->type == QRDR_INT) *out = float(n->value.i);
  else return false;
  return true;
}

// The numbers of a list node, or false.
bool Numbers(const qRdrNode* n, std::vector<float>* out) {
  if (n == nullptr || n->type != QRDR_LIST) return false;
  out->clear();
  // Elements start at index 1, so a count of 3 means two numbers. An empty list succeeds with no
  // numbers, which is why callers test the size.
  for (int32 i = 1; i < qRdrListCount(n); ++i) {
    float v;
    if (!Number(&n->value.list[i], &v)) return false;
    out->push_back(v);
  }
  return true;
}

bool ReadOne(qRdrNode* entry, SoundDesc* d, std::string* error) {
  const int32 n = qRdrListCount(entry);
  if (n < 2 || entry->value.list[1].type != QRDR_STRING) {
    *error = "a sound needs a name first";
    return false;
  }
  d->name = entry->value.list[1].value.s;
  auto fail = [&](const std::string& what) {
    *error = d->name + ": " + what;
    return false;
  };
  for (int32 i = 2; i < n; ++i) {
    const qRdrNode& k = entry->value.list[i];
    if (k.type != QRDR_STRING) return fail("expected a key at element " + std::to_string(i));
    const std::string key = k.value.s;
    // A key at the very end gets a null value, which each branch below rejects, so it ends in the
    // failure case.
    const qRdrNode* v = i + 1 < n ? &entry->value.list[i + 1] : nullptr;
    std::vector<float> nums;
    float x = 0;
    if (key == "LOOSE") {
      d->loose = true;
      continue;
    }
    // Steps over the value; the loop's own increment then reaches the next key. FILE at 2 has its
    // value at 3, and the next key is at 4. LOOSE takes no value and has already continued.
    ++i;
    if (key == "FILE" && v && v->type == QRDR_STRING) {
      d->file = v->value.s;
    } else if (key == "SECONDS" && Number(v, &x) && x > 0 && x <= 60) {
      d->seconds = x;
    } else if ((key == "TONE" || key == "SQUARE") && Numbers(v, &nums) && !nums.empty() && nums.size() <= 2) {
      d->parts.push_back({key == "TONE" ? SoundPart::kTone : SoundPart::kSquare, nums[0], nums[0],
                          nums.size() > 1 ? nums[1] : 0.5f, {}});
    } else if (key == "SWEEP" && Numbers(v, &nums) && (nums.size() == 2 || nums.size() == 3)) {
      d->parts.push_back({SoundPart::kSweep, nums[0], nums[1], nums.size() > 2 ? nums[2] : 0.5f, {}});
    } else if (key == "MELODY" && Numbers(v, &nums) && nums.size() >= 3 && nums[0] >= 0.01f) {
      // { 0.25 0.3 440 0 660 } gives a step of 0.25 s, amplitude 0.3 and three notes. The size
      // test guarantees at least one note, which the render's modulo and index need.
      SoundPart melody{SoundPart::kMelody, nums[0], 0, nums[1], {}};
      melody.notes.assign(nums.begin() + 2, nums.end());
      d->parts.push_back(melody);
    } else if (key == "NOISE" && Number(v, &x)) {
      d->parts.push_back({SoundPart::kNoise, 0, 0, x, {}});
    } else if (key == "ENVELOPE" && Numbers(v, &nums) && nums.size() == 4) {
      d->attack = nums[0];
      d->decay = nums[1];
      d->sustain = nums[2];
      d->release = nums[3];
    } else if (key == "CUES" && Numbers(v, &nums)) {
      d->cues = nums;
    } else {
      // Unknown keys end here too, as do values of the wrong type, count or range.
      return fail("bad or missing value of " + key);
    }
  }
  if (d->file.empty()) return fail("no FILE");
  if (d->parts.empty()) return fail("nothing to hear");
  // Cues are checked after the loop because SECONDS may follow CUES. A cue exactly at the end is
  // refused.
  for (const float c : d->cues) {
    if (c < 0 || c >= d->seconds) return fail("a cue outside the sound");
  }
  return true;
}

}  // namespace

const WavFormat& CdTrackQuality() {
  static const WavFormat format{2, 44100, 16, {}};
  return format;
}

// The order matters: soundgen's main program picks H, M and L as 0, 1 and 2, and takes entry 1 for
// loose files.
const std::vector<SoundQuality>& SoundQualities() {
  static const std::vector<SoundQuality> q = {
      {"soundsH.qbd", {2, 44100, 16, {}}},
      {"soundsM.qbd", {1, 22050, 16, {}}},
      {"soundsL.qbd", {1, 11025, 8, {}}},
  };
  return q;
}

// Appends to *out without clearing it, so entries read before a failing one stay there. The tree
// can be freed at the end because ReadOne copies its strings.
bool SoundParse(const std::string& text, const std::string& fileName, std::vector<SoundDesc>* out,
                std::string* error) {
  qRdrNode* root = QrdParseText(text, fileName, error);
  if (root == nullptr) return false;
  bool ok = true;
  qRdrNode* sounds = qRdrFindKey(root, "SOUNDS");
  if (sounds == nullptr || sounds->type != QRDR_LIST) {
    *error = fileName + ": no SOUNDS list";
    ok = false;
  }
  // Testing ok first keeps a missing SOUNDS list from being counted.
  for (int32 i = 1; ok && i < qRdrListCount(sounds); ++i) {
    SoundDesc d;
    ok = ReadOne(&sounds->value.list[i], &d, error);
    if (ok) out->push_back(d);
    else *error = fileName + ": " + *error;
  }
  qRdrFree(root);
  return ok;
}

std::string SoundRender(const SoundDesc& d, const WavFormat& quality) {
  WavFormat format = quality;
  // The fraction is dropped: 0.5 s at 11025 Hz gives 5512 frames.
  const uint32_t frames = uint32_t(d.seconds * float(format.rate));
  for (const float c : d.cues) format.cues.push_back(uint32_t(c * float(format.rate)));
  std::vector<float> samples(size_t(frames) * format.channels);
  // One generator serves all noise parts, so two NOISE parts draw different values.
  uint32_t noise = 12345;
  std::vector<double> phase(d.parts.size(), 0.0);
  const double dt = 1.0 / format.rate;
  for (uint32_t i = 0; i < frames; ++i) {
    const double t = i * dt;
    double v = 0;
    for (size_t p = 0; p < d.parts.size(); ++p) {
      const SoundPart& part = d.parts[p];
      switch (part.kind) {
        case SoundPart::kTone: v += part.amplitude * std::sin(2 * M_PI * part.from * t); break;
        case SoundPart::kSquare: v += part.amplitude * (std::sin(2 * M_PI * part.from * t) >= 0 ? 1 : -1); break;
        case SoundPart::kSweep: {
          const double hz = part.from + (part.to - part.from) * (t / d.seconds);
          // Adding up phase keeps the wave continuous while hz changes. Using sin(2 * pi * hz * t)
          // instead would end a 300 to 1800 sweep at 3300 Hz.
          phase[p] += 2 * M_PI * hz * dt;
          v += part.amplitude * std::sin(phase[p]);
          break;
        }
        case SoundPart::kMelody: {
          // The note under t, with 10 ms in and out so that note changes do not click.
          const double step = part.from;
          // With three notes of 0.25 s, t = 0.9 wraps to 0.15, inside the first note again.
          const double at = std::fmod(t, step * double(part.notes.size()));
          // The min keeps the index in range if the division rounds up to the note count.
          const size_t note = std::min(size_t(at / step), part.notes.size() - 1);
          const double into = at - double(note) * step;
          const double edge = std::min({1.0, into / 0.01, (step - into) / 0.01});
          const double hz = part.notes[note];
          phase[p] += 2 * M_PI * hz * dt;
          // A little of the octave above gives the tune a less bare tone.
          if (hz > 0) v += part.amplitude * edge * (0.8 * std::sin(phase[p]) + 0.2 * std::sin(2 * phase[p]));
          break;
        }
        case SoundPart::kNoise:
          noise = noise * 1103515245u + 12345u;
          // Maps 16 bits to -1..1: 0 gives -1 and 65535 gives 1.
          v += part.amplitude * (double((noise >> 8) & 0xFFFF) / 32767.5 - 1.0);
          break;
      }
    }
    // Envelope: attack, decay to the sustain level, release before the end.
    double env = d.sustain;
    // Each division runs only when its time is above zero, so zero attack or decay is allowed.
    // With { 0.05 0.2 0.6 0.3 }, t = 0.15 is halfway through the decay and gives 0.8.
    if (t < d.attack) env = t / d.attack;
    else if (t < d.attack + d.decay) env = 1.0 - (1.0 - d.sustain) * (t - d.attack) / d.decay;
    const double left = d.seconds - t;
    // Release scales whatever level is current, so it also works when it overlaps the attack or
    // decay of a short sound.
    if (left < d.release) env *= left / d.release;
    for (uint16_t c = 0; c < format.channels; ++c) samples[size_t(i) * format.channels + c] = float(v * env);
  }
  return WavFromSamples(format, samples);
}
