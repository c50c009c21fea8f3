// Paint Shop Pro files: the layered reader from memory, then File > Open's road (the
// layered reader, which fails with the open-failure message when it refuses the file). A file
// read holds at least one layer, in a document of the size its attributes give.
#include "fuzz/FuzzDocuments.h"
#include "fuzz/FuzzSupport.h"
#include "platform/gdi/filters/LibPSP.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/importexport/psp/PSPFilter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        const Fuzz::CInputScope run(size);
        CTavrinDoc doc;
        if (CPSPFilter().ReadFile(std::span<const BYTE>(data, size), doc)) {
            Fuzz::Check(doc.GetLayerCount() > 0, "a file read gives layers");
            OndixIMG::ImportLib::ImageHeader header;
            Fuzz::Check(OndixIMG::LibPSP::GetInfo(data, size, header), "a file read is recognised");
            Fuzz::Check(doc.GetSize() == CSize(header.width, header.height), "the document has the recognised size");
        }
    }
    Fuzz::OpenAsDocument({data, size}, "input.pspimage");
    return 0;
}
