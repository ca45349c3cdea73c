/*
 * Builds coloured, flat-shaded meshes from simple solids and surfaces and packs them into a binary
 * glTF string. The shape methods only work out corners, a colour and a rough outward direction;
 * directly or through quad they all end in Part::triangle, which rounds, drops or turns the face
 * and appends it to the part's arrays. Shapes can therefore be added to a part in any order. glbOf
 * runs last, on the filled parts: it mirrors them into glTF's axes and writes one mesh and node
 * per part under a single root.
 */
#include "tools/model_shapes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <glm/geometric.hpp>

#include "tools/gltf_writer.h"

namespace model_shapes {

namespace {

constexpr float pi = 3.14159265358979f;

Vec3 round3(Vec3 v) { return {rounded(v.x), rounded(v.y), rounded(v.z)}; }

// Two unit vectors square to `axis` and to each other.
void basisAround(Vec3 axis, Vec3& u, Vec3& v) {
    // The helper must not lie along the axis, or the cross product would shrink to nothing and
    // could not be normalised. For axis (0, 1, 0) the helper is x, which gives u = (0, 0, -1) and
    // v = (-1, 0, 0).
    const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    u = glm::normalize(glm::cross(axis, helper));
    // Needs no normalising as long as the caller passes a unit axis, since u is already a unit
    // vector square to it.
    v = glm::cross(axis, u);
}

}  // namespace

// Snaps to a grid of 1/65536 m, about 0.015 mm: 0.1 becomes 6554/65536, or 0.100006. The step is a
// power of two, so the division adds no error of its own.
float rounded(float metres) { return std::round(metres * 65536.0f) / 65536.0f; }

// `out` need not be a unit vector or the exact normal, because only the sign of its dot product
// with the normal is used. Rounding comes first, so the area test and the normal see the corners
// that are stored, and tiny differences between neighbouring faces mostly vanish: the sine of a
// full turn is not quite 0 in floats, but lands on 0 here.
void Part::triangle(Vec3 a, Vec3 b, Vec3 c, Rgb colour, Vec3 out) {
    a = round3(a);
    b = round3(b);
    c = round3(c);
    Vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    if (length <= 0.0f) return;  // a face without area shows nothing
    n /= length;
    if (glm::dot(n, out) < 0.0f) {
        // Swapping two corners reverses the winding, so the normal is negated with it to keep the
        // two in agreement.
        std::swap(b, c);
        n = -n;
    }
    // Corners are never shared between triangles, which gives each face its own flat normal. One
    // call adds nine floats to positions and to normals and three colours; glbOf relies on these
    // arrays staying in step.
    for (const Vec3& p : {a, b, c}) {
        positions.insert(positions.end(), {p.x, p.y, p.z});
        normals.insert(normals.end(), {n.x, n.y, n.z});
        colours.push_back(colour);
    }
}

// Corners must be given in order around the edge, either way round, as the cut runs from a to c.
// Each half finds its own facing, and a half without area is dropped.
void Part::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rgb colour, Vec3 out) {
    triangle(a, b, c, colour, out);
    triangle(a, c, d, colour, out);
}

// `lo` must be the smaller corner on each axis, because the outward directions are fixed per face.
// Only the upper face takes the `top` colour.
void Part::box(Vec3 lo, Vec3 hi, Rgb colour, Rgb top) {
    const auto p = [&](int x, int y, int z) { return Vec3(x ? hi.x : lo.x, y ? hi.y : lo.y, z ? hi.z : lo.z); };
    quad(p(0, 1, 0), p(1, 1, 0), p(1, 1, 1), p(0, 1, 1), top, {0, 1, 0});
    quad(p(0, 0, 0), p(1, 0, 0), p(1, 0, 1), p(0, 0, 1), colour, {0, -1, 0});
    quad(p(0, 0, 0), p(0, 1, 0), p(0, 1, 1), p(0, 0, 1), colour, {-1, 0, 0});
    quad(p(1, 0, 0), p(1, 1, 0), p(1, 1, 1), p(1, 0, 1), colour, {1, 0, 0});
    quad(p(0, 0, 0), p(1, 0, 0), p(1, 1, 0), p(0, 1, 0), colour, {0, 0, -1});
    quad(p(0, 0, 1), p(1, 0, 1), p(1, 1, 1), p(0, 1, 1), colour, {0, 0, 1});
}

// `from` and `to` must differ, or the axis cannot be normalised. An r1 of 0 makes a cone, with
// single triangles up to the tip and no end cap.
void Part::frustum(Vec3 from, Vec3 to, float r0, float r1, int sides, Rgb colour) {
    const Vec3 axis = glm::normalize(to - from);
    Vec3 u, v;
    basisAround(axis, u, v);
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2.0f * pi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2.0f * pi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vec3 d0 = u * std::cos(a0) + v * std::sin(a0), d1 = u * std::cos(a1) + v * std::sin(a1);
        // Points to the middle of this side and ignores the slope, which is enough to tell outside
        // from inside.
        const Vec3 out = d0 + d1;
        if (r1 > 0.0f) quad(from + d0 * r0, from + d1 * r0, to + d1 * r1, to + d0 * r1, colour, out);
        else triangle(from + d0 * r0, from + d1 * r0, to, colour, out);
        triangle(from, from + d0 * r0, from + d1 * r0, colour, -axis);
        if (r1 > 0.0f) triangle(to, to + d0 * r1, to + d1 * r1, colour, axis);
    }
}

// Half an ellipsoid standing on centre.y, closed by a flat base. Ring 0 is the top point and ring
// `rings` the rim, so 8 sides and 3 rings give 48 triangles, base included.
void Part::dome(Vec3 centre, Vec3 radii, int sides, int rings, Rgb colour) {
    const auto at = [&](int ring, int side) {
        const float polar = 0.5f * pi * static_cast<float>(ring) / static_cast<float>(rings);
        const float around = 2.0f * pi * static_cast<float>(side) / static_cast<float>(sides);
        return Vec3(std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
    };
    const auto place = [&](Vec3 p) { return centre + p * radii; };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sides; ++s) {
            const Vec3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            const Vec3 out = a + b + c + d;
            // On ring 0, a and b are both the top point, so this half would have no area.
            if (r > 0) triangle(place(a), place(b), place(c), colour, out);
            triangle(place(a), place(c), place(d), colour, out);
            if (r == rings - 1) triangle(centre, place(c), place(d), colour, {0, -1, 0});
        }
}

// Like dome, but the rings run from pole to pole, and the half that collapses at each pole is left
// out. It needs at least two rings; with one, nothing is added.
void Part::ball(Vec3 centre, Vec3 radii, int sides, int rings, Rgb colour) {
    const auto at = [&](int ring, int side) {
        const float polar = pi * static_cast<float>(ring) / static_cast<float>(rings);
        const float around = 2.0f * pi * static_cast<float>(side) / static_cast<float>(sides);
        return Vec3(std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sides; ++s) {
            const Vec3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            const Vec3 out = a + b + c + d;
            const auto place = [&](Vec3 p) { return centre + p * radii; };
            if (r > 0) triangle(place(a), place(b), place(c), colour, out);
            if (r < rings - 1) triangle(place(a), place(c), place(d), colour, out);
        }
}

// An open surface without sides or underside. `height` is asked again for a corner by each cell
// that touches it, so it must return the same value for the same x and z, or cracks appear.
void Part::field(float x0, float x1, float z0, float z1, int cellsX, int cellsZ,
                 const std::function<float(float, float)>& height, const std::function<Rgb(float, float, float)>& colour) {
    const auto point = [&](int i, int k) {
        const float x = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(cellsX);
        const float z = z0 + (z1 - z0) * static_cast<float>(k) / static_cast<float>(cellsZ);
        return Vec3(x, height(x, z), z);
    };
    for (int i = 0; i < cellsX; ++i)
        for (int k = 0; k < cellsZ; ++k) {
            const Vec3 a = point(i, k), b = point(i + 1, k), c = point(i + 1, k + 1), d = point(i, k + 1);
            // Alternate diagonals, so that slopes do not all break the same way.
            const bool flip = (i + k) % 2 == 1;
            const Vec3 m1 = flip ? (a + b + d) / 3.0f : (a + b + c) / 3.0f;
            const Vec3 m2 = flip ? (b + c + d) / 3.0f : (a + c + d) / 3.0f;
            if (flip) {
                // `colour` gets x, z and then the height, taken at the triangle's middle, so each
                // triangle has one even colour.
                triangle(a, b, d, colour(m1.x, m1.z, m1.y), {0, 1, 0});
                triangle(b, c, d, colour(m2.x, m2.z, m2.y), {0, 1, 0});
            } else {
                triangle(a, b, c, colour(m1.x, m1.z, m1.y), {0, 1, 0});
                triangle(a, c, d, colour(m2.x, m2.z, m2.y), {0, 1, 0});
            }
        }
}

// Each stretch is a separate flat band squared off at its ends, so bands do not join exactly at a
// bend. Written as i + 1 < size, the loop also copes with an empty path.
void Part::ribbon(const std::vector<Vec3>& path, float width, Rgb colour) {
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec3 along = path[i + 1] - path[i];
        Vec3 side = glm::cross(along, Vec3(0, 1, 0));
        // A vertical stretch or a repeated point has no sideways direction, so it is skipped.
        if (glm::length(side) <= 0.0f) continue;
        side = glm::normalize(side) * (0.5f * width);
        // The band's up: square to its run and to its width.
        const Vec3 up = glm::cross(side, along);
        quad(path[i] - side, path[i] + side, path[i + 1] + side, path[i + 1] - side, colour, up.y >= 0 ? up : -up);
    }
}

std::size_t ModelDesign::triangleCount() const {
    std::size_t n = 0;
    for (const Part& p : parts) n += p.triangleCount();
    return n;
}

std::string glbOf(const ModelDesign& model) {
    using gltf_writer::Json;
    gltf_writer::GltfFile f;
    // Holds the materials already written, so parts with the same finish share one and unused
    // finishes add none.
    std::map<Finish, int> materials;
    const auto materialOf = [&](Finish finish) {
        if (auto it = materials.find(finish); it != materials.end()) return it->second;
        Json m;
        switch (finish) {
            case Finish::painted:
                m = {{"name", "painted"}, {"pbrMetallicRoughness", {{"metallicFactor", 0.0}, {"roughnessFactor", 0.9}}}};
                break;
            case Finish::water:
                // glTF multiplies this factor by the vertex colour. White keeps the part's own
                // colours, and as vertex alpha is always 255, the 0.75 alone sets how see-through
                // the water is.
                m = {{"name", "water"},
                     {"alphaMode", "BLEND"},
                     {"pbrMetallicRoughness", {{"baseColorFactor", {1.0, 1.0, 1.0, 0.75}}, {"metallicFactor", 0.0}, {"roughnessFactor", 0.2}}}};
                break;
            case Finish::glow:
                m = {{"name", "glow"},
                     {"pbrMetallicRoughness", {{"metallicFactor", 0.0}}},
                     {"extensions", {{"KHR_materials_unlit", Json::object()}}}};
                break;
            case Finish::beam:
                m = {{"name", "beam"},
                     {"alphaMode", "BLEND"},
                     {"doubleSided", true},
                     {"pbrMetallicRoughness", {{"baseColorFactor", {1.0, 1.0, 1.0, 0.35}}, {"metallicFactor", 0.0}}},
                     {"extensions", {{"KHR_materials_unlit", Json::object()}}}};
                break;
        }
        const int index = f.add("materials", m);
        materials.emplace(finish, index);
        return index;
    };
    std::vector<int> children;
    for (const Part& part : model.parts) {
        // A part whose triangles were all dropped for lack of area also ends here.
        if (part.positions.empty()) continue;
        std::vector<std::uint32_t> colours;
        colours.reserve(part.colours.size() * 4);
        // Clamping comes before scaling, so 1.2 gives 255 and not an overflow; 0.5 gives 128.
        const auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        for (const Rgb& c : part.colours) colours.insert(colours.end(), {byte(c.r), byte(c.g), byte(c.b), 255u});
        const std::size_t vertices = part.positions.size() / 3;
        // The design is in the engine's axes (x to the right); the file is in glTF's, whose x
        // points to the left: x is negated, which turns every triangle over, so each one's
        // corners are listed the other way round to keep it facing out.
        std::vector<float> positions = part.positions;
        std::vector<float> normals = part.normals;
        for (std::size_t i = 0; i < positions.size(); i += 3) positions[i] = -positions[i];
        for (std::size_t i = 0; i < normals.size(); i += 3) normals[i] = -normals[i];
        std::vector<std::uint32_t> indices(vertices);
        for (std::size_t i = 0; i < vertices; ++i) indices[i] = static_cast<std::uint32_t>(i);
        // Indices 0 1 2 3 4 5 become 0 2 1 3 5 4.
        for (std::size_t i = 0; i + 2 < vertices; i += 3) std::swap(indices[i + 1], indices[i + 2]);
        Json attributes{{"POSITION", f.addFloats(positions, 3)},
                        {"NORMAL", f.addFloats(normals, 3)},
                        {"COLOR_0", f.addIntegers(colours, gltf_writer::unsignedByte, 4, true)}};
        // With 65535 vertices, or 21845 triangles, the highest index is 65534. The value 65535
        // itself must stay unused in 16-bit indices, as glTF reserves it for primitive restart.
        const int indexType = vertices <= 65535 ? gltf_writer::unsignedShort : gltf_writer::unsignedInt;
        const int mesh = f.add("meshes", {{"name", part.name},
                                          {"primitives",
                                           {{{"attributes", attributes},
                                             {"indices", f.addIntegers(indices, indexType)},
                                             {"material", materialOf(part.finish)}}}}});
        children.push_back(f.add("nodes", {{"name", part.name}, {"mesh", mesh}}));
    }
    const int root = f.add("nodes", {{"name", model.name}, {"children", children}});
    f.add("scenes", {{"name", model.name}, {"nodes", {root}}});
    f.json["scene"] = 0;
    // glTF requires extensions in use to be listed at the top level. Looking at the written
    // materials, not the parts, leaves out a glow or beam part that was skipped as empty.
    for (const auto& [finish, index] : materials)
        if (finish == Finish::glow || finish == Finish::beam) {
            f.json["extensionsUsed"] = {"KHR_materials_unlit"};
            break;
        }
    return f.glb();
}

}  // namespace model_shapes
