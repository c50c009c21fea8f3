/*
 * Runs the parameters through memory archives: what Store writes, Load reads into a new object,
 * which is compared or expected to throw. Streams of older schemas are written field by field,
 * because Serialize stores only the current layout.
 */
#include "src/document/params/DocParams.h"

#include "platform/afx/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

std::vector<BYTE> Store(CDocParams& params)
{
    CMemFile file;
    {
        // The inner scope destroys the archive before Detach takes the bytes, so anything it still
        // buffers has reached the file.
        CArchive ar(&file, CArchive::store);
        params.Serialize(ar);
    }
    return file.Detach();
}

CDocParams Load(std::vector<BYTE> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    CDocParams params;
    params.Serialize(ar);
    return params;
}

// Writes the fields of an older schema by hand: sizes, resolution, background, valid, animated.
template <class Resolution>
std::vector<BYTE> OlderStream(DWORD schema, LONG width, LONG height, Resolution resolution)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The literals are background 2, valid 1 and animated 0. The type of the resolution
        // decides its width in the stream: LONG for schema 10, double for 11.
        ar << schema << DWORD(width) << DWORD(height) << resolution << DWORD(2) << DWORD(1) << DWORD(0);
    }
    return file.Detach();
}

} // namespace

TEST(CDocParams, RoundTripsEveryMember)
{
    // Each member differs from its default, so a field left out of the stream would show up in the
    // comparison.
    CDocParams params(1, 640, 480, 300.5, 3, 16, 2, 1);
    EXPECT_EQ(Load(Store(params)), params);
    CDocParams empty;
    EXPECT_EQ(Load(Store(empty)), empty) << "parameters never filled in read back";
}

TEST(CDocParams, OlderSchemas)
{
    CDocParams ten = Load(OlderStream(10, 800, 600, LONG(72)));
    EXPECT_EQ(ten, CDocParams(1, 800, 600, 72.0, 0, 8, 2, 0)) << "integer resolution, RGB at 8 bits";
    CDocParams eleven = Load(OlderStream(11, 800, 600, 150.25));
    EXPECT_EQ(eleven, CDocParams(1, 800, 600, 150.25, 0, 8, 2, 0));
}

TEST(CDocParams, DamagedValuesAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each row spoils one field of an otherwise good set. Store accepts them all, since Serialize
    // checks only when loading.
    const CDocParams bad[] = {
        {1, -5, 100, 96, 0, 8, 2, 0},  {1, 100, -1, 96, 0, 8, 2, 0}, {1, 100, 100, nan, 0, 8, 2, 0},
        {1, 100, 100, -96, 0, 8, 2, 0}, {1, 100, 100, 96, 9, 8, 2, 0}, {1, 100, 100, 96, -1, 8, 2, 0},
        {1, 100, 100, 96, 0, 12, 2, 0},
    };
    for (CDocParams params : bad) EXPECT_THROW(Load(Store(params)), CArchiveException);

    CDocParams good(1, 10, 10, 96, 0, 8, 2, 0);
    std::vector<BYTE> truncated = Store(good);
    // The last field stored is the bit depth, so losing two bytes leaves it incomplete.
    truncated.resize(truncated.size() - 2);
    EXPECT_THROW(Load(truncated), CArchiveException);
}
