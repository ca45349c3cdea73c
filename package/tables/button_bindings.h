// The click bindings of a button kind: "onClick", a list of {object, component, operation,
// argument}, each added as one click listener in list order. A listener holds a weak reference
// to its target, so a target destroyed before the click ends that listener with one log line.
// It reads back as the number of listeners.
#pragma once

#include "package/table_builder.h"

namespace package {

template <class B>
TableOf<B>& withClickBindings(TableOf<B>& table) {
    return table.property(
        "onClick", FieldKind::bindings,
        [](B& button, const Json& bindings, LoadScope& scope) {
            for (const Json& b : bindings) {
                const std::string type = b["component"].get<std::string>();
                const engine::Ref<engine::Component> target(scope.component(b, type));
                const ComponentTable* table = scope.registry().find(type);
                const Operation* op = table ? table->operation(b["operation"].get<std::string>()) : nullptr;
                if (!op) continue;
                const auto invoke = op->invoke;
                const Json argument = b.value("argument", Json());
                button.addListener([target, invoke, argument] { invoke(target.require(), argument); });
            }
        },
        [](const B& button) { return Json(button.listenerCount()); });
}

}  // namespace package
