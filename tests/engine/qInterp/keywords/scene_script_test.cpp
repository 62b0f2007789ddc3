// A scene script run from a file builds the scene it describes: a world with a partition grid
// and fog, a camera linked to it and to a window, a display, two lights and two models placed in
// the world.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/engine/qInterp/keywords/keywords_fixture.h"

namespace {

using ktest::SceneScriptTest;

// Runs one script file that describes a whole scene, then reads the nodes back to see that each
// part arrived. The order of the script lines matters: a line that sets a value acts on the
// current node, so a New or FindNode line has to come before it. Things named by a later line,
// such as the lights, the window and the grass texture, are made before that line. The script
// returns to the world twice, once to add the lights and at the end to take in both models as
// children.
const char kScene[] =
    "# a small scene\n"
    "NewWorld world\n"
    "WorldOrigin 0 0\n"
    "WorldExtents 200 -200\n"
    "WorldPartition 50 -50\n"
    "WorldSetFogState linearX\n"
    "WorldSetFogColor 0.5 0.25 1\n"
    "WorldSetFogRange 10 900\n"
    "WorldSetFogRangeFar 800\n"
    "LightNew sun\n"
    "LightSetDirectedSource\n"
    "LightSetColor 1 0.5 0.25\n"
    "LightSetOrientation 90 0 0\n"
    "LightNew lamp\n"
    "LightSetRanges 40 20\n"
    "LightSetTranslate 5 6 7\n"
    "FindNode world\n"
    "WorldAddLight sun\n"
    "WorldAddLight lamp\n"
    "NewWindow view\n"
    "WindowResolution 320 200\n"
    "WindowOrigin 8 4\n"
    "NewDisplay screen\n"
    "DisplayResolution 640 480\n"
    "DisplaySetClearColor 0.1 0.2 0.3\n"
    "NewCamera eye\n"
    "CameraSetWorld world\n"
    "CameraSetWindow view\n"
    "CameraSetFOV 90 60\n"
    "CameraSetNearFarClip 1 500\n"
    "CameraSetFarClip 700\n"
    "CameraTranslate 1 2 3\n"
    "TextureAdd grass\n"
    "ModelNew ground\n"
    "MatlNew\n"
    "MatlTexture grass\n"
    "ModelPolygonBegin\n"
    "ModelPolygonVertex 0 0 0\n"
    "ModelPolygonUV 0 0\n"
    "ModelPolygonVertex 10 0 0\n"
    "ModelPolygonUV 1 0\n"
    "ModelPolygonVertex 10 0 -10\n"
    "ModelPolygonUV 1 1\n"
    "ModelPolygonVertex 0 0 -10\n"
    "ModelPolygonUV 0 1\n"
    "ModelPolygonEnd\n"
    "Object3DTranslate 20 0 -20\n"
    "ModelNew sign Facade\n"
    "MatlNew\n"
    "MatlFaceColor 255 0 0\n"
    "ModelPolygonBegin\n"
    "ModelPolygonVertex -1 0 0\n"
    "ModelPolygonVertex 1 0 0\n"
    "ModelPolygonVertex 0 2 0\n"
    "ModelPolygonEnd\n"
    "Object3DRotate 0 180 0\n"
    "Object3DSetFacade\n"
    "FindNode world\n"
    "AddChild ground\n"
    "AddChild sign\n";

TEST_F(SceneScriptTest, ScriptBuildsWorldCameraWindowDisplayLightsAndModels) {
  // The check is fatal because the scene below exists only if the file was run.
  ASSERT_EQ(interp.RunFile(Abs(Script("scene.vs", kScene)).c_str()), 1);
  // The state of the file's last line: a keyword of the table (2), no error.
  EXPECT_EQ(interp.Unhandled(), 2);
  EXPECT_EQ(interp.ErrorFlag(), 0);

  vwNode* world = Node("world");
  ASSERT_NE(world, nullptr);
  // The class is checked before classData is cast, since static_cast does not check what it is
  // given.
  ASSERT_EQ(world->classType, vwCLASS_WORLD);
  const auto* w = static_cast<vwWorldData*>(world->classData);
  // The extents divided by the cell size give the grid: 200 / 50 = 4 columns and -200 / -50 = 4
  // rows.
  EXPECT_EQ(w->columns, 4);
  EXPECT_EQ(w->rows, 4);
  int32 fog = -1;
  vwWorldGetFogState(world, &fog);
  EXPECT_EQ(fog, 1);  // "linearX" begins with "linear"
  float fogNear = 0, fogFar = 0;
  vwWorldGetFogRange(world, &fogNear, &fogFar);
  EXPECT_FLOAT_EQ(fogNear, 10);
  // The range was first set to 10 and 900; WorldSetFogRangeFar then replaced the far value and
  // left the near one.
  EXPECT_FLOAT_EQ(fogFar, 800);
  ASSERT_EQ(w->lightCount, 2);
  // The lights are kept in the order of the WorldAddLight lines.
  EXPECT_EQ(w->lights[0], Node("sun"));
  EXPECT_EQ(w->lights[1], Node("lamp"));

  const auto* sun = static_cast<vwLightData*>(Node("sun")->classData);
  EXPECT_EQ(sun->directedSource, 1);
  // Scripts give angles in degrees and the node holds radians: 90 degrees is pi / 2, about 1.5708.
  EXPECT_NEAR(sun->orientation.x, 1.5707963f, 1e-5f);
  float r1 = 0, r2 = 0;
  // The script gives 40 before 20, yet the smaller range comes back first.
  vwLightGetRanges(Node("lamp"), &r1, &r2);
  EXPECT_FLOAT_EQ(r1, 20);
  EXPECT_FLOAT_EQ(r2, 40);

  vwNode* eye = Node("eye");
  ASSERT_NE(eye, nullptr);
  EXPECT_EQ(vwCameraGetWorld(eye), world);
  EXPECT_EQ(static_cast<vwCameraData*>(eye->classData)->window, Node("view"));
  float fx = 0, fy = 0;
  vwCameraGetFOV(eye, &fx, &fy);
  // The two angles are converted separately: 90 degrees is about 1.5708 and 60 degrees about
  // 1.0472.
  EXPECT_NEAR(fx, 1.5708f, 1e-4f);
  EXPECT_NEAR(fy, 1.0472f, 1e-4f);
  float cn = 0, cf = 0;
  vwCameraGetNearFarClip(eye, &cn, &cf);
  EXPECT_FLOAT_EQ(cn, 1);
  // CameraSetFarClip changed the 500 of the earlier line to 700 and left the near distance at 1.
  EXPECT_FLOAT_EQ(cf, 700);

  int32 width = 0, height = 0, x = 0, y = 0;
  vwWindowGetResolution(Node("view"), &width, &height);
  vwWindowGetOrigin(Node("view"), &x, &y);
  // Both numbers are tested in one value: 320 * 1000 + 200 = 320200. The origin below works the
  // same way, 8 * 1000 + 4 = 8004.
  EXPECT_EQ(width * 1000 + height, 320200);
  EXPECT_EQ(x * 1000 + y, 8004);
  const auto* screen = static_cast<vwDisplayData*>(Node("screen")->classData);
  EXPECT_EQ(screen->width, 640);
  EXPECT_FLOAT_EQ(screen->clearColor[2], 0.3f);

  Model3D* ground = ModelOf("ground");
  ASSERT_NE(ground, nullptr);
  // This check is fatal because polys[0] is read next.
  ASSERT_EQ(ground->polyCount, 1);
  EXPECT_EQ(ground->drawType, VMOD_DRAW_POLYGONS);
  const vModPolygon& quad = ground->polys[0];
  EXPECT_EQ(vModPolyVertCount(&quad), 4);
  ASSERT_NE(quad.material, nullptr);
  EXPECT_EQ(quad.material->texture, qImgFindTexture("grass"));
  EXPECT_TRUE(quad.material->flags & VMOD_MATL_TEXTURED);
  ASSERT_NE(quad.uv, nullptr);
  // There are two floats for each corner, so corner index 2 owns uv[4] and uv[5].
  EXPECT_FLOAT_EQ(quad.uv[5], 1.0f);  // third corner (1, 1)

  Model3D* sign = ModelOf("sign");
  ASSERT_NE(sign, nullptr);
  ASSERT_EQ(sign->polyCount, 1);
  EXPECT_EQ(sign->drawType, VMOD_DRAW_FACADE);
  EXPECT_FALSE(sign->polys[0].material->flags & VMOD_MATL_TEXTURED);
  EXPECT_FLOAT_EQ(sign->polys[0].material->r, 255);
  // In the 565 format chosen by the fixture, full red fills the top five bits: 31 << 11 = 0xF800.
  EXPECT_EQ(sign->polys[0].material->color16, 0xF800);

  float tx = 0, ty = 0, tz = 0;
  vwObject3DGetTranslate(Node("ground"), &tx, &ty, &tz);
  EXPECT_FLOAT_EQ(tx, 20);
  EXPECT_FLOAT_EQ(tz, -20);
  float ra = 0, rb = 0, rc = 0;
  vwObject3DGetRotate(Node("sign"), &ra, &rb, &rc);
  // The middle angle of 180 degrees is held as pi.
  EXPECT_NEAR(rb, 3.14159265f, 1e-5f);
  EXPECT_TRUE(vwNodeHasAncestor(Node("ground"), world));
  EXPECT_TRUE(vwNodeHasAncestor(Node("sign"), world));

  // The run is over: no model is remembered for the next script.
  EXPECT_EQ(qIntKwLastModel(), nullptr);
}

}  // namespace
