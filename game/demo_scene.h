// The interim application's scenes, built by running scene scripts through the interpreter
// (data/scenes, named as scripts name each other from the bin folder, read through the
// compiled-script cache bin/interp.qbd when it is up to date). The demo scene is
// ..\data\scenes\demo.vs; its camera "camera1" flies a closed path round the middle of the world and
// its block "spinner" turns.
//
// Needs the engine modules started and the video layer open in a 16-bit mode; owns the node
// array, the model buffers and the texture directory while a scene exists. Main thread only.
#pragma once

#include <string>

struct vwNode;

struct DemoScene {
  vwNode* world = nullptr;    // the first camera's world (null without a camera)
  vwNode* camera = nullptr;   // the first camera the script made
  vwNode* spinner = nullptr;  // the demo's turning block, when there is one
  int width = 0, height = 0;
  bool flies = false;       // the camera follows the demo's path
  bool freeCamera = false;  // unless the controls fly it (game/demo_input.h)
};

// The demo scene script, as the scripts name it from the bin folder.
extern const char* const kDemoSceneScript;
// The script that reads the demo scene from its world database, as a mission loads its world
// (its nodes have file indexes, which saved animations name).
extern const char* const kDemoDatabaseScript;

// Builds the demo scene for the back buffer's size; textureDir (when not empty) is searched for
// the texture archive besides the folder the script names. False (with a message on stderr)
// when the script cannot be read or the scene cannot be made; lines the interpreter could not
// run are counted into *failedLines (when given) and reported, and the scene is made without them.
bool DemoSceneBuild(DemoScene* scene, const std::string& textureDir, int* failedLines = nullptr);
// The same for any scene script (the camera stays where the script puts it). The script is
// named as scripts name each other, relative to binDir, and must lie in the game's data folders.
bool DemoSceneBuildFromScript(DemoScene* scene, const std::string& script, const std::string& binDir,
                              const std::string& textureDir, int* failedLines = nullptr);
// Puts the camera (unless it flies free) and the moving block where they are t seconds into the
// flight (nothing for a scene that does not fly).
void DemoSceneMove(DemoScene* scene, float t);
// The same at frame n (frames are 1/60 s apart), then runs the scene update.
void DemoScenePlace(DemoScene* scene, int frame);
// The scene a mission has loaded: its first camera and that camera's world (false without
// them); flies: the demo's camera path and turning block.
bool DemoSceneFromLoaded(DemoScene* scene, bool flies);
// The world's fog colour as the colour the view is cleared to, and clearing on.
void DemoSceneFogAsClearColour(const DemoScene* scene);
// Draws one frame into the back buffer: clear, every camera, unlock. Does not present. False
// when the back buffer cannot be locked.
bool DemoSceneDraw(DemoScene* scene);
// Frees the nodes, the model buffers and the textures.
void DemoSceneFree(DemoScene* scene);

// Reports an error of the interim application on stderr and, while stderr goes to the log file,
// on the standard error the program started with too, so that a failed start is seen.
void DemoReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The program's own folder, from which scripts are named and run.
std::string DemoBinDir();
// Where the demo textures live relative to the program folder of the build tree.
std::string DemoTextureDirFromProgramDir();

// The engine started for a headless self-test: the memory display, the modules, the 640 x 480 x 16
// mode; true when the mode opened.
bool DemoStartHeadless();
