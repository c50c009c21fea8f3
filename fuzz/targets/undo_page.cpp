// Undo pages read back into the history of a small document. Records that read write a page
// that reads to records writing the same page.
#include "fuzz/FuzzDocuments.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzUndoPages.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/tools/select/SelectToolRegistration.h"
#include "src/undo/records/UndoRecordRegistration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The program registers its records at start-up; so does the target, which links them.
    static const bool registered = [] {
        RegisterUndoRecords(ProgramUndoRecords());
        RegisterSelectionToolRecords(ProgramUndoRecords());
        return true;
    }();
    (void)registered;
    const Fuzz::CInputScope run(size);
    const auto document = Fuzz::MakeSmallDocument(2);
    Fuzz::UndoRecords records;
    if (!Fuzz::ReadUndoPage({data, size}, *document, records)) return 0;
    const std::vector<BYTE> page = Fuzz::WriteUndoPage(records, *document);
    Fuzz::UndoRecords again;
    Fuzz::Check(Fuzz::ReadUndoPage(page, *document, again), "a written page reads");
    Fuzz::Check(Fuzz::WriteUndoPage(again, *document) == page, "a written page reads to the same records");
    return 0;
}
