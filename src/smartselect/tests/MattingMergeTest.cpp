// A new matte joined with the one before it, on a row of four pixels: 0 was known foreground,
// 1 and 2 were matted (alpha 0.6 and 0.4), 3 known background; the new run solved 0 (0.3) and
// 1 (0.6, as before).
#include "src/smartselect/MattingMerge.h"
#include "src/smartselect/tests/TestPictures.h"

#include <gtest/gtest.h>

namespace {

struct MergeCase {
    int mode;
    int markedCell; // -1 for none; marked known background
    std::vector<float> alpha;
    std::vector<float> foregroundRed;
};

Trimap MergeRow(std::initializer_list<int> labels)
{
    Trimap t(int(labels.size()), 1);
    int x = 0;
    for (const int label : labels) t.SetRun(x++, 0, 1, label);
    return t;
}

MatteResult MergeEntries(std::initializer_list<float> alpha, float foregroundRed)
{
    MatteResult r;
    for (const float a : alpha) {
        r.alpha.push_back(a);
        r.foreground.push_back({foregroundRed + a, 0, 0});
        r.background.push_back({0, 0, foregroundRed + a});
    }
    return r;
}

} // namespace

TEST(MattingMerge, TheCombineModeDecidesWhichAlphaAndColoursACellKeeps)
{
    auto picture = TestPictures::Blank(4, 1, 24, Kernel::ColourOrder::BGR);
    BYTE* first = picture->GetBits(CPoint(0, 0));
    first[2] = 51; // red 0.2
    first[1] = 102;
    first[0] = 153;
    const MattingPixels pixels(*picture);
    const Trimap previous = MergeRow({TrimapForeground, TrimapUnknown, TrimapUnknown, TrimapBackground});
    const MatteResult before = MergeEntries({0.6f, 0.4f}, 10); // previous foreground red 10 + alpha
    const Trimap work = MergeRow({TrimapUnknown, TrimapUnknown, TrimapForeground, TrimapBackground});

    const MergeCase cases[] = {
        // Keep the larger: cell 0's earlier 1 (from its label) wins with the pixel's own colour,
        // cell 1's equal alpha keeps the earlier entry, cell 2 keeps what it had.
        {1, -1, {1.0f, 0.6f, 0.4f}, {0.2f, 10.6f, 10.4f}},
        // Keep the smaller: the new 0.3 is below 1 and wins; equal alpha takes the new entry.
        {2, -1, {0.3f, 0.6f, 0.4f}, {20.3f, 20.6f, 10.4f}},
        {0, -1, {0.3f, 0.6f, 0.4f}, {20.3f, 20.6f, 10.4f}},
        // A cell marked known leaves the matte.
        {0, 2, {0.3f, 0.6f}, {20.3f, 20.6f}},
    };
    for (const MergeCase& c : cases) {
        Trimap marks(4, 1);
        marks.ReplaceLabel(TrimapUnknown, TrimapExcluded);
        if (c.markedCell >= 0) marks.SetRun(c.markedCell, 0, 1, TrimapBackground);
        MatteResult result = MergeEntries({0.3f, 0.6f}, 20);
        const std::unique_ptr<Trimap> merged =
            MergeWithPreviousMatte(pixels, {previous, before, marks, c.mode}, work, &result);
        ASSERT_EQ(result.alpha.size(), c.alpha.size()) << c.mode;
        for (std::size_t i = 0; i < c.alpha.size(); ++i) {
            EXPECT_FLOAT_EQ(result.alpha[i], c.alpha[i]) << c.mode << " cell " << i;
            EXPECT_NEAR(result.foreground[i].c0, c.foregroundRed[i], 1e-5) << c.mode << " cell " << i;
        }
        EXPECT_EQ(merged->GetLabel(3, 0), TrimapBackground);
        EXPECT_EQ(merged->GetLabel(2, 0), c.markedCell == 2 ? TrimapBackground : TrimapUnknown);
    }
    // The pixel's own colour is both colours where an earlier known value wins.
    MatteResult result = MergeEntries({0.3f, 0.6f}, 20);
    Trimap none(4, 1);
    none.ReplaceLabel(TrimapUnknown, TrimapExcluded);
    MergeWithPreviousMatte(pixels, {previous, before, none, 1}, work, &result);
    EXPECT_NEAR(result.background[0].c1, 0.4f, 1e-5);
    EXPECT_NEAR(result.background[0].c2, 0.6f, 1e-5);
}
