// PSD files of another program: ImageMagick (Debian's imagemagick-6.q16, which the test step
// installs) writes layered files that the reader opens with their names, bounds and pixels,
// and lists the layers of the files the writer makes.
#include "src/importexport/psd/PSDFilter.h"

#include "platform/gdi/filters/FileBytes.h"
#include "platform/testing/ScratchFolder.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"

#include <gtest/gtest.h>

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
        // ImageMagick's own extraction of the layer, as RGBA bytes.
        std::string rgba;
        ASSERT_TRUE(RunProgram({kConvert, theirs.string() + "[" + std::to_string(i + 1) + "]", "-depth", "8", "rgba:-"}, rgba));
        ASSERT_EQ(rgba.size(), size_t(bounds[i].Width() * bounds[i].Height() * 4)) << names[i];
        for (int y = 0; y < bounds[i].Height(); ++y) {
            for (int x = 0; x < bounds[i].Width(); ++x) {
                const BYTE* p = reinterpret_cast<const BYTE*>(rgba.data()) + (y * bounds[i].Width() + x) * 4;
                const DWORD expected = DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
                ASSERT_EQ(layer->GetPixelAt(CPoint(bounds[i].left + x, bounds[i].top + y)), expected)
                    << names[i] << " at " << x << "," << y;
            }
        }
    }

    Kernel::CPtr<Kernel::RefRawData<>> bytes;
    ASSERT_TRUE(CPSDFilter().WriteFile(bytes, doc, true));
    const std::filesystem::path ours = scratch / "ours.psd";
    ASSERT_TRUE(OndixGDI::WriteFileBytes(ours, std::vector<BYTE>(bytes->GetData(), bytes->GetData() + bytes->GetSize())));
    EXPECT_EQ(Listed(ours), Listed(theirs));
}
