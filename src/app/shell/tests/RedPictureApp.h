#pragma once
// The running program with a red 12 x 8 picture opened from the command line, in user folders
// of the test's own, and the menu commands sent to its main window.
#include "src/app/shell/TavrinApp.h"
#include "src/app/shell/tests/ScratchUserFolders.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

struct RedPictureApp : ::testing::Test, ScratchUserFolders {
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
