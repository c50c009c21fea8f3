// The PDF render context: inks as CMYK and registration colours, pictures as compressed
// samples in the output's space, text as filled glyph outlines inside its line, clips.
#include "platform/gdi/colour/testing/TestProfiles.h"
#include "platform/gdi/pdf/PDFRenderContext.h"
#include "platform/testing/ScratchFolder.h"

#include <QImage>
#include <gtest/gtest.h>

#include <array>
#include <zlib.h>

#include <sstream>

namespace {

using OndixGDI::CInkColour;
using OndixGDI::CPDFRenderContext;

// Size is the room for the output and must be at least the unpacked length, or uncompress fails.
// The result is cut to the length really written, so samples that are too short show up in the
// comparison.
std::string Inflated(const std::string& flate, size_t size)
{
    std::string out(size, '\0');
    uLongf length = uLongf(size);
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(flate.data()), uLong(flate.size())), Z_OK);
    out.resize(length);
    return out;
}

// The content after the page's own transform.
std::string Drawn(const CPDFRenderContext& rc) { return rc.GetContent().substr(rc.GetContent().find("cm\n") + 3); }

} // namespace

// One context is used throughout and its content keeps growing, so later checks search for their
// operators instead of comparing the whole text.
TEST(PDFRenderContext, InksAreCmykTheRegistrationColourPrintsOnEveryPlateAndAPlateIsGrey)
{
    CPDFRenderContext rc(false);
    // A width of 0 is enough to refuse the page.
    ASSERT_FALSE(rc.Create(CSize(0, 10)));
    ASSERT_TRUE(rc.Create(CSize(72000, 36000)));
    EXPECT_EQ(rc.GetContent(), "0.001 0 0 -0.001 0 36 cm\n") << "thousandths of a point, y downwards from the top";
    rc.DrawLine(CPoint(10, 20), CPoint(30, 20), CInkColour::Process(0, 0, 0, 255));
    // Without pushed transforms the group's matrix is the identity, and black at 255 becomes 1 in
    // the fourth number.
    EXPECT_EQ(Drawn(rc), "q\n1 0 0 1 0 0 cm\n0 0 0 1 K\n0 w\n10 20 m\n30 20 l\nS\nQ\n");
    EXPECT_FALSE(rc.UsesRegistrationColour());

    rc.FillRect(CRect(0, 0, 10, 10), CInkColour::Registration(50));
    // Tint 50 of full coverage gives 0.5.
    EXPECT_NE(rc.GetContent().find("/CSAll cs 0.5 scn\n0 0 10 10 re\nf\n"), std::string::npos);
    EXPECT_TRUE(rc.UsesRegistrationColour());

    rc.PushDrawMode(OndixGDI::CDrawModeSepCMYK(OndixGDI::CDrawModeSepCMYK::Magenta, 45, 150));
    rc.FillRect(CRect(0, 0, 10, 10), CInkColour::Process(0, 255, 0, 0));
    // Coverage 255 on the plate gives 1 - 255 / 255 = 0.
    EXPECT_NE(rc.GetContent().find("0 g\n"), std::string::npos) << "full magenta is black on its plate";
    // Without the pop the ellipse would be drawn as plate grey instead of in the registration
    // colour.
    rc.PopDrawMode();

    rc.DrawEllipse(CRect(0, 0, 40, 20), CInkColour::Registration(), true);
    // Each group opens with q, so the last one found is the ellipse's.
    const std::string ellipse = rc.GetContent().substr(rc.GetContent().rfind("q\n"));
    size_t arcs = 0;
    // The space and the line end around c keep cm and scn from being counted.
    for (size_t at = ellipse.find(" c\n"); at != std::string::npos; at = ellipse.find(" c\n", at + 1)) ++arcs;
    EXPECT_EQ(arcs, 4u) << "four quarter arcs";
    // The path starts at the middle of the right side: x 20 + 20, y 10.
    EXPECT_NE(ellipse.find("40 10 m\n"), std::string::npos);
    EXPECT_NE(ellipse.find("b\n"), std::string::npos) << "filled and outlined";
}

// The first half checks plain RGB samples and the placing matrix, the second the same picture
// converted through a CMYK profile.
TEST(PDFRenderContext, APictureBecomesSamplesOfTheOutputSpaceUnderItsRectangle)
{
    // One red and one white pixel: the red one shows the channel order, the white one the absence
    // of ink.
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(255, 255, 255));

    CPDFRenderContext rgb(false);
    ASSERT_TRUE(rgb.Create(CSize(1000, 1000)));
    rgb.SetViewTransform(O2DLtScale(10));
    rgb.DrawImage(picture, CRect(5, 6, 25, 16));
    ASSERT_EQ(rgb.GetImages().size(), 1u);
    const OndixGDI::PDFImage& image = rgb.GetImages()[0];
    EXPECT_EQ(image.name, "Im0");
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    EXPECT_FALSE(image.cmyk);
    // The length 6 is given because the samples hold zero bytes, at which a plain literal would
    // end.
    EXPECT_EQ(Inflated(image.flate, 6), std::string("\xFF\0\0\xFF\xFF\xFF", 6)) << "without a transform the pixels stay";
    // The view's scale comes as a matrix of its own, before the one that places the picture in its
    // rectangle.
    EXPECT_NE(Drawn(rgb).find("10 0 0 10 0 0 cm\n20 0 0 -10 5 16 cm\n/Im0 Do\n"), std::string::npos);

    ScratchFolder folder("pdf-render-context");
    ASSERT_TRUE(SaveTestCmykProfile(folder / "press.icc"));
    Kernel::CPtr<OndixGDI::CGDIColourTransform> press(new OndixGDI::CGDIColourTransform);
    press->SetDestinationProfile((folder / "press.icc").string(), true);
    CPDFRenderContext cmyk(true);
    ASSERT_TRUE(cmyk.Create(CSize(1000, 1000)));
    cmyk.SetColourTransform(press);
    cmyk.DrawImage(picture, CRect(0, 0, 2, 1));
    ASSERT_EQ(cmyk.GetImages().size(), 1u);
    EXPECT_TRUE(cmyk.GetImages()[0].cmyk);
    const std::string inks = Inflated(cmyk.GetImages()[0].flate, 8);
    // Stops here on a wrong length, as the checks below index all eight bytes.
    ASSERT_EQ(inks.size(), 8u);
    // Bytes 1 and 2 are the red pixel's magenta and yellow, 510 together at most. The limit leaves
    // room for what the profile makes of red.
    EXPECT_GT(BYTE(inks[1]) + BYTE(inks[2]), 300) << "red is magenta and yellow";
    // Bytes 4 to 7 are the second pixel; one step of rounding is allowed.
    for (int i = 4; i < 8; ++i) EXPECT_LE(BYTE(inks[i]), 1) << "white takes no ink";
}

// Reads the outline coordinates back from the content and checks that they stay within the space
// the line may take.
TEST(PDFRenderContext, TextIsFilledGlyphOutlinesInsideItsLineAndNoFont)
{
    CPDFRenderContext rc(true);
    ASSERT_TRUE(rc.Create(CSize(100000, 100000)));
    LOGFONTW font{};
    font.lfHeight = 300;
    rc.TextOutLeft(CPoint(1000, 2000), "Name: Wg", font, CInkColour::Registration());
    const std::string drawn = Drawn(rc);
    // Tf selects a font and BT begins a text object in PDF; outlines need neither.
    EXPECT_EQ(drawn.find("Tf"), std::string::npos);
    EXPECT_EQ(drawn.find("BT"), std::string::npos);
    // Every point of the outlines: after the group's own transform, up to the fill.
    std::istringstream operators(drawn.substr(drawn.find("scn\n") + 4));
    std::vector<double> numbers;
    int curves = 0;
    // Reading ends at the first f, the fill of the letters.
    for (std::string token; operators >> token && token != "f";) {
        if (token == "c") ++curves;
        char* end = nullptr;
        const double value = std::strtod(token.c_str(), &end);
        // strtod reaches the end of a token only when all of it is a number, so operators are left
        // out.
        if (*end == '\0') numbers.push_back(value);
    }
    ASSERT_GT(curves, 8) << "the letters' curves";
    // Path operators take whole x, y pairs, so even places hold x and odd ones y.
    for (size_t i = 0; i + 1 < numbers.size(); i += 2) {
        // A tenth of the height is allowed for a letter that reaches left of its origin.
        EXPECT_GE(numbers[i], 1000 - 30);
        // Eight characters at no more than one em each: 1000 + 8 * 300 = 3400.
        EXPECT_LE(numbers[i], 1000 + 8 * 300);
        EXPECT_GE(numbers[i + 1], 2000) << "below the line's top";
        EXPECT_LE(numbers[i + 1], 2000 + 1.25 * 300) << "above the next line";
    }
}

TEST(PDFRenderContext, UnderlineAndStrikeoutAreBarsAcrossTheTextBelowAndThroughIt)
{
    // Draws the text in a fresh context and returns the rectangles found in its content. Glyph
    // outlines use no re, so without a clip only bars are found.
    const auto bars = [](bool underline, bool strikeOut) {
        CPDFRenderContext rc(false);
        EXPECT_TRUE(rc.Create(CSize(100000, 100000)));
        LOGFONTW font{};
        font.lfHeight = 300;
        font.lfUnderline = underline;
        font.lfStrikeOut = strikeOut;
        rc.TextOut(CPoint(5000, 2000), "Wg", font, RGB(0, 0, 0));
        // Each bar: left, top, width, height, then "re".
        std::vector<std::array<double, 4>> found;
        std::istringstream operators(Drawn(rc));
        std::vector<double> numbers;
        for (std::string token; operators >> token;) {
            char* end = nullptr;
            const double value = std::strtod(token.c_str(), &end);
            if (*end == '\0') {
                numbers.push_back(value);
                continue;
            }
            // Numbers are cleared at each operator, so the four left here belong to this
            // rectangle.
            if (token == "re" && numbers.size() == 4) found.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
            numbers.clear();
        }
        return found;
    };
    EXPECT_TRUE(bars(false, false).empty());
    const auto both = bars(true, true);
    ASSERT_EQ(both.size(), 2u);
    // The underline is written first, so it is the first bar and the strikeout the second.
    const auto& [underLeft, underTop, underWidth, underHeight] = both[0];
    const auto& strikeTop = both[1][1];
    EXPECT_LT(underLeft, 5000) << "centred on the point";
    // TextOut centres, so half the width from the left edge leads back to x 5000.
    EXPECT_NEAR(underLeft + underWidth / 2, 5000, 1);
    // A twentieth of 300 is 15.
    EXPECT_NEAR(underHeight, 15, 0.5);
    EXPECT_GT(underTop, 2000 + 0.6 * 300) << "below the letters' baseline";
    EXPECT_GT(strikeTop, 2000) << "inside the line";
    // The bars' tops lie 30 below and 90 above the baseline, 120 apart, which is more than the 90
    // asked for.
    EXPECT_LT(strikeTop, underTop - 0.3 * 300) << "through the letters, well above the underline";
    EXPECT_EQ(bars(true, false).size(), 1u);
}

TEST(PDFRenderContext, DrawingStaysInsideTheClip)
{
    CPDFRenderContext rc(false);
    ASSERT_TRUE(rc.Create(CSize(1000, 1000)));
    rc.PushClip(CRect(10, 20, 30, 40));
    rc.FillRect(CRect(0, 0, 100, 100), COLORREF(0x0000FF));
    // Qt's rectangle path returns to its first corner with a line of its own before h closes it.
    EXPECT_NE(Drawn(rc).find("q\n10 20 m\n30 20 l\n30 40 l\n10 40 l\n10 20 l\nh\nW n\n"), std::string::npos);
    EXPECT_NE(Drawn(rc).find("1 0 0 rg\n0 0 100 100 re\nf\n"), std::string::npos) << "0x0000FF is red";
    rc.PopClip();
    rc.FillRect(CRect(0, 0, 1, 1), COLORREF(0));
    // The first and the last W n are the same one, so the second fill was written without a clip.
    EXPECT_EQ(Drawn(rc).rfind("W n"), Drawn(rc).find("W n")) << "popped";
}
