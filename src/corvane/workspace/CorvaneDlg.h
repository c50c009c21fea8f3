#pragma once
// CCorvaneDlg: the session dialog. The frame area on the left holds the frame (the image view
// under its tools-and-views bar); the right-hand
// column stacks the palette (gallery layout) with its gripper, the filter stack and the
// add-or-replace bar; a status strip with a progress bar and the buttons OK, Help and Cancel
// runs under both. OK hands the result to the document; Cancel asks before dropping edits.
#include "platform/ui/OUIResizeDlgUtils.h"
#include "platform/ui/WndNotifyWindow.h"
#include "src/corvane/engine/SessionWindow.h"
#include "src/corvane/workspace/ColourDialog.h"
#include "src/corvane/workspace/CorvaneViewSession.h"
#include "src/corvane/workspace/GalleryReceiver.h"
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
class CvnControlDialog;
class CvnPluginHost;
class CvnPaletteDialog;
class CvnPalettePane;
class Gripper;
class MediaListPane;
class HistogramDlg;
class MaskComboDialog;
class ToolColumn;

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
    // The frame's palette panes (Quenvel: one per palette clan but quick-add).
    const std::vector<CvnPalettePane*>& GetPalettePanes() const { return m_panes; }
    // The frame's media list pane, when the settings show the media list.
    MediaListPane* GetMediaList() const { return m_mediaList; }
    AddReplaceDialog* GetAddReplace() const { return m_addReplace.get(); }
    Gripper* GetGripper() const { return m_gripper.get(); }
    HistogramDlg* GetHistogram() const { return m_histogram.get(); }
    CCorvaneFrame* GetFrame() const { return m_frame; }
    CCorvaneScrollView* GetView() const;
    CToolsAndViews* GetToolsAndViews() const;
    CTransparentProgress* GetProgressBar() const { return m_progress; }
    ToolColumn* GetToolColumn() const { return m_tools.get(); }
    // The mask chooser, while the session groups panels under masks and no tool is open.
    MaskComboDialog* GetMaskChooser() const { return m_maskChooser.get(); }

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
    // The histogram pane was collapsed or expanded.
    void OnHistogramExpand() { LayoutColumn(); }
    // During a tool mode OK and Cancel are off and the optional panes of the column go; back
    // in no mode they come again, the histogram expanded.
    void OnModeChanged() override;
    // The session's prompt goes to the status line.
    void SetPrompt(const std::string& text) override { SetStatusText(text); }
    const std::string& GetStatusText() const { return m_status; }
    // Timer 10 counts the session's low-resolution picture in the histogram when it ends.
    static constexpr UINT kHistogramTimer = 10;
    static constexpr UINT kHistogramDelayMs = 150;
    bool DeferHistogram() override;
    void OnGroupChanged(bool fromChooser) override;
    void ManageMasks() override;
    void SettleTrialZone(bool ask) override;
    // Return and F4 end nothing; the library's keys go to its commands.
    bool PreTranslateMessage(MSG* pMsg) override;
    // Applied when the dialog starts; remembered when it ends.
    void SetPlacement(const CRect& rect) override { m_placement = rect; }
    void SetShowState(int state) override { m_showState = state; }
    CRect GetPlacement() const override { return m_placement; }
    int GetShowState() const override { return m_showState; }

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
    // The panel the bar's mask button edits the mask of: the current one, else the first.
    CvnPluginHost* MaskEditorHost() const;
    void SetMaskEditor();
    // The view shows the session's current picture again.
    void ShowRender();
    // The gallery worker's pictures reach their profiles and swatches.
    void TakeLivePreviews();
    // The thumbnail workers' thumbnails reach their images and the media list.
    void TakeThumbnails();
    // The raw worker developed the image again: the stack renders from it and the view shows it.
    void OnRawDeveloped();
    // The column's palette and the panes' palettes.
    std::vector<CvnPaletteDialog*> Palettes() const;
    // The frame's dock farm: a pane per palette clan but quick-add, and the media list.
    void CreatePaneFarm();
    // A swatch pressed: its profile goes to the stack unless the stack is locked.
    // A swatch pressed at a screen point: with flying icons on, the profile's thumbnail flies
    // from there to beside the stack and the profile applies when it lands; else at once.
    void OnSwatch(const Profile& profile, QPoint pressedAt);
    void ApplySwatch(const Profile& profile);
    // Command 1319: the favourites manager, with the palettes rebuilt after it.
    void ManageFavourites();
    // The histogram the settings ask for: a pane of the column (in its minimised state) or
    // the floating window of the histogram command.
    void CreateHistogram(int minimized);
    void CreateMaskChooser();
    // The dialog moved to the placement and shown in the state it has; the placement and state
    // taken from the window.
    void ApplyPlacement();
    void RememberPlacement();

    Corvane& m_session;
    CorvaneViewSession m_viewSession{m_session};
    CCorvaneFrame* m_frame = nullptr; // a child window
    std::unique_ptr<CvnPaletteDialog> m_palette;
    std::vector<CvnPalettePane*> m_panes; // children of the frame
    MediaListPane* m_mediaList = nullptr;  // a child of the frame
    std::unique_ptr<Gripper> m_gripper;
    std::unique_ptr<CvnControlDialog> m_control;
    std::unique_ptr<AddReplaceDialog> m_addReplace;
    std::unique_ptr<MaskComboDialog> m_maskChooser;
    std::unique_ptr<HistogramDlg> m_histogram;
    std::unique_ptr<ToolColumn> m_tools; // over the control dialog, so destroyed before it
    CTransparentProgress* m_progress = nullptr; // a child window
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
    CRect m_placement;
    int m_showState = 0;
    GalleryReceiver m_livePreviews{*this};
    ThumbnailReceiver m_thumbnails{*this};
    CWndNotifyWindow m_rawNotify{*this}; // where the raw worker posts
};

} // namespace OndixCorvane
