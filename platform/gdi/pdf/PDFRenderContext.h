#pragma once
// OndixGDI::CPDFRenderContext: a render context whose drawing becomes the content of one PDF
// page. Device units are thousandths of a point with y growing downwards from the page's top
// left corner. Pictures become image XObjects in DeviceRGB or DeviceCMYK (through the colour
// transform towards the output profile), Flate-compressed; inks are DeviceCMYK, the
// registration colour a /Separation /All colour that prints on every plate; text is filled
// glyph outlines of DejaVu Sans, so no font is embedded. A one-pixel pen is the thinnest line
// the output device draws. The writer places the content, the images and the colour space
// on its page under the names the content uses.
#include "platform/gdi/colour/ColourTransform.h"
#include "platform/gdi/render/RenderContext.h"

#include <string>
#include <vector>

namespace OndixGDI {

// One picture of the page, its samples (8 bits) Flate-compressed.
struct PDFImage {
    std::string name; // the resource name the content draws it by
    int width = 0, height = 0;
    bool cmyk = false;
    std::string flate;
};

class CPDFRenderContext : public CRenderContext {
public:
    // The resource name of the registration colour's colour space.
    static constexpr const char* kRegistrationSpace = "CSAll";

    // cmyk: pictures and colours in DeviceCMYK, else DeviceRGB.
    explicit CPDFRenderContext(bool cmyk);

    // A page of the size in device units; false for an empty size.
    bool Create(CSize page);
    CSize GetPageSize() const { return m_page; }
    bool IsCmyk() const { return m_cmyk; }
    // The transform pictures and colours go through into the output's space; none: as they are
    // (towards CMYK through the CMYK mapper).
    void SetColourTransform(Kernel::CPtr<CGDIColourTransform> transform) { m_transform = std::move(transform); }

    // The page's content stream (uncompressed), its pictures, and whether it uses the
    // registration colour.
    const std::string& GetContent() const { return m_content; }
    const std::vector<PDFImage>& GetImages() const { return m_images; }
    bool UsesRegistrationColour() const { return m_registration; }

    void FillRect(const CRect& rect, COLORREF colour) override;
    void FrameRect(const CRect& rect, COLORREF colour) override;
    void DrawDot(CPoint at, COLORREF colour) override;
    void DrawImage(const QImage& image, const CRect& rect) override;
    void TextOut(CPoint at, const std::string& text, const LOGFONTW& font, COLORREF colour) override;
    void DrawLine(CPoint from, CPoint to, const CInkColour& ink) override;
    void FillRect(const CRect& rect, const CInkColour& ink) override;
    void FrameRect(const CRect& rect, const CInkColour& ink) override;
    void DrawEllipse(const CRect& rect, const CInkColour& ink, bool filled) override;
    void TextOutLeft(CPoint at, const std::string& text, const LOGFONTW& font, const CInkColour& ink) override;

private:
    // Opens a group of operators under the current clip and transform; End closes it.
    void Begin();
    void End() { m_content += "Q\n"; }
    // Sets the fill (or stroke) colour of the ink or of an RGB colour in the output's space.
    void SetInk(const CInkColour& ink, bool stroke);
    void SetColour(COLORREF colour, bool stroke);
    // Pixels (BGRA, 8 bits) into the output's samples: 3 or 4 bytes a pixel.
    void ConvertPixels(const unsigned char* bgra, unsigned char* out, int count);
    // Text filled as glyph outlines, em = height, its top at y; x is its left or its centre.
    void FillText(CPoint at, const std::string& text, const LOGFONTW& font, bool centred);
    void Rectangle(const CRect& rect);

    bool m_cmyk;
    CSize m_page;
    Kernel::CPtr<CGDIColourTransform> m_transform;
    std::string m_content;
    std::vector<PDFImage> m_images;
    bool m_registration = false;
};

} // namespace OndixGDI
