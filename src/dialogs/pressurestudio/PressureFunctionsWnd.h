#pragma once
// CPressureFunctionsWnd: the functions page of the pressure dialog. For one tablet it shows
// the express keys, touch rings and touch strips under their headings, each with a drop-down
// list of functions per key or mode, and gives the tablet a chosen function at once. The
// pictures follow the tablet's controls while the user presses and touches them.
#include "platform/ui/Wnd.h"
#include "src/dialogs/pressurestudio/TabletControlDisplay.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class CDialog;
class CTabletHelper;

class CPressureFunctionsWnd : public QWidget, public CWnd {
public:
    // The lists' ids, handed out from the first in creation order.
    static constexpr UINT kFirstListId = 18000;
    static constexpr UINT kLastListId = 18256;
    static constexpr QRgb kHeadingLineColour = 0x646464;

    // helper: the program's tablet binding (none: the page stays empty); modified: told when
    // the user gives a control another function.
    CPressureFunctionsWnd(CTabletHelper* helper, std::function<void()> modified);
    ~CPressureFunctionsWnd() override;
    // Takes the placeholder's place, hidden.
    bool CreateFromPlaceholder(CDialog& dialog, UINT id);

    // Shows the tablet's controls, laid out again.
    void SelectTablet(unsigned tablet);
    unsigned GetTablet() const { return m_tablet; }
    // Redraws the controls whose state the tablet's record changed.
    void RefreshChangedControls();
    // The user chose in the list with that id: its key or mode gets the function.
    void OnFunctionSelected(UINT id);
    const std::vector<std::unique_ptr<CTabletControl>>& GetControls() const { return m_controls; }
    // The list with that id, or null.
    CComboBox* FindList(UINT id) const;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The control and the function index whose list has the id; false when none has.
    bool FindListOwner(UINT id, CTabletControl*& control, int& function) const;
    void DrawHeading(QPainter& painter, int y, const char* heading) const;

    CTabletHelper* m_helper;
    std::function<void()> m_modified;
    QImage m_keyActive, m_keyNormal, m_ringActive, m_ringNormal, m_stripActive, m_stripNormal;
    unsigned m_tablet = 0;
    std::vector<std::unique_ptr<CTabletControl>> m_controls;
};
