#pragma once

#include <epoxy/gl.h>

#include <string>

namespace Tessaro::App {

// A linked vertex and fragment shader pair. The bodies are version-neutral (they compile as
// desktop GLSL 3.30 and as GLSL ES 3.00); the version line of the current context's kind goes in
// front here, so a phone's GLES context only swaps that line. Compile or link errors throw with the
// driver's log.
class GlShaderProgram {
public:
    static const char* versionLine() { return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n"; }

    GlShaderProgram(const std::string& vertexBody, const std::string& fragmentBody);
    ~GlShaderProgram();
    GlShaderProgram(const GlShaderProgram&) = delete;
    GlShaderProgram& operator=(const GlShaderProgram&) = delete;

    GLuint id() const { return program_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    static GLuint compile(GLenum stage, const std::string& body);
    GLuint program_ = 0;
};

} // namespace Tessaro::App
