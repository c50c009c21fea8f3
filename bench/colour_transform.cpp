// The view's display transform over a 4000 x 3000 RGBA picture of noise, tile by tile as the
// view draws (100 x 100 tiles transformed in place): sRGB to an AdobeRGB screen, then the same
// with a CMYK soft proof. Beside it, `vips icc_transform` does the same work on the same bytes
// (the proof as two transforms through the CMYK profile); the ratios are printed.
//
//   colour_transform_bench [AdobeRGB profile] [CMYK profile]
//   defaults: colord's AdobeRGB1998.icc and ghostscript's default_cmyk.icc, found by name.
#include "BenchProcess.h"
#include "VipsFile.h"

#include "platform/gdi/colour/ColourTransform.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/kernel/MemoryBaseBitmap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 4000, kHeight = 3000, kTile = 100;

// Every tile copied out, transformed and copied back, as the view's tile loop does.
void TransformByTiles(Kernel::CBaseBitmap& picture, OndixGDI::CGDIColourTransform& transform)
{
    std::vector<BYTE> tile(kTile * kTile * 4);
    const int stride = picture.GetRowIncrement();
    for (int top = 0; top < kHeight; top += kTile)
        for (int left = 0; left < kWidth; left += kTile) {
            for (int y = 0; y < kTile; ++y) std::memcpy(&tile[y * kTile * 4], picture.GetBits() + (top + y) * stride + left * 4, kTile * 4);
            transform.TransformBitmap2BGR(tile.data(), kTile, kTile, kTile * 4, 8);
            for (int y = 0; y < kTile; ++y) std::memcpy(picture.GetBits() + (top + y) * stride + left * 4, &tile[y * kTile * 4], kTile * 4);
        }
}

} // namespace

int main(int argc, char** argv)
{
    const std::string adobe = argc > 1 ? argv[1] : OndixGDI::FindColourProfile("AdobeRGB1998.icc").string();
    const std::string cmyk = argc > 2 ? argv[2] : OndixGDI::FindColourProfile("EuroscaleCoated.icc").string();
    if (adobe.empty() || cmyk.empty()) {
        std::fprintf(stderr, "Needs AdobeRGB1998.icc (colord-data) and default_cmyk.icc (libgs-common)\n");
        return 1;
    }
    Kernel::CMemoryBaseBitmap picture;
    if (!picture.Create(kWidth, kHeight, 32, Kernel::ColourOrder::BGR, 0)) return 1;
    std::mt19937 random(7);
    for (int y = 0; y < kHeight; ++y)
        for (int i = 0; i < kWidth * 4; ++i) picture.GetBits()[y * picture.GetRowIncrement() + i] = BYTE(random());

    const std::filesystem::path work = std::filesystem::temp_directory_path() / ("colour-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    const std::string in = (work / "in.v").string(), out = (work / "out.v").string(), press = (work / "press.v").string();
    if (!WriteVipsFile(in, picture, true)) return 1;

    struct Case {
        const char* name;
        bool proof;
    };
    for (const Case& c : {Case{"sRGB to AdobeRGB screen", false}, Case{"with CMYK soft proof", true}}) {
        Kernel::CPtr<OndixGDI::CGDIColourTransform> transform(new OndixGDI::CGDIColourTransform);
        transform->SetDestinationProfile(adobe, false);
        if (c.proof) transform->SetTargetProfile(cmyk);
        if (!transform->IsUsable()) return 1;
        const double ours = BenchProcess::MedianSeconds([&] { TransformByTiles(picture, *transform); });
        const double vips = BenchProcess::MedianSeconds([&] {
            if (c.proof) {
                BenchProcess::Run({"vips", "icc_transform", in, press, cmyk, "--input-profile", "srgb", "--intent", "relative"});
                BenchProcess::Run({"vips", "icc_transform", press, out, adobe, "--intent", "perceptual"});
            } else {
                BenchProcess::Run({"vips", "icc_transform", in, out, adobe, "--input-profile", "srgb", "--intent", "perceptual"});
            }
        });
        std::printf("%-26s ours %8.1f ms   vips %8.1f ms   ratio %.2f\n", c.name, ours * 1000, vips * 1000, ours / vips);
    }
    std::filesystem::remove_all(work);
    return 0;
}
