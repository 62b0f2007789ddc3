// A small mission scene built in code, named as a mission's scene script names its nodes: the
// world "world1" over a square terrain, the camera "camera1" looking at it through the window
// "window1", and the display "display" (640 x 480 unless asked). The terrain is cells x cells
// nodes "terrain_<column>_<row>" of quads x quads squares each, from the world's origin (0, 0)
// towards +x and -z, at the height and with the surface type (an index of the surface-type table:
// 0 default, 1 water, 2 seafloor, 3 quicksand, 4 lava, 5 fire) that the layout's functions give at
// each square's centre; every terrain node is an altitude and intersection surface and can be
// modified (craters). Needs the node array and the model buffers. Header only, so fuzz targets
// and benchmarks can use it without the test support library.
#pragma once

#include <string>
#include <vector>

#include "qClass/qclass.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"

namespace ktest {

struct MissionSceneLayout {
  int32 cells = 2;        // terrain nodes per side
  int32 quads = 4;        // squares per node side
  float cellSize = 32.0f;  // world units per node side
  float (*height)(float x, float z) = nullptr;  // flat at 0 when null
  int32 (*surface)(float x, float z) = nullptr;  // type 0 when null
  int32 width = 640, height2d = 480;            // window and display size
};

struct MissionScene {
  vwNode* world = nullptr;
  vwNode* camera = nullptr;
  vwNode* window = nullptr;
  vwNode* display = nullptr;
  std::vector<vwNode*> terrain;  // row by row
};

// False when a node or a model cannot be made (the nodes made so far stay in the array).
inline bool BuildMissionScene(MissionScene* out, const MissionSceneLayout& layout = MissionSceneLayout()) {
  *out = MissionScene();
  const float side = layout.cellSize * float(layout.cells);
  vwNode* world = vwWorldNew();
  if (world == nullptr) return false;
  vwNodeSetDescription(world, "world1");
  vwWorldSetOrigin(world, 0.0f, 0.0f);
  vwWorldSetExtents(world, side, -side);
  if (vwWorldSetPartition(world, layout.cellSize, -layout.cellSize) != 0) return false;
  out->world = world;
  const vModZoneSet zones{0, {255, 255, 255}};
  const float square = layout.cellSize / float(layout.quads);
  for (int32 row = 0; row < layout.cells; ++row) {
    for (int32 column = 0; column < layout.cells; ++column) {
      Model3D* model = vModNewModel();
      vwNode* node = model != nullptr ? vwObject3DNew() : nullptr;
      if (node == nullptr) return false;
      const std::string name = "terrain_" + std::to_string(column) + "_" + std::to_string(row);
      vwNodeSetDescription(node, name.c_str());
      const float x0 = layout.cellSize * float(column), z0 = -layout.cellSize * float(row);
      for (int32 j = 0; j < layout.quads; ++j) {
        for (int32 i = 0; i < layout.quads; ++i) {
          const float xa = x0 + square * float(i), za = z0 - square * float(j);
          const float cx = xa + 0.5f * square, cz = za - 0.5f * square;
          const float y = layout.height != nullptr ? layout.height(cx, cz) : 0.0f;
          vModMaterial scratch;
          vModMaterialSetDefaults(&scratch);
          scratch.surfaceType = layout.surface != nullptr ? layout.surface(cx, cz) : 0;
          // A surface type 0 material is equal to any other of the same looks (the table merges
          // them), so each type gets a shade of its own.
          scratch.r = scratch.g = scratch.b = 0.5f + 0.05f * float(scratch.surfaceType);
          const Vec3 q[4] = {{xa, y, za}, {xa + square, y, za}, {xa + square, y, za - square}, {xa, y, za - square}};
          if (vModAddPolygon(model, 4, q, nullptr, vModFindOrAddMaterial(&scratch), 2, 0, zones) == 1) return false;
        }
      }
      vwNodeSetGraphicsData(node, model);
      vwNodeSetCanModify(node, 1);
      vwNodeSetAltitudeSurface(node, 1);
      vwNodeSetIntersectSurface(node, 1);
      vwNodeComputeBBox(node);
      if (vwNodeAddChild(world, node) != 0) return false;
      out->terrain.push_back(node);
    }
  }
  vwNode* display = vwDisplayNew();
  vwNode* window = vwWindowNew();
  vwNode* camera = vwCameraNew();
  if (display == nullptr || window == nullptr || camera == nullptr) return false;
  vwNodeSetDescription(display, "display");
  vwDisplaySetResolution(display, layout.width, layout.height2d);
  vwNodeSetDescription(window, "window1");
  vwWindowSetResolution(window, layout.width, layout.height2d);
  vwNodeSetDescription(camera, "camera1");
  vwCameraSetWorld(camera, world);
  vwCameraSetWindow(camera, window);
  vwCameraSetNearFarClip(camera, 1.0f, 2.0f * side);
  vwCameraSetTranslate(camera, 0.5f * side, 10.0f, 0.0f);
  out->display = display;
  out->window = window;
  out->camera = camera;
  vwListUpdateNodes();
  return true;
}

}  // namespace ktest
