#pragma once
// CCorvaneDlg: the session dialog. The frame area on the left holds the frame (the image view
// under its tools-and-views bar); the right-hand
// column stacks the palette (gallery layout) with its gripper, the filter stack and the
// add-or-replace bar; a status strip with a progress bar and the buttons OK, Help and Cancel
// runs under both. OK hands the result to the document; Cancel asks before dropping edits.
#include "platform/ui/OUIResizeDlgUtils.h"
#include "src/corvane/engine/SessionWindow.h"
#include "src/corvane/workspace/ColourDialog.h"
#include "src/corvane/workspace/CorvaneViewSession.h"
#include "src/corvane/workspace/Theme.h"

#include <memory>
#include <string>
#include <vector>

class OCRegistry;

namespace OndixCorvane {

class AddReplaceDialog;
class CCorvaneFrame;
class CCorvaneScrollView;
class CToolsAndViews;
class CTransparentProgress;
class Corvane;
class CropToolPanel;
class CvnControlDialog;
class CvnPaletteDialog;
class Gripper;

// The session's theme: made before the dialog's windows read it, unless one already lives.
class SessionTheme {
protected:
    SessionTheme();

private:
    std::unique_ptr<ThemeManager> m_own;
};

class CCorvaneDlg : private SessionTheme, public CColourDialog, public SessionWindow, public OUIResizeDlgUtils {
public:
    // Controls of the dialog's templates.
    static constexpr UINT IDC_FRAME_AREA = 1035;
    static constexpr UINT IDC_COLUMN_AREA = 1043;
    static constexpr UINT IDC_CANCEL = 1358;
    static constexpr UINT IDC_HELP = 1359;
    static constexpr UINT IDC_PROGRESS = 1033;
    static constexpr UINT IDC_STATUS = 1382;
    static constexpr UINT IDC_GRIPPER = 1360;

    CCorvaneDlg(Corvane& session, UINT templateId, QWidget* parent);
    ~CCorvaneDlg() override;
    static void InstallTemplates();

    Corvane& GetSession() const { return m_session; }
    CvnControlDialog* GetControlDialog() const { return m_control.get(); }
    CvnPaletteDialog* GetPalette() const { return m_palette.get(); }
    AddReplaceDialog* GetAddReplace() const { return m_addReplace.get(); }
    Gripper* GetGripper() const { return m_gripper.get(); }
    CCorvaneFrame* GetFrame() const { return m_frame; }
    CCorvaneScrollView* GetView() const;
    CToolsAndViews* GetToolsAndViews() const;
    CTransparentProgress* GetProgressBar() const { return m_progress; }

    // SessionWindow.
    CWnd* GetWnd() override { return this; }
    int RunModal() override { return DoModal(); }
    // Stops the stack's rendering and ends the modal run.
    void End(int result) override;

    // "GripperPos" and "HistogramMinimized" of a registry section.
    void SaveState(OCRegistry& registry, const std::string& section) const;
    void LoadState(const OCRegistry& registry, const std::string& section);
    int GetGripperPos() const { return m_gripperPos; }
    void SetStatusText(const std::string& text);
    void SetProcessing(bool processing);
    // Lays the right-hand column out again.
    void LayoutColumn();
    // Return and F4 end nothing; the library's keys go to its commands.
    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The rectangle of a template control in the dialog's client coordinates.
    CRect ControlRect(UINT id) const;
    void ScaleForLargeFonts();
    void Finish(int result);
    void Undo(bool redo);
    // The view shows the session's current picture again.
    void ShowRender();
    // The crop tool's panel stands in place of the filter stack while the session crops.
    void ShowToolPanel(int mode);

    Corvane& m_session;
    CorvaneViewSession m_viewSession{m_session};
    CCorvaneFrame* m_frame = nullptr; // a child window
    std::unique_ptr<CvnPaletteDialog> m_palette;
    std::unique_ptr<Gripper> m_gripper;
    std::unique_ptr<CvnControlDialog> m_control;
    std::unique_ptr<AddReplaceDialog> m_addReplace;
    CTransparentProgress* m_progress = nullptr; // a child window
    CropToolPanel* m_cropTool = nullptr;        // a child window while the crop tool runs
    bool m_processing = false;
    std::string m_status;
    // How each control follows the dialog's height: stretching, or keeping to the bottom.
    struct VerticalRule {
        UINT id;
        CRect initial;
        bool stretches;
    };
    std::vector<VerticalRule> m_vertical;
    int m_initialHeight = 0;
    int m_gripperPos = -1;
    int m_histogramMinimized = 0;
};

} // namespace OndixCorvane
