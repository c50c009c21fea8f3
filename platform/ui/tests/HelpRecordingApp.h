#pragma once
// An application object that records the help requests made of it (topic and command) in
// place of opening any help.
#include "platform/ui/WinApp.h"

#include <utility>
#include <vector>

struct HelpRecordingApp : CWinApp {
    explicit HelpRecordingApp(const char* name) : CWinApp(name) {}
    void WinHelp(DWORD_PTR data, UINT command) override { requests.emplace_back(data, command); }
    std::vector<std::pair<DWORD_PTR, UINT>> requests;
};
