/*
 * Checks how EXIF records become an exposure value in stops, and how such a value is written as
 * text. The first test feeds record texts straight to ExposureValue, the second covers the
 * formatting, and the last goes the whole way through JPEG files written with Exiv2. A record that
 * cannot be used either drops out of the sum or, for the exposure time, makes the result unknown.
 */
#include "src/dialogs/hdr/ExposureValue.h"

#include "platform/testing/ScratchFolder.h"
#include "src/dialogs/hdr/tests/ExifJpeg.h"

#include <QImage>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

using namespace HdrExposure;

namespace {

// A small JPEG with the EXIF records given (an empty text leaves the record out).
std::filesystem::path Bracket(const ScratchFolder& folder, const std::string& name, const std::string& time,
                              const std::string& fNumber = "8/1", const std::string& iso = "100")
{
    // The content of the picture plays no part; it is just a carrier for the records.
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(qRgb(90, 100, 110));
    return HdrTest::WriteExifJpeg(folder / name, picture, time, fNumber, iso);
}

} // namespace

TEST(ExposureValue, ExifRecordsGiveStopsAndDamagedOnesGiveUnknown)
{
    // f/8 takes log2(8 * 8) = 6 stops and ISO 100 adds none, so 1/125 s at f/8 comes to about
    // -6.97 - 6 = -12.97. ISO 400 would add log2(4) = 2.
    const double f8Iso100 = -std::log2(64.0);
    struct Case {
        ExifExposure exif;
        double expected;
    } cases[] = {
        {{"1/125", std::nullopt, "8/1", "100"}, -std::log2(125.0) + f8Iso100},
        // The aperture record in stops wins over the f-number.
        {{"1/125", "6/1", "8/1", "100"}, -std::log2(125.0) - 6},
        {{"1/125", std::nullopt, std::nullopt, "400"}, -std::log2(125.0) + 2},
        {{"2/1", std::nullopt, std::nullopt, std::nullopt}, 1},
        // An aperture or ISO that is no positive number counts as missing.
        {{"1/125", "0/0", "8/1", "0"}, -std::log2(125.0) + f8Iso100},
        {{"1/125", "-2/1", std::nullopt, "-5"}, -std::log2(125.0)},
        {{"1/125", std::nullopt, "1/0", "0"}, -std::log2(125.0)},
        // No usable exposure time: unknown.
        {{std::nullopt, std::nullopt, "8/1", "100"}, kUnknown},
        {{"0/1", std::nullopt, "8/1", "100"}, kUnknown},
        {{"1/0", std::nullopt, "8/1", "100"}, kUnknown},
        {{"0/0", std::nullopt, "8/1", "100"}, kUnknown},
        {{"-1/125", std::nullopt, "8/1", "100"}, kUnknown},
        {{"1/", std::nullopt, "8/1", "100"}, kUnknown},
        {{"/125", std::nullopt, "8/1", "100"}, kUnknown},
        {{"0.5", std::nullopt, "8/1", "100"}, kUnknown},
        {{"x/125", std::nullopt, "8/1", "100"}, kUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exif.exposureTime.value_or("(none)") + " " + c.exif.apertureValue.value_or("(none)") + " " +
                     c.exif.fNumber.value_or("(none)") + " " + c.exif.iso.value_or("(none)"));
        const double value = ExposureValue(c.exif);
        // An unknown result is a state, not a number near another, so it gets its own check.
        if (IsUnknown(c.expected))
            EXPECT_TRUE(IsUnknown(value)) << value;
        else
            EXPECT_NEAR(value, c.expected, 1e-12);
    }
}

TEST(ExposureValue, TextsAreUnknownZeroOrTwoSignificantDigitsWithTheSign)
{
    // Two significant digits, not two decimals: 1.06 becomes +1.1 and -12.4 becomes -12, while
    // 0.25 keeps both its digits.
    for (auto [value, text] : {std::pair{kUnknown, "?"}, std::pair{0.0, "0"}, std::pair{-1.0, "-1"},
                               std::pair{1.06, "+1.1"}, std::pair{0.25, "+0.25"}, std::pair{-12.4, "-12"}})
        EXPECT_EQ(FormatExposureValue(value), text) << value;
}

TEST(ExposureValue, BracketsWrittenWithExiv2ReadAsStopsApart)
{
    ScratchFolder folder("hdr-exposure");
    const double slow = ExposureValueFromExif(Bracket(folder, "a.jpg", "1/60"));
    const double middle = ExposureValueFromExif(Bracket(folder, "b.jpg", "1/125"));
    const double fast = ExposureValueFromExif(Bracket(folder, "c.jpg", "1/250"));
    // Aperture and ISO are equal and cancel out: 1/250 against 1/125 is exactly one stop less,
    // 1/60 against 1/125 is log2(125 / 60) = 1.06 more.
    EXPECT_EQ(FormatExposureValue(fast - middle), "-1");
    EXPECT_EQ(FormatExposureValue(slow - middle), "+1.1");
    EXPECT_NEAR(middle, -std::log2(125.0 * 64), 1e-12);
    // A zero denominator, a zero time, a missing time, a file that is no picture: unknown.
    EXPECT_TRUE(IsUnknown(ExposureValueFromExif(Bracket(folder, "d.jpg", "1/0"))));
    EXPECT_TRUE(IsUnknown(ExposureValueFromExif(Bracket(folder, "e.jpg", "0/1"))));
    EXPECT_TRUE(IsUnknown(ExposureValueFromExif(Bracket(folder, "f.jpg", ""))));
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // it is read.
    std::ofstream(folder / "g.jpg") << "not a picture";
    EXPECT_TRUE(IsUnknown(ExposureValueFromExif(folder / "g.jpg")));
    // ISO 0 counts as no ISO record.
    EXPECT_EQ(ExposureValueFromExif(Bracket(folder, "h.jpg", "1/125", "8/1", "0")),
              ExposureValueFromExif(Bracket(folder, "i.jpg", "1/125", "8/1", "")));
}
