// The text service over FreeType (platform/fontraster) and fontconfig.
#include "platform/gdi/gdi.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

#include "platform/fontraster/fontraster.h"

namespace plat {

namespace {

// Realise caps line height, em size and character width at this many pixels.
constexpr int32_t kMaxCell = 256;
constexpr int32_t kMaxLineBytes = 4096;
constexpr int32_t kDefaultHeight = 12;

// Windows-1252 bytes 0x80..0x9F; 0 where the code page leaves a byte undefined.
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Bytes outside 0x80..0x9F already equal their Unicode code points. 0x80 gives 0x20AC; 0x81 gives
// 0, which GlyphOf draws as '?'.
uint32_t CodePoint(uint8_t byte) {
  if (byte >= 0x80 && byte < 0xA0) return kCp1252High[byte - 0x80];
  return byte;
}

// The cached result for one byte. ready means rendering was tried, not that it succeeded.
struct Glyph {
  bool ready = false;
  bool drawn = false;  // false: control bytes and blanks draw nothing
  FontGlyph bits;
  int32_t advance = 0;
};

// One face file at one scale, shared by every font that asks for it.
struct Scaled {
  FontFace* face = nullptr;
  std::array<Glyph, 256> glyphs;
  ~Scaled() { FontFaceClose(face); }
};

using ScaleKey = std::tuple<std::string, int64_t, int64_t>;  // file, x and y scale in 1/4096 px

}  // namespace

// Each font owns its metrics, but its glyphs sit in a Scaled that fonts of the same file and scale
// share.
struct GdiFont {
  GdiFontDesc desc;
  std::string file;
  std::shared_ptr<Scaled> scaled;
  GdiTextMetrics tm{};
  bool stock = false;
};

namespace {

// Guards the maps below, the stock font and every Scaled. The helpers that touch them take no lock
// and expect the caller to hold it. The mutex is not recursive, so a locked public function must
// call Create, not GdiCreateFont.
std::mutex g_mutex;
// Faces at a scale, kept open while fonts use them and a few more after (screens and the HUD
// make their fonts again and again); the design metrics of every file read.
constexpr size_t kKeptUnused = 16;
// An entry whose use_count is 1 is held by this map alone, which is how Prune recognises an unused
// face.
std::map<ScaleKey, std::shared_ptr<Scaled>> g_scaled;
std::map<std::string, FontDesignMetrics> g_designs;
std::map<std::tuple<std::string, bool, bool>, std::string> g_files;  // face, bold, italic
GdiFont* g_stock = nullptr;
bool g_stockTried = false;

// Makes spellings compare equal: "Courier New" and "courier-new" both become "couriernew".
std::string Key(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c != ' ' && c != '-' && c != '_') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// The faces the game's data names map onto the font packages we install.
std::string FamilyFor(const std::string& face) {
  const std::string k = Key(face);
  if (k.empty() || k == "verdana" || k == "system" || k == "msssansserif") return "DejaVu Sans";
  if (k == "arial" || k == "helvetica") return "Liberation Sans";
  if (k == "couriernew" || k == "courier") return "Liberation Mono";
  if (k == "timesnewroman" || k == "times") return "Liberation Serif";
  if (k == "terminal" || k == "fixedsys" || k == "oem") return "DejaVu Sans Mono";
  // An unlisted face keeps its own spelling, so fontconfig sees the name as it was given.
  return face;
}

// Asks fontconfig for the closest scalable face. The match may belong to another family, so a name
// that is not installed still tends to yield a file; empty means that initialisation or matching
// failed.
std::string FontconfigFile(const std::string& family, bool bold, bool italic) {
  static const bool started = [] {
    if (FcInit() != FcTrue) return false;
    std::atexit(FcFini);  // its configuration is not left behind at exit
    return true;
  }();
  if (!started) return {};
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return {};
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  FcChar8* path = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
    // The path belongs to match, so it is copied before the pattern is destroyed.
    file = reinterpret_cast<const char*>(path);
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

// Results are cached under the normalised name and style, empty ones included, so a failed search
// is not repeated.
std::string FindFile(const std::string& face, bool bold, bool italic) {
  const auto key = std::make_tuple(Key(face), bold, italic);
  const auto found = g_files.find(key);
  if (found != g_files.end()) return found->second;
  const std::string family = FamilyFor(face);
  std::string file = FontconfigFile(family, bold, italic);
  // Without a fontconfig answer the search goes by name: the family with " Bold" if asked, then
  // the plain family, then DejaVu Sans. Italic plays no part here.
  if (file.empty()) file = FontFindFile(family + (bold ? " Bold" : ""));
  if (file.empty()) file = FontFindFile(family);
  if (file.empty()) file = FontFindFile("DejaVu Sans");
  g_files[key] = file;
  return file;
}

// Halves round up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int32_t Round(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }

// The design metrics of a font file, read once; false when the file cannot be read.
bool Design(const std::string& file, FontDesignMetrics* out) {
  const auto found = g_designs.find(file);
  if (found != g_designs.end()) {
    *out = found->second;
    return true;
  }
  // The face is opened only to read its metrics. A failure is not cached, so a later call tries
  // the file again.
  FontFace* probe = FontFaceOpen(file, 16, nullptr);
  if (probe == nullptr) return false;
  *out = g_designs[file] = FontFaceDesign(probe);
  FontFaceClose(probe);
  return true;
}

// Closes faces no font uses beyond the few kept.
void Prune() {
  size_t unused = 0;
  for (const auto& [key, scaled] : g_scaled) unused += scaled.use_count() == 1;
  // Eviction follows the map's key order (file, then scales), not age. Faces still used by a font
  // are skipped.
  for (auto it = g_scaled.begin(); it != g_scaled.end() && unused > kKeptUnused;) {
    if (it->second.use_count() == 1) {
      it = g_scaled.erase(it);
      --unused;
    } else {
      ++it;
    }
  }
}

// Opens (or shares) the face at its scale and fills the font's metrics.
bool Realise(GdiFont* font) {
  FontDesignMetrics m;
  if (!Design(font->file, &m)) return false;
  const int32_t cellUnits = m.winAscent + m.winDescent;
  // A positive height is the whole cell, ascent plus descent; a negative one is the em size. With
  // 2048 units per em and a 2288-unit cell, height 16 gives 14.32 pixels per em, while -16 gives
  // 16 pixels per em and a line height of 18 (17.875 rounded).
  int32_t height = font->desc.height == 0 ? kDefaultHeight : font->desc.height;
  double yPpem;
  if (height > 0) {
    height = std::min(height, kMaxCell);
    yPpem = static_cast<double>(height) * m.unitsPerEm / cellUnits;
  } else {
    yPpem = std::min(-static_cast<double>(height), static_cast<double>(kMaxCell));
    height = std::clamp(Round(yPpem * cellUnits / m.unitsPerEm), 1, kMaxCell);
  }
  yPpem = std::clamp(yPpem, 1.0, static_cast<double>(kMaxCell));
  const double naturalAverage = static_cast<double>(m.avgCharWidth) * yPpem / m.unitsPerEm;
  const int32_t width = std::min(font->desc.width, kMaxCell);
  double xPpem = yPpem;
  // Stretches only the x scale until the average character has the requested width. If the natural
  // average is 8 at 16 pixels per em, width 6 gives 16 * 6 / 8 = 12. A width of 0 or less keeps
  // the natural proportions.
  if (width > 0 && naturalAverage > 0) xPpem = std::clamp(yPpem * width / naturalAverage, 1.0, 256.0);

  GdiTextMetrics& tm = font->tm;
  tm.tmHeight = height;
  tm.tmAscent = Round(static_cast<double>(height) * m.winAscent / cellUnits);
  // Taken as the remainder rather than rounded separately, so ascent and descent always add up to
  // the line height.
  tm.tmDescent = height - tm.tmAscent;
  tm.tmInternalLeading = std::max(0, height - Round(yPpem));
  // Only the part of the line gap that the taller cell has not already used up counts as external
  // leading; a negative result becomes 0.
  const int32_t gapUnits = m.lineGap - (cellUnits - (m.lineAscender - m.lineDescender));
  tm.tmExternalLeading = std::max(0, Round(gapUnits * yPpem / m.unitsPerEm));
  tm.tmAveCharWidth = width > 0 ? width : Round(naturalAverage);
  tm.tmMaxCharWidth = Round(static_cast<double>(m.maxAdvance) * xPpem / m.unitsPerEm);

  // Scales become whole 1/4096 pixel steps (12.5 is 51200), so tiny floating-point differences do
  // not open the same face twice.
  const ScaleKey key{font->file, std::llround(xPpem * 4096), std::llround(yPpem * 4096)};
  std::shared_ptr<Scaled>& shared = g_scaled[key];
  if (shared == nullptr) {
    FontFace* face = FontFaceOpen(font->file, 16, nullptr);
    if (face == nullptr || !FontFaceSetScale(face, xPpem, yPpem)) {
      FontFaceClose(face);
      // The lookup above inserted an empty entry. It must go, because GdiFlushGlyphCache
      // dereferences every entry.
      g_scaled.erase(key);
      return false;
    }
    shared = std::make_shared<Scaled>();
    shared->face = face;
  }
  // Must come before Prune: the font's reference lifts the use count above 1, so the new face
  // cannot be evicted at once.
  font->scaled = shared;
  Prune();
  return true;
}

// Returns null when no file is found or the face cannot be opened at its scale. Weights from 600
// up select the bold face.
GdiFont* Create(const GdiFontDesc& desc) {
  auto font = std::make_unique<GdiFont>();
  font->desc = desc;
  font->file = FindFile(desc.face, desc.weight >= 600, desc.italic);
  if (font->file.empty() || !Realise(font.get())) return nullptr;
  return font.release();
}

// Renders a byte on first use and afterwards returns the cached glyph. The reference points into
// the shared Scaled, so use it only while g_mutex is held.
const Glyph& GlyphOf(GdiFont* font, uint8_t byte) {
  Glyph& g = font->scaled->glyphs[byte];
  if (g.ready) return g;
  // Set before rendering, so a byte that fails is not tried again; it keeps advance 0 and draws
  // nothing.
  g.ready = true;
  if (byte < 0x20) return g;  // control bytes: no ink, no advance
  uint32_t cp = CodePoint(byte);
  if (cp == 0 || !FontRenderGlyph(font->scaled->face, cp, &g.bits)) {
    if (!FontRenderGlyph(font->scaled->face, '?', &g.bits)) return g;
  }
  g.advance = g.bits.advance;
  // A space has an empty bitmap, so it moves the pen without being drawn.
  g.drawn = g.bits.width > 0 && g.bits.rows > 0;
  return g;
}

// A plain sum of advances without kerning. DrawLine moves its pen by the same values, so measured
// and drawn widths agree.
int32_t Advance(GdiFont* font, const char* text, int32_t count) {
  int32_t w = 0;
  for (int32_t i = 0; i < count; ++i) w += GlyphOf(font, static_cast<uint8_t>(text[i])).advance;
  return w;
}

// start and length are byte positions in the whole text; width is in pixels.
struct Line {
  int32_t start, length, width;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits a paragraph (no line breaks inside) into lines no wider than limit, breaking at blanks.
void BreakWords(GdiFont* font, const char* text, int32_t start, int32_t end, int32_t limit,
                std::vector<Line>* lines) {
  int32_t lineStart = start;
  while (true) {
    int32_t lineEnd = lineStart;  // one past the last byte kept on the line
    int32_t width = 0;
    int32_t i = lineStart;
    while (i < end) {
      int32_t wordStart = i;
      while (wordStart < end && IsBlank(text[wordStart])) ++wordStart;
      int32_t wordEnd = wordStart;
      while (wordEnd < end && !IsBlank(text[wordEnd])) ++wordEnd;
      // The blanks before a word are measured with it. With 8-pixel characters and limit 50, "aaa"
      // takes 24 and " bbb" would make 56, so "bbb" starts the next line.
      const int32_t grown = width + Advance(font, text + i, wordEnd - i);
      // The first word is accepted however wide it is. Words are therefore never split, and every
      // pass moves forward, which ends the outer loop.
      if (grown > limit && lineEnd > lineStart) break;
      width = grown;
      lineEnd = wordEnd;
      i = wordEnd;
      if (wordStart == end) break;  // only blanks were left
    }
    // Trailing blanks of a line are not measured.
    int32_t trimmed = lineEnd;
    while (trimmed > lineStart && IsBlank(text[trimmed - 1])) --trimmed;
    // An empty paragraph still adds a line of length 0, so blank lines keep their height.
    lines->push_back({lineStart, trimmed - lineStart, Advance(font, text + lineStart, trimmed - lineStart)});
    int32_t next = lineEnd;
    while (next < end && IsBlank(text[next])) ++next;
    if (next >= end) return;
    lineStart = next;
  }
}

std::vector<Line> Layout(GdiFont* font, const char* text, int32_t count, uint32_t format, int32_t limit) {
  std::vector<Line> lines;
  int32_t start = 0;
  while (true) {
    int32_t end = start;
    // Line breaks stay in the text here; as control bytes they have no ink and no advance.
    if (format & kGdiDtSingleLine) {
      end = count;
    } else {
      while (end < count && text[end] != '\r' && text[end] != '\n') ++end;
    }
    if (format & kGdiDtWordBreak) {
      BreakWords(font, text, start, end, limit, &lines);
    } else {
      lines.push_back({start, end - start, Advance(font, text + start, end - start)});
    }
    if (end >= count) break;
    // "\r\n" counts as one break, a lone '\r' or '\n' as one each. "a\n\nb" gives three lines, the
    // middle one empty.
    start = end + ((text[end] == '\r' && end + 1 < count && text[end + 1] == '\n') ? 2 : 1);
    if (start >= count) break;  // a final line break adds no line
  }
  return lines;
}

// pitch is in bytes, hence the byte arithmetic before the cast. The rectangle must already be
// clipped to the image, as nothing is checked here.
void Fill(const GdiImage& image, const GdiRect& r, uint16_t pixel) {
  for (int32_t y = r.top; y < r.bottom; ++y) {
    uint16_t* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(image.pixels) +
                                                static_cast<std::ptrdiff_t>(y) * image.pitch);
    std::fill(row + r.left, row + r.right, pixel);
  }
}

// Rectangles that do not overlap give right <= left or bottom <= top; callers test for that.
GdiRect Intersect(const GdiRect& a, const GdiRect& b) {
  return GdiRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
}

// Fills the line's cell first when the background is opaque, then draws the glyphs over it. clip
// must lie inside the image, since it is the only bound on the writes.
void DrawLine(GdiFont* font, const char* text, const Line& line, int32_t x, int32_t top, const GdiRect& clip,
              const GdiImage& image, const GdiPaint& paint) {
  if (paint.bkMode == kGdiOpaque) {
    const GdiRect cell = Intersect({x, top, x + line.width, top + font->tm.tmHeight}, clip);
    if (cell.right > cell.left && cell.bottom > cell.top) Fill(image, cell, paint.bk);
  }
  const int32_t baseline = top + font->tm.tmAscent;
  int32_t pen = x;
  for (int32_t i = 0; i < line.length; ++i) {
    const Glyph& g = GlyphOf(font, static_cast<uint8_t>(text[line.start + i]));
    if (g.drawn) {
      const int32_t gx = pen + g.bits.left, gy = baseline - g.bits.top;
      const int32_t y0 = std::max(gy, clip.top), y1 = std::min(gy + g.bits.rows, clip.bottom);
      const int32_t x0 = std::max(gx, clip.left), x1 = std::min(gx + g.bits.width, clip.right);
      for (int32_t y = y0; y < y1; ++y) {
        // Indexed from the glyph's own corner, so a clipped glyph starts partway into its bitmap:
        // with gx = -3 and x0 = 0, the first column read is 3.
        const uint8_t* cov = &g.bits.coverage[static_cast<size_t>(y - gy) * g.bits.width];
        uint16_t* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(image.pixels) +
                                                    static_cast<std::ptrdiff_t>(y) * image.pitch);
        for (int32_t px = x0; px < x1; ++px) {
          // Any nonzero coverage writes the full text colour; there is no blending.
          if (cov[px - gx]) row[px] = paint.text;
        }
      }
    }
    pen += g.advance;
  }
}

}  // namespace

GdiFont* GdiCreateFont(const GdiFontDesc& desc) {
  std::lock_guard<std::mutex> lock(g_mutex);
  return Create(desc);
}

void GdiDeleteFont(GdiFont* font) {
  if (font == nullptr || font->stock) return;
  // Deleting drops a reference that Prune counts, so it needs the lock. The face itself stays in
  // g_scaled until a later Prune.
  std::lock_guard<std::mutex> lock(g_mutex);
  delete font;
}

GdiFont* GdiStockOemFont() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_stockTried) {
    // Set before the attempt, so a failed creation is not repeated and later calls return null.
    g_stockTried = true;
    GdiFontDesc desc;
    desc.face = "DejaVu Sans Mono";
    desc.height = 12;
    desc.width = 8;
    desc.charSet = 255;  // OEM
    desc.pitchAndFamily = 1;  // fixed pitch
    g_stock = Create(desc);
    if (g_stock != nullptr) g_stock->stock = true;
  }
  return g_stock;
}

GdiFontDesc GdiFontDescOf(const GdiFont* font) { return font != nullptr ? font->desc : GdiFontDesc{}; }

std::string GdiFontFileOf(const GdiFont* font) { return font != nullptr ? font->file : std::string(); }

GdiTextMetrics GdiGetTextMetrics(const GdiFont* font) { return font != nullptr ? font->tm : GdiTextMetrics{}; }

GdiSize GdiGetTextExtent(GdiFont* font, const char* text, int32_t count) {
  if (font == nullptr) return GdiSize{0, 0};
  // Must precede the strlen below, which a null text with a negative count would otherwise reach.
  if (text == nullptr) count = 0;
  if (count < 0) count = static_cast<int32_t>(std::strlen(text));
  std::lock_guard<std::mutex> lock(g_mutex);
  // The height is one line's, whatever line breaks the text holds.
  return GdiSize{Advance(font, text, count), font->tm.tmHeight};
}

int32_t GdiDrawText(GdiFont* font, const char* text, int32_t count, GdiRect* rect, uint32_t format,
                    const GdiImage* image, const GdiPaint* paint) {
  if (font == nullptr || rect == nullptr) return 0;
  if (text == nullptr) count = 0;
  if (count < 0) count = static_cast<int32_t>(std::strlen(text));
  count = std::min(count, kMaxLineBytes);
  std::lock_guard<std::mutex> lock(g_mutex);
  const std::vector<Line> lines =
      count > 0 ? Layout(font, text, count, format, rect->right - rect->left) : std::vector<Line>{};
  const int32_t lineHeight = font->tm.tmHeight;
  const int32_t height = static_cast<int32_t>(lines.size()) * lineHeight;
  // Measuring only: left and top stay, right and bottom shrink or grow to fit. Three 16-pixel
  // lines from top 10 give bottom 58. The old width has already served as the wrapping limit.
  if (format & kGdiDtCalcRect) {
    int32_t widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }
  if (image == nullptr || image->pixels == nullptr || paint == nullptr) return height;
  const GdiRect clip = Intersect(*rect, GdiRect{0, 0, image->width, image->height});
  if (clip.right <= clip.left || clip.bottom <= clip.top) return height;
  int32_t top = rect->top;
  for (const Line& line : lines) {
    if (top >= clip.bottom) break;
    int32_t x = rect->left;
    // Alignment uses the caller's rectangle, not the clipped one, so text does not shift at the
    // image edge. Right wins over centre; centring 40 pixels between 10 and 110 gives x = 40.
    if (format & kGdiDtRight) {
      x = rect->right - line.width;
    } else if (format & kGdiDtCenter) {
      x = (rect->left + rect->right - line.width) / 2;
    }
    // Lines wholly above the clip are skipped, but top still advances past them.
    if (top + lineHeight > clip.top) DrawLine(font, text, line, x, top, clip, *image, *paint);
    top += lineHeight;
  }
  return height;
}

void GdiFlushGlyphCache() {
  std::lock_guard<std::mutex> lock(g_mutex);
  // Faces stay open and fonts stay valid; GlyphOf renders each glyph again when it is next needed.
  for (auto& [key, scaled] : g_scaled) scaled->glyphs = {};
}

}  // namespace plat
