// The checked-in file the tests' writer made (a masked raster layer with transparency, a
// levels adjustment layer and a tube block, in RLE): the writer still writes it, the reader
// reads it, and GIMP's reader opens it with the same layers and pixels, which shows that the
// writer writes the format as others read it.
#include "src/importexport/psp/PSPFilter.h"

#include "platform/gdi/filters/FileBytes.h"
#include "platform/testing/ChildProgram.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/psp/testing/PSPTestFiles.h"

#include <gtest/gtest.h>

namespace {
const std::filesystem::path kSample = std::filesystem::path(LUMVEX_PSP_TEST_DATA) / "sample.pspimage";
} // namespace

TEST(PSPInterchange, TheCheckedInFileIsWhatTheWriterWritesAndReads)
{
    std::vector<BYTE> bytes;
    ASSERT_TRUE(OndixGDI::ReadFileBytes(kSample, bytes));
    EXPECT_EQ(bytes, PSPTest::Write(PSPTest::SampleFile(PSPTest::kRLE)));
    CTavrinDoc doc;
    ASSERT_TRUE(CPSPFilter().ReadFile(kSample, doc));
    ASSERT_EQ(doc.GetLayerCount(), 2);
    EXPECT_EQ(doc.GetLayer(0)->GetBounds(), CRect(1, 1, 5, 4));
    EXPECT_EQ(doc.GetLayer(0)->GetPixelAt(CPoint(2, 1)), 0x80326402u) << "0xAABBGGRR";
}

// GIMP is installed by the test step (scripts/test.sh); without it the test is skipped.
TEST(PSPInterchange, GimpOpensTheCheckedInFileWithTheSameLayersAndPixels)
{
    if (!IsGimpInstalled()) GTEST_SKIP() << "GIMP is not installed (Debian: gimp)";
    // The layer count, image size, and the bottom layer's name, offset and pixel (1, 0).
    const std::string script = R"((let* ((image (car (gimp-file-load RUN-NONINTERACTIVE ")" + kSample.string() + R"(" "sample")))
       (layers (cadr (gimp-image-get-layers image)))
       (bottom (vector-ref layers (- (vector-length layers) 1)))
       (offsets (gimp-drawable-offsets bottom))
       (pixel (cadr (gimp-drawable-get-pixel bottom 1 0))))
  (gimp-message-set-handler CONSOLE)
  (gimp-message (string-append "read " (number->string (vector-length layers)) " "
                               (number->string (car (gimp-image-width image))) "x"
                               (number->string (car (gimp-image-height image))) " "
                               (car (gimp-item-get-name bottom)) "+"
                               (number->string (car offsets)) "+" (number->string (cadr offsets)) " "
                               (number->string (vector-ref pixel 0)) "," (number->string (vector-ref pixel 1)) ","
                               (number->string (vector-ref pixel 2)) "," (number->string (vector-ref pixel 3)))))
)";
    std::string listed;
    ASSERT_TRUE(RunGimpScript(script, listed)) << listed;
    EXPECT_NE(listed.find("read 2 6x5 Raster 1+1+1 2,100,50,128"), std::string::npos) << listed;
}
