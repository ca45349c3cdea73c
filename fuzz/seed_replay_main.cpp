// A fuzz program's entry point run once over each file named on its command line, for a build
// without libFuzzer (the sanitizer build): the seeds of its corpus checked under ASan and UBSan,
// the inputs a libFuzzer program is given with -runs=0. Arguments that begin with '-' are
// libFuzzer's options and are passed over. The program's LLVMFuzzerInitialize, when it has one,
// runs first, as libFuzzer runs it; with no file the empty input runs once, as -runs=0 does.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with("-")) continue;
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "seed replay: cannot read %s\n", argv[i]);
            return 1;
        }
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++inputs;
    }
    if (inputs == 0) LLVMFuzzerTestOneInput(nullptr, 0);
    std::printf("seed replay: %d input(s) run\n", inputs);
    return 0;
}
