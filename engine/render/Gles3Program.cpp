/*
 * Compiles two shader stages and links them into one program. Build runs both through Compile
 * before linking, and a failure logs the driver's text, deletes what was created and returns
 * false.
 */
#include "engine/render/Gles3Program.h"

#include <GLES3/gl3.h>

#include <vector>

#include "engine/core/Log.h"

namespace Engine {

namespace {
GLuint Compile(GLenum kind, const char* source, const std::string& name) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The length includes the terminator and may be 0 when there is no log; the minimum of one
        // zeroed char still yields a valid empty string.
        std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        Log::Error("Shader '" + name + "' does not compile: " + std::string(text.data()));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

Gles3Program::~Gles3Program() {
    if (program_) glDeleteProgram(program_);
}

bool Gles3Program::Build(const char* vertexSource, const char* fragmentSource, const std::string& name) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    // Checked only after both stages have compiled, so errors in both are logged in one run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked here; GL frees them when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
        glGetProgramInfoLog(program_, length, nullptr, text.data());
        Log::Error("Shader '" + name + "' does not link: " + std::string(text.data()));
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    return true;
}

// Asks GL on each call and gives -1 for a name that is not an active uniform.
int Gles3Program::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace Engine
