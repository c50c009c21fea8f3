// Saving a 24-megapixel RGBA picture as PNG through the PNG filter at its default settings,
// the last step of File > Save As, in memory (compare_png_save.sh runs vips' pngsave beside it).
//
//   png_save make FILE        writes FILE, a 6000 x 4000 picture (raw R G B A rows) made as
//                             the native-format benchmarks' layers are, so that it compresses
//                             about as a photograph does
//   png_save save FILE RUNS   saves it RUNS times and prints the median CPU seconds of one
//                             save as "cpu_seconds=<s>" and the PNG's size as "bytes=<n>";
//                             with "--dump PATH" the last save's PNG is written to PATH
#include "bench/BenchDump.h"
#include "bench/TenLayerDocument.h"
#include "platform/gdi/filters/CodecFilter.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

bool Make(const char* path)
{
    CMemoryBitmap picture;
    if (!picture.CreateBitmap(kWidth, kHeight, 32, Kernel::ColourOrder::RGB, 0, false, 0)) return false;
    TenLayerDocument::FillLayer(picture, 3);
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool written = true;
    for (int y = 0; y < kHeight && written; ++y)
        written = std::fwrite(picture.GetRow(y), 4, kWidth, file) == size_t(kWidth);
    return std::fclose(file) == 0 && written;
}

bool Save(const char* path, int runs, const std::string& dump)
{
    CMemoryBitmap picture;
    if (!picture.CreateBitmap(kWidth, kHeight, 32, Kernel::ColourOrder::RGB, 0, false, 0)) return false;
    FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    bool read = true;
    for (int y = 0; y < kHeight && read; ++y) read = std::fread(picture.GetRow(y), 4, kWidth, file) == size_t(kWidth);
    std::fclose(file);
    if (!read) return false;

    const GUID format = OndixGDI::GUID_FilterPNG;
    const OndixGDI::CCodecFilter filter(OndixGDI::LibraryCodec(format), 0, format, "png", OndixGDI::Filter::kExport);
    const OndixGDI::Filter::tagExportInfo info = filter.GetExportInfo();
    std::vector<double> seconds;
    std::vector<BYTE> last;
    for (int i = 0; i < runs; ++i) {
        std::vector<BYTE> png;
        const double start = CpuSeconds();
        if (!filter.Save(png, picture, info)) return false;
        seconds.push_back(CpuSeconds() - start);
        last = std::move(png);
    }
    const size_t bytes = last.size();
    if (!dump.empty()) {
        FILE* out = std::fopen(dump.c_str(), "wb");
        if (!out || std::fwrite(last.data(), 1, bytes, out) != bytes || std::fclose(out) != 0) return false;
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("cpu_seconds=%.6f\nbytes=%zu\n", seconds[seconds.size() / 2], bytes);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string dump = BenchDump::TakePath(argc, argv);
    const std::string_view command = argc >= 3 ? argv[1] : "";
    if (command == "make" && argc == 3) return Make(argv[2]) ? 0 : 1;
    if (command == "save" && argc == 4) return Save(argv[2], std::max(1, std::atoi(argv[3])), dump) ? 0 : 1;
    std::fprintf(stderr, "usage: %s make FILE | save FILE RUNS\n", argv[0]);
    return 2;
}
