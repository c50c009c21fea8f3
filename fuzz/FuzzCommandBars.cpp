/*
 * Builds a main window with four toolbars and four dock panes over a user registry emptied for
 * each new frame, and carries the saved layout in and out of that registry as raw bytes. The
 * registry member is constructed before the window and destroyed after it, so the window can use
 * it for its whole life. Frames must not overlap in time, since they share one folder and one
 * registry instance.
 */
#include "fuzz/FuzzCommandBars.h"

#include "fuzz/FuzzSupport.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/ui/bars/XTPCommandBars.h"
#include "platform/ui/bars/XTPControls.h"
#include "platform/ui/bars/XTPToolBar.h"

#include <QDockWidget>
#include <QLabel>
#include <QStatusBar>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The registry value of the layout block.
constexpr const char* kLayoutValue = "Layout";

} // namespace

namespace Fuzz {

CCommandBarsFrame::CRegistry::CRegistry()
{
    // The initialiser runs once per process, so later frames reuse the same folder and only empty
    // it.
    static const std::filesystem::path config = [] {
        const std::filesystem::path folder = PrivatePath("bars-config");
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        return folder;
    }();
    std::filesystem::remove_all(config);
    OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
}

CCommandBarsFrame::CRegistry::~CRegistry() { OCAppRegistry::ExitInstance(); }

CCommandBarsFrame::CCommandBarsFrame()
{
    m_frame.setCentralWidget(new QLabel("centre"));
    m_frame.InitCommandBars();
    CXTPCommandBars& bars = Bars();
    const struct {
        UINT id;
        int position;
    } toolBars[] = {{1, xtpBarTop}, {2, xtpBarTop}, {3, xtpBarTop}, {4, xtpBarLeft}};
    for (const auto& [id, position] : toolBars) {
        CXTPToolBar* bar = bars.Add("Bar " + std::to_string(id), position);
        bar->SetBarID(id);
        // Control ids follow the bar ids: bar 1 gets 57601, bar 4 gets 57604.
        bar->GetControls()->Add(xtpControlButton, int(57600 + id));
    }
    bars.DockRightOf(bars.GetToolBar(2), bars.GetToolBar(1));
    QDockWidget* panes[4];
    for (int i = 0; i < 4; ++i) {
        panes[i] = new QDockWidget(QString::number(i), &m_frame);
        // QMainWindow's saved state knows a dock widget by its object name, here 5019 to 5022.
        panes[i]->setObjectName(QString::number(5019 + i));
        panes[i]->setWidget(new QLabel(QString::number(i)));
    }
    m_frame.addDockWidget(Qt::RightDockWidgetArea, panes[0]);
    // panes[0] must already be docked for panes[1] to be tabbed onto it.
    m_frame.tabifyDockWidget(panes[0], panes[1]);
    m_frame.addDockWidget(Qt::BottomDockWidgetArea, panes[2]);
    m_frame.addDockWidget(Qt::LeftDockWidgetArea, panes[3]);
    panes[3]->setFloating(true);
    m_frame.statusBar();
}

CCommandBarsFrame::~CCommandBarsFrame() = default;

std::vector<std::uint8_t> CCommandBarsFrame::SavedLayout(const char* profile) const
{
    std::vector<BYTE> layout;
    OCAppRegistry::UserRegistry()->Get(profile, kLayoutValue, layout);
    return layout;
}

void CCommandBarsFrame::PutLayout(const char* profile, std::span<const std::uint8_t> layout)
{
    OCAppRegistry::UserRegistry()->Set(profile, kLayoutValue, std::vector<BYTE>(layout.begin(), layout.end()));
}

} // namespace Fuzz
