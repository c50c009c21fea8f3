/*
 * Tests the JPEG writer and reader, allowing small colour differences where the compression loses
 * detail. Encode wraps Save for nearly every test, and ChannelDistance measures how far a decoded
 * pixel is from the original. The marker helpers search the encoded bytes for header positions, so
 * that tests can falsify sizes, repeat scans or damage tables at the right place. Other tests
 * cover the quality and chroma sampling reported by GetInfo, alpha blended onto the canvas colour,
 * and the reason noted after a failed decode.
 */
#include "platform/gdi/filters/LibJPEG.h"

#include "DamagedInput.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace CodecTests;
using namespace OndixIMG;

namespace {

// Returns the largest difference among the three low bytes and ignores alpha: 0xFF3080E0 against
// 0xFF3280DF gives 1, 0 and 2, so the result is 2.
int ChannelDistance(DWORD a, DWORD b)
{
    int worst = 0;
    // The casts to int come before the subtraction, because DWORD is unsigned and a smaller first
    // value would wrap round to a huge one.
    for (int shift = 0; shift < 24; shift += 8) worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

std::vector<BYTE> Encode(const Kernel::CBaseBitmap& bitmap, ImportLib::ExportOptions options = {})
{
    std::vector<BYTE> file;
    EXPECT_TRUE(LibJPEG::Save(file, bitmap, options));
    return file;
}

// Offset of the frame header's height field (after the SOF0 marker, its length and precision).
std::size_t FrameSizeOffset(const std::vector<BYTE>& file)
{
    // FF C0 starts a baseline frame and FF C2 a progressive one. Two bytes of marker, two of
    // length and one of precision put the height at i + 5, so a hit cannot be mistaken for the 0
    // that means none.
    for (std::size_t i = 0; i + 1 < file.size(); ++i)
        if (file[i] == 0xFF && (file[i + 1] == 0xC0 || file[i + 1] == 0xC2)) return i + 5;
    return 0;
}

// Offset of the first marker FF code in the file; 0 when there is none.
std::size_t MarkerOffset(const std::vector<BYTE>& file, BYTE code)
{
    // The search starts behind the two bytes of the start marker, which is what leaves 0 free to
    // mean not found.
    for (std::size_t i = 2; i + 1 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == code) return i;
    return 0;
}

// The file with `copies` more copies of its first scan of AC coefficients (the scan header
// and its data, up to the next marker).
std::vector<BYTE> WithRepeatedScan(std::vector<BYTE> file, int copies)
{
    for (std::size_t at = MarkerOffset(file, 0xDA); at != 0 && at + 5 < file.size();) {
        // A scan header holds the marker, a two-byte length, the component count, two bytes per
        // component, and then spectral start, spectral end and approximation. With one component
        // the spectral start is at + 7.
        const std::size_t spectralStart = at + 5 + 2 * std::size_t(file[at + 4]);
        // The length counts itself but not the marker, hence the 2. The loop below then runs to
        // the next real marker: FF 00 is a data byte FF, and FF D0 to FF D7 are restart markers
        // inside the data.
        std::size_t end = at + 2 + std::size_t((file[at + 2] << 8) | file[at + 3]);
        while (end + 1 < file.size() && !(file[end] == 0xFF && file[end + 1] != 0 && (file[end + 1] & 0xF8) != 0xD0)) ++end;
        // A spectral start above zero means AC coefficients, and a zero high half of the
        // approximation byte means a first pass rather than a refinement of an earlier one.
        if (file[spectralStart] > 0 && (file[spectralStart + 2] >> 4) == 0) {
            // The scan is copied out first, because inserting into the file moves its bytes and
            // would invalidate a range that points into it.
            const std::vector<BYTE> scan(file.begin() + std::ptrdiff_t(at), file.begin() + std::ptrdiff_t(end));
            // Fetches begin() anew for each copy, as the previous insertion may have reallocated
            // the vector.
            for (int i = 0; i < copies; ++i) file.insert(file.begin() + std::ptrdiff_t(end), scan.begin(), scan.end());
            return file;
        }
        at = end;
    }
    ADD_FAILURE() << "no scan of AC coefficients";
    return file;
}

} // namespace

TEST(LibJPEG, RoundTripsColourAndGreyWithResolution)
{
    for (const auto& [bits, order] : {std::pair{24, 1}, std::pair{8, 4}}) {
        CRasterMemoryBitmap source;
        ASSERT_TRUE(source.Create(16, 16, bits, order, 0));
        // The grey bitmap has one channel, so its test colour needs equal red, green and blue to
        // come back unchanged.
        const DWORD colour = order == 4 ? 0xFF909090 : 0xFF3080E0;
        source.Clear(colour);
        ImportLib::ExportOptions options;
        // Top quality and a single flat colour leave little more than rounding in the colour
        // conversion, which the tolerance of 2 below covers.
        options.compression = 100;
        options.xResolution = 150;
        const std::vector<BYTE> file = Encode(source, options);
        ImportLib::ImageHeader header;
        ASSERT_TRUE(LibJPEG::GetInfo(file.data(), file.size(), header));
        EXPECT_EQ(header.bitsPerPixel, bits);
        // JPEG files carry the density as a whole number, so 150 can be compared exactly.
        EXPECT_EQ(header.xResolution, 150.0);
        CRasterMemoryBitmap back;
        ASSERT_TRUE(LibJPEG::Load(file.data(), file.size(), back, {}));
        EXPECT_EQ(back.GetColourOrder(), order);
        EXPECT_EQ(back.GetBitsPerPixel(), bits);
        EXPECT_LE(ChannelDistance(PixelAt(back, 5, 9), PixelAt(source, 5, 9)), 2);
    }
}

TEST(LibJPEG, InfoTellsTheQualityAndChromaSamplingAFileWasWrittenWith)
{
    auto source = MakeBitmap(32, 32, 24, 1);
    for (const int quality : {5, 30, 75, 92, 99, 100})
        for (const bool subsampled : {true, false}) {
            // Names the combination in a failure message; without it the checks in the two loops
            // could not be told apart.
            SCOPED_TRACE(testing::Message() << "quality " << quality << (subsampled ? ", 4:2:0" : ", 4:4:4"));
            ImportLib::ExportOptions options;
            options.compression = quality;
            options.chromaSubsampling = subsampled;
            const std::vector<BYTE> file = Encode(*source, options);
            ImportLib::ImageHeader header;
            ASSERT_TRUE(LibJPEG::GetInfo(file.data(), file.size(), header));
            // The format has no field for the quality, yet the number reported has to be the exact
            // one the file was saved with, including at both ends of the scale.
            EXPECT_EQ(header.quality, quality);
            EXPECT_EQ(header.chromaSubsampled, subsampled);
        }
}

TEST(LibJPEG, CompositesAlphaOnTheCanvasColour)
{
    CRasterMemoryBitmap source;
    ASSERT_TRUE(source.Create(8, 8, 32, 1, 0));
    // JPEG has no alpha channel. A fully transparent pixel must therefore take the canvas colour,
    // and red in the result would mean that alpha had been dropped without blending.
    source.Clear(0x000000FF); // red, fully transparent
    ImportLib::ExportOptions options;
    options.canvasColour = RGB(0, 0, 255);
    options.compression = 100;
    const std::vector<BYTE> file = Encode(source, options);
    CRasterMemoryBitmap back;
    ASSERT_TRUE(LibJPEG::Load(file.data(), file.size(), back, {}));
    EXPECT_LE(ChannelDistance(PixelAt(back, 3, 3), 0xFFFF0000), 3);
}

TEST(LibJPEG, BlueFirstPixelsEncodeAsTheSameColoursInRedFirstOrderDo)
{
    // 13 pixels a row: the last one lies past the whole groups of four the opacity check takes.
    constexpr int kWidth = 13, kHeight = 16;
    for (const int bits : {24, 32}) {
        SCOPED_TRACE(testing::Message() << bits << " bits");
        Kernel::CPtr<CRasterMemoryBitmap> pictures[2];
        for (const int order : {0, 1}) {
            pictures[order] = MakeBitmap(kWidth, kHeight, bits, order);
            ASSERT_TRUE(pictures[order]);
            // Opaque rows but two: row 3 of the pattern's alphas, row 10 transparent in its last pixel.
            CRasterMemoryBitmap& picture = *pictures[order];
            // The rows are rewritten just for 32 bits, since 24-bit pixels have no alpha to vary.
            for (int y = 0; y < kHeight && bits == 32; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    // In row 10 just pixel 12 is transparent. It follows three whole groups of
                    // four, so a check that stopped at the last full group would take the row for
                    // opaque.
                    const bool keepsAlpha = y == 3 || (y == 10 && x == kWidth - 1);
                    const DWORD colour = Pattern(x, y, keepsAlpha) & (y == 10 && keepsAlpha ? 0x00FFFFFF : 0xFFFFFFFF);
                    // Packs the same colour value in each picture's own channel order, so the two
                    // differ in memory layout but not in content.
                    Kernel::PackColour(order, picture.GetLayout(), colour, picture.GetBits(CPoint(x, y)));
                }
        }
        ImportLib::ExportOptions options;
        options.canvasColour = RGB(40, 200, 90);
        options.compression = 90;
        // Compares the complete files: equal colours must reach the encoder as equal samples,
        // whichever path converted them.
        EXPECT_EQ(Encode(*pictures[1], options), Encode(*pictures[0], options));
    }
}

TEST(LibJPEG, QualityChangesTheSize)
{
    auto source = MakeBitmap(64, 64, 24, 1);
    ImportLib::ExportOptions low, high;
    low.compression = 10;
    high.compression = 95;
    EXPECT_LT(Encode(*source, low).size(), Encode(*source, high).size());
}

TEST(LibJPEG, RefusesTruncatedAndLyingFiles)
{
    auto source = MakeBitmap(32, 32, 24, 1);
    const std::vector<BYTE> file = Encode(*source);
    CRasterMemoryBitmap bitmap;
    // The last length drops the two bytes of the end marker FF D9 and leaves the picture data
    // whole, and that must be refused as well.
    for (std::size_t size : {std::size_t(0), std::size_t(2), std::size_t(100), file.size() / 2, file.size() - 2}) {
        EXPECT_FALSE(LibJPEG::Load(file.data(), size, bitmap, {})) << "truncated to " << size;
    }
    std::vector<BYTE> huge = file;
    const std::size_t at = FrameSizeOffset(huge);
    ASSERT_NE(at, 0u);
    // Height and width are neighbouring two-byte fields, so four bytes cover both.
    huge[at] = huge[at + 1] = huge[at + 2] = huge[at + 3] = 0xFF; // 65535 x 65535
    ImportLib::ImageHeader header;
    EXPECT_FALSE(LibJPEG::GetInfo(huge.data(), huge.size(), header));
    EXPECT_FALSE(LibJPEG::Load(huge.data(), huge.size(), bitmap, {}));

    std::vector<BYTE> noise(500, 0x5A);
    // The first three bytes look like the start of a JPEG, so the data gets past a signature check
    // and fails further in.
    noise[0] = 0xFF, noise[1] = 0xD8, noise[2] = 0xFF;
    EXPECT_FALSE(LibJPEG::Load(noise.data(), noise.size(), bitmap, {}));
}

TEST(LibJPEG, AFailedDecodeNotesLibjpegsReason)
{
    const std::vector<BYTE> file = Encode(*MakeBitmap(32, 32, 24, 1));
    CRasterMemoryBitmap bitmap;
    // Clears the noted reason first, so that the text compared below must come from this Load and
    // not from an earlier failure.
    ImportLib::ClearFailure();
    EXPECT_FALSE(LibJPEG::Load(file.data(), file.size() - 2, bitmap, {}));
    EXPECT_EQ(ImportLib::GetFailure(), "Premature end of JPEG file");
}

TEST(LibJPEG, RefusesFilesOfMoreScansThanAnEncoderWrites)
{
    // Every scan of a progressive file is a pass over the whole picture: a small file of very
    // many scans of a large picture would take minutes.
    ImportLib::ExportOptions progressive;
    progressive.interlaced = true;
    const std::vector<BYTE> file = Encode(*MakeBitmap(16, 16, 24, 1), progressive);
    CRasterMemoryBitmap bitmap;
    const std::vector<BYTE> fewScans = WithRepeatedScan(file, 10);
    // Ten repeats must still load, which shows that the copies themselves are acceptable and that
    // the refusal at 600 is due to their number.
    EXPECT_TRUE(LibJPEG::Load(fewScans.data(), fewScans.size(), bitmap, {}));
    const std::vector<BYTE> manyScans = WithRepeatedScan(file, 600);
    EXPECT_FALSE(LibJPEG::Load(manyScans.data(), manyScans.size(), bitmap, {}));
}

TEST(LibJPEG, DamagedFilesAreReadWithinTheirBytes)
{
    const OndixGDI::Codec codec = OndixGDI::LibraryCodec(OndixGDI::GUID_FilterJPEG);
    const std::vector<BYTE> file = Encode(*MakeBitmap(24, 16, 24, 1));
    // Frame header: precision 4, height 5, width 7, component count 9, then three bytes per
    // component (id, sampling, quantisation table); scan header: component count 4, then two
    // bytes per component (id, tables), then spectral start and end and approximation.
    const std::size_t frame = MarkerOffset(file, 0xC0), scan = MarkerOffset(file, 0xDA);
    // In both table segments the id byte comes at offset 4, after the marker and the length; in
    // the Huffman segment the code counts start right behind it.
    const std::size_t quant = MarkerOffset(file, 0xDB), huffman = MarkerOffset(file, 0xC4);
    // An offset of 0 means not found. Going on with it would put the changes near the start of the
    // file, where they would test something other than their names say.
    ASSERT_TRUE(frame && scan && quant && huffman);
    // JPEG fields are big-endian, hence SetFieldsBE. The spectral start at scan + 11 relies on a
    // three-component scan: 5 + 2 x 3.
    const std::vector<Damage> damages = {
        SetFieldsBE("65535 x 65535", {{frame + 5, 0xFFFF, 2}, {frame + 7, 0xFFFF, 2}}),
        SetFieldsBE("zero height", {{frame + 5, 0, 2}}),
        SetFieldsBE("zero width", {{frame + 7, 0, 2}}),
        SetFieldsBE("12-bit precision", {{frame + 4, 12, 1}}),
        SetFieldsBE("no components", {{frame + 9, 0, 1}}),
        SetFieldsBE("two components", {{frame + 9, 2, 1}}),
        SetFieldsBE("four components", {{frame + 9, 4, 1}}),
        SetFieldsBE("255 components", {{frame + 9, 255, 1}}),
        SetFieldsBE("zero sampling", {{frame + 11, 0x00, 1}}),
        SetFieldsBE("sampling 4 x 4", {{frame + 11, 0x44, 1}}),
        SetFieldsBE("sampling 15 x 15", {{frame + 11, 0xFF, 1}}),
        SetFieldsBE("unknown quantisation table", {{frame + 12, 3, 1}}),
        SetFieldsBE("quantisation table id 15", {{quant + 4, 0x0F, 1}}),
        SetFieldsBE("16-bit quantisation table", {{quant + 4, 0x10, 1}}),
        SetFieldsBE("Huffman table id 9", {{huffman + 4, 0x09, 1}}),
        SetFieldsBE("Huffman counts above 256", {{huffman + 5, 0xFF, 1}, {huffman + 6, 0xFF, 1}}),
        SetFieldsBE("progressive frame", {{frame + 1, 0xC2, 1}}),
        SetFieldsBE("arithmetic frame", {{frame + 1, 0xC9, 1}}),
        SetFieldsBE("lossless frame", {{frame + 1, 0xC3, 1}}),
        SetFieldsBE("scan of no components", {{scan + 4, 0, 1}}),
        SetFieldsBE("scan of five components", {{scan + 4, 5, 1}}),
        SetFieldsBE("scan of an unknown component", {{scan + 5, 9, 1}}),
        SetFieldsBE("scan with unknown tables", {{scan + 6, 0x77, 1}}),
        SetFieldsBE("scan of every coefficient", {{scan + 11, 0, 1}, {scan + 12, 63, 1}, {scan + 13, 0x11, 1}}),
        SetFieldsBE("marker length past the end", {{quant + 2, 0xFFFF, 2}}),
    };
    ReadAllDamaged(codec, file, 40, damages);

    ImportLib::ExportOptions progressive;
    progressive.interlaced = true;
    // No field changes are listed for the progressive and the grey file; they give the same
    // routine two other kinds of stream to read.
    ReadAllDamaged(codec, Encode(*MakeBitmap(24, 16, 24, 1), progressive), 40, {});
    ReadAllDamaged(codec, Encode(*MakeBitmap(24, 16, 8, 4)), 40, {});
}
