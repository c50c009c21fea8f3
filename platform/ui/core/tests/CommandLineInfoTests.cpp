/*
 * Checks how program arguments become a shell command, a file name and start-up flags. Parse adds
 * a program name in front, as in a real argument list, and returns the filled info. Most cases
 * stand in one table that compares every listed field, and the print-to and restart switches have
 * tests of their own because they fill further fields.
 */
#include "platform/ui/core/CommandLineInfo.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the arguments without the program name, and the state expected after
// parsing.
struct Case {
    std::vector<std::string> args;
    CCommandLineInfo::ShellCommand command;
    std::string file;
    bool splash, embedded, automated;
};

CCommandLineInfo Parse(std::vector<std::string> args)
{
    // The parser is expected to skip the first argument; without this line a file name given first
    // would be lost.
    args.insert(args.begin(), "Lumvex");
    CCommandLineInfo info;
    info.ParseCommandLine(args);
    return info;
}

} // namespace

TEST(CCommandLineInfo, StandardSwitches)
{
    using C = CCommandLineInfo;
    // With no file and no known switch the command stays FileNew. A file alone turns it into
    // FileOpen, but after "-p" it stays FilePrint. Of two files the first is kept. Embedding and
    // automation also turn the splash screen off.
    const Case cases[] = {
        {{}, C::FileNew, "", true, false, false},
        {{"/home/u/a.png"}, C::FileOpen, "/home/u/a.png", true, false, false},
        {{"-p", "a.png"}, C::FilePrint, "a.png", true, false, false},
        {{"-dde"}, C::FileDDE, "", true, false, false},
        {{"-DDE"}, C::FileNew, "", true, false, false}, // "dde", "p" and "pt" match case
        {{"-regserver"}, C::AppRegister, "", true, false, false},
        {{"-Unregister"}, C::AppUnregister, "", true, false, false},
        {{"-Embedding"}, C::FileNew, "", false, true, false},
        {{"-automation", "x.vxd"}, C::FileOpen, "x.vxd", false, false, true},
        {{"-unknown"}, C::FileNew, "", true, false, false},
        {{"a", "b"}, C::FileOpen, "a", true, false, false},
    };
    for (const Case& c : cases) {
        // The empty row needs its own label, because front() on an empty vector is undefined.
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
        CCommandLineInfo info = Parse(c.args);
        EXPECT_EQ(info.m_nShellCommand, c.command);
        EXPECT_EQ(info.m_strFileName, c.file);
        EXPECT_EQ(info.m_bShowSplash, c.splash);
        EXPECT_EQ(info.m_bRunEmbedded, c.embedded);
        EXPECT_EQ(info.m_bRunAutomated, c.automated);
    }
}

// The plain arguments are taken by position: file, printer, driver, port. The fifth one, "extra",
// must not overwrite any of them.
TEST(CCommandLineInfo, PrintToTakesPrinterDriverAndPort)
{
    CCommandLineInfo info = Parse({"-pt", "a.png", "Printer", "Driver", "Port", "extra"});
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FilePrintTo);
    EXPECT_EQ(info.m_strFileName, "a.png");
    EXPECT_EQ(info.m_strPrinterName, "Printer");
    EXPECT_EQ(info.m_strDriverName, "Driver");
    EXPECT_EQ(info.m_strPortName, "Port");
}

TEST(CCommandLineInfo, RestartNeedsAFullIdentifier)
{
    // 36 characters, the length that is accepted; the five of "short" leave the command at
    // FileNew.
    const std::string id = "0123456789abcdef0123456789abcdef0123";
    CCommandLineInfo info = Parse({"-RestartByRestartManager:" + id});
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::RestartByRestartManager);
    EXPECT_EQ(info.m_strRestartIdentifier, id);
    EXPECT_EQ(Parse({"-RestartByRestartManager:short"}).m_nShellCommand, CCommandLineInfo::FileNew);
}
