#pragma once
// IpcWindow: the running instance's end of the single-instance hand-over. A later start's
// request brings the main window to the front; "open" runs the open command once for each
// path, in order, and "print" runs the print-layout command once with all paths.
#include "platform/ui/OPMsgWnd.h"

#include <functional>

class IpcWindow : public OUIOPMsgWnd {
public:
    // The commands that carry out the requests; a missing one leaves its requests undone.
    struct Commands {
        std::function<void(const std::string& path)> openFile;
        std::function<void(const std::vector<std::string>& paths)> printFiles;
    };

    explicit IpcWindow(Commands commands, OCSingleInstance& guard = OCSingleInstance::Instance());

    // True for an open or print request, false for any other verb.
    bool OnRequest(const GUID& verb, const std::vector<std::string>& paths) override;

private:
    Commands m_commands;
};
