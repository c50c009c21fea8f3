/*
 * Runs whole exports of a small two-layer document and checks the result by reading the written
 * files back through the same filter manager. The fixture builds the document anew for each test,
 * and InfoFor turns a filter and a size into the export settings. One test covers a flattened
 * still picture and a refused filter, the other the frames and delays of an animation, first in
 * memory and then as a GIF file.
 */
#include "src/importexport/docexport/DocumentExport.h"

#include "platform/gdi/filters/CodecFilter.h"
#include "platform/testing/ScratchFolder.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/filters/LumivexFilterManager.h"

#include <gtest/gtest.h>

namespace {

class DocumentExportTest : public testing::Test {
protected:
    void SetUp() override
    {
        doc.SetSize(CSize(20, 10));
        // Both layers are filled completely, blue first and green on top, so one pixel read
        // anywhere tells which layer won.
        for (DWORD colour : {0xFF0000FFu, 0xFF00FF00u}) {
            auto layer = std::make_unique<CLayer>();
            layer->CreateBitmap(CSize(20, 10), ColourMode::RGB, 8, false);
            layer->GetBitmap()->Clear(colour);
            doc.AddLayer(std::move(layer), true);
        }
    }
    // Starts from the filter's defaults, then sets the filter's GUID and the size explicitly, so a
    // freshly made GUID can be passed as well.
    OndixGDI::Filter::tagExportInfo InfoFor(const GUID& filter, CSize size)
    {
        OndixGDI::Filter::tagExportInfo info = manager.GetDefaultExportInfo(filter);
        info.filterGuid = filter;
        info.SetSize(size);
        return info;
    }

    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
    CTavrinDoc doc;
    ScratchFolder folder;
};

TEST_F(DocumentExportTest, StillPictureIsTheFlattenedDocumentAtTheExportSize)
{
    const std::filesystem::path path = folder / "picture.png";
    ASSERT_TRUE(ExportDocument(manager, path, InfoFor(OndixGDI::GUID_FilterPNG, CSize(40, 20)), doc));
    OndixGDI::ImageInfo info;
    ASSERT_TRUE(manager.GetInfo(path, info));
    EXPECT_EQ(info.width, 40);
    EXPECT_EQ(info.height, 20);
    Kernel::CPtr<LockedBitmap> read = manager.LoadBitmapFile(path);
    ASSERT_NE(read, nullptr);
    // The mask drops the alpha byte, so only the colour is compared.
    EXPECT_EQ(read->GetPixelColour(CPoint(5, 5)) & 0xFFFFFF, 0x00FF00u) << "the top layer covers the bottom one";

    // A new GUID matches no filter: the export must answer false and leave no file behind.
    EXPECT_FALSE(ExportDocument(manager, folder / "none.png", InfoFor(GUID::Create(), CSize(20, 10)), doc));
    EXPECT_FALSE(std::filesystem::exists(folder / "none.png"));
}

TEST_F(DocumentExportTest, AnimationFramesCarryTheirDelaysInSeconds)
{
    for (int i = 0; i < 2; ++i) {
        auto frame = std::make_unique<CFrame>();
        // Delays are set in milliseconds and come out in seconds: 1000 becomes 1.0 and 10 becomes
        // 0.01.
        frame->SetDelay(i == 0 ? 1000 : 10);
        frame->AddItem(*doc.GetLayer(i), 0, 0, 100, 0, nullptr, false, true, CPoint());
        doc.AddFrame(std::move(frame));
    }
    std::vector<Kernel::CPtr<OndixGDI::CLtBitmap>> bitmaps;
    std::vector<double> delays;
    ASSERT_TRUE(GetExportFrames(bitmaps, delays, InfoFor(OndixGDI::GUID_FilterGIF, CSize(10, 5)), doc));
    EXPECT_EQ(delays, (std::vector<double>{1.0, 0.01}));
    ASSERT_EQ(bitmaps.size(), 2u);
    EXPECT_EQ(bitmaps[1]->GetSize(), CSize(10, 5));

    const std::filesystem::path path = folder / "animation.gif";
    ASSERT_TRUE(ExportDocument(manager, path, InfoFor(OndixGDI::GUID_FilterGIF, CSize(20, 10)), doc));
    OndixGDI::ImageInfo info;
    ASSERT_TRUE(manager.GetInfo(path, info));
    EXPECT_EQ(info.frameCount, 2);
}

} // namespace
