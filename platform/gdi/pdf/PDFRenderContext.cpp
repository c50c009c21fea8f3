/*
 * Turns drawing calls into PDF operators collected in m_content, with the pictures kept beside it
 * in m_images. Create comes first: it clears the earlier page and writes the matrix that the later
 * coordinates rely on. A drawing method then usually opens a group with Begin, sets its colour,
 * builds a path, paints it and closes the group with End, so no state leaks into the next call.
 * Colours are set before the path begins, because PDF allows no colour operators between building
 * a path and painting it.
 */
#include "platform/gdi/pdf/PDFRenderContext.h"

#include "platform/gdi/colour/CMYKMapper.h"
#include "platform/gdi/pdf/PDFFlate.h"
#include "platform/gdi/pdf/PDFGlyphPath.h"
#include "platform/gdi/text/FontFace.h"

#include <QImage>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace OndixGDI {

namespace {

// Bezier control distance of a quarter circle, as a fraction of the radius.
constexpr double kQuarterCircle = 0.5522847498;

const char* const kTextFamily = "DejaVu Sans";

// Coverage 0 to 255 and tint in percent become a PDF amount from 0 to 1: coverage 255 at tint 50
// gives 0.5. Tints outside 0 to 100 are clamped.
double Tinted(int coverage, int tint) { return coverage / 255.0 * std::clamp(tint, 0, 100) / 100.0; }

} // namespace

CPDFRenderContext::CPDFRenderContext(bool cmyk) : CRenderContext(Printer), m_cmyk(cmyk) {}

bool CPDFRenderContext::Create(CSize page)
{
    // An empty size is refused before anything is cleared, so the previous page stays as it was.
    if (page.cx <= 0 || page.cy <= 0) return false;
    m_page = page;
    m_content.clear();
    m_images.clear();
    m_registration = false;
    // Device units (thousandths of a point, y downwards) onto the page's points.
    m_content += "0.001 0 0 -0.001 0 ";
    // The page height in points moves the origin to the top: for 36000 units it is 36, so y 0
    // lands at 36 and y 36000 at 0.
    AppendPDFNumber(m_content, page.cy / 1000.0);
    m_content += "cm\n";
    return true;
}

void CPDFRenderContext::Begin()
{
    m_content += "q\n";
    // The clip is kept in device coordinates, so it has to be written before the current
    // transform; after it, the clip would be transformed twice. W n clips to the path without
    // painting it.
    if (const QPainterPath* clip = GetClipPath()) {
        AppendPDFPath(m_content, *clip);
        m_content += "W n\n";
    }
    const O2DLtGeneral t = GetCurrentTransform();
    // PDF takes a matrix column by column with the translation last, the same order ToQTransform
    // uses.
    for (double value : {t.GetM11(), t.GetM21(), t.GetM12(), t.GetM22(), t.GetM13(), t.GetM23()}) AppendPDFNumber(m_content, value);
    m_content += "cm\n";
}

void CPDFRenderContext::SetInk(const CInkColour& ink, bool stroke)
{
    // On a separation plate ink is a grey level: coverage 255 gives 0, black, and coverage 0 gives
    // 1, white. This is tested before the registration colour, so a registration ink on a plate is
    // grey too and leaves m_registration alone.
    if (const CDrawModeSepCMYK* plate = GetSeparation()) {
        AppendPDFNumber(m_content, 1.0 - plate->Coverage(ink) / 255.0);
        m_content += stroke ? "G\n" : "g\n";
    } else if (ink.registration) {
        // Tells the user of the content that it names kRegistrationSpace. The flag stays set until
        // the next Create.
        m_registration = true;
        m_content += '/';
        m_content += kRegistrationSpace;
        m_content += stroke ? " CS " : " cs ";
        AppendPDFNumber(m_content, Tinted(255, ink.tint));
        m_content += stroke ? "SCN\n" : "scn\n";
    } else {
        for (int coverage : {ink.cyan, ink.magenta, ink.yellow, ink.black}) AppendPDFNumber(m_content, Tinted(coverage, ink.tint));
        m_content += stroke ? "K\n" : "k\n";
    }
}

void CPDFRenderContext::SetColour(COLORREF colour, bool stroke)
{
    // Laid out like one picture pixel, so that a colour and a picture of the same colour go
    // through the same conversion and match.
    const unsigned char bgra[4] = {GetBValue(colour), GetGValue(colour), GetRValue(colour), 255};
    unsigned char out[4];
    ConvertPixels(bgra, out, 1);
    for (int i = 0; i < (m_cmyk ? 4 : 3); ++i) AppendPDFNumber(m_content, out[i] / 255.0);
    m_content += m_cmyk ? (stroke ? "K\n" : "k\n") : (stroke ? "RG\n" : "rg\n");
}

void CPDFRenderContext::ConvertPixels(const unsigned char* bgra, unsigned char* out, int count)
{
    // Without a transform, or when it reports failure, the plain conversions below fill the
    // samples instead.
    if (m_transform && m_transform->ConvertToDestination(bgra, out, count, m_cmyk)) return;
    if (m_cmyk) {
        // Through the CMYK mapper, five bytes a pixel, then without the alpha.
        std::vector<unsigned char> cmyka(size_t(count) * 5);
        CCMYK_Mapper::Instance().BgraToCmyka(bgra, cmyka.data(), count, 8);
        // Pixel 2, for example, is read from bytes 10 to 13 and written to bytes 8 to 11.
        for (int i = 0; i < count; ++i) std::copy_n(&cmyka[size_t(i) * 5], 4, out + size_t(i) * 4);
        return;
    }
    for (int i = 0; i < count; ++i) {
        out[3 * i] = bgra[4 * i + 2];
        out[3 * i + 1] = bgra[4 * i + 1];
        out[3 * i + 2] = bgra[4 * i];
    }
}

void CPDFRenderContext::Rectangle(const CRect& rect)
{
    // Only adds the rectangle to the path; the caller chooses the painting operator.
    for (int value : {rect.left, rect.top, rect.Width(), rect.Height()}) AppendPDFNumber(m_content, value);
    m_content += "re\n";
}

void CPDFRenderContext::FillRect(const CRect& rect, COLORREF colour)
{
    Begin();
    SetColour(colour, false);
    Rectangle(rect);
    m_content += "f\n";
    End();
}

void CPDFRenderContext::FrameRect(const CRect& rect, COLORREF colour)
{
    Begin();
    SetColour(colour, true);
    m_content += "0 w\n";
    Rectangle(rect);
    m_content += "S\n";
    End();
}

void CPDFRenderContext::DrawDot(CPoint at, COLORREF colour)
{
    // One device unit square at the point's device position.
    O2DDblPoint device(at.x, at.y);
    // The point is transformed here and the group opened without Begin, since the current
    // transform would scale the square as well. Under a scale of 10 the point (1,2) fills the unit
    // square at (10,20).
    GetCurrentTransform().ApplyTo(device);
    m_content += "q\n";
    SetColour(colour, false);
    AppendPDFNumber(m_content, std::floor(device.x));
    AppendPDFNumber(m_content, std::floor(device.y));
    m_content += "1 1 re\nf\nQ\n";
}

void CPDFRenderContext::DrawImage(const QImage& image, const CRect& rect)
{
    if (image.isNull() || rect.IsRectEmpty()) return;
    // ConvertPixels reads four bytes a pixel, so other formats are brought to 32 bits first.
    const QImage pixels = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                              ? image
                              : image.convertToFormat(QImage::Format_RGB32);
    PDFImage picture;
    // The name comes from the picture's index, Im0 and then Im1, so it is unique within the page
    // as long as pictures are only appended.
    picture.name = "Im" + std::to_string(m_images.size());
    picture.width = pixels.width();
    picture.height = pixels.height();
    picture.cmyk = m_cmyk;
    // Rows follow each other without padding: a picture two pixels wide takes 6 bytes a row in RGB
    // and 8 in CMYK.
    const size_t rowBytes = size_t(picture.width) * (m_cmyk ? 4 : 3);
    std::string samples(rowBytes * size_t(picture.height), '\0');
    for (int y = 0; y < picture.height; ++y)
        ConvertPixels(pixels.constScanLine(y), reinterpret_cast<unsigned char*>(&samples[rowBytes * size_t(y)]), picture.width);
    picture.flate = PDFFlate(samples);
    samples = std::string();

    Begin();
    // The image's unit square, its first row at the top, onto the rectangle.
    for (double value : {double(rect.Width()), 0.0, 0.0, -double(rect.Height()), double(rect.left), double(rect.bottom)})
        AppendPDFNumber(m_content, value);
    // For the rectangle (5,6)-(25,16) the matrix is 20 0 0 -10 5 16. The top of the unit square, y
    // 1, lands at -10 + 16 = 6, the rectangle's top.
    m_content += "cm\n/" + picture.name + " Do\n";
    End();
    m_images.push_back(std::move(picture));
}

// Shapes the text, adds up the advances to find its width, then places one outline after another
// from the left edge. The caller has opened the group and set the fill colour. Only height,
// weight, italic and the two line flags of the font count; its face name isn't used.
void CPDFRenderContext::FillText(CPoint at, const std::string& text, const LOGFONTW& font, bool centred)
{
    const double em = std::abs(font.lfHeight);
    const std::shared_ptr<const CFontFace> face = CFontFace::Find(kTextFamily, font.lfWeight >= 600, font.lfItalic != 0);
    // The caller still closes its group, so the operators stay balanced when no face is found.
    if (!face) return;
    const std::u32string characters = QString::fromStdString(text).toStdU32String();
    const std::vector<ShapedGlyph> glyphs = face->Shape(characters, em, false);
    // The full width is needed before the first glyph is placed, for centring and later for the
    // bars.
    double width = 0;
    for (const ShapedGlyph& glyph : glyphs) width += glyph.advance;
    const double left = centred ? at.x - width / 2 : at.x;
    // The ascent is a fraction of the em. Scale turns font units into page units: em 300 with 2000
    // units per em gives 0.15.
    const double baseline = at.y + face->GetAscent() * em, scale = em / face->GetUnitsPerEm();
    double x = left;
    for (const ShapedGlyph& glyph : glyphs) {
        // A glyph without an outline draws nothing but still moves the pen by its advance.
        if (const auto outline = face->GetOutline(glyph.glyph))
            AppendPDFGlyph(m_content, *outline, x + glyph.offsetX, baseline - glyph.offsetY, scale);
        x += glyph.advance;
    }
    m_content += "f\n";
    // Underline and strikeout: bars a twentieth of the height thick across the text, filled on
    // their own so that where they cross the letters the two do not cancel.
    const auto bar = [&](double top) {
        for (double value : {left, top, width, em / 20}) AppendPDFNumber(m_content, value);
        m_content += "re\nf\n";
    };
    // At em 300 the underline starts 30 below the baseline and the strikeout 90 above it, each 15
    // thick.
    if (font.lfUnderline) bar(baseline + em / 10);
    if (font.lfStrikeOut) bar(baseline - em * 0.3);
}

void CPDFRenderContext::TextOut(CPoint at, const std::string& text, const LOGFONTW& font, COLORREF colour)
{
    // Returns before Begin so that no empty group is written.
    if (text.empty() || font.lfHeight == 0) return;
    Begin();
    SetColour(colour, false);
    FillText(at, text, font, true);
    End();
}

void CPDFRenderContext::TextOutLeft(CPoint at, const std::string& text, const LOGFONTW& font, const CInkColour& ink)
{
    if (text.empty() || font.lfHeight == 0) return;
    Begin();
    SetInk(ink, false);
    FillText(at, text, font, false);
    End();
}

void CPDFRenderContext::DrawLine(CPoint from, CPoint to, const CInkColour& ink)
{
    Begin();
    SetInk(ink, true);
    m_content += "0 w\n";
    AppendPDFNumber(m_content, from.x);
    AppendPDFNumber(m_content, from.y);
    m_content += "m\n";
    AppendPDFNumber(m_content, to.x);
    AppendPDFNumber(m_content, to.y);
    m_content += "l\nS\n";
    End();
}

void CPDFRenderContext::FillRect(const CRect& rect, const CInkColour& ink)
{
    Begin();
    SetInk(ink, false);
    Rectangle(rect);
    m_content += "f\n";
    End();
}

void CPDFRenderContext::FrameRect(const CRect& rect, const CInkColour& ink)
{
    Begin();
    SetInk(ink, true);
    m_content += "0 w\n";
    Rectangle(rect);
    m_content += "S\n";
    End();
}

void CPDFRenderContext::DrawEllipse(const CRect& rect, const CInkColour& ink, bool filled)
{
    Begin();
    // The outline is always stroked, so the stroke colour is set in both cases and the fill colour
    // only when filled.
    SetInk(ink, true);
    if (filled) SetInk(ink, false);
    m_content += "0 w\n";
    const double cx = (rect.left + rect.right) / 2.0, cy = (rect.top + rect.bottom) / 2.0;
    // For a 40 by 20 rectangle the radii are 20 and 10 and the control distances about 11.05 and
    // 5.52.
    const double rx = rect.Width() / 2.0, ry = rect.Height() / 2.0, kx = rx * kQuarterCircle, ky = ry * kQuarterCircle;
    const auto point = [this](double x, double y) {
        AppendPDFNumber(m_content, x);
        AppendPDFNumber(m_content, y);
    };
    point(cx + rx, cy);
    m_content += "m\n";
    // Each row holds two controls and an end point, and starts where the row before ended. The
    // path runs from the rightmost point through the bottom, left and top back to the right.
    const double arcs[4][6] = {{cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry},
                               {cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy},
                               {cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry},
                               {cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy}};
    for (const auto& arc : arcs) {
        point(arc[0], arc[1]);
        point(arc[2], arc[3]);
        point(arc[4], arc[5]);
        m_content += "c\n";
    }
    // b closes, fills and strokes the path; s closes and strokes it.
    m_content += filled ? "b\n" : "s\n";
    End();
}

} // namespace OndixGDI
