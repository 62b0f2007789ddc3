// moviegen: the demo's movies and the movie scripts' pictures.
//
//   moviegen movies DIR   intro.avi, m1.avi, m2.avi and missionover.mpg
//   moviegen stills DIR   fmvtitle.png, fmvlogo.png and fmvend.png
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/moviegen/moviegen.h"

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "movies") != 0 && std::strcmp(argv[1], "stills") != 0)) {
    std::fprintf(stderr, "usage: moviegen movies|stills DIR\n");
    return 2;
  }
  std::string error;
  const bool ok = std::strcmp(argv[1], "movies") == 0 ? moviegen::WriteDemoMovies(argv[2], &error)
                                                      : moviegen::WriteStills(argv[2], &error);
  if (!ok) {
    std::fprintf(stderr, "moviegen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
