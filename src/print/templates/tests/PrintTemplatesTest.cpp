// Print templates: what a template keeps of a layout, the gallery's creation, its group file
// and the text written for the photo organiser.
#include "src/print/templates/PrintTemplateManager.h"

#include "src/galleries/core/GalleryCanvas.h"
#include "src/galleries/core/GalleryGroup.h"
#include "src/galleries/testing/GalleryTestSupport.h"
#include "src/print/PrintLayoutDoc.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A free layout of letter paper whose first spread holds pictures placed on the given page rectangles.
std::unique_ptr<CPrintLayoutDoc> FreeLayout(const std::vector<CRect>& places)
{
    auto layout = std::make_unique<CPrintLayoutDoc>();
    layout->SetPageSize(CSize(12240, 15840));
    layout->m_mode = CPrintLayoutDoc::PrintLayout;
    CLayoutSpread* spread = layout->AddSpread();
    // Add hands back the picture it took over. The pictures get a place but no image, which is all
    // a template keeps.
    for (const CRect& place : places) spread->Add(std::make_unique<CLayoutPicture>())->PlaceImage(place);
    return layout;
}

std::unique_ptr<CPrintLayoutDoc> ContactSheet(int rows, int columns)
{
    auto layout = std::make_unique<CPrintLayoutDoc>();
    layout->m_mode = CPrintLayoutDoc::ContactSheet;
    layout->m_rows = rows;
    layout->m_columns = columns;
    layout->SetPageSize(CSize(12240, 15840));
    // The sheet has a spread but no pictures on it, so the organiser text lists 0 for it.
    layout->AddSpread();
    return layout;
}

// Splits the text at its line ends, so "a", CR LF, "b", CR LF gives two lines and no empty third
// one.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        // The break is needed: npos + 2 wraps round to 1, and the loop would start again near the
        // beginning of the text.
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Records the 1-pixel frames drawn (four one-pixel fills each) and the texts.
struct RecordingCanvas : IGalleryCanvas {
    std::vector<CRect> fills;
    std::vector<std::string> texts;
    // The colour is dropped, so the tests can tell fills apart only by their order and their
    // rectangles.
    void FillRect(const CRect& rect, COLORREF) override { fills.push_back(rect); }
    void DrawBitmap(const Kernel::CBaseBitmap&, const CRect&) override {}
    void DrawText(const CRect&, const std::string& text) override { texts.push_back(text); }
};

// The manager is declared after the folders, so it is destroyed first, while the folders and the
// scripted prompts still exist.
struct PrintTemplatesTest : ::testing::Test {
    GalleryFolders folders;
    CPrintTemplateManager manager;
};

} // namespace

TEST_F(PrintTemplatesTest, TheOrganiserTextListsEachTemplatesFreeLayoutFrames)
{
    struct Case {
        const char* what;
        std::vector<std::unique_ptr<CPrintLayoutDoc>> layouts;
        size_t lines;
    };
    // Three lines head the text, then each template takes its name, its count and one line per
    // frame. The contact sheet gives 3 + 2 = 5, the two templates of three pictures 3 + 2 * 5 =
    // 13.
    std::vector<Case> cases;
    cases.push_back({"a contact sheet has no free pictures", {}, 5});
    // The layouts are added after the row because an initialiser list copies its elements and a
    // unique_ptr cannot be copied.
    cases.back().layouts.push_back(ContactSheet(2, 3));
    cases.push_back({"two templates of three pictures", {}, 3 + 2 * (2 + 3)});
    for (int t = 0; t < 2; ++t)
        cases.back().layouts.push_back(
            FreeLayout({CRect(720, 720, 2160, 2880), CRect(3000, 720, 6000, 2880), CRect(720, 4000, 11520, 15120)}));
    for (Case& c : cases) {
        CGalleryGroup group;
        group.SetName("Cards");
        int n = 0;
        // The layouts move into the items here, so c.layouts holds only null pointers afterwards.
        for (auto& layout : c.layouts) group.AppendItem(new CPrintTemplateItem("T" + std::to_string(++n), std::move(layout)));
        const std::vector<std::string> lines = Lines(FotrelTemplateText(group));
        ASSERT_EQ(lines.size(), c.lines) << c.what;
        EXPECT_EQ(lines[0], "1440") << c.what;
        EXPECT_EQ(lines[1], "Cards") << c.what;
        EXPECT_EQ(lines[2], std::to_string(group.GetItemCount())) << c.what;
        EXPECT_EQ(lines[3], "T1") << c.what;
    }
    // The frames are in page units.
    CGalleryGroup group;
    group.AppendItem(new CPrintTemplateItem("One", FreeLayout({CRect(720, 720, 2160, 2880)})));
    // The only frame of the only template is the last line, with the same numbers it was placed
    // at.
    EXPECT_EQ(Lines(FotrelTemplateText(group)).back(), "720, 720, 2160, 2880");
}

TEST_F(PrintTemplatesTest, ATemplateIsMadeOnlyFromTheStudiosLayoutAndKeepsNoImages)
{
    manager.AddObserver(nullptr);
    folders.prompts.names = {"Cards"};
    manager.NewGroup(nullptr);
    // Creating the group asked for its name; the record is emptied so that the check below sees
    // only what CreateItem asks.
    folders.prompts.asked.clear();
    // No studio open: nothing is asked and nothing made.
    manager.CreateItem(0, nullptr);
    EXPECT_EQ(manager.GetGroup(0)->GetItemCount(), 0);
    EXPECT_TRUE(folders.prompts.asked.empty());

    std::unique_ptr<CPrintLayoutDoc> studio = FreeLayout({CRect(720, 720, 2160, 2880)});
    manager.SetCurrentLayout(studio.get());
    // One answer is queued, enough for a single template.
    folders.prompts.names = {"Wallet"};
    manager.CreateItem(0, nullptr);
    ASSERT_EQ(manager.GetGroup(0)->GetItemCount(), 1);
    const auto* item = dynamic_cast<const CPrintTemplateItem*>(manager.GetGroup(0)->GetItem(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetName(), "Wallet");
    // The picture's place is kept as a cell even though no image comes with it.
    EXPECT_EQ(item->GetLayout().GetSpread(0)->GetCount(), 1);
    EXPECT_TRUE(studio->m_storeImages) << "the studio's layout lists its images again";
    // Cancel makes none.
    manager.CreateItem(0, nullptr);
    // The queued name went to the first template, so the second request found no answer and counts
    // as cancelled.
    EXPECT_EQ(manager.GetGroup(0)->GetItemCount(), 1);
    // The studio layout is local to this test and goes before the fixture's manager, which must
    // not be left pointing at it.
    manager.SetCurrentLayout(nullptr);
    manager.RemoveObserver(nullptr);
}

TEST_F(PrintTemplatesTest, ATemplateReadsBackFromItsGroupFileWithTheSameLayout)
{
    auto layout = ContactSheet(5, 2);
    layout->m_margins = CRect(360, 360, 720, 720);
    layout->SetPageSize(CSize(12240, 15840));
    CGalleryGroup group;
    group.SetName("Sheets");
    group.AppendItem(new CPrintTemplateItem("Five by two", std::move(layout)));
    // Together the two items cover both kinds of layout: cells worked out from a grid, and frames
    // stored one by one.
    group.AppendItem(new CPrintTemplateItem("Free", FreeLayout({CRect(100, 200, 1540, 1640), CRect(2000, 2000, 5000, 4000)})));
    const std::filesystem::path file = folders.scratch / "sheets.qzv";
    ASSERT_TRUE(group.SaveToFile(file));

    CGalleryGroup read;
    read.SetPath(file);
    ASSERT_TRUE(read.Load());
    ASSERT_EQ(read.GetItemCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // The items made above are known to be templates; the ones read back are cast with a
        // check, because their class is part of what is being tested.
        const auto& before = static_cast<const CPrintTemplateItem*>(group.GetItem(i))->GetLayout();
        const auto* item = dynamic_cast<const CPrintTemplateItem*>(read.GetItem(i));
        ASSERT_NE(item, nullptr);
        const CPrintLayoutDoc& after = item->GetLayout();
        EXPECT_EQ(item->GetName(), group.GetItem(i)->GetName());
        EXPECT_EQ(after.m_mode, before.m_mode);
        EXPECT_EQ(std::make_pair(after.m_rows, after.m_columns), std::make_pair(before.m_rows, before.m_columns));
        EXPECT_EQ(after.m_margins, before.m_margins);
        EXPECT_EQ(after.GetImageCount(), 0);
        // Ends the test on a different count, since the loop below would otherwise ask for cells
        // that are not there.
        ASSERT_EQ(after.GetCellCount(), before.GetCellCount());
        for (int c = 0; c < after.GetCellCount(); ++c) EXPECT_EQ(after.GetCellRect(c), before.GetCellRect(c));
    }
    // A copy holds its own layout.
    const Kernel::CPtr<CGalleryItem> copy = read.GetItem(1)->Clone();
    const auto& copied = static_cast<const CPrintTemplateItem&>(*copy);
    // Different addresses show that the clone did not merely take over the pointer; the frame
    // checked next shows that the contents came along.
    EXPECT_NE(&copied.GetLayout(), &static_cast<const CPrintTemplateItem*>(read.GetItem(1))->GetLayout());
    EXPECT_EQ(copied.GetLayout().GetCellRect(1), CRect(2000, 2000, 5000, 4000));
    EXPECT_EQ(copied.GetName(), "Free");
}

TEST_F(PrintTemplatesTest, ACellShowsThePageInProportionWithItsCellsOutlinedAndTheName)
{
    CPrintTemplateItem item("Grid", ContactSheet(2, 2));
    RecordingCanvas canvas;
    const CRect cell(0, 0, 200, 100);
    item.DrawItem(canvas, cell, cell);
    // Guards the two indexes used below. The cell's background is filled first and the page
    // second, with the outlines after them.
    ASSERT_GE(canvas.fills.size(), 2u);
    EXPECT_EQ(canvas.fills[0], cell);
    // The page fitted above the caption in letter proportions.
    const CRect page = canvas.fills[1];
    // 100 less the inset above and below and the 15-pixel caption leaves 79, and the letter page
    // is limited by this height, not by the width.
    EXPECT_EQ(page.Height(), 100 - 2 * 3 - 15);
    // 79 high calls for a width of about 61.05; the tolerance allows for rounding to whole pixels.
    EXPECT_NEAR(double(page.Width()) / page.Height(), 12240.0 / 15840, 0.02);
    // Left plus right is twice the centre, so 200 means the middle of the cell. One pixel of play
    // covers an odd remainder, such as 194 - 61 = 133, which cannot be halved evenly.
    EXPECT_NEAR(page.left + page.right, 200, 1) << "centred";
    // The page's frame and the four cells, four one-pixel fills each.
    EXPECT_EQ(canvas.fills.size(), 2u + 4 * (1 + 4));
    EXPECT_EQ(canvas.texts, std::vector<std::string>{"Grid"});
}
