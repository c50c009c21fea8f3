// Camera raw development as the HDR merge's RAW import runs it: one file through RAWLoader on
// CRawStudioRenderThread (16 bits a channel, the camera's white balance, sRGB), the worker's end
// awaited. compare_raw_render_worker.sh times it as a whole process beside dcraw_emu.
//
//   raw_render_worker make FILE       writes a 6000 x 4000 DNG
//   raw_render_worker develop FILE    develops it; fails when no picture comes; with
//                                     "--dump PATH" writes the picture there (BenchDump.h)
#include "bench/BenchDump.h"
#include "platform/testing/TinyDng.h"
#include "src/importexport/raw/RawStudioRenderThread.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const std::string dump = BenchDump::TakePath(argc, argv);
    const std::string verb = argc == 3 ? argv[1] : "";
    if (verb == "make") return TinyDng{.width = 6000, .height = 4000}.Write(argv[2]) ? 0 : 1;
    if (verb != "develop") {
        std::fprintf(stderr, "usage: raw_render_worker make|develop FILE\n");
        return 2;
    }
    CRawStudioRenderThread worker(argv[2], DCRAWOptions{});
    if (!worker.Start() || !worker.WaitUntilFinished(OCWorkerThread::INFINITE)) return 1;
    const Kernel::CPtr<LockedBitmap>& picture = worker.GetResult();
    if (!picture || picture->Width() != 6000) {
        std::fprintf(stderr, "the DNG was not developed\n");
        return 1;
    }
    return dump.empty() || BenchDump::WriteBitmap(dump, *picture) ? 0 : 1;
}
