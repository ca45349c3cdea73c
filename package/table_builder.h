// TableOf<C> writes a component's table in one statement, a line per field or operation:
//
//   TableOf<UiRect>("UiRect").field("anchoredPosition", &UiRect::anchoredPosition) ...
//
// A member pointer gives the field's kind from its C++ type (field_codecs.h); choices, typed
// references and fields behind a setter say their kind themselves.
#pragma once

#include <typeinfo>
#include <utility>

#include "package/field_codecs.h"

namespace package {

// Builds a ComponentTable whose setters, getters and operations take the base type
// engine::Component, while the code that writes a table works with C. The field and operation
// calls each append one entry, wrapping the given member pointer or function in a lambda that
// casts the component to C without a check, so a table may be used only on components that are a
// C. Calls that amend an entry act on the one added last and must follow it directly. done() moves
// the finished table out and ends the chain.
template <class C>
class TableOf {
public:
    // The kinds begin with the component's own name, then list the bases; only their names are
    // taken, not their fields. The match compares exact types, so an object of a class derived
    // from C does not match. Without a default constructor, add and makeDefault stay empty until
    // addedBy fills them.
    explicit TableOf(std::string name, std::vector<std::string> bases = {}) {
        table_.name = name;
        table_.kinds.push_back(std::move(name));
        for (std::string& b : bases) table_.kinds.push_back(std::move(b));
        table_.matches = [](const engine::Component& c) { return typeid(c) == typeid(C); };
        if constexpr (std::is_default_constructible_v<C>) {
            table_.add = [](engine::SceneObject& o) -> engine::Component& { return o.addComponent<C>(); };
            table_.makeDefault = [] { return std::make_unique<C>(); };
        }
    }

    // For a component that is added with arguments, or through a helper.
    TableOf& addedBy(std::function<C&(engine::SceneObject&)> add, std::function<std::unique_ptr<C>()> makeDefault) {
        table_.add = [add](engine::SceneObject& o) -> engine::Component& { return add(o); };
        table_.makeDefault = [makeDefault]() -> std::unique_ptr<engine::Component> { return makeDefault(); };
        return *this;
    }

    // B is deduced apart from C because a pointer to an inherited member has the base's type: if x
    // is declared in Base, &Derived::x is a V Base::*.
    template <class V, class B>
    TableOf& field(std::string name, V B::*member) {
        static_assert(std::is_base_of_v<B, C>, "the member must be one of the component's own or its bases'");
        return property(std::move(name), Codec<V>::kind,
                        [member](C& c, const Json& j, LoadScope& s) { c.*member = Codec<V>::read(j, s); },
                        [member](const C& c) { return Codec<V>::write(c.*member); });
    }

    // A name's position is the enumerator's value: with {"up", "down", "left"}, "down" stores 1.
    // The enumeration must therefore count from 0 without gaps, in the order of the names.
    template <class E, class B>
    TableOf& choice(std::string name, E B::*member, std::vector<std::string> names) {
        Field& f = add(std::move(name), FieldKind::choice);
        f.choices = names;
        f.set = [member, names](engine::Component& c, const Json& j, LoadScope&) {
            // A name that is not in the list leaves the member as it was.
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == j.get<std::string>()) static_cast<C&>(c).*member = static_cast<E>(i);
        };
        f.get = [member, names](const engine::Component& c) {
            // A value past the end of the list reads back as its number in text: 7 with four names
            // gives "7".
            const auto i = static_cast<std::size_t>(static_cast<const C&>(c).*member);
            return Json(i < names.size() ? names[i] : std::to_string(i));
        };
        return *this;
    }

    template <class T, class B>
    TableOf& ref(std::string name, engine::Ref<T> B::*member, std::string refType) {
        Field& f = add(std::move(name), FieldKind::componentRef);
        f.refType = refType;
        f.set = [member, refType](engine::Component& c, const Json& j, LoadScope& s) {
            // The cast gives null for a component that is not a T, so the reference ends up empty
            // instead of pointing at the wrong type.
            static_cast<C&>(c).*member = dynamic_cast<T*>(s.component(j, refType));
        };
        f.get = [member](const engine::Component& c) { return componentRefJson((static_cast<const C&>(c).*member).get()); };
        return *this;
    }

    template <class T, class B>
    TableOf& refs(std::string name, std::vector<engine::Ref<T>> B::*member, std::string refType) {
        Field& f = add(std::move(name), FieldKind::componentRefList);
        f.refType = refType;
        f.set = [member, refType](engine::Component& c, const Json& j, LoadScope& s) {
            auto& list = static_cast<C&>(c).*member;
            // Clearing first makes a second load replace the list, not extend it. An entry that is
            // not a T stays in the list as a null reference, so positions still agree with the
            // JSON.
            list.clear();
            for (const Json& e : j) list.emplace_back(dynamic_cast<T*>(s.component(e, refType)));
        };
        f.get = [member](const engine::Component& c) {
            Json out = Json::array();
            for (const auto& r : static_cast<const C&>(c).*member) out.push_back(componentRefJson(r.get()));
            return out;
        };
        return *this;
    }

    // A field behind a setter (and a getter, unless it is derived).
    TableOf& property(std::string name, FieldKind kind, std::function<void(C&, const Json&, LoadScope&)> set,
                      std::function<Json(const C&)> get = {}) {
        Field& f = add(std::move(name), kind);
        f.set = [set](engine::Component& c, const Json& j, LoadScope& s) { set(static_cast<C&>(c), j, s); };
        // A derived field keeps an empty get, which callers can test for; wrapping an empty
        // function would hide that and throw when called.
        if (get) f.get = [get](const engine::Component& c) { return get(static_cast<const C&>(c)); };
        return *this;
    }

    // The names the last field added (a choice behind a setter) takes, in the enumeration's order.
    TableOf& named(std::vector<std::string> choices) {
        // There must already be a field, since back() on an empty list is undefined.
        table_.fields.back().choices = std::move(choices);
        return *this;
    }

    // The component type the last field added (a reference behind a setter) refers to.
    TableOf& referring(std::string refType) {
        table_.fields.back().refType = std::move(refType);
        return *this;
    }

    // The structure the last field added (an object template) must have.
    TableOf& shaped(ShapeCheck shape) {
        table_.fields.back().shape = std::move(shape);
        return *this;
    }

    TableOf& operation(std::string name, std::function<void(C&)> run) {
        // No argument kind is recorded, and the JSON handed to the call is ignored.
        table_.operations.push_back({std::move(name), std::nullopt,
                                     [run](engine::Component& c, const Json&) { run(static_cast<C&>(c)); }});
        return *this;
    }

    TableOf& operation(std::string name, FieldKind argument, std::function<void(C&, const Json&)> run) {
        table_.operations.push_back(
            {std::move(name), argument, [run](engine::Component& c, const Json& j) { run(static_cast<C&>(c), j); }});
        return *this;
    }

    // Leaves the builder's table moved from, so nothing may be added or taken afterwards.
    [[nodiscard]] ComponentTable done() { return std::move(table_); }

private:
    // The reference points into the vector of fields and may dangle once another field is added,
    // so callers finish with it before they return.
    Field& add(std::string name, FieldKind kind) {
        Field& f = table_.fields.emplace_back();
        f.name = std::move(name);
        f.kind = kind;
        return f;
    }

    // A missing or detached component is written as null. Otherwise only the object's path is
    // written, because the field's refType already says which component of that object is meant.
    static Json componentRefJson(const engine::Component* c) {
        if (!c || !c->attached()) return nullptr;
        return Json{{"object", objectPath(c->object())}};
    }

    ComponentTable table_;
};

}  // namespace package
