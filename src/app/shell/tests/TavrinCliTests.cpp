/*
 * Checks how CTavrinCli turns an argument list into its own switches, a shell command and a list
 * of files. Each test parses through Parse and compares the fields of the returned object, without
 * starting the application.
 */
#include "src/app/shell/TavrinCli.h"

#include <gtest/gtest.h>

namespace {

CTavrinCli Parse(std::vector<std::string> args)
{
    // The parser is given a full argument list with the program name first, so Parse({"-ipc"})
    // passes two elements.
    args.insert(args.begin(), "Lumvex");
    CTavrinCli cli;
    cli.ParseCommandLine(args);
    return cli;
}

} // namespace

TEST(CTavrinCli, OwnSwitchesArePrefixMatches)
{
    struct Case {
        std::vector<std::string> args;
        bool regression, handOver;
        CCommandLineInfo::ShellCommand command;
    };
    using C = CCommandLineInfo;
    // With no file the command stays FileNew, and a file name turns it into FileOpen. A print
    // request keeps FilePrint even though a file follows.
    const Case cases[] = {
        {{"-Regression"}, true, false, C::FileNew},
        {{"-RegressionDriver"}, true, false, C::FileNew},
        {{"-regression"}, false, false, C::FileNew}, // the prefix match is case-sensitive
        {{"-ipc"}, false, true, C::FileNew},
        {{"-ipcStart", "a.png"}, false, true, C::FileOpen},
        {{"-IPC"}, false, false, C::FileNew},
        {{"ipc"}, false, false, C::FileOpen}, // not a switch: a file name
        {{"-p", "-ipc", "a.png"}, false, true, C::FilePrint},
    };
    for (const Case& c : cases) {
        // Needs at least one argument in each row, since front() of an empty vector is undefined.
        SCOPED_TRACE(c.args.front());
        CTavrinCli cli = Parse(c.args);
        EXPECT_EQ(cli.m_bRegression, c.regression);
        EXPECT_EQ(cli.m_bHandOver, c.handOver);
        EXPECT_EQ(cli.m_nShellCommand, c.command);
    }
}

TEST(CTavrinCli, TheFrameworkNeverSeesRegressionButSeesIpc)
{
    // The framework's last-argument step turns File New with a file into File Open; a
    // "Regression" switch at the end never reaches it.
    CTavrinCli regression = Parse({"a.png", "-Regression"});
    EXPECT_EQ(regression.m_nShellCommand, CCommandLineInfo::FileNew);
    CTavrinCli handOver = Parse({"a.png", "-ipc"});
    EXPECT_EQ(handOver.m_nShellCommand, CCommandLineInfo::FileOpen);
    // The parser notes the hand-over in m_bHandOver and leaves the splash field on.
    EXPECT_TRUE(handOver.m_bShowSplash);
}

TEST(CTavrinCli, EveryFileIsKeptInOrder)
{
    CTavrinCli cli = Parse({"a.png", "-ipc", "b.jpg", "/pictures/c.Vxd"});
    EXPECT_EQ(cli.m_nShellCommand, CCommandLineInfo::FileOpen);
    // This field holds just the first file, while m_fileNames below holds all three, with the
    // switch between them left out.
    EXPECT_EQ(cli.m_strFileName, "a.png");
    EXPECT_EQ(cli.m_fileNames, (std::vector<std::string>{"a.png", "b.jpg", "/pictures/c.Vxd"}));
}
