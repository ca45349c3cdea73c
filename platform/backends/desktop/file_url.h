// Reading a file:// address for the desktop HTTP client, so that a frame never waits on it.
//
// In this order: the address is parsed and its path percent-decoded (a host other than none or
// "localhost", or an encoded zero byte, is refused); the path must name a regular file (a
// symbolic link to one counts), checked before opening, so a pipe, a socket, a device or a
// folder is refused without ever being opened; the file is opened without blocking and checked
// again on the open descriptor, so a swap between the check and the open is refused too; a
// file over the size limit is refused by its size before any of it is read, and one that
// grows past the limit while being read is refused as soon as it does.
//
// A read that succeeds is an answer with status 200 and the file's bytes; everything else is a
// transport failure naming the path and the reason.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/http.h"

namespace engine {

// Whether the address's scheme is "file" (in any case).
[[nodiscard]] bool isFileUrl(std::string_view url);

[[nodiscard]] HttpResult readFileUrl(const std::string& url, std::size_t maxBodyBytes);

}  // namespace engine
