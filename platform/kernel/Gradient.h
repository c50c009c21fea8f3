#pragma once
// Colour gradients of the kernel. A gradient maps a position 0..1 to a 32-bit colour
// 0xAABBGGRR. CGradientSolid is the stop gradient every fill and tool uses: stops of colour
// (alpha included) at positions, each with the midpoint (0..1 of the way to the next stop)
// at which the two colours mix half and half. CGradientTable samples a gradient into a ramp.
#include "platform/afx/Object.h"
#include "platform/kernel/PropertyList.h"
#include "platform/kernel/RefCount.h"

#include <vector>

namespace Kernel {

// The count comes first so that the object and its counted part share an address.
class CGradient : public CRefCount, public CObject, public IPropHandler {
    DECLARE_DYNAMIC(CGradient)
public:
    ~CGradient() override = default;
    // A new gradient of the same class and stops, with no owners yet.
    virtual CGradient* Clone() const = 0;
    // The colour at a position (clamped to 0..1).
    virtual DWORD GetColourAt(double position) const = 0;
    void Serialize(CArchive& ar) override = 0;
};

struct CGradientStop {
    double position = 0;
    DWORD colour = 0;
    double midpoint = 0.5;
    bool operator==(const CGradientStop&) const = default;
};

class CGradientStopList {
public:
    // Adds a stop, keeping the stops in position order; positions and midpoints are clamped.
    void AddStop(double position, DWORD colour, double midpoint = 0.5);
    void RemoveAll() { m_stops.clear(); }
    const std::vector<CGradientStop>& GetStops() const { return m_stops; }
    bool operator==(const CGradientStopList&) const = default;

protected:
    std::vector<CGradientStop> m_stops;
};

class CGradientSolid : public CGradient, public CGradientStopList {
    DECLARE_SERIAL(CGradientSolid)
public:
    // Black to white.
    CGradientSolid() : CGradientSolid(0xFF000000, 0xFFFFFFFF) {}
    CGradientSolid(DWORD start, DWORD end);

    CGradient* Clone() const override { return new CGradientSolid(*this); }
    DWORD GetColourAt(double position) const override;

    // Archive form: schema, stop count, then position (double), colour (DWORD) and midpoint
    // (double) per stop. A count beyond the archive or a value out of range is refused.
    void Serialize(CArchive& ar) override;
    // Property form: one item per stop with "Position", "Colour" and "Midpoint".
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    CGradientSolid(const CGradientSolid&) = default;
};

class CGradientTable {
public:
    void SetReverse(bool reverse) { m_reverse = reverse; }
    // Off: every colour written is opaque.
    void SetTransparency(bool transparency) { m_transparency = transparency; }
    // Writes count colours from the gradient's start to its end (end to start when reversed).
    void OutputDwords(const CGradient& gradient, DWORD* colours, int count) const;

private:
    bool m_reverse = false;
    bool m_transparency = true;
};

} // namespace Kernel
