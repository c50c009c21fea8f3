/*
 * Checks string lookup from both ends: each module's texts must come back through a lookup that
 * names no module, and a loaded translation must reach a lookup that names one.
 */
#include "src/app/shell/ProgramStrings.h"

#include "platform/common/OCVersionString.h"
#include "src/app/shell/Translation.h"
#include "src/util/UtilStrings.h"

#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

TEST(ProgramStrings, TheProgramsTableAnswersEveryLibrarysTextsAndNoIdBelongsToTwoLibraries)
{
    std::map<UINT, int> modulesOfId;
    for (const OCResourceModule* module : ProgramStringModules()) {
        for (const auto& [id, text] : module->GetStringTable().GetEntries()) {
            ++modulesOfId[id];
            EXPECT_EQ(OCResString(id).str(), text) << id;
        }
    }
    // Two modules giving one id the same text would pass the comparison above; only a count of 2
    // shows that clash.
    for (const auto& [id, count] : modulesOfId) EXPECT_EQ(count, 1) << "id " << id << " in several modules";
    EXPECT_EQ(OCVersionString(16434).str(), "Loading Lumivex ...");
}

TEST(ProgramStrings, ATranslationReachesTheTextsThatALibraryReadsFromItsOwnModule)
{
    // The program's table is the process's own: the built-in text goes back when the test ends,
    // so tests after this one read the program's texts and not the translation.
    struct RestoredText {
        // Read before the translation is loaded, and put back by the destructor even when the
        // ASSERT below leaves the test early.
        std::string text = UtilStrings::Module()->GetStringTable().Get(6052);
        ~RestoredText() { OCStringTable::Instance().Install({{6052, text}}); }
    } restored;
    ScratchFolder scratch("translation");
    std::ofstream(scratch / kTranslationFileName) << "6052=Zusicherung fehlgeschlagen\n";
    ASSERT_TRUE(LoadTranslationFile(scratch / kTranslationFileName));
    EXPECT_EQ(OCResString(6052, UtilStrings::Module()).str(), "Zusicherung fehlgeschlagen");
    // The file translates 6052 alone, so 6051 must keep its built-in text: a partial translation
    // leaves other entries as they were.
    EXPECT_EQ(OCResString(6051, UtilStrings::Module()).str(), "Assertion failed at %s, %d");
}
