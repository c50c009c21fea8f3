/*
 * Builds small documents in memory, saves them with CNativeDocument, loads the file again and
 * compares what comes back with what was put in. Some tests also open the saved archive to see
 * which entries it holds and how they are stored. Others pass the file through a helper that drops
 * or edits entries, so that older, incomplete and damaged files can be loaded too. A layer's
 * pixels may sit in the layer's own data or only in the flattened image, and much of the checking
 * is about when each form is used. The fixture supplies the file paths, the loading and the
 * archive helpers.
 */
#include "src/importexport/nativeformat/tests/NativeDocumentTestSupport.h"

#include "platform/raster/BlendMode.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/frames/Frame.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/document/imagemaps/ImageSlices.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/util/region/Region.h"

namespace {

// An effect a layer carries; stored by its class so that it comes back.
class CStoredGlow : public CLayerEffect {
    // Reading creates the object from its stored class name, which needs this declaration, the
    // matching IMPLEMENT_SERIAL and a constructor without arguments.
    DECLARE_SERIAL(CStoredGlow)
public:
    // Enabled from the start, because the "effect" case below adds a fresh object, changes nothing
    // on it and then expects IsAnyEffectEnabled to be true.
    CStoredGlow() { SetEnabled(true); }
    int GetKind() const override { return OuterGlow; }
    // Copies through the derived class, so the clone keeps its kind and its enabled state when
    // handled as a CLayerEffect.
    std::unique_ptr<CLayerEffect> Clone() const override { return std::make_unique<CStoredGlow>(*this); }
};
IMPLEMENT_SERIAL(CStoredGlow, CLayerEffect, 1)

// The bytes of a layer's pixels, row by row.
std::vector<BYTE> PixelBytes(const CLayer& layer)
{
    const LockedBitmap& bitmap = *layer.GetBitmap();
    // Counts only the bytes that hold pixels: 20 pixels of 4 bytes give 80, so a 20 by 10 layer
    // yields 800 bytes. The casts come before the multiplication so that it is done in size_t and
    // not in int.
    const size_t rowBytes = size_t(bitmap.Width()) * size_t(bitmap.GetBytesPerPixel());
    std::vector<BYTE> bytes;
    for (int y = 0; y < bitmap.Height(); ++y) {
        // Rows are found by the scanline length, which may exceed rowBytes. Any padding at the end
        // of a row is left out, so it cannot make equal pictures differ.
        const BYTE* row = bitmap.GetBits() + size_t(y) * size_t(bitmap.GetBytesPerScanline());
        bytes.insert(bytes.end(), row, row + rowBytes);
    }
    return bytes;
}

// A lone layer that looks exactly like the canvas is written without pixels of its own, and
// loading fills it from the flattened image. The test first checks the file for that form, then
// checks that the loaded layer is complete.
TEST_F(NativeDocumentTest, SingleWhiteLayerTravelsAsTheFlattenedImage)
{
    auto doc = NewDocument(CSize(400, 400));
    const GUID id = doc->GetLayer(0)->GetId();
    ASSERT_TRUE(CNativeDocument(*doc).SaveToFile(Path("white.Vxd")));
    EXPECT_FALSE(StoredLayerHasPixels(Path("white.Vxd")));
    EXPECT_TRUE(HasEntry(Path("white.Vxd"), CNativeDocument::kFlattenedEntry));
    EXPECT_TRUE(HasEntry(Path("white.Vxd"), CNativeDocument::kStillPreviewEntry));
    EXPECT_FALSE(HasEntry(Path("white.Vxd"), CNativeDocument::kAnimationPreviewEntry));
    // Leaving the pixels out concerns the file only. Saving must not take the bitmap away from the
    // open document, which the user may go on editing.
    ASSERT_NE(doc->GetLayer(0)->GetBitmap(), nullptr) << "the document keeps its pixels";

    auto read = Load(Path("white.Vxd"));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetLayerCount(), 1);
    const CLayer* layer = read->GetLayer(0);
    EXPECT_EQ(layer->GetId(), id);
    ASSERT_NE(layer->GetBitmap(), nullptr);
    EXPECT_EQ(layer->GetSize(), CSize(400, 400));
    EXPECT_EQ(layer->GetBitmap()->GetBitsPerPixel(), 32);
    // The far corner of a 400 by 400 image, so a picture that came back too small would show here.
    // The value is opaque white.
    EXPECT_EQ(layer->GetPixelAt(CPoint(399, 399)), 0xFFFFFFFFu);
    EXPECT_EQ(read->GetSize(), CSize(400, 400));
    EXPECT_EQ(read->GetCurrentLayer(), layer) << "the one selected layer becomes current";
}

// These are the cases where the flattened image cannot stand in for the layer, so the layer has to
// carry its own pixels in the file.
TEST_F(NativeDocumentTest, LayerKeepsItsPixelsWhenTheShortcutDoesNotApply)
{
    struct Case {
        const char* what;
        int colourMode, bits;
        CSize layerSize;
        bool writeFlattened;
    };
    // An empty layer size gives a layer as large as the canvas. The last case puts a 30 by 20
    // layer on a 20 by 20 canvas, so an image of the canvas alone would lose ten columns.
    for (const Case& c : {Case{"flatten preference off", ColourMode::RGB, 8, {}, false},
                          Case{"CMYK", ColourMode::CMYK, 8, {}, true}, Case{"16-bit", ColourMode::RGB, 16, {}, true},
                          Case{"larger than the canvas", ColourMode::RGB, 8, {30, 20}, true}}) {
        SCOPED_TRACE(c.what);
        auto doc = NewDocument(CSize(20, 20), c.colourMode, c.bits, c.layerSize, 0xFF204080);
        doc->SetWriteFlattened(c.writeFlattened);
        ASSERT_TRUE(CNativeDocument(*doc).SaveToFile(Path("kept.Vxd")));
        EXPECT_TRUE(StoredLayerHasPixels(Path("kept.Vxd")));
        // The flattened entry follows the preference alone. In the other three cases the file
        // holds both that entry and the layer's own pixels.
        EXPECT_EQ(HasEntry(Path("kept.Vxd"), CNativeDocument::kFlattenedEntry), c.writeFlattened);
        auto read = Load(Path("kept.Vxd"));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetColourMode(), c.colourMode);
        EXPECT_EQ(read->GetBitsPerChannel(), c.bits);
        ASSERT_NE(read->GetLayer(0)->GetBitmap(), nullptr);
        // For the oversized layer this tells the two sources apart: 30 by 20 means its own pixels
        // were read, 20 by 20 would mean the canvas image was.
        EXPECT_EQ(read->GetLayer(0)->GetSize(), doc->GetLayer(0)->GetSize());
    }
}

TEST_F(NativeDocumentTest, LayerPicturesAreStoredStreamsAndOlderFilesWithPicturesInTheForkOpen)
{
    auto doc = NewDocument(CSize(23, 17), ColourMode::RGB, 8, {}, 0xFF204080);
    for (int i = 0; i < 2; ++i) {
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap(CSize(23, 17), ColourMode::RGB, 8, true);
        LockedBitmap& bitmap = *layer->GetBitmap();
        // Fills the rows byte by byte, four to a pixel, with values that wrap at 256: x 91, y 16,
        // i 1 gives 637 + 208 + 50 = 895, stored as 127. The i * 50 term makes the two layers
        // differ in every byte, so swapped layers are noticed, as are shifted rows.
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width() * 4; ++x) bitmap.GetRow(y)[x] = BYTE(x * 7 + y * 13 + i * 50);
        doc->AddLayer(std::move(layer), true);
    }
    ASSERT_TRUE(CNativeDocument(*doc).SaveToFile(Path("streams.Vxd")));
    // Each layer's PNG is an entry of its own, stored without a second deflate.
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.OpenArchive(Path("streams.Vxd")));
    int pictures = 0;
    for (const std::string& name : archive.GetFileNames()) {
        // Other entries, such as the forks and previews, are passed over; only layer pictures are
        // counted.
        if (!name.starts_with("streams/")) continue;
        std::vector<BYTE> bytes;
        ASSERT_TRUE(archive.Extract(name, bytes));
        // Equal stored and extracted sizes mean the archive added no compression of its own.
        EXPECT_EQ(archive.GetStoredSize(name), bytes.size()) << name;
        ++pictures;
    }
    // The layer NewDocument made plus the two added above. With several layers the bottom one
    // keeps its own picture as well.
    EXPECT_EQ(pictures, 3);
    std::vector<BYTE> flattened;
    ASSERT_TRUE(archive.Extract(CNativeDocument::kFlattenedEntry, flattened));
    EXPECT_EQ(archive.GetStoredSize(CNativeDocument::kFlattenedEntry), flattened.size());

    // Makes the older form from the file just saved, with the pictures moved back into the fork.
    // Both files must then load to the same pixels as the document in memory.
    InlinePictures(Path("streams.Vxd"), Path("inline.Vxd"));
    for (const char* file : {"streams.Vxd", "inline.Vxd"}) {
        SCOPED_TRACE(file);
        auto read = Load(Path(file));
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->GetLayerCount(), 3);
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(read->GetLayer(i)->GetBitmap(), nullptr) << "layer " << i;
            EXPECT_EQ(PixelBytes(*read->GetLayer(i)), PixelBytes(*doc->GetLayer(i))) << "layer " << i;
        }
    }
}

TEST_F(NativeDocumentTest, ALayerThatDoesNotShowAsItsPixelsKeepsThem)
{
    struct Case {
        const char* what;
        // change is applied before the save; kept is asked of the loaded layer and tells whether
        // the property survived along with the pixels.
        std::function<void(CLayer&)> change;
        std::function<bool(const CLayer&)> kept;
    };
    const Case cases[] = {
        {"hidden", [](CLayer& l) { l.SetStateFlag(0, false); }, [](const CLayer& l) { return !l.IsVisible(); }},
        {"50 %", [](CLayer& l) { l.SetOpacity(50); }, [](const CLayer& l) { return l.GetOpacity() == 50; }},
        {"Multiply", [](CLayer& l) { l.SetBlendMode(BlendMode::Multiply); },
         [](const CLayer& l) { return l.GetBlendMode() == BlendMode::Multiply; }},
        {"all-zero mask",
         [](CLayer& l) {
             // SetMask takes ownership of the region, so it is filled afterwards through GetMask.
             // Zero over the whole 20 by 10 canvas hides the layer completely, and the flattened
             // image would show nothing of it.
             l.SetMask(std::make_unique<CRegion>(8));
             l.GetMask()->Create(CRect(0, 0, 20, 10), 0, 8);
         },
         [](const CLayer& l) { return l.IsMaskEnabled() && l.GetMask() && l.GetMask()->GetValueAt(CPoint(3, 3)) == 0; }},
        {"effect", [](CLayer& l) { l.GetLayerEffects().SetEffect(CStoredGlow()); },
         [](const CLayer& l) { return l.IsAnyEffectEnabled(); }},
        {"blend ranges",
         [](CLayer& l) {
             CBlendRanges ranges;
             ranges.SetRange(0, {40, 60, 200, 220});
             l.SetBlendRanges(ranges);
         },
         [](const CLayer& l) { return l.GetBlendRanges().IsActive(); }},
    };
    // Every round saves over the same file, so SaveToFile also has to replace an existing one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = NewDocument(CSize(20, 10), ColourMode::RGB, 8, CSize(), 0xFF3366CC);
        c.change(*doc->GetLayer(0));
        ASSERT_TRUE(CNativeDocument(*doc).SaveToFile(Path("layer.Vxd")));
        EXPECT_TRUE(StoredLayerHasPixels(Path("layer.Vxd")));
        auto read = Load(Path("layer.Vxd"));
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->GetLayerCount(), 1);
        const CLayer& layer = *read->GetLayer(0);
        ASSERT_NE(layer.GetBitmap(), nullptr);
        EXPECT_TRUE(PixelBytes(layer) == PixelBytes(*doc->GetLayer(0))) << "the pixels come back byte for byte";
        EXPECT_TRUE(c.kept(layer));
    }
}

// The layer is saved without pixels and then its only source is removed. Loading still succeeds
// and supplies a white layer of the canvas size.
TEST_F(NativeDocumentTest, MissingFlattenedImageReadsAWhiteLayer)
{
    auto doc = NewDocument(CSize(40, 30), ColourMode::RGB, 8, CSize(), 0xFF0000FF);
    ASSERT_TRUE(CNativeDocument(*doc).SaveToFile(Path("red.Vxd")));
    // Returning false from the callback drops that entry; the rest are copied unchanged.
    Rewrite(Path("red.Vxd"), Path("stripped.Vxd"),
            [](const std::string& name, std::vector<BYTE>&) { return name != CNativeDocument::kFlattenedEntry; });
    auto read = Load(Path("stripped.Vxd"));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetLayerCount(), 1);
    EXPECT_EQ(read->GetLayer(0)->GetSize(), CSize(40, 30));
    // White and not the saved 0xFF0000FF, which shows that the pixels really were only in the
    // dropped entry.
    EXPECT_EQ(read->GetLayer(0)->GetPixelAt(CPoint(5, 5)), 0xFFFFFFFFu);
}

// Sets values that are easy to tell from one another in many parts of one document, so that a part
// that is lost or mixed up with another shows in a single load.
TEST_F(NativeDocumentTest, EveryPartRoundTrips)
{
    auto doc = NewDocument(CSize(8, 6), ColourMode::RGB, 8, CSize(), 0xFF112233);
    doc->SetResolution(300.0);
    doc->SetBackground(CTavrinDoc::ColourBackground);
    CLayer* bottom = doc->GetLayer(0);
    bottom->SetMask(std::make_unique<CRegion>(8));
    bottom->GetMask()->Create(CRect(1, 1, 4, 4), 77, 8);
    auto group = std::make_unique<CCompositeLayer>();
    group->SetName("Group 1");
    group->SetOpacity(40);
    auto child = std::make_unique<CLayer>();
    child->SetName("Inside");
    child->CreateBitmap(CSize(2, 2), ColourMode::RGB, 8, true);
    child->GetBitmap()->Clear(0x80FF0000);
    // Moves the 2 by 2 child to columns 3 to 4 and rows 2 to 3 of the document. The check of pixel
    // (4, 3) below therefore reads its last pixel and fails if the offset is lost.
    child->Offset(CPoint(3, 2));
    group->AddLayer(std::move(child));
    doc->AddLayer(std::move(group), true);
    // The numbers are out of order and have a gap, which matters for the renumbering checked after
    // loading.
    for (int id : {1005, 1002}) {
        auto channel = std::make_unique<CSelectionChannel>();
        channel->SetName("Channel " + std::to_string(id));
        channel->SetChannelId(id);
        doc->AddChannel(std::move(channel));
    }
    doc->SetAnimated(true);
    doc->SetLoopCount(3);
    doc->SetLoopForever(true);
    // The first frame holds an item for the bottom layer only, the second one also for the group.
    // After loading, items must be found through the new document's layers, so the links between
    // frames and layers have to be rebuilt.
    for (DWORD delay : {100u, 250u}) {
        auto frame = std::make_unique<CFrame>();
        frame->SetDelay(delay);
        frame->AddItem(*doc->GetLayer(0), 0, 0, 100, 0, nullptr, true, true, CPoint(1, 1));
        if (delay == 250) frame->AddItem(*doc->GetLayer(1), 2, 1, 60, 0, nullptr, false, true, CPoint());
        doc->AddFrame(std::move(frame));
    }
    // Both vertical guides lie beyond the 8 pixel wide canvas, and they must come back unclipped
    // and with their fractions.
    doc->GetGuides(true).Positions() = {10.5, 200};
    doc->GetGuides(false).Positions() = {3.25};
    ASSERT_TRUE(CNativeDocument(*doc).SaveToFile(Path("parts.Vxd")));
    // An animated document with frames gets the animation preview in place of the still one.
    EXPECT_TRUE(HasEntry(Path("parts.Vxd"), CNativeDocument::kAnimationPreviewEntry));
    EXPECT_FALSE(HasEntry(Path("parts.Vxd"), CNativeDocument::kStillPreviewEntry));

    auto read = Load(Path("parts.Vxd"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetResolution(), 300.0);
    EXPECT_EQ(read->GetBackground(), CTavrinDoc::ColourBackground);
    EXPECT_TRUE(read->IsAnimated());
    EXPECT_EQ(read->GetLoopCount(), 3);
    EXPECT_TRUE(read->IsLoopForever());
    ASSERT_EQ(read->GetLayerCount(), 2);
    const CLayer* readBottom = read->GetLayer(0);
    EXPECT_EQ(readBottom->GetId(), bottom->GetId());
    ASSERT_NE(readBottom->GetMask(), nullptr);
    EXPECT_EQ(readBottom->GetMask()->GetValueAt(CPoint(2, 2)), 77);
    const CCompositeLayer* readGroup = read->GetLayer(1)->AsGroup();
    ASSERT_NE(readGroup, nullptr);
    EXPECT_EQ(readGroup->GetOpacity(), 40);
    ASSERT_EQ(readGroup->GetCount(), 1);
    EXPECT_EQ(readGroup->GetLayer(0)->GetName(), "Inside");
    EXPECT_EQ(readGroup->GetLayer(0)->GetPixelAt(CPoint(4, 3)), 0x80FF0000u);
    ASSERT_EQ(read->GetChannelCount(), 2);
    // Channel numbers are not kept: loading counts from 1000 in stored order, so 1005 becomes 1000
    // and 1002 becomes 1001. Names and order are what identify a channel across a save.
    EXPECT_EQ(read->GetChannel(0)->GetChannelId(), 1000);
    EXPECT_EQ(read->GetChannel(0)->GetName(), "Channel 1005");
    EXPECT_EQ(read->GetChannel(1)->GetChannelId(), 1001);
    ASSERT_EQ(read->GetFrameCount(), 2);
    EXPECT_EQ(read->GetFrame(1)->GetDelay(), 250u);
    ASSERT_NE(read->GetFrame(1)->GetItem(*read->GetLayer(1)), nullptr);
    EXPECT_EQ(read->GetFrame(0)->GetItem(*read->GetLayer(1)), nullptr);
    EXPECT_EQ(read->GetCurrentFrameIndex(), 0);
    EXPECT_EQ(read->GetGuides(true).Positions(), (std::vector<double>{10.5, 200}));
    EXPECT_EQ(read->GetGuides(false).Positions(), (std::vector<double>{3.25}));
    EXPECT_TRUE(read->GetGuides(true).IsVert());
    // The guides' rectangle matches the canvas after loading, although the test never set it.
    EXPECT_EQ(read->GetGuides(true).GetRect(), CRect(0, 0, 8, 6));
}

TEST_F(NativeDocumentTest, HotspotsSliceLinesAndCellLinksSurviveASave)
{
    auto doc = NewDocument(CSize(40, 30));
    CImageMapList& maps = GetImageMaps(*doc);
    // The ellipse reaches down to 33 on a canvas 30 high. It must come back as it was, not cut to
    // the canvas.
    maps.AddImageMap(std::make_unique<CImageMap>(CImageMap::Ellipse, CRect(2, 3, 12, 33), nullptr))->SetUrl("https://a.example/");
    CArrayPoint triangle;
    // The first point is repeated to close the triangle, hence the four points expected after
    // loading.
    for (const CPoint point : {CPoint(1, 1), CPoint(9, 1), CPoint(5, 8), CPoint(1, 1)}) triangle.Add(point);
    maps.AddImageMap(std::make_unique<CImageMap>(CImageMap::Polygon, CRect(), &triangle))->SetAltText("Triangle");
    CSliceGrid& grid = GetSliceGrid(*doc);
    // One line in each direction divides the grid into two rows and two columns. The lines must be
    // added before the cells are used, since cell (1, 1) does not exist until then; cell (0, 1) is
    // row 0, column 1.
    grid.AddImageSliceLine(false, 20);
    grid.AddImageSliceLine(true, 10);
    grid.GetImageSlice(1, 1)->url = "https://b.example/";
    grid.GetImageSlice(0, 1)->altText = "Top right";
    ASSERT_TRUE(CNativeDocument(*doc).SaveToFile(Path("web.Vxd")));

    auto read = Load(Path("web.Vxd"));
    ASSERT_NE(read, nullptr);
    const CImageMapList& readMaps = GetImageMaps(*read);
    ASSERT_EQ(readMaps.GetImageMapCount(), 2);
    EXPECT_EQ(readMaps.GetImageMap(0)->GetUrl(), "https://a.example/");
    EXPECT_EQ(readMaps.GetImageMap(0)->GetRect(), CRect(2, 3, 12, 33));
    EXPECT_EQ(readMaps.GetImageMap(1)->GetAltText(), "Triangle");
    ASSERT_NE(readMaps.GetImageMap(1)->GetPoints(), nullptr);
    EXPECT_EQ(readMaps.GetImageMap(1)->GetPoints()->GetSize(), 4);
    const CSliceGrid& readGrid = GetSliceGrid(*read);
    EXPECT_TRUE(readGrid.GetSlices(false) == grid.GetSlices(false));
    EXPECT_TRUE(readGrid.GetSlices(true) == grid.GetSlices(true));
    EXPECT_TRUE(readGrid.GetMatrix() == grid.GetMatrix());

    // Lines whose cells are gone, or cells of another class, leave the grid empty; the
    // hotspots and the rest of the document still open.
    for (const char* damage : {"<node name=\"ImageSlices\"", "value=\"CImageSliceArray\""}) {
        SCOPED_TRACE(damage);
        // Only the document fork is edited. Returning true keeps an entry, with whatever the
        // callback left in bytes.
        Rewrite(Path("web.Vxd"), Path("bad.Vxd"), [&](const std::string& name, std::vector<BYTE>& bytes) {
            if (name != "forks/document.xml") return true;
            std::string text(bytes.begin(), bytes.end());
            const size_t at = text.find(damage);
            // The text has to be present, because replace throws when given npos. EXPECT is used
            // since ASSERT returns without a value, which a lambda returning bool does not allow.
            EXPECT_NE(at, std::string::npos);
            // The first character tells the two damages apart: the one starting with '<' renames
            // the node so that it is not found, the other names a different class for the stored
            // cells.
            text.replace(at, std::string(damage).size(), damage[0] == '<' ? "<node name=\"Other\"" : "value=\"CImageSlice\"");
            bytes.assign(text.begin(), text.end());
            return true;
        });
        auto damaged = Load(Path("bad.Vxd"));
        ASSERT_NE(damaged, nullptr);
        EXPECT_TRUE(GetSliceGrid(*damaged).GetSlices(false).Positions().empty());
        // With no lines left the grid is a single cell, hence one row.
        EXPECT_EQ(GetSliceGrid(*damaged).GetMatrix().GetRowCount(), 1);
        EXPECT_EQ(GetImageMaps(*damaged).GetImageMapCount(), 2);
    }
}

// Checks what is left out of a file: the colour mode when it is RGB, and both previews when the
// document is marked animated but has no frames to show.
TEST_F(NativeDocumentTest, RGBWritesNoColourModeAndAnimationWithoutFramesHasNoPreview)
{
    auto doc = NewDocument(CSize(4, 4));
    doc->SetAnimated(true);
    ASSERT_TRUE(CNativeDocument(*doc).SaveToFile(Path("plain.Vxd")));
    auto session = Forks(Path("plain.Vxd"));
    ASSERT_NE(session, nullptr);
    EXPECT_FALSE(session->OpenFork(CNativeDocument::kDocumentFork, false)->HasValue("ColourMode"));
    EXPECT_FALSE(HasEntry(Path("plain.Vxd"), CNativeDocument::kAnimationPreviewEntry));
    EXPECT_FALSE(HasEntry(Path("plain.Vxd"), CNativeDocument::kStillPreviewEntry));
}

TEST_F(NativeDocumentTest, DamagedFilesAreRefusedWithoutHarm)
{
    auto doc = NewDocument(CSize(16, 16));
    // Makes the layer carry its own pixels, so that the last case below has a bitmap to take away.
    doc->SetWriteFlattened(false);
    ASSERT_TRUE(CNativeDocument(*doc).SaveToFile(Path("good.Vxd")));
    // Builds an edit that replaces the first occurrence of a text in entries whose name contains
    // "document". The strings are captured by value because the returned lambda outlives this
    // call.
    const auto replaceInDocumentFork = [](std::string from, std::string to) {
        return [from, to](const std::string& name, std::vector<BYTE>& bytes) {
            if (name.find("document") == std::string::npos) return true;
            std::string text(bytes.begin(), bytes.end());
            if (const size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
            bytes.assign(text.begin(), text.end());
            return true;
        };
    };
    struct Case {
        const char* what;
        std::function<bool(const std::string&, std::vector<BYTE>&)> edit;
    };
    // Each edit must make loading return null. In "huge canvas" either side still fits a 32-bit
    // int, whose limit is 2147483647, but the area does not, so the numbers parse and the size
    // itself must be refused. In "empty canvas" one zero side is enough.
    const Case cases[] = {
        {"no document fork", [](const std::string& name, std::vector<BYTE>&) { return name.find("document") == std::string::npos; }},
        {"fork that is not XML", [](const std::string& name, std::vector<BYTE>& bytes) {
             // Seven opening brackets in a row can never be well-formed XML.
             if (name.find("document") != std::string::npos) bytes.assign(7, BYTE('<'));
             return true;
         }},
        {"huge canvas", replaceInDocumentFork("16,16", "2000000000,2000000000")},
        {"empty canvas", replaceInDocumentFork("16,16", "0,16")},
        {"bit depth 32", replaceInDocumentFork(">8<", ">32<")},
        {"huge layer without pixels", [](const std::string& name, std::vector<BYTE>& bytes) {
             std::string text(bytes.begin(), bytes.end());
             if (name.find("Layer") != std::string::npos) {
                 // Renaming the bitmap hides the pixels, and the size grows to 99999 by 99999,
                 // about ten thousand million pixels. A missing picture may be replaced by white,
                 // as tested above, but not at such a size.
                 for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"Bitmap\"", "\"Dropped\""},
                                                {"16,16", "99999,99999"}})
                     if (const size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
             }
             bytes.assign(text.begin(), text.end());
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from the undamaged file in each round, so the damages do not add up.
        Rewrite(Path("good.Vxd"), Path("bad.Vxd"), c.edit);
        EXPECT_EQ(Load(Path("bad.Vxd")), nullptr);
    }
    // A file cut short.
    std::filesystem::copy_file(Path("good.Vxd"), Path("short.Vxd"));
    // Only the copy is cut, to half its length. copy_file throws if its target exists, so
    // short.Vxd must not be there beforehand.
    std::filesystem::resize_file(Path("short.Vxd"), std::filesystem::file_size(Path("short.Vxd")) / 2);
    EXPECT_EQ(Load(Path("short.Vxd")), nullptr);
    EXPECT_FALSE(messages.empty()) << "an unreadable archive is reported";
}

} // namespace
