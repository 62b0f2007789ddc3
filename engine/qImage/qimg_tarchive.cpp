// Image and texture archives: a 24-byte header, a table of 40-byte entries, shared palettes and
// the stored images. Tables are checked against the file before anything is read through them.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/bytes/bytes.h"
#include "qError/qerror.h"
#include "qImage/qimg_tex_internal.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"
#include "settings/qcfg.h"

namespace {

// Nonzero allows archive use. OpenArchive, Reopen and qImgLoad test it; clearing it closes no file
// and frees no table.
int32 g_useQbdTextures = 1;

// Member names match without regard to letter case.
bool SameName(const char* a, const char* b) {
  for (;; ++a, ++b) {
    // The casts matter: tolower is undefined for negative values other than EOF, and a plain char
    // above 127 may be negative. A shorter name fails here, when its terminator meets a letter.
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
    if (*a == '\0') return true;
  }
}

// Opens an archive and loads its table and shared palettes. Null covers the switched-off state, a
// file that cannot be opened, a refused table and lack of memory, so callers can simply try the
// next name.
qImgArchive* OpenArchive(const char* name) {
  if (!g_useQbdTextures || name == nullptr) return nullptr;
  std::string path = qUtlPathFind(qimg::g_texturePath, name);
  // When the search path yields nothing, the name itself is tried as a path.
  if (path.empty()) path = name;
  plat::File* const file = plat::FileOpen(path, plat::FileMode::kRead);
  if (file == nullptr) return nullptr;
  qImgArchive* const archive = new qImgArchive{name, path, file, {}, {}};
  if (qImgArchiveReadTable(file, &archive->table) != 0) {
    qERR(QERR_WARNING, "Texture archive %s refused\n", path.c_str());
    plat::FileClose(file);
    delete archive;
    return nullptr;
  }
  for (int32 p = 0; p < archive->table.paletteCount; ++p) {
    // Stored palettes lie back to back, 256 colours each, so palette 2 starts at colour 512. They
    // are pushed in that order because entry.palette indexes archive->palettes directly.
    u16* const palette = qimg::NewSharedPalette(&archive->table.palettes[static_cast<size_t>(p) * 256]);
    if (palette == nullptr) {
      qERR(QERR_ERROR, "No memory for the shared palettes of %s\n", path.c_str());
      // FreeArchives takes a list, so a list of one lets it close the file and free the palettes
      // made so far along with the archive.
      std::vector<qImgArchive*> one{archive};
      qimg::FreeArchives(&one);
      return nullptr;
    }
    archive->palettes.push_back(palette);
  }
  return archive;
}

// Only the file handle is restored. The table and palettes from the first opening are reused, so
// palette pointers held by images stay valid.
bool Reopen(qImgArchive* archive) {
  if (archive->file == nullptr && g_useQbdTextures) {
    archive->file = plat::FileOpen(archive->path, plat::FileMode::kRead);
  }
  return archive->file != nullptr;
}

// The image of the first entry named like name (without letter case) in one archive, with its
// shared palette attached; null when the archive has none or it cannot be read.
qImgImage* LoadFrom(qImgArchive* archive, const char* name) {
  for (const qImgArchiveEntry& entry : archive->table.entries) {
    // Only the first matching entry counts. If its image cannot be read the search of this archive
    // ends with null, and a later entry of the same name is not tried.
    if (!SameName(entry.name, name)) continue;
    const int64_t size = plat::FileSize(archive->file);
    // The table stores no image lengths, so the member runs to the end of the archive.
    // qImgReadData then measures the image against that remainder.
    plat::File* const member = plat::FileOpenMember(archive->file, entry.offset, size - entry.offset);
    qImgImage* image = qImgReadFromFile(member);
    plat::FileClose(member);
    if (image == nullptr) {
      qERR(QERR_WARNING, "Image %s of %s cannot be read\n", name, archive->path.c_str());
      return nullptr;
    }
    if (entry.palette >= 0) {
      // A palette read from the entry itself gives way to the archive's one and must be freed
      // before its pointer is overwritten.
      if (image->flags & QIMG_FLAG_OWNS_PALETTE) std::free(image->palette);
      image->paletteSize = QIMG_PALETTE_ENTRIES;
      image->palette = archive->palettes[static_cast<size_t>(entry.palette)];
      // The archive keeps the palette: the image must never free it.
      image->flags = static_cast<u8>((image->flags | QIMG_FLAG_SHARED_PALETTE) & ~QIMG_FLAG_OWNS_PALETTE);
    }
    // Happens when the stored header counts colours and marks them as shared, so none were read,
    // while the table entry has palette -1.
    if (image->paletteSize > 0 && image->palette == nullptr) {
      qERR(QERR_WARNING, "Image %s of %s has no palette\n", name, archive->path.c_str());
      qImgRelease(image);
      return nullptr;
    }
    // Pixels of a keyed image become 0 wherever the alpha map holds 0. Paletted images are left
    // out, because there 0 would be an index rather than a colour.
    if ((image->flags & QIMG_FLAG_KEYED) && image->alphaMap != nullptr && image->paletteSize == 0) {
      u16* const pixels = static_cast<u16*>(image->pixels);
      const bool wide = qImgBytesPerPixel(image) == 2;
      for (int32 i = 0; i < image->pixelCount; ++i) {
        if (image->alphaMap[i] != 0) continue;
        if (wide) {
          pixels[i] = 0;
        } else {
          static_cast<u8*>(image->pixels)[i] = 0;
        }
      }
    }
    return image;
  }
  return nullptr;
}

// Prefix "r" and 8 give "rtexture8.qbd".
std::string Format(const char* prefix, int32 mb) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%stexture%d.qbd", prefix, mb);
  return buffer;
}

}  // namespace

namespace qimg {

qCfgValue* g_textureMemory = nullptr;
qList* g_texturePath = nullptr;
std::vector<qImgArchive*> g_textureArchives;
std::vector<qImgArchive*> g_imageArchives;

// Closes the files but keeps the archives listed with tables and palettes, so Reopen can bring
// them back.
void CloseArchiveFiles(const std::vector<qImgArchive*>& list) {
  for (qImgArchive* archive : list) {
    plat::FileClose(archive->file);
    archive->file = nullptr;
  }
}

// Frees the shared palettes as well, so no image that still points at one may be used afterwards.
// The list ends up empty, which makes the next opening start from the candidate names again.
void FreeArchives(std::vector<qImgArchive*>* list) {
  for (qImgArchive* archive : *list) {
    plat::FileClose(archive->file);
    for (u16* palette : archive->palettes) std::free(palette);
    delete archive;
  }
  list->clear();
}

void OpenTextureArchive() {
  // An archive chosen earlier is kept: the candidates are not searched again while the list has an
  // entry.
  if (!g_textureArchives.empty()) {
    for (qImgArchive* archive : g_textureArchives) Reopen(archive);
    return;
  }
  for (const std::string& name : qImgTextureArchiveCandidates()) {
    if (qImgArchive* const archive = OpenArchive(name.c_str())) {
      g_textureArchives.push_back(archive);
      // The first candidate that opens wins, so the order of the names is the order of preference.
      return;
    }
  }
}

}  // namespace qimg

// Names run from the best match for the texture memory down to the general ones. A 4 MB setting
// gives texture4.qbd, then texture4 down to texture1, then texturemax.qbd and texture.qbd.
std::vector<std::string> qImgTextureArchiveCandidates() {
  std::vector<std::string> names;
  const char* prefix = "";
  int32 mb = 8;
  u32 total = 0;
  u32 free = 0;
  if (qVidState.driverType != 0 && qVidOps.draw.getTextureMemory != nullptr &&
      qVidOps.draw.getTextureMemory(-1, &total, &free) != 0) {
    prefix = "r";
    // Shifting by 20 turns bytes into whole megabytes: 16777216 becomes 16, so the first name is
    // rtexture16.qbd.
    mb = static_cast<int32>(total >> 20);
    names.push_back(Format(prefix, mb));
  } else {
    const int32 setting = qimg::g_textureMemory != nullptr ? qimg::g_textureMemory->value.i : TEXMEM_MAX;
    switch (setting) {
      case TEXMEM_8MB: mb = 8; break;
      case TEXMEM_6MB: mb = 6; break;
      case TEXMEM_4MB: mb = 4; break;
      case TEXMEM_2MB: mb = 2; break;
      // Zero marks a setting without a size of its own: texturemax.qbd goes first, and the
      // countdown below then starts at 8.
      default: mb = 0; break;
    }
    names.push_back(mb == 0 ? std::string("texturemax.qbd") : Format(prefix, mb));
    if (mb == 0) mb = 8;
  }
  for (int32 n = mb; n >= 1; --n) names.push_back(Format(prefix, n));
  names.push_back("texturemax.qbd");
  names.push_back("texture.qbd");
  return names;
}

std::vector<std::string> qImgTextureArchiveNames() {
  std::vector<std::string> names;
  for (const qImgArchive* archive : qimg::g_textureArchives) names.push_back(archive->fileName);
  return names;
}

void qImgSetUseQbdTextures(int32 flag) { g_useQbdTextures = flag; }
int32 qImgGetUseQbdTextures() { return g_useQbdTextures; }

// Searches the texture archives first, then the image archives. The result is a new record for the
// caller to release, though its palette may belong to an archive.
qImgImage* qImgLoad(const char* name) {
  // With archives switched off every load fails, even from an archive that is open already.
  if (name == nullptr || !g_useQbdTextures) return nullptr;
  for (qImgArchive* archive : qimg::g_textureArchives) {
    // Closed texture archives are skipped rather than reopened; OpenTextureArchive has to be
    // called beforehand to make them available.
    if (archive->file == nullptr) continue;
    if (qImgImage* const image = LoadFrom(archive, name)) return image;
  }
  // Image archives are opened at the first load that gets this far. If neither name opens, the
  // list stays empty and the next such load tries again.
  if (qimg::g_imageArchives.empty()) {
    qImgArchive* archive = OpenArchive("image.qbd");
    if (archive == nullptr) archive = OpenArchive("rimage.qbd");
    if (archive != nullptr) qimg::g_imageArchives.push_back(archive);
  }
  for (qImgArchive* archive : qimg::g_imageArchives) {
    if (!Reopen(archive)) continue;
    if (qImgImage* const image = LoadFrom(archive, name)) return image;
  }
  return nullptr;
}

// Leaves the file position after the palettes on success. Offsets and palette numbers in an
// accepted table have been checked, and LoadFrom uses them without checking again.
int qImgArchiveReadTable(plat::File* file, qImgArchiveTable* table) {
  if (file == nullptr || table == nullptr) return -1;
  *table = qImgArchiveTable{};
  const int64_t size = plat::FileSize(file);
  u8 header[QIMG_ARCHIVE_HEADER_BYTES];
  if (!plat::FileSeek(file, 0) || !plat::FileReadExact(file, header, sizeof header)) {
    qERR(QERR_WARNING, "Archive header is short\n");
    return -1;
  }
  const u32 version = plat::LoadU32LE(header + 4);
  const u32 paletteCount = plat::LoadU32LE(header + 8);
  const u32 entryCount = plat::LoadU32LE(header + 12);
  if (version != QIMG_ARCHIVE_VERSION) {
    qERR(QERR_WARNING, "Archive version %u is not %d\n", version, QIMG_ARCHIVE_VERSION);
    return -1;
  }
  // Limiting the counts first also bounds the sizes computed below and the memory taken for them.
  if (entryCount > QIMG_ARCHIVE_MAX_ENTRIES || paletteCount > QIMG_ARCHIVE_MAX_PALETTES) {
    qERR(QERR_WARNING, "Archive of %u entries and %u palettes is beyond the limits\n", entryCount, paletteCount);
    return -1;
  }
  // With 10 entries and 2 palettes the entries end at 24 + 400 = 424 and images may start at 424 +
  // 1024 = 1448.
  const int64_t tableEnd = QIMG_ARCHIVE_HEADER_BYTES + static_cast<int64_t>(entryCount) * QIMG_ARCHIVE_ENTRY_BYTES;
  const int64_t imagesStart = tableEnd + static_cast<int64_t>(paletteCount) * QIMG_ARCHIVE_PALETTE_BYTES;
  if (imagesStart > size) {
    qERR(QERR_WARNING, "Archive table of %u entries and %u palettes does not fit the file's %lld bytes\n",
         entryCount, paletteCount, static_cast<long long>(size));
    return -1;
  }
  std::vector<u8> raw(static_cast<size_t>(imagesStart - QIMG_ARCHIVE_HEADER_BYTES));
  if (!raw.empty() && !plat::FileReadExact(file, raw.data(), raw.size())) {
    qERR(QERR_WARNING, "Archive table is short\n");
    return -1;
  }
  table->entries.resize(entryCount);
  for (u32 i = 0; i < entryCount; ++i) {
    const u8* const p = raw.data() + static_cast<size_t>(i) * QIMG_ARCHIVE_ENTRY_BYTES;
    qImgArchiveEntry& entry = table->entries[i];
    std::memcpy(entry.name, p, QIMG_ARCHIVE_NAME_SIZE);
    // A stored name may fill its whole field, so the last byte is forced to zero before the name
    // is compared or printed.
    entry.name[QIMG_ARCHIVE_NAME_SIZE - 1] = '\0';
    entry.offset = plat::LoadU32LE(p + 32);
    // A stored 0xFFFFFFFF becomes -1, the mark for an entry without a shared palette.
    entry.palette = static_cast<int32>(plat::LoadU32LE(p + 36));
    // Every image has at least its header inside the file, after the table and the palettes.
    if (entry.offset < imagesStart || static_cast<int64_t>(entry.offset) + QIMG_HEADER_BYTES > size) {
      qERR(QERR_WARNING, "Archive entry %u (%s) has its image at %u, outside the file\n", i, entry.name,
           entry.offset);
      table->entries.clear();
      return -1;
    }
    if (entry.palette < -1 || entry.palette >= static_cast<int32>(paletteCount)) {
      qERR(QERR_WARNING, "Archive entry %u (%s) names palette %d of %u\n", i, entry.name, entry.palette,
           paletteCount);
      table->entries.clear();
      return -1;
    }
  }
  // Set only after every entry has passed, so a refused table reports no palettes.
  table->paletteCount = static_cast<int32>(paletteCount);
  table->palettes.resize(static_cast<size_t>(paletteCount) * QIMG_PALETTE_ENTRIES);
  const u8* const pal = raw.data() + static_cast<size_t>(entryCount) * QIMG_ARCHIVE_ENTRY_BYTES;
  for (size_t i = 0; i < table->palettes.size(); ++i) {
    table->palettes[i] = plat::LoadU16LE(pal + 2 * i);
  }
  return 0;
}

// Writes the layout that qImgReadHeader and qImgReadData take in: header, pixels, alpha map, own
// colours. An image without pixels or with an empty size gives an empty result.
std::vector<u8> qImgStoreImage(const qImgImage* image) {
  std::vector<u8> out;
  if (image == nullptr || image->pixels == nullptr || image->width < 1 || image->height < 1) return out;
  u32 flags = image->flags & ~(QIMG_FLAG_OWNS_PIXELS | QIMG_FLAG_OWNS_ALPHA | QIMG_FLAG_OWNS_PALETTE |
                               QIMG_FLAG_ALPHA_IN_FILE | QIMG_FLAG_DEFAULT);
  // The bit is derived from the alpha map actually present, whatever the record's flags said.
  if (image->alphaMap != nullptr) flags |= QIMG_FLAG_ALPHA_IN_FILE;
  plat::AppendU32LE(&out, flags);
  plat::AppendU16LE(&out, static_cast<u16>(image->width));
  plat::AppendU16LE(&out, static_cast<u16>(image->height));
  plat::AppendU32LE(&out, image->headerByte);
  plat::AppendU16LE(&out, static_cast<u16>(image->paletteSize));
  plat::AppendU16LE(&out, image->texOptions);
  const bool indexed = image->paletteSize > 0 || !(image->flags & QIMG_FLAG_16BIT);
  const int32 pitch = image->pitch > 0 ? image->pitch : image->width;
  const size_t pixels = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
  out.reserve(out.size() + pixels * (indexed ? 1 : 2) + (image->alphaMap != nullptr ? pixels : 0) + 512);
  for (int32 y = 0; y < image->height; ++y) {
    for (int32 x = 0; x < image->width; ++x) {
      // Source rows are pitch pixels apart but are written packed, because a reader sets pitch
      // equal to width.
      const size_t at = static_cast<size_t>(y) * pitch + x;
      if (indexed) {
        out.push_back(static_cast<const u8*>(image->pixels)[at]);
      } else {
        const u16 v = static_cast<const u16*>(image->pixels)[at];  // little-endian
        // Low byte first on every platform: 0xF800 is written as 00 F8.
        out.push_back(static_cast<u8>(v & 0xFF));
        out.push_back(static_cast<u8>(v >> 8));
      }
    }
  }
  if (image->alphaMap != nullptr) out.insert(out.end(), image->alphaMap, image->alphaMap + image->pixelCount);
  if (image->paletteSize > 0 && !(image->flags & QIMG_FLAG_SHARED_PALETTE) && image->palette != nullptr) {
    // Only the base colours are written; shade levels lying behind them in the buffer are left
    // out.
    for (int32 i = 0; i < image->paletteSize; ++i) {
      if (image->flags & QIMG_FLAG_16BIT) {
        plat::AppendU16LE(&out, image->palette[i]);
      } else {
        out.push_back(static_cast<u8>(image->palette[i]));
      }
    }
  }
  return out;
}

std::vector<u8> qImgArchiveBuild(const std::vector<qImgArchiveMember>& members, const std::vector<u16>& palettes) {
  std::vector<u8> out;
  const size_t paletteCount = palettes.size() / QIMG_PALETTE_ENTRIES;
  // The palettes must form whole groups of 256 colours. An empty result means refusal, since even
  // an archive without members has a 24-byte header.
  if (palettes.size() % QIMG_PALETTE_ENTRIES != 0 || paletteCount > QIMG_ARCHIVE_MAX_PALETTES ||
      members.size() > QIMG_ARCHIVE_MAX_ENTRIES) {
    return out;
  }
  for (const qImgArchiveMember& m : members) {
    // These mirror the reader's conditions: the name needs room for its terminator, palette is -1
    // or an existing index, and each image has at least a full header.
    if (m.name.size() >= QIMG_ARCHIVE_NAME_SIZE || m.palette < -1 || m.palette >= static_cast<int32>(paletteCount) ||
        m.stored.size() < QIMG_HEADER_BYTES) {
      return {};
    }
  }
  plat::AppendU32LE(&out, 0);
  plat::AppendU32LE(&out, QIMG_ARCHIVE_VERSION);
  plat::AppendU32LE(&out, static_cast<u32>(paletteCount));
  plat::AppendU32LE(&out, static_cast<u32>(members.size()));
  plat::AppendU32LE(&out, 0);
  plat::AppendU32LE(&out, 0);
  const size_t tableAt = out.size();
  // The entries are reserved as zeros and filled in later, once each image's position is known.
  // The zeros also pad the names.
  out.resize(tableAt + members.size() * QIMG_ARCHIVE_ENTRY_BYTES, 0);
  for (u16 colour : palettes) plat::AppendU16LE(&out, colour);
  for (size_t i = 0; i < members.size(); ++i) {
    const size_t entryAt = tableAt + i * QIMG_ARCHIVE_ENTRY_BYTES;
    std::memcpy(&out[entryAt], members[i].name.c_str(), members[i].name.size());
    // The current end of the output is where this image will start. With two members and one
    // palette the first lands at 24 + 80 + 512 = 616. Entries are addressed by index because the
    // insert below may move the buffer.
    plat::StoreU32LE(&out[entryAt + 32], static_cast<u32>(out.size()));
    plat::StoreU32LE(&out[entryAt + 36], static_cast<u32>(members[i].palette));
    out.insert(out.end(), members[i].stored.begin(), members[i].stored.end());
  }
  return out;
}
