/*
 * Checks rectangle set operations, GUID text and bytes, errno mapping and text conversion through
 * their public functions. The cases concentrate on boundaries: touching edges, malformed text and
 * broken sequences.
 */
#include "platform/win/Geometry.h"
#include "platform/win/Guid.h"
#include "platform/win/HResult.h"

#include <gtest/gtest.h>

TEST(CRect, SetOperationsFollowTheFramework)
{
    CRect a(0, 0, 10, 10), b(5, 5, 20, 20), r;
    EXPECT_TRUE(r.IntersectRect(a, b));
    EXPECT_EQ(r, CRect(5, 5, 10, 10));
    EXPECT_FALSE(r.IntersectRect(a, CRect(10, 0, 20, 10))) << "touching edges do not overlap";
    // r still held the earlier overlap, so this shows that a failed intersection clears it.
    EXPECT_TRUE(r.IsRectNull());
    EXPECT_EQ(a | CRect(3, 3, 3, 8), a) << "an empty rectangle adds nothing to a union";
    EXPECT_EQ(a | b, CRect(0, 0, 20, 20));
    EXPECT_TRUE(a.PtInRect({0, 0}));
    EXPECT_FALSE(a.PtInRect({10, 5}));
    CRect n(10, 10, 0, 0);
    EXPECT_TRUE(n.IsRectEmpty());
    n.NormalizeRect();
    EXPECT_EQ(n, CRect(0, 0, 10, 10));
    EXPECT_EQ(CPoint(7, 9) - CPoint(2, 3), CSize(5, 6));
}

TEST(GUID, ParsesAndFormats)
{
    auto g = GUID::Parse("{d70e2709-AD78-424A-8B89-E044E3062283}");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Data1, 0xD70E2709u);
    EXPECT_EQ(g->Data4[7], 0x83);
    EXPECT_EQ(g->ToString(), "{D70E2709-AD78-424A-8B89-E044E3062283}");
    EXPECT_EQ(GUID::FromBytes(g->ToBytes().data()), *g);
    // In turn: no text, one digit short, letters that are not hexadecimal, and a missing first
    // dash with the length still 36.
    for (const char* bad : {"", "{D70E2709-AD78-424A-8B89-E044E306228}", "{D7OR2709-UD78-424U-8V89-E044R3O62283}",
                            "D70E2709AD78-424A-8B89-E044E30622833"})
        EXPECT_FALSE(GUID::Parse(bad)) << bad;
    EXPECT_NE(GUID::Create(), GUID::Create());
}

TEST(HResult, ErrnoMapsToStorageCodes)
{
    EXPECT_EQ(HResultFromErrno(ENOSPC), STG_E_MEDIUMFULL);
    // EIO has no case of its own and exercises the default branch.
    EXPECT_TRUE(FAILED(HResultFromErrno(EIO)));
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
}

#include "platform/win/Unicode.h"

TEST(Unicode, RoundTripsAndRepairsBadInput)
{
    const std::string text = "Ebene \xC3\xA4 \xF0\x9F\x8E\xA8";
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
    EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x8E\xA8").size(), 2u) << "a surrogate pair";
    // The literal is split because the hexadecimal escape would otherwise take in the b.
    EXPECT_EQ(Utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
    // A lone high surrogate becomes U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    // 0x80 goes through the table, while E9 maps to itself.
    EXPECT_EQ(Cp1252ToUtf8("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");
}
