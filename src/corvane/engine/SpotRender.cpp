#include "src/corvane/engine/SpotModel.h"

#include "platform/kernel/BaseBitmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace OndixCorvane {

namespace {

constexpr int kMaxChannels = 5;
// How far beyond the circle the ring reaches whose mean colour a heal takes.
constexpr int kRingWidth = 2;
// The soft edge: the outer part of the radius over which a repair fades out.
constexpr double kEdgeShare = 0.25;

template <typename Sample>
class SpotPainter {
public:
    SpotPainter(Kernel::CBaseBitmap& target, const Kernel::CBaseBitmap& source)
        : m_target(target), m_source(source), m_channels(target.GetBytesPerPixel() / int(sizeof(Sample)))
    {
    }

    void Paint(const SpotElement& spot)
    {
        // A heal moves the source's colours by the difference of the two rings' means.
        std::array<double, kMaxChannels> shift{};
        if (spot.type == SpotHeal) {
            const std::array<double, kMaxChannels> around = RingMean(spot.target, spot.radius);
            const std::array<double, kMaxChannels> taken = RingMean(spot.source, spot.radius);
            for (size_t c = 0; c < shift.size(); ++c) shift[c] = around[c] - taken[c];
        }
        const CSize offset = spot.source - spot.target;
        const double edge = std::max(1.0, spot.radius * kEdgeShare);
        const double maximum = double((1 << (8 * sizeof(Sample))) - 1);
        const CRect area = spot.TargetRect() & m_target.GetBounds();
        for (int y = area.top; y < area.bottom; ++y) {
            Sample* row = reinterpret_cast<Sample*>(m_target.GetRow(y));
            for (int x = area.left; x < area.right; ++x) {
                const double distance = std::hypot(x + 0.5 - spot.target.x, y + 0.5 - spot.target.y);
                const double weight = std::clamp((spot.radius - distance) / edge, 0.0, 1.0) * spot.opacity / 100.0;
                const CPoint from(x + offset.cx, y + offset.cy);
                if (weight <= 0.0 || !m_source.GetBounds().PtInRect(from)) continue;
                const Sample* taken = reinterpret_cast<const Sample*>(m_source.GetRow(from.y)) + from.x * m_channels;
                Sample* pixel = row + x * m_channels;
                for (int c = 0; c < m_channels; ++c) {
                    const double wanted = std::clamp(taken[c] + shift[size_t(c)], 0.0, maximum);
                    pixel[c] = Sample(std::lround(pixel[c] + (wanted - pixel[c]) * weight));
                }
            }
        }
    }

private:
    // The mean of each channel over the source pixels of the ring just outside the circle.
    std::array<double, kMaxChannels> RingMean(CPoint centre, int radius) const
    {
        std::array<double, kMaxChannels> sum{};
        int count = 0;
        const int reach = radius + kRingWidth;
        const CRect area = CRect(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach) & m_source.GetBounds();
        for (int y = area.top; y < area.bottom; ++y) {
            const Sample* row = reinterpret_cast<const Sample*>(m_source.GetRow(y));
            for (int x = area.left; x < area.right; ++x) {
                const double distance = std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y);
                if (distance < radius || distance >= reach) continue;
                for (int c = 0; c < m_channels; ++c) sum[size_t(c)] += row[x * m_channels + c];
                ++count;
            }
        }
        if (count > 0)
            for (double& value : sum) value /= count;
        return sum;
    }

    Kernel::CBaseBitmap& m_target;
    const Kernel::CBaseBitmap& m_source;
    int m_channels;
};

template <typename Sample>
void PaintAll(const std::vector<SpotElement>& spots, Kernel::CBaseBitmap& target, const Kernel::CBaseBitmap& source)
{
    SpotPainter<Sample> painter(target, source);
    for (const SpotElement& spot : spots) painter.Paint(spot);
}

} // namespace

bool Spot::Apply(Kernel::CBaseBitmap& target, const Kernel::CBaseBitmap& source) const
{
    const Kernel::PixelLayout layout = target.GetLayout();
    if (!layout.IsValid() || layout.channels > kMaxChannels || target.GetColourOrder() != source.GetColourOrder() ||
        target.GetBitsPerPixel() != source.GetBitsPerPixel() || target.GetSize() != source.GetSize())
        return false;
    if (layout.bitsPerChannel == 8) PaintAll<std::uint8_t>(m_spots, target, source);
    else PaintAll<std::uint16_t>(m_spots, target, source);
    return true;
}

} // namespace OndixCorvane
