/*
 * Reads a whole RAW file into memory and develops it on a worker thread. Go hands the bytes to
 * LibRAW with a callback that publishes the percentage and carries a stop request back, then
 * passes the picture or a null pointer to Finish.
 */
#include "src/importexport/rawrender/RawStudioRenderThread.h"

#include "platform/gdi/filters/LibRAW.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <fstream>
#include <iterator>
#include <vector>

CRawStudioRenderThread::CRawStudioRenderThread(std::filesystem::path path) : m_path(std::move(path)) {}

CRawStudioRenderThread::~CRawStudioRenderThread()
{
    // The running thread uses this object's members, so it has to end before they are destroyed.
    Abort();
    WaitUntilFinished(INFINITE);
}

void CRawStudioRenderThread::Finish(Kernel::CPtr<LockedBitmap> result)
{
    // Stored before the notice goes out, so a window that answers it with GetResult finds the
    // result in place.
    m_result = std::move(result);
    SendNotification(kResultReady, 0);
}

void CRawStudioRenderThread::Go()
{
    std::ifstream file(m_path, std::ios::binary);
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Kernel::CPtr<LockedBitmap> developed(new CMemoryBitmap);
    const auto progress = [this](int percent) {
        SetProgress(percent);
        return !m_abortEvent.IsSet();
    };
    // An unreadable or empty file skips the decoder. The event is tested again because a stop may
    // come after the last progress call.
    const bool done = !bytes.empty() && OndixIMG::LibRAW::Load(bytes.data(), bytes.size(), *developed, progress) &&
                      !m_abortEvent.IsSet();
    Finish(done ? developed : Kernel::CPtr<LockedBitmap>());
}

namespace {

std::unique_ptr<CRawStudioRenderThread> DevelopWithLibRaw(const std::filesystem::path& path)
{
    return std::make_unique<CRawStudioRenderThread>(path);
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
