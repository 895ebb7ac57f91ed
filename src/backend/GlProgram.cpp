/*
 * Builds a GL program from a vertex and a fragment shader body, or throws BackendError with the
 * driver's log. Compile puts the platform's version line in front of each body, the constructor
 * links the two, and Use must come before uniforms are set. A failed step deletes the GL objects
 * made so far.
 */
#include "backend/GlProgram.h"

#include <epoxy/gl.h>

#include <vector>

#include "backend/BackendError.h"

namespace backend {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still gives a valid empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, const std::string& body) {
    // GLSL wants the version line first, so bodies must not bring their own.
    const std::string source = std::string(GlProgram::VersionLine()) + "\n" + body;
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw BackendError(std::string("the graphics driver refused a ") +
                           (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log);
    }
    return shader;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// WebGL 2: the same shaders as GLSL ES 3.00, which wants its precisions said.
const char* GlProgram::VersionLine() { return "#version 300 es\nprecision highp float;\nprecision highp int;"; }
#else
const char* GlProgram::VersionLine() { return "#version 330 core"; }
#endif

GlProgram::GlProgram(const std::string& vertexBody, const std::string& fragmentBody) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragmentBody);
    } catch (...) {
        // The vertex shader has no owner yet, so it is deleted here before the error goes on.
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion; they go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = InfoLog(program_, true);
        glDeleteProgram(program_);
        throw BackendError("the graphics driver could not link a shader program: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

void GlProgram::Use() const { glUseProgram(program_); }

// Gives -1 for a name the linked program does not use; GL ignores uniform writes to -1.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace backend
