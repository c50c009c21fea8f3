#pragma once
// TexturePreviewButton: a fill's picture that acts as a push button. The texture and displace
// panels show their fill in it; a click (the button released over it) posts BN_CLICKED with
// the control's id to the parent, as a push button does, so the panel opens its fill chooser.
#include "platform/ui/Wnd.h"

#include <QImage>
#include <QWidget>

class LockedBitmap;

namespace OndixCorvane {

class Fills;

class TexturePreviewButton : public QWidget, public CWnd {
public:
    explicit TexturePreviewButton(QWidget* parent = nullptr);

    // The picture shown, fitted into the button keeping its aspect (null: an empty frame).
    void SetPicture(const LockedBitmap* picture);
    // The library's first fill, as a panel shows before the user chose one.
    void ShowFirstFill(Fills& fills);
    const QImage& GetPicture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
};

} // namespace OndixCorvane
