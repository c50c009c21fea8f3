#pragma once
// CTavrinCli: the program's command line: the framework's switches and two of its own.
// A switch that merely begins with "Regression" or "ipc" counts as that switch. Every file
// named is kept, in order: the framework keeps only the first.
#include "platform/ui/core/CommandLineInfo.h"

#include <string>
#include <vector>

class CTavrinCli : public CCommandLineInfo {
public:
    void ParseParam(const char* pszParam, bool bFlag, bool bLast) override;

    // "Regression": start the regression driver; the framework never sees this switch.
    bool m_bRegression = false;
    // "ipc": a start on behalf of another program: no splash, and the first File New does
    // nothing. The framework sees the switch as well.
    bool m_bHandOver = false;
    // The arguments that are not switches, in the order given.
    std::vector<std::string> m_fileNames;
};
