/*
 * Builds the engine's model from a parsed glTF model and records a problem for each value it
 * refuses. The parsed arrays are first matched against the file's JSON, since every later index
 * and pointer relies on them agreeing. Meshes, materials and nodes are then converted in turn into
 * one shared result, with vertex and index totals running across all primitives and pictures
 * shared between textures. Vertex data comes through the accessor reader, while embedded pictures
 * are taken from their buffer views directly. If no problem was added, the engine finishes the
 * model, and a last check looks at where its nodes ended up.
 */
#include "package/model_build.h"

#include <cmath>
#include <limits>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "package/model_accessors.h"
#include "package/package_caps.h"
#include "platform/engine/asset_limits.h"
#include "platform/engine/png_header.h"

namespace package {

namespace {

using engine::Color;
using engine::Mat4;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

// These constants say what each use of an accessor accepts. Matching an accessor against them also
// guarantees a known, nonzero element size before its bounds are worked out.
const AccessorNeeds positions{{TINYGLTF_TYPE_VEC3}, {TINYGLTF_COMPONENT_TYPE_FLOAT}, false, "a VEC3 accessor of floats"};
const AccessorNeeds normals{{TINYGLTF_TYPE_VEC3}, {TINYGLTF_COMPONENT_TYPE_FLOAT}, false, "a VEC3 accessor of floats"};
// The true here refuses plain integers: an unsigned byte of 255 must be marked normalized, so that
// it is read as 1.0 and not as 255.
const AccessorNeeds texCoords{{TINYGLTF_TYPE_VEC2},
                              {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                               TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
                              true,
                              "a VEC2 accessor of floats, or of normalized unsigned bytes or shorts"};
const AccessorNeeds colors{{TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4},
                           {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                            TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
                           true,
                           "a VEC3 or VEC4 accessor of floats, or of normalized unsigned bytes or shorts"};
// Normalization is not asked for, as indices are read through AccessorView::index, which takes
// integers as they are and ignores that flag.
const AccessorNeeds indices{{TINYGLTF_TYPE_SCALAR},
                            {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                             TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
                            false,
                            "a SCALAR accessor of unsigned bytes, shorts or ints"};

// Appends an array position to a JSON pointer: "/meshes" and 2 give "/meshes/2".
std::string at(const std::string& pointer, std::size_t index) { return pointer + "/" + std::to_string(index); }

// A double of the file as a float, when a float holds it (a cast of one beyond would be undefined).
bool asFloat(double d, float& out) {
    // NaN needs the isfinite test, because comparing it with the largest float is false. On
    // failure `out` keeps what it held, so callers must look at the result.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

// Holds the state of one conversion. The totals and the result accumulate, and run moves the
// result out, so a Build serves for a single run. It keeps references to all its arguments, which
// must outlive it.
class Build {
public:
    Build(const tinygltf::Model& parsed, const ModelDocument& document, const std::string& path, const ModelFiles& files,
          Problems& problems)
        : g_(parsed), doc_(document), path_(path), files_(files), problems_(problems), accessors_(parsed, path, problems),
          imageTextures_(parsed.images.size(), unread) {}

    std::optional<engine::Model> run() {
        if (!sameShape()) return std::nullopt;
        // The caller's list may already hold problems from elsewhere, so success is judged by
        // whether it grew, not by whether it is empty.
        const std::size_t before = problems_.size();
        // All three steps run even when an earlier one fails, so that one attempt reports the
        // faults of meshes, materials and nodes together. Their loops therefore test indices
        // against the parsed arrays, not against what has been built so far.
        meshes();
        materials();
        nodes();
        if (problems_.size() != before) return std::nullopt;
        out_.source = path_;
        // Reached only by a model without problems, so finishModel is not given parents, meshes or
        // index lists that were refused. The check after it needs the node matrices and bounds,
        // which nothing before this call fills in.
        engine::finishModel(out_);
        if (!placedWithinFloats()) return std::nullopt;
        return std::move(out_);
    }

private:
    // Differs from -1 on purpose: -1 records a picture already tried and refused, while this value
    // marks one not tried yet.
    static constexpr int unread = -2;

    void refuse(std::string pointer, std::string message) { problems_.push_back({path_, std::move(pointer), std::move(message)}); }

    // The library leaves out of its arrays an entry it cannot read, which would move every
    // later index; so a model whose parsed arrays are not the file's, entry for entry, is
    // refused where they part, and every pointer below names the value it reports.
    bool sameShape() {
        const Json& file = doc_.json;
        // A missing key, or one that is not an array, counts as 0, which agrees with the empty
        // array the library then holds.
        const auto count = [](const Json& o, const char* key) -> std::size_t {
            const auto it = o.find(key);
            return it != o.end() && it->is_array() ? it->size() : 0;
        };
        bool same = true;
        const auto compare = [&](const std::string& pointer, std::size_t inFile, std::size_t read) {
            if (inFile == read) return;
            refuse(pointer, "holds an entry the glTF library cannot read (" + std::to_string(read) + " of " +
                                std::to_string(inFile) + " read)");
            same = false;
        };
        const std::pair<const char*, std::size_t> lists[] = {
            {"accessors", g_.accessors.size()}, {"bufferViews", g_.bufferViews.size()}, {"buffers", g_.buffers.size()},
            {"images", g_.images.size()},       {"materials", g_.materials.size()},     {"meshes", g_.meshes.size()},
            {"nodes", g_.nodes.size()},         {"scenes", g_.scenes.size()},           {"textures", g_.textures.size()},
        };
        // If the file lists 3 meshes and the library kept 2, the message says "2 of 3 read". All
        // lists are compared before giving up, so each mismatch is reported.
        for (const auto& [key, read] : lists) compare(std::string("/") + key, count(file, key), read);
        // The loops below index the file's arrays by the library's positions. That is valid only
        // once the outer lengths agree, so a mismatch has to end the comparison here.
        if (!same) return false;
        for (std::size_t i = 0; i < g_.meshes.size(); ++i)
            compare(at("/meshes", i) + "/primitives", count(file["meshes"][i], "primitives"), g_.meshes[i].primitives.size());
        for (std::size_t i = 0; i < g_.nodes.size(); ++i)
            compare(at("/nodes", i) + "/children", count(file["nodes"][i], "children"), g_.nodes[i].children.size());
        for (std::size_t i = 0; i < g_.scenes.size(); ++i)
            compare(at("/scenes", i) + "/nodes", count(file["scenes"][i], "nodes"), g_.scenes[i].nodes.size());
        return same;
    }

    // ---- meshes

    void meshes() {
        for (std::size_t i = 0; i < g_.meshes.size(); ++i) {
            const tinygltf::Mesh& m = g_.meshes[i];
            engine::ModelMesh mesh;
            mesh.name = m.name;
            for (std::size_t k = 0; k < m.primitives.size(); ++k) {
                engine::ModelPrimitive p;
                // A refused primitive is left out of its mesh, but its problem makes run drop the
                // whole model, so a mesh with missing parts is not returned.
                if (primitive(m.primitives[k], at(at("/meshes", i) + "/primitives", k), p)) mesh.primitives.push_back(std::move(p));
            }
            // Pushed even when it has no primitives, which keeps a mesh's index here equal to its
            // index in the file; nodes refer to meshes by that number.
            out_.meshes.push_back(std::move(mesh));
        }
    }

    // Reads an accessor's elements of `N` numbers each into `out`; false (with a problem) when
    // one of them is not a finite number.
    template <int N, class V>
    bool elements(const AccessorView& view, int accessor, std::vector<V>& out) {
        // The size comes from a view whose bounds were checked, so it cannot exceed what the
        // buffer holds. For vertex attributes it has also been held to the vertex cap by then.
        out.resize(view.count);
        for (std::size_t e = 0; e < view.count; ++e) {
            for (int c = 0; c < N; ++c) {
                const float f = view.number(e, c);
                // Only float components can fail this, since integers always convert to finite
                // numbers. The infinities and NaNs are stopped here, before bounds or matrices are
                // computed from them.
                if (!std::isfinite(f)) {
                    refuse(at("/accessors", static_cast<std::size_t>(accessor)), "holds a number that is not finite");
                    return false;
                }
                out[e][c] = f;
            }
        }
        return true;
    }

    // The optional attribute `name` of a primitive of `vertices` vertices; std::nullopt when
    // it is absent or refused (`ok` false then).
    std::optional<AccessorView> attribute(const tinygltf::Primitive& p, const char* name, const AccessorNeeds& needs,
                                          std::size_t vertices, const std::string& pointer, bool& ok, int& accessor) {
        const auto it = p.attributes.find(name);
        if (it == p.attributes.end()) return std::nullopt;
        const std::string where = pointer + "/attributes/" + pointerToken(name);
        // Handed back to the caller because `elements` names the accessor, not the attribute, when
        // it finds a number that is not finite.
        accessor = it->second;
        std::optional<AccessorView> view = accessors_.view(it->second, where, needs);
        // Attributes are parallel arrays indexed by vertex: a shorter one would be read past its
        // end by an index that is valid for the positions.
        if (view && view->count != vertices) {
            refuse(where, "has " + std::to_string(view->count) + " elements; POSITION has " + std::to_string(vertices));
            view.reset();
        }
        if (!view) ok = false;
        return view;
    }

    bool primitive(const tinygltf::Primitive& p, const std::string& pointer, engine::ModelPrimitive& out) {
        // A negative mode means that none was given, and glTF's default is triangles. The two
        // tests after this use the order of the mode constants: points and lines come before
        // triangles, strips and fans right after.
        const int mode = p.mode < 0 ? TINYGLTF_MODE_TRIANGLES : p.mode;
        if (mode < TINYGLTF_MODE_TRIANGLES) {
            refuse(pointer + "/mode", "points and lines are not drawn: a primitive is made of triangles");
            return false;
        }
        if (mode > TINYGLTF_MODE_TRIANGLE_FAN) {
            refuse(pointer + "/mode", "must be 4, 5 or 6 (triangles, a triangle strip or a triangle fan)");
            return false;
        }
        if (p.material >= 0 && static_cast<std::size_t>(p.material) >= g_.materials.size()) {
            refuse(pointer + "/material", "must name a material of the model");
            return false;
        }
        // A negative number passes the check above and is kept, meaning a primitive without a
        // material of its own.
        out.material = p.material;
        const auto position = p.attributes.find("POSITION");
        if (position == p.attributes.end()) {
            refuse(pointer, "needs a POSITION attribute");
            return false;
        }
        const std::optional<AccessorView> where = accessors_.view(position->second, pointer + "/attributes/POSITION", positions);
        if (!where) return false;
        const std::size_t n = where->count;
        // Written as a subtraction so that the sum cannot wrap. It holds because vertices_ never
        // passes the cap: each count is added only after this test. With 10 vertices left, a
        // primitive of 10 passes and one of 11 is refused before anything is allocated for it.
        if (n > maxModelVertices - vertices_) {
            refuse(pointer, "takes the model past " + std::to_string(maxModelVertices) + " vertices");
            return false;
        }
        vertices_ += n;
        if (!elements<3>(*where, position->second, out.positions)) return false;
        bool ok = true;
        int accessor = -1;
        // `elements` stands before `&& ok` so that it runs whatever happened earlier; the other
        // way round, a first fault would hide the later ones. An absent attribute leaves ok alone
        // and its list empty.
        if (auto v = attribute(p, "NORMAL", normals, n, pointer, ok, accessor)) ok = elements<3>(*v, accessor, out.normals) && ok;
        // Positions and normals are mirrored together, and the triangles are turned over to match.
        // Changing one of the three without the others would leave surfaces lit or facing the
        // wrong way.
        intoEngineAxes(out.positions);
        intoEngineAxes(out.normals);
        if (auto v = attribute(p, "TEXCOORD_0", texCoords, n, pointer, ok, accessor))
            ok = elements<2>(*v, accessor, out.texCoords) && ok;
        if (auto v = attribute(p, "COLOR_0", colors, n, pointer, ok, accessor)) {
            std::vector<glm::vec4> rgba;
            if (v->components == 3) {
                std::vector<Vec3> rgb;
                ok = elements<3>(*v, accessor, rgb) && ok;
                // Colors without an alpha are made opaque, so both forms go on as four numbers.
                for (const Vec3& c : rgb) rgba.emplace_back(c, 1.0f);
            } else {
                ok = elements<4>(*v, accessor, rgba) && ok;
            }
            for (const glm::vec4& c : rgba) out.colors.push_back({c.r, c.g, c.b, c.a});
        }
        // The triangles are read even when an attribute failed, for the sake of their own
        // problems.
        return triangles(p, mode, n, pointer, out) && ok;
    }

    // The primitive's triangle list from its indices (or its vertices in order), strips and
    // fans unrolled; every index checked against the vertex count.
    bool triangles(const tinygltf::Primitive& p, int mode, std::size_t vertices, const std::string& pointer,
                   engine::ModelPrimitive& out) {
        std::optional<AccessorView> view;
        // Without indices the vertex count decides the number of triangles, so a fault in that
        // number is reported at POSITION.
        const std::string where = p.indices >= 0 ? pointer + "/indices" : pointer + "/attributes/POSITION";
        if (p.indices >= 0) {
            view = accessors_.view(p.indices, where, indices);
            if (!view) return false;
        }
        const std::size_t count = view ? view->count : vertices;
        if (mode == TINYGLTF_MODE_TRIANGLES && count % 3 != 0) {
            refuse(where, "has " + std::to_string(count) + " elements, not a whole number of triangles");
            return false;
        }
        // Each element after the second of a strip or fan adds a triangle: 5 elements give 3 * (5
        // - 2) = 9 indices. Fewer than 3 give none, and the test keeps count - 2 from wrapping.
        const std::size_t made = mode == TINYGLTF_MODE_TRIANGLES ? count : (count >= 3 ? 3 * (count - 2) : 0);
        // The cap counts indices after unrolling, which can be almost three times the number in
        // the file, and is applied before the lists are allocated.
        if (made > maxModelIndices - indices_) {
            refuse(where, "takes the model past " + std::to_string(maxModelIndices) + " indices");
            return false;
        }
        indices_ += made;
        std::vector<std::uint32_t> source(count);
        for (std::size_t e = 0; e < count; ++e) {
            // Without an index accessor the vertices are taken in order, 0, 1, 2 and so on, which
            // lets the code below treat both cases alike. Such numbers are below the vertex count
            // by construction.
            source[e] = view ? view->index(e) : static_cast<std::uint32_t>(e);
            if (source[e] >= vertices) {
                refuse(where, "index " + std::to_string(source[e]) + " (element " + std::to_string(e) +
                                  ") is not below the vertex count " + std::to_string(vertices));
                return false;
            }
        }
        if (mode == TINYGLTF_MODE_TRIANGLES) {
            out.indices = std::move(source);
            turnOver(out.indices);
            return true;
        }
        out.indices.reserve(made);
        // For elements 0 to 4 a fan gives (0,1,2), (0,2,3), (0,3,4), and a strip gives (0,1,2),
        // (2,1,3), (2,3,4). The condition is k + 2 < count, not k < count - 2, because the latter
        // would wrap for an empty list.
        for (std::size_t k = 0; k + 2 < count; ++k) {
            if (mode == TINYGLTF_MODE_TRIANGLE_FAN)
                out.indices.insert(out.indices.end(), {source[0], source[k + 1], source[k + 2]});
            else if (k % 2 == 0)  // a strip keeps every triangle's winding
                out.indices.insert(out.indices.end(), {source[k], source[k + 1], source[k + 2]});
            else
                out.indices.insert(out.indices.end(), {source[k + 1], source[k], source[k + 2]});
        }
        // Done after unrolling, when every three entries are one triangle. Applied to the raw
        // strip, it would swap corners that neighboring triangles share.
        turnOver(out.indices);
        return true;
    }

    // glTF's axes are right-handed (x to the left of a model facing +z), the engine's
    // left-handed (x to the right): every position, direction and node matrix has its x
    // negated. The mirror turns each triangle over, so its corners are listed the other way
    // round, and a triangle that faced out in the file faces out in the engine.
    static void intoEngineAxes(std::vector<Vec3>& values) {
        for (Vec3& v : values) v.x = -v.x;
    }
    // Swaps the last two corners, so (0,1,2) becomes (0,2,1). The first corner stays where it was.
    static void turnOver(std::vector<std::uint32_t>& triangles) {
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) std::swap(triangles[i + 1], triangles[i + 2]);
    }
    // Mirroring on both sides makes the matrix take mirrored points to mirrored points. A move by
    // (2,0,0) becomes (-2,0,0), a scale is unchanged, and a turn about y reverses. As the mirror
    // is its own inverse, the product of two converted matrices equals the converted product, so
    // each node can be converted alone and parents still combine correctly.
    static Mat4 intoEngineAxes(const Mat4& m) {
        const Mat4 mirror = glm::scale(Mat4(1.0f), Vec3(-1.0f, 1.0f, 1.0f));
        return mirror * m * mirror;
    }

    // ---- materials and textures

    void materials() {
        for (std::size_t i = 0; i < g_.materials.size(); ++i) {
            const tinygltf::Material& m = g_.materials[i];
            const std::string pointer = at("/materials", i);
            engine::ModelMaterial out;
            out.name = m.name;
            if (m.alphaMode == "OPAQUE") out.alphaMode = engine::AlphaMode::opaque;
            else if (m.alphaMode == "MASK") out.alphaMode = engine::AlphaMode::mask;
            else if (m.alphaMode == "BLEND") out.alphaMode = engine::AlphaMode::blend;
            else refuse(pointer + "/alphaMode", "must be OPAQUE, MASK or BLEND");
            // The conversion comes first because the comparison reads the float it writes.
            if (!asFloat(m.alphaCutoff, out.alphaCutoff) || out.alphaCutoff < 0.0f)
                refuse(pointer + "/alphaCutoff", "must be a number, 0 or more");
            const tinygltf::PbrMetallicRoughness& pbr = m.pbrMetallicRoughness;
            float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            // The size test guards the loop: with any other length `factor` is false from the
            // start and no element is read. The loop also stops at the first number out of range,
            // giving one problem for the whole factor.
            bool factor = pbr.baseColorFactor.size() == 4;
            for (std::size_t c = 0; factor && c < 4; ++c)
                factor = asFloat(pbr.baseColorFactor[c], rgba[c]) && rgba[c] >= 0.0f && rgba[c] <= 1.0f;
            if (!factor) refuse(pointer + "/pbrMetallicRoughness/baseColorFactor", "must be 4 numbers from 0 to 1 (r, g, b, a)");
            out.baseColor = {rgba[0], rgba[1], rgba[2], rgba[3]};
            const std::string texture = pointer + "/pbrMetallicRoughness/baseColorTexture";
            // A negative index means that no texture is named, and the material's baseColorTexture
            // keeps its default.
            if (pbr.baseColorTexture.index >= 0) {
                if (static_cast<std::size_t>(pbr.baseColorTexture.index) >= g_.textures.size())
                    refuse(texture + "/index", "must name a texture of the model");
                else if (pbr.baseColorTexture.texCoord != 0)
                    refuse(texture + "/texCoord", "must be 0: only the first texture coordinates are read");
                else
                    out.baseColorTexture = textureOf(static_cast<std::size_t>(pbr.baseColorTexture.index));
            }
            out.doubleSided = m.doubleSided;
            out.unlit = m.extensions.count("KHR_materials_unlit") > 0;
            // Added even after a refusal, so that the material numbers stored in primitives stay
            // in step with the file's.
            out_.materials.push_back(std::move(out));
        }
    }

    // The engine texture of glTF texture `t`, one per picture however many textures share it;
    // -1 when it is refused.
    int textureOf(std::size_t t) {
        const int source = g_.textures[t].source;
        const std::string pointer = at("/textures", t);
        if (source < 0 || static_cast<std::size_t>(source) >= g_.images.size()) {
            // Chooses where to report: at the source value when the file gives one, otherwise at
            // the texture, as a pointer to a missing value would lead nowhere.
            const bool given = doc_.json.contains("textures") && doc_.json["textures"].is_array() &&
                               t < doc_.json["textures"].size() && doc_.json["textures"][t].contains("source");
            refuse(given ? pointer + "/source" : pointer, "must name an image of the model as its source");
            return -1;
        }
        // A reference into the table, so the assignment below stores the outcome. Two textures
        // with the same source get one engine texture, and a refused picture is reported once,
        // though several materials may lead to it.
        int& made = imageTextures_[static_cast<std::size_t>(source)];
        if (made == unread) made = picture(static_cast<std::size_t>(source));
        return made;
    }

    // Reads the PNG bytes of image `k`, each judged by the picture caps as every picture of the
    // package is (its size, then its header's pixels); -1 when it is refused.
    int picture(std::size_t k) {
        const tinygltf::Image& image = g_.images[k];
        const std::string pointer = at("/images", k);
        engine::ModelTexture texture;
        texture.name = image.name;
        // A file name for the image means its bytes come from the package; without one they are
        // taken from a buffer view.
        const std::string file = k < doc_.imageFiles.size() ? doc_.imageFiles[k] : std::string();
        if (!file.empty()) {
            std::string why;
            const std::optional<std::uintmax_t> size = files_.size(file, why);
            // The pixel dimensions are passed as 0 because they are not known yet: this judges the
            // byte size alone, before the file is read. They are judged further down, once the
            // header has been parsed.
            if (size) why = engine::pictureBeyondLimits(*size, 0, 0, pictureCaps);
            std::optional<std::string> bytes;
            // The byte cap goes to the read as well, since the size asked for a moment ago does
            // not bind a file that changes in between. After any of the three steps fails, `why`
            // holds the reason for the message below.
            if (why.empty()) bytes = files_.read(file, pictureCaps.maxBytes, why);
            if (!bytes) {
                refuse(pointer + "/uri", "picture " + quotedShort(file) + " " + why);
                return -1;
            }
            texture.png.assign(bytes->begin(), bytes->end());
        } else {
            const int v = image.bufferView;
            if (v < 0 || static_cast<std::size_t>(v) >= g_.bufferViews.size()) {
                refuse(pointer + "/bufferView", "must name a buffer view of the model");
                return -1;
            }
            const tinygltf::BufferView& view = g_.bufferViews[static_cast<std::size_t>(v)];
            const std::size_t size = view.buffer >= 0 && static_cast<std::size_t>(view.buffer) < g_.buffers.size()
                                         ? g_.buffers[static_cast<std::size_t>(view.buffer)].data.size()
                                         : 0;
            if (view.byteOffset > size || view.byteLength > size - view.byteOffset) {
                refuse(at("/bufferViews", static_cast<std::size_t>(v)), "reaches past the end of its buffer");
                return -1;
            }
            if (const std::string beyond = engine::pictureBeyondLimits(view.byteLength, 0, 0, pictureCaps); !beyond.empty()) {
                refuse(pointer + "/bufferView", "holds a picture that " + beyond);
                return -1;
            }
            const unsigned char* start = g_.buffers[static_cast<std::size_t>(view.buffer)].data.data() + view.byteOffset;
            texture.png.assign(start, start + view.byteLength);
        }
        // Pictures from files and from buffer views meet here and pass the same header checks.
        // Only the header is looked at; the bytes are stored still encoded.
        std::string why;
        const std::string_view bytes(reinterpret_cast<const char*>(texture.png.data()), texture.png.size());
        const std::optional<engine::PictureSize> size = engine::pngSizeOf(bytes, why);
        if (!size) {
            refuse(pointer, why);
            return -1;
        }
        if (size->width == 0 || size->height == 0) {
            refuse(pointer, "is a picture without pixels");
            return -1;
        }
        if (const std::string beyond = engine::pictureBeyondLimits(texture.png.size(), size->width, size->height, pictureCaps);
            !beyond.empty()) {
            refuse(pointer, beyond);
            return -1;
        }
        texture.width = static_cast<int>(size->width);
        texture.height = static_cast<int>(size->height);
        // Added only after every check, so a refused picture takes no place in the list, and the
        // index returned is the position in out_.textures, which may differ from the image's index
        // in the file.
        out_.textures.push_back(std::move(texture));
        return static_cast<int>(out_.textures.size() - 1);
    }

    // Finite positions and matrices can still multiply past the largest float; such a node is
    // refused rather than placed at infinity.
    bool placedWithinFloats() {
        const auto finite = [](engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
        bool within = true;
        for (std::size_t i = 0; i < out_.nodes.size(); ++i) {
            const engine::ModelNode& node = out_.nodes[i];
            bool ok = finite(node.bounds.min) && finite(node.bounds.max);
            // The matrix is tested column by column, with w apart because `finite` takes three
            // numbers. The loop stops once a fault is known, so a node is reported once.
            for (int c = 0; c < 4 && ok; ++c) ok = finite(Vec3(node.model[c])) && std::isfinite(node.model[c].w);
            if (ok) continue;
            // Nodes are stored in the order they were walked, so the position has to be translated
            // back to the file's index. If the walk put the file's node 7 first, the pointer for
            // position 0 is "/nodes/7".
            refuse(at("/nodes", static_cast<std::size_t>(sourceNodes_[i])), "is placed beyond the range of a float");
            within = false;
        }
        return within;
    }

    // ---- nodes

    void nodes() {
        const std::size_t count = g_.nodes.size();
        // Returns before the parent table is built or the children are examined, so an oversized
        // file gives one problem here instead of many.
        if (count > maxModelNodes) {
            refuse("/nodes", "holds more than " + std::to_string(maxModelNodes) + " nodes");
            return;
        }
        // For each node the index of the node that lists it as a child, or -1. The first claim
        // wins and later ones are refused, which leaves at most one parent per node.
        std::vector<int> parent(count, -1);
        for (std::size_t i = 0; i < count; ++i) {
            const std::vector<int>& children = g_.nodes[i].children;
            for (std::size_t k = 0; k < children.size(); ++k) {
                const int c = children[k];
                const std::string pointer = at(at("/nodes", i) + "/children", k);
                if (c < 0 || static_cast<std::size_t>(c) >= count) refuse(pointer, "must name a node of the model");
                else if (static_cast<std::size_t>(c) == i) refuse(pointer, "names the node itself");
                else if (parent[static_cast<std::size_t>(c)] >= 0)
                    refuse(pointer, "names node " + std::to_string(c) + ", which is a child of node " +
                                        std::to_string(parent[static_cast<std::size_t>(c)]) + " already");
                else parent[static_cast<std::size_t>(c)] = static_cast<int>(i);
            }
        }
        std::vector<int> roots;
        // When the root list has faults the walk is skipped. Faults among the children do not stop
        // it, so the problems inside the nodes are still found.
        if (!rootsOf(parent, roots)) return;
        walk(roots, parent);
    }

    // The drawn scene's root nodes: its own list, or every node without a parent when the file
    // has no scenes.
    bool rootsOf(const std::vector<int>& parent, std::vector<int>& roots) {
        int scene = g_.defaultScene;
        if (scene >= 0 && static_cast<std::size_t>(scene) >= g_.scenes.size()) {
            refuse("/scene", "must name a scene of the model");
            return false;
        }
        // A file with scenes but no chosen one shows its first. Nodes that the scene's roots do
        // not reach are left out of the model.
        if (scene < 0 && !g_.scenes.empty()) scene = 0;
        if (scene < 0) {
            for (std::size_t i = 0; i < parent.size(); ++i)
                if (parent[i] < 0) roots.push_back(static_cast<int>(i));
            return true;
        }
        const std::vector<int>& listed = g_.scenes[static_cast<std::size_t>(scene)].nodes;
        std::vector<bool> seen(parent.size(), false);
        bool ok = true;
        // Every entry of the list is examined before the result is returned. The accepted case
        // leaves through continue, so the line after the branches is reached only by refused
        // entries.
        for (std::size_t k = 0; k < listed.size(); ++k) {
            const int n = listed[k];
            const std::string pointer = at(at("/scenes", static_cast<std::size_t>(scene)) + "/nodes", k);
            if (n < 0 || static_cast<std::size_t>(n) >= parent.size()) {
                refuse(pointer, "must name a node of the model");
            } else if (parent[static_cast<std::size_t>(n)] >= 0) {
                refuse(pointer, "names node " + std::to_string(n) + ", a child of node " +
                                    std::to_string(parent[static_cast<std::size_t>(n)]) + ": a scene lists root nodes");
            } else if (seen[static_cast<std::size_t>(n)]) {
                refuse(pointer, "names node " + std::to_string(n) + " a second time");
            } else {
                seen[static_cast<std::size_t>(n)] = true;
                roots.push_back(n);
                continue;
            }
            ok = false;
        }
        return ok;
    }

    // Depth first from the roots, each node before its children, without recursion. A node is
    // entered only from the one parent it was given (a second claim on it is refused above), and
    // once: a loop of nodes, which no root reaches, is never entered, and a child listed twice
    // (refused) is not walked twice.
    void walk(const std::vector<int>& roots, const std::vector<int>& parent) {
        // An explicit stack keeps the depth of the file's nesting from using up the call stack.
        // Each entry carries the new index of its parent, known by then because the parent was
        // stored first.
        struct Pending {
            int node;
            int parent;  // in out_.nodes
            std::size_t depth;
        };
        std::vector<Pending> stack;
        std::vector<bool> entered(parent.size(), false);
        // Pushed backwards because the stack gives back the last one first: roots 3 and 5 are
        // pushed as 5, 3 and walked as 3, 5. Depth counts from 1, so a root alone is one level.
        for (auto r = roots.rbegin(); r != roots.rend(); ++r) stack.push_back({*r, -1, 1});
        while (!stack.empty()) {
            const Pending p = stack.back();
            stack.pop_back();
            // If node 4 lists child 6 twice, the second listing is refused, yet both pass the
            // parent test below and are pushed; this drops the second.
            if (entered[static_cast<std::size_t>(p.node)]) continue;
            entered[static_cast<std::size_t>(p.node)] = true;
            const tinygltf::Node& n = g_.nodes[static_cast<std::size_t>(p.node)];
            const std::string pointer = at("/nodes", static_cast<std::size_t>(p.node));
            // The children are not pushed, so a chain that is too long is reported at its first
            // node past the limit and not at each one below it.
            if (p.depth > maxModelNodeDepth) {
                refuse(pointer, "nests deeper than " + std::to_string(maxModelNodeDepth) + " nodes");
                continue;
            }
            engine::ModelNode node;
            node.name = n.name;
            node.parent = p.parent;
            if (n.mesh >= 0 && static_cast<std::size_t>(n.mesh) >= g_.meshes.size())
                refuse(pointer + "/mesh", "must name a mesh of the model");
            else
                node.mesh = n.mesh;
            localMatrix(n, pointer, node.local);
            out_.nodes.push_back(std::move(node));
            // Must be extended together with out_.nodes: placedWithinFloats uses the same position
            // in both lists.
            sourceNodes_.push_back(p.node);
            const int self = static_cast<int>(out_.nodes.size() - 1);
            // Refused children are still in the file's list, so the range is tested again before
            // the parent table is indexed. The comparison with the parent then drops a child that
            // belongs to another node.
            for (auto c = n.children.rbegin(); c != n.children.rend(); ++c)
                if (*c >= 0 && static_cast<std::size_t>(*c) < parent.size() && parent[static_cast<std::size_t>(*c)] == p.node)
                    stack.push_back({*c, self, p.depth + 1});
        }
    }

    // `count` numbers of the node's `values` (a member called `name`) as floats, when it has
    // that many or none (then `out` keeps its default).
    bool numbers(const std::vector<double>& values, std::size_t count, const char* name, const std::string& pointer, float* out) {
        // Empty means the file gave no such member, which is no fault. The caller must therefore
        // fill `out` with the default before the call.
        if (values.empty()) return true;
        if (values.size() != count) {
            refuse(pointer + "/" + name, "must be " + std::to_string(count) + " numbers");
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (!asFloat(values[i], out[i])) {
                refuse(pointer + "/" + name, "holds a number beyond a float");
                return false;
            }
        }
        return true;
    }

    // Sets the node's transform relative to its parent, already in the engine's axes. On any
    // refusal `out` is left as it was, and the recorded problem keeps the model from being
    // returned.
    void localMatrix(const tinygltf::Node& n, const std::string& pointer, Mat4& out) {
        // A matrix takes precedence: translation, rotation and scale are not looked at when one is
        // present.
        if (!n.matrix.empty()) {
            float m[16];
            if (numbers(n.matrix, 16, "matrix", pointer, m)) out = intoEngineAxes(glm::make_mat4(m));  // both column-major
            return;
        }
        float t[3] = {0.0f, 0.0f, 0.0f};
        float r[4] = {0.0f, 0.0f, 0.0f, 1.0f};  // x, y, z, w
        float s[3] = {1.0f, 1.0f, 1.0f};
        if (!numbers(n.translation, 3, "translation", pointer, t) || !numbers(n.rotation, 4, "rotation", pointer, r) ||
            !numbers(n.scale, 3, "scale", pointer, s))
            return;
        // glm's constructor takes w first, while the file stores it last, hence r[3] in front.
        // Without a rotation in the file this gives the identity.
        Quat q(r[3], r[0], r[1], r[2]);
        const float length = glm::length(q);
        // Written as a negated comparison so that a NaN length is refused too. The length can be
        // infinite although each number is finite: 1e30 squared is beyond a float. Dividing by any
        // of these would give no usable rotation.
        if (!(length > 1e-6f) || !std::isfinite(length)) {
            refuse(pointer + "/rotation", "must be a unit quaternion (x, y, z, w)");
            return;
        }
        // Slight rounding in the file is evened out here. Despite the message's wording, any
        // length above the limit is accepted and scaled to 1: (0, 0, 0, 2) becomes (0, 0, 0, 1).
        q /= length;
        // Applied from right to left, a point is scaled, then rotated, then moved, which is glTF's
        // order. The product is built in the file's axes and converted once as a whole.
        out = intoEngineAxes(glm::translate(Mat4(1.0f), Vec3(t[0], t[1], t[2])) * glm::mat4_cast(q) *
                             glm::scale(Mat4(1.0f), Vec3(s[0], s[1], s[2])));
    }

    const tinygltf::Model& g_;
    const ModelDocument& doc_;
    const std::string& path_;
    const ModelFiles& files_;
    Problems& problems_;
    AccessorReader accessors_;
    std::vector<int> imageTextures_;  // engine texture of each image; unread, or -1 when refused
    engine::Model out_;
    std::vector<int> sourceNodes_;  // the file's index of each node of out_
    // Totals over the whole model, not per mesh. A mesh counts once however many nodes place it.
    std::size_t vertices_ = 0;
    std::size_t indices_ = 0;
};

}  // namespace

std::optional<engine::Model> buildModel(const tinygltf::Model& parsed, const ModelDocument& document,
                                        const std::string& path, const ModelFiles& files, Problems& problems) {
    // The Build lives just for this expression, so the references it keeps to the arguments remain
    // valid throughout the run.
    return Build(parsed, document, path, files, problems).run();
}

}  // namespace package
