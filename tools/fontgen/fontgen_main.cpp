// fontgen <out.qbd> <member:font:size[:colour[:shadow]]>... [--preview <folder>]
// Renders each font row, checks that the engine splits it into every glyph, and writes all of
// them as one image archive; --preview also writes each row as <member>.png.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "platform/pngio/pngio.h"
#include "qImage/qimg_fonts.h"
#include "qImage/qimg_texture.h"
#include "tools/fontgen/fontgen.h"

namespace {

// Exit status 2 marks missing arguments. Fail gives 1, which also covers a font entry that does
// not parse.
int Usage() {
  std::fprintf(stderr,
               "usage: fontgen <out.qbd> <member:font:size[:colour[:shadow]]>... [--preview <folder>]\n"
               "  font: a TrueType file or an installed family (\"DejaVu Sans\", \"DejaVu Sans Mono\")\n"
               "  colour, shadow: 5-6-5 values such as 0xFFE0; shadow 0 draws none\n");
  return 2;
}

int Fail(const std::string& text) {
  std::fprintf(stderr, "fontgen: %s\n", text.c_str());
  return 1;
}

// Widens each 5-6-5 pixel to four bytes by scaling, so that a full channel reaches 255 and not
// 248. For example 0xFFE0 holds 31, 63 and 0 and becomes 255, 255, 0. Pixels in the key colour
// keep their colour but get alpha 0.
std::vector<u8> Rgba(const fontgen::FontImage& image) {
  std::vector<u8> rgba;
  for (const u16 c : image.pixels) {
    rgba.push_back(static_cast<u8>(((c >> 11) & 31) * 255 / 31));
    rgba.push_back(static_cast<u8>(((c >> 5) & 63) * 255 / 63));
    rgba.push_back(static_cast<u8>((c & 31) * 255 / 31));
    rgba.push_back(c == QIMG_FONT_KEY_COLOUR ? 0 : 255);
  }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, preview;
  std::vector<fontgen::FontEntry> entries;
  // The first argument that does not belong to --preview is the output path and the later ones are
  // fonts, so --preview may stand anywhere. If it is given twice, the last folder counts.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--preview") {
      if (++i >= argc) return Usage();
      preview = argv[i];
    } else if (out.empty()) {
      out = arg;
    } else {
      fontgen::FontEntry entry;
      std::string error;
      if (!fontgen::ParseFontEntry(arg, &entry, &error)) return Fail(error);
      entries.push_back(entry);
    }
  }
  if (out.empty() || entries.empty()) return Usage();

  std::vector<qImgArchiveMember> members;
  for (const fontgen::FontEntry& entry : entries) {
    const std::string file = fontgen::ResolveFont(entry.font);
    if (file.empty()) return Fail("no font file or installed family '" + entry.font + "'");
    std::string error;
    plat::FontFace* const face = plat::FontFaceOpen(file, entry.style.pixelSize, &error);
    if (face == nullptr) return Fail(error);
    fontgen::FontImage image;
    const bool drawn = fontgen::Render(face, entry.style, &image, &error);
    // The face is closed before the result is looked at, so a failed Render does not leave it
    // open.
    plat::FontFaceClose(face);
    if (!drawn) return Fail(entry.member + ": " + error);

    // The engine's own split must find every glyph, or the program would not read the font.
    const int32 found = fontgen::CountGlyphs(image);
    if (found != QIMG_FONT_GLYPHS - 1) {
      return Fail(entry.member + ": the row splits into " + std::to_string(found) + " glyphs, not 94");
    }
    // Previews are written inside the loop, so those of earlier fonts stay on disk when a later
    // font fails.
    if (!preview.empty()) {
      plat::MakeDirectories(preview);
      const std::string png = preview + "/" + entry.member + ".png";
      if (!plat::PngWriteRgba(png, image.width, image.height, Rgba(image)))
        return Fail("cannot write " + png);
    }
    members.push_back({entry.member, fontgen::Store(image), -1});
  }
  // The archive is built only after every font has passed. Any failure above returns first and
  // leaves an existing output file as it was.
  const std::vector<u8> archive = qImgArchiveBuild(members, {});
  if (archive.empty()) return Fail("the font archive cannot be built");
  if (!plat::WriteFileAtomic(out, archive.data(), archive.size())) return Fail("cannot write " + out);
  return 0;
}
