#pragma once
// CTavrinApp: the program's application object. InitInstance takes the single-instance
// guard, reads the command line, sets up the registry and user folders, creates the main
// window with its keyboard contexts and shows it; ExitInstance undoes exactly what start-up
// brought up, so a start that ended early saves and releases nothing.
#include "platform/ui/WinApp.h"

class CTavrinApp : public CWinApp {
public:
    CTavrinApp();

    bool InitInstance() override;
    int ExitInstance() override;

    // True once after a hand-over ("ipc") start: the first File New asks here and, when
    // told true, does nothing.
    bool ConsumeHandOverStart();
    // The number of processors the system reports, at least 1.
    int GetProcessorCount() const { return m_nProcessors; }

private:
    void InitRegistryAndFolders();
    bool CreateMainWindow();
    void WarnOfFewColours();

    bool m_bHandOverStart = false;
    int m_nProcessors;
    // What start-up has brought up.
    bool m_bRegistryReady = false;
    bool m_bAcceleratorsReady = false;
};

CTavrinApp* GetTavrinApp();
