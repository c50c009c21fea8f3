#include "src/importexport/filenames/BatchConvertFileNameFormat.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

CBatchConvertFileNameFormat Template(std::initializer_list<CToken*> tokens)
{
    CBatchConvertFileNameFormat format;
    for (CToken* token : tokens) format.InsertAt(format.GetCount(), std::unique_ptr<CToken>(token));
    return format;
}

} // namespace

TEST(BatchConvertFileNameFormat, BuildsTheNameFromItsTokensInOrder)
{
    struct Case {
        CBatchConvertFileNameFormat format;
        FileNameContext context;
        std::string name;
    };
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
    const CBatchConvertFileNameFormat copy = format;
    format.RemoveAt(0);
    EXPECT_EQ(copy.BuildName({}), "abc");
    EXPECT_EQ(format.BuildName({}), "bc");
    EXPECT_EQ(copy.GetAt(1).GetKind(), CToken::Text);
    EXPECT_THROW(format.GetAt(2), std::out_of_range);
    EXPECT_THROW(format.RemoveAt(-1), std::out_of_range);
    EXPECT_THROW(format.InsertAt(3, std::make_unique<CTextToken>()), std::out_of_range);
}
