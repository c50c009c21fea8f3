#pragma once
// CGradientDlg: the modal "Gradient" dialog. It edits a copy of one gradient on the page of its
// kind, or takes one chosen in the gradient gallery, and hands each change to its owner (message 32909) at once while Automatic is checked,
// else when Manual, OK or Cancel is pressed; Cancel hands back the gradient it opened with.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/galleries/GalleryCategoryObserver.h"
#include "src/view/gradients/GradientRect.h"

#include <memory>

class CGradientGalleryWnd;
class CGradientSubDlg;
class CGradientSolidDlg;
class CGradientSplineDlg;

class CGradientDlg : public CLXBaseDialog, public IGradientEditor, public CGalleryCategoryObserver {
public:
    static constexpr UINT IDD = 706;
    static constexpr UINT IDC_GROUPS = 1407, IDC_MENU = 12941, IDC_GALLERY = 2649;
    static constexpr UINT IDC_PROPERTIES = 4167, IDC_PREVIEW = 2268, IDC_AUTOMATIC = 1066, IDC_MANUAL = 1219;

    explicit CGradientDlg(QWidget* parent = nullptr);
    ~CGradientDlg() override;

    // Edits a clone of the gradient (null: none) on the page of its kind.
    void SetGradient(const Kernel::CGradient* gradient);
    // The shown page's gradient, or null.
    const Kernel::CGradient* GetGradient() const override;
    // Told of every hand-over; may be null.
    CWnd* m_owner = nullptr;

    CGradientSolidDlg& GetSolidPage() const { return *m_solid; }
    CGradientSplineDlg& GetSplinePage() const { return *m_spline; }
    CGradientSubDlg* GetShownPage() const { return m_shown; }
    bool IsPending() const { return m_pending; }
    bool IsAutomatic() const;
    CGradientGalleryWnd* GetGallery() const { return m_gallery; }

    CWnd* GetObserverWnd() override { return this; }
    void OnGroupDeleted(CGalleryObserver* sender, int group) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void ShowSubDlg();
    void ApplyToOwner();
    void SetAutomatic(bool automatic);
    // The box has toggled itself by the time its click arrives.
    void OnAutomatic() { SetAutomatic(IsAutomatic()); }
    void OnManual() { ApplyToOwner(); }
    LRESULT OnPageChanged(WPARAM, LPARAM);
    void GradientChanged();
    void FillGroups() override;
    void OnGroupChosen();
    void OnGalleryGroupChanged();
    void OnGalleryItemChosen();
    void OnMenu();

    Kernel::CPtr<Kernel::CGradient> m_initial;
    std::unique_ptr<CGradientSolidDlg> m_solid;
    std::unique_ptr<CGradientSplineDlg> m_spline;
    CGradientSubDlg* m_shown = nullptr;
    CGradientSubDlg* m_chosen = nullptr;
    CGradientGalleryWnd* m_gallery = nullptr;
    bool m_observing = false;
    bool m_pending = false;
    bool m_open = false;
    DECLARE_MESSAGE_MAP()
};

// Installs the dialog's templates and lets every gradient swatch open it.
void RegisterGradientDialog();
