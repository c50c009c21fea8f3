#pragma once
// OCTaskbarList: progress shown on the main window's taskbar button. The desktop offers no
// portable form of it, so the program's own service refuses every state; a test installs an
// accepting one with SetInstance.
#include <cstdint>

class OCTaskbarList {
public:
    enum State { kNoProgress = 0, kIndeterminate = 1, kNormal = 2, kError = 4, kPaused = 8 };

    virtual ~OCTaskbarList() = default;
    // False when the taskbar does not take the state.
    virtual bool SetProgressState(State state) = 0;
    virtual void SetProgressValue(std::int64_t completed, std::int64_t total) = 0;

    // The service in use: the refusing one unless another was installed.
    static OCTaskbarList& Instance();
    // Installs a service (null: the refusing one again); the caller keeps it alive.
    static void SetInstance(OCTaskbarList* taskbar);
};
