#pragma once
// The tool panels shown in the session dialog's column while a tool mode runs, in place of the
// filter stack: a header with the tool's name and a reset button (CToolHeader), and below it the
// tool's panel (ToolDialog) in a scrolling host (ToolWrapper). Every panel ends with Accept
// (keep the tool session's work) and Cancel (discard it); both leave the tool through the
// session dialog's end hook, which returns the view to its last display mode.
#include "platform/ui/Wnd.h"

#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <string>

class QGridLayout;
class QLabel;
class QPushButton;

namespace OndixCorvane {

class Corvane;

// Control ids shared by the tool panels.
constexpr UINT IDC_TOOL_ACCEPT = 1064;
constexpr UINT IDC_TOOL_CANCEL = 1358;
constexpr UINT IDC_TOOL_RESET = 1063;
constexpr UINT IDC_TOOL_DELETE = 1016;

class ToolDialog : public QWidget, public CWnd {
public:
    // How a tool session ends: its work kept or discarded (the session's keep modes).
    enum Ending : int { Keep = 0, Discard = 1 };

    ToolDialog(Corvane& session, std::string title, QWidget* parent = nullptr);
    ~ToolDialog() override;

    const std::string& GetTitle() const { return m_title; }
    Corvane& GetSession() const { return m_session; }
    // Brings the controls up to date with the session.
    virtual void Refresh() {}
    // The header's reset: the tool back to its starting state.
    virtual void Reset() = 0;
    // The tool session's end, kept or discarded; installed by the session dialog.
    std::function<void(Ending)> m_onEnd;

    QPushButton* AcceptButton() const { return m_accept; }
    QPushButton* CancelButton() const { return m_cancel; }

protected:
    // The panel's grid: subclasses add their rows, then call FinishLayout once.
    QGridLayout* Grid() const { return m_grid; }
    // A help text or caption, word-wrapped in the theme's text colour (emphasis: the bold font).
    QLabel* AddText(const char* text, bool emphasis, int row, int column = 0, int columnSpan = 3);
    // A button named by its control id, so that tests and the header find it.
    QPushButton* MakeButton(const char* text, const char* tip, UINT id);
    // Accept and Cancel under the rows added.
    void FinishLayout();

private:
    void End(Ending ending);

    Corvane& m_session;
    std::string m_title;
    QGridLayout* m_grid;
    QPushButton* m_accept = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The header over a tool's panel: a gradient band with the tool's name and a reset button.
class CToolHeader : public QWidget {
public:
    explicit CToolHeader(QWidget* parent = nullptr);
    // The panel whose name is shown and which the reset button resets (null: none).
    void SetToolDialog(ToolDialog* dialog);
    ToolDialog* GetToolDialog() const { return m_dialog; }
    QPushButton* ResetButton() const { return m_reset; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ToolDialog* m_dialog = nullptr;
    QPushButton* m_reset;
};

// The scrolling host of one tool session's panel: a panel taller than the host scrolls.
class ToolWrapper : public QScrollArea {
public:
    ToolWrapper(ToolDialog& dialog, QWidget* parent);
    ~ToolWrapper() override;
    ToolDialog& GetToolDialog() const { return m_dialog; }

private:
    ToolDialog& m_dialog; // not owned: taken back from the scroll area when the host goes
};

} // namespace OndixCorvane
