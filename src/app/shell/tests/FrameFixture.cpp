/*
 * Routes the test commands to their handlers; TestApp and TestTarget both take kSharedCommand, so
 * the log shows which got it.
 */
#include "FrameFixture.h"

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
    ON_COMMAND(TestApp::kAppCommand, &TestApp::OnAppCommand)
    ON_COMMAND(TestApp::kSharedCommand, &TestApp::OnSharedCommand)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(TestTarget, CBaseCt)
    ON_COMMAND(TestApp::kSharedCommand, &TestTarget::OnSharedCommand)
    ON_UPDATE_COMMAND_UI(TestApp::kSharedCommand, &TestTarget::OnUpdateShared)
END_MESSAGE_MAP()
