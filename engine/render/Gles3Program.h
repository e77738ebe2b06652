#pragma once
#include <string>

namespace Engine {

// A linked GLES 3 shader program; deleted with the object (needs the context current).
class Gles3Program {
public:
    Gles3Program() = default;
    Gles3Program(const Gles3Program&) = delete;
    Gles3Program& operator=(const Gles3Program&) = delete;
    ~Gles3Program();

    // False (logged with the compiler's message) on failure.
    bool Build(const char* vertexSource, const char* fragmentSource, const std::string& name);
    unsigned Id() const { return program_; }
    int Uniform(const char* name) const;

private:
    unsigned program_ = 0;
};

}  // namespace Engine
