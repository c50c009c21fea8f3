// Writes the seed corpora: small files of each kind the program writes itself, through its own
// writers, into CORPUS/<target>/seed-<what> (write_seeds.sh runs it).
//
//   lumvex_fuzz_seeds CORPUS
#include "platform/afx/ArchiveRecord.h"
#include "fuzz/FuzzCommandBars.h"
#include "fuzz/FuzzDockFarm.h"
#include "fuzz/FuzzDocuments.h"
#include "fuzz/FuzzUndoPages.h"
#include "fuzz/GalleryKinds.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/instance/HandOverWire.h"
#include "platform/gdi/filters/CodecFilter.h"
#include "platform/kernel/ArchiveMaps.h"
#include "platform/kernel/PropertyXml.h"
#include "platform/ui/bars/XTPCommandBars.h"
#include "platform/ui/bars/XTPToolBar.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/app/recentfiles/History.h"
#include "src/app/restartlist/RestartList.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/panels/PluginCurvesParametric.h"
#include "src/corvane/panels/PluginDenoise.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/filters/plugins/PluginRunChannel.h"
#include "src/hdr/HdrBuilder.h"
#include "src/hdr/FloatPlane.h"
#include "src/importexport/hdr/JpegXrFloatFile.h"
#include "src/importexport/hdr/OpenExr.h"
#include "src/importexport/hdr/RadianceHdr.h"
#include "src/importexport/nativeformat/NativeDocument.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/document/imagemaps/ImageSlices.h"
#include "src/importexport/psd/PSDFilter.h"
#include "src/importexport/psp/testing/PSPTestFiles.h"
#include "platform/testing/TinyDng.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/document/layer/FilterLayer.h"
#include "platform/raster/filters/SpotHeal.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/galleries/core/GalleryGroup.h"
#include "src/drawingengine/viruv/VirUVPictureBrushTip.h"
#include "src/tools/presets/BrushToolPresets.h"
#include "src/tools/presets/OtherToolPresets.h"
#include "src/tools/presets/SelectionToolPresets.h"
#include "src/tools/presets/ToolPresetGallery.h"
#include "src/importexport/clipboard/ClipboardFormats.h"
#include "src/importexport/clipboard/LayerEffectsClipboard.h"
#include "src/importexport/clipboard/MacroClipboard.h"
#include "src/importexport/clipboard/TavrinDataSource.h"
#include "src/mesh/WarpMesh.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/importexport/filters/LvxHDPhotoFilter.h"
#include "src/importexport/filters/testing/JpegXrSampleFiles.h"
#include "src/settings/Preferences.h"
#include "src/commands/selection/commands/MatteCmd.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/smartselect/Trimap.h"
#include "src/tools/select/SelectToolRegistration.h"
#include "src/undo/records/UndoRecordRegistration.h"
#include "src/util/bitmap/FilterWrapper.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/util/region/MaskPixels.h"
#include "src/util/region/Region.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QDockWidget>
#include <QImage>
#include <QToolBar>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Set by main from its argument before the first writer runs; Seed builds its paths on it, so no
// writer may be called earlier.
std::filesystem::path corpus;

// Makes the target's folder when it is missing and answers the path without creating the file, so
// it also serves the writers that save by path themselves. A folder left from an earlier run is
// reused.
std::filesystem::path Seed(const std::string& target, const std::string& what)
{
    const std::filesystem::path folder = corpus / target;
    std::filesystem::create_directories(folder);
    return folder / ("seed-" + what);
}

// Truncation matters on a second run: a seed that became shorter would otherwise keep the tail of
// the old one.
void WriteSeed(const std::string& target, const std::string& what, const std::vector<BYTE>& bytes)
{
    std::ofstream(Seed(target, what), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Each row of the table exports the same 16 x 12 gradient, painted at 32 bits. What differs
// between rows is the filter and the export settings, so a new variant needs only a new row with a
// name not yet used for its target.
void WritePictures()
{
    struct Picture {
        const char* target;
        GUID filter;
        const char* what;
        // The depth asked of the export, not that of the bitmap, which has 32 bits in each row.
        int bitsPerPixel;
        bool transparent;
        // For JPEG this flag asks for a progressive file, as the "progressive" row shows.
        bool interlaced;
    } const pictures[] = {
        {"png", OndixGDI::GUID_FilterPNG, "rgb", 24, false, false},
        {"png", OndixGDI::GUID_FilterPNG, "rgba-interlaced", 32, true, true},
        {"png", OndixGDI::GUID_FilterPNG, "palette", 8, false, false},
        {"jpeg", OndixGDI::GUID_FilterJPEG, "baseline", 24, false, false},
        {"jpeg", OndixGDI::GUID_FilterJPEG, "progressive", 24, false, true},
        {"jpeg", OndixGDI::GUID_FilterJPEG, "grey", 8, false, false},
        {"gif", OndixGDI::GUID_FilterGIF, "opaque", 8, false, false},
        {"gif", OndixGDI::GUID_FilterGIF, "transparent-interlaced", 8, true, true},
        {"bmp", OndixGDI::GUID_FilterBMP, "rgb", 24, false, false},
        {"bmp", OndixGDI::GUID_FilterBMP, "rgba", 32, true, false},
        {"bmp", OndixGDI::GUID_FilterBMP, "palette", 8, false, false},
        {"tiff", OndixGDI::GUID_FilterTIFF, "rgb", 24, false, false},
        {"tiff", OndixGDI::GUID_FilterTIFF, "rgba", 32, true, false},
        {"tiff", OndixGDI::GUID_FilterTIFF, "grey", 8, false, false},
        {"jpegxr", GUID_LvxHDPhotoFilter, "rgb", 24, false, false},
        {"jpegxr", GUID_LvxHDPhotoFilter, "rgba", 32, true, false},
    };
    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
    for (const Picture& p : pictures) {
        Kernel::CPtr<CMemoryBitmap> bitmap(new CMemoryBitmap);
        bitmap->CreateBitmap(16, 12, 32, Kernel::ColourOrder::BGR, 0, p.transparent, 0);
        Fuzz::PaintGradient(*bitmap, p.transparent);
        // The program's own filters take its bitmaps wrapped, as the document export hands them.
        Kernel::CPtr<LvxFilterWrapper> wrapper(new LvxFilterWrapper);
        wrapper->SetBitmap(bitmap.get());
        // The cast gives both branches the same base type, so the reference binds to the wrapper
        // or the bitmap itself and no temporary is made.
        const Kernel::CBaseBitmap& saved =
            p.filter == GUID_LvxHDPhotoFilter ? static_cast<const Kernel::CBaseBitmap&>(*wrapper) : *bitmap;
        // Starting from the filter's defaults leaves the settings the table does not name at
        // values the filter chose.
        OndixGDI::Filter::tagExportInfo info = manager.GetDefaultExportInfo(p.filter);
        info.bitsPerPixel = p.bitsPerPixel;
        info.transparent = p.transparent;
        info.interlaced = p.interlaced;
        std::vector<BYTE> bytes;
        // A picture that fails to save costs only its own seed: the failure is printed and the
        // loop goes on with the next row.
        if (manager.Save(*manager.ExportFilterFromGuid(p.filter), bytes, saved, info)) WriteSeed(p.target, p.what, bytes);
        else std::fprintf(stderr, "%s %s not written\n", p.target, p.what);
    }
}

// PSD files the program writes: one layer alone (an empty layer section), and layers with a
// mask, an adjustment layer, a stored channel and guides.
void WritePsdFiles()
{
    for (const int layers : {1, 3}) {
        // With three layers the opacities are 100, 70 and 40 and the second layer has a mask; the
        // single layer is opaque and has none.
        std::unique_ptr<CTavrinDoc> doc = Fuzz::MakeSmallDocument(layers);
        if (layers > 1) {
            auto threshold = std::make_unique<CThresholdParams>();
            threshold->m_level = 100;
            auto adjustment = std::make_unique<CAdjustmentLayer>();
            adjustment->SetParams(std::move(threshold));
            doc->AddLayer(std::move(adjustment), false);
            auto region = std::make_unique<CRegion>(8);
            // A box 7 wide and 5 high, well inside the 16 x 12 document, so the channel holds both
            // selected and unselected parts.
            region->Create(CRect(2, 2, 9, 7), 255, 8);
            doc->AddChannel(std::make_unique<CSelectionChannel>(std::move(region), "Stored"));
            // The flag chooses between the document's two guide lists; each gets one position, 5
            // and 7, both inside the 16 x 12 picture.
            doc->GetGuides(false).Positions().push_back(5);
            doc->GetGuides(true).Positions().push_back(7);
        }
        Kernel::CPtr<Kernel::RefRawData<>> bytes;
        // The writer fills the buffer behind the pointer, and the pointer is followed only when
        // the writer answered true.
        if (CPSDFilter().WriteFile(bytes, *doc, true))
            WriteSeed("psd", std::to_string(layers) + "-layers.psd", std::vector<BYTE>(bytes->GetData(), bytes->GetData() + bytes->GetSize()));
    }
}

// Paint Shop Pro files as the tests write them (nothing in the program writes the format),
// in each compression.
void WritePspFiles()
{
    // The number in the file name is the value of the compression constant, so renumbering the
    // constants would write new files beside the old ones instead of replacing them.
    for (const int compression : {PSPTest::kNone, PSPTest::kRLE, PSPTest::kZLib})
        WriteSeed("psp", "sample-" + std::to_string(compression) + ".pspimage", PSPTest::Write(PSPTest::SampleFile(compression)));
}

// A document with a hotspot of each shape, slice lines in both directions and linked cells.
void AddWebMaps(const CTavrinDoc& document)
{
    // The list is held by reference, so what is added here belongs to the document and is there
    // when the caller saves it. The call must therefore come before the save.
    CImageMapList& maps = GetImageMaps(document);
    maps.AddImageMap(std::make_unique<CImageMap>(CImageMap::Rectangle, CRect(1, 1, 5, 4), nullptr))->SetUrl("https://a.example/");
    maps.AddImageMap(std::make_unique<CImageMap>(CImageMap::Ellipse, CRect(2, 2, 8, 6), nullptr))->SetAltText("Ellipse");
    CArrayPoint triangle;
    // The first corner is repeated as the last point, which closes the triangle explicitly.
    for (const CPoint point : {CPoint(0, 0), CPoint(6, 0), CPoint(3, 5), CPoint(0, 0)}) triangle.Add(point);
    maps.AddImageMap(std::make_unique<CImageMap>(CImageMap::Polygon, CRect(), &triangle));
    CSliceGrid& grid = GetSliceGrid(document);
    // One line in the first direction and two in the other cut the picture into 2 by 3 cells, so
    // cell (1, 2) used below is the last one. The lines have to be in place before the cells are
    // looked up.
    grid.AddImageSliceLine(false, 3);
    grid.AddImageSliceLine(true, 4);
    grid.AddImageSliceLine(true, 7);
    grid.GetImageSlice(1, 2)->url = "https://b.example/";
    grid.GetImageSlice(0, 1)->altText = "Cell";
}

// A filter layer over the document's picture whose Quenvel set holds spot repairs (one healed,
// one cloned), as a photo-workspace session hands them back, and a filter group repairing one
// more spot.
void AddSpotRepairs(CTavrinDoc& document)
{
    auto layer = std::make_unique<CFilterLayer>();
    // The source is a clone of the first layer's picture, so it is separate from the pixels the
    // document goes on holding. The document must already have a layer with a bitmap.
    layer->SetSourceBitmap(document.GetLayer(0)->GetBitmap()->Clone().get());
    auto spots = std::make_unique<CSpotHealParams>();
    spots->AddSpot({CPoint(3, 3), CPoint(8, 5), 2, 100, OndixRaster::HealSpot::Heal});
    spots->AddSpot({CPoint(9, 6), CPoint(4, 6), 1, 60, OndixRaster::HealSpot::Clone});
    auto quenvel = std::make_unique<CCompositeFilterParams>();
    quenvel->AddParams(std::move(spots));
    // A second, unrelated kind of parameters makes the set a list of mixed classes instead of spot
    // repairs alone.
    quenvel->AddParams(std::make_unique<CInvertParams>());
    // The setter is handed a named pointer of the base class, so the composite is moved into one
    // first; quenvel is empty from here on.
    std::unique_ptr<CFilterParams> set = std::move(quenvel);
    layer->SetQuenvelParams(set);
    auto more = std::make_unique<CSpotHealParams>();
    more->AddSpot({CPoint(5, 2), CPoint(5, 6), 1, 100, OndixRaster::HealSpot::Heal});
    auto group = std::make_unique<FilterGroup>();
    // The repair goes into the group after its spot was added, since the pointer is given away
    // here and cannot be used again.
    group->AddItem(std::make_unique<FilterParamsItem>(std::move(more), 100, 0, nullptr));
    layer->AddFilterGroup(std::move(group));
    document.AddLayer(std::move(layer), false);
}

// Saves four documents in the native form: the plain ones with one and two layers, one with web
// maps and one with spot repairs. The extras are added to finished small documents, so the plain
// seeds stay free of them.
void WriteNativeDocuments()
{
    for (const int layers : {1, 2}) {
        const std::string what = std::to_string(layers) + "-layers.Vxd";
        // The document is a temporary that lives to the end of the whole condition, so it still
        // exists while SaveToFile reads it.
        if (!CNativeDocument(*Fuzz::MakeSmallDocument(layers)).SaveToFile(Seed("native_document", what)))
            std::fprintf(stderr, "native document %s not written\n", what.c_str());
    }
    const std::unique_ptr<CTavrinDoc> web = Fuzz::MakeSmallDocument(2);
    AddWebMaps(*web);
    if (!CNativeDocument(*web).SaveToFile(Seed("native_document", "web-maps.Vxd")))
        std::fprintf(stderr, "native document web-maps.Vxd not written\n");
    // One layer is enough to start from: the repairs take their source from layer 0 and come in as
    // a further layer.
    const std::unique_ptr<CTavrinDoc> repaired = Fuzz::MakeSmallDocument(1);
    AddSpotRepairs(*repaired);
    if (!CNativeDocument(*repaired).SaveToFile(Seed("native_document", "spot-repairs.Vxd")))
        std::fprintf(stderr, "native document spot-repairs.Vxd not written\n");
}

// Stores each depth twice when it can: as archive bytes for the record target, and as XML text of
// the region's properties for the property target.
void WriteRegions()
{
    for (const int depth : {8, 16}) {
        CRegion region(depth);
        // The rectangle is 6 wide and 5 high, the same bounds the loops below run to; a change to
        // one needs the other changed too.
        region.Create(CRect(3, 2, 9, 7), 0, depth);
        // Samples count from the bitmap's own corner. Those whose x + y divides by 3 become 0 and
        // the rest the depth's highest value, so row 0 reads 0, max, max, 0, max, max and each row
        // is shifted by one against the row before.
        for (LONG y = 0; y < 5; ++y)
            for (LONG x = 0; x < 6; ++x) WriteMaskSample(*region.GetBitmap(), x, y, (x + y) % 3 ? region.GetMaxValue() : 0);
        // Widened to 12 x 10 only after painting, because the loops address the 6 x 5 bitmap the
        // region was created with.
        region.SetExtent(CRect(0, 0, 12, 10));
        WriteSeed("region_record", "depth-" + std::to_string(depth),
                  ArchiveRecord::Stored([&](CArchive& ar) { region.Serialize(ar); }));
        IClassProperty list;
        if (region.GetProperties(list)) {
            const std::string xml = PropertyTreeToXml(list);
            // The braces pick the vector's iterator-range constructor, since string iterators are
            // not bytes. The seed holds the characters of the XML without a closing zero.
            WriteSeed("property_list", "region-" + std::to_string(depth), {xml.begin(), xml.end()});
        }
    }
}

void WriteTrimaps()
{
    // No run is set in any of the three rows, so this seed covers a map that has a size and no
    // marks.
    Trimap empty(7, 3);
    WriteSeed("trimap", "empty-rows", ArchiveRecord::Stored([&](CArchive& ar) { empty.Serialize(ar); }));
    // A stroke (1) beside known background (2) with an excluded corner (4), as strokes are kept.
    Trimap stroke(12, 8);
    // In the 12 x 8 map this marks a border of two columns at each side and one row at top and
    // bottom, leaving columns 2 to 9 of rows 1 to 6 as they were.
    stroke.SetOutside(CRect(2, 1, 10, 7), TrimapBackground);
    // A run is given by its start column, row and length: columns 3 to 8 of rows 3 and 4, inside
    // the part the border left free.
    for (int y = 3; y < 5; ++y) stroke.SetRun(3, y, 6, TrimapForeground);
    // Columns 0 to 2 of the last row were background a moment ago, so this has to follow
    // SetOutside to leave its mark.
    stroke.SetRun(0, 7, 3, TrimapExcluded);
    WriteSeed("trimap", "stroke", ArchiveRecord::Stored([&](CArchive& ar) { stroke.Serialize(ar); }));
}

// A matte of three cells between kept foreground and cleared background.
void WriteMatteCommands()
{
    // Row 0 has foreground in columns 0 and 1 and background in column 5, so columns 2, 3 and 4
    // are left undecided; row 1 is background throughout.
    Trimap trimap(6, 2);
    trimap.SetRun(0, 0, 2, TrimapForeground);
    trimap.SetRun(5, 0, 1, TrimapBackground);
    trimap.SetRun(0, 1, 6, TrimapBackground);
    // Both lists have three entries, one for each undecided cell of the trimap. A change to the
    // runs above has to change the lists' lengths with them.
    CMatteCmd command(trimap, {{1, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, {0, 0, 1}}, {0.9f, 0.5f, 0.1f});
    WriteSeed("matte_command", "three-cells", ArchiveRecord::Stored([&](CArchive& ar) { command.Serialize(ar); }));
}

void WriteMeshes()
{
    CWarpMesh mesh;
    mesh.CreateGrid(2, 3);
    WriteSeed("mesh_record", "grid-2x3", ArchiveRecord::Stored([&](CArchive& ar) { mesh.Serialize(ar); }));
    // Walks from the head junction one step right and one down and moves the node found there. The
    // steps are followed without a check, so the grid must be large enough to have them.
    mesh.GetNet().GetHead()->NextJunction(MeshDir::Right)->NextJunction(MeshDir::Down)->Pt = {0.9, 0.1};
    mesh.Quality = 4;
    // Stored from the same mesh as the first seed, so the two differ only by the moved node and
    // the quality. The first must be stored before the changes.
    WriteSeed("mesh_record", "moved-node", ArchiveRecord::Stored([&](CArchive& ar) { mesh.Serialize(ar); }));
}

// Lets the program write its own settings file in a throwaway configuration folder under the
// corpus, then copies that file out as the seed. The order is fixed: folder variable, registry
// open, values, registry closed, copy, folder removed.
void WriteSettings()
{
    const std::filesystem::path config = corpus / "settings-config";
    // Set before InitInstance so that the registry opens below the corpus and not in the user's
    // own configuration. The variable stays set after this function; the first toolbar frame, made
    // later, points it at its own folder.
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
    // Asked for while the registry is open, because the path is needed after it has been closed.
    const std::filesystem::path file = OCAppRegistry::UserRegistry()->GetFilePath();
    {
        // The block ends the preferences' life before the registry they were saved to is closed.
        CPreferences preferences;
        preferences.SaveConfiguration(preferences.GetDefaultKey());
        OCAppRegistry::UserRegistry()->Set("Recent File List", "File1", "/home/user/picture.png");
        OCAppRegistry::UserRegistry()->Set("Misc", "Snap Grid", std::vector<BYTE>{1, 2, 3, 4});
    }
    // Closed before its file is copied, so the copy is not taken while a registry still works on
    // it.
    OCAppRegistry::ExitInstance();
    std::filesystem::create_directories(corpus / "settings");
    // Without the overwrite option copy_file throws when a seed from an earlier run is already
    // there.
    std::filesystem::copy_file(file, Seed("settings", "preferences.xml"),
                               std::filesystem::copy_options::overwrite_existing);
    // The working folder lies beside the target folders, so it is removed to keep it from passing
    // for a target.
    std::filesystem::remove_all(config);
}

void WriteHandOver()
{
    // The second path contains a space, so the seed has both a plain path and one that could not
    // be split at blanks.
    const OCHandOverRequest request{OCSingleInstance::kVerbAdd, {"/home/user/picture.png", "/tmp/another one.Vxd"}};
    const std::string bytes = HandOverWire::Encode(request);
    WriteSeed("hand_over", "two-paths", {bytes.begin(), bytes.end()});
}

// The messages of one run as the runner and the program send them, read back from a socket.
void WritePluginMessages()
{
    // The messages are all sent before the first read, on one thread, so together they must fit
    // into the socket's buffer. Much larger blocks would leave a send waiting for a reader that
    // has not started.
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) return;
    const std::vector<std::uint8_t> parameters{1, 2, 3}, data{4, 5};
    PluginPayloadWriter request(PluginRunRequest{16, 12, {0, 0, 12, 16}, 1});
    // The blocks follow the fixed part of the payload in the order they are added: parameters
    // first, then data. The result message below keeps the same order.
    request.AddBlock(parameters);
    request.AddBlock(data);
    SendPluginMessage(pair[0], PluginMessageKind::Request, request.Bytes());
    SendPluginMessage(pair[0], PluginMessageKind::Progress, PluginPayloadWriter(PluginProgressReport{3, 12}).Bytes());
    const std::uint8_t colour[3] = {10, 20, 30};
    SendPluginMessage(pair[0], PluginMessageKind::ChooseColour, colour);
    SendPluginMessage(pair[0], PluginMessageKind::ColourAnswer,
                      PluginPayloadWriter(PluginColourAnswer{1, 40, 50, 60}).Bytes());
    PluginPayloadWriter result(PluginRunResult{0});
    result.AddBlock(parameters);
    result.AddBlock(data);
    SendPluginMessage(pair[0], PluginMessageKind::Result, result.Bytes());
    // Closing the sending end is what ends the loop below: once the sent bytes are used up, read
    // answers 0 instead of waiting for more.
    close(pair[0]);
    std::vector<BYTE> stream;
    BYTE buffer[4096];
    // A stream socket keeps no message borders and read may return less than was asked, so the
    // pieces are appended until read answers 0 or an error.
    for (ssize_t got; (got = read(pair[1], buffer, sizeof buffer)) > 0;) stream.insert(stream.end(), buffer, buffer + got);
    close(pair[1]);
    WriteSeed("plugin_message", "one-run", stream);
}

void WriteDocumentBodies()
{
    for (const int layers : {1, 2}) {
        const auto doc = Fuzz::MakeSmallDocument(layers);
        // Calls Serialize on the document directly, so the seed has the document's archive bytes
        // without going through SaveToFile as the native seeds do.
        WriteSeed("archive_record", std::to_string(layers) + "-layers", ArchiveRecord::Stored([&](CArchive& ar) { doc->Serialize(ar); }));
    }
}

// A page of one record of each kind the program registers, as a fresh record of it stores.
void WriteUndoPages()
{
    // Both groups of records have to be registered before Entries is walked, since kinds
    // registered later would get no seed.
    RegisterUndoRecords(ProgramUndoRecords());
    RegisterSelectionToolRecords(ProgramUndoRecords());
    // Made before the loop and used by each page, so it outlives the records created for it.
    const auto doc = Fuzz::MakeSmallDocument(2);
    for (const auto& entry : ProgramUndoRecords().Entries()) {
        // The try is inside the loop: a kind that cannot be stored fresh loses only its own seed
        // and the remaining kinds still get theirs.
        try {
            // Ownership passes from the factory's pointer to the counted one through release, so
            // there is one owner at a time.
            const Fuzz::UndoRecords records{Kernel::CPtr<CUndoEvent>(entry.create(doc.get()).release())};
            // The file is named after the record's class. Two entries that create the same class
            // would share a name, and the later page would replace the earlier.
            WriteSeed("undo_page", records.front()->GetRuntimeClass()->m_lpszClassName,
                      Fuzz::WriteUndoPage(records, *doc));
        } catch (const std::exception&) {
            std::fprintf(stderr, "undo record %d does not store fresh\n", entry.key);
        }
    }
}

// For each gallery kind, a group of two fresh items in both file forms.
void WriteGalleryGroups()
{
    // A kind added to the shared table gets its two seeds here without further code, provided that
    // a fresh item of it can be stored.
    for (const CRuntimeClass* kind : Fuzz::kGalleryItemKinds) {
        // A pattern item stores its picture, which a fresh one lacks.
        if (kind == RUNTIME_CLASS(CPatternItem)) continue;
        CGalleryGroup group;
        group.SetName("Seeds");
        for (const char* name : {"First", "Second"}) {
            // The object is made from its run-time class, and the cast is unchecked: it relies on
            // the table naming only classes derived from CGalleryItem.
            auto* item = static_cast<CGalleryItem*>(kind->CreateObject());
            item->SetName(name);
            group.AppendItem(item);
        }
        const std::string what = kind->m_lpszClassName;
        if (!group.SaveToFile(Seed("gallery_group", what + "-archive-form")))
            std::fprintf(stderr, "gallery group of %s in the archive form not written\n", what.c_str());
        // The qualified name passes over the group's own SaveToFile, which writes the archive
        // form, and reaches the one that writes the property form.
        if (!group.CompArchive::SaveToFile(Seed("gallery_group", what + "-property-form")))
            std::fprintf(stderr, "gallery group of %s in the property form not written\n", what.c_str());
    }
}

// A tool-preset group of a painting, a selection and a crop tool's preset in both file forms.
void WriteToolPresetGroups()
{
    CGalleryGroup group;
    group.SetName("Seeds");
    // Builds one item around a preset and appends it to the group captured by reference. The
    // preset is moved in, so each call needs one of its own.
    const auto add = [&](const char* name, std::unique_ptr<CToolPreset> preset) {
        auto* item = new CToolPresetItem;
        item->SetName(name);
        item->SetPreset(std::move(preset));
        group.AppendItem(item);
    };
    add("Paintbrush", std::make_unique<CPaintbrushToolPreset>());
    add("Magic Wand", std::make_unique<CMagicWandToolPreset>());
    add("Crop", std::make_unique<CCropToolPreset>());
    if (!group.SaveToFile(Seed("tool_preset", "three-tools-archive-form.vgn")))
        std::fprintf(stderr, "tool presets in the archive form not written\n");
    if (!group.CompArchive::SaveToFile(Seed("tool_preset", "three-tools-property-form.vgn")))
        std::fprintf(stderr, "tool presets in the property form not written\n");
}

// A picture-brush tip of a small picture cut into two rows of three cells.
void WritePictureBrushTips()
{
    Kernel::CPtr<LockedBitmap> picture = new LockedLTB;
    // Six columns by four rows, which the cut into two rows of three below divides evenly into
    // cells of 2 x 2 pixels.
    picture->CreateBitmap(6, 4, 32, 1, 0, true, 0xFF000000);
    // Only the third byte of each four-byte pixel is written. It climbs by 40 a column, from 0 to
    // 200, so the three cells of a row differ: 0 and 40, 80 and 120, 160 and 200.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) picture->GetRow(y)[x * 4 + 2] = BYTE(x * 40);
    VirUVPictureBrushTip tip;
    tip.SetPicture(picture.get(), 2, 3);
    tip.m_Name = "Seeds";
    WriteSeed("picture_brush_tip", "two-rows-of-three.iml", ArchiveRecord::Stored([&](CArchive& ar) {
        // Opened before the tip is serialised, as WriteUndoPage does before it writes its objects,
        // and kept until Serialize is done.
        Persist::CArchiveMapsScope maps(ar);
        tip.Serialize(ar);
    }));
}

// What copying from a small document puts on the clipboard, each format behind the byte that
// chooses it in the clipboard target, and the program's effect and macro packages.
void WriteClipboardData()
{
    const auto seed = [](const std::string& what, char format, const QByteArray& bytes) {
        // The chooser byte comes first and the clipboard bytes follow unchanged, so a seed is one
        // byte longer than the data it carries.
        std::vector<BYTE> data{BYTE(format)};
        data.insert(data.end(), bytes.begin(), bytes.end());
        WriteSeed("clipboard", what, data);
    };
    const auto doc = Fuzz::MakeSmallDocument(1);
    // The current layer is chosen before the data source is filled from the document.
    doc->SetCurrentLayer(doc->GetLayer(0));
    CTavrinDataSource source;
    if (!source.SetBitmap(*doc, false)) std::fprintf(stderr, "nothing to copy from the small document\n");
    // A format's place in this array is the chooser byte written before its data, so reordering
    // the list would label the seeds for the wrong reader.
    const QString formats[] = {QString::fromStdString(ClipboardFormats::SelectionMime()),
                               QString::fromStdString(ClipboardFormats::TransparentDibMime()), ClipboardFormats::kBmp,
                               ClipboardFormats::kPng};
    for (char format = 0; format < 4; ++format) {
        const QByteArray bytes = source.data(formats[int(format)]);
        // A format that renders to nothing is reported and skipped, since its seed would be the
        // chooser byte alone.
        if (bytes.isEmpty()) std::fprintf(stderr, "clipboard format %d not rendered\n", int(format));
        else seed("copy-" + std::to_string(int(format)), format, bytes);
    }
    // 4 and 5 continue the numbering after the four copied formats, 0 to 3.
    seed("layer-effects", 4, LayerEffectsPackage{GUID{}, {}}.Encode());
    seed("macro", 5, MacroPackage{GUID{}, Kernel::CPtr<CMacroItem>(new CMacroItem)}.Encode());
}

// A history with one path opened on two days and another once.
void WriteRecentFiles()
{
    // Times count in steps of 100 nanoseconds, so a day is 86400 x 10000000 = 864000000000 steps.
    constexpr std::uint64_t kDay = 24ULL * 3600 * 10000000;
    // A fixed moment instead of the clock, so that the times in the seed do not change from run to
    // run.
    constexpr std::uint64_t now = 133600000000000000ULL; // in May 2024
    CHistory history(Seed("recent_files", "three-items.dat"), 16);
    history.AddWithTime("/home/user/holiday.png", now - 2 * kDay);
    // The path has blanks and an ampersand, unlike the plain one added before and after it.
    history.AddWithTime("/home/user/Drafts/poster & flyer.Vxd", now - kDay);
    // The same path as the first call, two days later: three calls name two different files.
    history.AddWithTime("/home/user/holiday.png", now);
    history.WriteList();
}

// The list a session's end leaves: a saved document by its path, a changed one and a never
// saved one by their copies.
void WriteRestartList()
{
    const std::filesystem::path file = Seed("restart_list", "three-documents.xml");
    // Removed first so that the registry does not open on a list left by an earlier run; a missing
    // file is no error here.
    std::filesystem::remove(file);
    OCRegistry registry(file, false);
    RestartList::Write(registry, {{"/home/user/holiday.png", "", "holiday.png"},
                                  {"/home/user/poster.Vxd", "/home/user/.local/share/Restart/document-a1b2c3.vxd", "poster.Vxd"},
                                  {"", "/home/user/.local/share/Restart/document-d4e5f6.vxd", "Untitled1"}});
}

// The built-in arrangement, and one with a tab hidden, a shed moved and the bottom field lower.
void WriteWorkspaceProfiles()
{
    // Saved untouched, with the sheds as CDockFarm made them. The second seed starts from a farm
    // of its own, so none of its changes can reach this one.
    Fuzz::CDockFarm built;
    built.Farm().WriteProfile(Seed("workspace_profile", "built-in.wtb"));
    Fuzz::CDockFarm changed;
    OUI::Dock::Farm& farm = changed.Farm();
    // Pane 106 is the middle tab of the first shed, whose front pane is 292, so the hidden tab is
    // not the one the shed was given as its current pane.
    farm.SetPaneVisible(changed.Pane(106), false);
    // Pane 41110 is alone in the shed of field 1. It is detached before a new shed takes it, which
    // becomes the third shed of field 0.
    farm.DetachPane(changed.Pane(41110));
    farm.AddShed(0, {250, 150}, {changed.Pane(41110)}, changed.Pane(41110));
    // CDockFarm sets the height to 250, so 120 makes the saved value differ from the first seed's.
    farm.SetFieldHeightOf(OUI::Dock::kFieldBottom, 120, false);
    farm.WriteProfile(Seed("workspace_profile", "rearranged.wtb"));
}

// The layout the toolbars' frame saves as it is made, and one with a toolbar hidden, another
// moved to the bottom and a pane tabbed elsewhere.
void WriteToolBarLayouts()
{
    for (const bool rearranged : {false, true}) {
        // Made anew for each round: its constructor empties the registry folder, so the second
        // layout does not build on the first, and the previous window is gone before this one
        // opens the registry again.
        Fuzz::CCommandBarsFrame window;
        CXTPCommandBars& bars = window.Bars();
        if (rearranged) {
            bars.GetToolBar(3)->SetVisible(false);
            // The cast is unchecked and relies on the command bar's widget being a QToolBar;
            // addToolBar then moves that widget to the bottom area.
            auto* moved = static_cast<QToolBar*>(bars.GetToolBar(4)->GetWidget());
            window.Frame().addToolBar(Qt::BottomToolBarArea, moved);
            const QList<QDockWidget*> panes = window.Frame().findChildren<QDockWidget*>();
            // The frame was built with four dock widgets, so the places 0 and 2 in the list exist.
            window.Frame().tabifyDockWidget(panes[2], panes[0]);
        }
        // The command bars write to the registry here and SavedLayout reads it back below, so both
        // must name the same profile.
        bars.SaveCommandBars("Seed");
        WriteSeed("toolbar_layout", rearranged ? "rearranged" : "as-made", window.SavedLayout("Seed"));
    }
}

void WriteHdrSourceCaches()
{
    // Two sources of 8 and of 16 bits per channel, and an empty list.
    CHdrBuilder::BitmapList sources;
    for (int bits : {32, 64}) {
        Kernel::CPtr<CRasterMemoryBitmap> bitmap(new CRasterMemoryBitmap);
        bitmap->Create(3, 2, bits, Kernel::ColourOrder::BGR, 0);
        // A row has 3 x 32 / 8 = 12 or 3 x 64 / 8 = 24 bytes. The pattern reaches at most 40 + 7 x
        // 23 = 201, so no value wraps around.
        for (int y = 0; y < 2; ++y)
            for (int i = 0; i < 3 * bits / 8; ++i) bitmap->GetRow(y)[i] = BYTE(40 * y + 7 * i);
        sources.push_back(Kernel::CPtr<Kernel::CBaseBitmap>(bitmap.get()));
    }
    for (const auto& [what, list] : {std::pair{"two-sources", sources}, std::pair{"empty", CHdrBuilder::BitmapList{}}}) {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        CHdrBuilder::WriteSourceCache(ar, list);
        // An archive buffers what it is given; closing it first makes sure the file's data is
        // complete when it is read below.
        ar.Close();
        WriteSeed("hdr_source_cache", what, file.Data());
    }
}

// A photo-workspace session's settings: two families of favourites, one of them with a
// disabled panel and a picture, and a default profile.
void WriteCorvaneSettings()
{
    OndixCorvane::Corvane session(nullptr);
    OndixCorvane::Profile warm;
    warm.AddPlugin(std::make_unique<OndixCorvane::CvnPlugin>(0, std::make_unique<CSolarizeParams>()));
    auto oil = std::make_unique<OndixCorvane::CvnPlugin>(0, std::make_unique<COilParams>());
    // Disabled before it is moved into the profile, since the local pointer is empty afterwards.
    oil->SetEnabled(false);
    warm.AddPlugin(std::move(oil));
    Kernel::CPtr<CMemoryBitmap> picture(new CMemoryBitmap);
    picture->CreateBitmap(8, 6, 32, Kernel::ColourOrder::BGR, 0, false, 0);
    Fuzz::PaintGradient(*picture, false);
    warm.SetBitmap(picture.get());
    session.AddFavourite(warm, "Mine", "Warm");
    // The same profile goes in under a second family and name, so the settings hold two families
    // with equal contents.
    session.AddFavourite(warm, "Shared", "Warm copy");
    session.SetDefaultProfile(OndixCorvane::Corvane::DefaultDefaultProfile());
    // Written before the "Panels" family is added further down, which is why this file holds only
    // two families.
    session.WriteSettingsFile(Seed("corvane_settings", "two-families"));
    // The family found is used without a check, so the name must be one added to this session
    // above.
    session.ExportFavourites(*session.GetUserClan()->FindFamily("Mine"), Seed("corvane_profile", "one-family"));

    // Panels stored by class: Denoise and a parametric curve with a moved black point.
    OndixCorvane::Profile tones;
    tones.AddPlugin(std::make_unique<OndixCorvane::PluginDenoise>());
    auto curves = std::make_unique<OndixCorvane::PluginCurvesParametric>();
    // The channel is selected first because the pointer is then moved without naming a channel.
    curves->SelectChannel(0);
    curves->MovePointer(0, 40);
    tones.AddPlugin(std::move(curves));
    session.AddFavourite(tones, "Panels", "Tones");
    session.ExportFavourites(*session.GetUserClan()->FindFamily("Panels"), Seed("corvane_profile", "panel-classes"));
}

// Camera raw files: the tests' tiny DNG upright and turned.
void WriteRawFiles()
{
    WriteSeed("raw", "upright.dng", TinyDng{}.Bytes());
    WriteSeed("raw", "turned.dng", TinyDng{.width = 40, .height = 24, .orientation = 6}.Bytes());
    WriteSeed("raw", "exif-adobe-rgb.dng", TinyDng{.exifColourSpace = 2}.Bytes());
    // The decoder's target develops inputs of odd length at half size: one seed of each length.
    for (const bool odd : {false, true}) {
        std::vector<std::uint8_t> bytes = TinyDng{.orientation = odd ? 1 : 6}.Bytes();
        // Appends a zero byte when the length has the wrong parity: a file of 1000 bytes meant for
        // the odd seed becomes 1001, while one already odd stays as it is.
        if (bytes.size() % 2 != std::size_t(odd)) bytes.push_back(0);
        WriteSeed("raw_open", odd ? "half-size.dng" : "full-size.dng", bytes);
    }
}

// HDR files: small pictures the Radiance (flat and run-length rows), OpenEXR and float JPEG XR
// writers make.
void WriteHdrFiles()
{
    // Radiance's run-length rows need a width of at least 8, so width 5 gives flat rows and width
    // 24 can give run-length ones.
    for (const int width : {5, 24}) {
        HdrFiles::Plane planes[3];
        for (int c = 0; c < 3; ++c) {
            planes[c] = HdrPlanes::CreateFloatPlane(width, 6);
            // x / 4 is a whole-number division, so four neighbours share a value and give the
            // run-length rows something to pack. In plane 0, row 1, columns 4 to 7 are all (1 + 1)
            // x 0.3 = 0.6.
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < width; ++x) HdrPlanes::FloatRow(*planes[c], y)[x] = float(x / 4 + y) * 0.3f * float(c + 1);
        }
        const std::string name = std::to_string(width) + "x6";
        WriteRadianceHdr(*planes[0], *planes[1], *planes[2], Seed("radiance_hdr", name + ".hdr"));
        WriteOpenExr(*planes[0], *planes[1], *planes[2], Seed("openexr", name + ".exr"));
        WriteFloatJpegXr(*planes[0], *planes[1], *planes[2], Seed("jpegxr", "float-" + name + ".hdp"));
    }
}

// JPEG XR files of formats the program reads but does not write: CMYK with alpha, five
// channels, and 10-bit colour.
void WriteJpegXrSampleFiles()
{
    constexpr int kWidth = 16, kHeight = 12;
    struct Sample {
        const char* what;
        std::uint8_t format;
        // Must agree with the format beside it, because the sample rows are sized from it: 16 x 12
        // x 10 = 1920 bytes for the first two and 768 for the last.
        int bytesPerPixel;
    } const samples[] = {{"cmyk-alpha.jxr", 0x2D, 10}, {"5-channels.jxr", 0x28, 10}, {"rgb101010.jxr", 0x14, 4}};
    for (const Sample& sample : samples) {
        std::vector<std::uint8_t> rows(std::size_t(kWidth) * kHeight * sample.bytesPerPixel);
        // The sum wraps at 256, so i = 7 gives 259 + 1 = 260, stored as 4. Without the slow i / 7
        // part the bytes would repeat after 256.
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = std::uint8_t(i * 37 + i / 7);
        std::vector<std::uint8_t> bytes;
        if (WriteJpegXrSamples(sample.format, kWidth, kHeight, rows, bytes)) WriteSeed("jpegxr", sample.what, bytes);
        else std::fprintf(stderr, "jpegxr %s not written\n", sample.what);
    }
}

} // namespace

void WritePrintLayouts()
{
    // A free layout of two pictures (one naming a source that is not there), a contact sheet
    // with a label template, and a single-image layout with an empty image list.
    for (const DWORD mode : {CPrintLayoutDoc::PrintLayout, CPrintLayoutDoc::ContactSheet, CPrintLayoutDoc::SingleImage}) {
        CPrintLayoutDoc layout;
        layout.m_mode = mode;
        layout.SetPageSize(CSize(12240, 15840));
        CLayoutSpread* spread = layout.AddSpread();
        if (mode == CPrintLayoutDoc::PrintLayout) {
            spread->Add(std::make_unique<CLayoutPicture>())->PlaceImage(CRect(720, 720, 5040, 3600));
            spread->Add(std::make_unique<CLayoutPicture>())->ApplyTransform(O2DLtGeneral(0, -2, 2, 0, 9000, 800));
        }
        if (mode == CPrintLayoutDoc::ContactSheet) {
            layout.m_distribution = CPrintLayoutDoc::RepeatEachImage;
            layout.m_repeatCount = 2;
            layout.m_label = true;
            layout.m_labelFormat.InsertAt(1, std::make_unique<CSequenceToken>(1, 3));
        }
        // Indexed by the mode itself, so the three mode constants must be 0, 1 and 2 in the order
        // of these names.
        static const char* const names[] = {"print-layout", "contact-sheet", "single-image"};
        WriteSeed("print_layout_file", names[mode], layout.StoreToBytes());
    }
}

// A template category of a free layout, a contact sheet and a single image, as the template
// gallery writes it.
void WritePrintTemplates()
{
    CGalleryGroup group;
    group.SetName("Seeds");
    for (const DWORD mode : {CPrintLayoutDoc::PrintLayout, CPrintLayoutDoc::ContactSheet, CPrintLayoutDoc::SingleImage}) {
        auto layout = std::make_unique<CPrintLayoutDoc>();
        layout->m_mode = mode;
        layout->SetPageSize(CSize(12240, 15840));
        CLayoutSpread* spread = layout->AddSpread();
        // Only the free layout gets a picture; the other two modes are stored with an empty
        // spread.
        if (mode == CPrintLayoutDoc::PrintLayout)
            spread->Add(std::make_unique<CLayoutPicture>())->PlaceImage(CRect(720, 720, 5040, 3600));
        // The spread pointer above leads into the layout, so the layout is filled before it is
        // moved into the item. The mode's number ends the item's name, which keeps the three names
        // apart.
        group.AppendItem(new CPrintTemplateItem("Template " + std::to_string(mode), std::move(layout)));
    }
    if (!group.SaveToFile(Seed("print_template", "three-modes.qzv")))
        std::fprintf(stderr, "print template category not written\n");
}

// What a screenshot portal writes: a PNG of the desktop (and a JPEG, which some write).
void WriteCapturePictures()
{
    QImage desktop(16, 12, QImage::Format_RGB32);
    // At most 15 x 16 = 240 and 11 x 20 = 220, so the colours rise evenly over the picture without
    // wrapping.
    for (int y = 0; y < desktop.height(); ++y)
        for (int x = 0; x < desktop.width(); ++x) desktop.setPixel(x, y, qRgb(x * 16, y * 20, 128));
    // The same word picks the image writer and names the seed.
    for (const char* format : {"png", "jpg"}) {
        QByteArray bytes;
        QBuffer file(&bytes);
        file.open(QIODevice::WriteOnly);
        desktop.save(&file, format);
        WriteSeed("capture_picture", format, std::vector<BYTE>(bytes.begin(), bytes.end()));
    }
}

// What a screen cast's stream buffer holds: a packed BGRx frame, and an RGBx frame with padded
// rows after an offset, each behind the target's header (size, offset, stride, pixel order).
void WriteScreenCastFrames()
{
    struct Frame {
        const char* name;
        std::uint16_t width, height;
        std::uint32_t offset;
        std::int32_t stride;
        std::uint8_t redFirst;
    };
    for (const Frame& frame : {Frame{"bgrx-packed", 6, 4, 0, 0, 0}, Frame{"rgbx-padded", 5, 3, 16, 24, 1}}) {
        // The header takes 2 + 2 + 4 + 4 + 1 = 13 bytes, and the copies below put each field at a
        // fixed place with no padding between. A field of another size would shift those behind
        // it.
        std::vector<BYTE> bytes(13);
        std::memcpy(&bytes[0], &frame.width, 2);
        std::memcpy(&bytes[2], &frame.height, 2);
        std::memcpy(&bytes[4], &frame.offset, 4);
        std::memcpy(&bytes[8], &frame.stride, 4);
        bytes[12] = frame.redFirst;
        // A stride of 0 stands for packed rows of four bytes a pixel: the frame 6 wide gets 24.
        // The padded frame names 24 itself, where its 5 pixels need only 20.
        const std::size_t stride = frame.stride > 0 ? std::size_t(frame.stride) : std::size_t(frame.width) * 4;
        // The packed frame gets 0 + 24 x 4 = 96 bytes and the padded one 16 + 24 x 3 = 88, so the
        // last row is there in full, padding included.
        const std::size_t memory = frame.offset + stride * frame.height;
        for (std::size_t i = 0; i < memory; ++i) bytes.push_back(BYTE(i * 7));
        WriteSeed("screen_cast_frame", frame.name, bytes);
    }
}

// Runs the writers one after another in a single process. Those that open the application registry
// close it again before the next begins, so their order may change but they must not be nested or
// run side by side.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS\n", argv[0]);
        return 2;
    }
    corpus = argv[1];
    WritePictures();
    WriteNativeDocuments();
    WritePsdFiles();
    WritePspFiles();
    WriteRegions();
    WriteTrimaps();
    WriteMatteCommands();
    WriteMeshes();
    WriteSettings();
    WriteHandOver();
    WritePluginMessages();
    WriteDocumentBodies();
    WriteUndoPages();
    WriteGalleryGroups();
    WriteToolPresetGroups();
    WritePictureBrushTips();
    WriteClipboardData();
    WriteRecentFiles();
    WriteRestartList();
    WriteWorkspaceProfiles();
    WriteToolBarLayouts();
    WriteHdrSourceCaches();
    WriteCorvaneSettings();
    WriteRawFiles();
    WriteHdrFiles();
    WriteJpegXrSampleFiles();
    WritePrintLayouts();
    WritePrintTemplates();
    WriteCapturePictures();
    WriteScreenCastFrames();
    // Reached even when some seeds could not be written: those failures appear on the error output
    // and not in the exit status.
    return 0;
}
