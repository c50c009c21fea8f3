// Pending new text: the document holds one frame of text that visitors meet first and the
// views show over the active layer, in black or, painting into the quick mask, in white; its
// end hands it to the installed commit or drops it.
#include "src/document/doc/tests/DocTestSupport.h"

#include "platform/prosel/Prosel.h"
#include "src/document/doc/PendingTextCreation.h"
#include "src/document/layer/Visitor.h"
#include "src/document/text/TypeLayer.h"
#include "src/document/text/TypeLayerLayout.h"

#include <gtest/gtest.h>

namespace {

struct TextLayerCounter : CVisitor {
    std::vector<CLayer*> met;
    int VisitTypeLayer(CLayer& layer) override
    {
        met.push_back(&layer);
        return 0;
    }
};

// The colour new text in the layer is typed in.
COLORREF TypingColour(const CTypeLayer& layer)
{
    Prosel::AttMaps mixed;
    return layer.GetLayout()->GetSelection()->GetGlyphAttsRange(&mixed).colour.value_or(0x123456);
}

struct Committed {
    int calls = 0;
    bool asSelection = false;
    std::u32string text;
};

struct PendingTextTest : ::testing::Test {
    CTavrinDoc doc;
    Committed committed;

    PendingTextTest()
    {
        doc.AddLayer(NamedLayer("Low"), true);
        SetTextCreationCommit([this](CTavrinDoc&, std::unique_ptr<CTypeLayer> layer, bool asSelection) {
            ++committed.calls;
            committed.asSelection = asSelection;
            committed.text = layer->GetProsel()->GetText();
        });
    }
    ~PendingTextTest() override { SetTextCreationCommit({}); }
};

} // namespace

TEST_F(PendingTextTest, ThePendingTextIsMetFirstShownOverTheActiveLayerAndHandedToTheCommit)
{
    ASSERT_TRUE(BeginTextCreation(doc, CPoint(10, 40), 0, true));
    CTypeLayer* pending = GetTextCreationLayer(doc);
    ASSERT_NE(pending, nullptr);
    EXPECT_TRUE(IsTextCreationSelection(doc));
    EXPECT_EQ(doc.GetTempLayer(), pending);
    EXPECT_EQ(TypingColour(*pending), 0x000000u);
    // A second begin keeps the text that is pending.
    EXPECT_TRUE(BeginTextCreation(doc, CPoint(50, 50), 0, false));
    EXPECT_EQ(GetTextCreationLayer(doc), pending);

    TextLayerCounter counter;
    doc.AcceptVisitor(counter);
    EXPECT_EQ(counter.met, std::vector<CLayer*>{pending});

    ASSERT_TRUE(EndTextCreation(doc, false));
    EXPECT_FALSE(HasPendingTextCreation(doc));
    EXPECT_EQ(doc.GetTempLayer(), nullptr);
    EXPECT_EQ(committed.calls, 1);
    EXPECT_TRUE(committed.asSelection);
    EXPECT_TRUE(EndTextCreation(doc, false)) << "nothing pending";
    EXPECT_EQ(committed.calls, 1);
}

TEST_F(PendingTextTest, CancelDropsTheTextAndQuickMaskTextIsWhite)
{
    doc.SetQuickMask(true, {});
    ASSERT_TRUE(BeginTextCreation(doc, CPoint(10, 40), 0, false));
    EXPECT_EQ(TypingColour(*GetTextCreationLayer(doc)), 0xFFFFFFu);
    EXPECT_EQ(doc.GetTextRoot()->GetCurrentSelection(), GetTextCreationLayer(doc)->GetLayout()->GetSelection());
    ASSERT_TRUE(EndTextCreation(doc, true));
    EXPECT_FALSE(HasPendingTextCreation(doc));
    EXPECT_EQ(doc.GetTextRoot()->GetCurrentSelection(), nullptr);
    EXPECT_EQ(committed.calls, 0);
}
