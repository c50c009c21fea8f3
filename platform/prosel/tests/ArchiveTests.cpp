#include "platform/afx/Archive.h"
#include "platform/prosel/tests/ProselTestFlow.h"

#include <gtest/gtest.h>

#include <cstring>

using ProselTest::Flow;

namespace {

std::vector<BYTE> Stored(Prosel::CProsel& prosel)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        prosel.Serialize(ar);
    }
    return file.Detach();
}

void LoadInto(Prosel::CProsel& prosel, std::vector<BYTE> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    prosel.Serialize(ar);
}

TEST(ProselArchive, FlowRoundTripsTextAndSharedAttributes)
{
    Flow flow;
    flow.Type(U"ab\ncd");
    flow.layout->GetSelection()->Set(0, 1);
    Prosel::CCmdApplyGlyphDelta(flow.layout->GetSelection(), Prosel::Delta(Prosel::GlyphBoolItalic, true)).Do();
    Prosel::CProsel copy;
    LoadInto(copy, Stored(*flow.prosel));
    EXPECT_EQ(copy.GetText(), U"ab\ncd");
    EXPECT_TRUE(copy.GetAtts(0)->GetBool(Prosel::GlyphBoolItalic));
    EXPECT_EQ(copy.GetAtts(1), copy.GetAtts(4));
    EXPECT_EQ(copy.GetParagraphCount(), 2);
}

// Damaged records: a character count past the end, an attribute index out of range, a wrong
// paragraph count. Each is refused, never read past.
TEST(ProselArchive, DamagedFlowRecordsAreRefused)
{
    Flow flow;
    flow.Type(U"ab");
    const std::vector<BYTE> good = Stored(*flow.prosel);
    // The record: active flag (1), length (4), two characters (8), set count (4), one set of one
    // integer (29), two set indices (8), paragraph count (4), one empty paragraph set (21).
    ASSERT_EQ(good.size(), 79u);
    struct Case { const char* name; size_t at; DWORD value; };
    const Case cases[] = {
        {"length past the end", 1, 0x00FFFFFF},
        {"set index out of range", 46, 7},
        {"paragraph count", 54, 3},
        {"set count above the characters", 13, 9},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bad = good;
        std::memcpy(bad.data() + c.at, &c.value, 4);
        Prosel::CProsel copy;
        EXPECT_THROW(LoadInto(copy, bad), CArchiveException) << c.name;
    }
}

} // namespace
