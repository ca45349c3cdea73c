/*
 * Keeps the tables in one vector and searches it front to back, by name or by asking each table
 * whether it matches a component. A replaced table keeps its position.
 */
#include "package/component_registry.h"

#include <algorithm>

namespace package {

// Appending can move the vector's storage, so pointers from find or tableOf must not be held
// across an add.
void ComponentRegistry::add(ComponentTable table) {
    auto it = std::find_if(tables_.begin(), tables_.end(), [&](const ComponentTable& t) { return t.name == table.name; });
    if (it != tables_.end()) *it = std::move(table);
    else tables_.push_back(std::move(table));
}

const ComponentTable* ComponentRegistry::find(std::string_view name) const {
    for (const ComponentTable& t : tables_)
        if (t.name == name) return &t;
    return nullptr;
}

const ComponentTable* ComponentRegistry::tableOf(const engine::Component& component) const {
    for (const ComponentTable& t : tables_)
        if (t.matches(component)) return &t;
    return nullptr;
}

}  // namespace package
