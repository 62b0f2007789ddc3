// The model section of the world database file: the array header, the 88-byte records in index
// order, then a data block per model that has arrays (positions, normals, morph offsets, light
// points, polygons). Little-endian 32-bit layout, written and read field by field; pointer words
// are written as 0 and ignored when read. The reader trusts nothing it reads.

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/bytes/bytes.h"
#include "qError/qerror.h"
#include "qModel/qmodel.h"
#include "qModel/vmod_model_int.h"
#include "qVideo/qvideo.h"

namespace {

// ---- Byte packing ----

void PutVec3s(std::vector<u8>* out, const Vec3* v, int32 count) {
  for (int32 i = 0; i < count; i++) {
    plat::AppendF32LE(out, v[i].x);
    plat::AppendF32LE(out, v[i].y);
    plat::AppendF32LE(out, v[i].z);
  }
}

// The order of the calls is the file format, and GetRecord reads the same fields at fixed offsets,
// so the two must change together. Twelve 4-byte fields fill 0 to 47, the pointer words 48 to 67,
// the sphere 68 to 83 and link 84 to 87, which makes the 88 bytes.
void PutRecord(std::vector<u8>* out, const Model3D& m) {
  plat::AppendS32LE(out, m.drawType);
  plat::AppendU32LE(out, m.flags);
  plat::AppendS32LE(out, m.refCount);
  plat::AppendS32LE(out, m.polyCount);
  plat::AppendS32LE(out, m.vertCount);
  plat::AppendS32LE(out, m.normalCount);
  plat::AppendS32LE(out, m.morphCount);
  plat::AppendS32LE(out, m.lightPointCount);
  plat::AppendF32LE(out, m.morphWeight);
  plat::AppendF32LE(out, m.scrollU);
  plat::AppendF32LE(out, m.scrollV);
  plat::AppendS32LE(out, m.scrollFrame);
  for (int32 i = 0; i < 5; i++) plat::AppendU32LE(out, 0);  // the array pointers
  PutVec3s(out, &m.sphereCentre, 1);
  plat::AppendF32LE(out, m.sphereRadius);
  plat::AppendS32LE(out, m.link);
}

// The stored record's fields; the array pointers stay null.
Model3D GetRecord(const u8* p) {
  Model3D m{};
  m.drawType = plat::LoadS32LE(p + 0);
  m.flags = plat::LoadU32LE(p + 4);
  m.refCount = plat::LoadS32LE(p + 8);
  m.polyCount = plat::LoadS32LE(p + 12);
  m.vertCount = plat::LoadS32LE(p + 16);
  m.normalCount = plat::LoadS32LE(p + 20);
  m.morphCount = plat::LoadS32LE(p + 24);
  m.lightPointCount = plat::LoadS32LE(p + 28);
  m.morphWeight = plat::LoadF32LE(p + 32);
  m.scrollU = plat::LoadF32LE(p + 36);
  m.scrollV = plat::LoadF32LE(p + 40);
  m.scrollFrame = plat::LoadS32LE(p + 44);
  // The jump from offset 44 to 68 passes scrollFrame itself and the five pointer words at 48 to
  // 67.
  m.sphereCentre = Vec3{plat::LoadF32LE(p + 68), plat::LoadF32LE(p + 72), plat::LoadF32LE(p + 76)};
  m.sphereRadius = plat::LoadF32LE(p + 80);
  m.link = plat::LoadS32LE(p + 84);
  return m;
}

// Decides how link is read in a stored record that is in use: with any count above zero it is the
// file offset of the data block, otherwise no block exists and link is not followed. It looks at
// counts only, because the pointers of a freshly decoded record are still null.
bool HasBlock(const Model3D& m) {
  return m.vertCount > 0 || m.normalCount > 0 || m.morphCount > 0 || m.lightPointCount > 0 || m.polyCount > 0;
}

// The model's data block (empty when it has no arrays).
void PutBlock(std::vector<u8>* out, const Model3D& m) {
  // ReadBlock consumes the arrays in exactly this order, and the block carries no tags or lengths
  // of its own. The reader takes the sizes from the counts in the 88-byte record.
  if (m.verts) PutVec3s(out, m.verts, m.vertCount);
  if (m.normals) PutVec3s(out, m.normals, m.normalCount);
  if (m.morphVerts) PutVec3s(out, m.morphVerts, m.morphCount);
  for (int32 i = 0; i < m.lightPointCount && m.lightPoints; i++) {
    const vModLightPoint& lp = m.lightPoints[i];
    plat::AppendS32LE(out, lp.mode);
    plat::AppendS32LE(out, lp.blink);
    plat::AppendF32LE(out, lp.period);
    // Without a positions array the count goes out as 0, so the reader does not expect coordinates
    // that the loop below leaves out.
    plat::AppendS32LE(out, lp.positions ? lp.posCount : 0);
    plat::AppendF32LE(out, lp.timer);
    plat::AppendU16LE(out, lp.index);
    plat::AppendU16LE(out, lp.color2);
    plat::AppendU16LE(out, uint16(lp.depthBias));
    plat::AppendU16LE(out, 0);
    plat::AppendF32LE(out, lp.r);
    plat::AppendF32LE(out, lp.g);
    plat::AppendF32LE(out, lp.b);
    plat::AppendU16LE(out, lp.color16);
    plat::AppendU16LE(out, 0);
    plat::AppendU32LE(out, 0);  // positions
    out->insert(out->end(), lp.appearance, lp.appearance + sizeof lp.appearance);
  }
  // Positions follow after the last light point record, not behind their own one, because the
  // reader takes all the 76-byte records in one read before it knows any position count.
  for (int32 i = 0; i < m.lightPointCount && m.lightPoints; i++) {
    const vModLightPoint& lp = m.lightPoints[i];
    if (lp.positions) PutVec3s(out, lp.positions, lp.posCount);
  }
  for (int32 i = 0; i < m.polyCount && m.polys; i++) {
    const vModPolygon& p = m.polys[i];
    // The flag makes the reader expect a normal index list. It is cleared in the stored word when
    // the polygon has no such list, or everything after it would be read from the wrong place.
    const bool normals = (p.word & VMOD_POLY_HAS_NORMALS) && p.normalIdx;
    plat::AppendU32LE(out, normals ? p.word : (p.word & ~VMOD_POLY_HAS_NORMALS));
    plat::AppendS32LE(out, p.priority);
    for (int32 k = 0; k < 3; k++) plat::AppendU32LE(out, 0);  // vertIdx, normalIdx, uv
    // Materials are stored as indexes into the material array, so reading the models back needs
    // that array to be filled already.
    plat::AppendS32LE(out, vModMaterialToIndex(p.material));
    out->push_back(p.zones.count);
    out->insert(out->end(), p.zones.ids, p.zones.ids + 3);
  }
  // The variable part comes polygon by polygon: vertex indexes, then normal indexes, then u, v
  // pairs. A textured quad with normals takes 16 + 16 + 32 = 64 bytes.
  for (int32 i = 0; i < m.polyCount && m.polys; i++) {
    const vModPolygon& p = m.polys[i];
    const int32 n = vModPolyVertCount(&p);
    for (int32 k = 0; k < n; k++) plat::AppendS32LE(out, p.vertIdx[k]);
    if ((p.word & VMOD_POLY_HAS_NORMALS) && p.normalIdx) {
      for (int32 k = 0; k < n; k++) plat::AppendS32LE(out, p.normalIdx[k]);
    }
    if (vModMatlTextured(p.material)) {
      // The reader expects coordinates for every textured material, so a polygon without uv still
      // writes zeros to keep the layout in step.
      for (int32 k = 0; k < 2 * n; k++) plat::AppendF32LE(out, p.uv ? p.uv[k] : 0.0f);
    }
  }
}

bool Write(plat::File* file, const std::vector<u8>& bytes) {
  // A short write counts as a failure, and an empty buffer succeeds without touching the file.
  return bytes.empty() || plat::FileWrite(file, bytes.data(), bytes.size()) == int64_t(bytes.size());
}

// ---- Reading ----

// Reads exactly what is asked, refusing anything longer than what is left in the file, so a
// count from the file never sizes an allocation beyond the file.
bool ReadBytes(plat::File* file, std::vector<u8>* buf, int64_t count) {
  if (count < 0 || count > plat::FileRemaining(file)) return false;
  buf->resize(size_t(count));
  // The buffer is resized, not appended to, so each call overwrites what the previous one read.
  // Callers decode everything they need before reading again.
  return count == 0 || plat::FileReadExact(file, buf->data(), size_t(count));
}

u8 ColorByte(float c) {
  // NaN and out-of-range channels from a file must not reach the integer conversion.
  if (!(c > 0.0f)) return 0;
  if (c >= 255.0f) return 255;
  // Rounds to nearest: 127.5 gives 128. The test above keeps c below 255, so the sum stays under
  // 256 and fits the byte.
  return u8(c + 0.5f);
}

// The stored record's counts before any of them sizes an allocation.
const char* CheckCounts(const Model3D& m) {
  if (m.drawType < VMOD_DRAW_POLYGONS || m.drawType > VMOD_DRAW_POINTS) return "bad draw type";
  // The polygon and light point counts have no upper limit here. ReadBytes bounds them later by
  // the bytes left in the file, before their arrays are allocated.
  if (m.refCount < 0 || m.polyCount < 0 || m.lightPointCount < 0) return "negative count";
  if (m.vertCount < 0 || m.vertCount > VMOD_MODEL_MAX_VERTS) return "vertex count beyond the work arrays";
  if (m.normalCount < 0 || m.normalCount > VMOD_SCRATCH_VERTS) return "normal count beyond the work arrays";
  // Zero means the model has no morph offsets. Otherwise each vertex needs one: with 100 vertices
  // a count of 80 is refused, while 100 to 1024 passes.
  if (m.morphCount != 0 && (m.morphCount < m.vertCount || m.morphCount > VMOD_SCRATCH_VERTS))
    return "morph count does not cover the vertices";
  return nullptr;
}

// Reads count Vec3 into a new growable array (null for 0).
bool ReadVec3s(plat::File* file, std::vector<u8>* buf, int32 count, Vec3** out) {
  *out = nullptr;
  if (count == 0) return true;
  if (!ReadBytes(file, buf, int64_t(count) * 12)) return false;
  *out = vModArrayNew<Vec3>(count);
  if (!*out) return false;
  for (int32 i = 0; i < count; i++) {
    const u8* p = buf->data() + size_t(i) * 12;
    (*out)[i] = Vec3{plat::LoadF32LE(p), plat::LoadF32LE(p + 4), plat::LoadF32LE(p + 8)};
  }
  return true;
}

// Reads n indexes, each required to lie in 0 to limit - 1, so a limit of 0 refuses all of them.
// The array is handed to *out before its values are checked; after a bad index the polygon already
// owns it and it is released with the model.
bool ReadIndexes(plat::File* file, std::vector<u8>* buf, int32 n, int32 limit, int32** out) {
  if (!ReadBytes(file, buf, int64_t(n) * 4)) return false;
  *out = static_cast<int32*>(std::malloc(sizeof(int32) * size_t(n)));
  if (!*out) return false;
  for (int32 k = 0; k < n; k++) {
    const int32 v = plat::LoadS32LE(buf->data() + size_t(k) * 4);
    if (v < 0 || v >= limit) return false;
    (*out)[k] = v;
  }
  return true;
}

// Reads the data block of m (its counts already checked) from the file's position. On failure
// m keeps what it already holds, for the caller to free, and the reason is returned.
const char* ReadBlock(plat::File* file, Model3D* m) {
  std::vector<u8> buf;
  // The counts move into locals and the model's own are set to zero, then each one is put back
  // once its array exists. A return halfway therefore leaves no count standing over a null array.
  const int32 verts = m->vertCount, normals = m->normalCount, morphs = m->morphCount;
  const int32 lights = m->lightPointCount, polys = m->polyCount;
  m->vertCount = m->normalCount = m->morphCount = m->lightPointCount = m->polyCount = 0;

  if (!ReadVec3s(file, &buf, verts, &m->verts)) return "Error reading Vexal Model3D vertex data.";
  m->vertCount = verts;
  if (!ReadVec3s(file, &buf, normals, &m->normals)) return "Error reading Vexal Model3D vertex normal data.";
  m->normalCount = normals;
  if (!ReadVec3s(file, &buf, morphs, &m->morphVerts)) return "Error reading Vexal Model3D morph vertex data.";
  m->morphCount = morphs;

  if (lights > 0) {
    const char* lightError = "Error reading Vexal Model3D point light data.";
    // The product is computed in 64 bits, so a large count cannot wrap to a small size and slip
    // past the check against the remaining file.
    if (!ReadBytes(file, &buf, int64_t(lights) * VMOD_LIGHT_POINT_RECORD_SIZE)) return lightError;
    m->lightPoints = vModArrayNew<vModLightPoint>(lights);
    if (!m->lightPoints) return lightError;
    m->lightPointCount = lights;
    for (int32 i = 0; i < lights; i++) {
      const u8* p = buf.data() + size_t(i) * VMOD_LIGHT_POINT_RECORD_SIZE;
      vModLightPoint& lp = m->lightPoints[i];
      lp.mode = plat::LoadS32LE(p);
      lp.blink = plat::LoadS32LE(p + 4);
      lp.period = plat::LoadF32LE(p + 8);
      lp.posCount = plat::LoadS32LE(p + 12);
      lp.timer = plat::LoadF32LE(p + 16);
      lp.index = plat::LoadU16LE(p + 20);
      lp.color2 = plat::LoadU16LE(p + 22);
      lp.depthBias = int16(plat::LoadU16LE(p + 24));
      lp.r = plat::LoadF32LE(p + 28);
      lp.g = plat::LoadF32LE(p + 32);
      lp.b = plat::LoadF32LE(p + 36);
      // The packed colour is rebuilt from the float channels; the stored word at offset 40 is not
      // read.
      lp.color16 = qVidPackRGB(ColorByte(lp.r), ColorByte(lp.g), ColorByte(lp.b));
      std::memcpy(lp.appearance, p + 48, sizeof lp.appearance);
      lp.positions = nullptr;
    }
    // Counts are taken one light point at a time, so a bad one leaves the rest without arrays.
    std::vector<int32> counts(static_cast<size_t>(lights));
    for (int32 i = 0; i < lights; i++) {
      counts[size_t(i)] = m->lightPoints[i].posCount;
      m->lightPoints[i].posCount = 0;
    }
    for (int32 i = 0; i < lights; i++) {
      const int32 n = counts[size_t(i)];
      // Compares in whole positions of 12 bytes: with 100 bytes left, 8 still fit and a count of 9
      // is refused.
      if (n < 0 || n > plat::FileRemaining(file) / 12) return lightError;
      vModLightPoint& lp = m->lightPoints[i];
      if (!ReadBytes(file, &buf, int64_t(n) * 12)) return lightError;
      if (n > 0) {
        lp.positions = static_cast<Vec3*>(std::malloc(sizeof(Vec3) * size_t(n)));
        if (!lp.positions) return lightError;
        for (int32 k = 0; k < n; k++) {
          const u8* p = buf.data() + size_t(k) * 12;
          lp.positions[k] = Vec3{plat::LoadF32LE(p), plat::LoadF32LE(p + 4), plat::LoadF32LE(p + 8)};
        }
      }
      // Set only after the positions are in place, so posCount and the array agree at every
      // return.
      lp.posCount = n;
    }
  }

  if (polys > 0) {
    const char* polyError = "Error reading Vexal Model3D polygon buffer.";
    if (!ReadBytes(file, &buf, int64_t(polys) * VMOD_POLY_RECORD_SIZE)) return polyError;
    // The new array is zeroed, so polygons not yet reached when a later step fails have null
    // vertIdx, normalIdx and uv, which lets the half-read model be freed.
    m->polys = vModArrayNew<vModPolygon>(polys);
    if (!m->polys) return polyError;
    m->polyCount = polys;
    for (int32 i = 0; i < polys; i++) {
      const u8* p = buf.data() + size_t(i) * VMOD_POLY_RECORD_SIZE;
      vModPolygon& poly = m->polys[i];
      poly.word = plat::LoadU32LE(p);
      poly.priority = plat::LoadS32LE(p + 4);
      const int32 n = vModPolyVertCount(&poly);
      // The upper limit is the 64 entries of the draw code's per-polygon arrays, not the 57 that
      // construction keeps to. It also bounds every allocation made from n below.
      if (n < 3 || n > VMOD_POLY_ARRAY_VERTS)
        return "Error reading Vexal Model3D polygon buffer; bad vertex count.";
      poly.material = vModIndexToMaterial(plat::LoadS32LE(p + 20));
      if (!poly.material) return "Error reading Vexal Model3D polygon buffer; bad material index.";
      poly.zones.count = p[24];
      std::memcpy(poly.zones.ids, p + 25, 3);
    }
    // A second pass is needed because the index lists start only after the last polygon record.
    // The vertex and normal counts were restored above and now serve as the index limits.
    for (int32 i = 0; i < polys; i++) {
      vModPolygon& poly = m->polys[i];
      const int32 n = vModPolyVertCount(&poly);
      if (!ReadIndexes(file, &buf, n, m->vertCount, &poly.vertIdx))
        return "Error reading Vexal Model3D polygon vertex index.";
      if ((poly.word & VMOD_POLY_HAS_NORMALS) && !ReadIndexes(file, &buf, n, m->normalCount, &poly.normalIdx))
        return "Error reading Vexal Model3D polygon vertex normal index.";
      // Nothing in the polygon record tells whether coordinates follow; the flag of the material
      // just looked up decides. The material array must therefore match the one in use when the
      // section was written, or the rest of the block is read out of step.
      if (vModMatlTextured(poly.material)) {
        const char* uvError = "Error reading Vexal Model3D polygon texture vertex data.";
        if (!ReadBytes(file, &buf, int64_t(n) * 8)) return uvError;
        poly.uv = static_cast<float*>(std::malloc(sizeof(float) * size_t(2 * n)));
        if (!poly.uv) return uvError;
        for (int32 k = 0; k < 2 * n; k++) poly.uv[k] = plat::LoadF32LE(buf.data() + size_t(k) * 4);
      }
    }
  }
  return nullptr;
}

// On success the file stands at record 0, which both callers rely on. On failure the three outputs
// are not set, so they must not be used.
bool ReadHeader(plat::File* file, uint32* capacity, uint32* used, int32* freeHead) {
  u8 h[VMOD_SECTION_HEADER_SIZE];
  if (!file || !plat::FileReadExact(file, h, sizeof h)) {
    qERR(QERR_ERROR, "Error reading Vexal Model3D buffer data.");
    qERR(QERR_ERROR, "Error reading Vexal Model3D buffer header data.");
    return false;
  }
  *capacity = plat::LoadU32LE(h);
  *used = plat::LoadU32LE(h + 4);
  *freeHead = plat::LoadS32LE(h + 8);
  return true;
}

// For faults found once the array has been overwritten with file data: it has to be emptied again
// before returning. Earlier faults return -1 directly, as the array is still unchanged.
int32 Refuse(const char* reason) {
  qERR(QERR_ERROR, "Error reading Vexal Model3D buffer: %s", reason);
  vModArrayResetEmpty();
  return -1;
}

}  // namespace

// Writes the records twice, because a block's offset is known only when the block is written. The
// first pass takes up the space, the blocks follow, and the second pass overwrites the records
// with the offsets filled in.
int32 vModWriteModels(plat::File* file) {
  Model3D* models = vModModels.models;
  const int32 capacity = models ? vModModels.capacity : 0;
  bool ok = file != nullptr;
  std::vector<u8> bytes;
  // Without an array the header still goes out as 0, 0, -1, which vModReadModels accepts as an
  // empty section.
  plat::AppendU32LE(&bytes, uint32(capacity));
  plat::AppendU32LE(&bytes, uint32(models ? vModModels.used : 0));
  plat::AppendS32LE(&bytes, models ? vModModels.freeHead : -1);
  if (!ok || !Write(file, bytes)) {
    qERR(QERR_ERROR, "Error writing model3d buffer.");
    ok = false;
  }
  if (capacity == 0 || !file) return 0;

  auto writeRecords = [&] {
    bytes.clear();
    for (int32 i = 0; i < capacity; i++) PutRecord(&bytes, models[i]);
    return Write(file, bytes);
  };
  // For a section at the start of a file this is 12, and with 3 records the first block lands at
  // 12 + 3 x 88 = 276.
  const int64_t recordsAt = plat::FileTell(file);
  if (!writeRecords()) ok = false;
  for (int32 i = 0; ok && i < capacity; i++) {
    bytes.clear();
    PutBlock(&bytes, models[i]);
    // Free records end up here too, so their link keeps the next free index and the free list is
    // stored intact.
    if (bytes.empty()) continue;
    const int64_t blockAt = plat::FileTell(file);
    if (!Write(file, bytes)) {
      ok = false;
      break;
    }
    // The offset counts from the start of the file, not of the section. It is put into the live
    // record, so the link of a model in use changes in memory as well.
    models[i].link = int32(blockAt);
  }
  // The records again, now holding the block offsets.
  const int64_t end = plat::FileTell(file);
  // The last seek returns to the end of the blocks, so whatever is written next does not land on
  // them.
  if (recordsAt < 0 || !plat::FileSeek(file, recordsAt) || !writeRecords() || !plat::FileSeek(file, end))
    ok = false;
  if (!ok) {
    qERR(QERR_ERROR, "Error writing model3d buffer.");
    return 0;
  }
  return capacity;
}

int32 vModReadModels(plat::File* file) {
  uint32 capacity, used;
  int32 freeHead;
  if (!ReadHeader(file, &capacity, &used, &freeHead)) return -1;
  if (capacity == 0) return 0;
  if (vModModels.models && vModModels.used != 0) {
    qERR(QERR_ERROR, "Error reading Vexal Model3D buffer: the model array still holds models.");
    return -1;
  }
  std::vector<u8> buf;
  // The limit is 24403223 records, which keeps the byte size within 31 bits. It must be tested
  // before the conversion to int32 below, where a huge capacity would turn negative.
  if (capacity > uint32(INT32_MAX / VMOD_MODEL_RECORD_SIZE) ||
      !ReadBytes(file, &buf, int64_t(capacity) * VMOD_MODEL_RECORD_SIZE)) {
    qERR(QERR_ERROR, "Error reading Vexal Model3D buffer data.");
    return -1;
  }
  const int32 c = int32(capacity);
  // A head of -1 is valid and means that no record is free.
  if (used > capacity || freeHead < -1 || freeHead >= c) {
    qERR(QERR_ERROR, "Error reading Vexal Model3D buffer: bad used count or free-list head.");
    return -1;
  }
  // The array pointer is fetched after this call, since making room can move the array.
  if (!vModArrayReserveEmpty(c)) return -1;
  Model3D* models = vModModels.models;
  const int32 extra = vModModels.capacity;  // may exceed c: those records stay free
  for (int32 i = 0; i < c; i++) models[i] = GetRecord(buf.data() + size_t(i) * VMOD_MODEL_RECORD_SIZE);

  // The stored free list: inside the section, no record twice, and it must account for every
  // record the used count does not.
  std::vector<bool> isFree(size_t(c), false);
  int32 freeCount = 0, last = -1;
  // Each index is marked when visited and refused the second time, so the walk ends after at most
  // c steps. With capacity 4, head 2 and links 2 to 0 to -1, freeCount becomes 2, last becomes 0
  // and the used count must be 2.
  for (int32 i = freeHead; i != -1; i = models[i].link) {
    if (i < 0 || i >= c || isFree[size_t(i)]) return Refuse("the free list leaves the section or loops");
    isFree[size_t(i)] = true;
    freeCount++;
    last = i;
  }
  if (uint32(c - freeCount) != used) return Refuse("the used count does not match the free list");
  const int64_t fileSize = plat::FileSize(file);
  // All records are checked before the first block is read, so a bad record late in the section is
  // found before any model data is allocated.
  for (int32 i = 0; i < c; i++) {
    const Model3D& m = models[i];
    if (isFree[size_t(i)]) {
      // The blocks of free records are never read, so a count here would stand over a null array.
      if (HasBlock(m) || m.refCount != 0) return Refuse("a free record holds data");
      continue;
    }
    if (const char* why = CheckCounts(m)) return Refuse(why);
    if (HasBlock(m) && (m.link < 0 || m.link >= fileSize))
      return Refuse("a data block offset lies outside the file");
  }
  // There is no seek to link here: the writer puts the blocks in index order directly behind the
  // records, so reading on from the current position meets them in turn. The offsets serve
  // vModReadModelByIndex.
  for (int32 i = 0; i < c; i++) {
    Model3D* m = &models[i];
    if (isFree[size_t(i)]) continue;
    const int32 link = m->link;
    if (HasBlock(*m)) {
      if (const char* why = ReadBlock(file, m)) return Refuse(why);
    }
    m->link = link;
  }
  // Records beyond the stored capacity join the end of the free list.
  if (extra > c) {
    // With 4 stored records in an array of 6, the last free record is linked to record 4. If the
    // stored list was empty, record 4 becomes the head instead.
    if (last >= 0) {
      models[last].link = c;
    } else {
      freeHead = c;
    }
  }
  // The used count and head are set last, after every block has been read without a fault.
  vModArraySetState(int32(used), freeHead);
  return c;
}

// Goes straight to one record and then, through its link, to its block, without reading the other
// models. All checks on the record come before an array record is taken, so those returns have
// nothing to undo.
Model3D* vModReadModelByIndex(plat::File* file, int32 index) {
  uint32 capacity, used;
  int32 freeHead;
  if (!ReadHeader(file, &capacity, &used, &freeHead)) return nullptr;
  if (capacity == 0 || index < 0 || uint32(index) >= capacity) return nullptr;
  u8 rec[VMOD_MODEL_RECORD_SIZE];
  // The file stands behind the header here: index 2 of a section at the start of the file lies at
  // 12 + 2 x 88 = 188.
  const int64_t at = plat::FileTell(file) + int64_t(index) * VMOD_MODEL_RECORD_SIZE;
  if (at < 0 || !plat::FileSeek(file, at) || !plat::FileReadExact(file, rec, sizeof rec)) {
    qERR(QERR_ERROR, "Error reading Vexal Model3D buffer data.");
    return nullptr;
  }
  const Model3D stored = GetRecord(rec);
  if (const char* why = CheckCounts(stored)) {
    qERR(QERR_ERROR, "Error reading Vexal Model3D buffer: %s", why);
    return nullptr;
  }
  if (HasBlock(stored) && (stored.link < 0 || !plat::FileSeek(file, stored.link))) {
    qERR(QERR_ERROR, "Error reading Vexal Model3D buffer: a data block offset lies outside the file");
    return nullptr;
  }
  Model3D* model = vModNewModel();
  if (!model) return nullptr;
  // The stored link is a file offset, or a free-list index of the saved array, and means nothing
  // in this one. The record's own value is kept across the assignment, which overwrites every
  // field.
  const int32 link = model->link;
  *model = stored;
  model->link = link;
  if (HasBlock(stored)) {
    if (const char* why = ReadBlock(file, model)) {
      qERR(QERR_ERROR, "%s", why);
      // The reference count was copied from the file, but nobody holds this new model yet, so it
      // is cleared before the record and the arrays read so far are given back.
      model->refCount = 0;
      vModFreeModel(model);
      return nullptr;
    }
  }
  return model;
}
