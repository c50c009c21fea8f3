#pragma once
// CToolsAndViewsDlg: the command bar of the tools-and-views strip. It holds one toolbar,
// "Standard", docked at the top (or at the left for a vertical strip), with the buttons the
// session's settings show (ToolsAndViewsRows.h), each with its picture and tooltip. Its
// commands act on the image view; undo, redo, the histogram and the mask editor go to the
// session dialog through two hooks. Every update enables and checks the buttons as the view
// and the session stand and shows the zoom in the zoom box. The bar's state is kept under
// "CommandBars".
#include "platform/ui/Wnd.h"
#include "platform/ui/bars/XTPCommandBars.h"

#include <QMainWindow>

#include <functional>

class QTimer;

namespace OndixCorvane {

class CCorvaneScrollView;
class ZoomCombo;
struct UISettings;

class CToolsAndViewsDlg : public QMainWindow, public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr const char* kStateProfile = "CommandBars";
    // The state of a command the session dialog answers.
    struct CommandState {
        bool enabled = false;
        bool checked = false;
    };

    explicit CToolsAndViewsDlg(QWidget* parent);
    ~CToolsAndViewsDlg() override;

    // Builds the toolbar for the settings (null: every button, the views as one split
    // button), docked at the left when vertical, and loads its stored state; false when it
    // was built already.
    bool Create(const UISettings* settings, bool vertical);
    void SetView(CCorvaneScrollView* view) { m_view = view; }
    CCorvaneScrollView* GetView() const { return m_view; }

    CXTPCommandBars& GetCommandBars() { return m_bars; }
    CXTPToolBar* GetToolBar() const { return m_toolBar; }
    ZoomCombo* GetZoomCombo() const;
    // The command the views split button shows.
    int GetViewsCommand() const { return m_viewsCommand; }

    // The zoom box's text to the view: "Full Image" fits, a number is the percent; the box
    // then shows the zoom as it stands and the view takes the focus back.
    void SetZoom(ZoomCombo& combo);
    // Enables and checks every button and shows the zoom.
    void UpdateControls() { m_bars.UpdateCommandBars(); }

    // Undo, redo, the histogram toggle and opening the mask editor.
    std::function<void(int id)> m_sessionCommand;
    // Their states; without it undo and redo are enabled with an image, the others not.
    std::function<CommandState(int id)> m_sessionState;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void AddItem(int command, bool beginGroup, bool viewsPopup);
    void SetIcons();
    void OnBarCommand(UINT id);
    void OnViewsCommand(UINT id);
    void OnUpdate(CCmdUI* pCmdUI);
    bool HasImage() const;

    CCorvaneScrollView* m_view = nullptr;
    CXTPCommandBars m_bars;
    CXTPToolBar* m_toolBar = nullptr;
    CXTPControl* m_viewsPopup = nullptr; // owned by the toolbar
    int m_viewsCommand;
    bool m_created = false;
    QTimer* m_updateTimer; // the bar's update cycle
};

} // namespace OndixCorvane
