#include "platform/raster/filters/PremultipliedRows.h"

#include <algorithm>
#include <cstring>

namespace {

using SampleX8F = float __attribute__((vector_size(32)));
using SampleX8I = int __attribute__((vector_size(32)));
using BytesX8 = std::uint8_t __attribute__((vector_size(8)));
using WordsX8 = std::uint16_t __attribute__((vector_size(16)));

// Eight samples at a time, whole pixels when the channel count divides 8: for each lane the
// lane of its pixel's alpha, and masks of 1 on the lanes that alpha scales (colour, when there
// is alpha) and on those that pass unchanged (alpha itself, or every lane without alpha).
struct EightLanes {
    SampleX8I alphaOf;
    SampleX8F scaled, unchanged;

    EightLanes(int channels, int alphaIndex)
    {
        for (int i = 0; i < 8; ++i) {
            const bool scales = alphaIndex >= 0 && i % channels != alphaIndex;
            alphaOf[i] = alphaIndex >= 0 ? i / channels * channels + alphaIndex : i;
            scaled[i] = scales ? 1.0f : 0.0f;
            unchanged[i] = scales ? 0.0f : 1.0f;
        }
    }
};

template <typename Sample> Sample LoadSample(const BYTE* p)
{
    Sample s;
    std::memcpy(&s, p, sizeof s);
    return s;
}

template <typename Sample> void StoreSample(BYTE* p, Sample s) { std::memcpy(p, &s, sizeof s); }

template <typename Sample> using SamplesX8 = std::conditional_t<sizeof(Sample) == 1, BytesX8, WordsX8>;

// Samples [from, count) one at a time, from the end of the vector loops.
template <typename Sample>
void ReadSamples(int channels, int alpha, float toUnit, const BYTE* pixels, int from, int count, float* out)
{
    for (int i = from; i < count; i += channels) {
        const BYTE* in = pixels + size_t(i) * sizeof(Sample);
        const float a = alpha >= 0 ? float(LoadSample<Sample>(in + alpha * sizeof(Sample))) * toUnit : 1.0f;
        for (int c = 0; c < channels; ++c) {
            const float v = float(LoadSample<Sample>(in + c * sizeof(Sample)));
            out[i + c] = c == alpha ? v : v * a;
        }
    }
}

template <typename Sample>
void WriteSamples(int channels, int alpha, float maxValue, const float* in, int from, int count, BYTE* pixels)
{
    for (int i = from; i < count; i += channels) {
        const float a = alpha >= 0 ? in[i + alpha] : 0.0f;
        const float scale = a > 0 ? maxValue / a : 0.0f;
        for (int c = 0; c < channels; ++c) {
            const float v = alpha < 0 || c == alpha ? in[i + c] : in[i + c] * scale;
            StoreSample(pixels + size_t(i + c) * sizeof(Sample), Sample(std::clamp(v, 0.0f, maxValue) + 0.5f));
        }
    }
}

template <typename Sample>
[[gnu::target_clones("arch=x86-64-v3", "default")]] void ReadRow(int channels, int alpha, float maxValue,
                                                                   const BYTE* pixels, int samples, float* out)
{
    const float toUnit = 1.0f / maxValue;
    int i = 0;
    if (8 % channels == 0) {
        const EightLanes lanes(channels, alpha);
        for (; i + 8 <= samples; i += 8) {
            SamplesX8<Sample> raw;
            std::memcpy(&raw, pixels + size_t(i) * sizeof(Sample), sizeof raw);
            const SampleX8F v = __builtin_convertvector(raw, SampleX8F);
            const SampleX8F a = __builtin_shuffle(v, lanes.alphaOf);
            const SampleX8F scaled = v * (a * toUnit * lanes.scaled + lanes.unchanged);
            std::memcpy(out + i, &scaled, sizeof scaled);
        }
    }
    ReadSamples<Sample>(channels, alpha, toUnit, pixels, i, samples, out);
}

template <typename Sample>
[[gnu::target_clones("arch=x86-64-v3", "default")]] void WriteRow(int channels, int alpha, float maxValue,
                                                                    const float* in, int samples, BYTE* pixels)
{
    int i = 0;
    if (8 % channels == 0) {
        const EightLanes lanes(channels, alpha);
        const SampleX8F zero{}, top = zero + maxValue;
        for (; i + 8 <= samples; i += 8) {
            SampleX8F v;
            std::memcpy(&v, in + i, sizeof v);
            const SampleX8F a = __builtin_shuffle(v, lanes.alphaOf);
            const SampleX8F scale = a > zero ? top / a : zero;
            SampleX8F r = v * (scale * lanes.scaled + lanes.unchanged);
            r = r < zero ? zero : r;
            r = r > top ? top : r;
            const auto stored = __builtin_convertvector(__builtin_convertvector(r + 0.5f, SampleX8I), SamplesX8<Sample>);
            std::memcpy(pixels + size_t(i) * sizeof(Sample), &stored, sizeof stored);
        }
    }
    WriteSamples<Sample>(channels, alpha, maxValue, in, i, samples, pixels);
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

void ReadPremultiplied(const CPremultipliedFormat& format, const BYTE* pixels, int count, float* out)
{
    WithSampleType(format, [&](auto sample) {
        ReadRow<decltype(sample)>(format.channels, format.alphaIndex, format.MaxValue(), pixels,
                                  count * format.channels, out);
    });
}

void WriteUnpremultiplied(const CPremultipliedFormat& format, const float* in, int count, BYTE* pixels)
{
    WithSampleType(format, [&](auto sample) {
        WriteRow<decltype(sample)>(format.channels, format.alphaIndex, format.MaxValue(), in,
                                   count * format.channels, pixels);
    });
}
