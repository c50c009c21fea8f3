#pragma once
// The program's string table, composed at start-up from the resource modules of the program's
// libraries. Platform code and the shell read it by id, and a translation installed over it
// reaches every library, because a module of the program's numbering reads this table first.
#include "platform/common/ResString.h"

#include <vector>

// Every library's module whose texts the program shows, the shell's own last.
std::vector<const OCResourceModule*> ProgramStringModules();

// Installs the texts of those modules in the program's table, and the program's version
// information that fills the product placeholders of texts ("%=ProductName%"). Start-up calls
// it before it installs a translation.
void InstallProgramStrings();
