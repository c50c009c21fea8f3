// The HDR builder's source cache as a run reloads it. A cache the reader takes writes back to
// the very bytes it read.
#include "fuzz/FuzzSupport.h"
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "src/hdr/HdrBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    std::vector<BYTE> input(data, data + size);
    CHdrBuilder::BitmapList sources;
    try {
        CMemFile file(input);
        CArchive ar(&file, CArchive::load);
        if (!CHdrBuilder::ReadSourceCache(ar, sources)) return 0;
    } catch (const CException&) {
        Fuzz::Check(sources.empty(), "a refused cache left sources behind");
        return 0;
    }
    CMemFile written;
    {
        CArchive ar(&written, CArchive::store);
        CHdrBuilder::WriteSourceCache(ar, sources);
        ar.Close();
    }
    const std::vector<BYTE>& out = written.Data();
    Fuzz::Check(out.size() <= input.size() && std::equal(out.begin(), out.end(), input.begin()),
                "a read cache writes back to other bytes");
    return 0;
}
