// Camera raw development and bulk thumbnails on 24 MP. Writes a 6000 x 4000 DNG into the folder
// given, develops it through the photo workspace's IRAW (LibRaw, 16-bit RGB), and renders the
// 80-pixel thumbnails of ten 6000 x 4000 pictures read from vips files it writes there too
// (thumb-0.v ... thumb-9.v), reading included. Prints the median wall-clock seconds of each as
// key=value lines for compare_raw_develop.sh, and writes the developed picture of one more,
// untimed development as FOLDER/ours.pam (BenchDump.h).
#include "bench/BenchDump.h"
#include "bench/BenchProcess.h"
#include "bench/VipsFile.h"
#include "platform/gdi/filters/LibRAW.h"
#include "platform/testing/TinyDng.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/ThumbnailRender.h"
#include "src/util/bitmap/LockedLTB.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
constexpr int kThumbnails = 10;
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: raw_develop FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    TinyDng dng;
    dng.width = 6000;
    dng.height = 4000;
    if (!dng.Write(folder / "picture.dng")) return 1;
    std::ifstream in(folder / "picture.dng", std::ios::binary);
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bool developed = true;
    const double develop = BenchProcess::MedianSeconds([&] {
        LockedLTB target;
        developed = OndixIMG::LibRAW::Load(bytes.data(), bytes.size(), target) && developed;
    });
    if (!developed) {
        std::fprintf(stderr, "the DNG was not developed\n");
        return 1;
    }

    Kernel::CPtr<LockedBitmap> picture(new LockedLTB);
    picture->CreateBitmap(6000, 4000, 32, Kernel::ColourOrder::BGR, 0, true, 0xFF4080C0);
    for (int i = 0; i < kThumbnails; ++i)
        if (!WriteVipsFile(folder / ("thumb-" + std::to_string(i) + ".v"), *picture, true)) return 1;
    const double thumbnails = BenchProcess::MedianSeconds([&] {
        for (int i = 0; i < kThumbnails; ++i) {
            LockedLTB read;
            ReadVipsFile(folder / ("thumb-" + std::to_string(i) + ".v"), read);
            const OndixCorvane::PhotoResource image(read, nullptr, nullptr, false);
            OndixCorvane::RenderThumbnail(image, nullptr);
        }
    });
    std::printf("develop_seconds=%.4f\nthumbnails_seconds=%.4f\n", develop, thumbnails);
    LockedLTB developedPicture;
    return OndixIMG::LibRAW::Load(bytes.data(), bytes.size(), developedPicture) &&
                   BenchDump::WriteBitmap(folder / "ours.pam", developedPicture)
               ? 0
               : 1;
}
