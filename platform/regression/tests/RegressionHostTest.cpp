// The script host over an application object of the tests: starting and stopping it, the
// scripts of the command line run in order on the UI thread, message boxes answered while a
// script runs, assertion failures and the results folder.
#include "platform/regression/LuaManager.h"
#include "platform/regression/LuaSession.h"
#include "platform/regression/RegressionApp.h"
#include "platform/regression/RegressionAppImpl.h"
#include "platform/regression/RegressionSettings.h"
#include "platform/common/Assert.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/ui/core/MessageBoxTypes.h"
#include "platform/ui/tests/QtTestApp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <lua.hpp>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Runs a host inside an application object of the tests and drives it through the event loop. The
// fixture writes Lua scripts to a scratch folder and passes them as command line switches; the
// scripts call functions registered here, and the tests read the outcome from g_order, the core's
// reports and the results file. The LuaSession tests leave the application out and run script text
// directly in a session. The environment is registered during static initialization, so it is in
// place before googletest runs the tests.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestApp);

// Lives outside the fixture because a Lua callback without captures cannot reach the fixture; it
// outlasts a test, so a test that reads it clears it first.
std::vector<std::string> g_order;

// box(type): shows a message box from the script and answers the button pressed.
int LuaBox(lua_State* state)
{
    // While a script runs the host answers this call itself; a box really shown would block the
    // script. A type that is not a number raises a Lua error before any box.
    lua_pushinteger(state, AfxMessageBox("Replace the file?", UINT(luaL_checkinteger(state, 1))));
    return 1;
}

int RegisterTestFunctions(lua_State* state)
{
    lua_register(state, "box", LuaBox);
    lua_register(state, "mark", [](lua_State* s) {
        g_order.emplace_back(luaL_checkstring(s, 1));
        return 0;
    });
    lua_register(state, "fail_assertion", [](lua_State*) {
        OCAssertFailed("Verify failed", "test", "source.cpp", 7);
        return 0;
    });
    return 0;
}

class TestCaddy : public OndixRegressionApp::RegressionStateCaddy {
public:
    void Publish(OndixRegression::LuaSession& session) override
    {
        if (!session.GetLuaState()) return;
        // The script a.lua asserts this value, which proves that the global was set before the
        // script began.
        lua_pushstring(session.GetLuaState(), "published");
        lua_setglobal(session.GetLuaState(), "caddy");
        session.AddVariableName("caddy");
    }
};

class HostApp : public OndixRegressionApp::RegressionWinApp {
public:
    HostApp() : RegressionWinApp("RegressionTest") {}
    void RegisterBindings(OndixRegression::LuaManager& manager) override { manager.RegisterBindingFunc(RegisterTestFunctions); }
    std::unique_ptr<OndixRegressionApp::RegressionStateCaddy> CreateStateCaddy(OndixRegression::ScriptCore&) override
    {
        return std::make_unique<TestCaddy>();
    }
    void SetAssertHook(OndixRegression::RegressionAssertHook* hook) override { OCSetRegressionAssertHook(hook); }
    int notifies = 0;

private:
    void OnRegressionNotify() override { ++notifies; }
};

class RegressionHostTest : public testing::Test {
protected:
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // host reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    void Start(std::vector<std::string> extra)
    {
        // The first argument stands in the program name's place. The results folder lies inside
        // the scratch folder, which keeps the user's cache folder out of the tests.
        app.m_arguments = {"Lumvex", "-RegressionResults=" + (folder / "results").string()};
        app.m_arguments.insert(app.m_arguments.end(), extra.begin(), extra.end());
        ASSERT_TRUE(app.Create(3003));
    }
    std::string Results()
    {
        // The log flushes each record, so the file can be read while the host still runs; a
        // missing file gives an empty string.
        std::ifstream in(folder / "results" / "results.tsv");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Declared before app and so destroyed after it: the host is gone before its folder object is.
    ScratchFolder folder{"ondix-regression"};
    HostApp app;
};

TEST_F(RegressionHostTest, StartsOnceAndStopsOnlyWhenRunning)
{
    EXPECT_FALSE(app.HasUpdateWindow());
    EXPECT_FALSE(app.Shutdown());
    Start({});
    OndixRegression::RegressionAppImpl* running = app.GetImpl();
    EXPECT_TRUE(app.HasUpdateWindow());
    EXPECT_FALSE(app.Create(3003));
    EXPECT_EQ(app.GetImpl(), running);
    app.PostNotify();
    ProcessEventsUntil([&] { return app.notifies == 1; });
    EXPECT_EQ(app.notifies, 1);
    EXPECT_TRUE(app.Shutdown());
    EXPECT_FALSE(app.HasUpdateWindow());
    EXPECT_FALSE(std::filesystem::exists(folder / "results")) << "a host without scripts writes nothing";
}

TEST_F(RegressionHostTest, ScriptsRunInOrderAndAFailureEndsOnlyItsScript)
{
    g_order.clear();
    Write("a.lua", "assert(caddy == 'published') mark('a')");
    // Lua's error puts chunk name and line before the message, hence the "bad.lua:2:" searched for
    // below; 'never' in the order would show that the script went on.
    Write("bad.lua", "mark('bad')\nerror('stop here')\nmark('never')");
    Write("b.lua", "assert(io == nil and os.execute == nil and loadfile == nil) mark('b')");
    Start({"-Regression=" + (folder / "a.lua").string(), "-Regression=" + (folder / "bad.lua").string(),
           "-Regression=" + (folder / "b.lua").string(), "x.png"});
    // Once b.lua has made its mark, bad.lua has ended, so its failure is already counted and
    // logged.
    ProcessEventsUntil([] { return g_order.size() == 3; });
    EXPECT_EQ(g_order, (std::vector<std::string>{"a", "bad", "b"}));
    EXPECT_EQ(app.GetImpl()->GetFailedScripts(), 1);
    const std::string results = Results();
    EXPECT_NE(results.find("bad.lua:2: stop here"), std::string::npos) << results;
}

TEST_F(RegressionHostTest, BoxesAreAnsweredOnlyWhileAScriptRuns)
{
    // MB_DEFBUTTON2 makes No the default of a Yes/No box, so the script must get IDNO. With a
    // wrong answer its assert would end it before fail_assertion, and the expected second report
    // would not come.
    Write("box.lua", "answer = box(" + std::to_string(MB_YESNO | MB_DEFBUTTON2) + ") assert(answer == " + std::to_string(IDNO) +
                         ") fail_assertion()");
    Start({"-Regression=" + (folder / "box.lua").string()});
    ProcessEventsUntil([&] { return app.GetImpl()->GetCore().GetReports().size() >= 2; });
    const auto& reports = app.GetImpl()->GetCore().GetReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].second, "Replace the file?");
    EXPECT_NE(reports[1].second.find("Assertion failed: test: Verify failed at source.cpp(7)"), std::string::npos);

    // No script runs: the box is shown.
    bool shown = false;
    // AfxMessageBox blocks until the box closes, so the closing must be scheduled beforehand. If
    // the host answered the box itself, the call would return before the timer fires and shown
    // would stay false.
    QTimer::singleShot(50, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = true;
            box->done(QMessageBox::Ok);
        }
    });
    AfxMessageBox("Shown", MB_OK);
    EXPECT_TRUE(shown);
}

TEST_F(RegressionHostTest, SettingsComeFromTheRegressionSwitches)
{
    // The bare "-Regression" has no value and adds no script, and the limit "x" is not a number,
    // so the 5 before it stays.
    const OndixRegression::RegressionSettings settings = OndixRegression::ParseRegressionSettings(
        {"Lumvex", "-Regression=a.lua", "/Regression=b.lua", "-Regression", "-RegressionExit", "-RegressionTimeLimit=5",
         "-RegressionTimeLimit=x", "-RegressionResources=res", "x.png"});
    EXPECT_EQ(settings.scripts, (std::vector<std::filesystem::path>{"a.lua", "b.lua"}));
    EXPECT_TRUE(settings.exitWhenDone);
    EXPECT_EQ(settings.timeLimit, std::chrono::seconds(5));
    EXPECT_EQ(settings.resources, "res");
    EXPECT_FALSE(settings.results.empty());
}

TEST(LuaSessionTest, TimeLimitAndPrecompiledChunksEndTheScript)
{
    OndixRegression::LuaManager manager;
    // One second keeps the endless scripts short. The same session later runs x = 1, so a stopped
    // script must not leave it unusable.
    OndixRegression::LuaSession session(&manager, std::chrono::seconds(1));
    std::string error;
    EXPECT_FALSE(session.Run("while true do end", "loop.lua", error));
    EXPECT_NE(error.find("time limit"), std::string::npos) << error;
    // Lua recognizes a precompiled chunk by this signature at its start, so the rest need not be
    // valid code.
    EXPECT_FALSE(session.Run(std::string(LUA_SIGNATURE) + "rest", "compiled.luac", error));
    EXPECT_NE(error.find("precompiled"), std::string::npos) << error;
    EXPECT_TRUE(session.Run("x = 1", "fine.lua", error));
    // Inside one call of the string library, which would match for hours.
    EXPECT_FALSE(session.Run("string.find(string.rep('a', 100000), '.-.-.-.-.-b')", "match.lua", error));
    EXPECT_NE(error.find("time limit"), std::string::npos) << error;
}

// However the script spends its time (in a library function, in a coroutine, under pcall or
// xpcall, in an error handler), Escape pressed meanwhile ends it: the windows answer while it
// runs, which is how the key press (sent by a timer) reaches the program at all.
TEST(LuaSessionTest, EscapeEndsAScriptWhereverItIsAndNothingInTheScriptCatchesIt)
{
    // Five lazy repeats and no b to find: all the backtracking happens inside one library call,
    // during which no Lua instruction runs.
    const char* const kLongMatch = "string.find(string.rep('a', 100000), '.-.-.-.-.-b')";
    // A stop raised as an ordinary Lua error would be caught by pcall and xpcall, and
    // coroutine.resume would turn it into a result, so those loops would simply go round again.
    // The last script makes each of 100000 open brackets scan to the end for its partner, about
    // five billion steps.
    const std::string scripts[] = {
        kLongMatch,
        std::string("while true do pcall(string.find, string.rep('a', 100000), '.-.-.-.-.-b') end"),
        "coroutine.wrap(function() while true do end end)()",
        "while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
        "while true do xpcall(function() while true do end end, function() while true do end end) end",
        "for word in string.gmatch(string.rep('a', 100000), '.-.-.-.-b') do end",
        "string.gsub(string.rep('(', 100000), '%b()', '')",
    };
    OndixRegression::LuaManager manager;
    // An hour is far beyond the test's length, so it is Escape that must end each script.
    OndixRegression::LuaSession session(&manager, std::chrono::hours(1));
    QWidget window;
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        // Fires when the running script lets events through. The key event may live on the stack
        // because sendEvent delivers it before returning.
        QTimer::singleShot(0, [&] {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &escape);
        });
        std::string error;
        EXPECT_FALSE(session.Run(script, "endless.lua", error));
        EXPECT_NE(error.find("stopped by the user (Escape)"), std::string::npos) << error;
    }
}

// The string functions the session replaces answer as Lua's own; what would overflow the stack
// or take more memory than a script may have is refused with an error.
TEST(LuaSessionTest, TheCheckedStringFunctionsAnswerAsLuasOwn)
{
    OndixRegression::LuaManager manager;
    OndixRegression::LuaSession session(&manager, std::chrono::seconds(60));
    std::string error;
    // Lua cuts a call that is not the last argument to its first result, so select(2, ...) is
    // needed to check the second: matching 'key = value' gives 'key', then 'value'. A failed same
    // raises an error naming both values.
    EXPECT_TRUE(session.Run(R"(
        local function same(a, b) assert(a == b, tostring(a) .. ' ~= ' .. tostring(b)) end
        local s, e, c = string.find('hello world', '(o)%s')  same(s, 5) same(e, 6) same(c, 'o')
        same(string.find('a.b', '.', 1, true), 2)  same(string.find('abc', ''), 1)  same(string.find('abc', 'x'), nil)
        same(string.find('abc', 'b', -2), 2)  same(string.find('aaa', '^b'), nil)
        same(string.match('key = value', '(%w+)%s*=%s*(%w+)'), 'key')
        same(select(2, string.match('key = value', '(%w+)%s*=%s*(%w+)')), 'value')
        same(string.match('f(a(b)c)d', '%b()'), '(a(b)c)')  same(string.match('THE (quick) fox', '%f[%a]%a+', 5), 'quick')
        same(string.match('hello', '()ll()'), 3)  same(string.match('abab', '(ab)%1'), 'ab')
        same(string.match('x123y', '%d+'), '123')  same(string.match('x123y', '[^%d]+$'), 'y')
        same(string.match('aaa', 'a-$'), 'aaa')  same(string.match('ab', 'a?b'), 'ab')  same(string.match('[]', '[]]'), ']')
        local words = {} for w in string.gmatch('one two  three', '%a+') do words[#words + 1] = w end
        same(table.concat(words, ','), 'one,two,three')
        local pairs_ = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do pairs_[#pairs_ + 1] = k .. v end
        same(table.concat(pairs_, ','), 'a1,b2')
        same(string.gsub('hello world', 'o', '0'), 'hell0 w0rld')  same(select(2, string.gsub('hello world', 'o', '0')), 2)
        same(string.gsub('hello world', '(%w+)', '<%1>'), '<hello> <world>')
        same(string.gsub('abc', '%w', {a = 'A', b = false}), 'Abc')
        same(string.gsub('abc', '%w', function(c) if c == 'c' then return 'C' end end), 'abC')
        same(string.gsub('abc', '', '-'), '-a-b-c-')  same(string.gsub('aaa', 'a', 'b', 2), 'bba')
        same(string.gsub('hello', '^h', 'H'), 'Hello')  same(string.gsub('50%', '%%', ' percent'), '50 percent')
        same(string.rep('ab', 3), 'ababab')  same(string.rep('ab', 0), '')  same(string.rep('', 1e15), '')
        same(pcall(string.rep, 'x', 2^40), false)
    )", "strings.lua", error)) << error;
    // Each optional item can take matching one level deeper, so 100000 of them must meet a depth
    // limit before the stack ends.
    EXPECT_FALSE(session.Run("string.find(string.rep('a', 100000), string.rep('a?', 100000))", "deep.lua", error));
    EXPECT_NE(error.find("pattern too complex"), std::string::npos) << error;
    EXPECT_FALSE(session.Run("string.find('a', '[a')", "malformed.lua", error));
    EXPECT_NE(error.find("malformed pattern"), std::string::npos) << error;
}

} // namespace
