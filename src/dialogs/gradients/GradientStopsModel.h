#pragma once
// CGradientStopsModel: what the gradient stop bar does with a stop gradient, without a window.
// The bar has a band of opacity stops above a strip of the gradient and a band of colour stops
// below; the user selects, adds, drags (off the bar to remove), recolours stops and drags the
// midpoints between them. Geometry is in the bar's client pixels.
#include "platform/kernel/Gradient.h"
#include "platform/win/Geometry.h"

#include <optional>

class CGradientStopsModel {
public:
    static constexpr int kNoBand = -1, kOpacityBand = 0, kColourBand = 1;
    // How far above or below its band a dragged stop may go before it leaves the bar.
    static constexpr int kRemoveDistance = 20;

    enum class Cursor { Arrow, Pick, Add };
    // What a step changed: the selection or a stop (the page's fields), the gradient (its owner).
    struct Change {
        bool selection = false;
        bool gradient = false;
    };

    // The gradient edited in place (not owned); the selection is cleared.
    void SetGradient(Kernel::CGradientSolid* gradient);
    Kernel::CGradientSolid* GetGradient() const { return m_gradient; }
    void SetClientRect(const CRect& client) { m_client = client; }

    // Geometry.
    CRect GetStripFrame() const;
    CRect GetStrip() const;
    CRect GetBandRect(int band) const;
    CRect GetMarkerRect(int band, size_t place) const;
    CRect GetDiamondRect(int band, size_t place) const;
    // Diamonds show only in the selection's band, beside the selected stop or for the selected midpoint.
    bool IsDiamondVisible(int band, size_t place) const;
    double PositionAt(int x) const;

    // Mouse and keyboard.
    Change Press(CPoint point);
    Change Move(CPoint point);
    void Release();
    Change DeleteKey();
    Cursor CursorAt(CPoint point) const;
    bool IsDragging() const { return m_dragging; }

    // Setters for the page; they leave telling the owner to the page.
    void SetOpacity(BYTE opacity);
    void SetColour(DWORD colour);
    void SetLocation(double location);
    void DeleteSelection();

    // The selection.
    int GetBand() const { return m_band; }
    bool IsMidpoint() const { return m_midpoint; }
    bool IsSelected() const { return m_selected; }
    const Kernel::CGradientStop* GetSelectedStop() const;
    size_t GetPlace() const { return m_place; }
    Kernel::CGradientStopList* GetList(int band) const;
    // The strip's colour (0x00BBGGRR) and opacity under a point of the strip.
    DWORD StripValueAt(int x) const;

private:
    bool HitTest(CPoint point, int& band, size_t& place, bool& midpoint) const;
    void DragStop(CPoint point);
    bool DragMidpoint(CPoint point);

    Kernel::CGradientSolid* m_gradient = nullptr;
    CRect m_client;
    int m_band = kNoBand;
    size_t m_place = 0;
    bool m_midpoint = false;
    bool m_selected = false;
    bool m_dragging = false;
    bool m_removable = false;
    std::optional<CPoint> m_last;
    Kernel::CGradientStop m_saved;
};
