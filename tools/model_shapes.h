// Low-poly, flat-shaded, vertex-coloured shapes made by code, gathered into parts (one node and
// one mesh each) and written as a glTF 2.0 binary file: the toolkit of the sample book's models
// (sample_models.h).
//
// Every triangle has vertices of its own, so each face shows one colour and one normal (the
// look of a low-poly model). A triangle is wound counter-clockwise around its outward normal;
// each shape says which side is out. Positions are rounded to 1/65536 m before anything is
// worked out from them, so the file's bytes do not depend on the last bit of a sine.
//
// Units are metres, +y up; a model stands on y = 0, centred on x = z = 0.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace model_shapes {

using Vec3 = glm::vec3;

struct Rgb {
    float r, g, b;
};

// How a part's material draws it.
enum class Finish {
    painted,  // opaque, lit
    water,    // blended at 0.75, lit
    glow,     // opaque, unlit (the sun, lamps)
    beam,     // blended at 0.35, unlit (a light's beam)
};

class Part {
public:
    Part(std::string name, Finish finish = Finish::painted) : name(std::move(name)), finish(finish) {}

    std::string name;
    Finish finish;

    // One face; it is turned so that its normal points along `out`'s side.
    void triangle(Vec3 a, Vec3 b, Vec3 c, Rgb colour, Vec3 out);
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rgb colour, Vec3 out);
    // An axis-aligned box; `top` colours its upper face.
    void box(Vec3 min, Vec3 max, Rgb colour, Rgb top);
    void box(Vec3 min, Vec3 max, Rgb colour) { box(min, max, colour, colour); }
    // A frustum from `from` (radius r0) to `to` (radius r1) with `sides` sides and its two caps:
    // a cylinder for r0 == r1, a cone for r1 == 0.
    void frustum(Vec3 from, Vec3 to, float r0, float r1, int sides, Rgb colour);
    // An ellipsoid of `radii` around `centre`, `sides` around and `rings` from pole to pole.
    void ball(Vec3 centre, Vec3 radii, int sides, int rings, Rgb colour);
    // The upper half of such an ellipsoid, standing on its flat side at `centre` (a hill, a rock).
    void dome(Vec3 centre, Vec3 radii, int sides, int rings, Rgb colour);
    // A height field over [x0, x1] x [z0, z1] in cells x cells, faces up; `colour` is asked at
    // each cell's centre with its height.
    void field(float x0, float x1, float z0, float z1, int cellsX, int cellsZ, const std::function<float(float, float)>& height,
               const std::function<Rgb(float, float, float)>& colour);
    // A band `width` wide along the points of `path` (their y is the band's height), faces up.
    void ribbon(const std::vector<Vec3>& path, float width, Rgb colour);

    [[nodiscard]] std::size_t triangleCount() const { return positions.size() / 9; }

    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<Rgb> colours;  // one per vertex
};

struct ModelDesign {
    std::string name;
    std::vector<Part> parts;
    [[nodiscard]] std::size_t triangleCount() const;
};

// The model as a .glb: one node per part (named as the part) under a root node named as the
// model, one material per finish that its parts use.
[[nodiscard]] std::string glbOf(const ModelDesign& model);

// A rounded value: what positions are rounded to.
[[nodiscard]] float rounded(float metres);

}  // namespace model_shapes
