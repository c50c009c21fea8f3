#pragma once
// HSLColourBoxCtrl: a saturation and lightness box beside a hue strip, picked with the left
// button. Saturation grows to the right, lightness downward; the strip runs through the hues
// from the top. After every pick the parent gets WM_NOTIFY with an NMHSLCOLOURBOX record.
#include "platform/ui/Wnd.h"
#include "platform/ui/dialog/Notify.h"

#include <QImage>
#include <QWidget>

class CDialog;

struct NMHSLCOLOURBOX {
    NMHDR hdr; // code kHSLBoxPicked
    COLORREF colour;
    double hue, saturation, lightness;
};

class HSLColourBoxCtrl : public QWidget, public CWnd {
public:
    static constexpr UINT kHSLBoxPicked = 1;

    explicit HSLColourBoxCtrl(QWidget* parent = nullptr);

    // Takes the place of a dialog's control; false when there is none.
    bool CreateFromPlaceholder(UINT id, CDialog& parent);
    // Neither notifies.
    void SetColour(COLORREF colour);
    void SetHSL(double hue, double saturation, double lightness);

    COLORREF GetColour() const { return m_colour; }
    double GetHue() const { return m_hue; }
    double GetSaturation() const { return m_saturation; }
    double GetLightness() const { return m_lightness; }
    CRect GetBoxRect() const { return m_box; }
    CRect GetStripRect() const { return m_strip; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void LayOut();
    void BuildStrip();
    void BuildBox();
    void Pick(QPoint point);
    void PickBox(QPoint point);
    void PickHue(QPoint point);
    void NotifyPick();

    QImage m_stripBitmap, m_boxBitmap;
    CRect m_box, m_strip;
    double m_lightness = 0, m_saturation = 0, m_hue = 0;
    double m_boxHue = -1; // the hue m_boxBitmap shows
    COLORREF m_colour = 0;
    COLORREF m_background;
    bool m_draggingHue = false, m_draggingBox = false;
};
