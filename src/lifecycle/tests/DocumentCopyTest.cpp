// A document copied into a new one through the older format's document body.
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/TavrinDocTemplate.h"

#include "platform/testing/ScratchFolder.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/DocumentWebRecordsHook.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/DocumentWebRecords.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/document/imagemaps/ImageSlices.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameItem.h"
#include "src/document/layer/Layer.h"
#include "src/document/vector/PathObject.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// An opaque or transparent 8-bit RGB layer filled with one colour, so that a single pixel is
// enough to recognise it in the copy.
std::unique_ptr<CLayer> CopyTestLayer(const std::string& name, CSize size, bool transparent, COLORREF colour)
{
    auto layer = std::make_unique<CLayer>();
    layer->SetName(name);
    layer->CreateBitmap(size, ColourMode::RGB, 8, transparent);
    layer->FillColour(colour, 100, nullptr, 7);
    return layer;
}

// A channel whose region is one rectangle; the rectangle's bounds tell the channels apart after
// the copy.
std::unique_ptr<CSelectionChannel> CopyTestChannel(const std::string& name, const CRect& rect)
{
    auto region = std::make_unique<CRegion>();
    region->Create(rect, 255, 8);
    return std::make_unique<CSelectionChannel>(std::move(region), name);
}

// Points the system's temporary folder at a folder of the test's own while it lives.
class CopyTestTempFolder {
public:
    CopyTestTempFolder()
    {
        // The value is copied into a string because the pointer from getenv need not stay valid
        // once setenv changes the variable.
        if (const char* old = std::getenv("TMPDIR")) m_old = old;
        setenv("TMPDIR", m_folder.Path().c_str(), 1);
    }
    ~CopyTestTempFolder()
    {
        // A variable that was not set before is removed again rather than set to an empty string.
        // The destructor's body runs before m_folder is destroyed, so TMPDIR stops naming the
        // folder first.
        if (m_old) setenv("TMPDIR", m_old->c_str(), 1);
        else unsetenv("TMPDIR");
    }
    bool IsEmpty() const { return std::filesystem::is_empty(m_folder.Path()); }

private:
    ScratchFolder m_folder;
    // Empty when TMPDIR was not set, which differs from being set to an empty string.
    std::optional<std::string> m_old;
};

} // namespace

// Fills a document with one of nearly everything it can hold, copies it and compares part by part.
// The values differ from what a new document would plausibly have, so a part that was skipped
// shows up.
TEST(DocumentCopy, TheCopyKeepsTheWholeDocumentAndLeavesNoFileBehind)
{
    CTavrinDocTemplate docTemplate{nullptr};
    CTavrinDoc source;
    source.SetSize({64, 48});
    source.SetResolution(150.5);
    source.SetBitsPerChannel(8);
    source.SetBackground(CTavrinDoc::ColourBackground);
    source.SetLoopCount(3);
    source.SetAnimated(true);
    source.AddLayer(CopyTestLayer("Background", {64, 48}, false, RGB(10, 20, 30)), false);
    source.AddLayer(CopyTestLayer("Top", {8, 8}, true, RGB(200, 0, 0)), true);
    // Moves the 8 by 8 layer to (5, 6), so its bounds in the copy must be (5, 6, 13, 14).
    source.GetTopLayer()->Offset({5, 6});
    source.AddPath(std::make_unique<CPathObject>());
    source.AddChannel(CopyTestChannel("First", CRect(1, 1, 5, 5)));
    source.AddChannel(CopyTestChannel("Second", CRect(2, 2, 9, 9)));
    source.RemoveChannel(source.GetChannel(0)); // "Second" keeps id 1001
    auto selection = std::make_unique<CRegion>();
    selection->Create(CRect(3, 3, 7, 7), 255, 8);
    source.SetSelectionRegion(std::move(selection));
    auto frame = std::make_unique<CFrame>();
    frame->AddItem(*source.GetTopLayer(), 5, 6, 100, 0, nullptr, false, false, CPoint());
    source.AddFrame(std::move(frame));
    // Installs the hook that carries slices and image maps along with the document's body; the end
    // of the test clears it.
    RegisterDocumentWebRecords();
    CSliceGrid& slices = GetSliceGrid(source);
    // Two crossing lines, at 20 and 30, both lie inside the 64 by 48 canvas and cut it into two by
    // two cells. That makes (1, 1) the cell beyond both lines.
    slices.AddImageSliceLine(false, 20);
    slices.AddImageSliceLine(true, 30);
    slices.GetImageSlice(1, 1)->url = "https://example.org/cell";
    auto hotspot = std::make_unique<CImageMap>(CImageMap::Ellipse, CRect(4, 4, 12, 10), nullptr);
    hotspot->SetAltText("spot");
    GetImageMaps(source).AddImageMap(std::move(hotspot));
    // Created after the source is ready, so what appears in the folder comes from the copying
    // alone.
    const CopyTestTempFolder temp;

    CTavrinDoc copy;
    ASSERT_TRUE(CDocumentFile(copy, docTemplate).CopyFromDocument(source));
    EXPECT_TRUE(temp.IsEmpty()) << "the temporary file is removed";
    EXPECT_EQ(copy.GetSize(), CSize(64, 48));
    EXPECT_EQ(copy.GetResolution(), 150.5);
    EXPECT_EQ(copy.GetColourMode(), ColourMode::RGB);
    EXPECT_EQ(copy.GetBitsPerChannel(), 8);
    EXPECT_EQ(copy.GetBackground(), CTavrinDoc::ColourBackground);
    EXPECT_TRUE(copy.IsAnimated());
    EXPECT_EQ(copy.GetLoopCount(), 3);
    ASSERT_EQ(copy.GetLayerCount(), 2);
    // RGB(10, 20, 30) is 0x1E140A with blue in the high byte, and the opaque layer adds alpha
    // 0xFF. The last pixel of the canvas is read, so a short copy fails.
    EXPECT_EQ(copy.GetLayer(0)->GetPixelAt({63, 47}), 0xFF1E140Au);
    EXPECT_EQ(copy.GetLayer(1)->GetName(), "Top");
    EXPECT_EQ(copy.GetLayer(1)->GetBounds(), CRect(5, 6, 13, 14));
    EXPECT_EQ(copy.GetCurrentLayer(), copy.GetLayer(1)) << "the one selected layer is current";
    EXPECT_EQ(copy.GetPathCount(), 1);
    ASSERT_EQ(copy.GetChannelCount(), 1);
    EXPECT_EQ(copy.GetChannel(0)->GetChannelId(), 1000) << "renumbered from 1000";
    // These are the bounds of "Second"; the removed "First" would answer (1, 1, 5, 5).
    EXPECT_EQ(copy.GetChannel(0)->GetRegion()->GetBounds(), CRect(2, 2, 9, 9));
    ASSERT_EQ(copy.GetFrameCount(), 1);
    EXPECT_EQ(copy.GetCurrentFrame(), copy.GetFrame(0));
    // The item is looked up by the copy's own layer, so the frame must refer to that layer and not
    // to the source's.
    EXPECT_EQ(copy.GetFrame(0)->GetItem(*copy.GetLayer(1))->m_position, CPoint(5, 6));
    EXPECT_TRUE(copy.IsNativeFormat());
    EXPECT_EQ(copy.GetGuides(true).GetRect(), CRect(0, 0, 64, 48)) << "guides on the copy's canvas";
    const CSliceGrid& copiedSlices = GetSliceGrid(copy);
    EXPECT_EQ(copiedSlices.GetSlices(false), slices.GetSlices(false));
    EXPECT_EQ(copiedSlices.GetSlices(true), slices.GetSlices(true));
    EXPECT_EQ(copiedSlices.GetMatrix(), slices.GetMatrix());
    ASSERT_EQ(GetImageMaps(copy).GetImageMapCount(), 1);
    EXPECT_EQ(GetImageMaps(copy).GetImageMap(0)->GetShape(), CImageMap::Ellipse);
    EXPECT_EQ(GetImageMaps(copy).GetImageMap(0)->GetAltText(), "spot");
    // Web maps are kept beside the documents, not in them. CloseDocument forgets them for the
    // template's documents, but these two are local, so the test does it.
    ForgetWebMaps(source);
    ForgetWebMaps(copy);
    SetDocumentWebRecordsHook({});
}

TEST(DocumentCopy, ALoneBackgroundLayerKeepsItsPixels)
{
    CTavrinDocTemplate docTemplate{nullptr};
    CTavrinDoc source;
    source.SetSize({16, 12});
    // Set to true beforehand so that the last check can tell a flag given back from one left
    // cleared.
    source.SetWriteFlattened(true);
    source.AddLayer(CopyTestLayer("Background", {16, 12}, false, RGB(1, 2, 3)), true);

    CTavrinDoc copy;
    ASSERT_TRUE(CDocumentFile(copy, docTemplate).CopyFromDocument(source));
    ASSERT_EQ(copy.GetLayerCount(), 1);
    // RGB(1, 2, 3) reads back as 0x030201 below alpha 0xFF.
    EXPECT_EQ(copy.GetLayer(0)->GetPixelAt({15, 11}), 0xFF030201u);
    EXPECT_TRUE(source.GetWriteFlattened()) << "the source's flag is given back";
}
