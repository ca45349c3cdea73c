// --check-content over a copy of the sample package whose first page is another picture: a
// sound JPEG page passes, a page whose header holds but whose pixels are damaged is refused in
// one line naming its file, and so is a page too small to be found by, which the package's own
// check refuses before anything is decoded.
#include <gtest/gtest.h>

#include <string>

#include "app/app_under_xvfb.h"
#include "app/target_pictures.h"
#include "content/content_files.h"
#include "package/package_caps.h"
#include "support/files.h"
#include "support/jpeg_file.h"
#include "support/sample_folders.h"
#include "support/test_engine.h"

namespace app_testing {
namespace {

namespace fs = std::filesystem;

// The sample package in `dir`, its first page's picture replaced by `write`'s, named `file`.
fs::path bookWithFirstPage(const fs::path& dir, const std::string& file, const std::function<void(const fs::path&)>& write) {
    const fs::path copy = dir / "book";
    fs::copy(testing_support::sampleFolders().samplePackage, copy, fs::copy_options::recursive);
    fs::remove(copy / "targets" / "target-1.png");
    write(copy / "targets" / file);
    std::string book = testing_support::readFile(copy / "templates" / "book.json");
    book.replace(book.find("\"target-1.png\""), 14, "\"" + file + "\"");
    testing_support::writeFile(copy / "templates" / "book.json", book);
    return copy;
}

engine::RgbImage samplePage() {
    std::string error;
    std::optional<engine::RgbImage> page =
        engine::readRgbPng(testing_support::sampleFolders().samplePackage / "targets" / "target-1.png", error, package::pictureCaps);
    EXPECT_TRUE(page) << error;
    return page ? *page : engine::RgbImage{};
}

TEST(CheckContentTargets, APageIsDecodedWhole) {
    const engine::RgbImage page = samplePage();
    const struct {
        const char* what;
        std::string file;
        std::function<void(const fs::path&)> write;
        int exitCode;
        std::string errors;  // how stderr begins
    } cases[] = {
        {"a JPEG page", "target-1.jpg", [&](const fs::path& f) { testing_support::writeJpeg(f, page); }, 0, ""},
        {"a JPEG page cut short", "target-1.jpg",
         [&](const fs::path& f) {
             testing_support::writeJpeg(f, page);
             const std::string bytes = testing_support::readFile(f);
             testing_support::writeFile(f, bytes.substr(0, bytes.size() / 2));
         },
         1, "ar-companion: targets/target-1.jpg: is a damaged JPEG picture ("},
        {"a page too small", "target-1.jpg",
         [&](const fs::path& f) { testing_support::writeJpeg(f, {400, 300, std::vector<std::uint8_t>(400 * 300 * 3, 90)}); }, 1,
         "ar-companion: templates/book.json: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const testing_support::TempDir dir;
        const fs::path book = bookWithFirstPage(dir.path(), c.file, c.write);
        const AppProcess run = runApp({"--check-content", book.string()}, {}, 60.0);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
        EXPECT_EQ(run.errors.rfind(c.errors, 0), 0u) << run.errors;
        if (c.exitCode != 0) {
            EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        }
    }
}

// The seam for whatever needs a package's pages as pixels: every image target, in order, with its
// picture decoded, or the reason it does not decode.
TEST(CheckContentTargets, TheSamplePagesDecodeInTheirOrder) {
    std::vector<app::TargetPicture> pictures;
    app::forEachTargetPicture(*testing_support::samplePackage(),
                              [&](app::TargetPicture& p) { pictures.push_back(std::move(p)); });
    ASSERT_EQ(pictures.size(), 5u);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pictures[i].target.name, "target-" + std::to_string(i + 1));
        EXPECT_EQ(pictures[i].file, "targets/target-" + std::to_string(i + 1) + ".png");
        ASSERT_TRUE(pictures[i].picture) << pictures[i].error;
        EXPECT_EQ(pictures[i].picture->width, 840);
        EXPECT_EQ(pictures[i].picture->height, 1188);
    }
    EXPECT_TRUE(app::undecodedPictures(*testing_support::samplePackage()).empty());
}

}  // namespace
}  // namespace app_testing
