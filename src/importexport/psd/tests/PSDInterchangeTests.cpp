// PSD files of other programs: ImageMagick (Debian's imagemagick-6.q16, which the test step
// installs) writes layered files that the reader opens with their names, bounds and pixels,
// and lists the layers of the files the writer makes; tests/data/gimp-layers.psd, which GIMP
// saved (tests/data/make-gimp-layers.sh), opens with its group, mask, modes and pixels.
#include "src/importexport/psd/PSDFilter.h"

#include "platform/gdi/filters/FileBytes.h"
#include "platform/raster/BlendMode.h"
#include "platform/testing/ScratchFolder.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/document/layer/Layer.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

constexpr const char* kConvert = "convert-im6.q16";
constexpr const char* kIdentify = "identify-im6.q16";

bool HaveImageMagick()
{
    std::string ignored;
    return RunProgram({kConvert, "-version"}, ignored);
}

// What identify lists of each picture of the file: label, size and offset.
std::vector<std::string> Listed(const std::filesystem::path& file)
{
    std::string output;
    EXPECT_TRUE(RunProgram({kIdentify, "-format", "%l %wx%h%X%Y\\n", file.string()}, output));
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The layer holds, pixel for pixel, what ImageMagick extracts as the file's picture `index`
// (1 is the bottom layer). ImageMagick folds the layer's mask and opacity into the alpha it
// gives; the layer keeps them apart, so its alpha is compared with them applied.
void ExpectPixelsAsImageMagickExtractsThem(const CLayer& layer, const std::filesystem::path& file, int index)
{
    const CRect bounds = layer.GetBounds();
    std::string rgba;
    ASSERT_TRUE(RunProgram({kConvert, file.string() + "[" + std::to_string(index) + "]", "-depth", "8", "rgba:-"}, rgba));
    ASSERT_EQ(rgba.size(), size_t(bounds.Width() * bounds.Height() * 4)) << layer.GetName();
    const CRegion* mask = layer.IsMaskEnabled() ? layer.GetMask() : nullptr;
    const double opacity = std::round(layer.GetOpacity() * 255 / 100.0) / 255;
    for (int y = 0; y < bounds.Height(); ++y) {
        for (int x = 0; x < bounds.Width(); ++x) {
            const BYTE* p = reinterpret_cast<const BYTE*>(rgba.data()) + (y * bounds.Width() + x) * 4;
            const CPoint at(bounds.left + x, bounds.top + y);
            const DWORD pixel = layer.GetPixelAt(at);
            ASSERT_EQ(pixel & 0xFFFFFF, DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16)
                << layer.GetName() << " at " << x << "," << y;
            const double covered = (mask ? mask->GetValueAt(at) / 255.0 : 1.0) * opacity;
            ASSERT_NEAR((pixel >> 24) * covered, p[3], 1.0) << layer.GetName() << " at " << x << "," << y;
        }
    }
}

} // namespace

TEST(PSDInterchange, ImageMagicksLayersOpenWithTheirNamesBoundsAndPixelsAndOursListInIdentify)
{
    ASSERT_TRUE(HaveImageMagick()) << "ImageMagick is missing: install the package imagemagick-6.q16";
    const ScratchFolder scratch("lumvex-psd");
    const std::filesystem::path theirs = scratch / "theirs.psd";
    std::string ignored;
    ASSERT_TRUE(RunProgram({kConvert, "-size", "16x12", "xc:rgb(10,20,30)", "(", "-size", "6x4", "gradient:red-yellow", "-set",
                     "label", "Warm", "-repage", "+2+3", ")", "(", "-size", "5x5", "xc:rgba(0,0,255,0.5)", "-set", "label",
                     "Half", "-repage", "+8+6", ")", "-background", "none", "-depth", "8", theirs.string()},
                    ignored));
    CTavrinDoc doc;
    ASSERT_TRUE(CPSDFilter().ReadFile(theirs, doc));
    EXPECT_EQ(doc.GetSize(), CSize(16, 12));
    ASSERT_EQ(doc.GetLayerCount(), 2);
    const char* names[] = {"Warm", "Half"};
    const CRect bounds[] = {CRect(2, 3, 8, 7), CRect(8, 6, 13, 11)};
    for (int i = 0; i < 2; ++i) {
        const CLayer* layer = doc.GetLayer(i);
        EXPECT_EQ(layer->GetName(), names[i]);
        EXPECT_EQ(layer->GetBounds(), bounds[i]) << names[i];
        ExpectPixelsAsImageMagickExtractsThem(*layer, theirs, i + 1);
    }

    Kernel::CPtr<Kernel::RefRawData<>> bytes;
    ASSERT_TRUE(CPSDFilter().WriteFile(bytes, doc, true));
    const std::filesystem::path ours = scratch / "ours.psd";
    ASSERT_TRUE(OndixGDI::WriteFileBytes(ours, std::vector<BYTE>(bytes->GetData(), bytes->GetData() + bytes->GetSize())));
    EXPECT_EQ(Listed(ours), Listed(theirs));
}

TEST(PSDInterchange, GimpsGroupMaskHiddenLayerModesAndOpacityOpenAsItSavedThem)
{
    ASSERT_TRUE(HaveImageMagick()) << "ImageMagick is missing: install the package imagemagick-6.q16";
    const std::filesystem::path file = std::filesystem::path(LUMVEX_PSD_TEST_DATA) / "gimp-layers.psd";
    CTavrinDoc doc;
    ASSERT_TRUE(CPSDFilter().ReadFile(file, doc));
    EXPECT_EQ(doc.GetSize(), CSize(64, 48));
    EXPECT_EQ(doc.GetResolution(), 300.0);
    EXPECT_EQ(doc.GetGuides(false).Positions(), std::vector<double>{10});
    EXPECT_EQ(doc.GetGuides(true).Positions(), std::vector<double>{25});

    struct Expected {
        const char* name;
        CRect bounds;
        bool visible;
        int blendMode;
        int opacity;
    };
    // From the bottom, the group's two layers after it; the mode of a layer in a pass-through
    // group is its own.
    const Expected expected[] = {
        {"Background", CRect(0, 0, 64, 48), true, BlendMode::Normal, 100},
        {"Red", CRect(4, 4, 16, 14), true, BlendMode::Normal, 100},
        {"Green", CRect(10, 8, 22, 18), true, BlendMode::Normal, 100},
        {"Masked", CRect(40, 4, 56, 20), true, BlendMode::Normal, 100},
        {"Hidden", CRect(2, 30, 10, 38), false, BlendMode::Normal, 100},
        {"Multiply", CRect(20, 20, 40, 32), true, BlendMode::Multiply, 50},
        {"Screen", CRect(50, 34, 60, 44), true, BlendMode::Screen, 100},
    };
    ASSERT_EQ(doc.GetLayerCount(), 6);
    const CCompositeLayer* pair = doc.GetLayer(1)->AsGroup();
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->GetName(), "Pair");
    ASSERT_EQ(pair->GetCount(), 2);
    const CLayer* layers[] = {doc.GetLayer(0), pair->GetLayer(0), pair->GetLayer(1), doc.GetLayer(2),
                              doc.GetLayer(3), doc.GetLayer(4), doc.GetLayer(5)};
    for (int i = 0; i < 7; ++i) {
        const CLayer& layer = *layers[i];
        const Expected& e = expected[i];
        EXPECT_EQ(layer.GetName(), e.name);
        EXPECT_EQ(layer.GetBounds(), e.bounds) << e.name;
        EXPECT_EQ(layer.IsVisible(), e.visible) << e.name;
        EXPECT_EQ(layer.GetBlendMode(), e.blendMode) << e.name;
        EXPECT_EQ(layer.GetOpacity(), e.opacity) << e.name;
        ExpectPixelsAsImageMagickExtractsThem(layer, file, i + 1);
    }
    const CRegion* mask = doc.GetLayer(2)->GetMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(doc.GetLayer(2)->IsMaskEnabled());
    EXPECT_EQ(mask->GetValueAt(CPoint(42, 10)), 0) << "the mask hides the left half";
    EXPECT_EQ(mask->GetValueAt(CPoint(50, 10)), 255);
}

TEST(PSDInterchange, ImageMagicksZippedGreyAndCmykFilesOpenWithTheirLayersOrSayTheLayersWouldBeLost)
{
    // tests/data/make-imagemagick-files.sh: a red background, green and blue layers above it.
    const std::filesystem::path data(LUMVEX_PSD_TEST_DATA);
    const CRect bounds[] = {CRect(0, 0, 20, 10), CRect(3, 2, 11, 8), CRect(12, 4, 17, 9)};

    CTavrinDoc zipped;
    ASSERT_TRUE(CPSDFilter().ReadFile(data / "im-zip.psd", zipped));
    ASSERT_EQ(zipped.GetLayerCount(), 3);
    const DWORD colours[] = {0xFF1E1EC8, 0xFF28C814, 0xFFDC2814}; // blue, green, red from the high byte down
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(zipped.GetLayer(i)->GetBounds(), bounds[i]) << i;
        EXPECT_EQ(zipped.GetLayer(i)->GetPixelAt(bounds[i].TopLeft() + CPoint(1, 1)), colours[i]) << i;
    }

    CTavrinDoc grey;
    ASSERT_TRUE(CPSDFilter().ReadFile(data / "im-grey16.psd", grey));
    EXPECT_EQ(grey.GetColourMode(), ColourMode::Greyscale);
    EXPECT_EQ(grey.GetBitsPerChannel(), 16);
    ASSERT_EQ(grey.GetLayerCount(), 3);
    // The greys ImageMagick made of the colours (its 16-bit samples, shown at 8 bits).
    const int greys[] = {0x6942 / 257, 0xC296 / 257, 0xEE30 / 257};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(grey.GetLayer(i)->GetBounds(), bounds[i]) << i;
        EXPECT_NEAR(int(grey.GetLayer(i)->GetPixelAt(bounds[i].TopLeft() + CPoint(1, 1)) & 0xFF), greys[i], 1) << i;
    }

    CPSDFilter cmykReader;
    CTavrinDoc cmyk;
    EXPECT_FALSE(cmykReader.ReadFile(data / "im-cmyk.psd", cmyk));
    EXPECT_TRUE(cmykReader.LayersLost());
}
