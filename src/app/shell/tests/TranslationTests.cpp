/*
 * Writes small temporary files, loads them as translations and looks the ids up in the string
 * table. The table is shared by the process, so each test uses ids of its own.
 */
#include "src/app/shell/Translation.h"

#include "platform/common/ResString.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

std::filesystem::path TempFile(const char* name)
{
    // The process id keeps test programs running at the same time from sharing a file.
    return std::filesystem::temp_directory_path() / (std::to_string(getpid()) + name);
}

} // namespace

TEST(Translation, ReplacesTextsAndSkipsWhatIsNotAnEntry)
{
    auto file = TempFile("-translation.strings");
    // The doubled backslashes reach the file as written escapes for the loader to decode. The one
    // real \r\n checks that the carriage return does not end up in the text.
    std::ofstream(file) << "# Deutsch\n"
                           "91001=Datei\\nNeu\r\n"
                           "91002=a \\\\ b\\tc\n"
                           "x91003=not an id\n"
                           "91004 = spaced id\n"
                           "=no id\n"
                           "99999999999=too large\n"
                           "91005=\n";
    ASSERT_TRUE(LoadTranslationFile(file));
    EXPECT_EQ(OCResString(91001).str(), "Datei\nNeu");
    EXPECT_EQ(OCResString(91002).str(), "a \\ b\tc");
    EXPECT_FALSE(OCStringTable::Instance().Has(91003));
    EXPECT_FALSE(OCStringTable::Instance().Has(91004));
    EXPECT_TRUE(OCStringTable::Instance().Has(91005));
    std::filesystem::remove(file);
}

TEST(Translation, MissingAndOversizedFilesAreNotRead)
{
    EXPECT_FALSE(LoadTranslationFile(TempFile("-missing.strings")));
    auto file = TempFile("-huge.strings");
    { std::ofstream(file) << "91010=huge\n"; }
    // One byte over 16 MiB. The valid entry at the start must not be loaded either.
    std::filesystem::resize_file(file, (16u << 20) + 1);
    EXPECT_FALSE(LoadTranslationFile(file));
    EXPECT_FALSE(OCStringTable::Instance().Has(91010));
    std::filesystem::remove(file);
}
