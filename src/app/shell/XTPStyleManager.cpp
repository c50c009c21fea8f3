/*
 * Holds the chosen theme number and glass flag, moves them to and from the user registry, and
 * turns a theme number into an installed paint theme. A setter with apply stores first and acts
 * second. Loading treats the two values differently: glass reaches the attribute at once, while
 * the theme is only stored and shows after a later call applies it.
 */
#include "src/app/shell/XTPStyleManager.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/ResString.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/bars/XTPPaintManager.h"
#include "src/settings/RegistryKeys.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace {

constexpr const char* kGlassAttribute = "UI Glass Effect";
constexpr const char* kValueTheme = "Theme";
constexpr const char* kValueGlass = "Glass";

// The position is the theme number that the registry keeps, so reordering the entries would change
// the look of saved settings: 2 is the blue resource.
constexpr const char* kThemeResources[XTPStyleManager::kThemeCount] = {
    "OFFICE2007GREY_INI", "OFFICE2007SILVER_INI",     "OFFICE2007BLUE_INI",
    "OFFICE2007AQUA_INI", "OFFICE2007SILVERBLUE_INI", "OFFICE2007CLASSIC_INI",
};

} // namespace

XTPStyleManager& XTPStyleManager::Instance()
{
    static XTPStyleManager manager;
    return manager;
}

// Starts the attribute at true to agree with the initial m_bGlass of 1.
XTPStyleManager::XTPStyleManager() { m_attributes.SetAttribute(kGlassAttribute, true); }

void XTPStyleManager::SetTheme(int theme, bool apply)
{
    m_nTheme = theme;
    if (!apply) return;
    ApplyTheme(theme);
    BroadcastThemeChange();
}

void XTPStyleManager::SetGlass(bool glass, bool apply)
{
    m_bGlass = glass ? 1 : 0;
    if (apply) m_attributes.SetAttribute(kGlassAttribute, glass);
}

std::string XTPStyleManager::GetDefaultKey() const { return kSectionXtp.Text(); }

void XTPStyleManager::SaveConfiguration(std::string_view section)
{
    OCRegistry* registry = OCAppRegistry::UserRegistry();
    if (!registry) return;
    registry->Set(section, kValueTheme, DWORD(m_nTheme));
    registry->Set(section, kValueGlass, DWORD(m_bGlass));
}

void XTPStyleManager::LoadConfiguration(std::string_view section)
{
    OCRegistry* registry = OCAppRegistry::UserRegistry();
    if (!registry) return;
    DWORD value = 0;
    if (registry->Get(section, kValueTheme, value)) m_nTheme = int(value);
    if (registry->Get(section, kValueGlass, value)) {
        m_bGlass = value ? 1 : 0;
        m_attributes.SetAttribute(kGlassAttribute, m_bGlass != 0);
    }
}

bool ApplyTheme(int theme)
{
    // The number can come straight from the registry, so it is checked before it indexes the
    // table; 5 passes and 6 is refused.
    if (theme < 0 || theme >= XTPStyleManager::kThemeCount) return false;
    // Loading comes before the new theme is made, so a failure returns with nothing allocated.
    if (!XTPResourceImages()->SetHandle(kThemeResources[theme])) return false;
    auto* resourceTheme = new CXTPResourceTheme;
    resourceTheme->SetImages(XTPResourceImages());
    XTPPaintManager()->SetCustomTheme(resourceTheme);
    return true;
}

void BroadcastThemeChange()
{
    std::vector<CWnd*> frames;
    auto add = [&frames](CWnd* wnd) {
        // Drops null windows and windows already listed, keeping the order in which they were
        // found.
        if (wnd && std::find(frames.begin(), frames.end(), wnd) == frames.end()) frames.push_back(wnd);
    };
    CWnd* main = AfxGetMainWnd();
    add(main);
    if (auto* mdiFrame = dynamic_cast<CMDIFrameWnd*>(main))
        for (QMdiSubWindow* sub : mdiFrame->GetMDIClient()->subWindowList())
            add(CWnd::FromWidget(sub->widget() ? sub->widget() : sub));
    // Posting only queues the message, so the windows handle it after this function has returned.
    for (CWnd* frame : frames) frame->PostMessage(WM_THEMECHANGED, 0, 0);
}
