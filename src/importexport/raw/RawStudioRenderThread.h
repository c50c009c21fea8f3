#pragma once
// CRawStudioRenderThread: develops one camera RAW file into a bitmap on a worker thread, with
// the develop settings it was made with. At the end of its run it tells its window with code
// 0x8001 (kResultReady, the worker in lParam); the result is empty when the file could not
// be developed or the run was stopped. The window reads the percentage while the run goes on
// (GetProgress) and the result after the notice.
#include "platform/common/DCRAWOptions.h"
#include "platform/common/OCWorkerThread.h"
#include "platform/kernel/RefCount.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>

class LockedBitmap;

class CRawStudioRenderThread : public OCWorkerThread {
public:
    CRawStudioRenderThread(std::filesystem::path path, const DCRAWOptions& settings);
    ~CRawStudioRenderThread() override;

    // 0 to 100.
    int GetProgress() const { return m_percent.load(); }
    const Kernel::CPtr<LockedBitmap>& GetResult() const { return m_result; }

protected:
    // Develops through RAWLoader at 4 x the settings' bits a channel, the abort event as the
    // loader's stop.
    void Go() override;
    void SetProgress(int percent) { m_percent.store(percent); }
    // Sets the result and tells the window that the run ends.
    void Finish(Kernel::CPtr<LockedBitmap> result);

    const std::filesystem::path m_path;
    const DCRAWOptions m_settings;

private:
    std::atomic<int> m_percent{0};
    Kernel::CPtr<LockedBitmap> m_result;
};

// Makes the worker for a file; the program's develops it with the HDR merge's settings (the
// settings' defaults: 16 bits a channel, the camera's white balance, sRGB), tests put their own.
using RawRenderWorkerMaker = std::function<std::unique_ptr<CRawStudioRenderThread>(const std::filesystem::path&)>;
RawRenderWorkerMaker& GetRawRenderWorkerMaker();
// Puts the program's maker back.
void ResetRawRenderWorkerMaker();
