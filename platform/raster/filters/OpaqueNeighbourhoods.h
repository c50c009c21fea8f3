#pragma once
// Which pixels of a band of a blur's rows have a wholly opaque neighbourhood (r rows and
// columns each way, beyond the picture's edges as the job pads them): those the fixed-point
// blur makes, the others the float blur.
#include "platform/raster/filters/BlurJob.h"

#include <cstdint>

class COpaqueNeighbourhoods {
public:
    COpaqueNeighbourhoods(const CBlurJob& job, int r) : m_job(job), m_r(r) {}

    // Rows [top, bottom) of need: fills Row() for them, and the columns each kind spans.
    void Find(int top, int bottom);

    // 1 for each pixel of row y of need (in Find's band) whose neighbourhood is opaque.
    const std::uint8_t* Row(int y) const { return m_marks + std::ptrdiff_t(y - m_top) * m_job.need.Width(); }
    // The columns of need, [left, right), that hold the band's pixels of each kind; empty when
    // there are none.
    int opaqueLeft = 0, opaqueRight = 0;
    int otherLeft = 0, otherRight = 0;

private:
    // For each pixel of need, 1 where the pixels of its reach along source row y are opaque;
    // answers whether any is.
    bool Reaches(int y, std::uint8_t* out) const;

    const CBlurJob& m_job;
    const int m_r;
    int m_top = 0;
    std::uint8_t* m_marks = nullptr;
};
