/*
 * Passes each line to the sink that is set, or drops it when there is none. The sink is not owned
 * and must outlive its use here.
 */
#include "platform/engine/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void StdoutLogSink::writeLine(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool MemoryLogSink::contains(std::string_view line) const {
    // Matches a whole line, not a part of one.
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

std::size_t MemoryLogSink::count(std::string_view line) const {
    return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line));
}

void Log::write(std::string_view line) const {
    if (sink_) sink_->writeLine(line);
}

}  // namespace engine
