// Opens the camera stack (platform/backends/desktop/camera_stack/camera_stack.h) when a camera
// flag (or the content check's scoring of a package's targets) first asks for it, and keeps it
// loaded until the process ends.
//
// The shared object is looked for in the folder of the running program (/proc/self/exe), and
// nowhere else: not the current folder, not a search path from the environment, so no one but
// the installation decides what code a camera flag loads. It is opened at most once; a later
// call returns the first answer.
#pragma once

#include <string>

#include "platform/backends/desktop/camera_stack/camera_stack.h"

namespace app {

// The checked table; nullptr with `error` set to one line (naming the file and why) when the
// object is missing, cannot be loaded, or does not match this build.
[[nodiscard]] const engine::CameraStack* loadCameraStack(std::string& error);

}  // namespace app
