// Whether an asset file of a package is within its kind's cap (package_caps.h), judged the way
// its loader judges it before reading it: from the file's size and header alone, never its
// contents, so that checking a package with a 3 GB sound costs what checking a small one does.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace package {

// Why the sound file is no sound its loader would read ("is 70000000 bytes, more than ...",
// "cannot be read as sound: ..."); empty when it is one.
[[nodiscard]] std::string soundAssetProblem(const std::filesystem::path& file);

// Why the file is no target picture (package_caps.h) its loader would read ("is not a PNG or JPEG
// picture", "is 5000x10 pixels, more than ...", "is 300x400 pixels, less than ..."); empty when it
// is one. Its pixels are not decoded here.
[[nodiscard]] std::string targetPictureProblem(const std::filesystem::path& file);

// The verdicts of one check, each file judged once however many fields and languages name it.
class AssetVerdicts {
public:
    [[nodiscard]] const std::string& sound(const std::filesystem::path& file);
    [[nodiscard]] const std::string& targetPicture(const std::filesystem::path& file);

private:
    std::map<std::filesystem::path, std::string> sounds_;
    std::map<std::filesystem::path, std::string> pictures_;
};

}  // namespace package
