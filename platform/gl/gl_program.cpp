/*
 * Builds GLSL programs and, on top of them, a quad that shows one texture over the whole viewport.
 * GlTextureQuadCreate builds the two shaders below with GlBuildProgram, then makes the vertex
 * array, the corner buffer and the texture; GlTextureQuadDraw binds them again and draws one
 * strip. Create gives the texture its sampling but no image, so the owner uploads pixels before
 * drawing.
 */
#include "platform/gl/gl_program.h"

namespace plat {

namespace {

// Corners run 0..1. Corner (0, 1) lands at clip position (-1, 1), the top left, and takes uv (0,
// 0), so the first row uploaded shows at the top.
const char* const kQuadVertex = R"(#version 330 core
layout(location = 0) in vec2 corner;
out vec2 uv;
void main() {
  uv = vec2(corner.x, 1.0 - corner.y);
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kQuadFragment = R"(#version 330 core
in vec2 uv;
out vec4 colour;
uniform sampler2D image;
void main() { colour = vec4(texture(image, uv).rgb, 1.0); }
)";

GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint GlBuildProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here and go with the program, so both paths
  // below need to handle the program alone.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

bool GlTextureQuadCreate(GlTextureQuad* quad) {
  quad->program = GlBuildProgram(kQuadVertex, kQuadFragment);
  if (!quad->program) return false;
  glUseProgram(quad->program);
  // glUniform1i writes to the program in use, hence glUseProgram first.
  glUniform1i(glGetUniformLocation(quad->program, "image"), 0);
  static const float kCorners[8] = {0, 0, 1, 0, 0, 1, 1, 1};
  glGenVertexArrays(1, &quad->vao);
  glBindVertexArray(quad->vao);
  glGenBuffers(1, &quad->vbo);
  glBindBuffer(GL_ARRAY_BUFFER, quad->vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenTextures(1, &quad->texture);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, quad->texture);
  // Nearest: pixel-exact pictures when the window is a whole multiple of the texture.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

// Names of 0 are skipped and the struct is zeroed, so a second call deletes nothing.
void GlTextureQuadDestroy(GlTextureQuad* quad) {
  if (quad->texture) glDeleteTextures(1, &quad->texture);
  if (quad->vbo) glDeleteBuffers(1, &quad->vbo);
  if (quad->vao) glDeleteVertexArrays(1, &quad->vao);
  if (quad->program) glDeleteProgram(quad->program);
  *quad = GlTextureQuad{};
}

void GlTextureQuadDraw(const GlTextureQuad& quad) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, quad.texture);
  glUseProgram(quad.program);
  glBindVertexArray(quad.vao);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace plat
