/*
 * Checks how the library's texts get into a string table: built-in texts first, then those of an
 * optional translation file over them, and no clash between the lists that make up the built-in
 * set. Each test installs into modules or tables of its own, so the program-wide table stays out
 * of it.
 */
#include "src/corvane/engine/CorvaneResources.h"

#include "platform/testing/ScratchFolder.h"
#include "src/corvane/engine/CatalogueStrings.h"
#include "src/corvane/engine/PaneStrings.h"
#include "src/corvane/engine/PanelStrings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace OndixCorvane;

TEST(LibraryTexts, TheBuiltInTableAnswersUnlessTheLibrarysTranslationFileSaysOtherwise)
{
    ScratchFolder folder;
    OCResourceModule builtIn;
    // Nothing has been written under this name yet; a missing file simply leaves the built-in
    // texts.
    InstallLibraryTexts(builtIn, folder / kCorvaneTranslationFileName);
    EXPECT_EQ(OCResString(IDS_IMPORT_RAW, &builtIn).str(), "Import Raw");
    EXPECT_EQ(OCResString(IDS_GLOBAL_GROUP, &builtIn).str(), "Global");

    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read. The line starting with # carries no text.
    std::ofstream(folder / kCorvaneTranslationFileName) << "# Deutsch\n" << IDS_IMPORT_RAW << "=Raw importieren\n";
    OCResourceModule translated;
    InstallLibraryTexts(translated, folder / kCorvaneTranslationFileName);
    EXPECT_EQ(OCResString(IDS_IMPORT_RAW, &translated).str(), "Raw importieren");
    EXPECT_EQ(OCResString(IDS_GLOBAL_GROUP, &translated).str(), "Global") << "texts the file leaves out stay";
    EXPECT_NE(OCStringTable::Instance().Get(IDS_IMPORT_RAW), "Raw importieren") << "the program's own table is not touched";
}

TEST(LibraryTexts, NoTwoOfTheLibrarysTextListsGiveOneIdDifferentTexts)
{
    // The lists go into one table, so a second text under an id silently replaces the first.
    const std::pair<const char*, void (*)(OCStringTable&)> lists[] = {
        {"session", InstallSessionStrings},
        {"catalogue", InstallCatalogueStrings},
        {"panels", InstallPanelStrings},
        {"panes", InstallPaneStrings},
    };
    std::map<UINT, std::pair<std::string, std::string>> seen; // id: list, text
    for (const auto& [name, install] : lists) {
        // A fresh table per list; in a shared one the replaced text would be gone before it could
        // be compared.
        OCStringTable table;
        install(table);
        for (const auto& [id, text] : table.GetEntries()) {
            // emplace keeps the first entry, so a later list is compared with the one that brought
            // the id in. The same text twice is accepted.
            const auto [it, added] = seen.emplace(id, std::make_pair(std::string(name), text));
            EXPECT_TRUE(added || it->second.second == text)
                << "id " << id << ": \"" << it->second.second << "\" (" << it->second.first << ") and \"" << text << "\" (" << name << ")";
        }
    }
}
