#pragma once
// Colour gradients of the kernel. A gradient maps a position 0..1 to a 32-bit colour
// 0xAABBGGRR. CGradientSolid is the stop gradient every fill and tool uses: colour stops and
// opacity stops at positions, each with the midpoint (0..1 of the way to the next stop) at
// which the two values mix half and half, and a smoothness that eases each span. CGradientSpline
// mixes two colours along a curve, or along one curve per colour channel. CGradientTable samples a
// gradient into a ramp.
#include "platform/afx/Object.h"
#include "platform/kernel/PropertyList.h"
#include "platform/kernel/RefCount.h"
#include "platform/kernel/Spline.h"

#include <vector>

namespace Kernel {

// The count comes first so that the object and its counted part share an address.
class CGradient : public CRefCount, public CObject, public IPropHandler {
    DECLARE_DYNAMIC(CGradient)
public:
    ~CGradient() override = default;
    // A new gradient of the same class and values, with no owners yet.
    virtual CGradient* Clone() const = 0;
    // The colour at a position (clamped to 0..1) as 0xAABBGGRR.
    virtual DWORD GetQuadValueDword(double position) const = 0;
    void Serialize(CArchive& ar) override = 0;
};

// A colour stop keeps 0x00BBGGRR in its colour; an opacity stop keeps its opacity in the low byte.
struct CGradientStop {
    CGradientStop() = default;
    CGradientStop(DWORD value, double position, double midpoint = 0.5)
        : colour(value), position(position), midpoint(midpoint) {}
    DWORD colour = 0;
    double position = 0;
    double midpoint = 0.5;
    bool operator==(const CGradientStop&) const = default;
};

// Stops in position order. Places returned by AddStop and MoveStop index the stop afterwards.
class CGradientStopList {
public:
    // Positions are clamped to 0..1 and midpoints to 0.01..0.99; a stop goes after those at its position.
    size_t AddStop(const CGradientStop& stop);
    size_t MoveStop(size_t place, double position);
    void DeleteStop(size_t place);
    void RemoveAll() { m_stops.clear(); }
    size_t size() const { return m_stops.size(); }
    const CGradientStop& operator[](size_t place) const { return m_stops[place]; }
    CGradientStop& operator[](size_t place) { return m_stops[place]; }
    const std::vector<CGradientStop>& GetStops() const { return m_stops; }
    // Replaces the stops at once, sorting them stably by position.
    void Assign(std::vector<CGradientStop> stops);
    // The four bytes of the stops' values mixed at a position; smoothness 0..1 eases each span.
    DWORD ValueAt(double position, double smoothness) const;
    bool operator==(const CGradientStopList&) const = default;

private:
    std::vector<CGradientStop> m_stops;
};

class CGradientSolid : public CGradient {
    DECLARE_SERIAL(CGradientSolid)
public:
    // Black to white.
    CGradientSolid() : CGradientSolid(0xFF000000, 0xFFFFFFFF) {}
    // Colour stops of the two colours and opacity stops of their top bytes at 0 and 1.
    CGradientSolid(DWORD start, DWORD end);

    CGradient* Clone() const override { return new CGradientSolid(*this); }
    DWORD GetQuadValueDword(double position) const override;
    DWORD GetRGBValue(double position) const;
    BYTE GetAlphaValue(double position) const;

    CGradientStopList& GetRGBStops() { return m_rgb; }
    const CGradientStopList& GetRGBStops() const { return m_rgb; }
    CGradientStopList& GetAlphaStops() { return m_alpha; }
    const CGradientStopList& GetAlphaStops() const { return m_alpha; }
    // Percent, 0 (straight spans) to 100 (eased spans).
    int GetSmoothness() const { return m_smoothness; }
    void SetSmoothness(int smoothness);

    // Archive form: schema 2, smoothness, then the colour and the opacity stops, each a count
    // and per stop position (double), value (DWORD) and midpoint (double). Schema 1 (one list
    // of stops carrying colour and opacity together) is still read. A count beyond the archive
    // or a value out of range is refused.
    void Serialize(CArchive& ar) override;
    // Property form: "Smoothness" and the lists "ColourStops" and "OpacityStops", one item per
    // stop with "Position", "Colour" or "Opacity", and "Midpoint". Items directly in the list
    // (the older form, colour and opacity together) are still read.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    CGradientSolid(const CGradientSolid&) = default;

    CGradientStopList m_rgb;
    CGradientStopList m_alpha;
    int m_smoothness = 0;
};

class CGradientSpline : public CGradient {
    DECLARE_SERIAL(CGradientSpline)
public:
    // From black to white along the straight curve.
    CGradientSpline() : CGradientSpline(0xFF000000, 0xFFFFFFFF) {}
    CGradientSpline(DWORD start, DWORD end) : m_start(start), m_end(end) {}

    CGradient* Clone() const override { return new CGradientSpline(*this); }
    // The start and end colours mixed by the curve's value at the position; with three
    // curves, red, green and blue each by its own and opacity by the first.
    DWORD GetQuadValueDword(double position) const override;

    // One curve, or three (red, green, blue); a count of 3 copies the first curve to the new ones.
    int GetChannelCount() const { return int(m_splines.size()); }
    void SetChannelCount(int count);
    CSpline& GetSpline(int channel = 0) { return m_splines[size_t(channel)]; }
    const CSpline& GetSpline(int channel = 0) const { return m_splines[size_t(channel)]; }
    DWORD GetStartColour() const { return m_start; }
    DWORD GetEndColour() const { return m_end; }

    // Archive form: schema 1, start and end colours, the curve; three curves are written in
    // schema 2, the count 3 after the colours, then the curves.
    void Serialize(CArchive& ar) override;
    // Property form: "Start", "End", "Linear" and one item per knot with "X" and "Y"; with
    // three curves, the green and blue ones in the children "Green" and "Blue", each a list
    // of that form without the colours.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    CGradientSpline(const CGradientSpline&) = default;

    DWORD m_start;
    DWORD m_end;
    std::vector<CSpline> m_splines{CSpline()};
};

// True for gradients of the same class with the same values.
bool SameGradient(const CGradient& a, const CGradient& b);

// A colour 0xAABBGGRR laid over an opaque background 0x00BBGGRR with its opacity, as gradient
// previews draw over the transparency checkerboard; the result is opaque.
DWORD BlendOverBackground(DWORD colour, COLORREF background);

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
