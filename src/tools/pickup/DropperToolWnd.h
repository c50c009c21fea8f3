#pragma once
// DropperToolWnd: the small always-on-top window that follows the pointer of the colour
// pickup tool and shows the colour under it with its red, green, blue and opacity values.
// It is a frameless tool window shown without activation.
#include "platform/ui/Wnd.h"

#include <QWidget>

#include <string>

class QImage;

class DropperToolWnd : public QWidget, public CWnd {
public:
    static constexpr int kSide = 120;
    static constexpr int kLabelHeight = 20;
    // Where the window stands from the pointer.
    static constexpr int kPointerOffset = 16;

    explicit DropperToolWnd(QWidget* parent);

    DWORD GetColour() const { return m_colour; }
    // Shows the colour (0xAABBGGRR) at the pointer's screen position plus the offset.
    void ShowColourAt(DWORD colour, QPoint screenPoint);

    // "R:%d G:%d B:%d O:%d", the opacity in percent rounded with halves up.
    static std::string Readout(DWORD colour);
    // Draws the window's face into an image of its size.
    static void Render(QImage& image, DWORD colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DWORD m_colour = 0;
};
