/*
 * Runs a colour function once for every possible sample value and then maps bitmaps by looking
 * samples up. The constructor fills 16-bit tables and, for a top value of 255, copies them into
 * byte tables; Map gives each channel its table and goes over the rows in parallel. Map checks
 * neither colour order nor depth, so the caller asks MapsColourOrder first and uses tables built
 * for the bitmap's depth.
 */
#include "platform/raster/filters/SampleTables.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/raster/filters/FloatPicture.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cstring>

CSampleTables::CSampleTables(const std::function<void(float* rgba)>& map, std::uint16_t maxValue) : m_maxValue(maxValue)
{
    // The sum is made in size_t because 65535 + 1 does not fit the type of maxValue.
    const size_t count = size_t(maxValue) + 1;
    for (std::vector<std::uint16_t>* table : {&m_colour[0], &m_colour[1], &m_colour[2], &m_grey, &m_same}) table->resize(count);
    const float top = float(maxValue);
    // Each task fills its own entries, but map itself is called from several threads at once and
    // must allow that.
    tbb::parallel_for(tbb::blocked_range<size_t>(0, count), [&](const tbb::blocked_range<size_t>& samples) {
        for (size_t sample = samples.begin(); sample < samples.end(); ++sample) {
            // Every channel holds the sample: each is mapped by its own value alone.
            const float level = SampleLevel(unsigned(sample), top);
            float pixel[4] = {level, level, level, 1.0f};
            map(pixel);
            for (size_t c = 0; c < 3; ++c) m_colour[c][sample] = std::uint16_t(QuantiseLevel(pixel[c], top));
            m_grey[sample] = std::uint16_t(QuantiseLevel(Luma(pixel), top));
            m_same[sample] = std::uint16_t(sample);
        }
    });
    // For 16-bit tables the byte copies stay zero; Map does not read them then.
    if (maxValue == 255)
        for (size_t sample = 0; sample < 256; ++sample) {
            for (size_t c = 0; c < 3; ++c) m_colour8[c][sample] = BYTE(m_colour[c][sample]);
            m_grey8[sample] = BYTE(m_grey[sample]);
            m_same8[sample] = BYTE(sample);
        }
}

namespace {

// Maps count pixels of kChannels 8-bit samples, each sample through its channel's table.
template <int kChannels>
void MapRow8(const BYTE* from, BYTE* to, int count, const BYTE* const* tables)
{
    // Writes through a byte pointer may alias the table list; local copies spare the compiler from
    // reloading the pointers for every sample.
    const BYTE* t[kChannels];
    for (int c = 0; c < kChannels; ++c) t[c] = tables[c];
    for (int x = 0; x < count; ++x, from += kChannels, to += kChannels)
        for (int c = 0; c < kChannels; ++c) to[c] = t[c][from[c]];
}

void MapRow8(const BYTE* from, BYTE* to, int count, int channels, const BYTE* const* tables)
{
    // Turns the channel count into a compile-time constant for the common cases, so the inner loop
    // can be unrolled; other counts take the plain loop.
    switch (channels) {
    case 1: return MapRow8<1>(from, to, count, tables);
    case 2: return MapRow8<2>(from, to, count, tables);
    case 3: return MapRow8<3>(from, to, count, tables);
    case 4: return MapRow8<4>(from, to, count, tables);
    default:
        for (int x = 0; x < count * channels; x += channels)
            for (int c = 0; c < channels; ++c) to[x + c] = tables[c][from[x + c]];
    }
}

} // namespace

bool CSampleTables::MapsColourOrder(const Kernel::CBaseBitmap& bitmap)
{
    const int order = bitmap.GetColourOrder();
    // In an ink order the first three channels would wrongly take the red, green and blue tables.
    return order != Kernel::ColourOrder::CMYK && order != Kernel::ColourOrder::KYMC;
}

void CSampleTables::Map(const Kernel::CBaseBitmap& input, Kernel::CBaseBitmap& output, const CRect& rect) const
{
    // Each sample of a pixel takes the table of its channel, as the float pictures read them.
    const Kernel::PixelLayout layout = output.GetLayout();
    const int channels = layout.channels;
    const bool grey = layout.ColourChannels() == 1 || output.GetColourOrder() == Kernel::ColourOrder::Grey ||
                      output.GetColourOrder() == Kernel::ColourOrder::GreyAlpha;
    const bool bgr = output.GetColourOrder() == Kernel::ColourOrder::BGR;
    // Starting from the identity table leaves alpha and channels past the third unchanged.
    std::vector<const std::uint16_t*> tables(size_t(channels), m_same.data());
    std::vector<const BYTE*> tables8(size_t(channels), m_same8.data());
    for (int i = 0; i < channels; ++i) {
        if (i == layout.alphaIndex) continue;
        if (grey) {
            tables[size_t(i)] = i == 0 ? m_grey.data() : m_same.data();
            tables8[size_t(i)] = i == 0 ? m_grey8.data() : m_same8.data();
        } else if (i < 3) {
            // In BGR order channel 0 takes table 2, blue, and channel 2 takes table 0, red; green
            // stays in the middle.
            tables[size_t(i)] = m_colour[size_t(bgr ? 2 - i : i)].data();
            tables8[size_t(i)] = m_colour8[size_t(bgr ? 2 - i : i)].data();
        }
    }
    const int samplesPerRow = rect.Width() * channels;
    // The rectangle is not clipped here, so it must lie inside both bitmaps. Input and output may
    // be the same because each sample is read before its own place is written and depends on no
    // other.
    tbb::parallel_for(tbb::blocked_range<int>(rect.top, rect.bottom), [&](const tbb::blocked_range<int>& rows) {
        for (int y = rows.begin(); y < rows.end(); ++y) {
            const BYTE* from = input.GetBits(CPoint(rect.left, y));
            BYTE* to = output.GetBits(CPoint(rect.left, y));
            // The tables' depth picks the loop, not the bitmap's.
            if (m_maxValue == 255) {
                MapRow8(from, to, rect.Width(), channels, tables8.data());
                continue;
            }
            for (int at = 0; at < samplesPerRow; at += channels)
                for (int c = 0; c < channels; ++c) {
                    std::uint16_t sample;
                    // Copying through memcpy asks for no alignment, and any 16-bit value is a
                    // valid index into the 65536 entries.
                    std::memcpy(&sample, from + 2 * (at + c), 2);
                    sample = tables[size_t(c)][sample];
                    std::memcpy(to + 2 * (at + c), &sample, 2);
                }
        }
    });
}
