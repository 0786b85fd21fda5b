#pragma once

#include <epoxy/gl.h>

namespace Tessaro::App {

// A square depth texture drawn from the light, sampled with depth comparison and linear filtering,
// so every lookup already averages four texels.
class GlShadowMap {
public:
    explicit GlShadowMap(int size);
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    int size() const { return size_; }
    // Binds the map's framebuffer and viewport for the depth pass, cleared to the farthest depth.
    void beginPass() const;
    void bindTexture(GLenum unit) const;

private:
    int size_;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
};

} // namespace Tessaro::App
