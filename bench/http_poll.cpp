// What one frame pays for an HTTP request in flight: one poll of a request whose server has
// taken the connection but not answered yet, and the whole life of a small file:// read.
#include "platform/backends/desktop/curl_http.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A loopback socket that listens but never accepts: the kernel completes the connection and
// the request waits for an answer that does not come.
struct SilentServer {
    SilentServer() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(fd, 16) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(fd); }
    int fd = -1;
    int port = 0;
};

void pollWaitingRequest(benchmark::State& state) {
    SilentServer server;
    engine::CurlHttpClient client;
    const auto request = client.get("http://127.0.0.1:" + std::to_string(server.port) + "/v.json", {});
    for (auto _ : state) benchmark::DoNotOptimize(request->poll());
    if (request->done()) state.SkipWithError(request->result().error.c_str());
}
BENCHMARK(pollWaitingRequest);

void readSmallFile(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / "arc-bench-version.json";
    std::ofstream(path) << R"({"appVersions":[{"Version":1.2,"Update":0}]})";
    engine::CurlHttpClient client;
    for (auto _ : state) {
        const auto request = client.get("file://" + path.string(), {});
        while (!request->poll()) {
        }
        benchmark::DoNotOptimize(request->result().body.data());
    }
    std::filesystem::remove(path);
}
BENCHMARK(readSmallFile);

}  // namespace
