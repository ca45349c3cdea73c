/*
 * Writes through a buffered C stream and remembers the first error, so a caller may ignore single
 * writes and learn the outcome from close().
 */
#include "platform/backends/desktop/output_file.h"

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
std::string cannotWrite(const std::filesystem::path& file, int error) {
    return "cannot write " + file.string() + " (" + std::strerror(error) + ")";
}
}  // namespace

std::unique_ptr<OutputFile> OutputFile::open(const std::filesystem::path& file, std::string& error) {
    std::FILE* stream = std::fopen(file.c_str(), "wb");
    if (!stream) {
        error = cannotWrite(file, errno);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<OutputFile>(new OutputFile(file, stream));
}

OutputFile::~OutputFile() {
    if (stream_) std::fclose(stream_);
}

void OutputFile::fail(int error) {
    // EIO stands in for a stream error whose call left no reason behind.
    if (error_ == 0) error_ = error != 0 ? error : EIO;
}

void OutputFile::write(std::string_view text) {
    if (error_ != 0 || text.empty()) return;
    // Successful calls need not reset errno; clearing it keeps an older failure from being
    // reported as this one's reason.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) fail(errno);
}

bool OutputFile::close(std::string& error) {
    errno = 0;
    if (std::fflush(stream_) != 0) fail(errno);
    // Catches an error flag left on the stream even when the flush itself succeeds.
    if (std::ferror(stream_)) fail(errno);
    errno = 0;
    if (std::fclose(stream_) != 0) fail(errno);
    // fclose ends the stream even when it fails, so the destructor must not close it again.
    stream_ = nullptr;
    if (error_ == 0) return true;
    error = cannotWrite(file_, error_);
    return false;
}

}  // namespace engine
