// A content package folder of a test's own: written file by file, then read and checked the
// way the app opens a package, against a registry the test fills (the app's tables at first).
#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/content_tables.h"
#include "package/component_registry.h"
#include "package/package_check.h"
#include "support/test_engine.h"

namespace package {

class PackageFolderTest : public testing::Test {
protected:
    PackageFolderTest() { content::addAppTables(registry_); }

public:
    // Writes `bytes` (or `doc`) to `relative` in the folder, making its directory.
    void writeText(const std::filesystem::path& relative, const std::string& bytes) {
        std::filesystem::create_directories((root() / relative).parent_path());
        std::ofstream(root() / relative, std::ios::binary) << bytes;
    }
    void write(const std::filesystem::path& relative, const Json& doc) { writeText(relative, doc.dump()); }

    // The opening of a PNG file of `width` x `height` pixels: its signature and header, all that
    // the check reads of a picture (it decodes no pixel).
    void writePictureHeader(const std::filesystem::path& relative, std::uint32_t width, std::uint32_t height) {
        std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (const std::uint32_t v : {width, height})
            for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
        bytes += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');  // RGBA, 8 bits; the checksum
        writeText(relative, bytes);
    }

    // The opening of a baseline JPEG file up to its frame header, after an APP0 segment, of a
    // picture of `width` x `height` pixels; nothing of it is decodable.
    void writeJpegHeader(const std::filesystem::path& relative, std::uint32_t width, std::uint32_t height) {
        std::string bytes("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
        bytes += std::string("\xff\xc0\x00\x11\x08", 5);
        for (const std::uint32_t v : {height, width}) bytes += {static_cast<char>((v >> 8) & 0xff), static_cast<char>(v & 0xff)};
        bytes += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
        writeText(relative, bytes);
    }

    // A WAV file of `frames` silent 8-bit frames.
    void writeSound(const std::filesystem::path& relative, int sampleRate, int channels, int frames) {
        std::filesystem::create_directories((root() / relative).parent_path());
        SF_INFO info{};
        info.samplerate = sampleRate;
        info.channels = channels;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_U8;
        SNDFILE* out = sf_open((root() / relative).c_str(), SFM_WRITE, &info);
        ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
        const std::vector<short> silence(static_cast<std::size_t>(frames) * channels, 0);
        sf_writef_short(out, silence.data(), frames);
        sf_close(out);
    }

    // Makes the file `bytes` long without writing them (a sparse file, at once whatever its size).
    void resize(const std::filesystem::path& relative, std::uintmax_t bytes) {
        std::filesystem::resize_file(root() / relative, bytes);
    }

protected:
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
