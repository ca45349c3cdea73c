// Writes the JSON Schema files of a content package (package/schema.h) from the content's
// component tables into the package folder's schema/ directory, so that a change of a table is
// followed by running
//
//   cmake --build build -j 4 --target make_schema && ./build/make_schema
//
// which rewrites the sample package's schema/; the test SampleSchema.ShippedFilesAreWhatTheTablesMake
// fails until it has run. An argument names another package folder; the default is the source
// tree's sample package.
//
// Exit 0 once every file has been written; otherwise one line on stderr names the file that
// could not be written, and the exit status is 1.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "content/content_files.h"
#include "content/content_tables.h"
#include "package/schema.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc > 2) {
        std::fprintf(stderr, "usage: make_schema [PACKAGE_DIR]\n");
        return 2;
    }
    const fs::path sample = fs::path(ARC_SOURCE_DIR) / "content" / "sample_package";
    const fs::path folder = (argc == 2 ? fs::path(argv[1]) : sample) / "schema";
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const package::SchemaFile& file : package::packageSchemas(*content::contentRegistry())) {
        const fs::path path = folder / file.name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << package::schemaText(file.schema);
        out.close();
        if (!out) {
            std::fprintf(stderr, "make_schema: cannot write %s\n", path.string().c_str());
            return 1;
        }
        std::printf("%s\n", path.string().c_str());
    }
    return 0;
}
