// Turning pictures into stored images and archives.
#include "tools/texpack/texpack.h"

#include <algorithm>
#include <array>
#include <map>
#include <sstream>

#include "platform/pngio/pngio.h"
#include "qImage/qimg_texture.h"
#include "tools/common/word_lines.h"

namespace texpack {
namespace {

// Turns pictures into an archive of stored images. Pack loads the PNG files and hands them to
// PackPictures, which shrinks them, makes the smaller frames, builds the palettes and passes each
// frame through Store before the archive is joined. Palettes must come after the shrinking,
// because averaging pixels makes new colours. Colours are counted, split and matched as 565
// values, so pixels that differ only in the dropped bits count as one colour. Items and pictures
// are matched by index throughout.
struct Colour {
  u16 value;
  u32 uses;
};

// Widens 5 or 6 bits to a common scale so that ranges and distances compare across channels: red
// 31 and green 63 both give 255, and red 16 gives 131.
int32 Channel(u16 c, int which) {  // 0..255 of red, green, blue
  switch (which) {
    case 0: return ((c >> 11) & 31) * 255 / 31;
    case 1: return ((c >> 5) & 63) * 255 / 63;
    default: return (c & 31) * 255 / 31;
  }
}

// Splits the box with the widest channel range at its weighted median until there are n boxes.
std::vector<u16> MedianCut(std::vector<Colour> colours, size_t n) {
  std::vector<std::vector<Colour>> boxes{std::move(colours)};
  while (boxes.size() < n) {
    // One past the end stands for "no box can be split".
    size_t best = boxes.size();
    int bestRange = 0, bestChannel = 0;
    for (size_t b = 0; b < boxes.size(); ++b) {
      if (boxes[b].size() < 2) continue;
      for (int ch = 0; ch < 3; ++ch) {
        int lo = 255, hi = 0;
        for (const Colour& c : boxes[b]) {
          lo = std::min(lo, Channel(c.value, ch));
          hi = std::max(hi, Channel(c.value, ch));
        }
        // Strictly greater, so the first box and channel win a tie and a range of zero is not
        // chosen.
        if (hi - lo > bestRange) {
          bestRange = hi - lo;
          best = b;
          bestChannel = ch;
        }
      }
    }
    // Reached when all boxes are down to one colour, since two different 565 values differ in at
    // least one channel.
    if (best == boxes.size()) break;
    std::vector<Colour>& box = boxes[best];
    // Equal channel values are ordered by the colour itself. std::sort is not stable, so without
    // this the cut could fall differently among them.
    std::sort(box.begin(), box.end(), [&](const Colour& a, const Colour& b) {
      return Channel(a.value, bestChannel) < Channel(b.value, bestChannel) ||
             (Channel(a.value, bestChannel) == Channel(b.value, bestChannel) && a.value < b.value);
    });
    u64 total = 0;
    for (const Colour& c : box) total += c.uses;
    u64 half = 0;
    // Counts pixels, not colours: uses of 1, 1, 6 and 2 total 10, and the running sum reaches half
    // at the third, so cut is 3 and the last colour goes to the upper box.
    size_t cut = 1;
    for (; cut < box.size(); ++cut) {
      half += box[cut - 1].uses;
      if (half * 2 >= total) break;
    }
    // Keeps both halves non-empty. Uses of 1 and 9 run the loop to its end with cut 2, which would
    // leave nothing above; it becomes 1.
    cut = std::clamp<size_t>(cut, 1, box.size() - 1);
    std::vector<Colour> upper(box.begin() + static_cast<std::ptrdiff_t>(cut), box.end());
    box.resize(cut);
    // May move the boxes in memory, so the reference `box` must not be used after this.
    boxes.push_back(std::move(upper));
  }
  std::vector<u16> palette;
  for (const std::vector<Colour>& box : boxes) {
    // The entry is the mean of the box weighted by use, so a common colour pulls it closer than a
    // rare one.
    u64 sums[3] = {0, 0, 0}, total = 0;
    for (const Colour& c : box) {
      for (int ch = 0; ch < 3; ++ch) sums[ch] += static_cast<u64>(Channel(c.value, ch)) * c.uses;
      total += c.uses;
    }
    if (total == 0) continue;
    palette.push_back(To565(static_cast<u8>(sums[0] / total), static_cast<u8>(sums[1] / total),
                            static_cast<u8>(sums[2] / total)));
  }
  return palette;
}

// Looks at the first `used` entries only, so the zero padding behind them is not picked for a dark
// pixel. The lowest index wins a tie.
u8 Nearest(const std::vector<u16>& palette, int32 used, u16 colour) {
  int32 best = 0;
  int64_t bestDistance = INT64_MAX;
  for (int32 i = 0; i < used; ++i) {
    int64_t d = 0;
    for (int ch = 0; ch < 3; ++ch) {
      const int64_t e = Channel(palette[i], ch) - Channel(colour, ch);
      d += e * e;
    }
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return static_cast<u8>(best);
}

std::vector<u8> Store(const Picture& p, const Item& item, const std::vector<u16>& palette, int32 used) {
  const size_t count = static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
  // The image below holds plain pointers into this and the other vectors, so they are declared at
  // function level to live until qImgStoreImage has run.
  std::vector<u8> alpha;
  if (item.alpha) {
    alpha.resize(count);
    for (size_t i = 0; i < count; ++i) alpha[i] = p.rgba[4 * i + 3];
  }
  qImgImage image{};
  qImgSetSize(&image, p.width, p.height);
  image.flags = QIMG_FLAG_16BIT | (item.alpha ? QIMG_FLAG_KEYED : 0);
  image.alphaMap = item.alpha ? alpha.data() : nullptr;
  std::vector<u16> pixels16;
  std::vector<u8> indexes;
  std::vector<u16> own;
  if (!item.indexed) {
    pixels16.resize(count);
    for (size_t i = 0; i < count; ++i) pixels16[i] = To565(p.rgba[4 * i], p.rgba[4 * i + 1], p.rgba[4 * i + 2]);
    image.pixels = pixels16.data();
  } else {
    // One slot per 565 value, -1 until looked up, so the palette is searched once per distinct
    // colour and not once per pixel.
    std::array<int32, 65536> cache;
    cache.fill(-1);
    indexes.resize(count);
    for (size_t i = 0; i < count; ++i) {
      const u16 c = To565(p.rgba[4 * i], p.rgba[4 * i + 1], p.rgba[4 * i + 2]);
      if (cache[c] < 0) cache[c] = Nearest(palette, used, c);
      indexes[i] = static_cast<u8>(cache[c]);
    }
    image.pixels = indexes.data();
    if (item.group.empty()) {
      // Trimmed to the colours in use, but with at least one entry even when there are none.
      own.assign(palette.begin(), palette.begin() + std::max(used, 1));
      image.palette = own.data();
      image.paletteSize = static_cast<int16>(own.size());
    } else {
      // The pointer stays null: the indexes were matched against the group's palette, which the
      // archive stores once for all its members.
      image.flags |= QIMG_FLAG_SHARED_PALETTE;
      image.paletteSize = QIMG_PALETTE_ENTRIES;
    }
  }
  return qImgStoreImage(&image);
}

}  // namespace

// Drops the low bits without rounding: (200, 100, 50) becomes 25, 25 and 6, packed as 0xCB26.
u16 To565(u8 r, u8 g, u8 b) { return static_cast<u16>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)); }

// A line such as "grass grass.png 8a@world mips=3" gives an indexed item with alpha, in palette
// group world, with three frames. Items are appended as their lines pass, so after a failure the
// list still holds the earlier ones.
bool ParseManifest(const std::string& text, const std::string& baseDir, std::vector<Item>* items,
                   std::string* error) {
  return tools::ForEachWordLine(text, [&](int number, const std::vector<std::string>& w) {
    auto fail = [&](const std::string& why) {
      *error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    if (w.size() < 3 || w.size() > 4) return fail("expected: name picture.png format [mips=K]");
    Item item;
    item.name = w[0];
    item.png = baseDir.empty() ? w[1] : baseDir + "/" + w[1];
    std::string format = w[2];
    const size_t at = format.find('@');
    if (at != std::string::npos) {
      item.group = format.substr(at + 1);
      format.resize(at);
      if (item.group.empty()) return fail("empty palette group");
    }
    if (format == "16" || format == "16a") {
      item.alpha = format == "16a";
      if (!item.group.empty()) return fail("16-bit images have no palette group");
    } else if (format == "8" || format == "8a") {
      item.indexed = true;
      item.alpha = format == "8a";
    } else {
      return fail("unknown format '" + w[2] + "'");
    }
    if (w.size() == 4) {
      if (w[3].rfind("mips=", 0) != 0) return fail("unknown option '" + w[3] + "'");
      try {
        item.mips = std::stoi(w[3].substr(5));
      } catch (...) {
        // stoi throws when there is no number or it is too large; zero then fails the range check
        // that follows.
        item.mips = 0;
      }
      if (item.mips < 1 || item.mips > 9) return fail("mips must be 1..9");
    }
    // The limit of 9 frames keeps the suffix to two characters, "_1" to "_9".
    const size_t longest = item.mips > 1 ? item.name.size() + 2 : item.name.size();
    if (item.name.empty() || longest >= QIMG_TEXTURE_NAME_SIZE) {
      return fail("name '" + item.name + "' is longer than 19 characters with its frame suffix");
    }
    items->push_back(item);
    return true;
  });
}

Picture Half(const Picture& p) {
  Picture h;
  // Odd sizes round down, so a width of 5 becomes 2 and the last column is dropped; a side of 1
  // stays 1.
  h.width = std::max(1, p.width / 2);
  h.height = std::max(1, p.height / 2);
  h.rgba.resize(static_cast<size_t>(h.width) * h.height * 4);
  for (int32 y = 0; y < h.height; ++y) {
    for (int32 x = 0; x < h.width; ++x) {
      for (int ch = 0; ch < 4; ++ch) {
        u32 sum = 0;
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) {
            // The clamp matters for a side of 1, whose single row or column is read twice.
            const int32 sx = std::min(p.width - 1, 2 * x + dx), sy = std::min(p.height - 1, 2 * y + dy);
            sum += p.rgba[(static_cast<size_t>(sy) * p.width + sx) * 4 + ch];
          }
        }
        // Adding 2 rounds to nearest: 1, 2, 2 and 2 sum to 7 and give 2, where plain division
        // gives 1.
        h.rgba[(static_cast<size_t>(y) * h.width + x) * 4 + ch] = static_cast<u8>((sum + 2) / 4);
      }
    }
  }
  return h;
}

// A limit of zero or less keeps the picture as it is. Sizes only halve, so the result can end well
// under the limit: 300 x 200 with a limit of 128 goes through 150 x 100 to 75 x 50.
Picture Fit(const Picture& picture, int32 maxSize) {
  Picture p = picture;
  while (maxSize > 0 && (p.width > maxSize || p.height > maxSize)) p = Half(p);
  return p;
}

std::vector<u16> BuildPalette(const std::vector<const Picture*>& pictures, int32* used) {
  std::map<u16, u32> uses;
  for (const Picture* p : pictures) {
    for (size_t i = 0; i + 3 < p->rgba.size(); i += 4) uses[To565(p->rgba[i], p->rgba[i + 1], p->rgba[i + 2])]++;
  }
  std::vector<u16> palette;
  // With few enough colours the palette is exact, in ascending 565 order; median cut is needed
  // only beyond that.
  if (uses.size() <= QIMG_PALETTE_ENTRIES) {
    for (const auto& [colour, n] : uses) palette.push_back(colour);
  } else {
    std::vector<Colour> colours;
    for (const auto& [colour, n] : uses) colours.push_back({colour, n});
    palette = MedianCut(std::move(colours), QIMG_PALETTE_ENTRIES);
  }
  *used = static_cast<int32>(palette.size());
  // Padded to a fixed length so that shared palettes can lie end to end and be found by index;
  // `used` tells the real entries from the padding.
  palette.resize(QIMG_PALETTE_ENTRIES, 0);
  return palette;
}

std::vector<u8> PackPictures(const std::vector<Item>& items, const std::vector<Picture>& pictures, int32 maxSize,
                             std::string* error) {
  // Every frame of every item, fitted first, so a shared palette covers what is stored.
  std::vector<std::vector<Picture>> frames(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    frames[i].push_back(Fit(pictures[i], maxSize));
    // Halves the frame before it, so a 64-pixel picture with three frames gives 64, 32 and 16.
    for (int32 m = 1; m < items[i].mips; ++m) frames[i].push_back(Half(frames[i].back()));
  }
  std::vector<std::string> groups;
  std::vector<u16> shared;
  std::map<std::string, std::pair<int32, int32>> groupPalette;  // index, used colours
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string& g = items[i].group;
    // The first indexed item of a group builds the palette for all of them; later members find it
    // in the map and are skipped.
    if (!items[i].indexed || g.empty() || groupPalette.count(g)) continue;
    std::vector<const Picture*> members;
    for (size_t j = 0; j < items.size(); ++j) {
      if (items[j].indexed && items[j].group == g) {
        for (const Picture& f : frames[j]) members.push_back(&f);
      }
    }
    int32 used = 0;
    const std::vector<u16> palette = BuildPalette(members, &used);
    // Must precede the push_back, while the size of groups is still the new group's index.
    groupPalette[g] = {static_cast<int32>(groups.size()), used};
    groups.push_back(g);
    shared.insert(shared.end(), palette.begin(), palette.end());
  }
  std::vector<qImgArchiveMember> members;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    for (size_t m = 0; m < frames[i].size(); ++m) {
      const std::string name = item.mips > 1 ? item.name + "_" + std::to_string(m + 1) : item.name;
      std::vector<u16> palette;
      int32 used = 0;
      // Stays -1 for members without a shared palette.
      int32 index = -1;
      if (item.indexed && item.group.empty()) {
        // Built per frame, not per item, so a smaller frame gets a palette fitted to its own
        // averaged colours.
        palette = BuildPalette({&frames[i][m]}, &used);
      } else if (item.indexed) {
        index = groupPalette[item.group].first;
        used = groupPalette[item.group].second;
        // Group k starts at entry k * QIMG_PALETTE_ENTRIES, in the order the groups were added.
        palette.assign(shared.begin() + index * QIMG_PALETTE_ENTRIES,
                       shared.begin() + (index + 1) * QIMG_PALETTE_ENTRIES);
      }
      members.push_back({name, Store(frames[i][m], item, palette, used), index});
    }
  }
  std::vector<u8> archive = qImgArchiveBuild(members, shared);
  if (archive.empty()) *error = "the archive cannot hold these members (names, palettes or count)";
  return archive;
}

// The first picture that cannot be read ends the run with an empty result and the reason in error.
std::vector<u8> Pack(const std::vector<Item>& items, int32 maxSize, std::string* error) {
  std::vector<Picture> pictures(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    std::string why;
    if (!plat::PngReadRgba(items[i].png, &pictures[i].width, &pictures[i].height, &pictures[i].rgba, &why)) {
      *error = items[i].png + ": " + why;
      return {};
    }
  }
  return PackPictures(items, pictures, maxSize, error);
}

}  // namespace texpack
