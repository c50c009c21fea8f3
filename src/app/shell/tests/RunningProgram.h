#pragma once
// The running program for end-to-end tests, offscreen: started with a 12 x 8 red picture
// from the command line, its menus driven through the main window's command routing.
#include "src/app/shell/TavrinApp.h"
#include "src/app/shell/tests/ScratchUserFolders.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

struct RunningProgramTest : ::testing::Test, ScratchUserFolders {
    QTemporaryDir files;
    CTavrinApp app;

    void SetUp() override
    {
        QImage picture(12, 8, QImage::Format_RGB32);
        picture.fill(qRgb(255, 0, 0));
        const std::string path = files.path().toStdString() + "/red.png";
        ASSERT_TRUE(picture.save(QString::fromStdString(path)));
        app.m_arguments = {"Lumvex", "-regression", path};
        ASSERT_TRUE(app.InitInstance());
    }
    void TearDown() override
    {
        delete app.m_pMainWnd;
        app.ExitInstance();
    }
    void Command(UINT id) { app.m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), CMD_FROM_MENU), 0); }
};
