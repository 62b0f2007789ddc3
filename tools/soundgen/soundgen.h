// soundgen: renders sound descriptions (the data-tree text form) into WAV images at the three
// qualities, for the sound banks and the loose sound files.
//
//   { SOUNDS {
//       { hum FILE hum.wav SECONDS 2.0 TONE { 110 0.5 } TONE { 220 0.2 } }
//       { swoosh FILE swoosh.wav SECONDS 0.8 NOISE 0.4 SWEEP { 300 1800 0.3 }
//         ENVELOPE { 0.05 0.2 0.6 0.3 } }
//       { chime FILE chime.wav SECONDS 1.2 TONE { 660 0.4 } CUES { 0.3 0.6 } LOOSE } } }
//
// TONE {hz [amplitude]}: a sine (any number of them); SQUARE {hz [amplitude]}: a square wave;
// SWEEP {from to [amplitude]}: a sine gliding linearly; NOISE amplitude: white noise from a fixed
// seed; MELODY {step amplitude hz...}: a tune of notes `step` seconds long (0 Hz rests), played
// over and over to the end, each note shaped so that it neither clicks in nor out; ENVELOPE
// {attack decay sustain release}: seconds, seconds, level, seconds (default: 5 ms in and out);
// CUES {seconds...}: cue points; LOOSE: a loose file only, not in the banks.
#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/wavwrite.h"

struct SoundQuality {
  const char* bank;  // soundsH.qbd, soundsM.qbd, soundsL.qbd
  WavFormat format;
};
// HIGH 44100 Hz 16-bit stereo, MED 22050 Hz 16-bit mono, LOW 11025 Hz 8-bit mono.
const std::vector<SoundQuality>& SoundQualities();
// The quality of CD-audio tracks (the virtual CD's): 44100 Hz 16-bit stereo.
const WavFormat& CdTrackQuality();

struct SoundPart {
  enum Kind { kTone, kSquare, kSweep, kNoise, kMelody } kind;
  float from = 0, to = 0, amplitude = 0.5f;  // a melody: from is the note's length
  std::vector<float> notes;                  // a melody's frequencies
};

struct SoundDesc {
  std::string name, file;
  float seconds = 1.0f;
  std::vector<SoundPart> parts;
  float attack = 0.005f, decay = 0.0f, sustain = 1.0f, release = 0.005f;
  std::vector<float> cues;  // seconds
  bool loose = false;
};

// The descriptions of a text; false with "file:line:column: message" or a description's error.
bool SoundParse(const std::string& text, const std::string& fileName, std::vector<SoundDesc>* out,
                std::string* error);
// The sound as a WAV image in a quality.
std::string SoundRender(const SoundDesc& desc, const WavFormat& quality);
