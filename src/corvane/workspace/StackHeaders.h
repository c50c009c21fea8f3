#pragma once
// The filter stack's two bars: CPluginHeader at the top of the column, titled "Filters", with
// its quick-add menu of ready-made profiles, lock and save-to-favourites buttons; CTempPlugins,
// the "Trial Zone" bar above the panels being tried out, whose "Commit" button makes them part
// of the profile. Both are made, placed and destroyed by the stack window and hand every
// action back to it through StackHeaderOwner.
#include "platform/ui/OUIResizeDlgUtils.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/corvane/workspace/ColourDialog.h"

#include <functional>

class QMenu;

namespace OndixCorvane {

class Corvane;
class Profile;

// The stack window's side of the bars.
class StackHeaderOwner {
public:
    virtual ~StackHeaderOwner() = default;
    virtual bool IsProfileLocked() const = 0;
    virtual void OnLockProfile(bool locked) = 0;
    // Keeps the profile as a favourite.
    virtual void OnSave() = 0;
    // Holds the renders back (modal) or lets them go on; refused while work is queued.
    virtual bool SetModal(bool modal, bool cancel) = 0;
    // A profile chosen from the quick-add menu.
    virtual void OnQuickAddProfile(const Profile& profile) = 0;
    virtual void SaveDefaultProfile() = 0;
    // No panel of the profile has an effect.
    virtual bool IsShownProfileEmpty() const = 0;
    // The window the bars post their commands to.
    virtual CWnd* GetCommandTarget() = 0;
};

// The bars' save-to-favourites glyph, also on the mask chooser.
QImage SaveToFavouritesArt();

class CPluginHeader : public CColourDialog, public OUIResizeDlgUtils {
public:
    static constexpr UINT IDD = 4084;
    static constexpr UINT IDC_TITLE = 4103;
    static constexpr UINT IDC_QUICK_ADD = 1316;
    static constexpr UINT IDC_LOCK = 1050;
    static constexpr UINT IDC_SAVE = 1047;

    explicit CPluginHeader(QWidget* parent = nullptr);
    static void InstallTemplate();

    void SetCvn(Corvane* session) { m_session = session; }
    // Made at the origin; no height while the session groups panels under masks.
    bool Create(QWidget* parent, CPoint origin);
    // Takes the profile's lock state and hides the buttons the settings switch off.
    void SetControlDialog(StackHeaderOwner* owner);
    CSize GetSize() const { return m_placement.Size(); }
    // Moves and shows the bar; the same rectangle again does nothing.
    void Resite(const CRect& rect);
    // Save is on exactly while the profile has an effect.
    void UpdateSaveButton();
    bool IsLocked() const { return m_locked; }
    FlexiDlgButton& GetButton(UINT id);
    QImage Render() const;

    // Shows the quick-add menu at a point and answers the chosen action's id (0 for none);
    // tests replace it.
    using MenuRunner = std::function<int(QMenu& menu, const QPoint& at)>;
    static MenuRunner& QuickAddMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnSave();
    void OnLock();
    void OnQuickAdd();
    void Place(const CRect& rect, bool invalidate);

    FlexiDlgButton m_quickAdd, m_lock, m_save;
    CRect m_placement;
    bool m_locked = false;
    StackHeaderOwner* m_owner = nullptr;
    Corvane* m_session = nullptr;
    DECLARE_MESSAGE_MAP()
};

class CTempPlugins : public CColourDialog, public OUIResizeDlgUtils {
public:
    static constexpr UINT IDD = 4011;
    static constexpr UINT IDC_TITLE = 4103;
    static constexpr UINT IDC_COMMIT = 1030;

    explicit CTempPlugins(QWidget* parent = nullptr);
    static void InstallTemplate();

    void SetControlDialog(StackHeaderOwner* owner) { m_owner = owner; }
    bool Create(QWidget* parent, CPoint origin);
    CSize GetSize() const { return m_placement.Size(); }
    void Resite(const CRect& rect);
    CButton* GetCommitButton() const;
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnCommit();

    CRect m_placement;
    StackHeaderOwner* m_owner = nullptr;
    DECLARE_MESSAGE_MAP()
};

} // namespace OndixCorvane
