#include "src/app/shell/StatusReadouts.h"

#include "platform/common/OCFormatString.h"
#include "platform/common/ResString.h"
#include "platform/geom2d/O2DTypes.h"
#include "platform/kernel/Colour.h"
#include "src/app/shell/AppStrings.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/util/Helpers.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"
#include "src/util/units/UnitFormat.h"
#include "src/util/units/UnitTable.h"
#include "src/view/docview/TavrinView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr UINT IDS_POSITION = 920;

// The forms with and without a sample, by colour mode.
struct ReadoutFormat {
    UINT withSample;
    UINT withoutSample;
};
constexpr ReadoutFormat kReadoutFormats[] = {
    {334, 335},     // RGB
    {552, 553},     // CMYK
    {550, 551},     // HSL
    {554, 555},     // greyscale
    {61230, 61231}, // HSB
};

std::string Text(UINT id) { return OCResString(id, AppStrings::Module()).str(); }

// Cyan, magenta, yellow and black in percent by the plain ink conversion the display's CMYK
// pixels use: black makes up what the brightest channel lacks, the inks the rest.
void PlainInkCMYK(COLORREF colour, int cmyk[4])
{
    const int rgb[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    const int brightest = std::max({rgb[0], rgb[1], rgb[2]});
    for (int i = 0; i < 3; ++i) cmyk[i] = brightest > 0 ? RoundToInt((brightest - rgb[i]) * 100.0 / brightest) : 0;
    cmyk[3] = RoundToInt((255 - brightest) * 100.0 / 255);
}

// The sampled colour as the active colour channels show it: one channel alone as a grey of
// its value, several with the others' bytes cleared.
COLORREF ActiveChannelsColour(const CTavrinDoc& document, COLORREF colour)
{
    int active = 0, lastActive = 0;
    COLORREF kept = 0;
    for (int channel = 0; channel < std::min(document.GetColourChannelCount(), 3); ++channel) {
        if (!document.IsColourChannelActive(channel)) continue;
        ++active;
        lastActive = channel;
        kept |= colour & (0xFFu << (8 * channel));
    }
    if (active != 1) return kept;
    const BYTE value = BYTE(colour >> (8 * lastActive));
    return RGB(value, value, value);
}

} // namespace

void FormatColourText(std::string& text, COLORREF colour, int opacity, int colourMode)
{
    if (colourMode < kReadoutRGB || colourMode > kReadoutHSB) return;
    const ReadoutFormat& format = kReadoutFormats[colourMode];
    if (opacity < 1) {
        text = OCFormatString(Text(format.withoutSample).c_str(), opacity).str();
        return;
    }
    const int red = GetRValue(colour), green = GetGValue(colour), blue = GetBValue(colour);
    const std::string sample = Text(format.withSample);
    switch (colourMode) {
    case kReadoutRGB: text = OCFormatString(sample.c_str(), red, green, blue, opacity).str(); break;
    case kReadoutCMYK: {
        int cmyk[4];
        PlainInkCMYK(colour, cmyk);
        text = OCFormatString(sample.c_str(), cmyk[0], cmyk[1], cmyk[2], cmyk[3], opacity).str();
        break;
    }
    case kReadoutHSL: {
        double hue, saturation, lightness;
        Kernel::RGBToHSL(red, green, blue, hue, saturation, lightness);
        text = OCFormatString(sample.c_str(), int(hue), int(saturation * 100), int(lightness * 100), opacity).str();
        break;
    }
    case kReadoutGrey:
        text = OCFormatString(sample.c_str(), int(Kernel::GetLuminance(red, green, blue)), opacity).str();
        break;
    case kReadoutHSB: {
        double hue, saturation, value;
        Kernel::RGBToHSV(red, green, blue, hue, saturation, value);
        text = OCFormatString(sample.c_str(), int(hue), RoundToInt(saturation * 100), RoundToInt(value * 100), opacity)
                   .str();
        break;
    }
    }
}

CPoint PointerToDocument(const CTavrinView& view, CPoint clientPoint)
{
    O2DDblPoint point(clientPoint);
    view.GetViewToDocTransform().ApplyTo(point);
    return CPoint(int(std::floor(point.x)), int(std::floor(point.y)));
}

// Positions are shown from the canvas's top-left corner, where the rulers start. The formatter
// shows internal units (GetUnitsPerInch per inch) in a unit: a pixel of the pixel unit is one
// document pixel, and for the other units it measures 1 / resolution inches.
std::string PositionPaneText(CPoint documentPoint, double resolution)
{
    return FormatUnits(Text(IDS_POSITION), DocumentPointAsInternal(documentPoint, resolution));
}

std::string ColourPaneText(CTavrinDoc& document, CPoint documentPoint, int sampleSize, int colourMode)
{
    if (!CRect(CPoint(0, 0), document.GetSize()).PtInRect(documentPoint)) return {};
    COLORREF colour = 0;
    int opacity = 100;
    if (EditTarget::IsMaskTarget(document.GetEditTarget())) {
        const CRegion* region = document.GetEditTargetRegion();
        const LockedBitmap* mask = region ? region->GetBitmap() : nullptr;
        if (!mask) return {};
        CPoint inMask = documentPoint;
        inMask -= region->GetBounds().TopLeft();
        colour = mask->GetPixelColour(inMask) & 0xFFFFFF;
    } else {
        const DWORD sample = CDocumentFlattener(&document).SampleMergedColour(documentPoint, sampleSize);
        opacity = RoundToInt((sample >> 24) * 100.0 / 255);
        colour = ActiveChannelsColour(document, sample & 0xFFFFFF);
    }
    std::string text;
    FormatColourText(text, colour, opacity, colourMode);
    return text;
}
