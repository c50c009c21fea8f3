/*
 * Runs one development on a worker thread and hands over the picture, or an empty pointer, with a
 * notice. The loader watches the abort event and writes the percentage while it works. A
 * replaceable maker function creates the workers.
 */
#include "src/importexport/raw/RawStudioRenderThread.h"

#include "src/importexport/raw/RAWLoader.h"
#include "src/importexport/raw/RawStudioProgress.h"
#include "src/util/bitmap/MemoryBitmap.h"

CRawStudioRenderThread::CRawStudioRenderThread(std::filesystem::path path, const DCRAWOptions& settings)
    : m_path(std::move(path)), m_settings(settings)
{
}

CRawStudioRenderThread::~CRawStudioRenderThread()
{
    // The run uses this object's members, so it must have ended before they are destroyed.
    Abort();
    WaitUntilFinished(INFINITE);
}

void CRawStudioRenderThread::Finish(Kernel::CPtr<LockedBitmap> result)
{
    // Stored before the notice goes out, because the receiver reads the result once it is told.
    m_result = std::move(result);
    SendNotification(kResultReady, reinterpret_cast<LPARAM>(this));
}

void CRawStudioRenderThread::Go()
{
    Kernel::CPtr<LockedBitmap> developed(new CMemoryBitmap);
    bool done = false;
    {
        CRawStudioProgress progress(m_percent);
        // 16 bits a channel ask for a 64-bit bitmap, 8 for a 32-bit one; the loader refuses other
        // depths.
        done = RAWLoader().Load(m_path, developed.get(), 4 * m_settings.bitsPerChannel, &m_abortEvent, &progress, &m_settings);
    }
    // A stop asked for after the last stage still ends the run without a picture.
    Finish(done && !m_abortEvent.IsSet() ? developed : Kernel::CPtr<LockedBitmap>());
}

namespace {

std::unique_ptr<CRawStudioRenderThread> DevelopWithLibRaw(const std::filesystem::path& path)
{
    return std::make_unique<CRawStudioRenderThread>(path, DCRAWOptions{});
}

} // namespace

RawRenderWorkerMaker& GetRawRenderWorkerMaker()
{
    static RawRenderWorkerMaker maker = DevelopWithLibRaw;
    return maker;
}

void ResetRawRenderWorkerMaker()
{
    GetRawRenderWorkerMaker() = DevelopWithLibRaw;
}
