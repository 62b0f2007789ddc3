// The interim application's demo scene, built in code until scenes come from scene scripts: a
// textured, hilly terrain over a partition grid of 8 x 8 cells, a few textured blocks (one
// turning), a sun and a coloured point light, linear fog, and a camera flying a closed path.
//
// Needs the engine modules started and the video layer open in a 16-bit mode; owns the node
// array, the model buffers and the texture directory while it exists. Main thread only.
#pragma once

#include <string>

struct vwNode;

struct DemoScene {
  vwNode* world = nullptr;
  vwNode* camera = nullptr;
  vwNode* window = nullptr;
  vwNode* display = nullptr;
  vwNode* spinner = nullptr;
  int width = 0, height = 0;
};

// Builds the scene for the back buffer's size, loading the demo textures from the texture
// archive found in textureDir. False (with a message on stderr) when something is missing.
bool DemoSceneBuild(DemoScene* scene, const std::string& textureDir);
// Puts the camera and the moving block where they are at frame n (frames are 1/60 s apart),
// then runs the scene update.
void DemoScenePlace(DemoScene* scene, int frame);
// Draws one frame into the back buffer: clear, every camera, unlock. Does not present. False
// when the back buffer cannot be locked.
bool DemoSceneDraw(DemoScene* scene);
// Frees the nodes, the model buffers and the textures.
void DemoSceneFree(DemoScene* scene);

// Where the demo textures live relative to the program folder of the build tree.
std::string DemoTextureDirFromProgramDir();
