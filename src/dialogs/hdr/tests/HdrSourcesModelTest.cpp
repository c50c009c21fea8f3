/*
 * Checks the list of source pictures without its dialog: how exposures are shown and turned into
 * merge factors, and what keeps a merge from starting. A batch is announced with StartBatch before
 * its sources are added, and the first one fixes the reference against which all values are shown.
 * Values are in stops, and CheckForMerge reports the obstacle together with the index of the
 * source that causes it.
 */
#include "src/dialogs/hdr/HdrSourcesModel.h"

#include <gtest/gtest.h>

#include <cmath>

using HdrExposure::kUnknown;
using Check = CHdrSourcesModel::Check;

namespace {

// Absolute exposure values of brackets at one aperture and ISO.
double AtTime(double seconds)
{
    // Doubling the time adds one stop, so 1/125 s lies exactly 1 above 1/250 s.
    return std::log2(seconds);
}

void AddBatch(CHdrSourcesModel& model, const std::vector<double>& values, int bitsPerChannel = 8)
{
    // Must come before AddSource: a reference is taken only while the list is still empty.
    model.StartBatch(values);
    for (double v : values) model.AddSource("/photos/p.jpg", "p.jpg", v, bitsPerChannel);
}

std::vector<std::string> Shown(const CHdrSourcesModel& model)
{
    std::vector<std::string> texts;
    for (size_t i = 0; i < model.GetSources().size(); ++i) texts.push_back(model.ShownValue(int(i)));
    return texts;
}

} // namespace

TEST(HdrSourcesModel, ValuesShowRelativeToTheMedianOfTheFirstBatch)
{
    CHdrSourcesModel model;
    AddBatch(model, {AtTime(1 / 250.0), AtTime(1 / 125.0), AtTime(1 / 60.0)});
    EXPECT_EQ(Shown(model), (std::vector<std::string>{"-1", "0", "+1.1"}));
    // A later Add keeps the first batch's reference, though its own median differs.
    AddBatch(model, {AtTime(1 / 30.0), AtTime(1 / 15.0)});
    EXPECT_EQ(Shown(model), (std::vector<std::string>{"-1", "0", "+1.1", "+2.1", "+3.1"}));
    EXPECT_EQ(model.CheckForMerge().check, Check::Ready);
    const std::vector<double> factors = model.ExposureFactors();
    EXPECT_NEAR(factors[0], 0.5, 1e-12);
    EXPECT_NEAR(factors[1], 1.0, 1e-12);
    // The factor comes from the exact 1.06 stops, not from the "+1.1" shown.
    EXPECT_NEAR(factors[2], 125 / 60.0, 1e-12);
}

TEST(HdrSourcesModel, TheReferenceIsTheMedianOfTheDistinctKnownValues)
{
    // Duplicates count once and an even number takes the upper middle: {1, 1, 3} becomes 1 and 3,
    // giving 3. Unknown values are left out, so the third row is 0, 2, 4 and gives 2; with nothing
    // known the reference stays unknown.
    for (auto [values, reference] : {std::pair{std::vector<double>{1, 1, 3}, 3.0},
                                     std::pair{std::vector<double>{5, 2}, 5.0},
                                     std::pair{std::vector<double>{kUnknown, 4, 0, 2}, 2.0},
                                     std::pair{std::vector<double>{kUnknown}, kUnknown}}) {
        CHdrSourcesModel model;
        model.StartBatch(values);
        EXPECT_EQ(model.GetReference(), reference) << values.size();
    }
}

TEST(HdrSourcesModel, OkStopsAtAnUnknownExposureUntilItIsEnteredAndAtAnotherPixelFormat)
{
    CHdrSourcesModel model;
    EXPECT_EQ(model.CheckForMerge().check, Check::Empty);
    AddBatch(model, {AtTime(1 / 100.0), kUnknown, AtTime(1 / 25.0)});
    EXPECT_EQ(Shown(model)[1], "?");
    auto result = model.CheckForMerge();
    EXPECT_EQ(result.check, Check::UnknownExposure);
    EXPECT_EQ(result.index, 1);
    // Sources are addressed by id here, not by row. The entered value is relative to the
    // reference, so it shows as typed.
    model.SetExposure(model.GetSources()[1].id, -1.5);
    EXPECT_EQ(Shown(model)[1], "-1.5");
    EXPECT_EQ(model.CheckForMerge().check, Check::Ready);

    model.AddSource("/photos/deep.tif", "deep.tif", AtTime(1 / 50.0), 16);
    result = model.CheckForMerge();
    EXPECT_EQ(result.check, Check::OtherPixelFormat);
    // The 16-bit source is the one reported, as it differs from the 8-bit ones before it.
    EXPECT_EQ(result.index, 3);
    model.Remove({model.GetSources()[3].id});
    EXPECT_EQ(model.CheckForMerge().check, Check::Ready);
}

TEST(HdrSourcesModel, WithoutAReferenceEveryValueStaysUnknownAndOneSourceIsNotAligned)
{
    CHdrSourcesModel model;
    AddBatch(model, {kUnknown});
    // Aligning needs two pictures, so the user's wish is overruled for one.
    EXPECT_FALSE(model.AlignsWith(true));
    // The list is not empty, so this batch sets no reference: its known value shows "?".
    AddBatch(model, {AtTime(1 / 60.0)});
    EXPECT_EQ(Shown(model), (std::vector<std::string>{"?", "?"}));
    EXPECT_EQ(model.CheckForMerge().check, Check::UnknownExposure);
    // Two sources are enough, even though neither exposure is known.
    EXPECT_TRUE(model.AlignsWith(true));
    EXPECT_FALSE(model.AlignsWith(false));
}
