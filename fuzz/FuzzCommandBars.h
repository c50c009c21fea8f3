#pragma once
// A main window with toolbars and panes placed as the program places its own (two toolbars in
// the top row, one below, one on the left; panes tabbed on the right, one at the bottom, one
// floating), whose command bars keep their profile in a user registry of the process's private
// folder: for the toolbar layout target and its seeds. Starts an offscreen application for the
// process on first use.
#include "fuzz/FuzzDockFarm.h"
#include "platform/ui/bars/XTPMDIFrameWnd.h"

#include <cstdint>
#include <span>
#include <vector>

class CXTPCommandBars;

namespace Fuzz {

class CCommandBarsFrame {
public:
    // The frame over a fresh, empty user registry.
    CCommandBarsFrame();
    ~CCommandBarsFrame();
    CCommandBarsFrame(const CCommandBarsFrame&) = delete;
    CCommandBarsFrame& operator=(const CCommandBarsFrame&) = delete;

    CXTPMDIFrameWnd& Frame() { return m_frame; }
    CXTPCommandBars& Bars() { return *m_frame.GetCommandBars(); }
    // The layout block the command bars keep under the profile (empty when there is none), and
    // one put there in its place.
    std::vector<std::uint8_t> SavedLayout(const char* profile) const;
    void PutLayout(const char* profile, std::span<const std::uint8_t> layout);

private:
    // Opens the user registry before the frame is made and closes it after the frame went.
    struct CRegistry {
        CRegistry();
        ~CRegistry();
    } m_registry;
    COffscreenApplication m_application;
    CXTPMDIFrameWnd m_frame;
};

} // namespace Fuzz
