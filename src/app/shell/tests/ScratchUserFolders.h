#pragma once
// Empty settings, data and runtime folders of the test's own, made the user's folders
// (XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_RUNTIME_DIR) from the fixture's construction on, so each
// start of the program in a test begins with nothing stored.
#include <QTemporaryDir>

#include <cstdlib>

struct ScratchUserFolders {
    QTemporaryDir config, data, runtime;

    ScratchUserFolders()
    {
        setenv("XDG_CONFIG_HOME", config.path().toUtf8().constData(), 1);
        setenv("XDG_DATA_HOME", data.path().toUtf8().constData(), 1);
        setenv("XDG_RUNTIME_DIR", runtime.path().toUtf8().constData(), 1);
    }
};
