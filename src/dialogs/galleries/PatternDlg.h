#pragma once
// The pattern gallery's windows: CPatternGalleryWnd (a gallery window on the pattern
// gallery), the pattern chooser CPatternDlg ("Patterns": the gallery, its categories in a
// combo box and a menu button) and CPatternRect, the swatch that shows a pattern and opens
// the chooser when clicked.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/galleries/GalleryCategoryObserver.h"
#include "src/dialogs/galleries/GalleryWnd.h"
#include "src/dialogs/galleries/SwatchNotify.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <utility>
#include <vector>

class CComboBox;

// Sent by the chooser to its window to notify at every change of the current pattern.
constexpr UINT WM_PATTERN_CHANGED = 0x808E;

class CPatternGalleryWnd : public CGalleryWnd {
public:
    explicit CPatternGalleryWnd(QWidget* parent = nullptr);
};

class CPatternDlg : public CLXBaseDialog, public CGalleryCategoryObserver {
public:
    static constexpr UINT IDD = 707;
    static constexpr UINT IDC_GALLERY = 2649;
    static constexpr UINT IDC_GROUPS = 1407;
    static constexpr UINT IDC_MENU = 12941;

    explicit CPatternDlg(QWidget* parent = nullptr);
    ~CPatternDlg() override;

    static void InstallTemplate();

    void SetNotifyWindow(CWnd* window) { m_notify = window; }
    // Makes the pattern current; the window to notify hears of a change.
    void SetPattern(Kernel::CPtr<LockedBitmap> pattern);
    const Kernel::CPtr<LockedBitmap>& GetPattern() const { return m_pattern; }
    CPatternGalleryWnd* GetGallery() const { return m_gallery; }

    CWnd* GetObserverWnd() override { return this; }
    void OnGroupDeleted(CGalleryObserver* sender, int group) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnItemSelected();
    void OnMenuButton();
    void OnGroupSelected();
    void OnGalleryGroupChanged();
    void FillGroups() override;
    void SavePlacement() const;
    void RestorePlacement();
    // The dialog stops observing the gallery.
    void Finish();
    CComboBox* Groups() const;
    DECLARE_MESSAGE_MAP()

    CPatternGalleryWnd* m_gallery = nullptr;
    Kernel::CPtr<LockedBitmap> m_pattern;
    Kernel::CPtr<LockedBitmap> m_initialPattern;
    CWnd* m_notify = nullptr;
    QSize m_initialSize;
    QRect m_initialGallery;
    std::vector<std::pair<QWidget*, QRect>> m_rightAnchored; // OK and Cancel where they began
    bool m_observing = false;
};

class CPatternRect : public QWidget, public CWnd {
public:
    explicit CPatternRect(QWidget* parent = nullptr);

    // Shows another pattern.
    void SetBitmap(Kernel::CPtr<LockedBitmap> bitmap);
    const Kernel::CPtr<LockedBitmap>& GetBitmap() const { return m_pattern; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    LRESULT OnPatternChanged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    Kernel::CPtr<LockedBitmap> m_pattern;
    CPatternDlg* m_dialog = nullptr; // the chooser while it runs
};
