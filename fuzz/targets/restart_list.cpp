// The restart list as the next start reads it from the user registry's settings file. No
// listed copy is taken for one of the program's own while its copy folder is empty (only those
// are ever removed), and the list written back reads to the same entries.
#include "fuzz/FuzzSupport.h"
#include "platform/common/OCRegistry.h"
#include "src/app/restartlist/RestartList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path copyFolder = [] {
        const auto path = Fuzz::PrivatePath("restart-copies");
        std::filesystem::create_directories(path);
        return path;
    }();
    const Fuzz::CInputScope run(size);
    const std::filesystem::path input = Fuzz::InputFile("settings.xml", {data, size});
    const std::vector<RestartList::Entry> entries = RestartList::Read(OCRegistry(input, true));
    for (const RestartList::Entry& entry : entries)
        if (entry.copy) Fuzz::Check(!RestartList::IsOwnCopy(*entry.copy, copyFolder), "a listed file is taken for an own copy");
    if (entries.empty()) return 0;

    const std::filesystem::path written = Fuzz::PrivatePath("restart-written.xml");
    std::filesystem::remove(written);
    {
        OCRegistry registry(written, false);
        RestartList::Write(registry, entries);
    }
    Fuzz::Check(RestartList::Read(OCRegistry(written, true)) == entries, "a written list reads to the same entries");
    return 0;
}
