/*
 * Moves whole files in binary mode, so bytes come back as they were written, and lists a folder's
 * entry names without their paths; writeFile replaces an existing file but does not create missing
 * folders.
 */
#include "support/files.h"

#include <fstream>
#include <sstream>

namespace testing_support {

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::set<std::string> namesIn(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

}  // namespace testing_support
