#pragma once
// The main of a Google Benchmark program whose result bench/agree.py compares: with
// "--dump PATH" it runs the work once, untimed, and writes its picture (BenchDump.h), the
// work being the one that --benchmark_filter, when given, names; otherwise it runs the
// benchmarks as BENCHMARK_MAIN does.
#include "BenchDump.h"

#include <benchmark/benchmark.h>

#include <string_view>

namespace BenchDump {

inline int Main(int argc, char** argv, bool (*dump)(const std::string& path, std::string_view filter))
{
    if (const std::string path = TakePath(argc, argv); !path.empty()) {
        constexpr std::string_view kFilter = "--benchmark_filter=";
        std::string_view filter;
        for (int i = 1; i < argc; ++i)
            if (std::string_view(argv[i]).starts_with(kFilter)) filter = std::string_view(argv[i]).substr(kFilter.size());
        if (dump(path, filter)) return 0;
        std::fprintf(stderr, "cannot make or write %s\n", path.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchDump
