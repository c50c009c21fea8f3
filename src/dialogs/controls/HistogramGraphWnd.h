#pragma once
// OUIHistogramGraphWnd: shows one histogram as vertical lines in one colour, or the red, green
// and blue histograms of a picture as overlapping translucent shapes. It tells its parent the
// level under the pointer or the range dragged out (WM_HISTOGRAM_RANGE, start in the low word
// of lParam and end in the high word), when the pointer leaves (WM_HISTOGRAM_LEAVE), and of a
// right click (WM_COMMAND with code 0x8066).
// OUIHistogramScaleBar: the colour ramp beside or below such a graph.
#include "platform/ui/Wnd.h"
#include "src/dialogs/controls/HistogramGraph.h"

#include <QWidget>

#include <array>
#include <vector>

constexpr UINT WM_HISTOGRAM_RANGE = 0x8000 + 100;
constexpr UINT WM_HISTOGRAM_LEAVE = 0x8000 + 101;
constexpr WORD HGN_RBUTTONDOWN = 0x8066;

class OUIHistogramGraphWnd : public QWidget, public CWnd {
public:
    explicit OUIHistogramGraphWnd(QWidget* parent = nullptr);

    // Shows one histogram; nothing without bins.
    void SetHistogram(std::span<const int> bins, COLORREF colour);
    // Shows red, green and blue histograms (in that order) and their overlap.
    void SetColourHistograms(const std::array<std::array<unsigned, 256>, 3>& counts);
    void SetShowInColour(bool on);

    int GetDisplayMaximum() const { return m_maximum; }
    int GetHistogramCount() const { return m_count; }
    const CHistogramRange& GetRange() const { return m_range; }
    // The picture the window shows.
    QImage Render() const;

    COLORREF m_backgroundColour;
    bool m_rangeSelectionEnabled = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void TellRange(UINT message);
    void PaintSingle(QPainter& painter) const;
    void PaintChannels(QPainter& painter) const;

    int m_count = 0; // 0, 1, or 4 (red, green, blue, overlap)
    std::array<std::vector<int>, 4> m_histograms;
    int m_binCount = 256;
    int m_maximum = 0;
    COLORREF m_colour = 0;
    bool m_showInColour = false;
    CHistogramRange m_range;
};

class OUIHistogramScaleBar : public QWidget, public CWnd {
public:
    OUIHistogramScaleBar(COLORREF start, COLORREF end, bool vertical, QWidget* parent = nullptr);
    void SetColours(COLORREF start, COLORREF end, bool vertical);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF m_start;
    COLORREF m_end;
    bool m_vertical;
};
