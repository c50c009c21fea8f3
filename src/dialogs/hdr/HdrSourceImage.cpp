/*
 * Tells finished HDR images from merge sources and brings the sources into one pixel layout. A
 * loaded picture passes through AsSourceImage, which hands it back as it is or makes a converted
 * copy; SourcePreview then derives the picture to show from that result. An empty pointer stands
 * for failure.
 */
#include "src/dialogs/hdr/HdrSourceImage.h"

#include "platform/kernel/ColourOrder.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/importexport/hdr/HdrFiles.h"
#include "src/importexport/hdr/JpegXrFloatFile.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <algorithm>
#include <cmath>

namespace HdrSources {

namespace {

// A copy with blue, green, red and alpha samples of the source's depth: a grey picture is
// spread over the three colours, a picture without alpha gets it opaque.
Kernel::CPtr<LockedBitmap> AsBlueGreenRedAlpha(const LockedBitmap& source)
{
    const Kernel::PixelLayout layout = source.GetLayout();
    const int depth = layout.bitsPerChannel;
    // Grey with alpha has 2 channels and so 1 colour; the loop below then reads sample 0 three
    // times. Blue, green and red without alpha give 3, and each sample is read at its own index.
    const int colours = layout.channels - (layout.HasAlpha() ? 1 : 0);
    if (depth != 8 && depth != 16) return {};
    Kernel::CPtr<LockedBitmap> copy(new CMemoryBitmap);
    if (!copy->CreateBitmap(source.Width(), source.Height(), 4 * depth, Kernel::ColourOrder::BGR, 0, false, 0))
        return {};
    const int bytes = depth / 8;
    const unsigned opaque = depth == 16 ? 65535 : 255;
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x) {
            const BYTE* from = source.GetBits(CPoint(x, y));
            BYTE* to = copy->GetBits(CPoint(x, y));
            for (int c = 0; c < 3; ++c)
                Kernel::WriteSample(to, c, bytes, Kernel::ReadSample(from, colours >= 3 ? c : 0, bytes));
            Kernel::WriteSample(to, 3, bytes, layout.HasAlpha() ? Kernel::ReadSample(from, layout.alphaIndex, bytes) : opaque);
        }
    return copy;
}

} // namespace

bool IsHdrSourceFile(const std::filesystem::path& path)
{
    const std::string extension = HdrFiles::LowerExtension(path);
    // These extensions also serve integer pictures, so the file itself is asked; an integer one
    // stays an ordinary merge source.
    if (extension == "hdp" || extension == "wdp") return IsFloatJpegXrFile(path);
    return extension == "exr" || extension == "hdr" || extension == "rgbe";
}

Kernel::CPtr<LockedBitmap> AsSourceImage(LockedBitmap& image)
{
    // No copy is made here: the result shares the caller's bitmap, and a change to one shows in
    // the other.
    if (image.GetChannels() == 4 && image.GetColourOrder() == Kernel::ColourOrder::BGR) return Kernel::CPtr<LockedBitmap>(&image);
    return AsBlueGreenRedAlpha(image);
}

Kernel::CPtr<LockedBitmap> LoadHdrSourceImage(const std::filesystem::path& path)
{
    CLumivexFilterManager* manager = CLumivexFilterManager::GetInstance();
    Kernel::CPtr<LockedBitmap> loaded = manager ? manager->LoadBitmapFile(path) : Kernel::CPtr<LockedBitmap>();
    if (!loaded) return {};
    return AsSourceImage(*loaded);
}

Kernel::CPtr<Kernel::CBaseBitmap> SourcePreview(const Kernel::CPtr<LockedBitmap>& image, CSize area)
{
    if (!image || image->GetBitsPerChannel() != 16) return Kernel::CPtr<Kernel::CBaseBitmap>(image.get());
    // A 4000 × 3000 picture in a 250 × 250 area has ratios 0.0625 across and 0.0833 down; the
    // smaller gives 250 × 187.
    const double scale = std::min(double(area.cy) / image->Height(), double(area.cx) / image->Width());
    // A very narrow or flat picture would round down to a side of 0, so 1 is the least.
    const int width = std::max(1, int(std::floor(image->Width() * scale)));
    const int height = std::max(1, int(std::floor(image->Height() * scale)));
    Kernel::CPtr<LockedBitmap> preview(new CMemoryBitmap);
    if (!preview->CreateBitmap(width, height, 32, Kernel::ColourOrder::BGR, 0, false, 0)) return {};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Takes the source pixel under the middle of the preview pixel: at scale 0.0625, x = 0
            // reads column 8. The bound keeps the last column in range.
            const int sx = std::min(image->Width() - 1, int((x + 0.5) / scale));
            const int sy = std::min(image->Height() - 1, int((y + 0.5) / scale));
            const BYTE* from = image->GetBits(CPoint(sx, sy));
            BYTE* to = preview->GetBits(CPoint(x, y));
            // The high byte is kept, so 65535 becomes 255 and 32768 becomes 128. Four samples are
            // read, so the picture needs the layout AsSourceImage gives.
            for (int c = 0; c < 4; ++c) to[c] = BYTE(Kernel::ReadSample(from, c, 2) >> 8);
        }
    return Kernel::CPtr<Kernel::CBaseBitmap>(preview.get());
}

} // namespace HdrSources
