/*
 * Checks how numbered texts are looked up, in the program's shared table or in a module's own, and
 * how an assertion failure is worded. Installing adds to the shared table and replaces texts with
 * the same number, and nothing here removes them again, so each test works with its own block of
 * numbers. A number without a text gives an empty string.
 */
#include "platform/common/Assert.h"
#include "platform/common/OCVersionString.h"
#include "platform/common/ResString.h"
#include "platform/win/Debug.h"

#include <gtest/gtest.h>

TEST(OCResString, InstalledTablesOverrideEarlierOnes)
{
    OCStringTable::Instance().Install({{90001, "Open"}, {90002, "Close"}});
    // The second table replaces only 90002; 90001 keeps its text from the first.
    OCStringTable::Instance().Install({{90002, "Schliessen"}});
    EXPECT_EQ(OCResString(90001).str(), "Open");
    EXPECT_EQ(OCResString(90002).str(), "Schliessen");
    EXPECT_EQ(OCResString(90003).str(), "");
}

TEST(OCResString, AModuleReadsItsOwnTextsWhereItsIdsRepeatTheProgramsIds)
{
    static OCResourceModule library;
    OCStringTable::Instance().Install({{90011, "Program text"}, {90012, "Only the program's"}});
    library.GetStringTable().Install({{90011, "Library text"}, {90013, "%=ProductName% library"}});
    EXPECT_EQ(OCResString(90011, &library).str(), "Library text");
    EXPECT_EQ(OCResString(90011).str(), "Program text");
    EXPECT_EQ(OCResString(90011, nullptr).str(), "Program text");
    EXPECT_EQ(OCResString(90012, &library).str(), ""); // no fall-back to the program's table
    EXPECT_EQ(OCResString(90013).str(), "");
    OCVersionString::InstallVersionInfo({{"ProductName", "Lumivex"}});
    // The text comes from the module's table, and its placeholder is then filled from the
    // installed version information.
    EXPECT_EQ(OCVersionString(90013, &library).str(), "Lumivex library");
}

TEST(OCResString, AModuleInTheProgramsNumberingGivesWayToTheProgramsTable)
{
    // With program numbering the shared table is asked first and the module's own texts fill the
    // gaps: 90022 gives the translation, 90021 the module's Open.
    static const OCResourceModule library(OCResourceModule::Ids::Program, {{90021, "Open"}, {90022, "Close"}});
    OCStringTable::Instance().Install({{90022, "Schliessen"}}); // a translation
    EXPECT_EQ(OCResString(90021, &library).str(), "Open");
    EXPECT_EQ(OCResString(90022, &library).str(), "Schliessen");
    EXPECT_EQ(OCResString(90023, &library).str(), "");
    EXPECT_FALSE(OCStringTable::Instance().Has(90021)); // reading a module installs nothing
}

TEST(OCAssertFailed, ReportsModuleSourceAndLine)
{
    std::string seen;
    SetDebugOutputSink([&](std::string_view t) { seen += t; });
    EXPECT_TRUE(OCAssertFailed("Verify failed", "VirUV", "region.cpp", 42));
    // The sink refers to the local string, so it must be removed before that string goes out of
    // scope.
    SetDebugOutputSink(nullptr);
    EXPECT_EQ(seen, "VirUV: Verify failed at region.cpp(42)\n");
}
