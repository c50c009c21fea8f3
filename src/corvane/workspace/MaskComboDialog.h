#pragma once
// MaskComboDialog: the mask chooser, a strip in the session dialog's column labelled
// "Filters:". Its button shows the mask group whose panels the stack shows and drops down a
// menu of the profile's groups, "New..." (a new mask) and "Manage..." (the area manager); the
// small button keeps the shown filters as a favourite.
#include "platform/ui/OUIResizeDlgUtils.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/corvane/workspace/ColourDialog.h"

#include <functional>

class QMenu;

namespace OndixCorvane {

class Corvane;
class CvnControlDialog;

class MaskComboDialog : public CColourDialog, public OUIResizeDlgUtils {
public:
    static constexpr UINT IDD = 4101;
    static constexpr UINT IDC_CHOOSER = 4102;
    static constexpr UINT IDC_SAVE = 1047;
    static constexpr UINT IDC_LABEL = 4103;
    // The menu's commands besides the groups (1 and up).
    static constexpr int kNewMask = -1, kManageMasks = -2;

    MaskComboDialog(Corvane& session, CvnControlDialog& stack, QWidget* parent);
    static void InstallTemplate();

    bool Create(QWidget* parent);
    // Moves and shows the strip; the same rectangle again does nothing.
    void SetPos(const CRect& rect);
    // The session's current group changed: the chooser names it.
    void OnGroupChanged();
    // The text the chooser button shows.
    const std::string& GetChooserText() const { return m_text; }
    FlexiDlgButton& GetButton(UINT id) { return id == IDC_SAVE ? m_save : m_chooser; }
    QImage Render() const;

    // Shows the group menu at a point and answers the chosen action's data (0 for none); tests
    // replace it.
    using MenuRunner = std::function<int(QMenu& menu, const QPoint& at)>;
    static MenuRunner& GroupMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnChooser();
    void OnSave();
    void ShowText(std::string text);

    Corvane& m_session;
    CvnControlDialog& m_stack;
    FlexiDlgButton m_chooser, m_save;
    std::string m_text;
    CRect m_placement;

    DECLARE_MESSAGE_MAP()
};

} // namespace OndixCorvane
