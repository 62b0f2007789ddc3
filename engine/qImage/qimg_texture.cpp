// The texture directory: entries added by name, loaded in one pass per mission from the texture
// archive the machine's texture memory selects, mip chains, and the world file's texture section.
#include <cstring>

#include "platform/bytes/bytes.h"
#include "qError/qerror.h"
#include "qImage/qimg_fonts.h"
#include "qImage/qimg_tex_internal.h"
#include "qRender/qrender.h"
#include "qUtil/qlist.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"
#include "settings/qcfg.h"

namespace qimg {

// Turns texture names into loaded images and device textures in a fixed array. qImgAddTexture or a
// world file's records create requested entries, qImgLoadTextures fills them and links mip frames,
// and qImgUnloadTextureChain marks them for a reload into the same slots. Entries are only
// appended and never removed singly, so pointers and indices hold until the whole directory is
// released or replaced. qImgBeginTextures zeroes the array without releasing images, so a filled
// directory has to go through qImgFreeTextures first.
qImgTexture g_directory[QIMG_MAX_TEXTURES];
// Slots 0 to g_count - 1 are in use, and g_count is also the next slot Append takes.
int32 g_count = 0;
// Lives outside g_directory and starts as loaded, so the load pass never visits it and
// qImgTextureIndex gives -1 for it.
qImgTexture g_defaultTexture = {&qImgDefaultImage, nullptr, "DEFAULT_TEXTURE", QIMG_TEX_LOADED, nullptr};

}  // namespace qimg

using qimg::g_count;
using qimg::g_directory;

namespace {

// The stored form of a texture name: no directory, cut at its first '.'.
std::string StoredName(const char* name) {
  // "maps\grass.old.bmp" becomes "grass". A name such as "maps/" or ".bmp" leaves an empty string,
  // which Append rejects.
  const char* start = name;
  for (const char* p = name; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '/') start = p + 1;
  }
  std::string stored(start);
  const size_t dot = stored.find('.');
  if (dot != std::string::npos) stored.resize(dot);
  return stored;
}

// The comparison is exact, including case, and a directory or extension in the query is not
// stripped.
qImgTexture* FindStored(const char* name) {
  char key[QIMG_TEXTURE_NAME_SIZE];
  std::strncpy(key, name, sizeof key - 1);
  key[sizeof key - 1] = '\0';
  for (int32 i = 0; i < g_count; ++i) {
    if (g_directory[i].state != QIMG_TEX_FREE && std::strcmp(g_directory[i].name, key) == 0) return &g_directory[i];
  }
  return nullptr;
}

// Does not look for duplicates, so callers search first. Each refusal returns the default entry
// rather than null, so the caller still holds an entry with an image.
qImgTexture* Append(const std::string& name) {
  if (name.empty()) {
    qERR(QERR_WARNING, "Texture name without a name part; using the default texture\n");
    return &qimg::g_defaultTexture;
  }
  if (name.size() >= QIMG_TEXTURE_NAME_SIZE) {
    qERR(QERR_WARNING, "Texture name %s is longer than %d characters; using the default texture\n", name.c_str(),
         QIMG_TEXTURE_NAME_SIZE - 1);
    return &qimg::g_defaultTexture;
  }
  if (g_count >= QIMG_MAX_TEXTURES) {
    qERR(QERR_WARNING, "Texture directory full (%d); %s uses the default texture\n", QIMG_MAX_TEXTURES,
         name.c_str());
    return &qimg::g_defaultTexture;
  }
  // Released slots keep their old name and next link, so the whole entry is reset before use.
  qImgTexture* const entry = &g_directory[g_count++];
  *entry = qImgTexture{};
  std::memcpy(entry->name, name.c_str(), name.size() + 1);
  entry->state = QIMG_TEX_REQUESTED;
  return entry;
}

bool Hardware() { return qVidState.driverType != 0; }

// Mip frames follow a name whose first "_1" ends it: name_2, name_3 ... each half the size.
void BuildMipChain(qImgTexture* first) {
  // "rock_1" starts a chain. "rock_10" does not, and neither does "a_1b_1", because only the first
  // "_1" is looked at and it must end the name.
  const char* const mark = std::strstr(first->name, "_1");
  if (mark == nullptr || mark[2] != '\0') return;
  std::string name(first->name);
  const size_t digit = static_cast<size_t>(mark - first->name) + 1;
  qImgTexture* previous = first;
  const int32 baseWidth = first->image != nullptr ? first->image->width : 0;
  // The digit advances by character code, so '9' is followed by ':' and not by "10". The chain
  // normally ends at the first name with no image; the bound stops the character from wrapping to
  // zero.
  while (static_cast<unsigned char>(name[digit]) < 0xFF) {
    name[digit] = static_cast<char>(name[digit] + 1);
    qImgTexture* frame = FindStored(name.c_str());
    // A frame unloaded with its chain is read again here too: were it left to the pass, the pass
    // would clear its next link and cut the rest of the chain off.
    if (frame == nullptr || frame->state == QIMG_TEX_REQUESTED || frame->state == QIMG_TEX_RELOAD) {
      qImgImage* const image = qImgLoad(name.c_str());
      if (image == nullptr) break;
      if (frame == nullptr) frame = Append(name);
      // Without a directory slot nothing would own the image, so it is released and the chain ends
      // here.
      if (frame == &qimg::g_defaultTexture) {
        qImgRelease(image);
        break;
      }
      // The frame is marked loaded below and the pass skips loaded entries, so its existing device
      // texture has to be refreshed now.
      if (frame->state == QIMG_TEX_RELOAD && frame->device != nullptr && Hardware() &&
          qVidOps.draw.reloadTexture != nullptr) {
        qVidOps.draw.reloadTexture(frame->device, nullptr, image);
      }
      frame->state = QIMG_TEX_LOADED;
      frame->image = image;
      qRndrPrepareTexture(image);
    }
    if (frame == first || frame == previous) break;
    previous->next = frame;
    // Integer division: a base 256 wide and a frame 64 wide give a scale of 4. The width test
    // avoids dividing by zero.
    if (frame->image != nullptr && frame->image->width > 0) {
      frame->image->scale = static_cast<float>(baseWidth / frame->image->width);
    }
    frame->next = nullptr;
    previous = frame;
  }
}

}  // namespace

// The setting's name depends on the driver type, so the driver has to be chosen before this call.
int qImgInit(const char* fontList) {
  qImgFreeFonts();
  if (fontList != nullptr) qImgLoadFonts(fontList);
  qimg::g_textureMemory = qCfgFind(Hardware() ? "TextureMemory_HW" : "TextureMemory_SW");
  return 0;
}

int qImgShutdown() {
  // Images may point at palettes shared by an archive, so the textures are released before the
  // image archive's palettes are freed.
  qImgEndTextures();
  qImgFreeFonts();
  qimg::FreeArchives(&qimg::g_imageArchives);
  qimg::g_textureMemory = nullptr;
  qImgSetUseQbdTextures(1);
  return 0;
}

int qImgBeginTextures() {
  std::memset(g_directory, 0, sizeof g_directory);
  g_count = 0;
  // The default entry is not touched by the memset, so a device texture it already has is kept
  // instead of being created twice.
  if (Hardware() && qVidOps.draw.createTexture != nullptr && qimg::g_defaultTexture.device == nullptr) {
    qimg::g_defaultTexture.device = qVidOps.draw.createTexture("DEFAULT_TEXTURE", &qImgDefaultImage, 0, 0, 0);
  }
  return 1;
}

namespace {

// Gives back every entry's image and device texture; the entries become free.
void ReleaseEntries() {
  for (int32 i = 0; i < g_count; ++i) {
    qImgTexture& entry = g_directory[i];
    entry.image = qImgRelease(entry.image);
    if (entry.device != nullptr && qVidOps.draw.freeTexture != nullptr) qVidOps.draw.freeTexture(entry.device);
    entry.device = nullptr;
    entry.state = QIMG_TEX_FREE;
  }
  g_count = 0;
}

}  // namespace

void qImgFreeTextures() {
  ReleaseEntries();
  if (qVidOps.draw.flushTextures != nullptr) qVidOps.draw.flushTextures();
  if (qimg::g_defaultTexture.device != nullptr && qVidOps.draw.freeTexture != nullptr) {
    qVidOps.draw.freeTexture(qimg::g_defaultTexture.device);
  }
  // Cleared so that the next qImgBeginTextures creates the default device texture again.
  qimg::g_defaultTexture.device = nullptr;
  qimg::FreeArchives(&qimg::g_textureArchives);
  // GUI pictures from the image archive outlive the mission: keep its palettes, close its file.
  qimg::CloseArchiveFiles(qimg::g_imageArchives);
  qimg::FreeShades();
}

int qImgEndTextures() {
  qImgFreeTextures();
  qimg::g_texturePath = qUtlPathListFree(qimg::g_texturePath);
  return 1;
}

int qImgSetTextureDirectory(const char* directory) {
  if (directory == nullptr) return 0;
  if (qimg::g_texturePath == nullptr) {
    qimg::g_texturePath = qUtlPathListNew(directory);
  } else {
    qUtlPathListAdd(qimg::g_texturePath, directory);
  }
  return 0;
}

qImgTexture* qImgAddTexture(const char* name) {
  if (name == nullptr || *name == '\0') return nullptr;
  // Looked up in the form it is stored in, so "dir\grass.bmp" twice is one entry.
  const std::string stored = StoredName(name);
  // FindStored cuts its key to 19 characters, so a longer name could match a different entry with
  // the same beginning. Such names go straight to Append, which reports them.
  if (stored.size() < QIMG_TEXTURE_NAME_SIZE) {
    if (qImgTexture* const found = FindStored(stored.c_str())) return found;
  }
  return Append(stored);
}

// Searches for the text as given: "dir\grass.bmp" finds nothing here, although qImgAddTexture
// would return the entry "grass".
qImgTexture* qImgFindTexture(const char* name) { return name != nullptr ? FindStored(name) : nullptr; }

qImgTexture* qImgGetDefaultTexture() { return &qimg::g_defaultTexture; }

int32 qImgTextureCount() { return g_count; }

int qImgLoadTextures() {
  qimg::OpenTextureArchive();
  // BuildMipChain can append entries and raise g_count while this loop runs. Those entries are
  // already loaded, so the loop passes over them, and the fixed array keeps the reference to the
  // current entry valid.
  for (int32 i = 0; i < g_count; ++i) {
    qImgTexture& entry = g_directory[i];
    if (entry.state != QIMG_TEX_REQUESTED && entry.state != QIMG_TEX_RELOAD) continue;
    entry.next = nullptr;
    entry.image = qImgLoad(entry.name);
    // A missing texture still ends up loaded, with the default image, so later passes do not
    // search for it again.
    if (entry.image == nullptr) entry.image = &qImgDefaultImage;
    BuildMipChain(&entry);
    if (Hardware()) {
      if (entry.state == QIMG_TEX_RELOAD && entry.device != nullptr) {
        if (qVidOps.draw.reloadTexture != nullptr) qVidOps.draw.reloadTexture(entry.device, nullptr, entry.image);
      } else if (entry.device == nullptr && qVidOps.draw.createTexture != nullptr) {
        // Bits 0 and 1 of texOptions are passed as separate flags: a value of 2 gives 0 and 1.
        entry.device = qVidOps.draw.createTexture(entry.name, entry.image, entry.image->flags & QIMG_FLAG_KEYED ? 1 : 0,
                                                  entry.image->texOptions & 1, (entry.image->texOptions >> 1) & 1);
        // The default image is shared by every entry whose picture was missing, so its buffers
        // must stay.
        if (qVidState.driverType != 2 && entry.image != &qImgDefaultImage) qImgFreeBuffers(entry.image);
      }
    } else {
      qRndrPrepareTexture(entry.image);
    }
    entry.state = QIMG_TEX_LOADED;
  }
  qimg::CloseArchiveFiles(qimg::g_textureArchives);
  return 0;
}

void qImgUnloadTextureChain(qImgTexture* entry) {
  // Device textures and next links are kept for the reload. The walk stops at the first frame that
  // is not loaded, and the guard bounds it if links form a circle.
  for (int32 guard = 0; entry != nullptr && entry->state == QIMG_TEX_LOADED && guard < QIMG_MAX_TEXTURES; ++guard) {
    entry->image = qImgRelease(entry->image);
    entry->state = QIMG_TEX_RELOAD;
    entry = entry->next;
  }
}

qImgImage* qImgGetChainFrame(qImgTexture* entry, int32 n) {
  if (entry == nullptr) return &qImgDefaultImage;
  // A zero or negative n gives the entry's own image, which is null while the entry is unloaded.
  for (int32 i = 0; i < n && entry->next != nullptr; ++i) entry = entry->next;
  return entry->image;
}

int32 qImgTextureIndex(const qImgTexture* entry) {
  if (entry == nullptr || entry < g_directory || entry >= g_directory + QIMG_MAX_TEXTURES) return -1;
  return static_cast<int32>(entry - g_directory);
}

qImgTexture* qImgTextureFromIndex(int32 index) {
  if (index < 0 || index >= g_count) return nullptr;
  return &g_directory[index];
}

int32 qImgWriteTextureDirectory(plat::File* file) {
  // Each 36-byte record holds the name at 8 to 27, the state at 28 to 31 and the next index at 32
  // to 35, both numbers little-endian. Links are stored as indices because pointers mean nothing
  // to another run; a null link becomes -1, four 0xFF bytes.
  if (g_count == 0) return 0;
  std::vector<u8> out(static_cast<size_t>(g_count) * QIMG_TEXTURE_RECORD_BYTES, 0);
  for (int32 i = 0; i < g_count; ++i) {
    u8* const p = &out[static_cast<size_t>(i) * QIMG_TEXTURE_RECORD_BYTES];
    // Bytes 0..7 held the image and device handles of the writing program; readers ignore them.
    std::memcpy(p + 8, g_directory[i].name, QIMG_TEXTURE_NAME_SIZE);
    const u32 state = static_cast<u32>(g_directory[i].state);
    const u32 next = static_cast<u32>(qImgTextureIndex(g_directory[i].next));
    for (int b = 0; b < 4; ++b) {
      p[28 + b] = static_cast<u8>(state >> (8 * b));
      p[32 + b] = static_cast<u8>(next >> (8 * b));
    }
  }
  if (plat::FileWrite(file, out.data(), out.size()) != static_cast<int64_t>(out.size())) {
    qERR(QERR_ERROR, "Error writing the texture directory\n");
    return 0;
  }
  return g_count;
}

int32 qImgReadTextureDirectory(int32 count, plat::File* file) {
  if (count == 0) return 0;
  // Checked before the count sizes any buffer. Every check comes before the old directory is
  // released, so a refused section leaves it unchanged.
  if (count < 0 || count > QIMG_MAX_TEXTURES) {
    qERR(QERR_ERROR, "Texture directory of %d entries refused; limit is %d\n", count, QIMG_MAX_TEXTURES);
    return -1;
  }
  std::vector<u8> in(static_cast<size_t>(count) * QIMG_TEXTURE_RECORD_BYTES);
  if (!plat::FileReadExact(file, in.data(), in.size())) {
    qERR(QERR_ERROR, "Error reading the texture directory\n");
    return -1;
  }
  std::vector<int32> next(static_cast<size_t>(count));
  for (int32 i = 0; i < count; ++i) {
    const u8* const p = &in[static_cast<size_t>(i) * QIMG_TEXTURE_RECORD_BYTES];
    next[i] = plat::LoadS32LE(p + 32);
    if (next[i] < -1 || next[i] >= count || next[i] == i) {
      qERR(QERR_ERROR, "Texture directory entry %d links to %d of %d\n", i, next[i], count);
      return -1;
    }
  }
  // A chain longer than the directory runs in a circle.
  for (int32 i = 0; i < count; ++i) {
    int32 at = i;
    for (int32 steps = 0; at != -1; ++steps) {
      // With three entries, the chain 0, 1, 2 reaches -1 after three steps, while a circle is
      // still running at step 4.
      if (steps > count) {
        qERR(QERR_ERROR, "Texture directory entry %d starts a circular chain\n", i);
        return -1;
      }
      at = next[at];
    }
  }
  // The records replace the directory: what it held so far is given back, not lost.
  ReleaseEntries();
  // Clears the names and links that ReleaseEntries leaves behind, also in slots beyond the new
  // count.
  std::memset(g_directory, 0, sizeof g_directory);
  for (int32 i = 0; i < count; ++i) {
    qImgTexture& entry = g_directory[i];
    std::memcpy(entry.name, &in[static_cast<size_t>(i) * QIMG_TEXTURE_RECORD_BYTES + 8], QIMG_TEXTURE_NAME_SIZE);
    // The stored name may fill all 20 bytes without a terminator.
    entry.name[QIMG_TEXTURE_NAME_SIZE - 1] = '\0';
    entry.state = QIMG_TEX_REQUESTED;
    // May point at a slot this loop has not filled yet, which works because the array never moves.
    // The load pass clears the link and builds the chain again from the names.
    entry.next = next[i] >= 0 ? &g_directory[next[i]] : nullptr;
  }
  g_count = count;
  return count;
}
