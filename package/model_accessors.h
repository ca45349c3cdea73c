// The accessors of a parsed glTF model, read only after their bounds are checked here: the glTF
// library parses the numbers but does not check what they lead to, so nothing of a buffer is
// touched through it.
//
// An accessor is read when, in this order: it is one of the model's, it is not sparse, it has a
// buffer view and that view one of the model's buffers, the view lies inside the buffer's bytes
// as loaded, its type and component type are what the reader asks for, the view's stride holds
// one element, count times stride does not overflow, and its last element ends inside the view.
// Each fault is one problem at the JSON pointer of the value at fault; an accessor read for
// several primitives is checked and reported once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "package/gltf_library.h"
#include "package/problem.h"

namespace package {

// A checked accessor: `count` elements of `components` numbers each, `stride` bytes apart.
struct AccessorView {
    const unsigned char* data = nullptr;
    std::size_t count = 0;
    std::size_t stride = 0;
    int componentType = 0;
    int components = 0;
    bool normalized = false;

    // Component `c` of element `e` as glTF reads it: a float as it is, a normalised integer
    // mapped to 0..1 (signed: -1..1), any other integer as its value.
    [[nodiscard]] float number(std::size_t e, int c) const;
    // Element `e` of an accessor of unsigned integers.
    [[nodiscard]] std::uint32_t index(std::size_t e) const;
};

// What a reader of an accessor accepts: its types, its component types, whether integer
// components must be normalised, and how the referring value says so in a problem.
struct AccessorNeeds {
    std::vector<int> types;
    std::vector<int> componentTypes;
    bool normalizedIntegers = false;
    const char* what = "";  // "a VEC3 accessor of floats"
};

class AccessorReader {
public:
    AccessorReader(const tinygltf::Model& model, const std::string& file, Problems& problems);

    // Accessor `index`, named by the value at `referrer`, when it can be read as `needs` asks;
    // std::nullopt with its problems otherwise.
    [[nodiscard]] std::optional<AccessorView> view(int index, const std::string& referrer, const AccessorNeeds& needs);

private:
    [[nodiscard]] std::optional<AccessorView> bounded(std::size_t index);
    std::nullopt_t refuse(std::string pointer, std::string message);

    const tinygltf::Model& model_;
    const std::string& file_;
    Problems& problems_;
    // Each accessor's view once its bounds are checked: unchecked, refused or read.
    enum class State { unchecked, refused, read };
    std::vector<State> states_;
    std::vector<AccessorView> views_;
};

}  // namespace package
