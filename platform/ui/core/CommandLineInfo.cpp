/*
 * Turns the program's arguments into a shell command, file and printer names and start-up flags.
 * ParseCommandLine feeds them in order through the virtual ParseParam, which hands each to the
 * switch or the name parser and lets ParseLast settle the result after the last one. Unknown
 * switches change nothing by themselves.
 */
#include "platform/ui/core/CommandLineInfo.h"

#include <strings.h>

#include <cstring>
#include <string_view>

namespace {

bool EqualsNoCase(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

// "RestartByRestartManager:" followed by the 36-character restart identifier.
constexpr std::string_view kRestartSwitch = "RestartByRestartManager:";
constexpr std::size_t kRestartIdentifierLength = 36;

} // namespace

void CCommandLineInfo::ParseParam(const char* pszParam, bool bFlag, bool bLast)
{
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    ParseLast(bLast);
}

void CCommandLineInfo::ParseCommandLine(const std::vector<std::string>& arguments)
{
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const char* param = arguments[i].c_str();
        // Just one dash is removed, so "--p" arrives as "-p" and matches no switch. An empty
        // argument counts as a name, since its first character is the terminator.
        bool flag = param[0] == '-';
        ParseParam(flag ? param + 1 : param, flag, i + 1 == arguments.size());
    }
}

void CCommandLineInfo::ParseParamFlag(const char* pszParam)
{
    if (std::strcmp(pszParam, "pt") == 0) {
        m_nShellCommand = FilePrintTo;
    } else if (std::strcmp(pszParam, "p") == 0) {
        m_nShellCommand = FilePrint;
    } else if (EqualsNoCase(pszParam, "Register") || EqualsNoCase(pszParam, "Regserver")) {
        m_nShellCommand = AppRegister;
    } else if (EqualsNoCase(pszParam, "RegisterPerUser") || EqualsNoCase(pszParam, "RegserverPerUser")) {
        m_nShellCommand = AppRegister;
        m_bRegisterPerUser = true;
    } else if (EqualsNoCase(pszParam, "Unregister") || EqualsNoCase(pszParam, "Unregserver")) {
        m_nShellCommand = AppUnregister;
    } else if (EqualsNoCase(pszParam, "UnregisterPerUser") || EqualsNoCase(pszParam, "UnregserverPerUser")) {
        m_nShellCommand = AppUnregister;
        m_bRegisterPerUser = true;
    } else if (strncasecmp(pszParam, kRestartSwitch.data(), kRestartSwitch.size()) == 0) {
        std::string_view rest(pszParam + kRestartSwitch.size());
        // With an identifier of another length the switch is ignored and both fields keep their
        // values.
        if (rest.size() == kRestartIdentifierLength) {
            m_nShellCommand = RestartByRestartManager;
            m_strRestartIdentifier = rest;
        }
    } else if (std::strcmp(pszParam, "dde") == 0) {
        m_nShellCommand = FileDDE;
    } else if (EqualsNoCase(pszParam, "Embedding")) {
        m_bRunEmbedded = true;
        m_bShowSplash = false;
    } else if (EqualsNoCase(pszParam, "Automation")) {
        m_bRunAutomated = true;
        m_bShowSplash = false;
    }
}

void CCommandLineInfo::ParseParamNotFlag(const char* pszParam)
{
    // Names are taken by position, and the printer, driver and port slots open once "pt" has been
    // seen: "-pt a.txt lp drv port" fills all four, while in "a.txt lp -pt" the name lp is
    // dropped.
    if (m_strFileName.empty())
        m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.empty())
        m_strPrinterName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.empty())
        m_strDriverName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.empty())
        m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(bool bLast)
{
    if (!bLast) return;
    // A file name without a switch that chose another command means open: "a.txt" ends as
    // FileOpen, "-p a.txt" stays FilePrint. With no arguments this never runs and the defaults
    // stand.
    if (m_nShellCommand == FileNew && !m_strFileName.empty()) m_nShellCommand = FileOpen;
    // Recomputed from the two run flags, so a value set earlier by a ParseParam override is lost
    // here.
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}
