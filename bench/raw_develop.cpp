// Camera raw development and bulk thumbnails on 24 MP, one step per process so that
// compare_raw_develop.sh times ours as it times the peers' command-line tools: process start,
// reading the files and writing the result included.
//
//   raw_develop make FOLDER         writes FOLDER/picture.dng (6000 x 4000) and ten 6000 x 4000
//                                   vips files FOLDER/thumb-0.v ... thumb-9.v
//   raw_develop develop DNG OUT     develops the DNG through the photo workspace's IRAW (LibRaw,
//                                   16-bit RGB) and writes the picture to OUT (BenchDump.h)
//   raw_develop thumbnails FILE...  renders the 80-pixel thumbnail of each vips file and writes
//                                   it beside the file as a vips file (NAME-ours.v)
#include "bench/BenchDump.h"
#include "bench/VipsFile.h"
#include "platform/gdi/filters/LibRAW.h"
#include "platform/testing/TinyDng.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/ThumbnailRender.h"
#include "src/util/bitmap/LockedLTB.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kThumbnails = 10;

bool Make(const std::filesystem::path& folder)
{
    TinyDng dng;
    dng.width = 6000;
    dng.height = 4000;
    if (!dng.Write(folder / "picture.dng")) return false;
    Kernel::CPtr<LockedBitmap> picture(new LockedLTB);
    picture->CreateBitmap(6000, 4000, 32, Kernel::ColourOrder::BGR, 0, true, 0xFF4080C0);
    for (int i = 0; i < kThumbnails; ++i)
        if (!WriteVipsFile(folder / ("thumb-" + std::to_string(i) + ".v"), *picture, true)) return false;
    return true;
}

bool Develop(const char* dngPath, const char* outPath)
{
    // The file mapped, as the raw tools read it: no copy of its bytes in the process.
    const int file = open(dngPath, O_RDONLY);
    struct stat status {};
    if (file < 0 || fstat(file, &status) != 0 || status.st_size <= 0) return false;
    const size_t size = size_t(status.st_size);
    void* bytes = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file, 0);
    close(file);
    if (bytes == MAP_FAILED) return false;
    LockedLTB developed;
    const bool loaded = OndixIMG::LibRAW::Load(static_cast<const BYTE*>(bytes), size, developed);
    munmap(bytes, size);
    if (!loaded) {
        std::fprintf(stderr, "the DNG was not developed\n");
        return false;
    }
    return BenchDump::WriteBitmap(outPath, developed);
}

bool Thumbnails(int count, char** paths)
{
    for (int i = 0; i < count; ++i) {
        const Kernel::CPtr<LockedLTB> read(new LockedLTB);
        if (!ReadVipsFile(paths[i], *read)) return false;
        const OndixCorvane::PhotoResource image(read, nullptr, nullptr, false);
        const Kernel::CPtr<LockedBitmap> thumbnail = OndixCorvane::RenderThumbnail(image, nullptr);
        std::filesystem::path out = paths[i];
        out.replace_filename(out.stem().string() + "-ours.v");
        if (!thumbnail || !WriteVipsFile(out, *thumbnail)) return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string step = argc > 1 ? argv[1] : "";
    if (step == "make" && argc == 3) return Make(argv[2]) ? 0 : 1;
    if (step == "develop" && argc == 4) return Develop(argv[2], argv[3]) ? 0 : 1;
    if (step == "thumbnails" && argc > 2) return Thumbnails(argc - 2, argv + 2) ? 0 : 1;
    std::fprintf(stderr, "usage: raw_develop make FOLDER | develop DNG OUT | thumbnails FILE...\n");
    return 2;
}
