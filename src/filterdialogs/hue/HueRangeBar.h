#pragma once
// CHueRangeBar: four markers on the hue circle (degrees 0..359 across the bar): a hue range's
// outer start, inner start, inner end and outer end. Dragging a marker tells the parent with
// WM_NOTIFY code 1 and the four values; a disabled bar shows its markers but does not move.
#include "platform/ui/Wnd.h"
#include "platform/ui/dialog/Notify.h"

#include <QWidget>

#include <array>

class CDialog;

struct NMHUERANGE {
    NMHDR hdr;
    std::array<int, 4> values{};
};

class CHueRangeBar : public QWidget, public CWnd {
public:
    static constexpr UINT kChanged = 1;

    explicit CHueRangeBar(QWidget* parent = nullptr);
    bool CreateFromPlaceholder(CDialog& dialog, UINT id);
    void SetRange(const std::array<int, 4>& values);
    const std::array<int, 4>& GetRange() const { return m_values; }
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_enabled; }
    // The marker nearest to a hue round the circle (the earlier one on a tie).
    int HitTest(int hue) const;
    // Moves a marker to a hue and tells the parent.
    void MoveMarker(int marker, int hue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int HueAt(int x) const;

    std::array<int, 4> m_values{};
    bool m_enabled = false;
    int m_active = -1;
};
