#include "platform/gdi/filters/LibPSD.h"

#include "platform/gdi/filters/CodecPixels.h"
#include "platform/gdi/filters/PackBits.h"
#include "DamagedInput.h"
#include "TestImages.h"

#include <gtest/gtest.h>

using namespace OndixIMG;
using CodecTests::PutBE;

namespace {

struct Spec {
    const char* what;
    int channels, depth, mode, compression;
};

// A 5 x 3 file whose sample of channel c at (x, y) is 40c + 10y + x (at 16 bits, that times
// 257), with a resolution resource of 150 dpi and an empty layer section.
std::vector<BYTE> MakeFile(const Spec& s)
{
    constexpr int width = 5, height = 3;
    std::vector<BYTE> file(26);
    std::copy_n("8BPS", 4, file.begin());
    PutBE(file, 4, 1, 2);
    PutBE(file, 12, std::uint64_t(s.channels), 2);
    PutBE(file, 14, height, 4);
    PutBE(file, 18, width, 4);
    PutBE(file, 22, std::uint64_t(s.depth), 2);
    PutBE(file, 24, std::uint64_t(s.mode), 2);
    const auto append = [&file](std::uint64_t value, int bytes) {
        file.resize(file.size() + size_t(bytes));
        PutBE(file, file.size() - size_t(bytes), value, bytes);
    };
    append(0, 4);  // colour mode data
    append(28, 4); // resources: resolution info
    file.insert(file.end(), {'8', 'B', 'I', 'M'});
    append(1005, 2);
    append(0, 2);
    append(16, 4);
    for (int i = 0; i < 2; ++i) append(std::uint64_t(150) << 16, 4), append(1, 2), append(1, 2);
    append(0, 4); // layers
    append(std::uint64_t(s.compression), 2);
    const int bytesPerSample = s.depth / 8;
    std::vector<std::vector<BYTE>> rows;
    for (int c = 0; c < s.channels; ++c) {
        for (int y = 0; y < height; ++y) {
            std::vector<BYTE> row;
            for (int x = 0; x < width; ++x) {
                const unsigned value = unsigned(40 * c + 10 * y + x) * (bytesPerSample == 2 ? 257u : 1u);
                for (int b = bytesPerSample - 1; b >= 0; --b) row.push_back(BYTE(value >> (8 * b)));
            }
            rows.push_back(row);
        }
    }
    if (s.compression == 1) {
        std::vector<std::vector<BYTE>> codes;
        for (const auto& row : rows) {
            codes.emplace_back();
            PackBitsEncodeRow(row.data(), row.size(), codes.back());
            append(codes.back().size(), 2);
        }
        rows = codes;
    }
    for (const auto& row : rows) file.insert(file.end(), row.begin(), row.end());
    return file;
}

} // namespace

TEST(LibPSD, TheMergedImageLoadsAtEightOrSixteenBitsInColourOrGreyRawOrPacked)
{
    const Spec specs[] = {
        {"RGB, 8 bits, raw", 3, 8, 3, 0},       {"RGB and alpha, 8 bits, packed", 4, 8, 3, 1},
        {"RGB, 16 bits, packed", 3, 16, 3, 1},  {"grey, 8 bits, raw", 1, 8, 1, 0},
        {"grey and alpha, 16 bits, raw", 2, 16, 1, 0},
    };
    for (const Spec& s : specs) {
        const std::vector<BYTE> file = MakeFile(s);
        const bool grey = s.mode == 1;
        ImportLib::ImageHeader header;
        ASSERT_TRUE(LibPSD::GetInfo(file.data(), file.size(), header)) << s.what;
        EXPECT_EQ(header.width, 5) << s.what;
        EXPECT_EQ(header.height, 3) << s.what;
        EXPECT_EQ(header.bitsPerPixel, (grey ? 1 : 3) * s.depth) << s.what;
        EXPECT_EQ(header.xResolution, 150.0) << s.what;
        CRasterMemoryBitmap bitmap;
        ASSERT_TRUE(LibPSD::Load(file.data(), file.size(), bitmap, {})) << s.what;
        std::vector<BYTE> rgba(5 * 4);
        for (int y = 0; y < 3; ++y) {
            ReadRowRGBA8(bitmap, y, rgba.data());
            for (int x = 0; x < 5; ++x) {
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(rgba[size_t(x * 4 + c)], BYTE(40 * (grey ? 0 : c) + 10 * y + x)) << s.what << " " << x << "," << y;
                EXPECT_EQ(rgba[size_t(x * 4 + 3)], 255) << "opaque: " << s.what;
            }
        }
    }
}

TEST(LibPSD, WhatIsNotReadIsRefusedWithItsReasonAndNoCutFileLoads)
{
    struct Refusal {
        Spec spec;
        const char* reason;
    };
    const Refusal refusals[] = {
        {{"CMYK", 4, 8, 4, 1}, "colour mode"},
        {{"32 bits", 3, 32, 3, 0}, "bit depth"},
        {{"ZIP", 3, 8, 3, 2}, "compression"},
    };
    for (const Refusal& r : refusals) {
        const std::vector<BYTE> file = MakeFile(r.spec);
        ImportLib::ClearFailure();
        ImportLib::ImageHeader header;
        EXPECT_FALSE(LibPSD::GetInfo(file.data(), file.size(), header)) << r.spec.what;
        EXPECT_NE(ImportLib::GetFailure().find(r.reason), std::string::npos) << ImportLib::GetFailure();
    }
    for (const Spec& s : {Spec{"packed", 3, 16, 3, 1}, Spec{"raw", 3, 8, 3, 0}}) {
        const std::vector<BYTE> file = MakeFile(s);
        for (size_t cut = 0; cut < file.size(); ++cut) {
            CRasterMemoryBitmap bitmap;
            EXPECT_FALSE(LibPSD::Load(file.data(), cut, bitmap, {})) << s.what << " cut at " << cut;
        }
    }
}
