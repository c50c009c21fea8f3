/*
 * Checks unit lookup, parsing, formatting, angles and code pages against exact numbers and texts.
 * The neutral locale enters the environment during static initialisation, before a test makes the
 * unit settings read it. Those settings are shared by the process, so the UnitsTest fixture sets
 * them again for each test, and a test that needs others changes them in its body.
 */
#include "src/util/units/Angles.h"
#include "src/util/units/CodePage.h"
#include "src/util/units/UnitFormat.h"
#include "src/util/units/UnitParse.h"
#include "src/util/units/UnitTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// The unit settings read the user's locale once; these tests use the neutral one.
const bool kNeutralLocale = (setenv("LC_ALL", "C", 1), true);

// Inches at 1440 units per inch make the expected texts easy to work out: 1440 is 1.00 in. The
// decimal separator is not reset, as it is read once and has no setter.
struct UnitsTest : ::testing::Test {
    UnitsTest()
    {
        SetCurrentUnit(1);
        SetSecondaryUnit(1);
        SetUnitsPerInch(1440);
        SetPercentReference(0, 0);
    }
};

} // namespace

TEST(Units, TheFirstUnitFollowsTheLocalesMeasurementSystem)
{
    EXPECT_EQ(DefaultUnitFor(MeasurementSystem::Metric), 0);
    EXPECT_EQ(DefaultUnitFor(MeasurementSystem::US), 14);
    EXPECT_EQ(DefaultUnitFor(MeasurementSystem::Unknown), 14);
}

TEST_F(UnitsTest, RecordsAndLookups)
{
    SetCurrentUnit(2);
    // Compared exactly, which pins both the resolving of the current unit and the single-precision
    // factor.
    EXPECT_EQ(GetUnitFactor(kCurrentUnit), 25.399999618530273);
    EXPECT_EQ(GetUnitFactor(40), 0);
    EXPECT_EQ(GetUnitRecord(40).unitId, -1);
    EXPECT_EQ(GetUnitRecord(23).unitId, -1); // the extra spellings are found only by name
    EXPECT_EQ(GetUnitAbbreviation(0), "cm");
    EXPECT_EQ(GetUnitAbbreviation(12), "");
    EXPECT_EQ(GetUnitName(7), "pixels");

    // "inch" is neither an abbreviation nor a full name, so it finds nothing, while "cm and more"
    // matches by its first word.
    struct {
        const char* text;
        int unit;
    } finds[] = {{"CM", 0}, {"in", 1}, {"inches", 1}, {"i", 1}, {"\"", 1}, {"p", 3}, {"pt", 3}, {"°", 8},
                 {"%", 10}, {"cm and more", 0}, {"inch", -1}, {"", -1}, {"centimetres", 0}};
    for (const auto& f : finds) EXPECT_EQ(FindUnit(f.text).unitId, f.unit) << f.text;

    // low starts at −1 so that the check for 0 proves the minimum was written.
    double low = -1, high = 0;
    EXPECT_EQ(GetUnitRange(8, low, high), 35999);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(GetUnitRange(11, low, high), 1);
    EXPECT_EQ(GetUnitRange(7, low, high), 64000);
}

TEST_F(UnitsTest, ParsesNumbersWithUnits)
{
    // The unit is the requested one, not the typed one: "72pt" asked for in unit 14 is 72 * 1440 /
    // 72 = 1440, and a bare "12" in pixels is 12 * 1440 / 2 = 8640.
    struct {
        const char* text;
        int unit;
        double expected;
    } good[] = {
        {"2.5 cm", 1, 2.5 * 1440 / 2.5399999618530273}, // 1417.32...
        {"  1 in  ", 1, 1440},
        {"72pt", 14, 1440},
        {"2.5 °", 8, 2.5 / 0.009999999776482582},
        {"50 %", 11, 0.5},
        {"50", 11, 0.5},
        {"90 °", 9, 90 / 0.009999999776482582}, // degrees typed for radians: hundredths of a degree
        {"1.5 rads", 9, 1.5 * 18000 / 3.141592653589793},
        {"-3", 10, -3},
        {"+.5", 10, 0.5},
        {"12", 7, 12 * 1440 / 2.0},
    };
    for (const auto& g : good) {
        double value = 0;
        EXPECT_TRUE(ParseUnitValue(value, g.text, g.unit)) << g.text;
        // A tolerance is needed because the expected expressions multiply and divide in another
        // order than the parser and may differ in the last bits.
        EXPECT_NEAR(value, g.expected, 1e-6) << g.text;
    }

    const char* bad[] = {"5 cm", "5 cmx", "cm", "", "abc", "5 cm x", "1 °", "5 in"};
    // Paired with bad by index, so both arrays must keep the same length. A length typed for
    // degrees fails, as do degrees typed for a fraction and a second word after the unit.
    const int badUnits[] = {8, 1, 1, 1, 1, 1, 11, 8};
    for (size_t i = 0; i < std::size(bad); ++i) {
        // 123 is a marker that shows whether a failed parse wrote to the result.
        double value = 123;
        EXPECT_FALSE(ParseUnitValue(value, bad[i], badUnits[i])) << bad[i];
        EXPECT_EQ(value, 123) << bad[i];
    }
    double value = 0;
    EXPECT_FALSE(ParseUnitValue(value, "5", 20)); // a length unit without a factor
    // 400 nines exceed the largest double, about 1.8e308, so from_chars reports a range error.
    EXPECT_FALSE(ParseUnitValue(value, std::string(400, '9'), 10));
}

TEST_F(UnitsTest, FormatsConversions)
{
    // The texts are formatted while this array is built, under the fixture's settings. The unit
    // change further down affects only the checks after it.
    struct {
        std::string format;
        std::string expected;
    } cases[] = {
        {FormatUnits("%h", 1440), "1.00 in"},
        {FormatUnits("%5d|", 42), "42   |"},
        {FormatUnits("%-5d|", 42), "   42|"},
        {FormatUnits("%0-5d|", 42), "00042|"},
        {FormatUnits("%r", CRect(720, 360, 2160, 1080)), "(0.50 in, 0.25 in), 1.00 in x 0.50 in"},
        {FormatUnits("%p", CPoint(1440, 2880)), "1.00 in, 2.00 in"},
        {FormatUnits("%.1f %f %.3f %.2f", 2.26, 2.6, -0.0001, -1.004), "2.3 3 0.00 -1.00"},
        {FormatUnits("%.3f %.2f %.1f %.4f", 2.5, 2.5, 1.0, 0.05), "2.50 2.50 1.0 0.050"},
        {FormatUnits("%U", 8, 9000.0), "90.00 °"},
        {FormatUnits("%u|%u", 0, 1440, 9, 9000.0), "2.54 cm|1.57 rads"},
        {FormatUnits("%.1h", 1440), "1.0 in"},
        {FormatUnits("%.9H", 1440.0), "1.00 in"}, // a length shows no more decimals than its unit
        {FormatUnits("%8s|%-8.2s|", "abc", "abcdef"), "abc     |      abcdef|"},
        {FormatUnits("100%% %q %d", 7), "100%  7"},
        {FormatUnits("%d %s %h"), "0  0.00 in"}, // missing arguments read as nothing
        {FormatUnitValue(1440, 1, -1, 10), "   1.00 in"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.format, c.expected);

    SetCurrentUnit(22);
    SetPercentReference(200, 400);
    // %h measures 50 against the width 200, while the explicit unit 22 measures 100 against the
    // height 400; both give 25 %.
    EXPECT_EQ(FormatUnits("%h %U", 50, 22, 100.0), "25.00 % 25.00 %");
    SetPercentReference(0, 0);
    // With no reference the value shows as 0 instead of being divided by 0.
    EXPECT_EQ(FormatUnits("%h", 50), "0.00 %");
}

TEST_F(UnitsTest, OutputHasNoFixedLength)
{
    std::string path(1000, 'x');
    std::string text = FormatUnits("%s %h", path, 1440);
    EXPECT_EQ(text, path + " 1.00 in");
    // 300 characters from the width and one for the bar.
    EXPECT_EQ(FormatUnits("%300d|", 1).size(), 301u);
}

TEST(Angles, NormaliseRoundAndSine)
{
    // The last case is the smallest long long, which cannot be negated without overflow. Its
    // expected value follows from −(m + 1) being 35999 − m % 36000 after normalising, with m the
    // largest long long.
    struct {
        long long angle;
        int expected;
    } normalised[] = {{-1, 35999}, {-36000, 0}, {36000, 0}, {72001, 1}, {35999, 35999},
                      {-9223372036854775807LL - 1, 35999 - int((9223372036854775807LL) % 36000)}};
    for (const auto& n : normalised) EXPECT_EQ(NormaliseAngle(n.angle), n.expected) << n.angle;

    EXPECT_EQ(RadiansToAngle(3.141592653589793 / 2), 9000);
    EXPECT_EQ(RadiansToAngle(-3.141592653589793 / 2), 27000);
    // 1e300 radians in hundredths of a degree lies far beyond long long, so the expected side
    // reduces it with fmod as a double first.
    EXPECT_EQ(RadiansToAngle(1e300), RadiansToAngle(std::fmod(1e300 * 5729.5779513082325, 36000.0) / 5729.5779513082325));
    EXPECT_EQ(RadiansToAngle(NAN), 0);

    EXPECT_EQ(SinAngle(9000), 32767);
    EXPECT_EQ(SinAngle(27000), -32767);
    EXPECT_EQ(SinAngle(0), 0);
    EXPECT_EQ(SinAngle(4500), 23170); // 23169.77
    // 225 degrees mirrors 45 degrees with the sign turned: −23169.77 rounds away from zero to
    // −23170.
    EXPECT_EQ(SinAngle(18000 + 4500), -23170);
    EXPECT_EQ(SinAngle(-9000), -32767);
}

TEST(CodePage, ConvertsAndChecksCapacity)
{
    std::u16string out = u"kept";
    // Three characters and the terminator fill the capacity of 4 exactly.
    EXPECT_TRUE(MultiByteToWide(out, "\xE9t\xE9", 4, CP_1252));
    EXPECT_EQ(out, u"été");
    // Capacity counts UTF-16 characters, not input bytes: these five bytes become four characters,
    // plus the terminator.
    EXPECT_TRUE(MultiByteToWide(out, "caf\xC3\xA9", 5, CP_UTF8));
    EXPECT_EQ(out, u"café");
    EXPECT_FALSE(MultiByteToWide(out, "café", 4, CP_UTF8)); // no room for the terminator
    EXPECT_FALSE(MultiByteToWide(out, "x", 10, 932));
    // Still the text from the last success, so neither failed call wrote to out.
    EXPECT_EQ(out, u"café");
}
