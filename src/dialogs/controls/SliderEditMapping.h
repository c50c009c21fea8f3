#pragma once
// How a slider with a buddy edit maps slider positions to values: a run of piecewise-linear
// segments, each with its own step, so that one slider can be fine at one end and coarse at
// the other; and the limits a value is kept in.
#include <optional>
#include <string_view>
#include <vector>

class CSliderEditMapping {
public:
    struct RANGE {
        double firstValue = 0;
        double lastValue = 1;
        double step = 1;
        int firstPosition = 0;
        int lastPosition = 1;
    };

    void ClearSegments() { m_segments.clear(); }
    // Appends a segment after the last one; a step of 0 makes the segment one step. Answers
    // the new last position.
    int AddRangeSegment(double firstValue, double lastValue, double step);
    const std::vector<RANGE>& GetSegments() const { return m_segments; }
    // The last segment's last position; -1 without segments.
    int GetLastPosition() const { return m_segments.empty() ? -1 : m_segments.back().lastPosition; }

    // 1 without segments.
    double PositionToValue(int position) const;
    int ValueToPosition(double value) const;

    // Limits that replace the ends of the segments.
    void SetLimits(double minimum, double maximum);
    // The value within the limits (or the segments' ends).
    double Clamp(double value) const;

private:
    std::vector<RANGE> m_segments;
    double m_minimum = 0;
    double m_maximum = 0;
    bool m_explicitLimits = false;
};

// The usual steppings of a pair: percent 0 to 100 by 1; wide 0 to 50 by 1, 55 to 150 by 5,
// 160 to 500 by 10; large 1, 2 to 98 by 2, 100 to 1000 by 18; large from zero 0 to 98 by 2,
// 100 to 1000 by 18; one to a hundred by 1; five to three hundred by 5.
std::vector<CSliderEditMapping::RANGE> PercentSteps();
std::vector<CSliderEditMapping::RANGE> WidePercentSteps();
std::vector<CSliderEditMapping::RANGE> LargeSteps();
std::vector<CSliderEditMapping::RANGE> LargeStepsFromZero();
std::vector<CSliderEditMapping::RANGE> OneToHundredSteps();
std::vector<CSliderEditMapping::RANGE> FiveToThreeHundredSteps();
// A mapping of the segments, in their order.
CSliderEditMapping MappingOf(const std::vector<CSliderEditMapping::RANGE>& segments);

// The number at the start of a text: blanks, an optional sign, digits with an optional
// decimal separator (at least one of them); the rest is ignored. Empty when there is none.
std::optional<double> ParseLeadingNumber(std::string_view text);
