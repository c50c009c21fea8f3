#include "fuzz/FuzzDockFarm.h"

#include <QApplication>
#include <QLabel>

#include <cstdlib>
#include <vector>

namespace {

struct Shed {
    int field;
    std::vector<int> ids;
};

// The built-in arrangement's sheds, with fewer panes.
const Shed kSheds[] = {{0, {292, 106, 108}}, {0, {5019, 107}}, {1, {41110}}, {2, {2414, 116}}};

} // namespace

namespace Fuzz {

COffscreenApplication::COffscreenApplication()
{
    static int argc = 1;
    static char name[] = "lumvex-fuzz";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Kept for the whole process, never destroyed: among the static objects at exit it would go
    // after Qt's own statics made after it (the font cache's), and the font data it frees
    // through them would be left unreachable, which the leak checker reports as a leak.
    new QApplication(argc, argv);
}

CDockFarm::CDockFarm()
{
    m_frame.setCentralWidget(new QLabel("centre"));
    m_farm.SetFieldHeight(250);
    m_farm.CreateField(OUI::Dock::kFieldRight);
    m_farm.CreateField(OUI::Dock::kFieldLeft);
    m_farm.CreateField(OUI::Dock::kFieldBottom);
    m_farm.SetFieldSizeLocked(2, true);
    int order = 0;
    for (const Shed& shed : kSheds) {
        std::vector<OUI::Dock::Pane*> panes;
        for (int id : shed.ids) {
            auto* pane = new OUI::Dock::Pane(id, -1, {200, 100}, {250, 200}, {1000, 1000}, &m_frame);
            pane->setWidget(new QLabel(QString::number(id)));
            pane->m_nTabOrder = order++;
            m_farm.RegisterPane(pane);
            panes.push_back(pane);
        }
        m_farm.AddShed(shed.field, {250, 200}, panes, panes.front());
    }
}

} // namespace Fuzz
