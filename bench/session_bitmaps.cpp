// The photo workspace session's bitmaps of its current image on 24 MP RGBA pictures in memory
// (6000 x 4000, noise): switching the current image between two pictures, each with one spot
// repair and a crop, at preview scale 0.5 (original assigned, pre-processed copy, low-resolution
// copy, crop bitmaps, live-preview thumbnail), and each step alone: the pre-processed copy
// (with its spot) beside a memcpy of the same bytes, the crop copy beside a memcpy of its
// bytes, the low-resolution copy at half size. Prints the median CPU seconds of each (worker threads
// included); with a folder argument it first writes the picture there (source.rgba, raw rows)
// for vips. With --dump FOLDER it makes each bitmap once, untimed, and writes them there
// (BenchDump.h): preprocessed.pam, crop.pam and lowres.pam.
//
//   session_bitmaps [folder]
//   session_bitmaps --dump FOLDER
#include "bench/BenchDump.h"
#include "bench/BenchProcess.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/util/bitmap/LockedLTB.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
const CRect kClip(100, 100, kWidth - 100, kHeight - 100);
using BenchProcess::MedianCpuSeconds;

Kernel::CPtr<LockedBitmap> Noise(unsigned seed)
{
    Kernel::CPtr<LockedBitmap> bitmap(new LockedLTB);
    bitmap->CreateBitmap(kWidth, kHeight, 32, Kernel::ColourOrder::RGB, 0, false, 0);
    std::mt19937 random(seed);
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(bitmap->GetRow(y));
        for (int x = 0; x < kWidth; ++x) row[x] = std::uint32_t(random());
    }
    return bitmap;
}

bool Write(const std::string& path, const LockedBitmap& bitmap)
{
    std::ofstream out(path, std::ios::binary);
    for (int y = 0; y < bitmap.Height(); ++y)
        out.write(reinterpret_cast<const char*>(bitmap.GetRow(y)), std::streamsize(bitmap.Width()) * 4);
    return bool(out);
}

// One spot and the crop on an image of the session.
void Edit(OndixCorvane::PhotoResource& image)
{
    image.GetSpot().AddSpot(OndixCorvane::SpotElement{CPoint(3000, 2000), CPoint(3200, 2000), 25, 100, OndixCorvane::SpotHeal});
    image.GetCrop().SetClip(kClip);
}

// A session of the two pictures, each edited, the first current.
void Open(OndixCorvane::Corvane& session, const Kernel::CPtr<LockedBitmap>& first, const Kernel::CPtr<LockedBitmap>& second)
{
    session.AddImage(first, nullptr);
    session.AddImage(second, nullptr);
    for (const auto& image : session.GetResources()) Edit(*image);
    session.PostInit(false);
}

bool Dump(const std::string& folder, const Kernel::CPtr<LockedBitmap>& first, const Kernel::CPtr<LockedBitmap>& second)
{
    OndixCorvane::Corvane session(nullptr);
    Open(session, first, second);
    session.GeneratePreProcessedImage();
    session.GenerateCrop(false);
    session.SetLoResScale(O2DLtScale(0.5));
    session.CreateLoResSource();
    const LockedBitmap* preProcessed = session.GetPreProcessedBitmap();
    const LockedBitmap* crop = session.GetCroppedSourceBitmap();
    const LockedBitmap* lowRes = session.GetSourceBitmap(true);
    return preProcessed && crop && lowRes && BenchDump::WriteBitmap(folder + "/preprocessed.pam", *preProcessed) &&
           BenchDump::WriteBitmap(folder + "/crop.pam", *crop) && BenchDump::WriteBitmap(folder + "/lowres.pam", *lowRes);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string dumpFolder = BenchDump::TakePath(argc, argv);
    const auto first = Noise(1);
    const auto second = Noise(2);
    if (!dumpFolder.empty()) return Dump(dumpFolder, first, second) ? 0 : 1;
    if (argc > 1 && !Write(std::string(argv[1]) + "/source.rgba", *first)) return 1;

    OndixCorvane::Corvane session(nullptr);
    Open(session, first, second);
    // The chain's copies as an edit remakes them: the pre-processed copy (with its one spot) and
    // the crop of the source, each beside a memcpy of the same bytes.
    const double preProcess = MedianCpuSeconds([&] { session.GeneratePreProcessedImage(); });
    const double crop = MedianCpuSeconds([&] { session.GenerateCrop(false); });
    const size_t bytes = size_t(kWidth) * kHeight * 4;
    const auto copy = first->Clone();
    const double memcpy = MedianCpuSeconds([&] { std::memcpy(copy->GetBits(), first->GetBits(), bytes); });
    const size_t clipRow = size_t(kClip.Width()) * 4;
    const double cropMemcpy = MedianCpuSeconds([&] {
        for (int y = 0; y < kClip.Height(); ++y)
            std::memcpy(copy->GetRow(y), first->GetRow(y + kClip.top) + size_t(kClip.left) * 4, clipRow);
    });

    session.SetLoResScale(O2DLtScale(0.5));
    const double lowRes = MedianCpuSeconds([&] { session.CreateLoResSource(); });
    int next = 1;
    const double switching = MedianCpuSeconds([&] {
        session.OnResource(session.GetResources()[size_t(next)].get(), false);
        next = 1 - next;
    });
    std::printf("switch_seconds=%.4f\nlowres_seconds=%.4f\npreprocess_seconds=%.4f\nmemcpy_seconds=%.4f\n"
                "crop_seconds=%.4f\ncrop_memcpy_seconds=%.4f\n",
                switching, lowRes, preProcess, memcpy, crop, cropMemcpy);
    return 0;
}
