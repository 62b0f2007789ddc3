// qInterp keyword groups: the tables that qinterp_parse.cpp lists. Each group lives in its own
// qinterp_kw_*.cpp file and reads its arguments with the interpreter's readers.
#pragma once

#include "qInterp/qinterp.h"

// Echo, echo, Verbose, PrintTree and the data reader's search path.
extern const qIntKeywordTable qIntKwScriptTable;
// Node creation, finding, linking, shared flags and listings.
extern const qIntKeywordTable qIntKwNodeTable;
// Object3d, camera, window, display, world, light, sequence and LOD settings.
extern const qIntKeywordTable qIntKwSceneTable;
// Models, polygons, materials, per-model settings and the model, texture, render and video
// module settings. Drops its remembered models when an outermost run ends.
extern const qIntKeywordTable qIntKwModelTable;
// Files deleted by scripts (confined paths).
extern const qIntKeywordTable qIntKwFileTable;
// Subtree search and deletion, lighting over a subtree, world database files (confined paths).
extern const qIntKeywordTable qIntKwTreeTable;

struct Model3D;
// Drops the models the keywords remember between lines (the mission unload calls it; models
// are also checked to be still shown by their node before every use).
void qIntKwForgetModels();
// The model last taken by the cycle-texture and draw-type keywords while its node still shows
// it, else null.
Model3D* qIntKwLastModel();
