/*
 * Turns two shader bodies into a linked program: each stage is compiled on its own, both are
 * attached and linked, and only the program object is kept. A failure throws out of the
 * constructor, and since no destructor runs then, each failing path first deletes the GL objects
 * made so far.
 */
#include "app/render/GlShaderProgram.h"

#include "platform/Errors.h"

#include <vector>

namespace Tessaro::App {

GLuint GlShaderProgram::compile(GLenum stage, const std::string& body) {
    // GLSL wants the version directive ahead of all other code, so the bodies must not carry one
    // of their own.
    const std::string source = std::string(versionLine()) + body;
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The length counts the closing zero; when it is 0 the single byte still leaves a valid
        // empty string.
        std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw Platform::InvalidOperationException(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                                  " shader does not compile: " + log.data());
    }
    return shader;
}

GlShaderProgram::GlShaderProgram(const std::string& vertexBody, const std::string& fragmentBody) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexBody);
    GLuint fragment = 0;
    try {
        fragment = compile(GL_FRAGMENT_SHADER, fragmentBody);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Still attached, the shaders are only marked here; the driver frees them together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof(log), nullptr, log);
        glDeleteProgram(program_);
        throw Platform::InvalidOperationException(std::string("shader program does not link: ") + log);
    }
}

GlShaderProgram::~GlShaderProgram() {
    glDeleteProgram(program_);
}

} // namespace Tessaro::App
