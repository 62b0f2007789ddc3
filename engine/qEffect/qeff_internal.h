// qEffect's module state, shared by its source files (not part of the interface).
#pragma once

#include "qEffect/qeffect.h"

#include <cstddef>

struct qList;
struct qRdrNode;

namespace qeff {

// The bytes of a file or chunk still to read, handed out only when they are all there.
class Cursor {
 public:
  Cursor(const u8* p, size_t n) : p_(p), left_(n) {}
  const u8* Take(size_t n) {
    if (n > left_) return nullptr;
    const u8* at = p_;
    p_ += n;
    left_ -= n;
    return at;
  }
  size_t left() const { return left_; }

 private:
  const u8* p_;
  size_t left_;
};

struct AnimModule {
  qEffModuleBlock block{};
  char fileName[QEFF_ANIM_FILE_NAME_MAX + 1] = "";
  int32 fileEnabled = 1;
  int32 debugFrame = 0;
  float random[QEFF_RANDOM_COUNT] = {};
  int32 randomIndex = 0;
  u8 rotor = 0;         // the skip rotor shared by every gated animation
  int32 reduction = 0;  // effects reduction level
  int32 savingEnabled = 1;
  int32 started = 0;
};
extern AnimModule g_anim;

struct EffectModule {
  qEffEffect* table = nullptr;
  int32 count = 0;
  qRdrNode* tree = nullptr;
  vwNode* world = nullptr;
  vwNode* camera = nullptr;
  qList* pool = nullptr;       // idle instances
  qList* instances = nullptr;  // every instance made, live or idle
  int32 loaded = 0;
};
extern EffectModule g_fx;

// Frees every effect instance, the table and the tree; effects back to not loaded.
void FreeEffectState();
// The animation half of the shutdown: everything loaded, the file name, the block.
void ResetAnimState();
// Creates the object3d callback node of an animation ("_<name>" at its priority).
vwNode* NewCallbackNode(qEffAnim* anim);
// Deletes a node the module created, when the node array still holds it.
void DeleteOwnedNode(vwNode* node);
// A live node of the scene with that exact description (entries waiting for the sweep are
// skipped).
vwNode* FindSceneNode(const char* name);

// True for an index of a node in use that was loaded from the world file.
bool IsFileNodeIndex(int32 index);
// Appends a record to the activation log as it stands (its id too); false when the log cannot
// take it.
bool AppendActivationRecord(const qEffActivationRecord& record);
// Whether the animation can be moved to root (its target, when it is not the root, lies in the
// root's subtree): a rebind that fails would mark it corrupt.
bool RootFits(const qEffAnim* anim, vwNode* root);
// An object3d node's local transform: the whole matrix, or translation, rotation and scale.
void SetLocalTransform(vwNode* node, bool whole, const Matrix3x4& matrix, const Vec3& translate, const Vec3& rotate,
                       const Vec3& scale);
// Frees the log and forgets the broadcast hook, the owner code and a lowered limit.
void ResetActivationState();

}  // namespace qeff
