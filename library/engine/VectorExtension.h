#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Varnel::Engine {

// Component-wise helpers. The forms with a length n look at the first n components of a 4D vector only;
// the 2D and 3D forms are those with n = 2 and 3.
class VectorExtension {
public:
    VectorExtension() = delete;

    // No guard: a zero vector gives non-finite components.
    static glm::vec2 toUnitVector(const glm::vec2& v);
    static glm::vec3 toUnitVector(const glm::vec3& v);
    static glm::vec4 toUnitVector(const glm::vec4& v);

    static glm::vec2 toAbsComponents(const glm::vec2& v);
    static glm::vec3 toAbsComponents(const glm::vec3& v);
    static glm::vec4 toAbsComponents(const glm::vec4& v);

    // The first of equal maxima; -infinity for n = 0.
    static float getHighestComponent(const glm::vec2& v);
    static float getHighestComponent(const glm::vec3& v);
    static float getHighestComponent(const glm::vec4& v);
    static float getHighestComponent(const glm::vec4& v, int n);

    // The component of largest magnitude with its own sign; the first wins a tie; 0 for n = 0.
    static float getHighestAbsComponent(const glm::vec2& v);
    static float getHighestAbsComponent(const glm::vec3& v);
    static float getHighestAbsComponent(const glm::vec4& v);
    static float getHighestAbsComponent(const glm::vec4& v, int n);

    // The first of equal minima; +infinity for n = 0.
    static float getLowestComponent(const glm::vec2& v);
    static float getLowestComponent(const glm::vec3& v);
    static float getLowestComponent(const glm::vec4& v);
    static float getLowestComponent(const glm::vec4& v, int n);
};

} // namespace Varnel::Engine
