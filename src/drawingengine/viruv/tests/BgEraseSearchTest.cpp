#include "src/drawingengine/viruv/BgEraserFiller.h"
#include "src/drawingengine/viruv/VirUVBrushTip.h"

#include "platform/raster/tests/EachKernelVersion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A search drawn as text, tolerance 10 around grey 100 at S:
//   S  the seed (grey 100)             .  grey 100, 4-connected to S: erased
//   ,  grey 100, not connected to S     +  grey 110, at the tolerance: passes, loses nothing
//   #  grey 200, outside the tolerance  -  grey 111, just outside the tolerance
//   x  grey 100 with alpha 0 (a wall for the colour search; grey 250 for the grey one)
//   s  grey 100 outside the selection   c  grey 100 outside the clip rectangle (the border)
// Contiguous searches erase S and '.', the others S, '.' and ','; nothing else changes.
struct SearchCase {
    const char* name;
    std::vector<std::string> rows;
    bool clipped = false; // the test bitmap's clip rectangle leaves out the border
};

const SearchCase kSearchCases[] = {
    {"Serpentine",
     {"S.........",
      "#########.",
      "..........",
      ".#########",
      "..........",
      "#########.",
      ",,#.......",
      ",,#.######"}},
    {"UpAndBackAroundAWall",
     {"..........",
      ".########.",
      ".#......#.",
      ".#.####.#.",
      ".#.#S.#.#.",
      ".#.#..#.#.",
      ".#.##.#...",
      ".#....####"}},
    {"DiagonalsDoNotConnect",
     {"S..#,,",
      "...#,,",
      "..#,,,",
      ".#,,,,"}},
    {"TheToleranceIsInclusive",
     {"S.+.....-,,",
      "#######.###",
      ",,,,,,#.#,,",
      ",,,,,,#+#,,",
      ",,,,,,#-#,,",
      ",,,,,,#,,,,"}},
    {"TransparentPixelsAndTheSelectionStopIt",
     {"S..x,,",
      "..ss,,",
      ".s,,,,",
      "xx,,,,"}},
    {"TheClipRectangleBoundsIt",
     {"cccccccc",
      "c......c",
      "c.####.c",
      "c.#,,#Sc",
      "cccccccc"},
     true},
};

// The grey of a cell, its alpha and whether the search may erase it.
int CellGrey(char cell, bool colour)
{
    switch (cell) {
    case '+': return 110;
    case '-': return 111;
    case '#': return 200;
    case 'x': return colour ? 100 : 250;
    default: return 100;
    }
}

class BgEraseSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(BgEraseSearch, ErasesExactlyTheMarkedPixels)
{
    const SearchCase& c = GetParam();
    const int height = int(c.rows.size()), width = int(c.rows[0].size());
    for (const bool colour : {true, false})
        for (const bool contiguous : {true, false}) {
            SCOPED_TRACE(std::string(colour ? "BGRA" : "grey") + (contiguous ? ", contiguous" : ", every pixel"));
            Kernel::CPtr<CMemoryBitmap> target(new CMemoryBitmap);
            ASSERT_TRUE(target->CreateBitmap(width, height, colour ? 32 : 8,
                                             colour ? Kernel::ColourOrder::BGR : Kernel::ColourOrder::Grey, 0, true, 0));
            Kernel::CPtr<CMemoryBitmap> selectionMask(new CMemoryBitmap);
            ASSERT_TRUE(selectionMask->CreateBitmap(width, height, 8, Kernel::ColourOrder::Grey, 0, true, 0));
            CPoint seed;
            bool selected = false;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const char cell = c.rows[size_t(y)][size_t(x)];
                    BYTE* p = target->GetBits(CPoint(x, y));
                    for (int k = 0; k < (colour ? 3 : 1); ++k) p[k] = BYTE(CellGrey(cell, colour));
                    if (colour) p[3] = cell == 'x' ? 0 : 255;
                    *selectionMask->GetBits(CPoint(x, y)) = cell == 's' ? 0 : 255;
                    selected |= cell == 's';
                    if (cell == 'S') seed = CPoint(x, y);
                }
            if (c.clipped) target->SetClipRect(CRect(1, 1, width - 1, height - 1));
            DabSelection selection;
            if (selected) {
                selection.mask = selectionMask.get();
                selection.rect = CRect(0, 0, width, height);
            }
            BgEraseParams params;
            params.UseDabMask = false;
            params.Contiguous = contiguous;
            CBgEraserFiller filler;
            BgErase(filler, *target, *target, seed, 10, 100, selection, params);

            const int channel = colour ? 3 : 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const char cell = c.rows[size_t(y)][size_t(x)];
                    const bool erased = cell == 'S' || cell == '.' || (!contiguous && cell == ',');
                    const int before = colour ? (cell == 'x' ? 0 : 255) : CellGrey(cell, false);
                    EXPECT_EQ(target->GetBits(CPoint(x, y))[channel], erased ? 0 : before)
                        << "cell '" << cell << "' at (" << x << ", " << y << ")";
                }
        }
}

INSTANTIATE_TEST_SUITE_P(Maps, BgEraseSearch, ::testing::ValuesIn(kSearchCases),
                         [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

class BgEraseSoftRuns : public OnEachKernelVersion {};

// A tip whose dab mask is the bitmap it is given.
class GivenDabTip : public VirUVBrushTip {
public:
    explicit GivenDabTip(Kernel::CPtr<CMemoryBitmap> dab) : m_dab(std::move(dab)) {}
    Kernel::CPtr<CMemoryBitmap> GetDabBitmap(int) override { return m_dab; }

private:
    Kernel::CPtr<CMemoryBitmap> m_dab;
};

// Long rows of colours at every distance within the tolerance and alphas from opaque to clear:
// the contiguous search erases whole runs at once (eight pixels at a time where it can), the
// every-pixel search one pixel at a time; both must leave the same alphas and colours, without
// a dab mask and with one whose weights are whole, none, both in turn by blocks of eight, and
// anything between.
TEST_P(BgEraseSoftRuns, ErasesRunsAsEachPixelAlone)
{
    constexpr int kWidth = 203, kHeight = 5, kTolerance = 30;
    Kernel::CPtr<CMemoryBitmap> dab(new CMemoryBitmap);
    ASSERT_TRUE(dab->CreateBitmap(kWidth, kHeight, 8, Kernel::ColourOrder::Grey, 0, true, 0));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            *dab->GetBits(CPoint(x, y)) = BYTE(x < 64 ? 255 : x < 128 ? (x / 8 % 2 ? 0 : 255) : (x * 53 + y * 17) % 256);
    Kernel::CPtr<GivenDabTip> tip(new GivenDabTip(dab));
    const auto make = [&] {
        Kernel::CPtr<CMemoryBitmap> bitmap(new CMemoryBitmap);
        EXPECT_TRUE(bitmap->CreateBitmap(kWidth, kHeight, 32, Kernel::ColourOrder::BGR, 0, true, 0));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                BYTE* p = bitmap->GetBits(CPoint(x, y));
                for (int k = 0; k < 3; ++k) p[k] = BYTE(100 - kTolerance + (x * (3 + 2 * k) + y * 7 + k * 11) % (2 * kTolerance + 1));
                p[3] = BYTE(1 + (x * 37 + y * 91) % 255); // never 0, which would stop the search
            }
        // The seed: the reference colour, opaque.
        BYTE* seed = bitmap->GetBits(CPoint(kWidth / 2, kHeight / 2));
        seed[0] = seed[1] = seed[2] = 100;
        seed[3] = 255;
        return bitmap;
    };
    for (const bool weighed : {false, true}) {
        SCOPED_TRACE(weighed ? "dab mask" : "no dab mask");
        const auto erase = [&](bool contiguous) {
            const auto bitmap = make();
            BgEraseParams params;
            params.Tip = tip.get();
            params.UseDabMask = weighed;
            params.Contiguous = contiguous;
            CBgEraserFiller filler;
            BgErase(filler, *bitmap, *bitmap, CPoint(kWidth / 2, kHeight / 2), kTolerance, 100, DabSelection{}, params);
            return bitmap;
        };
        const auto runs = erase(true), alone = erase(false), before = make();
        int changed = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const BYTE* r = runs->GetBits(CPoint(x, y));
                const BYTE* a = alone->GetBits(CPoint(x, y));
                ASSERT_EQ(std::vector<BYTE>(r, r + 4), std::vector<BYTE>(a, a + 4)) << "at (" << x << ", " << y << ")";
                changed += r[3] != before->GetBits(CPoint(x, y))[3];
            }
        EXPECT_GT(changed, kWidth * kHeight / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, BgEraseSoftRuns, ::testing::Values(false, true), KernelVersionName);

} // namespace
