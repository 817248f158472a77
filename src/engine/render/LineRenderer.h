#pragma once
// A line through a list of points in world units, drawn with its material.
#include <vector>

#include "engine/render/Material.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    int positionCount() const { return static_cast<int>(points.size()); }
    // Grows with points at the origin or drops the last ones; negative counts as 0.
    void SetPositionCount(int count);
    // Out-of-range indices are ignored on write and give the origin on read (logged).
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    const std::vector<Vec3>& positions() const { return points; }
    void SetPositions(std::vector<Vec3> positions) { points = std::move(positions); }

    static void Describe(Fields& f);

private:
    std::vector<Vec3> points;  // world units
};

// Draws a mesh with its material's picture, shifted by the material's texture
// offset and repeated across the edges. Only the quad exists: one unit square
// centred on the object, whatever `mesh` names.
class MeshRenderer : public Renderer {
public:
    std::string mesh = "Quad";  // mesh name in content/art/
    static void Describe(Fields& f);
};

}  // namespace engine
