#pragma once
// CCommandLineInfo: the framework's command-line parser. Each argument is offered to
// ParseParam, with switches (a leading '-', removed) marked as flags; a program adds its own
// switches by overriding ParseParam. A leading '/' is not a switch here: it starts a path.
#include <string>
#include <vector>

class CCommandLineInfo {
public:
    enum ShellCommand {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        RestartByRestartManager,
        FileNothing = -1
    };

    virtual ~CCommandLineInfo() = default;

    // One argument: bFlag when it was a switch, bLast for the last argument.
    virtual void ParseParam(const char* pszParam, bool bFlag, bool bLast);

    // Offers every argument after the program name to ParseParam.
    void ParseCommandLine(const std::vector<std::string>& arguments);

    bool m_bShowSplash = true;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
    bool m_bRegisterPerUser = false;
    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;
    std::string m_strPrinterName;
    std::string m_strDriverName;
    std::string m_strPortName;
    std::string m_strRestartIdentifier;

protected:
    void ParseParamFlag(const char* pszParam);
    void ParseParamNotFlag(const char* pszParam);
    void ParseLast(bool bLast);
};
