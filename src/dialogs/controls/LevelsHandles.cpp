/*
 * Converts between pixels and values for two sliders and decides which handle, marker or span a
 * drag may move. Nothing here draws or notifies: a window converts the pointer column to a value,
 * asks for a hit, then passes the new value or delta to a drag method. The pixel conversions give
 * no result when the range or width leaves nothing to divide by. For the circular range,
 * comparisons run on values rotated so that A is 0, while the stored markers stay unrotated.
 */
#include "src/dialogs/controls/LevelsHandles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void CLevelsHandles::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

std::optional<int> CLevelsHandles::ValueToPixel(int value, int clientWidth) const
{
    const int span = m_maximum - m_minimum, inner = clientWidth - 1 - 2 * m_halfWidth;
    if (span == 0 || inner <= 0) return std::nullopt;
    return m_halfWidth + int(std::lround(double(inner) / span * value));
}

// Columns in the half-width margins give values outside the range, which Drag clamps. With width
// 266 and half width 5, inner is 255, so over 0 to 255 column 5 gives 0 and column 2 gives -3.
std::optional<int> CLevelsHandles::PixelToValue(int x, int clientWidth) const
{
    const int span = m_maximum - m_minimum, inner = clientWidth - 1 - 2 * m_halfWidth;
    if (span == 0 || inner <= 0) return std::nullopt;
    return m_minimum + int(std::lround(double(span) / inner * (x - m_halfWidth)));
}

int CLevelsHandles::HitTest(int value) const
{
    int best = -1, bestDistance = 0;
    for (size_t i = 0; i < m_handles.size(); ++i) {
        const int distance = std::abs(value - m_handles[i].value);
        if (best < 0 || distance < bestDistance) {
            best = int(i);
            bestDistance = distance;
        }
    }
    return best;
}

// An index without a handle throws from at(). False for an unchanged value lets the caller skip
// the repaint and the notice.
bool CLevelsHandles::Drag(int index, int value)
{
    const int v = std::clamp(value, m_minimum, m_maximum);
    Handle& handle = m_handles.at(size_t(index));
    if (handle.value == v) return false;
    handle.value = v;
    return true;
}

void CRangeValues::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

// With range 0 to 360 and markers 300, 330, 20, 60 the result for 20 is 20 - 300 + 360 = 80, so
// the markers compare in order as 0, 30, 80, 120.
int CRangeValues::Rotate(int value) const
{
    int rotated = value - (Wraps() ? m_values[0] : 0);
    if (rotated < 0) rotated += m_maximum - m_minimum;
    return rotated;
}

std::optional<int> CRangeValues::ValueToPixel(int value, int width) const
{
    if (m_maximum == m_minimum || width <= 0) return std::nullopt;
    return int(std::lround(double(value - m_minimum) * width / (m_maximum - m_minimum)));
}

std::optional<int> CRangeValues::PixelToValue(int x, int width) const
{
    if (m_maximum == m_minimum || width <= 0) return std::nullopt;
    return m_minimum + int(std::lround(double(m_maximum - m_minimum) * x / width));
}

CRangeValues::Hover CRangeValues::HitTest(int value, int& index) const
{
    const int rotated = Rotate(value);
    // Markers are tried before spans, so a value within 2 of a marker takes the marker; of markers
    // close together the lowest index wins. On None the index keeps its old value.
    for (int i = 0; i < 4; ++i)
        if (std::abs(rotated - Rotate(m_values[size_t(i)])) <= 2) {
            index = i;
            return Hover::Marker;
        }
    for (int i = 0; i < 3; ++i)
        if (rotated > Rotate(m_values[size_t(i)]) && rotated < Rotate(m_values[size_t(i + 1)])) {
            index = i;
            return Hover::Span;
        }
    return Hover::None;
}

bool CRangeValues::DragMarker(int marker, int value)
{
    const auto& v = m_values;
    const int r = Rotate(value);
    bool inside = false;
    switch (marker) {
    case 0: inside = Wraps() ? (value < v[1] || value > v[3]) : (value > m_minimum && value < v[1]); break;
    // The bounds are strict, so a marker cannot land on its neighbour; a refused value leaves it
    // where it was. The test uses the rotated value, but the unrotated one is stored.
    case 1: inside = r > Rotate(v[0]) && r < Rotate(v[2]); break;
    case 2: inside = r > Rotate(v[1]) && r < Rotate(v[3]); break;
    case 3: inside = r > Rotate(v[2]) && r < m_maximum; break;
    default: break;
    }
    if (inside) m_values[size_t(marker)] = value;
    return inside;
}

// Corrects by one span at most, so the value may lie no more than one span outside. Over 0 to 360,
// 370 becomes 10 and -5 becomes 355, while 360 stays.
int CRangeValues::Wrap(int value) const
{
    const int span = m_maximum - m_minimum;
    if (value > m_maximum) value -= span;
    if (value < m_minimum) value += span;
    return value;
}

void CRangeValues::DragSpan(int span, int delta)
{
    const int a = Rotate(m_values[0]), b = Rotate(m_values[1]), c = Rotate(m_values[2]), d = Rotate(m_values[3]);
    std::array<bool, 4> moves{};
    // A fall-off moves only if its inner marker stays short of the core's other end and D remains
    // less than the maximum ahead of A. With 300, 330, 20, 60 and delta 40, B's 30 + 40 is below
    // C's 80, so A becomes 340 and B wraps to 10.
    if (span == 0 && b + delta < c && d - a - delta < m_maximum) moves = {true, true, false, false};
    // All four markers shift alike, so their gaps cannot change and no limit is needed.
    if (span == 1) moves = {true, true, true, true};
    if (span == 2 && c + delta > b && d + delta - a < m_maximum) moves = {false, false, true, true};
    for (size_t i = 0; i < 4; ++i)
        if (moves[i]) m_values[i] = Wrap(m_values[i] + delta);
}
