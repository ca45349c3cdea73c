// The component tables the content files may name, by name. The platform's components are
// added by addPlatformTables (package/tables/), the app's by the builder beside them in each
// app folder (ar/ar_tables.h and so on), which the content gathers with its own
// (content/content_tables.h).
// A name is taken once: adding a second table of the same name replaces the first.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "package/component_table.h"

namespace package {

// Held by a shared pointer wherever it is used, so that an object template taken from a scene
// keeps it alive; a copy is kept instead when it is not.
class ComponentRegistry : public std::enable_shared_from_this<ComponentRegistry> {
public:
    void add(ComponentTable table);
    [[nodiscard]] const ComponentTable* find(std::string_view name) const;
    // The table of a component's exact type; nullptr for a type without one.
    [[nodiscard]] const ComponentTable* tableOf(const engine::Component& component) const;
    [[nodiscard]] const std::vector<ComponentTable>& tables() const { return tables_; }

private:
    std::vector<ComponentTable> tables_;
};

// The tables of the platform's components alone.
void addPlatformTables(ComponentRegistry& registry);

}  // namespace package
