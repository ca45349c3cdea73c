// The sample package's schema files against the tables they are made from: each shipped file
// is, byte for byte, what the content's component tables make now, so a table changed without
// regenerating the schema fails here. (Whether the package's files validate against the
// schemas is the Python test tests/content/sample_schema_test.py.)
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/content_files.h"
#include "content/content_tables.h"
#include "package/schema.h"
#include "support/sample_folders.h"

namespace content {
namespace {

constexpr const char* regenerate = "cmake --build build -j 4 --target make_schema && ./build/make_schema";

TEST(SampleSchema, ShippedFilesAreWhatTheTablesMake) {
    for (const package::SchemaFile& file : package::packageSchemas(*contentRegistry())) {
        SCOPED_TRACE(file.name);
        std::ifstream in(testing_support::sampleFolders().samplePackage / "schema" / file.name, std::ios::binary);
        ASSERT_TRUE(in) << "content/sample_package/schema/" << file.name << " is missing; write it with\n  " << regenerate;
        std::ostringstream shipped;
        shipped << in.rdbuf();
        if (shipped.str() == package::schemaText(file.schema)) continue;
        const package::Json parsed = package::Json::parse(shipped.str(), nullptr, false);
        const std::string diff = parsed.is_discarded() ? "(not JSON)" : package::Json::diff(parsed, file.schema).dump();
        ADD_FAILURE() << "content/sample_package/schema/" << file.name
                      << " is not what the component tables make; regenerate it with\n  " << regenerate
                      << "\nthe change: " << diff.substr(0, 2000);
    }
}

}  // namespace
}  // namespace content
