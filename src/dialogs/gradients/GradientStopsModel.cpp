/*
 * Holds the selection and drag state of a gradient's stop bar and turns pointer positions into
 * changes of its stop lists. Opacity markers lie in a band above the colour strip and colour
 * markers in one below it. Press selects or adds a stop, or picks a value from the strip; Move
 * drags, and Release ends the drag. Band, place and the midpoint flag together name the selection,
 * and a place is only valid until its list changes order or size. The gradient is edited directly,
 * so the lists always show the current state of a drag.
 */
#include "src/dialogs/gradients/GradientStopsModel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBandHeight = 16;
constexpr int kMarkerWidth = 11;
constexpr int kDiamondWidth = 7;
// A press this close to either end of a band adds no stop.
constexpr int kBandEndMargin = 6;
constexpr double kMinMidpoint = 0.01;

} // namespace

void CGradientStopsModel::SetGradient(Kernel::CGradientSolid* gradient)
{
    m_gradient = gradient;
    // The place needs no reset: without a band GetList returns null, so it is not used.
    m_band = kNoBand;
    m_midpoint = m_selected = m_dragging = false;
}

CRect CGradientStopsModel::GetStripFrame() const
{
    return {m_client.left + 5, m_client.top + kBandHeight, m_client.right - 5, m_client.bottom - kBandHeight};
}

CRect CGradientStopsModel::GetStrip() const
{
    return {m_client.left + 6, m_client.top + kBandHeight + 1, m_client.right - 6, m_client.bottom - kBandHeight - 1};
}

CRect CGradientStopsModel::GetBandRect(int band) const
{
    if (band == kOpacityBand) return {m_client.left, m_client.top, m_client.right, m_client.top + kBandHeight};
    return {m_client.left, m_client.bottom - kBandHeight, m_client.right, m_client.bottom};
}

CRect CGradientStopsModel::GetMarkerRect(int band, size_t place) const
{
    const Kernel::CGradientStopList* list = GetList(band);
    const CRect rect = GetBandRect(band);
    // The band and place must exist. In a client 213 wide from 0 the span is 200, so position 0.5
    // puts the left edge at 101 and the middle pixel of the 11 wide marker at 106.
    const int left = m_client.left + int(std::floor((m_client.Width() - 13) * (*list)[place].position)) + 1;
    return {left, rect.top, left + kMarkerWidth, rect.bottom};
}

CRect CGradientStopsModel::GetDiamondRect(int band, size_t place) const
{
    const Kernel::CGradientStopList& list = *GetList(band);
    const double p = list[place].position, q = list[place + 1].position;
    // Needs a following stop. Stops at 0.2 and 0.6 with a midpoint of 0.25 put the diamond at 0.3.
    // The offset of 3 below centres its 7 pixels where a marker at that position would be centred.
    const double position = p + (q - p) * list[place].midpoint;
    const int left = m_client.left + int(std::floor((m_client.Width() - 13) * position)) + 3;
    if (band == kOpacityBand) return {left, m_client.top + 9, left + kDiamondWidth, m_client.top + kBandHeight};
    return {left, m_client.bottom - kBandHeight, left + kDiamondWidth, m_client.bottom - 9};
}

bool CGradientStopsModel::IsDiamondVisible(int band, size_t place) const
{
    const Kernel::CGradientStopList* list = GetList(band);
    if (band != m_band || !list || list->size() < 2 || place + 1 >= list->size()) return false;
    // Diamond i lies between stops i and i + 1. A selected midpoint shows only itself, while
    // selected stop 2 shows diamonds 1 and 2.
    if (m_midpoint) return place == m_place;
    return m_selected && (place == m_place || place + 1 == m_place);
}

double CGradientStopsModel::PositionAt(int x) const
{
    // Reverses the marker placement for the centre of a pixel: with a width of 213, x = 106 gives
    // 100.5 / 200 = 0.5025. The result can fall outside 0..1, so callers clamp it.
    return (x - m_client.left - 6 + 0.5) / (m_client.Width() - 13);
}

DWORD CGradientStopsModel::StripValueAt(int x) const
{
    return m_gradient->GetQuadValueDword((x + 0.5 - (m_client.left + 6)) / (m_client.Width() - 12));
}

Kernel::CGradientStopList* CGradientStopsModel::GetList(int band) const
{
    if (!m_gradient || band == kNoBand) return nullptr;
    return band == kOpacityBand ? &m_gradient->GetAlphaStops() : &m_gradient->GetRGBStops();
}

const Kernel::CGradientStop* CGradientStopsModel::GetSelectedStop() const
{
    const Kernel::CGradientStopList* list = GetList(m_band);
    return list && m_selected && m_place < list->size() ? &(*list)[m_place] : nullptr;
}

bool CGradientStopsModel::HitTest(CPoint point, int& band, size_t& place, bool& midpoint) const
{
    // Diamonds are tested before markers and win where the two overlap. The lists are used without
    // a null test, so callers check for a gradient first.
    for (int b : {kOpacityBand, kColourBand})
        for (size_t i = 0; i < GetList(b)->size(); ++i)
            if (IsDiamondVisible(b, i) && GetDiamondRect(b, i).PtInRect(point)) {
                band = b, place = i, midpoint = true;
                return true;
            }
    for (int b : {kOpacityBand, kColourBand})
        for (size_t i = 0; i < GetList(b)->size(); ++i)
            if (GetMarkerRect(b, i).PtInRect(point)) {
                band = b, place = i, midpoint = false;
                return true;
            }
    return false;
}

CGradientStopsModel::Change CGradientStopsModel::Press(CPoint point)
{
    if (!m_gradient) return {};
    if (m_selected && !m_midpoint && GetStrip().PtInRect(point)) {
        // The strip's value under the pointer: its colour for a colour stop, its opacity for an opacity stop.
        const DWORD value = StripValueAt(point.x);
        (*GetList(m_band))[m_place].colour = m_band == kOpacityBand ? value >> 24 : value & 0x00FFFFFF;
        // Returning here leaves m_dragging alone, so a pick from the strip does not start a drag.
        return {true, true};
    }
    Change change;
    int band = kNoBand;
    size_t place = 0;
    bool midpoint = false;
    if (HitTest(point, band, place, midpoint)) {
        m_band = band, m_place = place, m_midpoint = midpoint, m_selected = true;
        // Decided once for the whole drag, because DragStop takes the stop out of the list for a
        // time and the count then drops.
        m_removable = GetList(band)->size() > 1;
        change.selection = true;
    } else {
        band = kNoBand;
        for (int b : {kOpacityBand, kColourBand}) {
            CRect inner = GetBandRect(b);
            inner.DeflateRect(kBandEndMargin, 0);
            if (inner.PtInRect(point)) band = b;
        }
        if (band == kNoBand) return {};
        const double position = std::clamp(PositionAt(point.x), 0.0, 1.0);
        // A new stop takes the value the gradient already has there. An opacity is repeated in the
        // three low bytes, 0x80 becoming 0x808080.
        DWORD value = m_gradient->GetRGBValue(position);
        if (band == kOpacityBand) value = m_gradient->GetAlphaValue(position) * 0x010101u;
        Kernel::CGradientStopList& list = *GetList(band);
        m_band = band, m_place = list.AddStop({value, position}), m_midpoint = false, m_selected = true;
        m_removable = list.size() >= 2;
        change = {true, true};
    }
    m_dragging = true;
    return change;
}

CGradientStopsModel::Change CGradientStopsModel::Move(CPoint point)
{
    if (m_last && *m_last == point) return {};
    Change change;
    if (m_dragging && m_gradient && m_band != kNoBand) {
        // A stop follows vertical movement too, since it can be pulled off the bar; a midpoint
        // reacts only when x changes.
        if (!m_midpoint) {
            DragStop(point);
            change = {true, true};
        } else if ((!m_last || m_last->x != point.x) && DragMidpoint(point)) {
            change = {true, true};
        }
    }
    m_last = point;
    return change;
}

void CGradientStopsModel::DragStop(CPoint point)
{
    const double position = std::clamp(PositionAt(point.x), 0.0, 1.0);
    const CRect band = GetBandRect(m_band);
    const bool near = point.y >= band.top - kRemoveDistance && point.y < band.bottom + kRemoveDistance;
    Kernel::CGradientStopList& list = *GetList(m_band);
    // Far above or below its band a removable stop leaves the list and waits in m_saved; when the
    // pointer returns it is added again with its old values at the new position. Crossing a
    // neighbour changes the order, so the place is taken from the list each time.
    if (near || !m_removable) {
        if (m_selected) {
            m_place = list.MoveStop(m_place, position);
        } else {
            m_saved.position = position;
            m_place = list.AddStop(m_saved);
            m_selected = true;
        }
    } else if (m_selected) {
        m_saved = list[m_place];
        list.DeleteStop(m_place);
        m_selected = false;
    }
}

bool CGradientStopsModel::DragMidpoint(CPoint point)
{
    Kernel::CGradientStopList& list = *GetList(m_band);
    if (m_place + 1 >= list.size()) return false;
    const double p = list[m_place].position, q = list[m_place + 1].position;
    // Stops at practically the same position leave no gap to divide by.
    if (std::abs(q - p) <= 0.000001) return false;
    // The pointer's position becomes a share of the gap: 0.3 between stops at 0.2 and 0.6 gives
    // 0.25.
    const double m = std::clamp((PositionAt(point.x) - p) / (q - p), 0.0, 1.0);
    list[m_place].midpoint = std::clamp(m, kMinMidpoint, 1 - kMinMidpoint);
    return true;
}

void CGradientStopsModel::Release()
{
    m_dragging = false;
    if (m_selected) return;
    // The stop was dropped off the bar: it stays deleted.
    m_band = kNoBand;
    m_midpoint = false;
}

CGradientStopsModel::Change CGradientStopsModel::DeleteKey()
{
    const Kernel::CGradientStopList* list = GetList(m_band);
    // Ignored during a drag, when the stop may be out of the list.
    if (m_dragging || !list || !m_selected || m_midpoint || list->size() < 2) return {};
    DeleteSelection();
    return {true, true};
}

CGradientStopsModel::Cursor CGradientStopsModel::CursorAt(CPoint point) const
{
    // HitTest needs a gradient, so this test comes first; the others follow the order used in
    // Press.
    if (m_dragging || !m_gradient) return Cursor::Arrow;
    if (m_selected && !m_midpoint && GetStrip().PtInRect(point)) return Cursor::Pick;
    int band = kNoBand;
    size_t place = 0;
    bool midpoint = false;
    if (HitTest(point, band, place, midpoint)) return Cursor::Arrow;
    const bool overBand = GetBandRect(kOpacityBand).PtInRect(point) || GetBandRect(kColourBand).PtInRect(point);
    return overBand ? Cursor::Add : Cursor::Arrow;
}

void CGradientStopsModel::SetOpacity(BYTE opacity)
{
    // Only the low byte changes, the one the page reads the opacity from.
    if (const Kernel::CGradientStop* stop = GetSelectedStop())
        (*GetList(m_band))[m_place].colour = (stop->colour & ~0xFFu) | opacity;
}

void CGradientStopsModel::SetColour(DWORD colour)
{
    if (GetSelectedStop()) (*GetList(m_band))[m_place].colour = colour;
}

void CGradientStopsModel::SetLocation(double location)
{
    Kernel::CGradientStopList* list = GetList(m_band);
    if (!list || m_place >= list->size()) return;
    // The location means a share of the gap for a midpoint and a position on the bar for a stop.
    // The caller supplies 0..1, and moving a stop may give it a new place.
    if (m_midpoint) (*list)[m_place].midpoint = std::clamp(location, kMinMidpoint, 1 - kMinMidpoint);
    else if (m_selected) m_place = list->MoveStop(m_place, location);
}

void CGradientStopsModel::DeleteSelection()
{
    Kernel::CGradientStopList* list = GetList(m_band);
    if (!list || !m_selected || m_midpoint || list->size() < 2) return;
    list->DeleteStop(m_place);
    // Nothing is selected afterwards; otherwise the old place would name the neighbour that moved
    // into it, or lie past the end.
    m_band = kNoBand;
    m_selected = m_midpoint = false;
}
