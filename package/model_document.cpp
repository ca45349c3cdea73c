/*
 * Turns the bytes of a .glb or .gltf into a ModelDocument, or into problem lines that point at
 * what cannot be read or drawn. openModelDocument splits a binary file into its JSON text and
 * binary chunk, parses the text and runs one DocumentCheck over it. The check writes buffer sizes
 * and image paths into the document as it goes, and its later steps lean on what earlier ones
 * stored. A problem makes the result std::nullopt; a warning does not. The JSON text is kept as a
 * view into the caller's bytes, which must outlive its use.
 */
#include "package/model_document.h"

#include <algorithm>
#include <cstring>

#include "package/package_json.h"

namespace package {

namespace {

std::string at(const std::string& pointer, std::size_t index) { return pointer + "/" + std::to_string(index); }
std::string at(const std::string& pointer, std::string_view key) { return pointer + "/" + pointerToken(key); }

// Works from the highest byte down: the bytes 2C 01 00 00 give 0, 0, 1 and then 0x12C, which is
// 300. The cast keeps a byte of 0x80 or more from being sign-extended where char is signed. The
// range is not checked here, so the caller must know that four bytes follow from `offset`.
std::uint32_t littleEndian32(std::string_view bytes, std::size_t offset) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    return v;
}

constexpr std::uint32_t jsonChunk = 0x4E4F534A;  // "JSON"
constexpr std::uint32_t binChunk = 0x004E4942;   // "BIN\0"

// The JSON text and binary chunk of a .glb; the reason it is not one otherwise. Every length is
// checked against the bytes that follow it, chunk headers included.
bool splitGlb(std::string_view bytes, std::string_view& json, std::string_view& bin, std::string& why) {
    // Twenty bytes are the 12-byte file header and the 8-byte header of the first chunk, so the
    // reads at offsets 0 to 16 below need no tests of their own. Each failing return sets `why`
    // and yields false through the comma operator.
    if (bytes.size() < 20) return (why = "is shorter than a binary glTF header (20 bytes)"), false;
    if (bytes.substr(0, 4) != "glTF") return (why = "does not start with the binary glTF mark 'glTF'"), false;
    if (const std::uint32_t version = littleEndian32(bytes, 4); version != 2)
        return (why = "is a binary glTF file of version " + std::to_string(version) + ", not 2"), false;
    if (const std::uint32_t length = littleEndian32(bytes, 8); length != bytes.size())
        return (why = "says it is " + std::to_string(length) + " bytes long but has " + std::to_string(bytes.size())), false;
    // Held in 64 bits so that the sums below cannot wrap: a length of 4294967292 plus 20 would
    // come to 16 in 32 bits and seem to lie inside the file.
    const std::uint64_t jsonLength = littleEndian32(bytes, 12);
    if (littleEndian32(bytes, 16) != jsonChunk) return (why = "does not begin with a JSON chunk"), false;
    if (jsonLength == 0 || jsonLength % 4 != 0 || 20 + jsonLength > bytes.size())
        return (why = "has a JSON chunk of " + std::to_string(jsonLength) + " bytes, which is not a whole number of 4-byte words inside the file"), false;
    json = bytes.substr(20, jsonLength);
    const std::uint64_t next = 20 + jsonLength;
    // The binary chunk is optional. After a JSON chunk of 100 bytes `next` is 120: a file of 120
    // bytes ends here and `bin` stays untouched, while one of 124 is refused below, as the chunk
    // header would need 128.
    if (next == bytes.size()) return true;
    if (next + 8 > bytes.size()) return (why = "ends inside the header of its second chunk"), false;
    const std::uint64_t binLength = littleEndian32(bytes, next);
    if (littleEndian32(bytes, next + 4) != binChunk) return (why = "has a second chunk that is not its binary chunk"), false;
    // Only an overrun is refused here; bytes that follow the binary chunk are let through unread.
    if (binLength < 4 || binLength % 4 != 0 || next + 8 + binLength > bytes.size())
        return (why = "has a binary chunk of " + std::to_string(binLength) + " bytes, which is not a whole number of 4-byte words inside the file"), false;
    bin = bytes.substr(next + 8, binLength);
    return true;
}

// Callers test this before get<std::uint64_t>(), which would throw on a string and quietly convert
// -1 or 1.5. A number written as 2.0 is floating point to the JSON library, so it fails too.
bool isWhole(const Json& v) { return v.is_number_unsigned() || (v.is_number_integer() && v.get<long long>() >= 0); }

// One pass over the document; every check adds its problems and goes on.
class DocumentCheck {
public:
    // Keeps references and a view, no copies: json_ refers to the JSON inside `doc`, which must be
    // filled in before the check is made and left unchanged while it runs.
    DocumentCheck(ModelDocument& doc, std::string_view bin, const std::string& path, const ModelFiles& files,
                  std::uint64_t& budget, Problems& problems, Problems& warnings)
        : doc_(doc), json_(doc.json), bin_(bin), path_(path), files_(files), budget_(budget), problems_(problems),
          warnings_(warnings) {}

    // The order matters. Without a glTF 2 mark the other rules have no meaning, so a failed
    // asset() ends the check with that one problem. buffers() must come before bufferViews(),
    // which reads the sizes and flags it stores.
    void run() {
        if (!asset()) return;
        extensions();
        notDrawn();
        buffers();
        bufferViews();
        images();
    }

private:
    void refuse(std::string pointer, std::string message) { problems_.push_back({path_, std::move(pointer), std::move(message)}); }

    // The array member `key` of `o` (at `pointer`); an empty array when it is absent, nullptr
    // (with a problem) when it is not an array or holds something other than objects.
    const Json* objects(const Json& o, const char* key, const std::string& pointer) {
        // Shared by all calls, so that an absent member can be walked as an empty list and callers
        // need to handle only nullptr, the malformed case.
        static const Json none = Json::array();
        const auto it = o.find(key);
        if (it == o.end()) return &none;
        if (!it->is_array()) {
            refuse(at(pointer, key), "must be an array");
            return nullptr;
        }
        // One element of the wrong kind gives up the whole list, so callers can look up members of
        // every element without testing its type.
        for (std::size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_object()) {
                refuse(at(at(pointer, key), i), "must be an object");
                return nullptr;
            }
        }
        return &*it;
    }

    bool asset() {
        const auto a = json_.find("asset");
        if (a == json_.end() || !a->is_object()) {
            refuse(a == json_.end() ? "" : "/asset", "needs \"asset\": {\"version\": \"2.0\"}, the mark of a glTF 2.0 model");
            return false;
        }
        const auto version = a->find("version");
        // Any 2.x version passes, such as "2.1", because a model that truly needs a later minor
        // version says so in minVersion, and that must be exactly "2.0" when present.
        if (version == a->end() || !version->is_string() || !version->get_ref<const std::string&>().starts_with("2.")) {
            refuse(version == a->end() ? "/asset" : "/asset/version", "must give version \"2.0\": the model must be glTF 2.0");
            return false;
        }
        if (const auto min = a->find("minVersion"); min != a->end() && (!min->is_string() || *min != "2.0")) {
            refuse("/asset/minVersion", "asks for a glTF version newer than 2.0");
            return false;
        }
        return true;
    }

    void extensions() {
        const std::vector<std::string>& known = modelExtensionsRead();
        std::vector<std::string> required;
        // The required list goes first so that its refusals are in `required` when the used list
        // is walked. An unread extension named in both then gives one problem and no warning
        // beside it.
        for (const char* list : {"extensionsRequired", "extensionsUsed"}) {
            const auto names = json_.find(list);
            if (names == json_.end()) continue;
            const std::string pointer = std::string("/") + list;
            if (!names->is_array()) {
                refuse(pointer, "must be an array of extension names");
                continue;
            }
            for (std::size_t i = 0; i < names->size(); ++i) {
                const Json& name = (*names)[i];
                if (!name.is_string()) {
                    refuse(at(pointer, i), "must be an extension name");
                    continue;
                }
                const std::string& n = name.get_ref<const std::string&>();
                if (std::find(known.begin(), known.end(), n) != known.end()) continue;
                if (list == std::string_view("extensionsRequired")) {
                    required.push_back(n);
                    refuse(at(pointer, i), "requires extension " + quotedShort(n) + ", which is not read");
                } else if (std::find(required.begin(), required.end(), n) == required.end() && n != "KHR_lights_punctual") {
                    // KHR_lights_punctual gets no warning because lights() refuses the model where
                    // the extension holds data on the document or a node; merely being listed as
                    // used changes nothing that is drawn.
                    warnings_.push_back({path_, at(pointer, i), "extension " + quotedShort(n) + " is not read; the model is drawn without it"});
                }
            }
        }
    }

    // Refuses the model where it asks for something that is not drawn, and a node that would be
    // placed otherwise than it says.
    void notDrawn() {
        // An empty array asks for nothing and passes; any other value is refused, one that is not
        // an array included.
        for (const auto& [key, what] : {std::pair{"skins", "skins"}, {"animations", "animations"}, {"cameras", "cameras"}}) {
            const auto list = json_.find(key);
            if (list != json_.end() && !(list->is_array() && list->empty())) refuse(std::string("/") + key, std::string(what) + " are not drawn");
        }
        lights(json_, "");
        if (const Json* nodes = objects(json_, "nodes", "")) {
            for (std::size_t i = 0; i < nodes->size(); ++i) {
                const Json& node = (*nodes)[i];
                const std::string pointer = at("/nodes", i);
                if (node.contains("skin")) refuse(pointer + "/skin", "skins are not drawn");
                if (node.contains("camera")) refuse(pointer + "/camera", "cameras are not drawn");
                if (node.contains("weights")) refuse(pointer + "/weights", "morph targets are not drawn");
                lights(node, pointer);
                // The library reads a matrix and drops the rest unseen.
                if (node.contains("matrix") && (node.contains("translation") || node.contains("rotation") || node.contains("scale")))
                    refuse(pointer + "/matrix", "a node gives a matrix or translation, rotation and scale, not both");
            }
        }
        if (const Json* meshes = objects(json_, "meshes", "")) {
            for (std::size_t i = 0; i < meshes->size(); ++i) {
                const Json& mesh = (*meshes)[i];
                const std::string pointer = at("/meshes", i);
                if (mesh.contains("weights")) refuse(pointer + "/weights", "morph targets are not drawn");
                const Json* primitives = objects(mesh, "primitives", pointer);
                // `primitives` is nullptr when the member is malformed; objects() has added the
                // problem by then, so the loop is simply skipped.
                for (std::size_t k = 0; primitives && k < primitives->size(); ++k) {
                    const auto targets = (*primitives)[k].find("targets");
                    if (targets != (*primitives)[k].end() && !(targets->is_array() && targets->empty()))
                        refuse(at(pointer + "/primitives", k) + "/targets", "morph targets are not drawn");
                }
            }
        }
    }

    void lights(const Json& o, const std::string& pointer) {
        const auto ext = o.find("extensions");
        if (ext != o.end() && ext->is_object() && ext->contains("KHR_lights_punctual"))
            refuse(pointer + "/extensions/KHR_lights_punctual", "lights are not drawn");
    }

    void buffers() {
        const Json* list = objects(json_, "buffers", "");
        if (!list) return;
        // Both lists get an entry for every buffer before any is checked, so indices stay those of
        // the JSON. A buffer refused below keeps size 0 and a false flag.
        doc_.bufferBytes.assign(list->size(), 0);
        bufferRead_.assign(list->size(), false);
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& b = (*list)[i];
            const std::string pointer = at("/buffers", i);
            const auto length = b.find("byteLength");
            if (length == b.end() || !isWhole(*length) || length->get<std::uint64_t>() == 0) {
                refuse(length == b.end() ? pointer : pointer + "/byteLength", "needs \"byteLength\": a whole number of bytes, 1 or more");
                continue;
            }
            const std::uint64_t bytes = length->get<std::uint64_t>();
            const auto uri = b.find("uri");
            if (uri == b.end()) {
                // A buffer without a uri can only mean the binary chunk, which needs a .glb, index
                // 0 and a chunk that is there.
                if (!doc_.binary || i != 0 || bin_.empty()) {
                    refuse(pointer, "has no \"uri\"; only the first buffer of a .glb is its binary chunk");
                } else if (bytes > bin_.size()) {
                    refuse(pointer + "/byteLength", "is " + std::to_string(bytes) + " bytes, more than the binary chunk's " +
                                                        std::to_string(bin_.size()));
                } else {
                    // The declared size is stored, not the chunk's. A chunk is padded to whole
                    // 4-byte words, so a buffer of 5 bytes may sit in a chunk of 8, and views are
                    // then held to the 5.
                    doc_.bufferBytes[i] = bytes;
                    bufferRead_[i] = true;
                }
                continue;
            }
            if (!uri->is_string()) {
                refuse(pointer + "/uri", "must be a string");
                continue;
            }
            const std::string& text = uri->get_ref<const std::string&>();
            std::string why;
            const std::optional<std::string> file = resolveModelUri(path_, text, why);
            std::optional<std::uintmax_t> size;
            // The size is asked for only when the uri resolved. Either step leaves its reason in
            // `why`, so the one refusal below serves both.
            if (file) size = files_.size(*file, why);
            if (!size) {
                refuse(pointer + "/uri", "buffer " + quotedShort(text) + " " + why);
                continue;
            }
            if (*size != bytes) {
                refuse(pointer + "/byteLength", "is " + std::to_string(bytes) + " bytes, but buffer " + quotedShort(text) + " has " +
                                                    std::to_string(*size));
                continue;
            }
            // Compared before subtracting, since the unsigned budget would otherwise wrap to a
            // huge number. With 1000 bytes left, a buffer of 600 leaves 400, one of 500 is then
            // refused and takes nothing, and a later one of 300 still fits. Two buffers that name
            // the same file are each charged.
            if (*size > budget_) {
                refuse(pointer + "/uri", "buffer " + quotedShort(text) + " takes the model with its buffers past " +
                                             std::to_string(maxModelBytes) + " bytes");
                continue;
            }
            budget_ -= *size;
            doc_.bufferBytes[i] = bytes;
            bufferRead_[i] = true;
        }
    }

    void bufferViews() {
        const Json* list = objects(json_, "bufferViews", "");
        if (!list) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& v = (*list)[i];
            const std::string pointer = at("/bufferViews", i);
            const auto buffer = v.find("buffer");
            // The index is tested against all listed buffers, refused ones included, so a view of
            // a refused buffer is not also told that its buffer does not exist.
            if (buffer == v.end() || !isWhole(*buffer) || buffer->get<std::uint64_t>() >= doc_.bufferBytes.size()) {
                refuse(buffer == v.end() ? pointer : pointer + "/buffer", "must name a buffer of the model");
                continue;
            }
            const auto offset = v.find("byteOffset");
            const auto length = v.find("byteLength");
            if (offset != v.end() && !isWhole(*offset)) {
                refuse(pointer + "/byteOffset", "must be a whole number of bytes");
                continue;
            }
            if (length == v.end() || !isWhole(*length) || length->get<std::uint64_t>() == 0) {
                refuse(length == v.end() ? pointer : pointer + "/byteLength", "needs \"byteLength\": a whole number of bytes, 1 or more");
                continue;
            }
            if (const auto stride = v.find("byteStride"); stride != v.end()) {
                if (!isWhole(*stride) || stride->get<std::uint64_t>() < 4 || stride->get<std::uint64_t>() > 252 ||
                    stride->get<std::uint64_t>() % 4 != 0) {
                    refuse(pointer + "/byteStride", "must be a multiple of 4 from 4 to 252");
                    continue;
                }
            }
            const std::uint64_t index = buffer->get<std::uint64_t>();
            if (!bufferRead_[index]) continue;  // its buffer's own line says why
            const std::uint64_t size = doc_.bufferBytes[index];
            const std::uint64_t start = offset == v.end() ? 0 : offset->get<std::uint64_t>();
            const std::uint64_t bytes = length->get<std::uint64_t>();
            // Written without start + bytes, which could wrap for huge values; `start > size` is
            // tested first so that size - start cannot wrap either. In a buffer of 100 bytes a
            // view at 40 may have 60 bytes, but not 61.
            if (start > size || bytes > size - start)
                refuse(pointer, "reaches past the end of buffer " + std::to_string(index) + " (" + std::to_string(size) + " bytes)");
        }
    }

    void images() {
        const Json* list = objects(json_, "images", "");
        if (!list) return;
        // Counted straight from the JSON, because calling objects() again would report a malformed
        // bufferViews a second time. The contains() test must come first: operator[] on const JSON
        // may not be used with a missing key.
        const std::size_t views = json_.contains("bufferViews") && json_["bufferViews"].is_array() ? json_["bufferViews"].size() : 0;
        // An empty string stays for a picture held in a buffer view, so imageFiles keeps the
        // indices of the JSON's images.
        doc_.imageFiles.assign(list->size(), std::string());
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& image = (*list)[i];
            const std::string pointer = at("/images", i);
            const auto uri = image.find("uri");
            const auto view = image.find("bufferView");
            // The two sides are equal when both members are absent or both are present, so this
            // one test refuses neither and both.
            if ((uri == image.end()) == (view == image.end())) {
                refuse(pointer, "needs a \"uri\" or a \"bufferView\", one of them");
                continue;
            }
            // There is no `continue` here, so a wrong type and a bad uri or view are both reported
            // in one pass. A missing mimeType is accepted.
            if (const auto mime = image.find("mimeType"); mime != image.end() && *mime != "image/png")
                refuse(pointer + "/mimeType", "must be \"image/png\": a texture is a PNG picture");
            if (view != image.end()) {
                // Only the index is checked; whether the view lies inside its buffer was settled
                // by bufferViews().
                if (!isWhole(*view) || view->get<std::uint64_t>() >= views) refuse(pointer + "/bufferView", "must name a buffer view of the model");
                continue;
            }
            if (!uri->is_string()) {
                refuse(pointer + "/uri", "must be a string");
                continue;
            }
            std::string why;
            // The uri is only resolved to a path here; unlike a buffer's file, the picture's size
            // is not asked for and nothing is taken from the budget.
            const std::optional<std::string> file = resolveModelUri(path_, uri->get_ref<const std::string&>(), why);
            if (!file) {
                refuse(pointer + "/uri", "picture " + quotedShort(uri->get_ref<const std::string&>()) + " " + why);
                continue;
            }
            doc_.imageFiles[i] = *file;
        }
    }

    ModelDocument& doc_;
    const Json& json_;
    std::string_view bin_;
    const std::string& path_;
    const ModelFiles& files_;
    // The caller's count, lowered in place by each buffer file accepted. The binary chunk is not
    // charged to it here.
    std::uint64_t& budget_;
    std::vector<bool> bufferRead_;  // by index: whether the buffer's size is known
    Problems& problems_;
    Problems& warnings_;
};

}  // namespace

const std::vector<std::string>& modelExtensionsRead() {
    // A name in this list passes extensions() with neither problem nor warning, so add one only
    // together with the code that reads it.
    static const std::vector<std::string> names{"KHR_materials_unlit"};
    return names;
}

std::optional<ModelDocument> openModelDocument(std::string_view bytes, bool binary, const std::string& path,
                                               const ModelFiles& files, std::uint64_t& budget, Problems& problems,
                                               Problems& warnings) {
    ModelDocument doc;
    doc.binary = binary;
    std::string_view bin;
    // For a .gltf the whole input is the JSON text; for a .glb splitGlb replaces this with the
    // part inside the JSON chunk.
    doc.jsonText = bytes;
    if (binary) {
        std::string why;
        if (!splitGlb(bytes, doc.jsonText, bin, why)) {
            problems.push_back({path, "", why});
            return std::nullopt;
        }
    }
    std::string why;
    std::optional<Json> json = parsePackageJson(doc.jsonText, why);
    if (!json || !json->is_object()) {
        // `json` holds a value here only when the text parsed but its top level is not an object;
        // otherwise `why` carries the parser's reason.
        problems.push_back({path, "", json ? "must be a JSON object (a glTF model)" : why});
        return std::nullopt;
    }
    doc.json = std::move(*json);
    // The caller's list may already hold problems from elsewhere, so success is judged by whether
    // the check added any, not by whether the list is empty. Budget spent on buffers stays spent
    // even when the document is refused.
    const std::size_t before = problems.size();
    DocumentCheck(doc, bin, path, files, budget, problems, warnings).run();
    if (problems.size() != before) return std::nullopt;
    return doc;
}

}  // namespace package
