#include "app/camera_stack_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <system_error>

namespace app {

namespace {

namespace fs = std::filesystem;

struct Loaded {
    const engine::CameraStack* stack = nullptr;
    std::string error;
};

Loaded open() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {nullptr, "The camera stack cannot be found: the program's own path is unknown (" + ec.message() + ")"};
    const fs::path file = program.parent_path() / engine::cameraStackFileName;
    const std::string shown = "The camera stack " + file.string();
    if (!fs::is_regular_file(file, ec)) return {nullptr, shown + " is missing"};
    // Local: nothing in the object may stand in for a symbol of the program or of another object.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        return {nullptr, shown + " cannot be loaded (" + std::string(why ? why : "unknown reason") + ")"};
    }
    const auto entry = reinterpret_cast<ArcCameraStackEntry>(dlsym(handle, engine::cameraStackEntryName));
    const engine::CameraStack* stack = entry ? entry() : nullptr;
    std::string mismatch = !entry   ? std::string("has no entry point ") + engine::cameraStackEntryName
                           : !stack ? std::string("gave no table")
                                    : engine::cameraStackMismatch(*stack);
    if (!mismatch.empty()) {
        dlclose(handle);
        return {nullptr, shown + " " + mismatch};
    }
    // Never closed: the sources and threads it makes may live until the process ends.
    return {stack, {}};
}

}  // namespace

const engine::CameraStack* loadCameraStack(std::string& error) {
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = open(); });
    error = loaded.error;
    return loaded.stack;
}

}  // namespace app
