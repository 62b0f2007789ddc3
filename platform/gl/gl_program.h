// Small OpenGL helpers shared by the display and the 3D device back ends. Call with the
// owner's context current.
#pragma once

#include <epoxy/gl.h>

namespace plat {

// Compiles and links a program from GLSL vertex and fragment sources. Returns the program, or 0
// when a shader does not compile or the program does not link (nothing is left behind then).
GLuint GlBuildProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace plat
