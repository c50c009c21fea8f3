#pragma once
// CGuides: one of the document's two sets of guide lines, vertical guides at x positions or
// horizontal guides at y positions, in document pixels and in the order they were added
// (duplicates allowed; a guide is addressed by its index). Rect is the extent the lines span,
// the canvas once the document has set it.
#include "platform/common/OCObject.h"
#include "platform/geom2d/O2DTypes.h"
#include "platform/win/Geometry.h"

#include <climits>
#include <vector>

class WinPaintContext;

class CGuides : public OCObject {
    DECLARE_SERIAL(CGuides)
public:
    static constexpr int kSchema = 12;
    // Pure red in the paint context's colour order.
    static constexpr COLORREF kColour = 0x0000FF;

    // Dynamic creation makes a horizontal set.
    CGuides() : CGuides(false) {}
    explicit CGuides(bool vertical) : m_isVert(vertical) {}

    bool IsVert() const { return m_isVert; }
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }

    // The positions, appended to and erased from directly by the guide commands.
    std::vector<double>& Positions() { return m_positions; }
    const std::vector<double>& Positions() const { return m_positions; }
    int GetCount() const { return int(m_positions.size()); }

    // Both end points of a guide: Rect's corners with the position as both x values (vertical)
    // or both y values (horizontal).
    void GetGuideLine(int index, O2DDblPoint& start, O2DDblPoint& end) const;
    // The first guide in list order within the tolerance of the point's x (vertical) or y,
    // bounds included; -1 also for a point outside Rect.
    int HitTest(const O2DDblPoint& point, double tolerance) const;
    // One-pixel lines over Rect ∩ clip (document pixels) through the context's transform.
    void Draw(WinPaintContext& context, const CRect& clip, COLORREF colour = kColour) const;

    // Takes the other set's positions (orientation and Rect stay).
    void AssignPositions(const CGuides& other) { m_positions = other.m_positions; }
    // Inserts the other set's positions, in their order, before the index.
    void InsertPositions(int index, const CGuides& other);

    // Archive form: schema 12, the orientation and Rect; the positions travel in the property
    // list. Older schemas hold integer positions, which are read and dropped.
    void Serialize(CArchive& ar) override;
    // "Guides_FP" (one double per item; left out when empty unless defaults are written),
    // "IsVert", "Rect"; the older integer list "Guides" is read when "Guides_FP" cannot be.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    std::vector<double> m_positions;
    bool m_isVert = false;
    CRect m_rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
};
