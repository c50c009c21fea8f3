#pragma once
// CHistogramStatistics: the read-outs of the Histogram tab's statistics panel for one
// histogram of 256 levels: mean, median, standard deviation and pixel count of the whole, and
// level, count and share of the level or range under the pointer.
#include <array>
#include <string>

class CHistogramStatistics {
public:
    // The channels the tab shows; RGB and all colours add three samples of every pixel.
    enum Channel { kRed = 0, kGreen = 1, kBlue = 2, kAllColours = 3, kRGB = 4, kLuminance = 5 };
    using Bins = std::array<unsigned, 256>;

    struct Texts {
        std::string mean, median, stdDev, pixels, level, count, percent;
        bool operator==(const Texts&) const = default;
    };

    // New counts: the whole's read-outs are computed, the level read-outs emptied.
    void Update(const Bins& bins, int channel);
    // The read-outs for one level (first == last), a range, or none (first == -1); levels
    // outside 0 to 255 change nothing.
    void ShowLevels(int first, int last);
    // The pointer left the graph.
    void ClearLevels() { ShowLevels(-1, -1); }

    const Texts& GetTexts() const { return m_texts; }
    unsigned long long GetTotal() const { return m_total; }

private:
    int m_channel = kAllColours;
    Bins m_bins{};
    unsigned long long m_total = 0;
    Texts m_texts;
};
