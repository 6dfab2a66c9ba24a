// ShaderProgram: a compiled and linked GLSL program with cached uniform locations.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <unordered_map>

namespace engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure `error` holds the driver's log.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
    void Use() const;
    unsigned id() const { return program_; }

    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const glm::vec2& value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::mat3& value);
    void Set(const char* name, const glm::mat4& value);

private:
    int Location(const char* name);
    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

} // namespace engine
