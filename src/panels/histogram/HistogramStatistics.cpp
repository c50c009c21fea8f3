/*
 * Turns the 256 level counts into the texts of the statistics display. Update stores the bins,
 * their total and the whole-histogram figures, and clears the texts for picked levels. ShowLevels
 * then fills those in from the stored bins, so it has to follow the Update for the histogram on
 * show.
 */
#include "src/panels/histogram/HistogramStatistics.h"

#include <cmath>
#include <cstdio>
#include <numeric>

namespace {

template <class... Args>
std::string HistogramFormat(const char* format, Args... args)
{
    // snprintf cuts a longer text to 63 characters and its terminator.
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

bool IsHistogramLevel(int level) { return level >= 0 && level <= 255; }

} // namespace

void CHistogramStatistics::Update(const Bins& bins, int channel)
{
    m_channel = channel;
    m_bins = bins;
    m_total = std::accumulate(bins.begin(), bins.end(), 0ull);
    m_texts = {};
    // An empty histogram leaves the texts blank and avoids dividing by zero below.
    if (m_total < 1) return;
    double sum = 0;
    for (int level = 0; level < 256; ++level) sum += double(level) * bins[level];
    const double mean = sum / double(m_total);
    // With 3 samples at level 100 and 1 at 200, the mean is 125, the squares sum to 7500 and the
    // deviation is the root of 1875, 43.30. The median is 100.
    double squares = 0;
    for (int level = 0; level < 256; ++level) squares += bins[level] * (level - mean) * (level - mean);
    // The lowest level at which the running count reaches half the total, rounded up.
    const unsigned long long half = (m_total + 1) / 2;
    unsigned long long running = 0;
    int median = 0;
    while ((running += bins[median]) < half) ++median;
    // RGB and all colours count every pixel once for each of its three samples.
    const bool threeSamples = channel == kRGB || channel == kAllColours;
    m_texts.mean = HistogramFormat("%.2f", mean);
    m_texts.median = HistogramFormat("%i", median);
    m_texts.stdDev = HistogramFormat("%.2f", std::sqrt(squares / double(m_total)));
    m_texts.pixels = HistogramFormat("%llu", threeSamples ? m_total / 3 : m_total);
    m_texts.percent = "100";
}

void CHistogramStatistics::ShowLevels(int first, int last)
{
    if (first == -1) {
        m_texts.level.clear();
        m_texts.count.clear();
        m_texts.percent = "100";
        return;
    }
    // A level outside 0 to 255 leaves the previous texts standing.
    if (!IsHistogramLevel(first) || !IsHistogramLevel(last)) return;
    if (first == last) {
        m_texts.level = HistogramFormat("%i", first);
        m_texts.count = HistogramFormat("%u", m_bins[first]);
        m_texts.percent = "100";
        return;
    }
    m_texts.level = HistogramFormat("%i...%i", first, last);
    if (m_total == 0) return;
    // The ends may come in either order, and both are counted, hence the + 1 on the exclusive end.
    const int low = std::min(first, last), high = std::max(first, last);
    const unsigned long long count = std::accumulate(m_bins.begin() + low, m_bins.begin() + high + 1, 0ull);
    m_texts.count = HistogramFormat("%llu", count);
    m_texts.percent = HistogramFormat("%.2f", double(float(count) * 100.0f / float(m_total)));
}
