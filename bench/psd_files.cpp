// Reading and writing layered PSD files through the PSD filter, for compare_psd.sh.
//
//   psd_files make FILE      writes the ten 4000 x 3000 layers of TenLayerDocument.h as an
//                            RLE-packed layered PSD
//   psd_files read FILE      reads the file into a document
//   psd_files copy IN OUT    reads IN and writes its layers to OUT
//   psd_files read FILE --dump PATH
//                            reads the file and writes its layers one under another to PATH
//                            (DocumentDump.h)
#include "bench/DocumentDump.h"
#include "bench/TenLayerDocument.h"
#include "platform/gdi/filters/FileBytes.h"
#include "src/importexport/psd/PSDFilter.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

bool Write(CTavrinDoc& doc, const std::filesystem::path& file)
{
    Kernel::CPtr<Kernel::RefRawData<>> bytes;
    if (!CPSDFilter().WriteFile(bytes, doc, true)) return false;
    return OndixGDI::WriteFileBytes(file, std::vector<BYTE>(bytes->GetData(), bytes->GetData() + bytes->GetSize()));
}

bool Read(const std::filesystem::path& file, CTavrinDoc& doc) { return CPSDFilter().ReadFile(file, doc); }

} // namespace

int main(int argc, char** argv)
{
    const std::string dump = BenchDump::TakePath(argc, argv);
    const std::string_view command = argc >= 3 ? argv[1] : "";
    CTavrinDoc doc;
    if (command == "read" && argc == 3 && !dump.empty()) return Read(argv[2], doc) && BenchDump::WriteLayers(dump, doc) ? 0 : 1;
    if (command == "make" && argc == 3) return Write(*TenLayerDocument::Make(), argv[2]) ? 0 : 1;
    if (command == "read" && argc == 3) return Read(argv[2], doc) ? 0 : 1;
    if (command == "copy" && argc == 4) return Read(argv[2], doc) && Write(doc, argv[3]) ? 0 : 1;
    std::fprintf(stderr, "usage: %s make FILE | read FILE | copy IN OUT\n", argv[0]);
    return 2;
}
