#pragma once
// A RAW development for tests: it reports 40 %, then ends with a 4 x 3 picture of 16 bits a
// channel, ends without one, or waits until it is stopped.
#include "src/importexport/raw/RawStudioRenderThread.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <chrono>
#include <thread>

class FakeRawWorker : public CRawStudioRenderThread {
public:
    enum class End { Picture, Nothing, WaitForAbort };
    FakeRawWorker(const std::filesystem::path& path, End end) : CRawStudioRenderThread(path, DCRAWOptions{}), m_end(end) {}
    ~FakeRawWorker() override
    {
        Abort();
        WaitUntilFinished(INFINITE);
    }

protected:
    void Go() override
    {
        SetProgress(40);
        while (m_end == End::WaitForAbort && !m_abortEvent.IsSet()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Kernel::CPtr<LockedBitmap> picture;
        if (m_end == End::Picture) {
            picture = new CMemoryBitmap;
            picture->CreateBitmap(4, 3, 64, Kernel::ColourOrder::BGR, 0, false, 0);
        }
        Finish(picture);
    }

private:
    End m_end;
};
