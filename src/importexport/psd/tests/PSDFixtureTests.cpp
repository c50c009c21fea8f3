// The checked-in file tests/data/every-kind.psd, which this writer made (the disabled test
// below writes it again): a background, a group of two layers, a masked layer, an adjustment
// layer of each of the twelve kinds, a stored channel, guides and 300 dpi. The reader takes
// it everywhere; ImageMagick and GIMP list its layers.
#include "src/importexport/psd/PSDFilter.h"

#include "PSDTestFiles.h"
#include "platform/gdi/filters/FileBytes.h"
#include "platform/kernel/AllocationCap.h"
#include "platform/kernel/PixelBlockSlack.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

using namespace PSDTest;

namespace {

// The directory comes from a macro that the build has to define, so the tests do not depend on the
// working directory.
const std::filesystem::path kFixture = std::filesystem::path(LUMVEX_PSD_TEST_DATA) / "every-kind.psd";

// Size, name and place matter beyond this program: the two tests that run other programs look for
// them in the form "Red 10x8+2+2".
std::unique_ptr<CLayer> Named(CSize size, DWORD colour, const char* name, CPoint place = CPoint(0, 0), bool transparent = true)
{
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(size, ColourMode::RGB, 8, transparent);
    layer->GetBitmap()->Clear(colour);
    layer->Offset(place);
    layer->SetName(name);
    return layer;
}

// Serves twice: the disabled test saves this document as the fixture, and the reading test
// compares the fixture with it. A change here therefore needs the file written again, and the
// literal values in the tests adjusted.
std::unique_ptr<CTavrinDoc> EveryKindDocument()
{
    auto doc = std::make_unique<CTavrinDoc>();
    doc->SetSize(CSize(48, 32));
    doc->SetResolution(300);
    doc->AddLayer(Named(CSize(48, 32), 0xFF336699, "Background", CPoint(0, 0), false), false);
    auto group = std::make_unique<CCompositeLayer>();
    group->SetName("Group");
    group->SetExpanded(true);
    group->AddLayer(Named(CSize(10, 8), 0xFF0000FF, "Red", CPoint(2, 2)));
    // Green begins at (8, 6) and so overlaps Red, which reaches column 11 and row 9. The reading
    // test samples (9, 7), inside both, where children in the wrong order would give Red's colour.
    group->AddLayer(Named(CSize(10, 8), 0x8000FF00, "Green", CPoint(8, 6)));
    doc->AddLayer(std::move(group), false);
    std::unique_ptr<CLayer> masked = Named(CSize(16, 16), 0xFFFFFFFF, "Masked", CPoint(30, 10));
    auto mask = std::make_unique<CRegion>(8);
    // Covers the left half of the layer, columns 30 to 37 of 30 to 45, so the mask's bounds cannot
    // be mistaken for those of the layer.
    mask->Create(CRect(30, 10, 38, 26), 255, 8);
    masked->SetMask(std::move(mask));
    masked->SetMaskEnabled(true);
    doc->AddLayer(std::move(masked), false);
    int index = 0;
    // The loop keeps the temporary vector alive until it ends, and each element is moved out into
    // its layer.
    for (std::unique_ptr<CFilterParams>& params : EveryAdjustmentKind()) {
        auto adjustment = std::make_unique<CAdjustmentLayer>();
        adjustment->SetName("Adjustment " + std::to_string(++index));
        adjustment->SetParams(std::move(params));
        adjustment->SetState(adjustment->GetState() & ~DWORD(LayerState::Visible));
        doc->AddLayer(std::move(adjustment), false);
    }
    auto region = std::make_unique<CRegion>(8);
    region->Create(CRect(4, 4, 20, 12), 255, 8);
    doc->AddChannel(std::make_unique<CSelectionChannel>(std::move(region), "Stored"));
    // Whole pixels are used because the reader drops fractions of a guide position.
    doc->GetGuides(false).Positions().push_back(10);
    doc->GetGuides(true).Positions().push_back(25);
    return doc;
}

} // namespace

// Run with --gtest_also_run_disabled_tests after a change to what the writer writes.
TEST(PSDFixture, DISABLED_WriteTheCheckedInFile)
{
    Kernel::CPtr<Kernel::RefRawData<>> bytes;
    ASSERT_TRUE(CPSDFilter().WriteFile(bytes, *EveryKindDocument(), true));
    // Replaces the fixture in the test data directory itself, so the result has to be checked in
    // along with the change that called for it.
    ASSERT_TRUE(OndixGDI::WriteFileBytes(kFixture, std::vector<BYTE>(bytes->GetData(), bytes->GetData() + bytes->GetSize())));
}

TEST(PSDFixture, TheCheckedInFileReadsWithEveryLayerKindChannelAndGuide)
{
    CTavrinDoc doc;
    ASSERT_TRUE(CPSDFilter().ReadFile(kFixture, doc));
    const std::unique_ptr<CTavrinDoc> made = EveryKindDocument();
    EXPECT_EQ(doc.GetSize(), CSize(48, 32));
    EXPECT_EQ(doc.GetResolution(), 300.0);
    EXPECT_EQ(doc.GetGuides(false).Positions(), std::vector<double>{10});
    EXPECT_EQ(doc.GetGuides(true).Positions(), std::vector<double>{25});
    // The group counts as one, so there are 1 + 1 + 1 + 12 = 15 layers at the top level. The check
    // is fatal because the loop below indexes both documents up to this count.
    ASSERT_EQ(doc.GetLayerCount(), made->GetLayerCount());
    const CCompositeLayer* group = doc.GetLayer(1)->AsGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetCount(), 2);
    EXPECT_EQ(group->GetLayer(1)->GetPixelAt(CPoint(9, 7)), 0x8000FF00u);
    ASSERT_NE(doc.GetLayer(2)->GetMask(), nullptr);
    EXPECT_EQ(doc.GetLayer(2)->GetMask()->GetBounds(), CRect(30, 10, 38, 26));
    // The adjustments start at index 3, after the background, the group and the masked layer. The
    // type of the layer read is tested by dynamic_cast; the one made here is known from its
    // construction.
    for (int i = 3; i < made->GetLayerCount(); ++i) {
        const auto* read = dynamic_cast<const CAdjustmentLayer*>(doc.GetLayer(i));
        ASSERT_NE(read, nullptr) << i;
        EXPECT_EQ(read->GetName(), made->GetLayer(i)->GetName());
        EXPECT_FALSE(read->IsVisible());
        EXPECT_TRUE(read->GetParams()->IsEqual(*static_cast<const CAdjustmentLayer*>(made->GetLayer(i))->GetParams()))
            << read->GetName();
    }
    ASSERT_EQ(doc.GetChannelCount(), 1);
    EXPECT_EQ(doc.GetChannel(0)->GetName(), "Stored");
    EXPECT_EQ(doc.GetChannel(0)->GetRegion()->GetValueAt(CPoint(5, 5)), 255);
}

TEST(PSDFixture, ImageMagickListsTheCheckedInFilesLayers)
{
    std::string listed;
    // %X and %Y print the offset with its sign, which gives the plus signs in the expected lines.
    // The doubled backslash hands the two characters \n to the program, which turns them into a
    // line break itself. A missing ImageMagick fails this test rather than skipping it.
    ASSERT_TRUE(RunProgram({"identify-im6.q16", "-format", "%l %wx%h%X%Y\\n", kFixture.string()}, listed))
        << "ImageMagick is missing: install the package imagemagick-6.q16";
    for (const char* line : {"Red 10x8+2+2", "Green 10x8+8+6", "Masked 16x16+30+10"})
        EXPECT_NE(listed.find(line), std::string::npos) << line << " in\n" << listed;
}

// GIMP is installed by the test step (scripts/test.sh); without it the test is skipped.
TEST(PSDFixture, GimpListsTheCheckedInFilesLayers)
{
    if (!IsGimpInstalled()) GTEST_SKIP() << "GIMP is not installed (Debian: gimp)";
    // Each layer, groups' children after the group, as a console message "name WxH+X+Y".
    const std::string script = R"((begin
  (define (list-layers items)
    (for-each
      (lambda (item)
        (let ((offsets (gimp-drawable-offsets item)))
          (gimp-message (string-append (car (gimp-item-get-name item)) " "
                                       (number->string (car (gimp-drawable-width item))) "x"
                                       (number->string (car (gimp-drawable-height item))) "+"
                                       (number->string (car offsets)) "+" (number->string (cadr offsets))))
          (if (= (car (gimp-item-is-group item)) 1)
              (list-layers (vector->list (cadr (gimp-item-get-children item)))))))
      items))
  (gimp-message-set-handler CONSOLE)
  (let ((image (car (gimp-file-load RUN-NONINTERACTIVE ")" + kFixture.string() + R"(" "file.psd"))))
    (list-layers (vector->list (cadr (gimp-image-get-layers image))))))
)";
    std::string listed;
    ASSERT_TRUE(RunGimpScript(script, listed)) << listed;
    // The group is looked for by name alone, while the others must also match in size and offset.
    // Finding Red and Green shows that the script went down into the group.
    for (const char* line : {"Background 48x32+0+0", "Group ", "Red 10x8+2+2", "Green 10x8+8+6", "Masked 16x16+30+10"})
        EXPECT_NE(listed.find(line), std::string::npos) << line << " in\n" << listed;
}

TEST(PSDFixture, EveryCutOfTheCheckedInFileIsRefusedWithinWhatItsBytesFill)
{
    std::vector<BYTE> whole;
    ASSERT_TRUE(OndixGDI::ReadFileBytes(kFixture, whole));
    const Kernel::AllocationCap::CScope cap(std::uint64_t(64) << 20);
    // Stricter than the cut test on a written document, where the answer is ignored: here even a
    // file short of its last byte must be refused.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        CTavrinDoc doc;
        // The merged data after the layers is the last part read: a file cut inside it fails.
        EXPECT_FALSE(CPSDFilter().ReadFile(std::span(whole.data(), cut), doc)) << cut;
    }
    // The bound is the canvas at four bytes per pixel, 48 * 32 * 4 = 6144 bytes, plus the slack
    // for 32 rows.
    EXPECT_LE(Kernel::AllocationCap::LargestRequest(), std::uint64_t(48 * 32 * 4 + Kernel::PixelBlockSlack(32)));
}
