#pragma once
// A main frame for the tests: empty settings in a folder of the test's own, an application
// object whose close and commands the tests control, and tools and targets that record what
// reaches them.
#include "platform/common/OCAppRegistry.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/core/CmdUI.h"
#include "src/app/shell/MainFrame.h"
#include "src/view/toolbase/ToolManager.h"

#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

class TestApp : public CWinApp {
public:
    TestApp() : CWinApp("FrameTest") {}
    bool allowClose = true;
    bool SaveAllModified() override { return allowClose; }
    void WinHelp(DWORD_PTR data, UINT command) override
    {
        Log().push_back("help " + std::to_string(data) + " " + std::to_string(command));
    }

    static constexpr UINT kAppCommand = 9400;
    static constexpr UINT kSharedCommand = 9401;

private:
    void OnAppCommand() { Log().push_back("app " + std::to_string(kAppCommand)); }
    void OnSharedCommand() { Log().push_back("app " + std::to_string(kSharedCommand)); }
    DECLARE_MESSAGE_MAP()
};

// A command target that joins the frame's broadcast and handles the shared command.
class TestTarget : public CBaseCt {
public:
    explicit TestTarget(std::string name) : m_name(std::move(name)) { RegisterWithMainFrame("TESTCT", 1); }
    void OnUpdate(IDocumentView*, LPARAM lHint, CObject*) override
    {
        Log().push_back(m_name + " hint " + std::to_string(lHint));
    }

private:
    void OnSharedCommand() { Log().push_back(m_name + " " + std::to_string(TestApp::kSharedCommand)); }
    void OnUpdateShared(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    std::string m_name;
    DECLARE_MESSAGE_MAP()
};

// A mouse tool that records the calls of the context toolbar.
class TestTool : public CBaseMt {
public:
    explicit TestTool(int id, std::vector<int> options = {}) : CBaseMt(id), m_options(std::move(options)) {}
    int fills = 0;
    std::vector<int> initialised;

    void FillContextToolbar() override
    {
        ++fills;
        for (int id : m_options) AddContextControl(id);
    }
    void InitContextControl(XTPCreateControlRequest* request) override
    {
        CBaseMt::InitContextControl(request);
        initialised.push_back(request->nID);
    }

private:
    std::vector<int> m_options;
};

struct FrameTest : ::testing::Test {
    QTemporaryDir config;
    TestApp app;
    QPointer<CMainFrame> frame;

    void SetUp() override
    {
        Log().clear();
        setenv("XDG_CONFIG_HOME", config.path().toUtf8().constData(), 1);
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
        CToolManager::Instance().RemoveAllTools();
    }
    void TearDown() override
    {
        delete frame.data();
        CToolManager::Instance().RemoveAllTools();
        OCAppRegistry::ExitInstance();
    }

    CMainFrame* Load()
    {
        frame = new CMainFrame;
        EXPECT_TRUE(frame->LoadFrame(128));
        app.m_pMainWnd = frame;
        return frame;
    }
    OCRegistry* User() { return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUser); }
    // Runs a command the way a menu sends it.
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), CMD_FROM_MENU), 0); }
};
