// A content package folder of a test's own: written file by file, then read and checked the
// way the app opens a package, against a registry the test fills (the app's tables at first).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "package/component_registry.h"
#include "package/package_check.h"
#include "support/test_engine.h"

namespace package {

class PackageFolderTest : public testing::Test {
protected:
    PackageFolderTest() { addAppTables(registry_); }

    // Writes `bytes` (or `doc`) to `relative` in the folder, making its directory.
    void writeText(const std::filesystem::path& relative, const std::string& bytes) {
        std::filesystem::create_directories((root() / relative).parent_path());
        std::ofstream(root() / relative, std::ios::binary) << bytes;
    }
    void write(const std::filesystem::path& relative, const Json& doc) { writeText(relative, doc.dump()); }

    // The problems of reading the folder, else those of checking what was read.
    Problems readAndCheck() {
        Problems problems;
        const ContentPackage p = readPackage(root(), {}, problems);
        if (!problems.empty()) return problems;
        return checkPackage(p, registry_);
    }

    [[nodiscard]] const std::filesystem::path& root() const { return folder_.path(); }

    ComponentRegistry registry_;

private:
    testing_support::TempDir folder_;
};

}  // namespace package
