/*
 * Checks the names built from token templates, the copying and index rules of the token list, and
 * its stored form. Template builds a format from raw tokens, FileNameClockScope pins the time and
 * locale so that dates have fixed texts, and Stored collects what a function writes to an
 * in-memory archive. The archive tests load those bytes into a second format and compare, once
 * with every kind of token and once with an object that is not a token.
 */
#include "src/importexport/filenames/BatchConvertFileNameFormat.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/schema/OCFF.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <stdexcept>

namespace {

// Takes ownership of the raw pointers. An initializer list only hands out const elements, so
// unique pointers could not be moved out of it.
CBatchConvertFileNameFormat Template(std::initializer_list<CToken*> tokens)
{
    CBatchConvertFileNameFormat format;
    for (CToken* token : tokens) format.InsertAt(format.GetCount(), std::unique_ptr<CToken>(token));
    return format;
}

// Seconds since 1970 of noon, local time, on a day.
std::int64_t LocalNoon(int year, int month, int day)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;
    // A negative value lets mktime find out whether daylight saving time applies on that day; a
    // fixed 0 could shift the hour.
    local.tm_isdst = -1;
    return std::int64_t(std::mktime(&local));
}

// Sets the date tokens' clock and locale for one test and gives the system's back.
class FileNameClockScope {
public:
    FileNameClockScope(std::int64_t seconds, const char* locale)
    {
        SetFileNameClock([seconds] { return seconds; });
        SetFileNameLocale(locale);
    }
    // Empty arguments restore the system's clock and locale. Doing this in the destructor covers a
    // test that leaves early, so later tests do not see the pinned time.
    ~FileNameClockScope()
    {
        SetFileNameClock({});
        SetFileNameLocale({});
    }
};

// An object of a class that is no token.
class CNotAToken : public CObject {
    // Being serial, it can be written and read like a token; only its base class, CObject instead
    // of CToken, makes the load refuse it.
    DECLARE_SERIAL(CNotAToken)
};
IMPLEMENT_SERIAL(CNotAToken, CObject, 1)

std::vector<BYTE> Stored(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    return file.Detach();
}

} // namespace

TEST(BatchConvertFileNameFormat, BuildsTheNameFromItsTokensInOrder)
{
    struct Case {
        CBatchConvertFileNameFormat format;
        FileNameContext context;
        std::string name;
    };
    // In the first case start 1 plus index 4 gives 5, padded to three digits. In the second 1 + 99
    // gives 100, one digit more than the two asked for. The fourth puts ten of the replaced
    // characters between letters, and the empty template gives an empty name.
    const Case cases[] = {
        {Template({new CDocumentNameToken, new CTextToken("_"), new CSequenceToken(1, 3)}), {"holiday", 4}, "holiday_005"},
        {Template({new CSequenceToken(1, 2)}), {"x", 99}, "100"},        // more digits than asked
        {Template({new CSequenceToken(-7, 2)}), {"x", 0}, "-07"},         // the sign stays in front
        {Template({new CTextToken("a.b:c/d\\e*f?g%h;i#j\"k")}), {"x", 0}, "a-b-c-d-e-f-g-h-i-j-k"},
        {Template({new CDocumentNameToken}), {"v1.2", 0}, "v1-2"},
        {Template({}), {"x", 3}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.format.BuildName(c.context), c.name) << c.name;
    EXPECT_EQ(CDocumentNameToken().GetText(nullptr), "Document Name");
    EXPECT_FALSE(CDateToken().GetText(nullptr).empty());
    EXPECT_FALSE(CTimeToken().GetText(nullptr).empty());
}

TEST(BatchConvertFileNameFormat, ACopyHasItsOwnTokensAndIndicesOutsideTheListThrow)
{
    CBatchConvertFileNameFormat format = Template({new CTextToken("a"), new CTextToken("c")});
    format.InsertAt(1, std::make_unique<CTextToken>("b"));
    // Copied before the removal, so the copy must still read "abc" after the original has lost its
    // first token.
    const CBatchConvertFileNameFormat copy = format;
    format.RemoveAt(0);
    EXPECT_EQ(copy.BuildName({}), "abc");
    EXPECT_EQ(format.BuildName({}), "bc");
    EXPECT_EQ(copy.GetAt(1).GetKind(), CToken::Text);
    // Two tokens are left, so 2 is the first index GetAt refuses, while InsertAt still accepts 2
    // as the end and refuses 3.
    EXPECT_THROW(format.GetAt(2), std::out_of_range);
    EXPECT_THROW(format.RemoveAt(-1), std::out_of_range);
    EXPECT_THROW(format.InsertAt(3, std::make_unique<CTextToken>()), std::out_of_range);
}

TEST(BatchConvertFileNameFormat, DatesAndTimesAreWrittenAsTheLocaleWritesThem)
{
    {
        // British dates come as 12/12/2026, and BuildName turns the slashes into hyphens. The
        // clock returns noon local time, so the time token gives 12:00 in whatever time zone the
        // test runs.
        const FileNameClockScope clock(LocalNoon(2026, 12, 12), "en_GB");
        EXPECT_EQ(Template({new CDateToken, new CTextToken("_"), new CSequenceToken(1, 3)}).BuildName({"x", 4}),
                  "12-12-2026_005");
        EXPECT_EQ(CTimeToken().GetText(nullptr), "12:00");
    }
    {
        // The braces end the first scope before this one starts; otherwise its destructor would
        // reset the clock set here. The US short form 12/3/26 puts the month first, and the dot in
        // "a.b" is replaced along with the slashes.
        const FileNameClockScope clock(LocalNoon(2026, 12, 3), "en_US");
        EXPECT_EQ(Template({new CDateToken, new CDocumentNameToken}).BuildName({"a.b", 0}), "12-3-26a-b");
    }
    // This many seconds lie beyond what QDateTime can hold, so both tokens fall back to the fixed
    // text.
    const FileNameClockScope clock(LLONG_MAX, "en_GB");
    EXPECT_EQ(CDateToken().GetText(nullptr), "Invalid DateTime");
    EXPECT_EQ(CTimeToken().GetText(nullptr), "Invalid DateTime");
}

TEST(BatchConvertFileNameFormat, SequencesCountOnFromTheirStart)
{
    // Start 98 passes from two digits to three at index 2, where the name grows instead of being
    // cut.
    const CBatchConvertFileNameFormat format = Template({new CSequenceToken(98, 2)});
    EXPECT_EQ(format.BuildName({"x", 0}), "98");
    EXPECT_EQ(format.BuildName({"x", 1}), "99");
    EXPECT_EQ(format.BuildName({"x", 2}), "100");
}

TEST(BatchConvertFileNameFormat, ATemplateOfEveryTokenRoundTripsThroughTheArchive)
{
    // The tokens stand in the order of their Kind values, one of each, and the text goes beyond
    // ASCII to test its encoding.
    CBatchConvertFileNameFormat written = Template(
        {new CDateToken, new CDocumentNameToken, new CSequenceToken(-3, 4), new CTextToken("é and _"), new CTimeToken});
    const std::vector<BYTE> bytes = Stored([&](CArchive& ar) { written.Serialize(ar); });
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    // Starts with an old token, so the count of 5 shows that loading replaces the list instead of
    // adding to it.
    CBatchConvertFileNameFormat read = Template({new CTextToken("old")});
    read.Serialize(ar);
    ASSERT_EQ(read.GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(read.GetAt(i).GetKind(), written.GetAt(i).GetKind());
        EXPECT_EQ(read.GetAt(i).GetCaption(), written.GetAt(i).GetCaption());
        // Equal runtime classes show that the archive created the concrete token types again.
        EXPECT_EQ(read.GetAt(i).GetRuntimeClass(), written.GetAt(i).GetRuntimeClass());
    }
    const FileNameContext context{"doc", 2};
    // Start -3 plus index 2 gives -1, padded to four digits behind the sign; both stored members
    // must have survived for this.
    EXPECT_EQ(read.GetAt(2).GetText(&context), "-0001");
    EXPECT_EQ(read.GetAt(3).GetText(&context), "é and _");
    // The stored form opens with schema 10 and the count.
    ASSERT_GE(bytes.size(), 8u);
    // Both numbers are stored with the low byte first, and the schema takes four bytes, so the
    // count begins at byte 4.
    EXPECT_EQ(bytes[0], 10);
    EXPECT_EQ(bytes[4], 5);
}

TEST(BatchConvertFileNameFormat, AnObjectThatIsNoTokenRaisesTheArchiveExceptionAndKeepsTheTokensBeforeIt)
{
    // Writes the stored form by hand: a count of 3, a token, the foreign object and a token again.
    // Loading stops at the second object, so the last one is not reached.
    const std::vector<BYTE> bytes = Stored([](CArchive& ar) {
        int schema = 10;
        OCFF::SerializeSchema(ar, schema);
        ar << LONG(3);
        CTextToken first("kept");
        CNotAToken other;
        ar.WriteObject(&first);
        ar.WriteObject(&other);
        ar.WriteObject(&first);
    });
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    CBatchConvertFileNameFormat read;
    EXPECT_THROW(read.Serialize(ar), CArchiveException);
    // The token read before the exception stays in the list and can still be used to build a name.
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.BuildName({}), "kept");
}
