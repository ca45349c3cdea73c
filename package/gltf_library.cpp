// The one compilation of the glTF library's implementation (gltf_library.h).
#define TINYGLTF_IMPLEMENTATION
#include "package/gltf_library.h"
