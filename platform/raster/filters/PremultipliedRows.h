#pragma once
// Pixels as float samples with colour premultiplied by alpha, the form in which a blur mixes
// neighbours (transparent pixels lend no colour), and back to the bitmap's own samples.
#include "platform/raster/filters/SamplePlane.h"


struct CPremultipliedFormat {
    int channels = 0;
    int alphaIndex = -1; // -1: no alpha, samples pass unchanged
    bool sixteenBit = false;
    // For eight samples at a time, whole pixels when the channel count divides 8: for each
    // sample the index of its pixel's alpha, and 1 on the samples that alpha scales (colour,
    // when there is alpha) and on those that pass unchanged (alpha itself, or all without it).
    bool eightAtATime = false;
    int alphaOf[8] = {};
    float scaled[8] = {}, unchanged[8] = {};

    explicit CPremultipliedFormat(const CSampleLayout& samples);

    float MaxValue() const { return sixteenBit ? 65535.0f : 255.0f; }
    int BytesPerPixel() const { return channels * (sixteenBit ? 2 : 1); }
};

// count pixels from the bitmap's samples to floats, colour times alpha / max.
void ReadPremultiplied(const CPremultipliedFormat& format, const BYTE* pixels, int count, float* out);

// count pixels of floats back to samples: colour divided by alpha (0 where alpha is 0),
// rounded and clamped to the depth.
void WriteUnpremultiplied(const CPremultipliedFormat& format, const float* in, int count, BYTE* pixels);
