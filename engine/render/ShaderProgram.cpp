/*
 * Turns a pair of GLSL sources into a linked program and sends uniform values to it by name. Build
 * compiles both stages, links them and swaps the result in only on success; Use makes it current,
 * and the Set overloads then write through a location cache that lasts until the next successful
 * Build. All of it needs a current GL context, the destructor included.
 */
#include "engine/render/ShaderProgram.h"
#include "engine/render/GlApi.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {
// Returns 0 on failure, with the stage's name put before the driver's log; a log longer than the
// buffer is cut. On success the caller owns the shader.
GLuint Compile(GLenum kind, const char* source, std::string* error) {
    GLuint shader = glCreateShader(kind);
    const std::string text = gl::ShaderDialect(source);
    const char* chars = text.c_str();
    glShaderSource(shader, 1, &chars, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        if (error)
            *error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

// A failure at any stage leaves the previous program and its cached locations in use. `error` may
// be null.
bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource, std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader still attached is only marked for deletion and goes away with the program, so this
    // is right whether or not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        if (error) *error = std::string("link: ") + log;
        glDeleteProgram(program);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = program;
    // Locations belong to one linked program; kept over a rebuild, they could point at other
    // uniforms.
    locations_.clear();
    return true;
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

// A name the program lacks is cached as -1 too, so the driver is asked once, and glUniform calls
// silently ignore that location.
int ShaderProgram::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(program_, name);
    locations_.emplace(name, loc);
    return loc;
}

// glUniform writes to the program in use, not to program_, so Use must come before any Set.
void ShaderProgram::Set(const char* name, int v) {
    glUniform1i(Location(name), v);
}
void ShaderProgram::Set(const char* name, float v) {
    glUniform1f(Location(name), v);
}
void ShaderProgram::Set(const char* name, const glm::vec2& v) {
    glUniform2fv(Location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* name, const glm::vec3& v) {
    glUniform3fv(Location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* name, const glm::vec4& v) {
    glUniform4fv(Location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* name, const glm::mat3& v) {
    // No transpose: glm stores matrices by column, as OpenGL expects.
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* name, const glm::mat4& v) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(v));
}

} // namespace engine
