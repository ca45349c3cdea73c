// A folder of posters gives one target per PNG and JPEG file, named after the file, of the
// printed width asked for, in the order of their names; anything else in it is left alone. A
// picture whose name is not a plain word, two pictures of one name, an empty folder and a
// missing one refuse the folder with one line that names the file or the folder.
#include "app/poster_folder.h"

#include <gtest/gtest.h>

#include "support/files.h"
#include "support/test_engine.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(PosterFolder, EveryPictureIsATargetNamedAfterItsFile) {
    testing_support::TempDir dir;
    for (const char* file : {"b-poster.JPG", "a_poster.png", "c.jpeg", "notes.txt", "scan.gif"})
        testing_support::writeFile(dir.path() / file, "bytes");
    fs::create_directories(dir.path() / "d.png");  // a folder, though named as a picture
    std::string error;
    const auto posters = postersIn(dir.path(), 0.3f, error);
    ASSERT_TRUE(posters) << error;
    const struct {
        const char* name;
        const char* file;
    } expected[] = {{"a_poster", "a_poster.png"}, {"b-poster", "b-poster.JPG"}, {"c", "c.jpeg"}};
    ASSERT_EQ(posters->size(), std::size(expected));
    for (std::size_t i = 0; i < posters->size(); ++i) {
        EXPECT_EQ((*posters)[i].name, expected[i].name);
        EXPECT_EQ((*posters)[i].image, dir.path() / expected[i].file);
        EXPECT_EQ((*posters)[i].printedWidth, 0.3f);
    }
}

TEST(PosterFolder, AFolderItCannotUseIsRefusedInOneLine) {
    const struct {
        const char* what;
        std::vector<std::string> files;
        std::string line;  // "{dir}" stands for the folder
    } cases[] = {
        {"a name with a space", {"good.png", "my poster.png"},
         "--targets: {dir}/my poster.png is not named by a plain word (letters, digits, '-' and '_', at most 64); rename it"},
        {"a name with a dot", {"page.1.jpg"},
         "--targets: {dir}/page.1.jpg is not named by a plain word (letters, digits, '-' and '_', at most 64); rename it"},
        {"two pictures of one name", {"page.jpg", "page.png"},
         "--targets: {dir}/page.png has the name of another picture of the folder, page"},
        {"no picture", {"notes.txt"}, "--targets: the folder {dir} holds no PNG or JPEG picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        for (const std::string& file : c.files) testing_support::writeFile(dir.path() / file, "bytes");
        std::string error;
        EXPECT_FALSE(postersIn(dir.path(), 0.21f, error));
        std::string line = c.line;
        line.replace(line.find("{dir}"), 5, dir.path().string());
        EXPECT_EQ(error, line);
    }
    testing_support::TempDir dir;
    std::string error;
    EXPECT_FALSE(postersIn(dir.path() / "missing", 0.21f, error));
    EXPECT_EQ(error.rfind("--targets: cannot read the folder " + (dir.path() / "missing").string() + " (", 0), 0u) << error;
}

}  // namespace
}  // namespace app
