/*
 * Converts runs of pixels between 8-bit or 16-bit samples and premultiplied floats. The two public
 * functions choose the sample type by depth and turn the pixel count into a sample count. The row
 * functions then take eight samples at a time if whole pixels fill eight, and leave the remainder,
 * or the entire row for other channel counts, to the one-by-one loops. Tables filled by the
 * CPremultipliedFormat constructor let one piece of vector arithmetic serve pixels with and
 * without alpha. The floats keep the range of the depth; only the factor made from alpha runs from
 * 0 to 1.
 */
#include "platform/raster/filters/PremultipliedRows.h"

#include "platform/raster/EightSamples.h"
#include "platform/raster/TargetClones.h"

#include <algorithm>
#include <cstring>

namespace {

using SampleX8F = EightSamples::Floats;
using SampleX8I = EightSamples::Ints;

// The unnamed parameter is a tag: its type picks the overload and its value is ignored.
[[gnu::always_inline]] inline void LoadEight(const BYTE* p, std::uint8_t, SampleX8F& v) { EightSamples::Load(p, v); }
[[gnu::always_inline]] inline void LoadEight(const BYTE* p, std::uint16_t, SampleX8F& v)
{
    EightSamples::LoadWords(p, v);
}
[[gnu::always_inline]] inline void StoreEight(BYTE* p, std::uint8_t, const SampleX8I& v) { EightSamples::Store(p, v); }
[[gnu::always_inline]] inline void StoreEight(BYTE* p, std::uint16_t, const SampleX8I& v)
{
    EightSamples::StoreWords(p, v);
}

template <typename Sample> Sample LoadSample(const BYTE* p)
{
    Sample s;
    std::memcpy(&s, p, sizeof s);
    return s;
}

template <typename Sample> void StoreSample(BYTE* p, Sample s) { std::memcpy(p, &s, sizeof s); }

// Samples [from, count) one at a time, from the end of the vector loops.
template <typename Sample>
void ReadOneByOne(int channels, int alpha, float toUnit, const BYTE* pixels, int from, int count, float* out)
{
    // from must fall on the first sample of a pixel, since alpha is looked up relative to i. The
    // vector loops ensure this by advancing in eights only when the channel count divides 8.
    for (int i = from; i < count; i += channels) {
        const BYTE* in = pixels + size_t(i) * sizeof(Sample);
        const float a = alpha >= 0 ? float(LoadSample<Sample>(in + alpha * sizeof(Sample))) * toUnit : 1.0f;
        for (int c = 0; c < channels; ++c) {
            const float v = float(LoadSample<Sample>(in + c * sizeof(Sample)));
            // Alpha is stored unscaled because the way back divides by it. Colour 200 under alpha
            // 128 becomes 200 × 128 / 255, about 100.4.
            out[i + c] = c == alpha ? v : v * a;
        }
    }
}

template <typename Sample>
void WriteOneByOne(int channels, int alpha, float maxValue, const float* in, int from, int count, BYTE* pixels)
{
    for (int i = from; i < count; i += channels) {
        const float a = alpha >= 0 ? in[i + alpha] : 0.0f;
        // A pixel with no alpha left gets scale 0 and so black colour, where a division would give
        // infinity or NaN. With alpha 128 the scale is 255 / 128, which takes 100.4 back to 200.
        const float scale = a > 0 ? maxValue / a : 0.0f;
        for (int c = 0; c < channels; ++c) {
            const float v = alpha < 0 || c == alpha ? in[i + c] : in[i + c] * scale;
            // Clamping has to come before the cast, as converting a float outside the integer's
            // range is undefined. The added half makes the truncating cast round, and the largest
            // value plus a half still truncates to the largest value.
            StoreSample(pixels + size_t(i + c) * sizeof(Sample), Sample(std::clamp(v, 0.0f, maxValue) + 0.5f));
        }
    }
}

// The format's lane tables as vectors.
struct EightLanes {
    SampleX8I alphaOf;
    SampleX8F scaled, unchanged;

    explicit EightLanes(const CPremultipliedFormat& format)
    {
        // Each copy takes a whole vector, so the format's tables must keep eight elements of the
        // same width as the lanes.
        std::memcpy(&alphaOf, format.alphaOf, sizeof alphaOf);
        std::memcpy(&scaled, format.scaled, sizeof scaled);
        std::memcpy(&unchanged, format.unchanged, sizeof unchanged);
    }
};

template <typename Sample>
ONDIX_TARGET_CLONES("arch=x86-64-v3", "default") void ReadRow(const CPremultipliedFormat& format,
                                                                   const BYTE* pixels, int samples, float* out)
{
    const float toUnit = 1.0f / format.MaxValue();
    int i = 0;
    if (format.eightAtATime) {
        const EightLanes lanes(format);
        // Three pixels of four channels are 12 samples: one turn here takes 8, and the last 4 go
        // to ReadOneByOne.
        for (; i + 8 <= samples; i += 8) {
            SampleX8F v;
            LoadEight(pixels + size_t(i) * sizeof(Sample), Sample{}, v);
            // Spreads each pixel's alpha over all its lanes. Without alpha the table is the
            // identity, and the zeros in lanes.scaled cancel what it fetches.
            const SampleX8F a = __builtin_shuffle(v, lanes.alphaOf);
            // The factor is alpha / max in colour lanes and 1 in the others, so no lane needs a
            // branch.
            const SampleX8F scaled = v * (a * toUnit * lanes.scaled + lanes.unchanged);
            std::memcpy(out + i, &scaled, sizeof scaled);
        }
    }
    ReadOneByOne<Sample>(format.channels, format.alphaIndex, toUnit, pixels, i, samples, out);
}

template <typename Sample>
ONDIX_TARGET_CLONES("arch=x86-64-v3", "default") void WriteRow(const CPremultipliedFormat& format,
                                                                    const float* in, int samples, BYTE* pixels)
{
    const float maxValue = format.MaxValue();
    int i = 0;
    if (format.eightAtATime) {
        const EightLanes lanes(format);
        const SampleX8F zero{}, top = zero + maxValue;
        for (; i + 8 <= samples; i += 8) {
            SampleX8F v;
            std::memcpy(&v, in + i, sizeof v);
            const SampleX8F a = __builtin_shuffle(v, lanes.alphaOf);
            // The division runs in every lane, even where alpha is 0; the selection then drops the
            // infinity, which would turn into NaN when multiplied by 0.
            const SampleX8F scale = a > zero ? top / a : zero;
            SampleX8F r = v * (scale * lanes.scaled + lanes.unchanged);
            r = r < zero ? zero : r;
            r = r > top ? top : r;
            StoreEight(pixels + size_t(i) * sizeof(Sample), Sample{}, __builtin_convertvector(r + 0.5f, SampleX8I));
        }
    }
    WriteOneByOne<Sample>(format.channels, format.alphaIndex, maxValue, in, i, samples, pixels);
}

// Calls work with a value of the format's sample type.
template <class Work> void WithSampleType(const CPremultipliedFormat& format, Work&& work)
{
    if (format.sixteenBit)
        work(std::uint16_t{});
    else
        work(std::uint8_t{});
}

} // namespace

// The divisibility test reads the member channels, which is declared first and therefore already
// set. The channel count must not be 0, or the remainder is undefined.
CPremultipliedFormat::CPremultipliedFormat(const CSampleLayout& samples)
    : channels(samples.layout.channels), alphaIndex(samples.layout.alphaIndex),
      sixteenBit(samples.layout.bitsPerChannel == 16), eightAtATime(8 % channels == 0)
{
    for (int i = 0; i < 8; ++i) {
        const bool scales = alphaIndex >= 0 && i % channels != alphaIndex;
        // With four channels and alpha at 3, samples 0 to 3 point to 3 and samples 4 to 7 to 7.
        // For counts that do not divide 8 an index can pass 7, but the tables are read only when
        // eightAtATime is set.
        alphaOf[i] = alphaIndex >= 0 ? i / channels * channels + alphaIndex : i;
        scaled[i] = scales ? 1.0f : 0.0f;
        unchanged[i] = scales ? 0.0f : 1.0f;
    }
}

void ReadPremultiplied(const CPremultipliedFormat& format, const BYTE* pixels, int count, float* out)
{
    WithSampleType(format, [&](auto sample) {
        ReadRow<decltype(sample)>(format, pixels, count * format.channels, out);
    });
}

void WriteUnpremultiplied(const CPremultipliedFormat& format, const float* in, int count, BYTE* pixels)
{
    WithSampleType(format, [&](auto sample) {
        WriteRow<decltype(sample)>(format, in, count * format.channels, pixels);
    });
}
