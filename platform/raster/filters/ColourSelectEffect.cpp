#include "platform/raster/filters/ColourSpace.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/PictureEffect.h"
#include "platform/raster/filters/PictureKernels.h"

#include <algorithm>
#include <cmath>

std::unique_ptr<CEffectFilter> CSOParams::CreateFilter() const
{
    // A pixel keeps its colour where no channel lies further than the tolerance from the chosen
    // colour's; elsewhere it becomes its Rec. 601 grey. A soft edge of a quarter of the
    // tolerance (at least one level) blends the two so that the boundary does not band.
    const std::array<float, 3> chosen = UnpackRgb(m_colour);
    const float tolerance = float(std::clamp(m_tolerance, 0, 255)) / 255.0f;
    const float soft = std::max(tolerance / 4, 1.0f / 255.0f);
    return PictureEffectFor(*this, 0, false, [=](const CPictureJob& job) {
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const float* in = job.in.At(x, y);
                float* out = job.out.At(x, y);
                float distance = 0;
                for (int c = 0; c < 3; ++c) distance = std::max(distance, std::abs(in[c] - chosen[size_t(c)]));
                const float keep = std::clamp((tolerance + soft - distance) / soft, 0.0f, 1.0f);
                const float grey = 0.299f * in[0] + 0.587f * in[1] + 0.114f * in[2];
                for (int c = 0; c < 3; ++c) out[c] = grey + (in[c] - grey) * keep;
                out[3] = in[3];
            }
        });
    });
}
