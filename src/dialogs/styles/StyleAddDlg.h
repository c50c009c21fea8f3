#pragma once
// CStyleAddDlg: the "Instant Effect" dialog that names a style, sets the scale of its
// thumbnails (100 to 1000 %) and the shape they show; the preview re-renders after each
// change, at most once per 500 ms pause while the scale is typed or dragged.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/controls/SliderEdit.h"
#include "src/galleries/styles/StyleItem.h"

#include <QWidget>

// Shows a bitmap at its own size from the top-left corner.
class CStylePreviewWnd : public QWidget, public CWnd {
public:
    explicit CStylePreviewWnd(QWidget* parent = nullptr) : QWidget(parent), CWnd(this) {}
    void SetBitmap(Kernel::CPtr<LockedBitmap> bitmap);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kernel::CPtr<LockedBitmap> m_bitmap;
};

class CStyleAddDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 670;
    static constexpr UINT IDC_NAME = 1633;
    static constexpr UINT IDC_SCALE_SLIDER = 1358;
    static constexpr UINT IDC_SCALE = 1288;
    static constexpr UINT IDC_PREVIEW = 1634;
    static constexpr UINT IDC_RECTANGLE = 2107;
    static constexpr UINT IDC_TEXT = 2109;

    CStyleAddDlg();
    static void InstallTemplate();

    // The style being edited: set before the run, read after OK.
    CStyleItem m_style;

    CStylePreviewWnd* GetPreview() const { return m_preview; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnHScroll(WPARAM, LPARAM);
    void OnTimer(UINT_PTR id);
    void OnShape();
    // Takes the pair's scale; re-renders when it changed.
    void ApplyScale();
    void Rerender();
    DECLARE_MESSAGE_MAP()

    CSliderEdit m_scale;
    CStylePreviewWnd* m_preview = nullptr;
    bool m_loading = false;
};

// Installs the dialog's template and makes it the styles gallery's add and edit dialog.
void RegisterStyleAddDialog();
