#pragma once
// DockRenderer: the workspace's look for the frame's dock farm: splitter bars in the command-bar
// kit's bar colour with a gripper at most 26 pixels thick in their middle, and splitter buttons
// as tabs filled with the kit's gradient (rounded tabs without the kit's colours) carrying a
// small arrow, drawn grey while the mouse is over them.
#include "platform/ui/dock/DockRenderer.h"

namespace OndixCorvane {

class DockRenderer : public OUI::Dock::Renderer {
public:
    // The gripper's greatest thickness.
    static constexpr int kGripperLength = 26;

    explicit DockRenderer(OUI::Dock::Farm* farm);

    void DrawSplitter(QPainter& painter, const CRect& rect, bool vertical) override;
    void DrawSplitterButton(QPainter& painter, const CRect& rect, int side, bool state, bool hot) override;
    // The kit's colours again, where it supplies them.
    void OnThemeChanged() override;

    // The gripper's rectangle in a splitter bar: as thick as the bar, at most 26 pixels,
    // centred across the bar and spanning its length.
    static CRect SplitterGripperRect(const CRect& bar, bool vertical);
    COLORREF GetBarColour() const { return m_bar; }
    COLORREF GetGradientStart() const { return m_gradientStart; }
    COLORREF GetGradientEnd() const { return m_gradientEnd; }

private:
    COLORREF m_bar;
    COLORREF m_second; // the kit's second bar colour, kept with the others
    COLORREF m_gradientStart;
    COLORREF m_gradientEnd;
    bool m_kit = false;
};

} // namespace OndixCorvane
