// The brush gallery: icons drawn from the tip, the stored forms of an item, making and editing
// items through the current brush tool and the options dialog, and the context menu.
#include "src/galleries/testing/GalleryTestSupport.h"

#include "platform/kernel/ArchiveMaps.h"
#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"
#include "src/galleries/brushes/BrushItem.h"
#include "src/galleries/brushes/BrushTipManager.h"
#include "src/util/bitmap/LockedLTB.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// With randomDynamics both scatter and size follow the random controller, so two drawings agree
// only if they use the same random sequence.
Kernel::CPtr<VirUVBrushTip> RoundTip(int diameter, bool randomDynamics = false)
{
    Kernel::CPtr<VirUVBrushTip> tip = new VirUVRoundBrushTip(diameter, 100, 25);
    if (randomDynamics) {
        tip->m_Scatter = 300;
        tip->SetController(VirUVBrushTip::ScatterQuantity, DynamicsController::Random);
        tip->SetController(VirUVBrushTip::SizeQuantity, DynamicsController::Random);
    }
    return tip;
}

// Sizes are compared first, so memcmp stays inside both rows. Rows are compared one by one over
// Width() * 4 bytes, which needs bitmaps of four bytes a pixel and leaves out any padding between
// rows.
bool SamePixels(const Kernel::CBaseBitmap& a, const Kernel::CBaseBitmap& b)
{
    if (a.GetSize() != b.GetSize()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.GetRow(y), b.GetRow(y), size_t(a.Width()) * 4) != 0) return false;
    return true;
}

// Judges a pixel by the first of its four bytes alone: 127 is dark, 128 is not.
bool IsDark(const Kernel::CBaseBitmap& bitmap, int x, int y) { return bitmap.GetRow(y)[x * 4] < 128; }

// The dark columns of one row between two x positions.
int DarkRun(const Kernel::CBaseBitmap& bitmap, int y, int from, int to)
{
    int dark = 0;
    for (int x = from; x < to; ++x) dark += IsDark(bitmap, x, y) ? 1 : 0;
    return dark;
}

// Right and bottom are exclusive: CRect(0, 22, 32, 32) covers rows 22 to 31 and columns 0 to 31.
bool AnyDark(const Kernel::CBaseBitmap& bitmap, const CRect& rect)
{
    for (int y = rect.top; y < rect.bottom; ++y)
        if (DarkRun(bitmap, y, rect.left, rect.right) > 0) return true;
    return false;
}

// A brush tool's tip and the dialog's answer, as the program's link would give them.
struct FakeBrushTool {
    Kernel::CPtr<VirUVBrushTip> tip;
    int toolId = 0;
    bool selection = false;
    bool dialogOk = false;
    int editedDiameter = 0;
    int dialogRuns = 0;

    // The callbacks capture this object, so the link must not keep them longer than it lives; the
    // destructor therefore empties the link.
    FakeBrushTool()
    {
        BrushToolLink& link = GetBrushToolLink();
        link.currentBrushTip = [this] { return tip.get(); };
        link.giveCurrentTool = [this](const VirUVBrushTip& given) { tip = given.Clone(); };
        link.currentToolId = [this] { return toolId; };
        link.activeSelection = [this] { return selection; };
        link.editTip = [this](VirUVBrushTip& edited) {
            ++dialogRuns;
            // The tip is changed before the answer is given, so even a cancelled dialog has edited
            // what it was handed. That lets a test see whether the manager passed a copy.
            edited.SetDiameter(editedDiameter);
            return dialogOk;
        };
    }
    ~FakeBrushTool() { GetBrushToolLink() = {}; }
};

// The manager is the one shared by the whole program, so whatever SetUp takes from it TearDown
// must give back, or the next test would start with it. The folders are declared before the tool
// and thus outlive it.
struct BrushGalleryTest : ::testing::Test {
    GalleryFolders folders;
    FakeBrushTool tool;
    CBrushTipManager& manager = GetBrushTipManager();

    void SetUp() override
    {
        manager.AddObserver(nullptr);
        // Has to be set before NewGroup, so that the name is ready when the prompts are asked.
        folders.prompts.names = {"Brushes"};
        manager.NewGroup(nullptr);
        // Keeps group 0 in use for the whole test, so its items are not dropped between calls.
        manager.BeginUseGroup(0);
    }
    void TearDown() override
    {
        manager.EndUseGroup(0);
        manager.RemoveObserver(nullptr);
    }
    // Null for an index out of range, since GetItem then gives null and the cast passes it on;
    // group 0 itself must exist.
    CBrushItem* Item(int index) const { return dynamic_cast<CBrushItem*>(manager.GetGroup(0)->GetItem(index)); }
};

} // namespace

TEST(BrushItemIcon, TheDabIsDrawnAtMostSeventeenAcrossUnderTheTipsOwnSize)
{
    struct Case {
        int diameter;
        int drawnAcross;
    };
    // One tip lies above the limit and one below: 40 is drawn 17 across, while 9 keeps its size.
    // The tolerance of 1 allows for an edge column that falls on either side of the darkness
    // threshold.
    for (const Case c : {Case{40, 17}, Case{9, 9}}) {
        SCOPED_TRACE(c.diameter);
        CBrushItem item;
        item.SetBrushTip(RoundTip(c.diameter).get());
        const LockedBitmap& icon = *item.GetIcon();
        ASSERT_EQ(icon.GetSize(), CSize(206, 32));
        // The dab square is 32 x 22: its middle row crosses the whole dab.
        EXPECT_NEAR(DarkRun(icon, 11, 0, 32), c.drawnAcross, 1);
        EXPECT_TRUE(AnyDark(icon, CRect(0, 22, 32, 32))) << "caption";
        EXPECT_TRUE(AnyDark(icon, CRect(40, 0, 206, 32))) << "stroke sample";
        // Limiting the drawn dab must not shrink the stored tip, so 40 is still 40 here.
        EXPECT_EQ(item.GetBrushTip()->GetDiameter(), c.diameter);
    }
    // The caption tells the sizes apart.
    CBrushItem large, small;
    large.SetBrushTip(RoundTip(40).get());
    small.SetBrushTip(RoundTip(9).get());
    // Only rows 22 to 31 are compared; the dabs above them differ anyway and would hide two equal
    // captions.
    Kernel::CPtr<LockedBitmap> largeCaption = large.GetIcon()->CopyRect(CRect(0, 22, 32, 32));
    Kernel::CPtr<LockedBitmap> smallCaption = small.GetIcon()->CopyRect(CRect(0, 22, 32, 32));
    EXPECT_FALSE(SamePixels(*largeCaption, *smallCaption));
}

TEST(BrushItemIcon, IconsRepeatAndLeaveOtherStrokesAlone)
{
    // Random scatter and size make this a real test: the icons match only if each drawing starts
    // from the same random state.
    const Kernel::CPtr<VirUVBrushTip> tip = RoundTip(12, true);
    CBrushItem first, second;
    first.SetBrushTip(tip.get());
    second.SetBrushTip(tip.get());
    EXPECT_TRUE(SamePixels(*first.GetIcon(), *second.GetIcon()));

    // A scattered stroke in two parts is the same whether an icon is drawn between them.
    auto stroke = [&](bool iconBetween) {
        Kernel::CPtr<LockedBitmap> target = new LockedLTB;
        target->CreateBitmap(200, 60, 32, 1, 0, true, 0xFFFFFFFF);
        WinPaintContext context;
        context.SetTarget(target.get());
        VirUVBrush brush(tip.get());
        context.m_brush = &brush;
        // A fixed seed gives both strokes the same sequence, so a difference can come only from
        // the icon drawn between the two parts.
        brush.GetRandom().Seed(7);
        context.BeginStroke(CPoint(10, 30));
        context.StrokeTo(CPoint(90, 30));
        // Uses the very tip of the running stroke, so any state that icon drawing left behind in
        // the tip would show in the second part.
        if (iconBetween) CBrushItem().SetBrushTip(tip.get());
        context.StrokeTo(CPoint(190, 30));
        // The brush is declared after the context and destroyed before it, so the pointer is
        // cleared while the brush still exists.
        context.m_brush = nullptr;
        return target;
    };
    EXPECT_TRUE(SamePixels(*stroke(false), *stroke(true)));
}

TEST_F(BrushGalleryTest, ItemsKeepTipAndIconThroughBothFileForms)
{
    Kernel::CPtr<CBrushItem> item = new CBrushItem;
    item->SetName("Soft");
    item->SetBrushTip(RoundTip(25).get());
    manager.AddItem(0, item.get());
    CGalleryGroup& group = *manager.GetGroup(0);
    for (const bool archiveForm : {false, true}) {
        SCOPED_TRACE(archiveForm);
        const std::filesystem::path path = folders.scratch / (archiveForm ? "archive.qmo" : "property.qmo");
        // The group's own SaveToFile writes the archive form; the qualified call reaches the base
        // class's function of the same name, which writes the property form.
        ASSERT_TRUE(archiveForm ? group.SaveToFile(path) : group.CompArchive::SaveToFile(path));
        CGalleryGroup read;
        read.SetPath(path);
        // Both files end in "qmo", so Load has to tell the two forms apart by content.
        ASSERT_TRUE(read.Load());
        auto* back = dynamic_cast<CBrushItem*>(read.GetItem(0));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetName(), "Soft");
        ASSERT_NE(back->GetBrushTip(), nullptr);
        EXPECT_EQ(back->GetBrushTip()->GetDiameter(), 25);
        ASSERT_NE(back->GetIcon(), nullptr);
        EXPECT_TRUE(SamePixels(*back->GetIcon(), *item->GetIcon())) << "the stored icon is kept, not redrawn";
    }
}

TEST_F(BrushGalleryTest, ASchemaTenItemHasNoIcon)
{
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        Persist::CArchiveMapsScope maps(ar);
        // Writes the old layout by hand: schema 10, the base item, then the tip, with no icon
        // after it. The enclosing block ends the storing archive before the memory file is rewound
        // for reading.
        ar << LONG(10);
        CBrushItem named;
        named.SetName("Old");
        // The qualified call skips CBrushItem's own Serialize, which would write its current
        // layout instead.
        named.CGalleryItem::Serialize(ar);
        const Kernel::CPtr<VirUVBrushTip> tip = RoundTip(5);
        ar.WriteObject(tip.get());
    }
    memory.Seek(0, CFile::begin);
    CArchive ar(&memory, CArchive::load);
    CBrushItem read;
    read.Serialize(ar);
    EXPECT_EQ(read.GetName(), "Old");
    ASSERT_NE(read.GetBrushTip(), nullptr);
    EXPECT_EQ(read.GetBrushTip()->GetDiameter(), 5);
    EXPECT_EQ(read.GetIcon(), nullptr);
}

TEST_F(BrushGalleryTest, NewBrushTakesACopyOfTheBrushToolsTip)
{
    folders.prompts.names = {"Never"};
    // The tool has no tip yet, so creation stops before the name is asked for and the group stays
    // empty.
    manager.CreateItem(0, nullptr);
    EXPECT_EQ(manager.GetGroup(0)->GetItemCount(), 0) << "no brush tool";
    UINT flags = 0;
    std::string text;
    manager.GetAddItemText(flags, text);
    EXPECT_EQ(text, "New Brush...");
    EXPECT_TRUE(flags & CGalleryManager::kMenuGrayed);

    tool.tip = RoundTip(30);
    folders.prompts.names = {"Thirty"};
    manager.CreateItem(0, nullptr);
    ASSERT_EQ(manager.GetGroup(0)->GetItemCount(), 1);
    EXPECT_EQ(Item(0)->GetName(), "Thirty");
    tool.tip->SetDiameter(3);
    EXPECT_EQ(Item(0)->GetBrushTip()->GetDiameter(), 30) << "the item holds its own copy";
}

TEST_F(BrushGalleryTest, BrushOptionsChangeTheItemOnlyOnOk)
{
    Kernel::CPtr<CBrushItem> item = new CBrushItem;
    item->SetBrushTip(RoundTip(30).get());
    manager.AddItem(0, item.get());
    tool.tip = RoundTip(8);
    // Holding a reference keeps the old bitmap alive, so a redrawn icon cannot land at the same
    // address and pass for the old one in the pointer comparisons below.
    const Kernel::CPtr<LockedBitmap> icon = item->GetIcon();

    // The dialog still answers false here, yet sets 12 on the tip it gets; the item must stay at
    // 30 and the tool at 8.
    tool.editedDiameter = 12;
    manager.EditItem(0, 0, nullptr);
    EXPECT_EQ(tool.dialogRuns, 1);
    EXPECT_EQ(item->GetBrushTip()->GetDiameter(), 30) << "Cancel keeps the tip";
    EXPECT_EQ(item->GetIcon(), icon);
    EXPECT_EQ(tool.tip->GetDiameter(), 8) << "Cancel leaves the tool alone";

    tool.dialogOk = true;
    manager.EditItem(0, 0, nullptr);
    EXPECT_EQ(item->GetBrushTip()->GetDiameter(), 12);
    // A different bitmap object shows that accepting the dialog redrew the icon.
    EXPECT_NE(item->GetIcon(), icon);
    EXPECT_EQ(tool.tip->GetDiameter(), 12);
    EXPECT_NE(tool.tip.get(), item->GetBrushTip()) << "the tool gets a copy";
}

TEST_F(BrushGalleryTest, TheContextMenuFollowsToolSelectionAndCategory)
{
    struct Case {
        int toolId;
        bool selection;
        bool writable;
        bool define;
        bool categoryEdits;
    };
    // The rows run through no tool, an ordinary tool, the picture-brush tool and a group that
    // cannot be written. The third loses only the category commands; the fourth also loses Define
    // Brush although there is a selection.
    for (const Case c : {Case{0, false, true, false, false}, Case{201, true, true, true, true},
                         Case{CBrushTipManager::kPictureBrushTool, true, true, true, false},
                         Case{201, true, false, false, false}}) {
        SCOPED_TRACE(c.toolId);
        tool.toolId = c.toolId;
        tool.selection = c.selection;
        std::vector<CGalleryManager::MenuEntry> menu;
        manager.AddContextMenuItems(menu, true, c.writable);
        ASSERT_EQ(menu.size(), 6u);
        EXPECT_EQ(menu[0].text, "Rename...");
        EXPECT_EQ(menu[1].id, CBrushTipManager::ID_DEFINE_BRUSH);
        EXPECT_EQ(menu[1].enabled, c.define);
        EXPECT_EQ(menu[2].id, 0u);
        // Adding a category depends on neither tool nor group, so it stays enabled in every row.
        EXPECT_TRUE(menu[3].enabled);
        EXPECT_EQ(menu[4].enabled, c.categoryEdits);
        EXPECT_EQ(menu[5].enabled, c.categoryEdits);
    }
}
