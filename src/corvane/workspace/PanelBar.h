#pragma once
// PanelBar: one panel of the filter stack as a bar with its name, until the panels' own host
// frames take its place. It shows which panel is current, and it can be dragged to another
// place in the stack.
#include <QWidget>

#include <functional>
#include <string>

namespace OndixCorvane {

class CvnPlugin;

class PanelBar : public QWidget {
public:
    static constexpr int kHeight = 28;

    PanelBar(CvnPlugin& panel, QWidget* parent);
    CvnPlugin& GetPanel() const { return m_panel; }
    void SetCurrent(bool current);
    bool IsCurrent() const { return m_current; }
    void SetBorder(bool border);
    // Pressed: the bar becomes current. Released after a drag: the drop point's y in the
    // parent's coordinates.
    std::function<void(PanelBar&)> m_onPressed;
    std::function<void(PanelBar&, int y)> m_onDropped;
    bool m_draggable = true;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CvnPlugin& m_panel;
    bool m_current = false;
    bool m_border = true;
    bool m_dragging = false;
    int m_pressY = 0;
};

} // namespace OndixCorvane
