// The main of a fuzz target in the ordinary build: runs the target once over an empty input and
// once over every file under the folders (or the files) given, so that a corpus replays as a plain
// test. A fault aborts with the file it came from printed last.
//   <target>_replay FOLDER|FILE ...

#include "FuzzTarget.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sys/resource.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

// libFuzzer stops an input that asks for gigabytes; the replay has the allocation fail instead,
// which Qt turns into std::bad_alloc, a fault, rather than let the machine swap. The address
// sanitizer reserves terabytes of address space and keeps its own limit.
void limitMemory()
{
    constexpr rlim_t Limit = rlim_t(4) << 30;
    rlimit limit{};
    if (Sanitized || getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_max < Limit)
        return;
    limit.rlim_cur = Limit;
    setrlimit(RLIMIT_AS, &limit);
}

std::vector<unsigned char> contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << file << '\n';
        std::exit(EXIT_FAILURE);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void replay(const fs::path& file)
{
    std::cout << file.string() << std::endl;
    const std::vector<unsigned char> input = contents(file);
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER|FILE ...\n";
        return EXIT_FAILURE;
    }
    limitMemory();
    LLVMFuzzerTestOneInput(nullptr, 0);
    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const fs::path given = argv[i];
        std::vector<fs::path> files;
        if (fs::is_directory(given)) {
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(given))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
        } else {
            files.push_back(given);
        }
        // A folder that went missing or empty would otherwise pass as a corpus without a fault.
        if (files.empty()) {
            std::cerr << "no inputs in " << given << '\n';
            return EXIT_FAILURE;
        }
        for (const fs::path& file : files)
            replay(file);
        replayed += files.size();
    }
    std::cout << "replayed " << replayed << " inputs without a fault\n";
    return EXIT_SUCCESS;
}
