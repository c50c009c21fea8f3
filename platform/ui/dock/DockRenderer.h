#pragma once
// OUI::Dock::Renderer: how a farm draws the bars between its fields and the window's centre
// (splitters) and the buttons on them that fold a field away and bring it back. A farm makes
// its renderer with CreateRenderer, unless it was given one; subclasses draw in their own
// colours.
#include "platform/win/Geometry.h"
#include "platform/win/WinTypes.h"

class QImage;
class QPainter;

namespace OUI::Dock {

class Farm;

// The sides a splitter button sits on: the field's edge.
constexpr int kSideLeft = 4097;
constexpr int kSideTop = 4098;
constexpr int kSideRight = 4099;
constexpr int kSideBottom = 4100;

class Renderer {
public:
    explicit Renderer(Farm* farm) : m_farm(farm) {}
    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The ground of splitters and buttons, and the light edge of a button under the mouse.
    virtual COLORREF GetHolderColour() const;
    virtual COLORREF GetLtHilightColour() const;
    virtual COLORREF GetDkShadowColour() const;
    // The face of a gripper or button inside a bar's rectangle: one pixel in from the bar's
    // long sides.
    virtual CRect GetGripperRect(const CRect& rect, bool vertical) const;
    // Two rows of dots along the gripper.
    virtual void DrawGripper(QPainter& painter, const CRect& rect, bool vertical);
    // A splitter: vertical when it stands between fields side by side.
    virtual void DrawSplitter(QPainter& painter, const CRect& rect, bool vertical);
    // A splitter's button on the given side; state: the field is folded away; hot: the mouse
    // is over it.
    virtual void DrawSplitterButton(QPainter& painter, const CRect& rect, int side, bool state, bool hot);
    virtual void OnThemeChanged() {}

    void SetFarm(Farm* farm) { m_farm = farm; }
    Farm* GetFarm() const { return m_farm; }

    // Small arrows, 8 x 5 (down, up) and 5 x 8 (left, right), black on clear.
    static const QImage& GetPngArrowDown();
    static const QImage& GetPngArrowUp();
    static const QImage& GetPngArrowLeft();
    static const QImage& GetPngArrowRight();

private:
    Farm* m_farm;
};

} // namespace OUI::Dock
