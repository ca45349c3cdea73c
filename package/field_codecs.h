// How a C++ value of a component field reads from and writes to its JSON form. A float is
// written as the shortest decimal that reads back as the same float, so a value written and
// read again is the value the component held, and the files stay readable ("0.3", not
// "0.30000001192092896"). Every value has been validated against its kind before `read` runs.
// A colour, number or whole number may be a theme reference ("theme:primary"), read as the
// theme's entry; it is written back as the value it resolved to.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "package/component_table.h"
#include "package/theme.h"

namespace package {

[[nodiscard]] Json numberJson(float value);
[[nodiscard]] Json vecJson(const float* values, int count);

template <class V>
struct Codec;

template <>
struct Codec<bool> {
    static constexpr FieldKind kind = FieldKind::boolean;
    static bool read(const Json& j, LoadScope&) { return j.get<bool>(); }
    static Json write(bool v) { return v; }
};

template <>
struct Codec<int> {
    static constexpr FieldKind kind = FieldKind::integer;
    static int read(const Json& j, LoadScope& scope) {
        if (j.is_string()) return static_cast<int>(std::lround(scope.theme().size(j.get_ref<const std::string&>()).value_or(0.0f)));
        return j.get<int>();
    }
    static Json write(int v) { return v; }
};

template <>
struct Codec<float> {
    static constexpr FieldKind kind = FieldKind::number;
    static float read(const Json& j, LoadScope& scope) {
        if (j.is_string()) return scope.theme().size(j.get_ref<const std::string&>()).value_or(0.0f);
        return j.get<float>();
    }
    static Json write(float v) { return numberJson(v); }
};

template <>
struct Codec<std::string> {
    static constexpr FieldKind kind = FieldKind::text;
    static std::string read(const Json& j, LoadScope& scope) { return scope.text(j); }
    static Json write(const std::string& v) { return v; }
};

template <>
struct Codec<engine::Vec2> {
    static constexpr FieldKind kind = FieldKind::vec2;
    static engine::Vec2 read(const Json& j, LoadScope&) { return {j[0].get<float>(), j[1].get<float>()}; }
    static Json write(engine::Vec2 v) { return vecJson(&v.x, 2); }
};

template <>
struct Codec<engine::Vec3> {
    static constexpr FieldKind kind = FieldKind::vec3;
    static engine::Vec3 read(const Json& j, LoadScope&) {
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    }
    static Json write(engine::Vec3 v) { return vecJson(&v.x, 3); }
};

template <>
struct Codec<engine::Quat> {
    static constexpr FieldKind kind = FieldKind::quat;
    static engine::Quat read(const Json& j, LoadScope&) {
        return {j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    }
    static Json write(engine::Quat q) {
        const float xyzw[] = {q.x, q.y, q.z, q.w};
        return vecJson(xyzw, 4);
    }
};

template <>
struct Codec<engine::Color> {
    static constexpr FieldKind kind = FieldKind::color;
    static engine::Color read(const Json& j, LoadScope& scope) {
        if (j.is_string()) return scope.theme().color(j.get_ref<const std::string&>()).value_or(engine::Color::clear);
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    }
    static Json write(engine::Color c) { return vecJson(&c.r, 4); }
};

template <>
struct Codec<engine::Ref<engine::SceneObject>> {
    static constexpr FieldKind kind = FieldKind::objectRef;
    static engine::Ref<engine::SceneObject> read(const Json& j, LoadScope& scope) { return scope.object(j); }
    static Json write(const engine::Ref<engine::SceneObject>& r) {
        if (!r) return nullptr;
        return Json{{"object", objectPath(*r.get())}};
    }
};

template <>
struct Codec<std::vector<std::string>> {
    static constexpr FieldKind kind = FieldKind::textList;
    static std::vector<std::string> read(const Json& j, LoadScope& scope) {
        std::vector<std::string> out;
        for (const Json& e : j) out.push_back(scope.text(e));
        return out;
    }
    static Json write(const std::vector<std::string>& v) { return v; }
};

template <>
struct Codec<std::vector<float>> {
    static constexpr FieldKind kind = FieldKind::numberList;
    static std::vector<float> read(const Json& j, LoadScope&) { return j.get<std::vector<float>>(); }
    static Json write(const std::vector<float>& v) {
        Json out = Json::array();
        for (float f : v) out.push_back(numberJson(f));
        return out;
    }
};

template <>
struct Codec<engine::AudioClipRef> {
    static constexpr FieldKind kind = FieldKind::audioClip;
    static engine::AudioClipRef read(const Json& j, LoadScope& scope) { return scope.audio(j); }
    // A clip reads back as its name and length: what the component sees of it.
    static Json write(const engine::AudioClipRef& clip) {
        if (!clip) return nullptr;
        return Json{{"clip", clip->name}, {"length", numberJson(clip->length)}};
    }
};

template <>
struct Codec<engine::ObjectTemplate> {
    static constexpr FieldKind kind = FieldKind::objectTemplate;
    static engine::ObjectTemplate read(const Json& j, LoadScope& scope) { return scope.objectTemplate(j); }
    // A template built by code has no name in the package's terms.
    static Json write(const engine::ObjectTemplate& t) {
        if (t.source.empty()) return nullptr;
        return Json{{"template", t.source}};
    }
};

template <>
struct Codec<engine::ModelRef> {
    static constexpr FieldKind kind = FieldKind::model;
    static engine::ModelRef read(const Json& j, LoadScope& scope) { return scope.model(j); }
    // A model reads back as the path it was read from.
    static Json write(const engine::ModelRef& model) {
        if (!model) return nullptr;
        return model->source;
    }
};

}  // namespace package
