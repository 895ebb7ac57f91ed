// A linked shader program. The sources are written in the part of GLSL that OpenGL ES 3.0 also
// accepts; only the version line differs (desktop: "#version 330 core", a phone: "#version 300 es").
#pragma once

#include <string>

namespace backend {

class GlProgram {
public:
    // Needs a current context; throws BackendError with the driver's log when it fails.
    GlProgram(const std::string& vertexBody, const std::string& fragmentBody);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    // -1 when the program has no such uniform (the driver may drop unused ones).
    int Uniform(const char* name) const;
    unsigned int Handle() const { return program_; }

    static const char* VersionLine();

private:
    unsigned int program_ = 0;
};

}  // namespace backend
