// qModel write-texture stamping: paints a hit mark (one of three write textures) into the texture
// of a writable model polygon where a shot hit it.
//
// The spatial queries give each segment hit its own texture coordinates (vClsDIHit u, v and
// uvValid); a stamp reads them from the hit it is handed, so there is no "last hit" to go stale.
// Marks are painted into the destination texture's pixels in place (or into its locked device
// copy on the 3D path) and stay until the texture is reloaded.
//
// Owns: the stamping switch, the selected slot and the three slot entries (pointers only; the
// texture directory owns the entries). Limits: slots 0..2. Main thread only.
#pragma once

#include "qClass/cls_di.h"
#include "qtypes.h"

struct qImgTexture;

enum : int32 {
  VMOD_WRITE_TEXTURE_SLOTS = 3,
};

// Selects the slot that WriteTextureSetMap fills and stamps use. An index outside 0..2 is
// reported and leaves the selection as it was.
void WriteTextureSetType(int32 index);
// Stores the entry in the selected slot and switches stamping on.
void WriteTextureSetMap(qImgTexture* entry);
// Switches stamping on (non-zero) or off.
void vModSetWriteTextureOn(int32 flag);
int32 vModWriteTextureIsOn();
// 1 when the entry is in one of the slots, else 0 (also for null: empty slots hold nothing).
int32 vModIsWriteTexture(const qImgTexture* entry);
// The entry of a slot; null for an empty slot or an index outside 0..2.
qImgTexture* vModWriteTextureSlot(int32 index);

// Stamps the selected write texture into the hit material's texture at the hit's texture
// coordinates. Refused without a trace when stamping is off; the material is missing, untextured,
// not writable or cycling; the hit has no valid or only non-finite coordinates; either image is
// missing, not 16-bit direct colour, without pixels, or the built-in default image; or the device
// texture does not match the image or cannot be locked. Coordinates outside -0.01..1.01 are
// wrapped by whole units and stored back into the hit. The stamp is shifted to lie wholly inside
// the texture; a stamp larger than the texture gives its middle part.
void vModStampWriteTexture(vClsDIHit* hit);

// Stamping off, slot 0 selected, every slot empty (the model module's start and shutdown).
void vModStampReset();
