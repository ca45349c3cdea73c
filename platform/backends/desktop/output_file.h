// A file that the desktop host writes from start to end (a track log, a picture), whose every
// write and whose close are checked, so that a run never reports success over a file that
// was not written whole.
//
// In this order: open() creates or truncates the file; each write() goes on only while every
// earlier one succeeded (the first error, with its reason, is kept and the later writes are
// skipped); close() flushes and closes the file and returns false with the first error of the
// whole life of the file: a failed write, a failed flush (a full disk shows here, since writes
// are buffered) or a failed close. A file destroyed without close() is closed unchecked.
// Nothing here removes a file: one that failed is left as far as it was written.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class OutputFile {
public:
    // Opens `file` for writing; nullptr with `error` set ("cannot write <file> (<reason>)").
    [[nodiscard]] static std::unique_ptr<OutputFile> open(const std::filesystem::path& file, std::string& error);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(std::string_view text);
    // True when every byte reached the file and it closed; otherwise false with `error` set
    // ("cannot write <file> (<reason>)"). Call once.
    [[nodiscard]] bool close(std::string& error);

private:
    OutputFile(std::filesystem::path file, std::FILE* stream) : file_(std::move(file)), stream_(stream) {}
    void fail(int error);

    std::filesystem::path file_;
    std::FILE* stream_ = nullptr;
    int error_ = 0;  // the first errno seen; 0 while all went well
};

}  // namespace engine
