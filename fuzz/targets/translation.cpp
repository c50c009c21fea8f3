// Translation files beside the program and the photo-workspace library, read into a string
// table. Every text the table takes came from one line of the input, so none is longer than it.
#include "fuzz/FuzzSupport.h"
#include "platform/common/OCTranslationFile.h"
#include "platform/common/ResString.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    OCStringTable table;
    OCReadTranslationTexts(in, table);
    for (const auto& [id, text] : table.GetEntries())
        Fuzz::Check(text.size() < size, "a translated text longer than the file it came from");
    return 0;
}
