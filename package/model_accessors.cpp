/*
 * Checks glTF accessors against the buffers they lead to and hands out views that read numbers
 * from the raw bytes. A request enters through view, which judges the type against what this
 * referrer needs, and goes on to bounded, which judges offsets and sizes once per accessor and
 * remembers the outcome. The view returned points into the model's own buffers, so the model must
 * outlive it and its buffers must not be resized. The view's readers check no bounds themselves:
 * they rely on the caller staying below count and components.
 */
#include "package/model_accessors.h"

#include <algorithm>
#include <cstring>

namespace package {

namespace {

// The 0 for other types would make an element of no bytes, so bounded depends on view having
// compared the type with the needs first.
int componentsOf(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return 1;
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        default: return 0;  // matrices are never read
    }
}

std::size_t bytesOf(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
        default: return 0;
    }
}

// Copies the bytes instead of casting the pointer, because an offset or stride from the file may
// leave a value unaligned for its type.
template <class T>
T load(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

bool among(int value, const std::vector<int>& values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

float AccessorView::number(std::size_t e, int c) const {
    // For floats at stride 12, component 1 of element 2 lies at 2 * 12 + 1 * 4 = 28 bytes from
    // data.
    const unsigned char* p = data + e * stride + static_cast<std::size_t>(c) * bytesOf(componentType);
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return load<float>(p);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? load<std::uint8_t>(p) / 255.0f : load<std::uint8_t>(p);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return normalized ? load<std::uint16_t>(p) / 65535.0f : load<std::uint16_t>(p);
        case TINYGLTF_COMPONENT_TYPE_BYTE:
            // A signed byte reaches -128, and -128 / 127 is about -1.008, so the result is held at
            // -1; shorts have the same extra value at -32768.
            return normalized ? std::max(load<std::int8_t>(p) / 127.0f, -1.0f) : load<std::int8_t>(p);
        case TINYGLTF_COMPONENT_TYPE_SHORT:
            return normalized ? std::max(load<std::int16_t>(p) / 32767.0f, -1.0f) : load<std::int16_t>(p);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return static_cast<float>(load<std::uint32_t>(p));
        default: return 0.0f;
    }
}

std::uint32_t AccessorView::index(std::size_t e) const {
    const unsigned char* p = data + e * stride;
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return load<std::uint8_t>(p);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return load<std::uint16_t>(p);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return load<std::uint32_t>(p);
        default: return 0;
    }
}

AccessorReader::AccessorReader(const tinygltf::Model& model, const std::string& file, Problems& problems)
    : model_(model), file_(file), problems_(problems), states_(model.accessors.size(), State::unchecked),
      views_(model.accessors.size()) {}

// Returns std::nullopt so that a check can record its problem and leave in one return statement.
std::nullopt_t AccessorReader::refuse(std::string pointer, std::string message) {
    problems_.push_back({file_, std::move(pointer), std::move(message)});
    return std::nullopt;
}

std::optional<AccessorView> AccessorReader::view(int index, const std::string& referrer, const AccessorNeeds& needs) {
    if (index < 0 || static_cast<std::size_t>(index) >= model_.accessors.size()) {
        return refuse(referrer, "must name an accessor of the model");
    }
    const tinygltf::Accessor& a = model_.accessors[static_cast<std::size_t>(index)];
    const bool integer = a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT;
    // This check is repeated for each referrer and its result is not stored: one accessor may suit
    // one use and not another, so the fault belongs to the referrer.
    if (!among(a.type, needs.types) || !among(a.componentType, needs.componentTypes) ||
        (integer && needs.normalizedIntegers && !a.normalized)) {
        return refuse(referrer, std::string("must name ") + needs.what);
    }
    return bounded(static_cast<std::size_t>(index));
}

std::optional<AccessorView> AccessorReader::bounded(std::size_t index) {
    if (states_[index] != State::unchecked) {
        // Silent, because the problem was recorded when the accessor was first refused.
        if (states_[index] == State::refused) return std::nullopt;
        return views_[index];
    }
    // Marked refused before the checks, so that each early return below leaves the right state
    // behind; the end of the method alone turns it into read.
    states_[index] = State::refused;
    const tinygltf::Accessor& a = model_.accessors[index];
    const std::string pointer = "/accessors/" + std::to_string(index);
    if (a.sparse.isSparse) return refuse(pointer + "/sparse", "sparse accessors are not read");
    if (a.bufferView < 0) return refuse(pointer, "has no bufferView: an accessor of zeros is not read");
    if (static_cast<std::size_t>(a.bufferView) >= model_.bufferViews.size())
        return refuse(pointer + "/bufferView", "must name a buffer view of the model");
    const auto viewIndex = static_cast<std::size_t>(a.bufferView);
    const tinygltf::BufferView& v = model_.bufferViews[viewIndex];
    const std::string viewPointer = "/bufferViews/" + std::to_string(viewIndex);
    if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= model_.buffers.size())
        return refuse(viewPointer + "/buffer", "must name a buffer of the model");
    const std::size_t bufferBytes = model_.buffers[static_cast<std::size_t>(v.buffer)].data.size();
    // Subtracting after the offset is known to fit avoids a sum that could wrap. In a buffer of
    // 100 bytes, offset 40 with length 60 passes and length 61 is refused.
    if (v.byteOffset > bufferBytes || v.byteLength > bufferBytes - v.byteOffset)
        return refuse(viewPointer, "reaches past the end of buffer " + std::to_string(v.buffer) + " (" +
                                       std::to_string(bufferBytes) + " bytes)");
    const std::size_t element = static_cast<std::size_t>(componentsOf(a.type)) * bytesOf(a.componentType);
    // A stride of 0 means tightly packed: a VEC3 of floats then advances by 3 * 4 = 12 bytes.
    const std::size_t stride = v.byteStride == 0 ? element : v.byteStride;
    if (stride < element)
        return refuse(viewPointer + "/byteStride", "is smaller than an element of accessor " + std::to_string(index) + " (" +
                                                       std::to_string(element) + " bytes)");
    AccessorView out;
    out.count = a.count;
    out.stride = stride;
    out.componentType = a.componentType;
    out.components = componentsOf(a.type);
    out.normalized = a.normalized;
    // The last element needs its own bytes but no full stride after it: 10 elements of 12 bytes at
    // stride 16 end at 9 * 16 + 12 = 156, plus the accessor's offset. With no elements, count - 1
    // would wrap, so the checks are skipped and data stays null.
    if (a.count > 0) {
        std::size_t span = 0;
        std::size_t end = 0;
        if (__builtin_mul_overflow(a.count - 1, stride, &span))
            return refuse(pointer + "/count", "count " + std::to_string(a.count) + " times stride " + std::to_string(stride) +
                                                  " overflows");
        if (__builtin_add_overflow(span, element, &end) || __builtin_add_overflow(end, a.byteOffset, &end) ||
            end > v.byteLength)
            return refuse(pointer, "reaches past the end of buffer view " + std::to_string(viewIndex) + " (" +
                                       std::to_string(v.byteLength) + " bytes)");
        out.data = model_.buffers[static_cast<std::size_t>(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
    }
    states_[index] = State::read;
    views_[index] = out;
    return out;
}

}  // namespace package
