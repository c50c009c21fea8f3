#pragma once
// Scratch rows of the blends, kept per thread and reused: once a thread's rows are as wide as
// the work, blending allocates nothing more, whatever the number of tasks and rows. A blend
// that runs inside another on the same thread (a row source that blends) leases rows of its
// own, so the two never share.
#include "platform/raster/BlendPixel.h"

#include <vector>

class CBlendScratch {
public:
    // Leases the calling thread's next free set of rows, each at least width long.
    explicit CBlendScratch(int width);
    ~CBlendScratch();
    CBlendScratch(const CBlendScratch&) = delete;
    CBlendScratch& operator=(const CBlendScratch&) = delete;

    BlendPixel* Source() { return m_rows.source.data(); }
    BlendPixel* Blended() { return m_rows.blended.data(); }
    float* Coverage() { return m_rows.coverage.data(); }

    struct Rows {
        std::vector<BlendPixel> source, blended;
        std::vector<float> coverage;
    };

private:
    Rows& m_rows;
};
