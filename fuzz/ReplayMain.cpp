// Replays corpora through a fuzz target without a fuzzing engine, as every test run does:
//
//   lumvex_fuzz_replay TARGET FOLDER...
//
// Each file of the folders (in name order) goes through the target once; a target that fails
// a check aborts, and the name of the input it was given is on the error output. A folder
// without inputs fails, so a corpus cannot go missing unnoticed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#define LUMVEX_FUZZ_TARGET(name) extern "C" int LumvexFuzz_##name(const std::uint8_t*, std::size_t);
#include "fuzz_targets.inc"
#undef LUMVEX_FUZZ_TARGET

namespace {

struct Target {
    std::string_view name;
    int (*run)(const std::uint8_t*, std::size_t);
};

constexpr Target kTargets[] = {
#define LUMVEX_FUZZ_TARGET(name) {#name, LumvexFuzz_##name},
#include "fuzz_targets.inc"
#undef LUMVEX_FUZZ_TARGET
};

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv)
{
    const Target* target = nullptr;
    if (argc >= 3)
        for (const Target& t : kTargets)
            if (t.name == argv[1]) target = &t;
    if (!target) {
        std::fprintf(stderr, "usage: %s TARGET FOLDER...   (targets:", argv[0]);
        for (const Target& t : kTargets) std::fprintf(stderr, " %.*s", int(t.name.size()), t.name.data());
        std::fprintf(stderr, ")\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        std::vector<std::filesystem::path> inputs;
        for (const auto& entry : std::filesystem::directory_iterator(argv[i]))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
        if (inputs.empty()) {
            std::fprintf(stderr, "%s holds no inputs\n", argv[i]);
            return 1;
        }
        std::sort(inputs.begin(), inputs.end());
        for (const auto& input : inputs) {
            std::fprintf(stderr, "%s\n", input.c_str());
            const std::vector<std::uint8_t> bytes = ReadAll(input);
            target->run(bytes.data(), bytes.size());
        }
        std::printf("%zu inputs of %s replayed\n", inputs.size(), argv[i]);
    }
    return 0;
}
