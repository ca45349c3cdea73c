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

MissingObjectError::MissingObjectError(const std::string& typeName)
    : std::runtime_error("The object of type '" + typeName +
                         "' has been destroyed or was never set, but it is still being used.") {}

}  // namespace engine
