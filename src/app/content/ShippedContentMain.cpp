// Makes a gallery category the program ships with from its text, at build time:
//     lumvex-shipped-content macros|print-templates <text> <group file>
// The group file is written as the gallery writes its own; a fault in the text is reported
// with its line and ends the program with code 1, so that the build stops there.
#include "ContentText.h"
#include "ShippedGalleries.h"

#include "src/app/shell/ProgramRegistration.h"

#include <cstdio>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s macros|print-templates <text> <group file>\n", argv[0]);
        return 1;
    }
    const std::string_view kind = argv[1];
    try {
        RegisterProgramParts();
        std::unique_ptr<CGalleryGroup> group;
        if (kind == "macros") group = MacroGroupFromText(argv[2]);
        else if (kind == "print-templates") group = PrintTemplateGroupFromText(argv[2]);
        else throw ContentFault("no gallery kind \"" + std::string(kind) + "\"");
        if (!group->SaveToFile(argv[3])) throw ContentFault(std::string(argv[3]) + ": cannot be written");
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "%s\n", fault.what());
        return 1;
    }
    return 0;
}
