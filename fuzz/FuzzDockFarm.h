#pragma once
// A main window holding a docking farm laid out as the program lays out its studio tabs (the
// right, left and bottom fields, sheds of panes with the tabs' ids), for the workspace profile
// target and its seeds. Starts an offscreen application for the process on first use.
#include "platform/ui/dock/DockFarm.h"

#include <QMainWindow>

namespace Fuzz {

// Starts an offscreen application for the process, once.
struct COffscreenApplication {
    COffscreenApplication();
};

class CDockFarm {
public:
    CDockFarm();
    OUI::Dock::Farm& Farm() { return m_farm; }
    OUI::Dock::Pane* Pane(int id) const { return m_farm.FindPane(id); }

private:
    // Before the window is made.
    COffscreenApplication m_application;
    QMainWindow m_frame;
    OUI::Dock::Farm m_farm{m_frame};
};

} // namespace Fuzz
