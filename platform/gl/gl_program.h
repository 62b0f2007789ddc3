// Small OpenGL helpers shared by the display and the 3D device back ends. Call with the
// owner's context current.
#pragma once

#include <epoxy/gl.h>

namespace plat {

// Compiles and links a program from GLSL vertex and fragment sources. Returns the program, or 0
// when a shader does not compile or the program does not link (nothing is left behind then).
GLuint GlBuildProgram(const char* vertexSource, const char* fragmentSource);

// A texture drawn over the whole viewport, rows top first, nearest texels (the display's frame,
// the dialog service's canvas).
struct GlTextureQuad {
  GLuint program = 0, vao = 0, vbo = 0, texture = 0;
};
// False, with nothing left behind, when the program does not build.
bool GlTextureQuadCreate(GlTextureQuad* quad);
void GlTextureQuadDestroy(GlTextureQuad* quad);
// Draws the texture (bound to unit 0) with the program.
void GlTextureQuadDraw(const GlTextureQuad& quad);

}  // namespace plat
