#pragma once
// The running program with its studio tabs: a tab by its pane id, a control of a tab by its id,
// and the active document.
#include "platform/ui/Wnd.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "platform/ui/dialog/Dialog.h"
#include "src/app/shell/MainFrame.h"
#include "src/view/childframe/DocumentWindows.h"

#include <stdexcept>

class CTavrinDoc;

struct StudioTabProgram : RunningProgram {
    void TearDown() override
    {
        CDialog::SetRunHook({});
        RunningProgram::TearDown();
    }
    CMainFrame& Frame() { return *static_cast<CMainFrame*>(app.m_pMainWnd); }
    // The tab, shown at a size where its controls can be clicked.
    template <class Tab>
    Tab& StudioTab(int paneId, QSize size = QSize(250, 300))
    {
        auto* tab = dynamic_cast<Tab*>(Frame().GetStudioTab(paneId));
        if (!tab) throw std::runtime_error("no such tab");
        tab->resize(size);
        tab->show();
        return *tab;
    }
    // The command target of a kind in the frame's list.
    template <class Target>
    Target& CommandTarget()
    {
        for (CBaseCt* target : Frame().GetCommandTargets())
            if (auto* found = dynamic_cast<Target*>(target)) return *found;
        throw std::runtime_error("no such target");
    }
    static QWidget* Control(QWidget& tab, UINT id)
    {
        for (QWidget* child : tab.findChildren<QWidget*>())
            if (auto* window = dynamic_cast<CWnd*>(child); window && window->GetDlgCtrlID() == id) return child;
        return nullptr;
    }
    CTavrinDoc& Document() { return *app.GetDocumentWindows()->GetActiveDocument(); }
};
