#include "src/corvane/engine/CorvaneResources.h"

#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace OndixCorvane;

TEST(LibraryTexts, TheBuiltInTableAnswersUnlessTheLibrarysTranslationFileSaysOtherwise)
{
    ScratchFolder folder;
    OCResourceModule builtIn;
    InstallLibraryTexts(builtIn, folder / kCorvaneTranslationFileName);
    EXPECT_EQ(OCResString(IDS_IMPORT_RAW, &builtIn).str(), "Import Raw");
    EXPECT_EQ(OCResString(IDS_GLOBAL_GROUP, &builtIn).str(), "Global");

    std::ofstream(folder / kCorvaneTranslationFileName) << "# Deutsch\n" << IDS_IMPORT_RAW << "=Raw importieren\n";
    OCResourceModule translated;
    InstallLibraryTexts(translated, folder / kCorvaneTranslationFileName);
    EXPECT_EQ(OCResString(IDS_IMPORT_RAW, &translated).str(), "Raw importieren");
    EXPECT_EQ(OCResString(IDS_GLOBAL_GROUP, &translated).str(), "Global") << "texts the file leaves out stay";
    EXPECT_NE(OCStringTable::Instance().Get(IDS_IMPORT_RAW), "Raw importieren") << "the program's own table is not touched";
}
