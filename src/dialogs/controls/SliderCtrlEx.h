#pragma once
// CSliderCtrlEx: the program's trackbar, painted through an off-screen picture: the parent's
// static-control background, a sunken channel (as tall as the track height when a subclass
// draws the channel itself), a thumb and the focus frame. No tick marks.
#include "platform/ui/dialog/SliderCtrl.h"

// Sent to the parent to draw a custom channel: wParam the control id, lParam a pointer to the
// painter pointer.
constexpr UINT WM_DRAWSLIDERCHANNEL = 0x8144;

class CSliderCtrlEx : public CSliderCtrl {
public:
    explicit CSliderCtrlEx(QWidget* parent = nullptr);

    void SetTrackHeight(int height) { m_trackHeight = height; }
    void SetCustomChannel(bool on) { m_customChannel = on; }
    // While on, the background colour follows the theme.
    void SetThemedBackground(bool on);
    CRect GetThumbRect() const override;

    virtual void DrawChannel(QPainter& painter, const CRect& inner);
    virtual void DrawThumb(QPainter& painter, const CRect& thumb);
    virtual bool HasCustomChannel() const { return m_customChannel; }
    virtual COLORREF GetBkColour() const { return m_background; }

protected:
    void Paint(QPainter& painter) override;
    // The drawn channel: the trackbar's, as tall as the track height plus its border, centred.
    CRect GetDrawnChannelRect() const;

private:
    void UpdateBackground();
    LRESULT OnThemeChanged(WPARAM, LPARAM);

    bool m_customChannel = false;
    int m_trackHeight = 1;
    bool m_themedBackground = true;
    COLORREF m_background = 0;
    DECLARE_MESSAGE_MAP()
};
