/*
 * Builds the guide tab and turns its two buttons into steps of the viewer. The constructor ends
 * with GoHome, so the start page is read from the settings when the tab is created and again at
 * each press of Home. Presses arrive in OnCommand by control id, and resizeEvent gives the child
 * widgets their places.
 */
#include "src/panels/howto/GuideTabDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/panels/howto/HowToStrings.h"
#include "src/scripting/doit/program/DoItRun.h"
#include "src/util/registry/RegistryAccess.h"

#include <QFontMetrics>

namespace {

constexpr UINT kGuideTemplate = 1136;
constexpr int kMachineSettings = 2;
constexpr int kButtonBand = 28;

CButton* MakeButton(QWidget* parent, UINT id, UINT textId)
{
    auto* button = new CButton(parent);
    button->SetDlgCtrlID(id);
    button->SetWindowText(HowToStrings::Text(textId));
    return button;
}

} // namespace

CGuideTabDlg::CGuideTabDlg(CHelpBrowser::ExternalOpener openExternal)
    : LXDockDialogBase(kGuideTemplate), m_back(MakeButton(this, kBackId, HowToStrings::IDS_GUIDE_BACK)),
      m_home(MakeButton(this, kHomeId, HowToStrings::IDS_GUIDE_HOME)),
      m_browser(new CHelpBrowser(this, [](const std::string& script) { RunDoItScript(script); }, std::move(openExternal)))
{
    GoHome();
}

void CGuideTabDlg::GoHome()
{
    std::string path;
    const RegistryAccess* machine = GetRegistryAccess(kMachineSettings);
    // No settings, no value and an empty value end alike: with the guide folder emptied,
    // IsGuidePage accepts no address.
    if (!machine || !machine->GetString("Misc", "GuidePath", path) || path.empty()) {
        m_browser->SetGuideFolder({});
        m_browser->setSource(QUrl());
        m_browser->clear();
        return;
    }
    const std::filesystem::path page(path);
    m_browser->SetGuideFolder(page.parent_path());
    m_browser->setSource(QUrl::fromLocalFile(QString::fromStdString(page.string())));
}

bool CGuideTabDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(DWORD(wParam))) {
    case kHomeId:
        GoHome();
        return true;
    case kBackId:
        m_browser->backward();
        return true;
    default:
        return LXDockDialogBase::OnCommand(wParam, lParam);
    }
}

void CGuideTabDlg::resizeEvent(QResizeEvent* event)
{
    LXDockDialogBase::resizeEvent(event);
    // A tab 300 high leaves 300 - 28 = 272 for the viewer; one lower than the band gives 0, not a
    // negative height.
    m_browser->setGeometry(0, kButtonBand, width(), std::max(height() - kButtonBand, 0));
    const QFontMetrics metrics(font());
    const int backWidth = metrics.horizontalAdvance(m_back->text()) + 20;
    m_back->setGeometry(3, 3, backWidth, 24);
    m_home->setGeometry(3 + backWidth + 5, 3, metrics.horizontalAdvance(m_home->text()) + 20, 24);
}

void RegisterGuideTab(StudioTabRegistry& tabs, CHelpBrowser::ExternalOpener openExternal)
{
    // The opener is captured by value because the tab is created after this function has returned.
    tabs.Add(CGuideTabDlg::kPaneId, [openExternal] { return std::make_unique<CGuideTabDlg>(openExternal); });
}
