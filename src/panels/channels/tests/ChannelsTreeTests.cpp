// The Channels tree without a window: its rows per colour mode, their names, and the
// highlight of the channels being edited.
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/panels/channels/ChannelItem.h"
#include "src/panels/channels/ChannelsTreeModel.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"

#include "platform/ui/view/MouseFlags.h"

#include <gtest/gtest.h>

namespace {

// An 8 by 8 document with one layer and one stored channel. The fixture is itself a view of the
// document and forwards each hint to the tree, so a click that changes the document comes back to
// the rows as it would in the program.
struct ChannelsFixture : IDocumentView {
    explicit ChannelsFixture(int mode)
    {
        doc.SetSize(CSize(8, 8));
        doc.SetColourMode(mode);
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap(CSize(8, 8), mode, 8, true);
        doc.AddLayer(std::move(layer), true);
        auto region = std::make_unique<CRegion>();
        region->Create(CRect(0, 0, 8, 8), 255, 8);
        doc.AddChannel(std::make_unique<CSelectionChannel>(std::move(region), "Stored"));
        // Rows act by running commands on the document, so the stack is installed before a test
        // can click.
        InstallCommandStack(doc, 20);
        doc.AddView(this);
        tree.SetClientSize(CSize(200, 400));
        // This hint builds the first rows. It must follow AddView, or it would not reach the tree,
        // and SetClientSize, because the rebuild lays the rows out.
        doc.UpdateAllViews(nullptr, Hint::EverythingChanged);
    }
    // The view is removed in the destructor body, while doc is still alive; members are destroyed
    // only afterwards.
    ~ChannelsFixture() override { doc.RemoveView(this); }
    void OnUpdate(IDocumentView*, LPARAM hint, CObject* object) override { tree.OnUpdate(nullptr, &doc, hint, object); }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& row : tree.GetRoot().GetChildren())
            names.push_back(static_cast<const CChannelsTreeCtrlItem&>(*row).GetNameButton()->GetText());
        return names;
    }
    // The reference dies with the next rebuild, which deletes all rows, so fetch the row again
    // after each click.
    CChannelsTreeCtrlItem& Row(size_t index) const
    {
        return static_cast<CChannelsTreeCtrlItem&>(*tree.GetRoot().GetChildren()[index]);
    }
    // Presses and releases at the centre of the name button, with the same flags for both.
    void ClickName(size_t index, UINT flags)
    {
        const CRect r = Row(index).GetNameButton()->GetRect();
        const CPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        tree.OnLButtonDown(flags, at);
        tree.OnLButtonUp(flags, at);
    }

    // Declared before tree and so destroyed after it: the rows hold a pointer to this document.
    CTavrinDoc doc;
    CChannelsTreeModel tree;
};

TEST(ChannelsTree, RowsFollowTheColourModeThenTheStoredChannels)
{
    // RGB gives a composite, three colour rows and the stored channel; greyscale has one colour
    // channel, so only its composite row precedes the stored one.
    struct Case { int mode; std::vector<std::string> names; };
    for (const Case& c : {Case{ColourMode::RGB, {"RGB", "Red", "Green", "Blue", "Stored"}},
                          Case{ColourMode::Greyscale, {"Grey", "Stored"}}}) {
        ChannelsFixture f(c.mode);
        EXPECT_EQ(f.Names(), c.names) << c.mode;
        // The first row is at the top.
        EXPECT_EQ(f.Row(0).GetRect().top, 0);
    }
}

// Rows 0 to 4 are RGB, Red, Green, Blue and Stored. A plain click edits one channel, Shift adds
// Green to Red, and a second plain click on Green drops Red again.
TEST(ChannelsTree, ShiftClickingGreenWhileRedIsEditedHighlightsBoth)
{
    ChannelsFixture f(ColourMode::RGB);
    f.ClickName(1, 0);
    EXPECT_TRUE(f.Row(1).IsSelected());
    EXPECT_FALSE(f.Row(0).IsSelected());
    f.ClickName(2, MK_SHIFT);
    EXPECT_TRUE(f.Row(1).IsSelected());
    EXPECT_TRUE(f.Row(2).IsSelected());
    EXPECT_FALSE(f.Row(3).IsSelected());
    f.ClickName(2, 0);
    EXPECT_FALSE(f.Row(1).IsSelected());
    // Editing the stored channel highlights it alone.
    f.ClickName(4, 0);
    EXPECT_TRUE(f.Row(4).IsSelected());
    EXPECT_FALSE(f.Row(2).IsSelected());
    EXPECT_EQ(f.doc.GetEditTarget(), -5);
}

TEST(ChannelsTree, RowsAreNeverDragged)
{
    ChannelsFixture f(ColourMode::RGB);
    const CRect r = f.Row(1).GetNameButton()->GetRect();
    f.tree.OnLButtonDown(0, CPoint(r.left + 2, r.top + 2));
    // The pointer moves 58 pixels down with the button still held, and no drag may start.
    f.tree.OnMouseMove(0, CPoint(r.left + 2, r.top + 60));
    EXPECT_FALSE(f.tree.IsDragging());
    f.tree.OnLButtonUp(0, CPoint(r.left + 2, r.top + 60));
}

} // namespace
