/*
 * Moves points from the front of a live wire, which the caller passes in and keeps, into a fixed
 * path. Update compares samples of successive wires and hands over the part that has settled,
 * while CommitAll hands over everything and starts sampling afresh. Both place anchors through
 * AddAnchorAtEnd, as rising indices into the point list. The point and anchor lists begin with the
 * start point and never become empty, which the calls to back() rely on.
 */
#include "src/smartselect/MagneticPath.h"

#include "platform/ui/view/DC.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {
constexpr LONG kSamePlace = 2;
constexpr int kAnchorRadius = 3;

bool MpSamePlace(CPoint a, CPoint b) { return std::abs(a.x - b.x) < kSamePlace && std::abs(a.y - b.y) < kSamePlace; }
} // namespace

MagneticPath::MagneticPath(CPoint start, int frequency, int threshold)
    : m_frequency(std::max(0, frequency)), m_threshold(threshold), m_points{start}, m_anchors{0}
{
}

int MagneticPath::Update(std::list<CPoint>& liveWire)
{
    const int n = m_frequency;
    // The test for zero comes first because n is the divisor of every modulo below.
    if (n == 0 || int(liveWire.size()) <= n + 1) return 0;
    if (!m_sampled) {
        m_samples.clear();
        m_counts.clear();
        int index = 0;
        for (CPoint point : liveWire)
            if (++index % n == 0) {
                m_samples.push_back(point);
                m_counts.push_back(0);
            }
        m_sampled = true;
        return 0;
    }
    size_t sample = 0;
    int index = 0;
    for (CPoint point : liveWire) {
        if (++index % n != 0) continue;
        if (sample < m_samples.size()) {
            if (MpSamePlace(m_samples[sample], point)) {
                ++m_counts[sample];
            } else {
                m_samples[sample] = point;
                m_counts[sample] = 0;
            }
        } else {
            // A new sample ends this update's sampling.
            m_samples.push_back(point);
            m_counts.push_back(0);
            ++sample;
            break;
        }
        ++sample;
    }
    // A wire that has become shorter leaves old samples beyond its end; they are dropped so that
    // none of them can be picked as stable.
    m_samples.resize(sample);
    m_counts.resize(sample);

    // The search runs from the far end, so points before the stable sample move too, even where
    // their own counts are still low. With n = 5 and stable = 1, ten points move and anchors fall
    // on the fifth and the tenth.
    int stable = -1;
    for (int i = int(m_counts.size()) - 1; i >= 0; --i)
        if (m_counts[size_t(i)] >= m_threshold) {
            stable = i;
            break;
        }
    if (stable < 0) return 0;
    const int moved = std::min(int(liveWire.size()), (stable + 1) * n);
    for (int i = 1; i <= moved; ++i) {
        m_points.push_back(liveWire.front());
        liveWire.pop_front();
        if (i % n == 0) AddAnchorAtEnd();
    }
    m_samples.erase(m_samples.begin(), m_samples.begin() + stable);
    m_counts.erase(m_counts.begin(), m_counts.begin() + stable);
    return moved;
}

void MagneticPath::CommitAll(std::list<CPoint>& liveWire)
{
    int moved = 0;
    while (!liveWire.empty()) {
        m_points.push_back(liveWire.front());
        liveWire.pop_front();
        ++moved;
        if (m_frequency > 0 && moved % m_frequency == 0) AddAnchorAtEnd();
    }
    // Anchors a remainder shorter than the frequency; when the loop has just anchored the last
    // point, the call adds nothing.
    if (moved > 0) AddAnchorAtEnd();
    m_samples.clear();
    m_counts.clear();
    m_sampled = false;
}

void MagneticPath::AddAnchorAtEnd()
{
    const int last = int(m_points.size()) - 1;
    if (m_anchors.back() != last) m_anchors.push_back(last);
}

void MagneticPath::RemoveLastAnchor()
{
    if (m_anchors.size() < 2) return;
    m_anchors.pop_back();
    // With anchors 0, 5 and 10, dropping the last one leaves six points, 0 to 5, so the path ends
    // exactly on an anchor again.
    m_points.resize(size_t(m_anchors.back()) + 1);
    std::fill(m_counts.begin(), m_counts.end(), 0);
}

void MagneticPath::GetPoints(std::vector<CPoint>& points) const { points.insert(points.end(), m_points.begin(), m_points.end()); }

void MagneticPath::Draw(const std::function<CPoint(CPoint)>& docToView, CDC* dc, int k) const
{
    if (!dc) return;
    // With 12 points and k = 5 drawing starts at index 7; a k larger than the path draws all of
    // it.
    const int first = k <= 0 ? 0 : std::max(0, int(m_points.size()) - k);
    const CPoint start = docToView(m_points[size_t(first)]);
    dc->MoveTo(start.x, start.y);
    for (size_t i = size_t(first) + 1; i < m_points.size(); ++i) {
        const CPoint p = docToView(m_points[i]);
        dc->LineTo(p.x, p.y);
    }
    for (int anchor : m_anchors)
        if (anchor >= first) {
            const CPoint p = docToView(m_points[size_t(anchor)]);
            dc->EllipseOutline(CRect(p.x - kAnchorRadius, p.y - kAnchorRadius, p.x + kAnchorRadius, p.y + kAnchorRadius));
        }
}
