#pragma once
// CImageMap: one web hotspot of a document: a link URL, an alternative text and a shape (0
// rectangle, 1 ellipse, 2 polygon) with its box in document pixels; a polygon keeps its
// vertices, closed (the last repeats the first), and its box is their bounds.
#include "platform/common/OCObject.h"
#include "platform/win/Geometry.h"
#include "src/util/KArray.h"

#include <memory>
#include <string>

class O2DLtBase;
class WinPaintContext;

class CImageMap : public OCObject {
    DECLARE_SERIAL(CImageMap)
public:
    enum Shape { Rectangle = 0, Ellipse = 1, Polygon = 2 };
    static constexpr int kSchema = 11;

    CImageMap() = default;
    // A copy of the points is kept, and the box becomes their bounds.
    CImageMap(int shape, const CRect& rect, const CArrayPoint* points);
    CImageMap(const CImageMap&) = delete;
    CImageMap& operator=(const CImageMap&) = delete;
    ~CImageMap() override;

    // Schema 11, URL, alternative text, shape, the box (16 bytes) and the points as an object
    // (or the null object).
    void Serialize(CArchive& ar) override;
    // URL, text, shape and box; the points too when the other has some.
    void Assign(const CImageMap& other);
    std::unique_ptr<CImageMap> Clone() const;
    // "Url" and "altText" (left out when empty unless defaults are written), "Shape", "Rect"
    // and the child "Points" holding the point list as an object (an empty child when there
    // are no points and defaults are written). Reading takes what is present; "Points" is
    // taken only when it holds a point list.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;
    std::int64_t GetMemorySize() const;

    // Rectangle and ellipse move their box; a polygon moves every point and takes their bounds.
    int Offset(int dx, int dy);
    // Maps a polygon's points through the transform and takes their bounds; a rectangle or
    // ellipse takes the bounds of its mapped box. Rounded to whole pixels.
    void Transform(const O2DLtBase& transform);
    // The box becomes the union of the points.
    void RecalcBounds();
    // Tints the hotspot's area cyan at half opacity, in document coordinates: the box, the
    // ellipse in it, or the polygon; a polygon of up to three points draws only the line from
    // its first point to its second, one of fewer draws nothing.
    void Draw(WinPaintContext& context) const;

    const std::string& GetUrl() const { return m_url; }
    void SetUrl(std::string url) { m_url = std::move(url); }
    const std::string& GetAltText() const { return m_altText; }
    void SetAltText(std::string text) { m_altText = std::move(text); }
    int GetShape() const { return m_shape; }
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    const CArrayPoint* GetPoints() const { return m_points.get(); }

private:
    std::string m_url;
    std::string m_altText;
    int m_shape = Rectangle;
    CRect m_rect;
    std::unique_ptr<CArrayPoint> m_points;
};

// A point list written as an object (or the null object), or read in place of the one held.
void SerializePointList(CArchive& ar, std::unique_ptr<CArrayPoint>& points);
