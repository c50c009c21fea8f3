#pragma once
// CCommonPreviewDialog: the preview pane of the common filter dialog: one preview window with
// zoom-in and zoom-out buttons and the zoom ratio between them.
#include "src/filters/PreviewZoom.h"
#include "src/filterdialogs/common/ToolPreviewWnd.h"

#include <QLabel>
#include <QToolButton>
#include <QWidget>

class CCommonPreviewDialog : public QWidget {
public:
    explicit CCommonPreviewDialog(QWidget* parent = nullptr);

    CToolPreviewWnd* GetPreviewWnd() const { return m_preview; }
    void SetBitmaps(Kernel::CBaseBitmap* shown, Kernel::CBaseBitmap* reference);
    void ZoomIn();
    void ZoomOut();
    QToolButton* GetZoomInButton() const { return m_zoomIn; }
    QToolButton* GetZoomOutButton() const { return m_zoomOut; }
    QString GetZoomLabel() const { return m_label->text(); }

private:
    void ShowZoom();

    CPreviewZoom m_zoom;
    CToolPreviewWnd* m_preview;
    QToolButton* m_zoomIn;
    QToolButton* m_zoomOut;
    QLabel* m_label;
};
