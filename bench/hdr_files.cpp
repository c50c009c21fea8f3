// The HDR file writers and readers on one 4000 x 3000 float picture (made here, the tone-map
// bench's scene): "make <dir>" writes it as <dir>/scene.hdr and <dir>/scene.exr for the peers;
// the other steps time one direction and print cpu_seconds=<CPU seconds, all threads>, median
// of the runs:
//
//   hdr_files make <dir> | write-hdr|read-hdr|write-exr|read-exr <dir> [runs] [--dump PATH]
//
// With --dump PATH a read step reads the file once more, untimed, and writes what it read
// (BenchDump.h).
#include "bench/BenchDump.h"
#include "bench/BenchProcess.h"
#include "src/hdr/FloatPlane.h"
#include "src/importexport/hdr/OpenExr.h"
#include "src/importexport/hdr/RadianceHdr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

// Red, green, blue: soft tiles over a ramp, about four decades deep.
std::vector<HdrFiles::Plane> Scene()
{
    std::vector<HdrFiles::Plane> planes;
    for (int c = 0; c < 3; ++c) {
        planes.push_back(HdrPlanes::CreateFloatPlane(kWidth, kHeight));
        for (int y = 0; y < kHeight; ++y) {
            float* row = HdrPlanes::FloatRow(*planes.back(), y);
            for (int x = 0; x < kWidth; ++x) {
                const int tile = ((y / 50) * 80 + x / 50) % 97;
                row[x] = float(0.002 * std::exp(0.07 * tile + 0.0004 * (x + y) + 0.1 * (2 - c)));
            }
        }
    }
    return planes;
}

bool DumpRead(const std::filesystem::path& file, bool exr, const std::string& path)
{
    HdrFiles::Plane r, g, b;
    if (!(exr ? ReadOpenExr(file, r, g, b) : ReadRadianceHdr(file, r, g, b))) return false;
    std::vector<float> row(size_t(r->Width()) * 3);
    BenchDump::Picture picture{r->Width(), r->Height(), 3, BenchDump::Sample::F32};
    picture.row = [&](int y) -> const void* {
        const float* planes[3] = {HdrPlanes::FloatRow(*r, y), HdrPlanes::FloatRow(*g, y), HdrPlanes::FloatRow(*b, y)};
        for (size_t x = 0; x < row.size() / 3; ++x)
            for (int c = 0; c < 3; ++c) row[3 * x + c] = planes[c][x];
        return row.data();
    };
    return BenchDump::Write(path, picture);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string dump = BenchDump::TakePath(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s make|write-hdr|read-hdr|write-exr|read-exr <dir> [runs]\n", argv[0]);
        return 2;
    }
    const std::string step = argv[1];
    const std::filesystem::path dir = argv[2];
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    const std::vector<HdrFiles::Plane> scene = Scene();
    if (step == "make")
        return WriteRadianceHdr(*scene[0], *scene[1], *scene[2], dir / "scene.hdr") &&
                       WriteOpenExr(*scene[0], *scene[1], *scene[2], dir / "scene.exr")
                   ? 0
                   : 1;
    const bool exr = step.ends_with("exr");
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        HdrFiles::Plane r, g, b;
        const double start = BenchProcess::CpuSecondsSoFar();
        bool done = false;
        if (step == "write-hdr") done = WriteRadianceHdr(*scene[0], *scene[1], *scene[2], dir / "ours.hdr");
        else if (step == "write-exr") done = WriteOpenExr(*scene[0], *scene[1], *scene[2], dir / "ours.exr");
        else if (step == "read-hdr") done = ReadRadianceHdr(dir / "scene.hdr", r, g, b);
        else if (step == "read-exr") done = ReadOpenExr(dir / "scene.exr", r, g, b);
        times.push_back(BenchProcess::CpuSecondsSoFar() - start);
        if (!done) {
            std::fprintf(stderr, "%s failed (%s)\n", step.c_str(), exr ? "exr" : "hdr");
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("cpu_seconds=%.6f\n", times[times.size() / 2]);
    if (!dump.empty() && step.starts_with("read")) return DumpRead(dir / (exr ? "scene.exr" : "scene.hdr"), exr, dump) ? 0 : 1;
    return 0;
}
