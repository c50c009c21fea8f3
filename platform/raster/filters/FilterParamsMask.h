#pragma once
// CFilterParamsMask: a named outline that limits where filter parameters act. Masks are shared
// by reference count: the panels of a photo-workspace group and the profile's list of masks
// hold the same object, so a change made through one is seen by all. The outline is filled by
// the even-odd rule, with anti-aliased edges, into an 8-bit grey mask (255 where the filter
// acts) when a filter renders through it, refined by the mask's settings: a Select mask lets
// the filter act inside the outline, a Protect mask outside it; the area is expanded or
// contracted, its edge feathered, and the whole weakened by the opacity.
#include "platform/geom2d/O2DOutline.h"
#include "platform/kernel/PropertyList.h"
#include "platform/kernel/RefCount.h"

#include <string>

class CArchive;
class O2DLtBase;
namespace Kernel {
class CBaseBitmap;
}

class CFilterParamsMask : public Kernel::CRefCount, public IPropHandler {
public:
    explicit CFilterParamsMask(std::string name = {}) : m_name(std::move(name)) {}
    // A copy starts with no owners.
    CFilterParamsMask(const CFilterParamsMask&) = default;
    CFilterParamsMask& operator=(const CFilterParamsMask&) = default;

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const O2DPolyPolygon& GetOutline() const { return m_outline; }
    void SetOutline(O2DPolyPolygon outline) { m_outline = std::move(outline); }

    // Modes: the filter acts inside the outline (Select) or outside it (Protect).
    enum Mode : int { Protect = 0, Select = 1 };
    int GetMode() const { return m_mode; }
    // A value that is neither mode is refused (false) and the mode kept.
    bool SetMode(int mode);
    // Expand (positive) or contract, -100..100 pixels; feather 0..100 pixels; opacity 0..100
    // per cent. Values are held within their ranges.
    int GetExpand() const { return m_expand; }
    void SetExpand(int expand);
    int GetFeather() const { return m_feather; }
    void SetFeather(int feather);
    int GetOpacity() const { return m_opacity; }
    void SetOpacity(int opacity);

    bool IsEqual(const CFilterParamsMask& other) const
    {
        return m_name == other.m_name && m_outline == other.m_outline && m_mode == other.m_mode &&
               m_expand == other.m_expand && m_feather == other.m_feather && m_opacity == other.m_opacity;
    }

    // The outline, mapped by transform when given, filled into a new 8-bit grey bitmap of
    // that size and refined by the mode, expansion, feather and opacity (distances scaled as
    // the transform scales); null for a size that is not positive.
    Kernel::CPtr<Kernel::CBaseBitmap> GenerateMask(int width, int height, const O2DLtBase* transform = nullptr) const;

    // The name, the polygons' point counts and the points; with refinements also the mode,
    // expansion, feather and opacity (archives from the schema that holds them).
    void Serialize(CArchive& ar, bool refinements);
    // "Name", "Counts" and "Points" (the coordinates as a byte block of ints), and "Mode",
    // "Expand", "Feather" and "Opacity" (absent in older lists: the defaults).
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    std::string m_name;
    O2DPolyPolygon m_outline;
    int m_mode = Select;
    int m_expand = 0;
    int m_feather = 0;
    int m_opacity = 100;
};
