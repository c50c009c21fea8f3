/*
 * Checks small helpers one by one: rounding, counted pointers, COM errors, file names, token
 * lists, text resources, assertions and fatal errors. The string table, the fatal-error presenter
 * and the debug sink belong to the whole process, so tests that use them install texts under ids
 * of their own or put the hooks back at the end.
 */
#include "src/util/FatalError.h"
#include "src/util/FileName.h"
#include "src/util/Helpers.h"
#include "src/util/ParseStringList.h"
#include "src/util/TextResource.h"
#include "src/util/UtilStrings.h"
#include "platform/common/ResString.h"
#include "platform/win/Debug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <unistd.h>

TEST(RoundToInt, ExactHalvesGoUp)
{
    // Rounding is that of floor(x + 0.5): -2.5 gives -2, while -2.6 gives floor(-2.1) = -3. NAN
    // gives 0.
    const std::pair<double, int> cases[] = {{2.5, 3},   {2.4, 2}, {-2.5, -2}, {-2.6, -3}, {-0.5, 0},
                                            {0.5, 1},   {0.0, 0}, {-1.0, -1}, {NAN, 0},   {1e9 + 0.5, 1000000001}};
    for (auto [x, expected] : cases) EXPECT_EQ(RoundToInt(x), expected) << x;
}

namespace {
struct Counted : Kernel::CRefCount {};
} // namespace

TEST(RefPtrAssign, KeepsTheCountWhenAssigningTheHeldObject)
{
    Counted* keeper = new Counted;
    keeper->AddRef(); // our own reference, so the object outlives the slot
    Counted* slot = nullptr;
    RefPtrAssign(slot, keeper);
    // One count is keeper's own and one the slot's; assigning the same object again leaves both,
    // and null gives back the slot's alone.
    EXPECT_EQ(keeper->GetRefCount(), 2);
    RefPtrAssign(slot, keeper);
    EXPECT_EQ(keeper->GetRefCount(), 2);
    RefPtrAssign(slot, static_cast<Counted*>(nullptr));
    EXPECT_EQ(keeper->GetRefCount(), 1);
    keeper->Release();
}

TEST(ThrowComError, OutOfMemoryIsTheMemoryException)
{
    EXPECT_THROW(ThrowComError(E_OUTOFMEMORY), CMemoryException);
    try {
        ThrowComError(E_FAIL);
        FAIL();
    } catch (const COleException& e) {
        EXPECT_EQ(e.m_sc, E_FAIL);
    }
}

TEST(CFileName, PartsOfAName)
{
    struct Case {
        const char* name;
        const char* extension;
        const char* result;
    };
    // The new extension may come with or without its dot, an empty one removes the dot too, and a
    // dot in a folder name such as my.dir is not taken for the start of an extension.
    const Case setCases[] = {{"C:\\pics\\a.jpg", "png", "C:\\pics\\a.png"},
                             {"C:\\pics\\a", ".png", "C:\\pics\\a.png"},
                             {"a.jpg", "", "a"},
                             {"/home/u/my.dir/file", "vxd", "/home/u/my.dir/file.vxd"}};
    for (const auto& c : setCases) {
        CFileName f(c.name);
        f.SetExtension(c.extension);
        EXPECT_EQ(f, c.result) << c.name;
    }
    EXPECT_EQ(CFileName("C:\\my.dir\\file").GetExtension(), "");
    EXPECT_EQ(CFileName("/tmp/x.tar.gz").GetExtension(), "gz");
    // A name without an extension has an empty title, not the whole name.
    EXPECT_EQ(CFileName("C:\\pics\\readme").GetTitle(), "");
    EXPECT_EQ(CFileName("x.tar.gz").GetTitle(), "x.tar");
    EXPECT_EQ(CFileName("C:file.txt").GetFileName(), "file.txt");
}

TEST(CFileName, TemporaryNamesAndNonEmptyFiles)
{
    CFileName kept(true);
    ASSERT_FALSE(kept.empty());
    EXPECT_FALSE(kept.IsNonEmptyFile()) << "a fresh temporary file is empty";
    std::ofstream(kept) << "data";
    EXPECT_TRUE(kept.IsNonEmptyFile());
    CFileName dropped(false);
    EXPECT_NE(dropped, kept);
    EXPECT_NE(access(dropped.c_str(), F_OK), 0) << "without keep only the name remains";
    EXPECT_FALSE(CFileName("/tmp").IsNonEmptyFile());
    unlink(kept.c_str());
}

TEST(CParseStringList, TokensQuotesAndNumbers)
{
    // Blanks and commas both separate by default, and quotes keep a blank inside a token.
    CParseStringList list("12 \"a b\",-7");
    EXPECT_EQ(list.NextToken(), "12");
    EXPECT_EQ(list.NextToken(), "a b");
    EXPECT_EQ(list.NextToken(), "-7");
    EXPECT_TRUE(list.AtEnd());

    CParseStringList numbers("12 -7 3 x -");
    // Each call uses up a token even when it answers the default 5: 12 and -7 are out of range, 3
    // is taken, x is no number.
    EXPECT_EQ(numbers.NextInt(0, 10, 5), 5);
    EXPECT_EQ(numbers.NextInt(0, 10, 5), 5);
    EXPECT_EQ(numbers.NextInt(0, 10, 5), 3);
    EXPECT_EQ(numbers.NextInt(0, 10, 5), 5);
    // INT_MIN marks a token that is no number, here the lone minus sign.
    EXPECT_EQ(numbers.NextIntAny(), INT_MIN);

    CParseStringList custom("a;b c", ";");
    EXPECT_EQ(custom.NextToken(), "a");
    EXPECT_EQ(custom.NextToken(), "b c");
}

TEST(CTextResource, RawTextsReadWithLineFeeds)
{
    // The byte 0xE9 comes out as the two UTF-8 bytes C3 A9, and each CR LF as a single LF.
    OCStringTable::Instance().InstallRaw(777001, "line one\r\nline two\r\n\xE9");
    CTextResource raw(777001, true);
    EXPECT_EQ(raw.GetText(), "line one\nline two\n\xC3\xA9");
    CTextResource missing(777002, true);
    EXPECT_FALSE(missing.Load());
    EXPECT_EQ(missing.GetText(), "");
    OCStringTable::Instance().Install({{777003, "Plain text"}});
    EXPECT_EQ(CTextResource(777003).GetText(), "Plain text");
}

TEST(UtilStrings, TheUtilitiesReadTheirOwnModuleWithoutTheProgramsTable)
{
    // The same id has a text in the module and none in the program's table, so a lookup that left
    // out the module would come back empty.
    EXPECT_EQ(OCResString(6139, UtilStrings::Module()).str(), "%s: SetAllocSize %d (%d)");
    EXPECT_EQ(OCResString(6139).str(), "");
    // Only the program's start-up composes its table, and none of its texts is linked here.
    EXPECT_FALSE(OCStringTable::Instance().Has(6052));
    EXPECT_FALSE(OCStringTable::Instance().Has(128)); // the program's name, a text of the shell
}

TEST(CKAssertException, MessageNamesSourceAndLine)
{
    try {
        CKAssert("Array", 110);
        FAIL();
    } catch (const CKAssertException& e) {
        EXPECT_EQ(e.GetErrorMessage(), "Assertion failed at Array, 110");
    }
    EXPECT_EQ(CKAssertException().GetErrorMessage(), "Assertion failed");
}

namespace {
FatalChoice g_answer = FatalChoice::Ignore;
int g_shown = 0;
FatalChoice CountingPresenter(const std::string&)
{
    ++g_shown;
    return g_answer;
}
FatalChoice NestingPresenter(const std::string&)
{
    // Runs while the outer FatalError still waits for its answer, so the process ends here and
    // Ignore is never returned.
    FatalError("inner failure");
    return FatalChoice::Ignore;
}
} // namespace

TEST(FatalError, IgnoreAndRetryReturnToTheCaller)
{
    std::string output;
    SetDebugOutputSink([&](std::string_view t) { output += t; });
    SetFatalErrorUi({CountingPresenter, nullptr});
    g_answer = FatalChoice::Ignore;
    EXPECT_EQ(FatalError("count %d", 3), 0u);
    g_answer = FatalChoice::Retry;
    EXPECT_EQ(FatalError("again"), 0xFFFFFFFFu);
    EXPECT_EQ(g_shown, 2) << "one box per report";
    EXPECT_EQ(output, "count 3\nagain\n");
    SetFatalErrorUi({});
    // The sink writes to the local output by reference, so it has to go before the test returns.
    SetDebugOutputSink(nullptr);
}

TEST(FatalErrorDeathTest, AbortEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(FatalError("broken %s", "state"), "broken state");
}

TEST(FatalErrorDeathTest, ANestedFailureIsFatalWithinFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The presenter is set inside the dying statement, so it changes the child process alone.
    EXPECT_DEATH(
        {
            SetFatalErrorUi({NestingPresenter, nullptr});
            FatalError("outer");
        },
        "outer\n(.|\n)*Fatal within Fatal\n");
}
