// The depth-of-field lens blur: each pixel is the mean of the aperture's shape scaled to its
// own blur radius, bright pixels above the threshold weighing more so that highlights bloom.
#include "platform/raster/filters/ApertureOutline.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/PictureEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// How much of the full blur a pixel gets: 0 sharp to 1, by the focus type, for points in
// pixels of the frame.
class DofFocus {
public:
    // The fractions of the frame become pixels here: a centre of 0.5 in a frame starting at 100
    // and 400 wide lands at 300. Axis A's end is kept as a vector from the centre, axis B's only
    // as a length.
    DofFocus(const CDepthOfFieldParams& p, const CRect& frame)
        : m_type(p.m_type), m_distance(p.m_distance), m_t(p.m_inner),
          m_cx(frame.left + p.m_centreX * frame.Width()), m_cy(frame.top + p.m_centreY * frame.Height()),
          m_ax(frame.left + p.m_axisAX * frame.Width() - m_cx), m_ay(frame.top + p.m_axisAY * frame.Height() - m_cy),
          m_lengthB(std::hypot(frame.left + p.m_axisBX * frame.Width() - m_cx, frame.top + p.m_axisBY * frame.Height() - m_cy))
    {
    }

    // Linear and radial places become a depth for FromDepth, tilt-shift and elliptical ones a
    // ratio for Ramp. All four give full blur when an axis they would divide by has no length.
    double Amount(double x, double y) const
    {
        using P = CDepthOfFieldParams;
        const double px = x - m_cx, py = y - m_cy;
        const double lengthA2 = m_ax * m_ax + m_ay * m_ay;
        switch (m_type) {
        case P::Linear:
            if (lengthA2 == 0) return 1;
            // Dividing the dot product by the squared length gives the fraction along axis A: for
            // an axis of (100, 0), px = 50 gives 5000 / 10000 = 0.5.
            return FromDepth(std::clamp((px * m_ax + py * m_ay) / lengthA2, 0.0, 1.0));
        case P::Radial:
            if (lengthA2 == 0) return 1;
            return FromDepth(std::min(std::hypot(px, py) / std::sqrt(lengthA2), 1.0));
        case P::LayerMask: return FromDepth(1.0);
        case P::TiltShift:
            if (lengthA2 == 0) return 1;
            return Ramp(std::fabs(px * m_ax + py * m_ay) / lengthA2);
        case P::Elliptical: {
            if (lengthA2 == 0 || m_lengthB == 0) return 1;
            const double lengthA = std::sqrt(lengthA2);
            const double along = (px * m_ax + py * m_ay) / lengthA2;
            // The cross product over A's length is the distance from A's line in pixels, so the
            // ellipse's second axis is taken as perpendicular to A whatever B's direction.
            const double across = (py * m_ax - px * m_ay) / lengthA / m_lengthB;
            return Ramp(std::hypot(along, across));
        }
        default: return 1;
        }
    }

private:
    // The depth (0 to 1 of the gradient) against the focus distance.
    double FromDepth(double depth) const { return std::fabs(depth * 255 - m_distance) / 255; }
    // Sharp inside the inner ratio, full blur from the outer shape on.
    double Ramp(double u) const
    {
        if (u <= m_t) return 0;
        // An inner ratio of 0.5 puts u = 0.75 at half blur. A ratio of 1 or more would divide by
        // zero or less, so it steps straight to full.
        return m_t >= 1 ? 1 : std::min((u - m_t) / (1 - m_t), 1.0);
    }

    int m_type;
    int m_distance;
    double m_t;
    double m_cx, m_cy, m_ax, m_ay, m_lengthB;
};

struct DofOffset {
    int dx, dy;
    float scale; // the smallest blur radius whose aperture holds the offset
};

// The offsets of the aperture up to the radius, in the order of their scale.
std::vector<DofOffset> DofKernel(const CDepthOfFieldParams& p, int radius)
{
    const std::vector<AperturePoint> outline =
        ApertureOutline::Build(1.0, p.m_bladeCount, p.m_bladeCurvature, p.m_apertureAngle * std::numbers::pi / 180);
    // The centre has no direction to measure a reach in, so it is added by hand. Its scale of 0
    // sorts it first, and every pixel's sum holds at least itself.
    std::vector<DofOffset> kernel{{0, 0, 0.0f}};
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            if (dx == 0 && dy == 0) continue;
            const double reach = ApertureOutline::Reach(outline, dx, dy);
            if (reach <= 0) continue;
            // Offset (3, 4) is 5 pixels out; where the unit outline reaches 0.8 in that direction,
            // the aperture must grow to 5 / 0.8 = 6.25 to hold it.
            const double scale = std::hypot(dx, dy) / reach;
            if (scale <= radius + 0.5) kernel.push_back({dx, dy, float(scale)});
        }
    // CreateFilter's loop stops at the first offset that is too large, so the order must be
    // ascending.
    std::stable_sort(kernel.begin(), kernel.end(), [](const DofOffset& a, const DofOffset& b) { return a.scale < b.scale; });
    return kernel;
}

} // namespace

std::unique_ptr<CEffectFilter> CDepthOfFieldParams::CreateFilter() const
{
    const int radius = std::max(m_radius, 0);
    // The lambda holds its own copy, so it does not depend on this object's lifetime.
    const CDepthOfFieldParams params = *this;
    return PictureEffectFor(*this, radius, true, [params, radius](const CPictureJob& job) {
        const std::vector<DofOffset> kernel = DofKernel(params, radius);
        const DofFocus focus(params, job.frame);
        const float threshold = float(params.m_threshold) / 255.0f;
        const float boost = float(params.m_brightness) / 100.0f * 8.0f;
        const float saturation = float(params.m_saturation) / 100.0f;
        const float kept = float(params.m_clarity) / 200.0f;
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const int bx = job.target.left + x, by = job.target.top + y;
                // Half a pixel is added to measure the focus at the pixel's centre.
                const float amount = float(focus.Amount(bx + 0.5, by + 0.5));
                const float r = float(radius) * amount;
                float sum[4] = {}, weights = 0;
                for (const DofOffset& offset : kernel) {
                    // With a reach of 1 and an amount of 0 the limit is 0.5, below the nearest
                    // neighbour's scale of 1, so only the centre counts.
                    if (offset.scale > r + 0.5f && offset.scale > 0) break;
                    const float* p = job.InAt(bx + offset.dx, by + offset.dy);
                    const float alpha = p[3] > 0 ? p[3] : 1.0f;
                    // Brightness is judged with alpha divided out. With a threshold of 0.8, a luma
                    // of 0.9 gives 0.5, and a boost of 8 then weighs the sample 5. A threshold of
                    // 1 turns the bloom off instead of dividing by zero.
                    const float excess = threshold < 1 ? std::max(0.0f, Luma(p) / alpha - threshold) / (1 - threshold) : 0;
                    const float w = 1 + boost * excess;
                    for (int c = 0; c < 4; ++c) sum[c] += w * p[c];
                    weights += w;
                }
                float* out = job.out.At(x, y);
                const float* original = job.InAt(bx, by);
                for (int c = 0; c < 4; ++c) out[c] = sum[c] / weights;
                // The stretch fades with the blur, so sharp areas keep their saturation. Grey is
                // taken before the loop overwrites the channels it comes from.
                const float grey = Luma(out), stretch = 1 + saturation * amount;
                // Part of the unblurred difference is mixed back, half of it at a clarity of 100.
                // The upper bound is the blurred alpha, as the colours are premultiplied.
                for (int c = 0; c < 3; ++c)
                    out[c] = std::clamp(grey + (out[c] - grey) * stretch + kept * (original[c] - out[c]), 0.0f, out[3]);
            }
        });
    });
}
