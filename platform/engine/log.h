// The log: plain text lines, no levels. The runner prints them to stdout; tests capture them.
// Every line is written whole and in the order it was written; nothing is buffered across
// lines, so a crash never loses a line that was already written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void writeLine(std::string_view line) = 0;
};

// Writes each line to stdout and flushes it.
class StdoutLogSink final : public LogSink {
public:
    void writeLine(std::string_view line) override;
};

// Keeps every line in memory, for tests and for headless checks.
class MemoryLogSink final : public LogSink {
public:
    void writeLine(std::string_view line) override { lines_.emplace_back(line); }
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
    [[nodiscard]] bool contains(std::string_view line) const;
    [[nodiscard]] std::size_t count(std::string_view line) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

class Log {
public:
    explicit Log(LogSink* sink = nullptr) : sink_(sink) {}
    void setSink(LogSink* sink) { sink_ = sink; }
    void write(std::string_view line) const;

private:
    LogSink* sink_;
};

}  // namespace engine
