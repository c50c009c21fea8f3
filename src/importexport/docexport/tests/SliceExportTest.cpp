#include "src/importexport/docexport/SliceExport.h"

#include "platform/gdi/filters/CodecFilter.h"
#include "platform/testing/ScratchFolder.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageSlices.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/docexport/DocumentExport.h"
#include "src/importexport/filters/LumivexFilterManager.h"

#include <gtest/gtest.h>

namespace {

struct SliceExport : testing::Test {
    void SetUp() override
    {
        document.SetSize(CSize(100, 50));
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap(CSize(100, 50), ColourMode::RGB, 8, false);
        layer->GetBitmap()->Clear(0xFF0000FFu);
        document.AddLayer(std::move(layer), true);
    }
    void TearDown() override { ForgetWebMaps(document); }
    void AddLines(std::initializer_list<int> rows, std::initializer_list<int> columns)
    {
        for (int row : rows) GetSliceGrid(document).AddImageSliceLine(false, row);
        for (int column : columns) GetSliceGrid(document).AddImageSliceLine(true, column);
    }

    CTavrinDoc document;
    ScratchFolder folder;
};

} // namespace

TEST_F(SliceExport, CutsAreScaledToTheExportSizeAndOnlyThoseInsideThePictureKept)
{
    std::vector<int> rows{9}, columns{9};
    GetExportSliceCuts(rows, columns, CSize(200, 100), document);
    EXPECT_TRUE(rows.empty() && columns.empty()) << "a document without slice lines has no cuts";
    EXPECT_TRUE(GetExportSlices(rows, columns, CSize(200, 100), folder / "p.png").empty());

    AddLines({20}, {70, 30, 100});
    GetExportSliceCuts(rows, columns, CSize(200, 100), document);
    EXPECT_EQ(rows, (std::vector<int>{0, 40}));
    EXPECT_EQ(columns, (std::vector<int>{0, 60, 140})) << "the line on the right edge cuts nothing";

    const std::vector<ExportSlice> slices = GetExportSlices(rows, columns, CSize(200, 100), folder / "p.png");
    ASSERT_EQ(slices.size(), 6u);
    EXPECT_EQ(slices[0].rect, CRect(0, 0, 60, 40));
    EXPECT_EQ(slices[0].file, folder / "p_r1_c1.png");
    EXPECT_EQ(slices[5].rect, CRect(140, 40, 200, 100));
    EXPECT_EQ(slices[5].file, folder / "p_r2_c3.png");
}

TEST_F(SliceExport, LinesThatMeetInASmallerExportMakeOneCutAndNoEmptySlice)
{
    AddLines({}, {30, 31, 60});
    std::vector<int> rows, columns;
    GetExportSliceCuts(rows, columns, CSize(10, 5), document);
    EXPECT_EQ(columns, (std::vector<int>{0, 3, 6}));
    for (const ExportSlice& slice : GetExportSlices(rows, columns, CSize(10, 5), folder / "p.png"))
        EXPECT_FALSE(slice.rect.IsRectEmpty()) << slice.file;
}

TEST_F(SliceExport, AnExportWithCutsWritesEveryCellBesideThePicture)
{
    AddLines({25}, {40});
    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
    OndixGDI::Filter::tagExportInfo info = manager.GetDefaultExportInfo(OndixGDI::GUID_FilterPNG);
    info.filterGuid = OndixGDI::GUID_FilterPNG;
    info.SetSize(document.GetSize());
    GetExportSliceCuts(info.rowCuts, info.columnCuts, info.GetSize(), document);
    ASSERT_TRUE(ExportDocument(manager, folder / "web.png", info, document));

    const struct {
        const char* name;
        int width, height;
    } cells[] = {{"web.png", 100, 50}, {"web_r1_c1.png", 40, 25}, {"web_r1_c2.png", 60, 25}, {"web_r2_c2.png", 60, 25}};
    for (const auto& cell : cells) {
        OndixGDI::ImageInfo read;
        ASSERT_TRUE(manager.GetInfo(folder / cell.name, read)) << cell.name;
        EXPECT_EQ(read.width, cell.width) << cell.name;
        EXPECT_EQ(read.height, cell.height) << cell.name;
        Kernel::CPtr<LockedBitmap> pixels = manager.LoadBitmapFile(folder / cell.name);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(pixels->GetPixelColour(CPoint(cell.width - 1, cell.height - 1)) & 0xFFFFFF, 0x0000FFu) << cell.name;
    }
}
