#pragma once
// The rules of the levels slider and the range bar without their windows.
//
// CLevelsHandles: triangular handles over an integer range, each dragged on its own (they may
// pass each other); a press takes the handle nearest in value.
//
// CRangeValues: four markers A ≤ B ≤ C ≤ D over a circular range (hue): the core B to C and
// the fall-offs A to B and C to D; when D is below A the range wraps round the end. A marker
// drag stops at its neighbours, a span drag moves its markers together.
#include "platform/win/WinTypes.h"

#include <array>
#include <optional>
#include <vector>

class CLevelsHandles {
public:
    struct Handle {
        int value;
        COLORREF colour;
    };

    void SetRange(int minimum, int maximum);
    void AddHandle(int value, COLORREF colour) { m_handles.push_back({value, colour}); }
    void SetHandleValue(int index, int value) { m_handles.at(size_t(index)).value = value; }
    const std::vector<Handle>& GetHandles() const { return m_handles; }
    int GetHalfWidth() const { return m_halfWidth; }
    int GetHeight() const { return m_height; }

    // Pixel and value between a handle and a client column (client left 0, right the width);
    // none when the range or the inner width is collapsed.
    std::optional<int> ValueToPixel(int value, int clientWidth) const;
    std::optional<int> PixelToValue(int x, int clientWidth) const;
    // The handle nearest in value (the earlier on a tie); -1 without handles.
    int HitTest(int value) const;
    // Moves a handle to the value, clamped; true when it changed.
    bool Drag(int index, int value);

private:
    std::vector<Handle> m_handles;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_halfWidth = 5;
    int m_height = 5;
};

class CRangeValues {
public:
    enum class Hover { None, Marker, Span };

    void SetRange(int minimum, int maximum);
    void SetValues(int a, int b, int c, int d) { m_values = {a, b, c, d}; }
    const std::array<int, 4>& GetValues() const { return m_values; }
    int GetMinimum() const { return m_minimum; }
    int GetMaximum() const { return m_maximum; }
    bool Wraps() const { return m_values[3] < m_values[0]; }
    // A value relative to A when the range wraps, within 0 … range.
    int Rotate(int value) const;

    std::optional<int> ValueToPixel(int value, int width) const;
    std::optional<int> PixelToValue(int x, int width) const;
    // What lies under a value: a marker (within 2) or a span, and which.
    Hover HitTest(int value, int& index) const;
    // Moves a marker to a value when it stays between its neighbours; true when it did.
    bool DragMarker(int marker, int value);
    // Moves a span (0 lower fall-off, 1 core, 2 upper fall-off) by a delta of values.
    void DragSpan(int span, int delta);

private:
    int Wrap(int value) const;

    std::array<int, 4> m_values{0, 0, 0, 0};
    int m_minimum = 0;
    int m_maximum = 100;
};
