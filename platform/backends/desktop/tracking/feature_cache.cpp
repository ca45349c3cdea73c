/*
 * Stores a picture's keypoints, descriptors and anchors in one binary file per key and gives them
 * back only when the checks on the file pass. writeCachedFeatures() lays the fields out with
 * Writer, appends their hash and renames a temporary file into place. readCachedFeatures() checks
 * the hash first, then takes the same fields in the same order through Reader, so the two
 * functions must change together. Failures are not reported: a failed read returns nothing and a
 * failed write just returns.
 */
#include "platform/backends/desktop/tracking/feature_cache.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

namespace engine {

namespace {

// The file: magic "ARCF", the format, the key (picture hash, version hash, width, height), the
// keypoints (count, then x y pairs), the descriptors (rows, columns, bytes), the anchors (count,
// pairs), and last the FNV-1a hash of everything before it. Numbers are little-endian as the
// machine writes them; a machine of the other order reads a foreign file and rebuilds.
constexpr std::uint32_t magic = 0x46435241;  // "ARCF"
// Needs a new value whenever the layout changes, so that files of the older layout are turned away
// instead of misread.
constexpr std::uint32_t format = 2;
constexpr std::uint32_t maxPoints = 100'000;
// Together with maxPoints this bounds the descriptor matrix, which is allocated before its bytes
// are known to be there: at most 100,000 x 256, or 25.6 million bytes.
constexpr std::uint32_t maxDescriptorBytes = 256;

// Takes the running hash, so hashing two pieces in turn equals hashing them joined. The unsigned
// char keeps bytes above 127 from being sign-extended, and the product wraps modulo 2^64.
std::uint64_t fnv(std::uint64_t h, std::string_view bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}
constexpr std::uint64_t fnvStart = 1469598103934665603ull;

class Writer {
public:
    // Appends the value's bytes as they lie in memory, so T must be trivially copyable and of a
    // fixed width; hence the casts to 32-bit types at the calls.
    template <class T>
    void put(const T& value) {
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void putBytes(const void* data, std::size_t n) { bytes_.append(static_cast<const char*>(data), n); }
    void putPoints(const std::vector<cv::Point2f>& points) {
        put(static_cast<std::uint32_t>(points.size()));
        for (const cv::Point2f& p : points) {
            put(p.x);
            put(p.y);
        }
    }
    std::string& bytes() { return bytes_; }

private:
    std::string bytes_;
};

// Reads fields off the front of a byte range; a read past its end fails, and so does every read
// after it.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}
    template <class T>
    bool get(T& value) {
        if (!ok_ || rest_.size() < sizeof value) return ok_ = false;
        std::memcpy(&value, rest_.data(), sizeof value);
        rest_.remove_prefix(sizeof value);
        return true;
    }
    bool getBytes(void* data, std::size_t n) {
        if (!ok_ || rest_.size() < n) return ok_ = false;
        // A picture without features has no descriptor rows, and no buffer to copy into.
        if (n > 0) std::memcpy(data, rest_.data(), n);
        rest_.remove_prefix(n);
        return true;
    }
    // Points within the picture (a pixel's centre at most half a pixel beyond its edge).
    bool getPoints(std::vector<cv::Point2f>& points, cv::Size size) {
        std::uint32_t count = 0;
        // The count is held against the bytes left before memory is sized from it, by division so
        // that no product can overflow: 10 points need 80 bytes.
        if (!get(count) || count > maxPoints || rest_.size() / (2 * sizeof(float)) < count) return ok_ = false;
        points.resize(count);
        for (cv::Point2f& p : points) {
            if (!get(p.x) || !get(p.y)) return false;
            // In a picture 640 wide, x may run from -0.5 to 639.5. NaN makes each of these
            // comparisons false and would slip through, so isfinite is needed as well.
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < -0.5f || p.y < -0.5f ||
                p.x > static_cast<float>(size.width) - 0.5f || p.y > static_cast<float>(size.height) - 0.5f)
                return ok_ = false;
        }
        return true;
    }
    [[nodiscard]] bool atEnd() const { return ok_ && rest_.empty(); }

private:
    std::string_view rest_;
    bool ok_ = true;
};

// The size is checked before anything is allocated. A file that shrinks after that fails the read;
// one that grows is read only up to the old size.
std::optional<std::string> readWhole(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > maxCacheFileBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

}  // namespace

// The shape goes in first, so the same bytes as a 2x8 and as a 4x4 picture are hashed from
// different input.
std::uint64_t pictureHash(std::string_view pixels, cv::Size size) {
    const std::string shape = std::to_string(size.width) + "x" + std::to_string(size.height);
    return fnv(fnv(fnvStart, shape), pixels);
}

std::uint64_t versionHash(std::string_view version) { return fnv(fnvStart, version); }

std::uint64_t featureKey(std::string_view bytes, std::string_view settings) { return fnv(fnv(fnvStart, bytes), settings); }

std::filesystem::path cacheFileFor(const std::filesystem::path& dir, const FeatureKey& key) {
    // Two hashes of 16 digits, a dash and the extension make 42 characters, so the name is not cut
    // off.
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%016llx.features", static_cast<unsigned long long>(key.picture),
                  static_cast<unsigned long long>(key.version));
    return dir / name;
}

std::optional<CachedFeatures> readCachedFeatures(const std::filesystem::path& dir, const FeatureKey& key) {
    if (dir.empty()) return std::nullopt;
    const std::optional<std::string> bytes = readWhole(cacheFileFor(dir, key));
    // The last 8 bytes are the hash; in a shorter file the subtraction below would wrap around.
    if (!bytes || bytes->size() < sizeof(std::uint64_t)) return std::nullopt;
    const std::string_view body(bytes->data(), bytes->size() - sizeof(std::uint64_t));
    std::uint64_t sum = 0;
    std::memcpy(&sum, bytes->data() + body.size(), sizeof sum);
    if (sum != fnv(fnvStart, body)) return std::nullopt;

    Reader in(body);
    std::uint32_t fileMagic = 0, fileFormat = 0, rows = 0, cols = 0;
    FeatureKey fileKey;
    std::int32_t width = 0, height = 0;
    if (!in.get(fileMagic) || fileMagic != magic || !in.get(fileFormat) || fileFormat != format ||
        !in.get(fileKey.picture) || !in.get(fileKey.version) || !in.get(width) || !in.get(height))
        return std::nullopt;
    fileKey.size = {width, height};
    // The file name does not hold the picture's size, so the whole key is compared here, before
    // points are checked against key.size.
    if (!(fileKey == key)) return std::nullopt;
    CachedFeatures f;
    if (!in.getPoints(f.keypoints, key.size) || !in.get(rows) || !in.get(cols) || rows != f.keypoints.size() ||
        (rows > 0 && (cols == 0 || cols > maxDescriptorBytes)))
        return std::nullopt;
    f.descriptors.create(static_cast<int>(rows), static_cast<int>(cols), CV_8U);
    if (!in.getBytes(f.descriptors.data, static_cast<std::size_t>(rows) * cols)) return std::nullopt;
    // Bytes left over after the anchors mean that the fields do not fit the layout, even though
    // the hash matched.
    if (!in.getPoints(f.anchors, key.size) || !in.atEnd()) return std::nullopt;
    return f;
}

void writeCachedFeatures(const std::filesystem::path& dir, const FeatureKey& key, const CachedFeatures& features) {
    if (dir.empty()) return;
    Writer out;
    // putBytes() copies one unbroken run of memory, so a matrix with gaps between its rows, such
    // as a view into a larger one, is packed first.
    const cv::Mat d = features.descriptors.isContinuous() ? features.descriptors : features.descriptors.clone();
    out.put(magic);
    out.put(format);
    out.put(key.picture);
    out.put(key.version);
    out.put(static_cast<std::int32_t>(key.size.width));
    out.put(static_cast<std::int32_t>(key.size.height));
    out.putPoints(features.keypoints);
    out.put(static_cast<std::uint32_t>(d.rows));
    out.put(static_cast<std::uint32_t>(d.cols));
    out.putBytes(d.data, d.total() * d.elemSize());
    out.putPoints(features.anchors);
    // The argument is computed before put() appends it, so the hash covers all the fields but not
    // itself.
    out.put(fnv(fnvStart, out.bytes()));

    std::error_code ec;
    // The error is not looked at: if the folder is still missing, the write below fails and
    // returns.
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path final = cacheFileFor(dir, key);
    std::filesystem::path temp = final;
    // The random part keeps processes that write the same key at once from sharing a temporary
    // file. It lies in the target folder, so the rename stays within one file system.
    temp += "." + std::to_string(std::random_device{}()) + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary);
        file.write(out.bytes().data(), static_cast<std::streamsize>(out.bytes().size()));
        // Flushing brings out write errors, such as a full disk, that buffering would hide until
        // the file closes.
        if (!file.flush()) {
            file.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, final, ec);
    if (ec) std::filesystem::remove(temp, ec);
}

}  // namespace engine
