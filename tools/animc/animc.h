// The text form of compiled animation files, shared by animc, the tests and the fuzz seeds.
//
// A source is one data tree in the text form of data.md:
//
//   { MESSAGES { door_open_msg }
//     ANIMATIONS {
//       { NAME door ROOT door_node TARGET door_node PRIORITY 2 ACTIVATION on_load
//         FLAGS { RESET_ON_LOAD } RESET_DELAY -1 HIT_POINTS 10
//         NODES { hinge lid }  SOUNDS { creak }  EFFECTS { puff }  LIGHTS { lamp }
//         SOUND_NODES { hum }  RESTORE { hinge }  CHAIN { 1 0 }
//         PREREQS { { ANIM other COUNTED 1 } { PATH_NODE base } { NODE switch WANT_ACTIVE 1 } }
//         RESET_SEQUENCE { EVENTS { ... } }
//         SEQUENCES { { NAME main WAITING 0 EVENTS {
//           { PLAY_SOUND AT 0.5 START anim SOUND creak NODE hinge OFFSET { 0 1 0 } }
//           { KEYFRAMES NODE lid KEYS { { START 0 END 1 ROTATE { 0 0 0 1 0 1.5 0 } } } } } } } } } }
//
// Lists name their entries from index 1 (entry 0 is the placeholder the format keeps);
// prerequisites and chain slots are used from 0, messages too. Event fields are the payload
// fields of the engine's field table (qeff_format.h) by name; index fields take a name of their
// list or a number (-100 the root, -200 activation node A); run-time fields are not written in
// the text and get their initial values. Events start AT a time (0) on a START clock (anim,
// sequence or previous, the default).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AnimcSource {
  std::string path;  // as the program will look for it (at most 79 characters)
  uint32_t mtime;    // seconds since 1970
};

// Compiles the text; false with "file: where: what" in *error and nothing in *out.
bool AnimcCompile(const std::string& text, const std::string& fileName, const std::vector<AnimcSource>& sources,
                  std::vector<uint8_t>* out, std::string* error);
// The text form of a compiled file (AnimcCompile of it gives the same bytes back for files it
// made); false with the reason when the file is refused.
bool AnimcDump(const std::vector<uint8_t>& bytes, std::string* text, std::string* error);
// The modification time of a file as the loader compares it; false when it cannot be found.
bool AnimcFileTime(const std::string& path, uint32_t* mtime);
