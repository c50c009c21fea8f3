#pragma once
// The working form of a pixel while blending: additive colour channels (grey; red, green,
// blue; or complemented cyan, magenta, yellow, black) and straight alpha, all 0..1, and the
// format that converts a bitmap's pixels to and from it.
#include "platform/kernel/BaseBitmap.h"

#include <array>

struct BlendPixel {
    float c[4] = {0, 0, 0, 0};
    float a = 1;
};

// The working value of each 8-bit sample, i / 255.
const std::array<float, 256>& ByteToUnit();

class CBlendPixelFormat {
public:
    // Colour models: how many colour channels a pixel has.
    enum Model { None = 0, Grey = 1, RGB = 3, CMYK = 4 };

    explicit CBlendPixelFormat(const Kernel::CBaseBitmap& bitmap);

    bool IsValid() const { return m_model != None; }
    Model GetModel() const { return m_model; }
    bool HasAlpha() const { return m_alpha >= 0; }
    bool IsEightBit() const { return m_layout.bitsPerChannel == 8; }
    int BytesPerPixel() const { return m_layout.BytesPerPixel(); }
    // Memory sample index of colour channel i (in the model's order) and of alpha (-1: none).
    int SampleIndex(int channel) const { return m_index[channel]; }
    int AlphaIndex() const { return m_alpha; }

    void Load(const BYTE* pixel, BlendPixel& out) const;
    void Store(const BlendPixel& in, BYTE* pixel) const;
    // The same for count consecutive pixels.
    void LoadRow(const BYTE* pixels, BlendPixel* out, int count) const;
    void StoreRow(const BlendPixel* in, BYTE* pixels, int count) const;

private:
    Kernel::PixelLayout m_layout;
    Model m_model = None;
    int m_index[4] = {0, 0, 0, 0};
    int m_alpha = -1;
};

// A colour 0xAABBGGRR as a pixel of a colour model (grey takes the luminosity; CMYK no black).
BlendPixel BlendPixelFromColour(DWORD colour, CBlendPixelFormat::Model model);

// Moves count pixels from one colour model to another through red, green and blue: inks
// multiply by the complement of black, grey takes the luminosity, CMYK gets no black.
// Alpha is kept.
void ConvertBlendPixels(BlendPixel* pixels, int count, CBlendPixelFormat::Model from, CBlendPixelFormat::Model to);
