// The older native format read from compound files that a small writer here makes: bodies of
// the stream schemas the format had, plain or in compressed blocks, with a "Flat" image.
#include "src/importexport/nativeformat/OldNativeDocument.h"

#include "platform/afx/Archive.h"
#include "platform/common/OCFFStorage.h"
#include "platform/gdi/filters/CodecFilter.h"
#include "platform/testing/CompoundFileWriter.h"
#include "platform/testing/ScratchFolder.h"
#include "src/document/doc/DocumentWebRecordsHook.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/DocumentWebRecords.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/document/imagemaps/ImageSlices.h"
#include "src/document/layer/Layer.h"
#include "src/document/layer/OldCompressed.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// A layer that notes the reading archive's older-layout modes as it is read.
class OldModeProbeLayer : public CLayer {
    // The class has to be serializable under its own name, or a stored probe could not be created
    // again on loading and the test could not cast the layer back to it.
    DECLARE_SERIAL(OldModeProbeLayer)
public:
    void Serialize(CArchive& ar) override
    {
        // Taken before the base class reads, while the document is still in the middle of its
        // body: this is the one moment at which the modes can be observed, as the test expects
        // them off again afterwards. Storing leaves seen as it was.
        if (ar.IsLoading()) seen = {ar.IsOldO2DReadCompatability(), ar.IsOldOCReadCompatability()};
        CLayer::Serialize(ar);
    }
    std::pair<bool, bool> seen{false, false};
};
IMPLEMENT_SERIAL(OldModeProbeLayer, CLayer, 1)

namespace {

using Bytes = std::vector<BYTE>;

// Runs write against a storing archive over memory and returns the bytes. The archive buffers, so
// without the flush the end of the data could be missing from what Detach hands over.
Bytes OldStored(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Flush();
    return file.Detach();
}

std::unique_ptr<CLayer> OldFixtureLayer(CSize size, bool transparent, COLORREF colour)
{
    auto layer = std::make_unique<CLayer>();
    layer->SetName("Fixture");
    layer->CreateBitmap(size, ColourMode::RGB, 8, transparent);
    layer->FillColour(colour, 100, nullptr, 7);
    return layer;
}

// A document body of a schema below 20 as the format had it: size, animation (14), loop count
// (15), resolution as an integer (19), the layers, background (16), slices, image slice matrix
// (12), image maps (13), frames (14).
// The web records (slice lines, cells, hotspots) are written by web, else empty.
Bytes OldEarlyBody(int schema, CSize size, const CLayer& layer, const std::function<void(CArchive&)>& web = {})
{
    return OldStored([&](CArchive& ar) {
        ar << LONG(schema) << LONG(size.cx) << LONG(size.cy);
        if (schema >= 14) ar << LONG(0);
        if (schema >= 15) ar << LONG(1);
        if (schema >= 19) ar << LONG(72);
        // The number of layers, then the layer as an object with its class tag. For schema 12 this
        // follows the size directly, as none of the three fields above exists yet; for 16 the
        // animation and loop count come in between.
        ar << LONG(1);
        ar.WriteObject(&layer);
        if (schema >= 16) ar << LONG(CTavrinDoc::WhiteBackground);
        // The callback takes over the slices and also the cells and image maps, so it has to check
        // the schema itself for the records that only later bodies have.
        if (web) {
            web(ar);
        } else {
            // Two null objects take the place of the horizontal and the vertical slice lines, in
            // the order in which the slice test writes them.
            ar.WriteObject(nullptr);
            ar.WriteObject(nullptr);
            if (schema >= 12) ar << DWORD(0);
            if (schema >= 13) ar << DWORD(0);
        }
        if (schema >= 14) ar << LONG(0);
    });
}

// The body as the block holds it: CTavrinDoc's class tag, then the body, packed by zlib.
Bytes OldBlock(const Bytes& body)
{
    // The tag is part of the packed content, so the unpacked length written below counts it
    // together with the body.
    Bytes content = OldStored([](CArchive& ar) { ar.WriteClass(RUNTIME_CLASS(CTavrinDoc)); });
    content.insert(content.end(), body.begin(), body.end());
    const Bytes packed = *COldCompressor::Create(2, 7)->Compress(content);
    return OldStored([&](CArchive& ar) {
        // The block is its schema, the unpacked length, the packed length and the data, closed by
        // the same 2 and 7 that were given to the compressor.
        ar << LONG(COldCompressed::kSchema) << DWORD(content.size()) << DWORD(packed.size());
        ar.Write(packed.data(), UINT(packed.size()));
        ar << WORD(2) << WORD(7);
    });
}

Bytes OldHeader(CSize size)
{
    return OldStored([&](CArchive& ar) { ar << LONG(CTavrinDocHeader::kSchema) << LONG(size.cx) << LONG(size.cy); });
}

Bytes OldJoin(std::initializer_list<Bytes> parts)
{
    Bytes joined;
    for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

Bytes OldSchemaWord(int schema)
{
    return OldStored([&](CArchive& ar) { ar << LONG(schema); });
}

// "Contents" of the stream schema for a document of the size holding the layer.
Bytes OldContents(int schema, CSize size, const CLayer& layer)
{
    // Up to 16 the stream is the bare body, whose own first LONG is the schema, so no schema word
    // goes in front. 17 puts the word before a block, and 18 and 19 add the header between the
    // two.
    if (schema <= 16) return OldEarlyBody(schema, size, layer);
    const Bytes body = OldEarlyBody(std::min(schema, 19), size, layer);
    if (schema == 17) return OldJoin({OldSchemaWord(17), OldBlock(body)});
    if (schema <= 19) return OldJoin({OldSchemaWord(schema), OldHeader(size), OldBlock(body)});
    // From 20 on the body is written plain by the current document class after the word and the
    // header, so the contents for 20 and 31 differ in the schema word alone. The layer is
    // duplicated because the document takes ownership of what it is given, while the caller keeps
    // its own.
    CTavrinDoc doc;
    doc.SetSize(size);
    doc.AddLayer(std::unique_ptr<CLayer>(layer.Duplicate()), true);
    return OldJoin({OldSchemaWord(schema), OldHeader(size), OldStored([&](CArchive& ar) { doc.Serialize(ar); })});
}

// "Flat": schema 0, then the picture through the filter manager.
Bytes OldFlat(CSize size, DWORD colour)
{
    CMemoryBitmap pixels;
    pixels.CreateBitmap(size.cx, size.cy, 32, Kernel::ColourOrder::BGR, 0, true, colour);
    Kernel::CPtr<OndixGDI::CLtBitmap> picture(new OndixGDI::CLtBitmap);
    picture->CreateFromBaseBitmap(pixels);
    Kernel::CPtr<OndixGDI::CBitmap> image(picture.get());
    // The archive is a storing one, so SerializeImage writes here, with the PNG filter as the
    // format.
    return OldStored([&](CArchive& ar) {
        ar << LONG(0);
        CLumivexFilterManager::GetInstance()->SerializeImage(ar, image, OndixGDI::GUID_FilterPNG);
    });
}

// Read fills the shared doc through a storage of its own, while Storage opens the member, so that
// the reference it returns outlives the call. Both use EXPECT because the ASSERT macros return
// without a value and cannot stand in functions that return one.
class OldNativeDocumentTest : public testing::Test {
protected:
    // Opens the compound file made of the streams and reads it into doc.
    bool Read(const std::map<std::string, Bytes>& streams)
    {
        const std::filesystem::path path = folder / "old.vxd";
        EXPECT_TRUE(WriteCompoundFile(path, streams));
        OCFFStorage storage;
        EXPECT_TRUE(storage.Open(path));
        return COldNativeDocument(doc).Read(storage);
    }
    // Each call overwrites the same file and opens the same member again, so a reference from an
    // earlier call then stands for the newer contents.
    OCFFStorage& Storage(const std::map<std::string, Bytes>& streams)
    {
        EXPECT_TRUE(WriteCompoundFile(folder / "header.vxd", streams));
        EXPECT_TRUE(storage.Open(folder / "header.vxd"));
        return storage;
    }

    ScratchFolder folder;
    CTavrinDoc doc;
    OCFFStorage storage;
};

} // namespace

TEST_F(OldNativeDocumentTest, EveryStreamSchemaReadsTheDocument)
{
    const std::unique_ptr<CLayer> layer = OldFixtureLayer({30, 20}, true, RGB(0, 0, 255));
    for (const int schema : {12, 16, 17, 18, 19, 20, 31}) {
        SCOPED_TRACE(schema);
        // Read works on the member, so the document is rebuilt in place to give each schema a new
        // one. The destructor has to run first, or what the last round loaded would never be
        // released.
        doc.~CTavrinDoc();
        new (&doc) CTavrinDoc;
        ASSERT_TRUE(Read({{"Contents", OldContents(schema, {30, 20}, *layer)}}));
        EXPECT_EQ(doc.GetSize(), CSize(30, 20));
        ASSERT_EQ(doc.GetLayerCount(), 1);
        // RGB(0, 0, 255) has its blue in bits 16 to 23, that is 0x00FF0000; with full alpha in the
        // top byte it becomes the value expected here. The far corner shows that the whole 30 x 20
        // picture was read.
        EXPECT_EQ(doc.GetLayer(0)->GetPixelAt({29, 19}), 0xFFFF0000u);
        EXPECT_EQ(doc.GetCurrentLayer(), doc.GetLayer(0));
        // Below 16 the background comes from the bottom layer, here a transparent one.
        EXPECT_EQ(doc.GetBackground(), schema < 16 ? CTavrinDoc::TransparentBackground
                                                   : schema < 20 ? CTavrinDoc::WhiteBackground
                                                                 : CTavrinDoc::TransparentBackground);
        // Of the schemas tried only 19 gives 72, the integer OldEarlyBody writes. Lower ones store
        // no resolution, and from 20 the body comes from a new document that still has the
        // default.
        EXPECT_EQ(doc.GetResolution(), schema >= 19 && schema < 20 ? 72.0 : CTavrinDoc::kDefaultResolution);
    }
}

TEST_F(OldNativeDocumentTest, OlderBodiesAreReadWithTheOlderLayoutsOfTheirOwnArchive)
{
    OldModeProbeLayer probe;
    probe.CreateBitmap({4, 4}, ColourMode::RGB, 8, true);
    CTavrinDoc current;
    current.SetSize({4, 4});
    current.AddLayer(std::unique_ptr<CLayer>(probe.Duplicate()), true);
    // Schemas 20 and 21 add no field to 19's body.
    for (const int schema : {16, 19, 20, 21, 31}) {
        SCOPED_TRACE(schema);
        // The body goes straight to the document's own Serialize, without a stream schema word,
        // header or block. 31 stands for a body by the current class; the others are laid out by
        // OldEarlyBody with their own number in front.
        CMemFile file{schema == 31 ? OldStored([&](CArchive& ar) { current.Serialize(ar); })
                                   : OldEarlyBody(schema, {4, 4}, probe)};
        CArchive ar(&file, CArchive::load);
        // Never read from; it is there to be asked for its modes after the first archive has gone
        // through an older body.
        const CArchive other(&file, CArchive::load);
        CTavrinDoc read;
        read.Serialize(ar);
        ASSERT_EQ(read.GetLayerCount(), 1);
        const auto* layer = dynamic_cast<const OldModeProbeLayer*>(read.GetLayer(0));
        ASSERT_NE(layer, nullptr);
        // Both modes are expected on up to 20 and off from 21. The two schemas have the same
        // fields, so the layer's flags are what tells them apart.
        EXPECT_EQ(layer->seen, std::make_pair(schema <= 20, schema <= 20));
        EXPECT_FALSE(ar.IsOldO2DReadCompatability() || ar.IsOldOCReadCompatability()) << "off after the body";
        EXPECT_FALSE(other.IsOldO2DReadCompatability()) << "another archive keeps its own modes";
    }
}

TEST_F(OldNativeDocumentTest, SliceLinesCellsAndHotspotsOfOlderBodiesReachTheDocument)
{
    RegisterDocumentWebRecords();
    const std::unique_ptr<CLayer> layer = OldFixtureLayer({30, 20}, true, 0);
    CSlices horizontal(false), vertical(true);
    // One horizontal line at 10 and vertical lines at 5 and 20 cut the 30 x 20 document into 2
    // rows of 3 cells, the shape that a stored cell record has to match.
    horizontal.Positions() = {10};
    vertical.Positions() = {5, 20};
    // Rows of cells as the older program stored them: schema, count, each cell as an object
    // (each its own, or the archive would store a reference to the first).
    std::vector<CImageSlice> written(9);
    // The vector has its full size before any address is taken, so the cells do not move while the
    // archive tracks objects by address. Row 1, column 2 uses written[5] and gets the url ending
    // in 12, which is checked after reading.
    const auto cells = [&](CArchive& ar, int rows, int columns) {
        ar << LONG(11) << LONG(rows);
        for (int row = 0; row < rows; ++row) {
            ar << LONG(11) << LONG(columns);
            for (int column = 0; column < columns; ++column) {
                CImageSlice& cell = written.at(size_t(row * 3 + column));
                cell.url = "https://example.org/" + std::to_string(row) + std::to_string(column);
                ar.WriteObject(&cell);
            }
        }
    };
    CImageMap hotspot(CImageMap::Rectangle, CRect(1, 2, 3, 4), nullptr);
    hotspot.SetUrl("https://example.org/spot");
    // Schema 11 has no cell record, so its 2 x 3 cells are expected with empty urls. The last two
    // cases store 2 x 2 and 1 x 3 cells against lines that make 2 x 3, and must be refused.
    const struct {
        int schema;
        int rows, columns; // as stored; -1 for no cell record
        bool readable;
    } cases[] = {{11, -1, -1, true}, {12, 2, 3, true}, {16, 2, 3, true}, {16, 2, 2, false}, {16, 1, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.schema << ": " << c.rows << " x " << c.columns);
        doc.~CTavrinDoc();
        new (&doc) CTavrinDoc;
        const Bytes body = OldEarlyBody(c.schema, {30, 20}, *layer, [&](CArchive& ar) {
            ar.WriteObject(&horizontal);
            ar.WriteObject(&vertical);
            if (c.rows >= 0) cells(ar, c.rows, c.columns);
            if (c.schema >= 13) {
                ar << LONG(11) << LONG(1);
                ar.WriteObject(&hotspot);
            }
        });
        bool read = false;
        // A refused body may come back as false or as an archive exception; either way read stays
        // false and is compared with the case.
        try {
            read = Read({{"Contents", body}});
        } catch (const CArchiveException&) {
        }
        ASSERT_EQ(read, c.readable);
        const CSliceGrid& grid = GetSliceGrid(doc);
        if (!c.readable) {
            EXPECT_TRUE(grid.GetSlices(true).Positions().empty()) << "a refused body leaves no lines";
            ForgetWebMaps(doc);
            continue;
        }
        EXPECT_EQ(grid.GetSlices(false), horizontal);
        EXPECT_EQ(grid.GetSlices(true), vertical);
        ASSERT_EQ(grid.GetMatrix().GetRowCount(), 2);
        ASSERT_EQ(grid.GetMatrix().GetColumnCount(1), 3);
        EXPECT_EQ(grid.GetMatrix().GetSlice(1, 2)->url, c.rows < 0 ? "" : "https://example.org/12");
        const CImageMapList& maps = GetImageMaps(doc);
        ASSERT_EQ(maps.GetImageMapCount(), c.schema >= 13 ? 1 : 0);
        if (c.schema >= 13) { EXPECT_EQ(maps.GetImageMap(0)->GetUrl(), "https://example.org/spot"); }
        // The web records are reached through functions that take the document, and the next case
        // builds its document at this same address, so they are dropped before the loop goes on.
        ForgetWebMaps(doc);
    }
    // Undoes the registration at the top of the test, so that tests run after it read with no hook
    // set.
    SetDocumentWebRecordsHook({});
}

TEST_F(OldNativeDocumentTest, ALoneLayerWithoutPixelsTakesTheFlatImage)
{
    std::unique_ptr<CLayer> layer = OldFixtureLayer({8, 6}, false, RGB(0, 0, 0));
    // With its bitmap detached the layer has no pixels to store, so the green found below has to
    // come from the "Flat" stream and not from the black fill.
    layer->DetachBitmap();
    ASSERT_TRUE(Read({{"Contents", OldContents(31, {8, 6}, *layer)}, {"Flat", OldFlat({8, 6}, 0xFF00FF00)}}));
    ASSERT_EQ(doc.GetLayerCount(), 1);
    EXPECT_EQ(doc.GetLayer(0)->GetPixelAt({7, 5}), 0xFF00FF00u);
}

TEST_F(OldNativeDocumentTest, TheHeaderGivesTheSizeWithoutReadingTheDocument)
{
    const std::unique_ptr<CLayer> layer = OldFixtureLayer({4, 4}, true, 0);
    const struct {
        int schema;
        // In a schema 16 body the size follows the schema at once, just as in a header. 17 has the
        // compressed block there, so no size can be had without unpacking; from 18 on the header
        // stands before the body.
        bool hasHeader;
    } cases[] = {{16, true}, {17, false}, {18, true}, {31, true}};
    for (const auto& c : cases) {
        const std::unique_ptr<CTavrinDocHeader> header =
            COldNativeDocument::ReadDocumentHeader(Storage({{"Contents", OldContents(c.schema, {44, 33}, *layer)}}));
        ASSERT_EQ(header != nullptr, c.hasHeader) << c.schema;
        if (header) { EXPECT_EQ(header->size, CSize(44, 33)) << c.schema; }
    }
}

TEST_F(OldNativeDocumentTest, ALayerClassNotBuiltYetFailsTheReadNamingIt)
{
    const std::string name = "CShapeLayer";
    const Bytes contents = OldStored([&](CArchive& ar) {
        // The start of a schema 16 body written by hand: size 10 x 10, animation 0, loop count 1
        // and one layer. Resolution is absent, as it comes with 19.
        ar << LONG(16) << LONG(10) << LONG(10) << LONG(0) << LONG(1) << LONG(1);
        // The archive's tag for a class not met before: 0xFFFF, the class schema, the length of
        // the name and the name. Reading has to look the name up before it can create an object,
        // so nothing needs to follow.
        ar << WORD(0xFFFF) << WORD(1) << WORD(name.size());
        ar.Write(name.data(), UINT(name.size()));
    });
    try {
        Read({{"Contents", contents}});
        // Reached only when Read returns normally, which counts as a failure whether it gave true
        // or false.
        ADD_FAILURE() << "read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
        EXPECT_NE(e.GetErrorMessage().find(name), std::string::npos) << e.GetErrorMessage();
    }
}

TEST_F(OldNativeDocumentTest, EveryCutOfTheContentsIsRefused)
{
    const std::unique_ptr<CLayer> layer = OldFixtureLayer({5, 4}, true, RGB(9, 9, 9));
    // One schema for each shape OldContents makes: the bare body, a block after the schema word,
    // header and block, and header with a plain body.
    for (const int schema : {16, 17, 18, 31}) {
        const Bytes contents = OldContents(schema, {5, 4}, *layer);
        const std::filesystem::path path = folder / "cut.vxd";
        // Tries each length from zero to one byte short of the whole, so a field cut in the middle
        // is covered as well as one missing altogether.
        for (size_t length = 0; length < contents.size(); ++length) {
            ASSERT_TRUE(WriteCompoundFile(path, {{"Contents", Bytes(contents.begin(), contents.begin() + std::ptrdiff_t(length))}}));
            OCFFStorage cut;
            ASSERT_TRUE(cut.Open(path));
            CTavrinDoc read;
            bool loaded = false;
            try {
                loaded = COldNativeDocument(read).Read(cut);
            } catch (const CException&) {
            }
            EXPECT_FALSE(loaded) << "schema " << schema << " cut at " << length;
        }
    }
    EXPECT_FALSE(Read({{"Flat", OldFlat({2, 2}, 0)}})) << "no Contents";
    EXPECT_FALSE(Read({{"Contents", OldSchemaWord(32)}})) << "a stream schema above the current one";
}
