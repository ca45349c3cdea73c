#include "platform/backends/desktop/tracking/feature_cache.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace engine {

namespace {
constexpr std::uint32_t magic = 0x41524346;  // "ARCF"

std::filesystem::path fileFor(const std::filesystem::path& dir, std::uint64_t key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.features", static_cast<unsigned long long>(key));
    return dir / name;
}

template <class T>
void put(std::ostream& out, const T& value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}
template <class T>
bool get(std::istream& in, T& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}

void putPoints(std::ostream& out, const std::vector<cv::Point2f>& points) {
    put(out, static_cast<std::uint32_t>(points.size()));
    out.write(reinterpret_cast<const char*>(points.data()), static_cast<std::streamsize>(points.size() * sizeof(cv::Point2f)));
}
bool getPoints(std::istream& in, std::vector<cv::Point2f>& points) {
    std::uint32_t count = 0;
    if (!get(in, count) || count > 1'000'000) return false;
    points.resize(count);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(points.data()), count * sizeof(cv::Point2f)));
}
}  // namespace

std::uint64_t featureKey(std::string_view bytes, std::string_view settings) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::string_view part : {bytes, settings})
        for (unsigned char c : part) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::optional<CachedFeatures> readCachedFeatures(const std::filesystem::path& dir, std::uint64_t key) {
    if (dir.empty()) return std::nullopt;
    std::ifstream in(fileFor(dir, key), std::ios::binary);
    std::uint32_t fileMagic = 0, rows = 0, cols = 0;
    std::uint64_t fileKey = 0;
    if (!get(in, fileMagic) || fileMagic != magic || !get(in, fileKey) || fileKey != key) return std::nullopt;
    CachedFeatures f;
    if (!getPoints(in, f.keypoints) || !get(in, rows) || !get(in, cols) || rows != f.keypoints.size() || cols > 256)
        return std::nullopt;
    f.descriptors.create(static_cast<int>(rows), static_cast<int>(cols), CV_8U);
    if (rows > 0 && !in.read(reinterpret_cast<char*>(f.descriptors.data), static_cast<std::streamsize>(rows) * cols))
        return std::nullopt;
    if (!getPoints(in, f.anchors)) return std::nullopt;
    return f;
}

void writeCachedFeatures(const std::filesystem::path& dir, std::uint64_t key, const CachedFeatures& features) {
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path final = fileFor(dir, key);
    std::filesystem::path temp = final;
    temp += "." + std::to_string(std::random_device{}()) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary);
        const cv::Mat d = features.descriptors.isContinuous() ? features.descriptors : features.descriptors.clone();
        put(out, magic);
        put(out, key);
        putPoints(out, features.keypoints);
        put(out, static_cast<std::uint32_t>(d.rows));
        put(out, static_cast<std::uint32_t>(d.cols));
        out.write(reinterpret_cast<const char*>(d.data), static_cast<std::streamsize>(d.total() * d.elemSize()));
        putPoints(out, features.anchors);
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, final, ec);
    if (ec) std::filesystem::remove(temp, ec);
}

}  // namespace engine
