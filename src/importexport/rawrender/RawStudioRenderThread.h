#pragma once
// CRawStudioRenderThread: develops one camera RAW file into a 16-bit picture on a worker
// thread. At the end of its run it tells its window with code 0x8001 (kResultReady); the
// result is empty when the file could not be developed or the run was stopped. The window
// reads the percentage while the run goes on (GetProgress) and the result after the notice.
#include "platform/common/OCWorkerThread.h"
#include "platform/kernel/BaseBitmap.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>

class LockedBitmap;

class CRawStudioRenderThread : public OCWorkerThread {
public:
    explicit CRawStudioRenderThread(std::filesystem::path path);
    ~CRawStudioRenderThread() override;

    // 0 to 100.
    int GetProgress() const { return m_percent.load(); }
    const Kernel::CPtr<LockedBitmap>& GetResult() const { return m_result; }

protected:
    void Go() override;
    void SetProgress(int percent) { m_percent.store(percent); }
    // Sets the result and tells the window that the run ends.
    void Finish(Kernel::CPtr<LockedBitmap> result);

    const std::filesystem::path m_path;

private:
    std::atomic<int> m_percent{0};
    Kernel::CPtr<LockedBitmap> m_result;
};

// Makes the worker for a file; the program's develops it through LibRaw, tests put their own.
using RawRenderWorkerMaker = std::function<std::unique_ptr<CRawStudioRenderThread>(const std::filesystem::path&)>;
RawRenderWorkerMaker& GetRawRenderWorkerMaker();
// Puts the program's maker back.
void ResetRawRenderWorkerMaker();
