#pragma once
// OndixGDI::PDFSettings: what a PDF render context is made for: the colour space of its
// output (pictures and colours in DeviceRGB or DeviceCMYK).
namespace OndixGDI {

class PDFSettings {
public:
    enum ColourSpace { RGB = 0, CMYK = 1 };

    virtual ~PDFSettings() = default;

    int m_colourSpace = RGB;
};

} // namespace OndixGDI
