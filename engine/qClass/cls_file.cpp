// World database files: writing, reading and reloading single models of the node graph.

#include "qClass/cls_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/fs/fs.h"
#include "qClass/cls_camera.h"
#include "qClass/cls_internal.h"
#include "qClass/cls_light.h"
#include "qClass/cls_object3d.h"
#include "qClass/cls_qbd.h"
#include "qClass/cls_seq.h"
#include "qClass/cls_window.h"
#include "qClass/cls_world.h"
#include "qImage/qimg_texture.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"

namespace {

// ---- Field packing: one description of each record serves the writer and the reader ----

class Out {
 public:
  // Least significant byte first, whatever the host's byte order: 0x01020304 goes out as 04 03 02
  // 01, and In reverses it. Parameters are const references while In takes plain ones, so one
  // field template compiles against both classes.
  void u32(const uint32& v) {
    const u8 b[4] = {u8(v), u8(v >> 8), u8(v >> 16), u8(v >> 24)};
    bytes_.insert(bytes_.end(), b, b + 4);
  }
  void i32(const int32& v) { u32(uint32(v)); }
  // The bit pattern is copied, not a rounded text or integer form, so a value comes back bit for
  // bit.
  void f32(const float& v) {
    uint32 bits;
    std::memcpy(&bits, &v, 4);
    u32(bits);
  }
  void i16(const int16& v) {
    bytes_.push_back(u8(uint16(v)));
    bytes_.push_back(u8(uint16(v) >> 8));
  }
  void byte(const u8& v) { bytes_.push_back(v); }
  void raw(const void* p, size_t n) {
    const u8* b = static_cast<const u8*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
  }
  // A pointer means nothing in a file. Four zero bytes hold its place whatever the host's pointer
  // size.
  void handle() { u32(0); }
  void pad(size_t n) { bytes_.insert(bytes_.end(), n, u8(0)); }
  const std::vector<u8>& bytes() const { return bytes_; }
  size_t size() const { return bytes_.size(); }

 private:
  std::vector<u8> bytes_;
};

// Reads from a block the caller has checked is as long as the record.
class In {
 public:
  // Keeps a bare pointer into the caller's buffer, which must outlive the In; each read moves it
  // on by the size of the field.
  explicit In(const u8* p) : p_(p) {}
  void u32(uint32& v) {
    v = uint32(p_[0]) | uint32(p_[1]) << 8 | uint32(p_[2]) << 16 | uint32(p_[3]) << 24;
    p_ += 4;
  }
  void i32(int32& v) {
    uint32 u;
    u32(u);
    v = int32(u);
  }
  void f32(float& v) {
    uint32 u;
    u32(u);
    std::memcpy(&v, &u, 4);
  }
  void i16(int16& v) {
    // The bytes are joined as an int and cut to 16 bits before the sign returns: FF FF gives
    // 65535, then -1.
    v = int16(uint16(p_[0] | p_[1] << 8));
    p_ += 2;
  }
  void byte(u8& v) { v = *p_++; }
  void raw(void* p, size_t n) {
    std::memcpy(p, p_, n);
    p_ += n;
  }
  // Leaves the target field alone, so a struct must be zeroed before it is read or its pointers
  // would hold garbage.
  void handle() { p_ += 4; }
  void pad(size_t n) { p_ += n; }

 private:
  const u8* p_;
};

// With Out the values are read, with In they are overwritten. The order of calls in the record
// templates below is therefore the file layout: moving, adding or dropping one changes the format
// for both sides.
template <class IO>
void Floats(IO& io, float* f, int32 n) {
  for (int32 i = 0; i < n; i++) io.f32(f[i]);
}
template <class IO>
void V3(IO& io, Vec3& v) {
  io.f32(v.x);
  io.f32(v.y);
  io.f32(v.z);
}
template <class IO>
void Box(IO& io, qMthBox& b) {
  V3(io, b.a);
  V3(io, b.b);
}
template <class IO>
void Mat(IO& io, Matrix3x4& m) {
  Floats(io, m.m, 12);
}

// The 196-byte node record; pointer fields are handled by the caller.
template <class IO>
void NodeFields(IO& io, vwNode& n, int32& modelIndex) {
  io.raw(n.description, vwNODE_DESCRIPTION_SIZE);
  io.u32(n.flags);
  io.u32(n.appMask);
  io.u32(n.changedMask);
  io.byte(n.zoneID);
  io.pad(3);
  io.i32(n.classType);
  io.handle();  // classData
  // The graphics pointer travels as an index into the model table, -1 for no model; the writer
  // passes it in and the reader gets it out through the same reference. ReloadGraphics reads this
  // field alone at a fixed offset, so the fields in front of it must not change size.
  io.i32(modelIndex);
  io.handle();  // environmentData
  io.i32(n.actionPriority);
  io.handle();  // action: no callback survives a file
  io.i32(n.cellColumn);
  io.i32(n.cellRow);
  // The record holds just the two link counts; the index lists follow later, in the node's own
  // data.
  io.i32(n.parentCount);
  io.handle();
  io.i32(n.childCount);
  io.handle();
  V3(io, n.sphereCentre);
  io.f32(n.sphereRadius);
  Box(io, n.bbox);
  Box(io, n.graphicsBBox);
  Box(io, n.childrenBBox);
  io.handle();  // hitRecord
  // In a free slot the low bits link to the next free slot; in a slot with stored data the writer
  // puts the data's offset there.
  io.u32(n.slotWord);
}

template <class IO>
void Object3DFields(IO& io, vwObject3DData& d) {
  io.u32(d.flags);
  io.f32(d.opacity);
  Floats(io, d.tintColor, 3);
  io.f32(d.tintFactor);
  V3(io, d.rotate);
  V3(io, d.scale);
  Mat(io, d.localMatrix);
  Mat(io, d.worldMatrix);
}

template <class IO>
void LODFields(IO& io, vwLODData& d) {
  io.i32(d.mode);
  io.f32(d.nearSquared);
  io.f32(d.far);
  io.f32(d.farSquared);
  Floats(io, d.scaleFadeDistance, 3);
  Floats(io, d.scaleFadeOn, 3);
  Floats(io, d.scaleFadeStart, 3);
  Floats(io, d.opacityFade, 4);
  io.i32(d.uniformScale);
  io.i32(d.fadeOn);
  io.f32(d.fadeDistanceSquared);
}

template <class IO>
void WorldFields(IO& io, vwWorldData& d) {
  io.u32(d.envChanged);
  io.i32(d.refreshCount);
  io.i32(d.refreshCapacity);
  io.handle();
  io.i32(d.fogState);
  Floats(io, d.fogColor, 3);
  io.f32(d.fogNear);
  io.f32(d.fogFar);
  io.f32(d.fogAltitudeHigh);
  io.f32(d.fogAltitudeLow);
  io.f32(d.fogDensity);
  io.f32(d.originX);
  io.f32(d.originZ);
  io.f32(d.extentX);
  io.f32(d.extentZ);
  io.f32(d.limitX);
  io.f32(d.limitZ);
  io.i32(d.maxDECFeatures);
  io.i32(d.virtualPartition);
  io.f32(d.cellSizeX);
  io.f32(d.cellSizeZ);
  io.f32(d.halfCellX);
  io.f32(d.halfCellZ);
  io.f32(d.invCellX);
  io.f32(d.invCellZ);
  io.f32(d.halfDiagonal);
  io.f32(d.toleranceX);
  io.f32(d.toleranceZ);
  io.i32(d.columns);
  io.i32(d.rows);
  io.handle();
  Floats(io, d.three, 3);
  io.i32(d.lightCount);
  io.handle();
  io.handle();
  io.i32(d.soundCount);
  io.handle();
  io.handle();
  io.i32(d.cellsShared);
}

template <class IO>
void CellFields(IO& io, vwAreaPartition& c) {
  io.u32(c.flags);
  io.i32(c.visibilityMask);
  io.f32(c.cellX);
  io.f32(c.cellZ);
  Box(io, c.box);
  V3(io, c.sphereCentre);
  io.f32(c.sphereRadius);
  io.byte(c.byte);
  io.byte(c.decFeatureCount);
  // Stored as int16, so one cell lists at most 32767 nodes; their indexes follow the cell record.
  io.i16(c.nodeCount);
  io.handle();
}

template <class IO>
void WindowFields(IO& io, vwWindowData& d) {
  io.i32(d.originX);
  io.i32(d.originY);
  io.i32(d.width);
  io.i32(d.height);
  // The whole polygon array is stored whatever polygonCount says, which keeps the record at one
  // size.
  for (vwClearPolygon& p : d.clearPolygons) {
    for (Vec3& v : p.vertices) V3(io, v);
    io.u32(p.vertexCount);
  }
  io.u32(d.polygonCount);
  io.i32(d.bufferIndex);
  io.handle();
  io.i32(d.bufferWidth);
  io.i32(d.bufferHeight);
  io.i32(d.bufferDepth);
}

template <class IO>
void DisplayFields(IO& io, vwDisplayData& d) {
  io.i32(d.originX);
  io.i32(d.originY);
  io.i32(d.width);
  io.i32(d.height);
  Floats(io, d.clearColor, 3);
}

template <class IO>
void LightFields(IO& io, vwLightData& d) {
  io.i32(d.changed);
  io.i32(d.rangeLimited);
  V3(io, d.orientation);
  V3(io, d.translate);
  V3(io, d.worldOrientation);
  V3(io, d.worldPosition);
  Mat(io, d.matrix);
  V3(io, d.worldPositionCopy);
  Floats(io, d.space, 3);
  V3(io, d.viewPosition);
  V3(io, d.worldDirection);
  V3(io, d.viewDirection);
  io.f32(d.diffuse);
  io.f32(d.ambient);
  Floats(io, d.color, 3);
  io.i32(d.directional);
  io.i32(d.directedSource);
  io.i32(d.pointSource);
  io.i32(d.saturated);
  io.i32(d.affectsModels);
  io.f32(d.range1);
  io.f32(d.range2);
  io.f32(d.range2Squared);
  io.f32(d.inverseRangeSpan);
  io.i32(d.worldCount);
  io.handle();
}

template <class IO>
void SoundFields(IO& io, vwSoundData& d) {
  io.handle();  // sound: looked up again by name only
  io.handle();  // voice
  io.raw(d.name, sizeof d.name);
  io.u32(d.flags);
  V3(io, d.offset);
  V3(io, d.worldPosition);
  Mat(io, d.matrix);
  io.i32(d.word);
  Floats(io, d.ranges, 4);
  io.i32(d.worldCount);
  io.handle();
}

// The camera's four node words are node indexes, written and read by the caller.
template <class IO>
void CameraFields(IO& io, vwCameraData& d) {
  io.u32(d.flags);
  V3(io, d.translate);
  V3(io, d.rotate);
  V3(io, d.worldPosition);
  V3(io, d.worldAngles);
  Mat(io, d.worldMatrix);
  V3(io, d.viewDirection);
  Mat(io, d.localMatrix);
  io.f32(d.nearClip);
  io.f32(d.farClip);
  V3(io, d.nearPoint);
  V3(io, d.farPoint);
  io.f32(d.lodMultiplier);
  io.f32(d.lodFactor);
  Floats(io, d.zoom, 2);
  Floats(io, d.fov, 2);
  Floats(io, d.effectiveFov, 2);
  Floats(io, d.halfFov, 2);
  io.i32(d.frustumDirty);
  V3(io, d.eye);
  for (Vec3& v : d.farCorners) V3(io, v);
  io.i32(d.planesDirty);
  for (Vec3& v : d.viewPlanes) V3(io, v);
  io.i32(d.changed);
  for (Vec3& v : d.worldPlanes) V3(io, v);
  io.raw(d.reserved1, sizeof d.reserved1);
  Floats(io, d.projection, 2);
  io.raw(d.reserved2, sizeof d.reserved2);
  io.i32(d.zonesOn);
  io.byte(d.zones.count);
  io.raw(d.zones.ids, sizeof d.zones.ids);
}

// Stored record size of each class (0: nothing stored).
int32 RecordSize(int32 classType) {
  // The reader allocates this many bytes and runs the matching field template over them without
  // bounds checks, so a template that grows needs its size raised too. The camera's size includes
  // the 16 bytes of its four node indexes. Plain nodes and unlisted classes fall to 0.
  switch (classType) {
    case vwCLASS_CAMERA:
      return vCLS_CAMERA_RECORD_SIZE;
    case vwCLASS_WORLD:
      return vCLS_WORLD_RECORD_SIZE;
    case vwCLASS_WINDOW:
      return vCLS_WINDOW_RECORD_SIZE;
    case vwCLASS_DISPLAY:
      return vCLS_DISPLAY_RECORD_SIZE;
    case vwCLASS_OBJECT3D:
      return vCLS_OBJECT3D_RECORD_SIZE;
    case vwCLASS_LOD:
      return vCLS_LOD_RECORD_SIZE;
    case vwCLASS_LIGHT:
      return vCLS_LIGHT_RECORD_SIZE;
    case vwCLASS_SOUND:
      return vCLS_SOUND_RECORD_SIZE;
    default:
      return 0;
  }
}

// The classes whose nodes the file stores (plain nodes only with links).
bool ClassIsStored(int32 classType) { return classType == vwCLASS_PLAIN || RecordSize(classType) > 0; }

// Used in messages; an unlisted class gives an empty string, not null, so the result can be joined
// to other text directly.
const char* ClassName(int32 classType) {
  switch (classType) {
    case vwCLASS_CAMERA:
      return "camera";
    case vwCLASS_WORLD:
      return "world";
    case vwCLASS_WINDOW:
      return "window";
    case vwCLASS_DISPLAY:
      return "display";
    case vwCLASS_OBJECT3D:
      return "object3d";
    case vwCLASS_LOD:
      return "lod";
    case vwCLASS_LIGHT:
      return "light";
    case vwCLASS_SOUND:
      return "sound";
    default:
      return "";
  }
}

// Nine 32-bit words, 36 bytes when packed. Offsets count from the start of the file. nodeCount is
// the capacity of the node array with its free slots, and freeSlot is the head of the chain of
// free slots.
struct Header {
  uint32 magic, version, textureCount, textureOffset, materialOffset, modelOffset, nodeCount, freeSlot,
      nodeOffset;
};

// The order must match the list in ReadHeader. vClsWriteFile calls this twice, the first time with
// zeros to hold the place.
void PutHeader(Out* out, const Header& h) {
  for (uint32 v : {h.magic, h.version, h.textureCount, h.textureOffset, h.materialOffset, h.modelOffset,
                   h.nodeCount, h.freeSlot, h.nodeOffset}) {
    out->u32(v);
  }
}

bool WriteAll(plat::File* file, const Out& out) {
  // Compared as int64_t, so a short count and a negative result both read as failure.
  return plat::FileWrite(file, out.bytes().data(), out.size()) == int64_t(out.size());
}

// ---- Writing ----

void PutIndexes(Out* out, vwNode* const* nodes, int32 count) {
  // Nodes are stored as slot numbers of the node array. The reader can resolve them because it
  // puts each record back into the slot it came from.
  for (int32 i = 0; i < count; i++) out->i32(vClsNodeToIndex(nodes[i]));
}

// The node's data: class record and class lists, then parent and child indexes. 1 when
// anything was written, 0 when nothing is stored for the node, -1 on a failed write.
int32 WriteNode(vwNode* node, plat::File* file) {
  const int32 type = node->classType;
  if (!ClassIsStored(type)) {
    qERR(QERR_WARNING, "vClsWriteNode(): Unrecognized node class type:\n  node = %s class_type = %d\n",
         node->description, type);
    return 0;
  }
  // Nothing is written here, so the reader must come to the same decision: it does so from the
  // class and counts in the node record, and there such a slot turns into a free one.
  if (type == vwCLASS_PLAIN && node->parentCount == 0 && node->childCount == 0) return 0;
  Out rec;
  if (type != vwCLASS_PLAIN && !node->classData) {
    // A node without its record cannot be read back as its class; it is stored as a plain node.
    qERR(QERR_WARNING, "Node %s of class %d has no class data; stored without it.", node->description, type);
  }
  void* data = node->classData;
  switch (data ? type : vwCLASS_PLAIN) {
    case vwCLASS_CAMERA: {
      // A copy, because the field templates take a mutable reference for the reading side; the
      // live record stays out of their reach.
      vwCameraData d = *static_cast<vwCameraData*>(data);
      // These four indexes stand in front of the rest of the camera record; ReadNode takes them
      // off first.
      for (vwNode* n : {d.world, d.window, d.horizon, d.horizonXZ}) rec.i32(vClsNodeToIndex(n));
      CameraFields(rec, d);
      break;
    }
    case vwCLASS_WORLD: {
      vwWorldData d = *static_cast<vwWorldData*>(data);
      WorldFields(rec, d);
      // Lights before sounds, the order in which ReadWorld takes them back; both counts are in the
      // record packed just before.
      PutIndexes(&rec, d.lights, d.lightCount);
      PutIndexes(&rec, d.sounds, d.soundCount);
      break;
    }
    case vwCLASS_WINDOW: {
      vwWindowData d = *static_cast<vwWindowData*>(data);
      WindowFields(rec, d);
      break;
    }
    case vwCLASS_DISPLAY: {
      vwDisplayData d = *static_cast<vwDisplayData*>(data);
      DisplayFields(rec, d);
      break;
    }
    case vwCLASS_OBJECT3D: {
      vwObject3DData d = *static_cast<vwObject3DData*>(data);
      Object3DFields(rec, d);
      break;
    }
    case vwCLASS_LOD: {
      vwLODData d = *static_cast<vwLODData*>(data);
      LODFields(rec, d);
      break;
    }
    case vwCLASS_LIGHT: {
      vwLightData d = *static_cast<vwLightData*>(data);
      LightFields(rec, d);
      PutIndexes(&rec, d.worlds, d.worldCount);
      break;
    }
    case vwCLASS_SOUND: {
      qERR(QERR_WARNING, "Writing sound node data: Must complete software.");
      vwSoundData d = *static_cast<vwSoundData*>(data);
      SoundFields(rec, d);
      PutIndexes(&rec, d.worlds, d.worldCount);
      break;
    }
    default:
      break;
  }
  if (rec.size() > 0 && !WriteAll(file, rec)) {
    qERR(QERR_ERROR, "Error writing node %s data.", ClassName(type));
    return -1;
  }
  if (type == vwCLASS_WORLD && data) {
    const auto* w = static_cast<const vwWorldData*>(data);
    // Cells go row by row, and each record is followed at once by its node indexes, since the
    // reader learns the length of that list from the record.
    for (int32 r = 0; w->cells && r < w->rows; r++) {
      for (int32 c = 0; c < w->columns; c++) {
        vwAreaPartition cell = w->cells[r][c];
        Out out;
        CellFields(out, cell);
        PutIndexes(&out, cell.nodes, cell.nodeCount);
        if (!WriteAll(file, out)) {
          qERR(QERR_ERROR, "Error writing world area partition data.");
          return -1;
        }
      }
    }
  }
  // Links come last, parents before children. Their lengths are the counts in the node array,
  // which the reader has decoded long before it gets here.
  Out links;
  PutIndexes(&links, node->parents, node->parentCount);
  PutIndexes(&links, node->children, node->childCount);
  if (links.size() > 0 && !WriteAll(file, links)) qERR(QERR_ERROR, "Error writing node data.");
  return 1;
}

// The node array, then each node's data; the array is written again with the data offsets in
// its slot words. The capacity, or 0 when a write failed.
int32 WriteNodeSection(plat::File* file) {
  // The whole array is stored, free slots too, because node indexes are slot numbers: leaving out
  // a free slot would shift each node behind it.
  const int32 capacity = vwNodeArrayCapacity();
  if (capacity == 0) return 0;
  vwNode* array = vwNodeArrayGet();
  std::vector<uint32> slotWords(static_cast<size_t>(capacity));
  // Starts as a copy of the live words, so free slots carry their link to the next free slot into
  // the file, where Finish follows it. The changes made below stay in this vector and do not reach
  // the live nodes.
  for (int32 i = 0; i < capacity; i++) slotWords[size_t(i)] = array[i].slotWord;
  const int64_t at = plat::FileTell(file);
  // Runs twice at the same file position. The captures are by reference, so the second run picks
  // up the slot words changed in between; both write the same number of bytes, so the second
  // covers the first exactly.
  auto putArray = [&]() {
    Out out;
    for (int32 i = 0; i < capacity; i++) {
      vwNode copy = array[i];
      copy.slotWord = slotWords[size_t(i)];
      int32 model = vModModelToIndex(copy.graphics);
      // Whatever pointer an unused slot still holds, the slot is stored as showing no model.
      if (!vwNodeIsInUse(&array[i])) model = -1;
      NodeFields(out, copy, model);
    }
    return WriteAll(file, out);
  };
  if (at < 0 || !putArray()) {
    qERR(QERR_ERROR, "Error writing node data.");
    return 0;
  }
  for (int32 i = 0; i < capacity; i++) {
    vwNode* node = &array[i];
    if (!vwNodeIsInUse(node)) continue;
    // Start of this node's data. Cut to 24 bits, an offset of 0x1002000 is kept as 0x002000,
    // beside the upper bits of the live slot word.
    const int64_t pos = plat::FileTell(file);
    const int32 wrote = WriteNode(node, file);
    if (wrote < 0) return 0;
    // The offset is informative only (the reader reads the data in order): kept in 24 bits.
    if (wrote > 0)
      slotWords[size_t(i)] = (node->slotWord & ~vwSLOT_NEXT_MASK) | (uint32(pos) & vwSLOT_NEXT_MASK);
  }
  const int64_t end = plat::FileTell(file);
  // Goes back over the first copy of the array, then returns to the end of the node data, where
  // the position stood before.
  if (!plat::FileSeek(file, at) || !putArray() || !plat::FileSeek(file, end)) {
    qERR(QERR_ERROR, "Error writing node data.");
    return 0;
  }
  return capacity;
}

// ---- Reading ----

bool ReadHeader(plat::File* file, Header* h) {
  u8 b[vCLS_QBD_HEADER_SIZE];
  if (!plat::FileReadExact(file, b, sizeof b)) {
    qERR(QERR_ERROR, "Error reading Vexal header data.");
    return false;
  }
  In in(b);
  // Same order as PutHeader. Counts and offsets are just decoded here; testing them falls to the
  // code that uses them.
  for (uint32* v : {&h->magic, &h->version, &h->textureCount, &h->textureOffset, &h->materialOffset,
                    &h->modelOffset, &h->nodeCount, &h->freeSlot, &h->nodeOffset}) {
    in.u32(*v);
  }
  // Magic before version, since the version word means nothing in a file of another kind.
  if (h->magic != vCLS_QBD_MAGIC) {
    qERR(QERR_ERROR, "Error reading Vexal header data; incompatible file type");
    return false;
  }
  if (h->version != vCLS_QBD_VERSION) {
    qERR(QERR_ERROR, "Error reading Vexal header data; incompatible file version");
    return false;
  }
  return true;
}

int32 CapacityFor(int32 count) {
  // 0 and 1 give 1, 3 gives 4, 4 stays 4 and 5 gives 8.
  int32 cap = 1;
  while (cap < count) cap <<= 1;
  return cap;
}

// Pointer arrays get the capacity the scene graph's append expects (next power of two).
template <class T>
T* AllocArray(int32 count) {
  // Null stands both for an empty list and for failed memory, so callers rule out a count of 0
  // first. Spare entries are zero: five pointers get an array of eight, the last three null.
  return count > 0 ? static_cast<T*>(std::calloc(size_t(CapacityFor(count)), sizeof(T))) : nullptr;
}

// Why a node section was refused.
struct Refused {
  // Completes the one error line that Run reports.
  std::string why;
};

// Rebuilds the node array in four steps: the node records, then each stored node's data in slot
// order, then a check of the links, then the free chain, the lists and the class settings. Each
// step may throw Refused, which Run turns into Clear and -1. State piles up in the members along
// the way, so one object serves one Run.
class NodeSectionReader {
 public:
  NodeSectionReader(plat::File* file, int32 count, int32 modelCount)
      : file_(file), count_(count), modelCount_(modelCount) {}

  // 0, or -1 (reported) with the node array left empty.
  int32 Run(uint32 freeSlot) {
    try {
      ReadRecords();
      for (int32 i = 0; i < count_; i++) {
        // Data blocks carry no node number, so the reader must use up exactly the blocks the
        // writer produced, in slot order. One slot too many or too few would misread what follows.
        if (state_[size_t(i)] == kLinked) ReadNode(&array_[i]);
      }
      // Runs once the link lists are complete and before Finish registers nodes. Finish itself
      // refuses only before it registers the first one, so Clear has no registration to undo.
      CheckLinks();
      Finish(freeSlot);
    } catch (const Refused& r) {
      qERR(QERR_ERROR, "Error reading Vexal node data: %s", r.why.c_str());
      Clear();
      return -1;
    }
    return 0;
  }

 private:
  // kFree also covers the file's unlinked plain nodes, whose slots go back to the free chain.
  // kLinked slots are those with data in the file.
  enum SlotState : u8 { kFree, kLinked, kBare };  // kBare: a node of a class that is not stored

  [[noreturn]] static void Refuse(const std::string& why) { throw Refused{why}; }

  // The size is held against the rest of the file before anything is read, and a negative size is
  // refused too. On return the buffer is completely filled.
  void Read(void* buffer, int64_t size, const char* what) {
    if (size < 0 || size > plat::FileRemaining(file_) || !plat::FileReadExact(file_, buffer, size_t(size))) {
      Refuse(std::string("short read of ") + what);
    }
  }

  std::vector<int32> ReadIndexes(int32 count, const char* what) {
    // The count comes from the file, so it is tested before memory is requested. The product is
    // taken in 64 bits: 0x40000000 entries need 4 GiB, more than 32 bits can express.
    if (count < 0 || int64_t(count) * 4 > plat::FileRemaining(file_)) {
      Refuse(std::string("a count of ") + std::to_string(count) + " " + what + " exceeds the file");
    }
    std::vector<u8> bytes(size_t(count) * 4);
    Read(bytes.data(), int64_t(bytes.size()), what);
    std::vector<int32> out(static_cast<size_t>(count));
    In in(bytes.data());
    for (int32& v : out) in.i32(v);
    return out;
  }

  // A node index of the file: null for -1 when allowed; refused outside the array. wanted >= 0
  // also requires a stored node of that class; otherwise a slot that holds no stored node gives
  // null (the link is dropped: the writer stores no links of such nodes).
  vwNode* Resolve(int32 index, int32 wanted, bool noneAllowed) {
    if (index == -1 && noneAllowed) return nullptr;
    if (index < 0 || index >= count_) Refuse("node index " + std::to_string(index) + " outside the array");
    vwNode* node = &array_[index];
    if (wanted >= 0) {
      // ReadRecords has settled state and class of each slot, so a link may name a node whose own
      // data comes later in the file. That node's classData can still be null at this moment.
      if (state_[size_t(index)] != kLinked || node->classType != wanted) {
        Refuse("node index " + std::to_string(index) + " is not a " + ClassName(wanted) + " node");
      }
      return node;
    }
    // A link to a kBare or kFree slot ends here as null; ReadList then leaves it out, and a camera
    // field stays null.
    return state_[size_t(index)] == kLinked ? node : nullptr;
  }

  // Reads a list of node indexes into an array of the scene graph's capacity rule; links to
  // slots without a stored node are dropped.
  vwNode** ReadList(int32 stored, int32 wanted, int32* count, const char* what) {
    const std::vector<int32> indexes = ReadIndexes(stored, what);
    std::vector<vwNode*> nodes;
    for (int32 index : indexes) {
      if (vwNode* n = Resolve(index, wanted, false)) nodes.push_back(n);
    }
    *count = 0;
    if (nodes.empty()) return nullptr;
    // Sized by the links kept, not by those stored: of six stored with one dropped, five remain
    // and the array has room for eight.
    auto** out = AllocArray<vwNode*>(int32(nodes.size()));
    if (!out) Refuse("out of memory");
    std::copy(nodes.begin(), nodes.end(), out);
    *count = int32(nodes.size());
    return out;
  }

  void ReadRecords() {
    // Comes first, so a file that is too short is turned away before the present node array is
    // resized or cleared.
    if (int64_t(count_) * vCLS_NODE_RECORD_SIZE > plat::FileRemaining(file_)) {
      Refuse(std::to_string(count_) + " node records exceed the file");
    }
    if (vwNodeArrayCapacity() == 0) {
      if (vwNodeArraySetSize(count_) != 0 || vwNodeArrayInit() != 0) Refuse("no node array");
    } else if (vwNodeArrayGrow(count_) != 0) {
      Refuse("the node array cannot hold " + std::to_string(count_) + " nodes");
    }
    array_ = vwNodeArrayGet();
    // May exceed count_. Slots from count_ on hold no node of the file and join the free chain in
    // Finish.
    capacity_ = vwNodeArrayCapacity();
    vwListModuleReset();  // no node is in use: the lists hold nothing but stale entries
    for (int32 i = 0; i < capacity_; i++) {
      // Must come before the records are decoded: NodeFields skips the pointer fields, and Clear
      // later frees whatever pointers it finds in a slot.
      std::memset(static_cast<void*>(&array_[i]), 0, sizeof(vwNode));
      *vwNodeSideOf(&array_[i]) = vwNodeSide{};
    }
    state_.assign(size_t(capacity_), kFree);
    parentCounts_.assign(size_t(count_), 0);
    childCounts_.assign(size_t(count_), 0);
    modelFree_.assign(size_t(std::max(modelCount_, 0)), false);
    if (modelCount_ > 0) {
      // Free model records must not be shown.
      int32 at = vModModels.freeHead;
      // Follows the free list of the model table. An index outside the models ends the walk, and
      // the step limit ends it when the list runs in a circle.
      for (int32 steps = 0; at >= 0 && at < modelCount_ && steps < modelCount_; steps++) {
        modelFree_[size_t(at)] = true;
        at = vModModels.models[at].link;
      }
    }

    std::vector<u8> block(size_t(count_) * vCLS_NODE_RECORD_SIZE);
    Read(block.data(), int64_t(block.size()), "the node array");
    for (int32 i = 0; i < count_; i++) {
      vwNode& node = array_[i];
      int32 model = -1;
      In in(&block[size_t(i) * vCLS_NODE_RECORD_SIZE]);
      NodeFields(in, node, model);
      // The bytes come raw from the file and may lack a terminator, yet the messages below print
      // them as a string.
      node.description[vwNODE_DESCRIPTION_SIZE - 1] = '\0';
      node.flags &= ~vwNF_ON_DIRTY_LIST;  // the dirty list starts empty
      parentCounts_[size_t(i)] = node.parentCount;
      childCounts_[size_t(i)] = node.childCount;
      // The file's counts wait in the two vectors. Until ReadList has filled the arrays the node
      // must say 0, because its parents and children pointers are null.
      node.parentCount = node.childCount = 0;
      // Tested before the class decides how many bytes are read for the node.
      if (node.classType < 0 || node.classType >= vwCLASS_COUNT) {
        Refuse("node " + std::to_string(i) + " has class type " + std::to_string(node.classType));
      }
      if (parentCounts_[size_t(i)] < 0 || childCounts_[size_t(i)] < 0) {
        Refuse("node " + std::to_string(i) + " has a negative link count");
      }
      if (!ClassIsStored(node.classType)) {
        // The writer stores nothing of these, not even their links: a plain node keeps the slot.
        qERR(QERR_WARNING, "vClsReadNode(): Unrecognized node class type:\n  node = %s class_type = %d\n",
             node.description, node.classType);
        node.classType = vwCLASS_PLAIN;
        parentCounts_[size_t(i)] = childCounts_[size_t(i)] = 0;
        state_[size_t(i)] = kBare;
      } else if (node.classType != vwCLASS_PLAIN || parentCounts_[size_t(i)] > 0 ||
                 childCounts_[size_t(i)] > 0) {
        state_[size_t(i)] = kLinked;
      }
      // Nothing more is taken from a free slot. A model index stored there, which an unlinked
      // plain node can have, is ignored and takes no reference.
      if (state_[size_t(i)] == kFree) continue;
      if (model != -1) {
        // With three models, indexes 0 to 2 pass unless the model is on the free list.
        if (model < 0 || model >= modelCount_ || modelFree_[size_t(model)]) {
          Refuse("node " + std::to_string(i) + " shows model " + std::to_string(model) + " of " +
                 std::to_string(modelCount_));
        }
        node.graphics = &vModModels.models[model];
        // One reference for each node that shows the model, counted up from the zero set by
        // ReadModels. Clear gives it back through the same pointer.
        vModAddRef(node.graphics);
      }
    }
  }

  // Reads the fixed record, hangs a zeroed struct on the node and decodes into it. The struct is
  // attached before decoding, so Clear finds and frees it when something later is refused. List
  // counts in it are still the file's: callers take them out and set them to 0 before they read
  // the lists.
  template <class T, class F>
  T* ReadRecord(vwNode* node, F fields) {
    const int32 size = RecordSize(node->classType);
    std::vector<u8> bytes(static_cast<size_t>(size));
    Read(bytes.data(), size, (std::string("node ") + ClassName(node->classType) + " data").c_str());
    auto* d = static_cast<T*>(std::calloc(1, sizeof(T)));
    if (!d) Refuse("out of memory");
    node->classData = d;
    In in(bytes.data());
    fields(in, *d);
    return d;
  }

  void ReadWorld(vwNode* node) {
    auto* w = ReadRecord<vwWorldData>(node, [](In& in, vwWorldData& d) { WorldFields(in, d); });
    // The file's counts move to locals and the record is set to 0, so that at a refusal further
    // down it does not claim lights, sounds or cells it has not got.
    const int32 lights = w->lightCount, sounds = w->soundCount, rows = w->rows, columns = w->columns;
    w->refreshCount = w->refreshCapacity = 0;
    w->lightCount = w->soundCount = w->rows = w->columns = w->cellsShared = 0;
    w->lights = ReadList(lights, vwCLASS_LIGHT, &w->lightCount, "world lights");
    w->sounds = ReadList(sounds, vwCLASS_SOUND, &w->soundCount, "world sounds");
    // The data arrays are filled once every node's record is in place.
    if (w->lightCount > 0 && !(w->lightData = AllocArray<vwLightData*>(w->lightCount)))
      Refuse("out of memory");
    if (w->soundCount > 0 && !(w->soundData = AllocArray<vwSoundData*>(w->soundCount)))
      Refuse("out of memory");
    // Either both sizes are 0 or both are positive. The limit is divided by rows because the
    // product could overflow: 65536 x 65536 does not fit an int32.
    if (rows < 0 || columns < 0 || (rows == 0) != (columns == 0) ||
        (rows > 0 && columns > vwWORLD_MAX_CELLS / rows)) {
      Refuse("world " + std::string(node->description) + " has a grid of " + std::to_string(columns) + " x " +
             std::to_string(rows) + " cells");
    }
    if (rows == 0) return;
    const int64_t cells = int64_t(rows) * columns;
    // Weighs the fixed part of the cells against the file before allocating. The node lists of the
    // cells are tested one by one as they are read.
    if (cells * vCLS_CELL_RECORD_SIZE > plat::FileRemaining(file_))
      Refuse("world area partition data exceeds the file");
    w->cells = static_cast<vwAreaPartition**>(std::calloc(size_t(rows), sizeof(vwAreaPartition*)));
    auto* block = static_cast<vwAreaPartition*>(std::calloc(size_t(cells), sizeof(vwAreaPartition)));
    if (!w->cells || !block) {
      // The block hangs on nothing yet, so Clear could not reach it.
      std::free(block);
      Refuse("out of memory");
    }
    // The cells lie in one block and the row pointers lead into it: with 10 columns, cells[2][3]
    // is block[23].
    for (int32 r = 0; r < rows; r++) w->cells[r] = block + int64_t(r) * columns;
    w->rows = rows;
    w->columns = columns;
    w->cellsShared = 1;
    for (int32 r = 0; r < rows; r++) {
      for (int32 c = 0; c < columns; c++) {
        vwAreaPartition& cell = w->cells[r][c];
        u8 bytes[vCLS_CELL_RECORD_SIZE];
        Read(bytes, sizeof bytes, "world area partition data");
        In in(bytes);
        CellFields(in, cell);
        cell.flags &= ~vwCELL_QUEUED;  // the refresh queue starts empty
        const int32 stored = cell.nodeCount;
        int32 n = 0;
        cell.nodeCount = 0;
        cell.nodes = ReadList(stored, -1, &n, "cell nodes");
        // n cannot exceed the stored count, itself an int16, so the cast loses nothing.
        cell.nodeCount = int16(n);
        for (int32 k = 0; k < n; k++) {
          // The node's own column and row must name this cell, which also rules out a node filed
          // in two cells of one grid.
          if (cell.nodes[k]->cellColumn != c || cell.nodes[k]->cellRow != r) {
            Refuse("node " + std::string(cell.nodes[k]->description) + " is filed in another cell");
          }
          inCell_.push_back(cell.nodes[k]);
          // A cell entry counts as a child link of the world: the filed node must list the world
          // among its parents, and CheckLinks matches the two.
          pairs_.push_back(Pair(node, cell.nodes[k]));
        }
      }
    }
  }

  // Mirrors WriteNode: class record, class lists, then parents and children. The parts follow each
  // other without marks, so they must be used up in exactly the order they were written.
  void ReadNode(vwNode* node) {
    switch (node->classType) {
      case vwCLASS_CAMERA: {
        u8 words[16];
        Read(words, sizeof words, "node camera data");
        int32 idx[4];
        In head(words);
        for (int32& v : idx) head.i32(v);
        auto* d = static_cast<vwCameraData*>(std::calloc(1, sizeof(vwCameraData)));
        if (!d) Refuse("out of memory");
        node->classData = d;
        // vCLS_CAMERA_RECORD_SIZE includes the 16 bytes of indexes already taken, so just the rest
        // is read.
        std::vector<u8> bytes(vCLS_CAMERA_RECORD_SIZE - sizeof words);
        Read(bytes.data(), int64_t(bytes.size()), "node camera data");
        In in(bytes.data());
        CameraFields(in, *d);
        // The world must be a stored world node or -1. The other three accept a stored node of
        // whatever class, and -1 leaves them null.
        d->world = Resolve(idx[0], vwCLASS_WORLD, true);
        d->window = Resolve(idx[1], -1, true);
        d->horizon = Resolve(idx[2], -1, true);
        d->horizonXZ = Resolve(idx[3], -1, true);
        break;
      }
      case vwCLASS_WORLD:
        ReadWorld(node);
        break;
      case vwCLASS_WINDOW: {
        auto* d = ReadRecord<vwWindowData>(node, [](In& in, vwWindowData& r) { WindowFields(in, r); });
        d->frameBuffer = nullptr;
        break;
      }
      case vwCLASS_DISPLAY:
        ReadRecord<vwDisplayData>(node, [](In& in, vwDisplayData& r) { DisplayFields(in, r); });
        break;
      case vwCLASS_OBJECT3D:
        ReadRecord<vwObject3DData>(node, [](In& in, vwObject3DData& r) { Object3DFields(in, r); });
        break;
      case vwCLASS_LOD:
        ReadRecord<vwLODData>(node, [](In& in, vwLODData& r) { LODFields(in, r); });
        break;
      case vwCLASS_LIGHT: {
        auto* d = ReadRecord<vwLightData>(node, [](In& in, vwLightData& r) { LightFields(in, r); });
        const int32 n = d->worldCount;
        // Stays 0 while the list is read, then becomes its length. As a class is asked for,
        // ReadList drops nothing here: an entry that is not a world refuses the file.
        d->worldCount = 0;
        d->worlds = ReadList(n, vwCLASS_WORLD, &d->worldCount, "light worlds");
        break;
      }
      case vwCLASS_SOUND: {
        qERR(QERR_WARNING, "Reading sound node data: Must complete software.");
        auto* d = ReadRecord<vwSoundData>(node, [](In& in, vwSoundData& r) { SoundFields(in, r); });
        d->name[sizeof d->name - 1] = '\0';
        const int32 n = d->worldCount;
        d->worldCount = 0;
        d->worlds = ReadList(n, vwCLASS_WORLD, &d->worldCount, "sound worlds");
        break;
      }
      default:
        break;
    }
    // The slot number leads to the link counts that ReadRecords put aside.
    const size_t i = size_t(node - array_);
    node->parents = ReadList(parentCounts_[i], -1, &node->parentCount, "parents");
    node->children = ReadList(childCounts_[i], -1, &node->childCount, "children");
    // Child links are noted here for CheckLinks, which gathers the parent links itself from the
    // finished nodes.
    for (int32 k = 0; k < node->childCount; k++) pairs_.push_back(Pair(node, node->children[k]));
  }

  u64 Pair(const vwNode* parent, const vwNode* child) const {
    // Parent in the upper half, child in the lower: parent 2 and child 5 give 0x0000000200000005.
    // Sorting therefore groups by parent, then by child.
    return u64(parent - array_) << 32 | u64(child - array_);
  }

  // Every child (or cell) entry must be matched by a parent entry of the child and the other
  // way round, or deleting either side would leave the other pointing at a freed node.
  void CheckLinks() {
    std::vector<u64> up;
    for (int32 i = 0; i < count_; i++) {
      const vwNode& n = array_[i];
      for (int32 k = 0; k < n.parentCount; k++) up.push_back(Pair(n.parents[k], &n));
    }
    std::sort(up.begin(), up.end());
    std::sort(pairs_.begin(), pairs_.end());
    // Both lists are sorted, so they are equal only if each link occurs equally often on both
    // sides. If node 0 has child 5, the pair (0, 5) must come once from the child or cell lists
    // and once from the parents of 5.
    if (up != pairs_) Refuse("parent and child links do not match");
    CheckNoCycle();
    // A node filed in no cell has no cell of its own.
    std::sort(inCell_.begin(), inCell_.end());
    for (int32 i = 0; i < count_; i++) {
      vwNode* n = &array_[i];
      // The search relies on the sort just above. A kBare node is in no cell list, as Resolve
      // drops links to it, so it loses its stored cell here.
      if (state_[size_t(i)] != kFree && !std::binary_search(inCell_.begin(), inCell_.end(), n)) {
        n->cellColumn = n->cellRow = -1;
      }
    }
  }

  // A node below itself would never end a walk; the scene graph never links one (pairs_ is
  // sorted, so each parent's children are one run of it).
  void CheckNoCycle() {
    std::vector<size_t> first(size_t(count_) + 1, 0);
    // Counts each parent's children one place up; the running sums then turn the counts into start
    // positions, so the children of node p are pairs_[first[p]] up to, not including,
    // pairs_[first[p + 1]]. For the pairs (0,1), (0,2), (2,3) and four nodes, the counts 0 2 0 1 0
    // become 0 2 2 3 3, and node 2 owns position 2.
    for (u64 p : pairs_) first[size_t(p >> 32) + 1]++;
    for (size_t i = 1; i < first.size(); i++) first[i] += first[i - 1];
    std::vector<u8> mark(size_t(count_), 0);  // 0 unseen, 1 on the current path, 2 done
    // Each entry is a node and its next unvisited link. With an explicit stack a very long chain
    // of nodes takes heap memory, not call stack.
    std::vector<std::pair<int32, size_t>> stack;
    for (int32 root = 0; root < count_; root++) {
      if (mark[size_t(root)]) continue;
      stack.push_back({root, first[size_t(root)]});
      mark[size_t(root)] = 1;
      while (!stack.empty()) {
        // These refer into the top entry. The push below may move the stack's storage, so edge is
        // advanced before it and neither name is used after it.
        auto& [node, edge] = stack.back();
        // The node's run of children is used up. Mark 2 keeps another parent of the node from
        // walking it again.
        if (edge == first[size_t(node) + 1]) {
          mark[size_t(node)] = 2;
          stack.pop_back();
          continue;
        }
        const int32 child = int32(pairs_[edge++] & 0xFFFFFFFFu);
        // Mark 1 means that the child lies on the path from the root down to here. A child with
        // mark 2 was merely reached before through another parent, which is allowed.
        if (mark[size_t(child)] == 1) Refuse("node " + std::to_string(child) + " lies below itself");
        if (mark[size_t(child)] == 0) {
          mark[size_t(child)] = 1;
          stack.push_back({child, first[size_t(child)]});
        }
      }
    }
  }

  // With a stored chain 4, 2 in a file of six slots, an unlinked plain node in slot 5 and an array
  // of eight, the free chain becomes 4, 2, 5, 6, 7. Nodes are registered only after the chain has
  // passed, while a refusal can still be undone by Clear.
  void Finish(uint32 freeSlot) {
    // The stored free chain first, so slots are handed out as before; then every other empty
    // slot (an unlinked plain node, slots of a larger array), none lost.
    std::vector<u8> onChain(size_t(capacity_), 0);
    // Both values stand for an empty chain; 0xFFFFFFFF is -1 seen as unsigned.
    const int32 head = (freeSlot == 0xFFFFFFFFu || freeSlot == vwSLOT_END) ? -1 : int32(freeSlot);
    int32 first = -1, last = -1;
    for (int32 at = head; at != -1;) {
      // Each step must land on a free slot within the file's array that was not met before; the
      // last condition also stops a chain that loops.
      if (at < 0 || at >= count_ || state_[size_t(at)] != kFree || onChain[size_t(at)]) {
        Refuse("the free slot chain is broken at " + std::to_string(at));
      }
      onChain[size_t(at)] = 1;
      if (last >= 0) {
        // Replaces just the link bits of the previous slot's word and keeps the others.
        array_[last].slotWord = (array_[last].slotWord & ~vwSLOT_NEXT_MASK) | uint32(at);
      } else {
        first = at;
      }
      last = at;
      const uint32 next = array_[at].slotWord & vwSLOT_NEXT_MASK;
      at = next == vwSLOT_END ? -1 : int32(next);
    }
    for (int32 i = 0; i < capacity_; i++) {
      if (state_[size_t(i)] != kFree || onChain[size_t(i)]) continue;
      if (last >= 0) {
        array_[last].slotWord = (array_[last].slotWord & ~vwSLOT_NEXT_MASK) | uint32(i);
      } else {
        first = i;
      }
      last = i;
    }
    // Closes the chain at its last slot. With no free slot at all, first is still -1 and becomes
    // the free head below.
    if (last >= 0) array_[last].slotWord |= vwSLOT_END;

    for (int32 i = 0; i < capacity_; i++) {
      vwNode* node = &array_[i];
      if (state_[size_t(i)] == kFree) {
        // The stored word may bring this bit along, so it is cleared on free slots.
        node->slotWord &= ~vwSLOT_FROM_FILE;
        continue;
      }
      node->slotWord |= vwSLOT_FROM_FILE;
      vwNodeArraySetSlotInUse(node, 1);
      vwListAdd(vwLIST_ALL, node);
      // Activate reads the class data, which kLinked nodes have by now; a kBare node is plain and
      // has none.
      if (state_[size_t(i)] == kLinked) Activate(node);
    }
    vwNodeArraySetFreeHead(first);
    // The list holds the worlds Activate added, since ReadRecords reset the lists. Each light and
    // sound has its classData by now, whether stored before or after the world, and ReadList made
    // sure of its class.
    for (vwListEntry* e = vwListGetHead(vwLIST_WORLDS); e; e = e->next) {
      auto* w = static_cast<vwWorldData*>(e->node->classData);
      for (int32 k = 0; k < w->lightCount; k++)
        w->lightData[k] = static_cast<vwLightData*>(w->lights[k]->classData);
      for (int32 k = 0; k < w->soundCount; k++)
        w->soundData[k] = static_cast<vwSoundData*>(w->sounds[k]->classData);
    }
  }

  // Class lists and the settings that hand state to other modules.
  static void Activate(vwNode* node) {
    switch (node->classType) {
      case vwCLASS_CAMERA: {
        vwListAdd(vwLIST_CAMERAS, node);
        const auto* d = static_cast<const vwCameraData*>(node->classData);
        vwCameraSetNearFarClip(node, d->nearClip, d->farClip);
        vwCameraSetZoom(node, d->zoom[0], d->zoom[1]);
        break;
      }
      case vwCLASS_WORLD: {
        vwListAdd(vwLIST_WORLDS, node);
        // Taken by value, so each call below passes the file's setting whatever an earlier call
        // does to the live record.
        const vwWorldData d = *static_cast<const vwWorldData*>(node->classData);
        vwWorldSetFogState(node, d.fogState);
        vwWorldSetFogColor(node, d.fogColor[0], d.fogColor[1], d.fogColor[2]);
        vwWorldSetFogAltitude(node, d.fogAltitudeLow, d.fogAltitudeHigh);
        vwWorldSetFogRange(node, d.fogNear, d.fogFar);
        vwWorldSetFogDensity(node, d.fogDensity);
        vwWorldUpdateEnvironment(node);
        break;
      }
      case vwCLASS_WINDOW:
        vwListAdd(vwLIST_WINDOWS, node);
        break;
      case vwCLASS_DISPLAY: {
        vwListAdd(vwLIST_DISPLAYS, node);
        const auto* d = static_cast<const vwDisplayData*>(node->classData);
        // Also sets the clear colour of the video module. Nodes are activated in slot order, so of
        // several displays the one in the highest slot decides.
        vwDisplaySetClearColor(node, d->clearColor[0], d->clearColor[1], d->clearColor[2]);
        break;
      }
      case vwCLASS_LIGHT:
        vwListAdd(vwLIST_LIGHTS, node);
        break;
      case vwCLASS_SOUND:
        vwListAdd(vwLIST_SOUNDS, node);
        break;
      default:
        break;
    }
  }

  // Gives back everything read so far: the node array ends empty, every slot free.
  void Clear() {
    // Still null when ReadRecords refused before it took the array; there is nothing to give back
    // then.
    if (!array_) return;
    for (int32 i = 0; i < capacity_; i++) {
      vwNode* node = &array_[i];
      if (node->graphics) vModRelease(node->graphics);
      std::free(node->parents);
      std::free(node->children);
      void* data = node->classData;
      // Inner arrays go before the record that points to them. Freeing null does nothing, so lists
      // that were not read yet need no special case.
      if (data && node->classType == vwCLASS_WORLD) {
        vwWorldFreePartition(node);
        auto* w = static_cast<vwWorldData*>(data);
        std::free(w->lights);
        std::free(w->lightData);
        std::free(w->sounds);
        std::free(w->soundData);
      } else if (data && node->classType == vwCLASS_LIGHT) {
        std::free(static_cast<vwLightData*>(data)->worlds);
      } else if (data && node->classType == vwCLASS_SOUND) {
        std::free(static_cast<vwSoundData*>(data)->worlds);
      }
      std::free(data);
      vwNodeArraySetSlotInUse(node, 0);
      std::memset(static_cast<void*>(node), 0, sizeof(vwNode));
      *vwNodeSideOf(node) = vwNodeSide{};
      // Chains the slots in rising order, 0 to 1, 1 to 2 and the last to vwSLOT_END; slot 0
      // becomes the head below.
      node->slotWord = i + 1 < capacity_ ? uint32(i + 1) : vwSLOT_END;
    }
    vwListModuleReset();
    vwNodeArraySetFreeHead(capacity_ > 0 ? 0 : -1);
  }

  // Borrowed: vClsReadFile opens and closes it.
  plat::File* file_;
  // Slots stored in the file; a node index read from it must lie below this.
  int32 count_;
  int32 modelCount_;
  // Belongs to the node array module; null until ReadRecords has sized it.
  vwNode* array_ = nullptr;
  int32 capacity_ = 0;
  // One SlotState for each of the capacity_ slots; those past count_ stay kFree.
  std::vector<u8> state_;
  // Link counts from the node records, kept until ReadNode reads the lists.
  std::vector<int32> parentCounts_, childCounts_;
  std::vector<bool> modelFree_;
  std::vector<u64> pairs_;       // (parent, child) of every child and cell entry
  std::vector<vwNode*> inCell_;  // nodes filed in a cell
};

// The model section. The stored reference counts are dropped: the nodes read take their own
// references, and a model no node shows must stay freeable.
int32 ReadModels(plat::File* file) {
  const int32 models = vModReadModels(file);
  // Bounded by the table's capacity as well as by the count. A negative count skips the loop and
  // goes back to the caller as the failure.
  for (int32 i = 0; i < models && i < vModModels.capacity; i++) vModModels.models[i].refCount = 0;
  return models;
}

// Remembers the path of an acceptable request; false for an empty one.
bool TakePath(const char* path) {
  if (!path || !path[0]) {
    qERR(QERR_ERROR, "World database file: empty file name.");
    return false;
  }
  // Kept before the file is opened, so vClsReloadNodeGraphics uses this path even when the write
  // or read then fails.
  vClsSetFileName(path);
  return true;
}

// Gives the live node the model that the file stores for its slot, and with recurse does the same
// below it. 0 also comes back when no model was replaced, and the results of the children are not
// passed up.
int32 ReloadGraphics(vwNode* node, int32 recurse, plat::File* file, const Header& h, int32 depth) {
  if (!node) {
    vwClsNullNode();
    return 1;
  }
  // Bounds the recursion, which would not end if links ran in a circle.
  if (depth > vwNODE_MAX_DEPTH) {
    vwClsReportDepth(node);
    return 0;
  }
  const int32 index = vClsNodeToIndex(node);
  // A slot beyond the file's array has no record there. This return, like the one for a failed
  // read, leaves out the children as well.
  if (index < 0 || uint32(index) >= h.nodeCount) return 1;
  u8 rec[vCLS_NODE_RECORD_SIZE];
  // Records have one size, so the slot number gives the position: slot 10 lies 10 x 196 = 1960
  // bytes behind nodeOffset.
  if (!plat::FileSeek(file, int64_t(h.nodeOffset) + int64_t(index) * vCLS_NODE_RECORD_SIZE) ||
      !plat::FileReadExact(file, rec, sizeof rec)) {
    qERR(QERR_ERROR, "Error reading Vexal Node buffer.");
    return 1;
  }
  // The model index lies at byte 60 of the record: 36 of description, 12 of flags and masks, 4 of
  // zone and padding, 4 of class type, 4 of the class data handle. A change to NodeFields in front
  // of it moves this number.
  In in(rec + 60);
  int32 modelIndex;
  in.i32(modelIndex);
  // A negative index means that the file has no model for the slot; the node then keeps the one it
  // shows.
  if (modelIndex >= 0 && plat::FileSeek(file, h.modelOffset)) {
    if (Model3D* model = vModReadModelByIndex(file, modelIndex)) {
      // Held back until the node shows the new model and freed after that, so the node does not
      // point at a freed model in between.
      Model3D* old = node->graphics;
      model->refCount = 0;  // the stored count; this node's reference is taken below
      vwNodeSetGraphicsData(node, model);
      if (old) vModFreeModel(old);
    }
  }
  if (recurse) {
    // A copy: nothing here changes the links, but the walk must not depend on it.
    const std::vector<vwNode*> children(node->children, node->children + node->childCount);
    // Each call seeks for itself, so the file position left by one child does not matter to the
    // next.
    for (vwNode* child : children) ReloadGraphics(child, recurse, file, h, depth + 1);
  }
  return 0;
}

}  // namespace

int32 vClsWriteFile(const char* path) {
  if (!TakePath(path)) return -1;
  // The old file stays as it was until the new one is complete.
  plat::File* file = plat::FileCreateAtomic(path);
  if (!file) {
    qERR(QERR_ERROR, "Error opening Vexal file %s for writing.", path);
    return -1;
  }
  // A header of zeros keeps the place, since counts and offsets are known only after the sections
  // are written. The final header has the same size and goes over it.
  Header h{vCLS_QBD_MAGIC, vCLS_QBD_VERSION, 0, 0, 0, 0, 0, 0, 0};
  Out zeros;
  PutHeader(&zeros, h);
  if (!WriteAll(file, zeros)) {
    qERR(QERR_ERROR, "Error writing Vexal header data.");
    plat::FileClose(file);
    return -1;
  }
  // Each offset is taken right before its section is written and is stored in 32 bits.
  h.textureOffset = uint32(plat::FileTell(file));
  h.textureCount = uint32(qImgWriteTextureDirectory(file));
  h.materialOffset = uint32(plat::FileTell(file));
  vModWriteMaterials(file);
  h.modelOffset = uint32(plat::FileTell(file));
  vModWriteModels(file);
  // Done before the free head and the node array are taken, so that both record the same state of
  // the slots.
  vwListReleaseQueued();
  h.freeSlot = uint32(vwNodeArrayFreeHead());
  h.nodeOffset = uint32(plat::FileTell(file));
  h.nodeCount = uint32(WriteNodeSection(file));
  Out header;
  PutHeader(&header, h);
  if (!plat::FileSeek(file, 0) || !WriteAll(file, header)) {
    qERR(QERR_ERROR, "Error writing Vexal header data.");
    plat::FileClose(file);
    return -1;
  }
  if (!plat::FileCommit(file)) {
    qERR(QERR_ERROR, "Error writing Vexal file %s.", path);
    return -1;
  }
  return 0;
}

int32 vClsReadFile(const char* path) {
  if (!TakePath(path)) return -1;
  // ReadRecords clears the whole array and resets the lists, so nodes still in use would be lost
  // without being freed.
  if (vwNodeArrayUsedCount() > 0) {
    qERR(QERR_ERROR, "Error reading Vexal file %s; the node array still holds %d nodes.", path,
         vwNodeArrayUsedCount());
    return -1;
  }
  plat::File* file = plat::FileOpen(path, plat::FileMode::kRead);
  if (!file) {
    qERR(QERR_ERROR, "Error opening Vexal file %s.", path);
    return -1;
  }
  Header h{};
  int32 result = -1;
  if (ReadHeader(file, &h)) {
    int32 models = 0;
    // The sections are read in turn and the first failure skips the rest. Nodes come last, because
    // their model indexes are checked against the models already read and turned into pointers to
    // them. textureCount is bounded because it is passed on as an int32.
    if (h.textureCount > 0x7FFFFFFFu || !plat::FileSeek(file, h.textureOffset) ||
        qImgReadTextureDirectory(int32(h.textureCount), file) < 0) {
      qERR(QERR_ERROR, "Error reading Vexal texture data.");
    } else if (!plat::FileSeek(file, h.materialOffset) || vModReadMaterials(file) < 0) {
      qERR(QERR_ERROR, "Error reading Vexal material data.");
    } else if (!plat::FileSeek(file, h.modelOffset) || (models = ReadModels(file)) < 0) {
      qERR(QERR_ERROR, "Error reading Vexal model3d data.");
    } else if (h.nodeCount > uint32(vwNODE_MAX_ARRAY_SIZE) || !plat::FileSeek(file, h.nodeOffset)) {
      qERR(QERR_ERROR, "Error reading Vexal node data.");
    } else if (h.nodeCount == 0) {
      result = 0;  // an empty scene: the node array stays as it is
    } else if (NodeSectionReader(file, int32(h.nodeCount), models).Run(h.freeSlot) != 0) {
      qERR(QERR_ERROR, "Error reading Vexal node data.");
    } else {
      result = 0;
    }
  }
  // The paths after the open meet here, failed or not, so the file is closed exactly once.
  plat::FileClose(file);
  return result;
}

// Works from the path of the last read or write request. Nodes are matched by slot number alone,
// so they must still sit in the slots they have in that file.
int32 vClsReloadNodeGraphics(vwNode* node, int32 recurse) {
  const std::string path = vClsGetFileName();
  if (path.empty()) return 1;
  plat::File* file = plat::FileOpen(path, plat::FileMode::kRead);
  if (!file) return 1;
  Header h{};
  int32 result = 1;
  if (ReadHeader(file, &h)) result = ReloadGraphics(node, recurse, file, h, 0);
  plat::FileClose(file);
  return result;
}
