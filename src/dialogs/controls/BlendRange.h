#pragma once
// The rules of the blend-range slider without its window: four handles over a range (black
// low and high, white low and high), where each handle stands, which one a press takes and how
// a drag moves a pair: joined halves move as one unless Alt splits them, and a half pushed past
// its partner carries it along.
#include <array>
#include <optional>

class CBlendRange {
public:
    static constexpr int kBlackLow = 0, kBlackHigh = 1, kWhiteLow = 2, kWhiteHigh = 3;

    void SetValues(int blackLow, int blackHigh, int whiteLow, int whiteHigh) { m_values = {blackLow, blackHigh, whiteLow, whiteHigh}; }
    int GetValue(int handle) const { return m_values[size_t(handle)]; }
    void SetRange(int minimum, int maximum);
    void SetHandleSize(int width, int height);
    int GetHandleWidth() const { return m_handleWidth; }
    int GetHandleHeight() const { return m_handleHeight; }

    // A handle's x in a client area of that width; none when the area or the range is collapsed.
    std::optional<int> HandleX(int handle, int clientWidth) const;
    // The value under a client x, truncated; none when the area or the range is collapsed.
    std::optional<int> ValueAt(int x, int clientWidth) const;
    // The handle nearest to a value (the earlier one on a tie).
    int HitTest(int value) const;
    // Moves the handle to the value (clamped to the range) by the pair rules.
    void Drag(int handle, int value, bool split);

private:
    std::array<int, 4> m_values{0, 0, 255, 255};
    int m_minimum = 0;
    int m_maximum = 255;
    int m_handleWidth = 7;
    int m_handleHeight = 7;
};
