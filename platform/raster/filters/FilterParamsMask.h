#pragma once
// CFilterParamsMask: a named outline that limits where filter parameters act. Masks are shared
// by reference count: the panels of a photo-workspace group and the profile's list of masks
// hold the same object, so a change made through one is seen by all. The outline is filled by
// the even-odd rule into an 8-bit grey mask (255 inside) when a filter renders through it.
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
    bool IsEqual(const CFilterParamsMask& other) const { return m_name == other.m_name && m_outline == other.m_outline; }

    // The outline, mapped by transform when given, filled into a new 8-bit grey bitmap of
    // that size; null for a size that is not positive.
    Kernel::CPtr<Kernel::CBaseBitmap> GenerateMask(int width, int height, const O2DLtBase* transform = nullptr) const;

    // The name, the polygons' point counts and the points.
    void Serialize(CArchive& ar);
    // "Name", "Counts" and "Points" (the coordinates as a byte block of doubles).
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    std::string m_name;
    O2DPolyPolygon m_outline;
};
