#pragma once
// The Guides dialog without its window: copies of the document's two guide lists, shown one
// orientation at a time as "%.2f" rows in a chosen unit, edited by adding and removing rows.
// At OK the caller replaces the document's guides by the two lists in one command session.
#include <string>
#include <vector>

class CTavrinDoc;

class CGuidesDialogModel {
public:
    static constexpr int kVertical = 0;
    static constexpr int kHorizontal = 1;
    static constexpr int kPixels = 7;
    static constexpr int kInches = 1;
    static constexpr int kCentimetres = 0;
    static constexpr int kPoints = 3;
    static constexpr int kPercent = 10;
    static constexpr int kPercentOfCanvas = 22;

    // The preference unit picks the unit: percent of the canvas becomes percent, a unit that
    // is not offered becomes pixels.
    CGuidesDialogModel(const CTavrinDoc& document, int preferenceUnit);

    // The units offered, in order.
    static const std::vector<int>& OfferedUnits();
    int GetUnit() const { return m_unit; }
    void SetUnit(int unit);
    int GetOrientation() const { return m_orientation; }
    void SetOrientation(int orientation) { m_orientation = orientation == kHorizontal ? kHorizontal : kVertical; }

    // The rows of the chosen orientation in the chosen unit.
    std::vector<std::string> GetRows() const;
    // Appends a guide at a value typed in the chosen unit; refused (false) when its row text
    // is already listed or the value is not a number.
    bool Add(double value);
    // Removes a row; answers the row to select next: the same index, or the one before when
    // the last was removed, or -1 when none is left or the row does not exist.
    int Remove(int row);

    // The lists handed back at OK, in document pixels.
    const std::vector<double>& GetPositions(bool vertical) const { return vertical ? m_vertical : m_horizontal; }

private:
    std::vector<double>& Chosen() { return m_orientation == kVertical ? m_vertical : m_horizontal; }
    const std::vector<double>& Chosen() const { return m_orientation == kVertical ? m_vertical : m_horizontal; }
    // The canvas width (vertical guides) or height.
    double CanvasExtent() const;
    double ToUnit(double position) const;
    double FromUnit(double value) const;
    std::string RowText(double position) const;

    double m_resolution;
    int m_canvasWidth;
    int m_canvasHeight;
    int m_unit = kPixels;
    int m_orientation = kVertical;
    std::vector<double> m_vertical;
    std::vector<double> m_horizontal;
};
