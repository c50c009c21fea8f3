#include "platform/raster/filters/OpaqueNeighbourhoods.h"

#include <algorithm>

namespace {

struct NeighbourhoodScratch {
    CBlurScratch<std::uint8_t> marks;   // the band's answer
    CBlurScratch<std::uint8_t> reach;   // one source row's reaches
    CBlurScratch<std::uint16_t> height; // per column: how many rows up to this one had an opaque reach, up to 2r + 1
};

} // namespace

bool COpaqueNeighbourhoods::Reaches(int y, std::uint8_t* out) const
{
    const int width = m_job.need.Width(), span = 2 * m_r + 1, first = m_job.need.left - m_r;
    const int length = width + 2 * m_r; // the columns the reaches read, from first
    if (y < 0 || y >= m_job.height) {
        if (!m_job.extend) return false;
        y = std::clamp(y, 0, m_job.height - 1);
    }
    const BYTE* row = m_job.SourcePixel(0, y);
    const auto opaque = [&](int i) {
        int x = first + i;
        if (x < 0 || x >= m_job.width) {
            if (!m_job.extend) return false;
            x = std::clamp(x, 0, m_job.width - 1);
        }
        return row[4 * std::ptrdiff_t(x) + 3] == 255;
    };
    // Runs of at least span opaque pixels, found by testing the last pixel of each window
    // first: a translucent pixel there skips the whole window.
    bool any = false;
    std::fill(out, out + width, std::uint8_t(0));
    for (int start = 0; start + span <= length;) {
        int k = start + span - 1;
        while (k >= start && opaque(k)) --k;
        if (k >= start) {
            start = k + 1;
            continue;
        }
        int end = start + span;
        while (end < length && opaque(end)) ++end;
        // Pixel i of need reaches over [i, i + span) of the line.
        std::fill(out + start, out + end - span + 1, std::uint8_t(1));
        any = true;
        start = end + 1;
    }
    return any;
}

void COpaqueNeighbourhoods::Find(int top, int bottom)
{
    static thread_local NeighbourhoodScratch scratch;
    const int width = m_job.need.Width(), span = 2 * m_r + 1;
    m_top = top;
    m_marks = scratch.marks.Reserve(size_t(width) * size_t(bottom - top));
    std::uint8_t* reach = scratch.reach.Reserve(size_t(width));
    std::uint16_t* height = scratch.height.Reserve(size_t(width));
    std::fill(height, height + width, std::uint16_t(0));
    bool heights = false; // whether any height is above 0
    opaqueLeft = otherLeft = width;
    opaqueRight = otherRight = 0;
    for (int y = top - m_r; y < bottom + m_r; ++y) {
        if (Reaches(y, reach)) {
            for (int x = 0; x < width; ++x)
                height[x] = reach[x] ? std::uint16_t(std::min(height[x] + 1, span)) : std::uint16_t(0);
            heights = true;
        } else if (heights) {
            std::fill(height, height + width, std::uint16_t(0));
            heights = false;
        }
        const int out = y - m_r; // the row of need whose neighbourhood ends at source row y
        if (out < top) continue;
        std::uint8_t* marks = m_marks + std::ptrdiff_t(out - top) * width;
        if (!heights) {
            std::fill(marks, marks + width, std::uint8_t(0));
            otherLeft = 0;
            otherRight = width;
            continue;
        }
        for (int x = 0; x < width; ++x) marks[x] = height[x] >= span;
        const std::uint8_t* firstOpaque = std::find(marks, marks + width, 1);
        if (firstOpaque == marks + width) {
            otherLeft = 0;
            otherRight = width;
            continue;
        }
        const int lastOpaque = width - 1 - int(std::find(std::reverse_iterator(marks + width), std::reverse_iterator(marks), 1) -
                                               std::reverse_iterator(marks + width));
        opaqueLeft = std::min(opaqueLeft, int(firstOpaque - marks));
        opaqueRight = std::max(opaqueRight, lastOpaque + 1);
        const int firstOther = int(std::find(marks, marks + width, 0) - marks);
        if (firstOther == width) continue;
        const int lastOther = width - 1 - int(std::find(std::reverse_iterator(marks + width), std::reverse_iterator(marks), 0) -
                                              std::reverse_iterator(marks + width));
        otherLeft = std::min(otherLeft, firstOther);
        otherRight = std::max(otherRight, lastOther + 1);
    }
}
