/*
 * Computes where a tablet control's picture, rows and touch indicator go and takes over the
 * tablet's state. Init and AddFunction come first, then Layout, which sets m_bounds; the label
 * rectangle, the ring's pointer and the strip's marker are measured from those bounds. UpdateState
 * copies the record with the control's index and tells the caller whether to redraw. Ring and
 * strip share their layout, state and range handling in CTabletControlTouchBase.
 */
#include "src/dialogs/pressurestudio/TabletControlDisplay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void CTabletControl::Init(int index, const QImage& active, const QImage& normal)
{
    // The bounds stay empty until the next Layout. Rows added earlier are kept.
    m_bounds.SetRectEmpty();
    m_index = index;
    m_active = active;
    m_normal = normal;
}

CSize CTabletControl::PictureSize(const CRect& available) const
{
    // Without a picture the width is 0, so the rows move left to just the gap.
    return m_active.isNull() ? CSize(0, available.Height()) : CSize(m_active.width(), m_active.height());
}

CRect CTabletControlExpKey::Layout(const CRect& available)
{
    // A key without a row uses no height, so whatever is laid out below it can start at the same
    // top.
    if (m_rows.empty()) return CRect(available.left, available.top, available.right, available.top);
    CTabletFunction& row = m_rows.front();
    row.SetRow(CRect(available.left, available.top, available.right, available.top + 20));
    m_bounds = row.GetRow();
    return m_bounds;
}

bool CTabletControlExpKey::UpdateState(const TabletDeviceState& tablet)
{
    // The record may hold fewer keys than the page shows; such a control keeps its state and
    // reports no change.
    if (m_index < 0 || size_t(m_index) >= tablet.expressKeys.size() || m_rows.empty()) return false;
    const bool pressed = tablet.expressKeys[size_t(m_index)].pressed;
    const bool changed = m_rows.front().IsActive() != pressed;
    m_rows.front().SetActive(pressed);
    return changed;
}

CRect CTabletControlExpKey::GetLabelRect() const
{
    return CRect(m_bounds.left, m_bounds.top, m_bounds.left + 60, m_bounds.bottom);
}

CRect CTabletControlTouchBase::LayoutRows(const CRect& available, int rowOffset, int rowHeight, int gap)
{
    const CSize picture = PictureSize(available);
    int top = available.top + rowOffset;
    for (CTabletFunction& row : m_rows) {
        row.SetRow(CRect(available.left + picture.cx + gap, top, available.right, top + rowHeight));
        top += rowHeight;
    }
    // The control is as tall as the picture or the rows, whichever reaches lower, within the
    // available bottom. From top 0 with a picture 60 high, four rows of 24 end at 96 and set the
    // bottom to 96; two rows end at 48 and the picture's 60 counts.
    const int lastRowBottom = m_rows.empty() ? available.top : m_rows.back().GetRow().bottom;
    m_bounds = CRect(available.left, available.top, available.right,
                     std::min(available.bottom, std::max(available.top + picture.cy, lastRowBottom)));
    return m_bounds;
}

CRect CTabletControlTouchBase::GetLabelRect() const
{
    CRect label = m_bounds;
    // Stops where the rows begin, so a redraw for a moved finger leaves the captions and lists
    // alone.
    if (!m_rows.empty()) label.right = std::min(label.right, m_rows.front().GetRow().left);
    return label;
}

CRect CTabletControlTouchBase::PictureRect() const
{
    return CRect(m_bounds.TopLeft(), CSize(m_active.width(), m_active.height()));
}

bool CTabletControlTouchBase::GetFraction(double& fraction) const
{
    // An empty range has no place for the finger: nothing is pointed at.
    if (m_maximum == m_minimum) return false;
    // In a range of 1 to 5, position 2 gives 0.25. The result is not clamped: a position outside
    // the range gives a value below 0 or above 1.
    fraction = double(m_position - m_minimum) / double(m_maximum - m_minimum);
    return true;
}

bool CTabletControlTouchBase::UpdateFrom(const TouchControlState& state)
{
    const bool changed = m_position != state.lastPosition || m_touching != state.touching;
    m_position = state.lastPosition;
    m_touching = state.touching;
    // Rows and modes are paired by index, so with different counts the rows keep their marks.
    if (m_rows.size() == state.modes.size())
        for (size_t mode = 0; mode < m_rows.size(); ++mode) m_rows[mode].SetActive(state.modes[mode].active);
    return changed;
}

bool CTabletControlTouchRing::UpdateState(const TabletDeviceState& tablet)
{
    if (m_index < 0 || size_t(m_index) >= tablet.touchRings.size()) return false;
    return UpdateFrom(tablet.touchRings[size_t(m_index)]);
}

bool CTabletControlTouchRing::GetPointer(CPoint& from, CPoint& to) const
{
    double fraction = 0;
    if (!GetFraction(fraction)) return false;
    const CPoint centre(m_bounds.left + m_active.width() / 2, m_bounds.top + m_active.height() / 2);
    // The range covers one full turn starting at the left. As y grows downwards, a fraction of
    // 0.25 points up, 0.5 right and 0.75 down; 0 and 1 both point left.
    const double angle = fraction * 2 * std::numbers::pi - std::numbers::pi;
    const auto at = [&](double radius) {
        return CPoint(centre.x + LONG(std::lround(radius * std::cos(angle))),
                      centre.y + LONG(std::lround(radius * std::sin(angle))));
    };
    from = at(15);
    to = at(43);
    return true;
}

bool CTabletControlTouchStrip::UpdateState(const TabletDeviceState& tablet)
{
    if (m_index < 0 || size_t(m_index) >= tablet.touchStrips.size()) return false;
    return UpdateFrom(tablet.touchStrips[size_t(m_index)]);
}

bool CTabletControlTouchStrip::GetMarkerY(int& y) const
{
    double fraction = 0;
    if (!GetFraction(fraction)) return false;
    CRect shrunk = PictureRect();
    shrunk.top += 3;
    shrunk.bottom -= 3;
    // With the picture's top at 10 and a height of 106, the shrunk part starts at 13 and is 100
    // high, so a fraction of 0.25 puts the marker at 38. The minimum lies at the top.
    y = int(std::lround(fraction * shrunk.Height())) + shrunk.top;
    return true;
}
