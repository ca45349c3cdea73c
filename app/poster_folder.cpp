/*
 * Turns one folder into tracker targets in two passes. The first gathers the paths whose extension
 * marks a picture, without going into subfolders; the second, over the sorted paths, checks each
 * name and builds its target, giving up at the first bad one. No picture is opened here, so a
 * damaged file still becomes a target.
 */
#include "app/poster_folder.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "package/content_package.h"

namespace app {

namespace {

bool isPictureName(const std::filesystem::path& file) {
    std::string kind = file.extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative char values,
    // which non-ASCII bytes can be.
    std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return std::tolower(c); });
    return kind == ".png" || kind == ".jpg" || kind == ".jpeg";
}

}  // namespace

std::optional<std::vector<engine::TargetDescription>> postersIn(const std::filesystem::path& folder,
                                                                float printedWidth, std::string& error) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && isPictureName(it->path())) files.push_back(it->path());
    if (ec) {
        error = "--targets: cannot read the folder " + folder.string() + " (" + ec.message() + ")";
        return std::nullopt;
    }
    if (files.empty()) {
        error = "--targets: the folder " + folder.string() + " holds no PNG or JPEG picture";
        return std::nullopt;
    }
    // Directory iteration has no specified order; sorting fixes both the target order and which
    // bad file is reported first.
    std::sort(files.begin(), files.end());
    std::vector<engine::TargetDescription> posters;
    std::set<std::string> names;
    for (const std::filesystem::path& file : files) {
        const std::string name = file.stem().string();
        if (!package::isPlainName(name)) {
            error = "--targets: " + file.string() +
                    " is not named by a plain word (letters, digits, '-' and '_', at most 64); rename it";
            return std::nullopt;
        }
        // The stem drops the extension, so "a.jpg" and "a.png" collide on "a", and the error names
        // "a.png", the later in order.
        if (!names.insert(name).second) {
            error = "--targets: " + file.string() + " has the name of another picture of the folder, " + name;
            return std::nullopt;
        }
        posters.push_back({name, file, printedWidth, engine::Mat4(1.0f)});
    }
    return posters;
}

}  // namespace app
