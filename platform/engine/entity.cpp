#include "platform/engine/entity.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string demangledTypeName(const char* mangled) {
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && plain) ? plain : mangled;
    std::free(plain);
    // Platform types read better without their namespace in log lines.
    if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
    return name;
}

std::vector<std::uint32_t>& LifeTable::generations() {
    // Never destroyed: references may be checked while statics are torn down at exit.
    static auto* table = new std::vector<std::uint32_t>();
    return *table;
}

namespace {
std::vector<std::uint32_t>& freeSlots() {
    static auto* slots = new std::vector<std::uint32_t>();
    return *slots;
}
}  // namespace

LifeTable::Slot LifeTable::acquire() {
    auto& gens = generations();
    auto& free = freeSlots();
    if (!free.empty()) {
        const std::uint32_t index = free.back();
        free.pop_back();
        return {index, gens[index]};
    }
    gens.push_back(1);  // generation 0 is never live, so an empty Ref's slot {0, 0} never matches
    table_ = gens.data();
    return {static_cast<std::uint32_t>(gens.size() - 1), 1};
}

void LifeTable::release(std::uint32_t index) {
    auto& gens = generations();
    if (++gens[index] == 0) gens[index] = 1;  // skip 0 on wrap-around
    freeSlots().push_back(index);
}

MissingObjectError::MissingObjectError(const std::string& typeName)
    : std::runtime_error("The object of type '" + typeName +
                         "' has been destroyed or was never set, but it is still being used.") {}

}  // namespace engine
