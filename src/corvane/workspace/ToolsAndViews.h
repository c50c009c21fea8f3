#pragma once
// CToolsAndViews: the pane above (or left of) the image view that holds the tools-and-views
// command bar (CToolsAndViewsDlg): the pan, red-eye, spot and crop tools, undo and redo, the
// single view and the before-and-after views, zoom out, the zoom box (a percent, or "Full
// Image" to fit), zoom in, the zoom rectangle, mask and histogram, as the session's settings
// show them. Its background is the theme's colour 0.
#include "src/corvane/workspace/ToolsAndViewsDlg.h"

#include <QWidget>

#include <functional>

class QAbstractButton;

namespace OndixCorvane {

class CCorvaneScrollView;
class ZoomCombo;

class CToolsAndViews : public QWidget {
    CToolsAndViewsDlg* m_dialog; // a child window; first, as the hooks below are its

public:
    // The bar's thickness in pixels.
    static constexpr int kPreferredHeight = 18;

    explicit CToolsAndViews(QWidget* parent = nullptr);

    // Gives the bar its view; the first view builds the buttons its session's settings show.
    void SetView(CCorvaneScrollView* view);
    // Docks the bar's buttons top to bottom (a strip at the left); before the first view.
    void SetVertical(bool vertical) { m_vertical = vertical; }
    // Runs a command of the bar as its button would; false for a command it does not show or
    // without view.
    bool OnCommand(int id);
    // The zoom box's text to the view ("Full Image" fits, a number is the percent, anything
    // else changes nothing); the box shows the zoom then.
    void SetZoom(const QString& text);
    // Enables and checks the buttons and shows the zoom as the view stands.
    void UpdateControls() { m_dialog->UpdateControls(); }
    // The button of a command (the split button for the view it shows), or null.
    QAbstractButton* GetButton(int id) const;
    ZoomCombo* GetZoomCombo() const { return m_dialog->GetZoomCombo(); }
    CToolsAndViewsDlg& GetDialog() const { return *m_dialog; }

    // Undo, redo, the histogram and the mask editor, to whoever holds the session (the
    // dialog's hooks).
    std::function<void(int id)>& m_sessionCommand;
    std::function<CToolsAndViewsDlg::CommandState(int id)>& m_sessionState;

    // Never smaller than the whole row (or column) of buttons.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_vertical = false;
};

} // namespace OndixCorvane
