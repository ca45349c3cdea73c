// The glTF library (tinygltf) as this program builds it: compiled from its header in one file of
// our own (gltf_library.cpp), so that the sanitizers and the fuzzer see its code, without its
// picture decoder and writer and without reading image files itself. Pictures stay encoded: the
// model reader checks their headers against the texture caps, and the renderer decodes them
// with its own reader. Every file that uses the library includes it through this header, so that
// all of them see one and the same configuration of it.
#pragma once

#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
