/*
 * Writes small documents through CPSDFilter, takes the resulting bytes apart, and reads them back
 * to compare pixels, layers, channels and adjustment parameters. Three kinds of input feed the
 * tests: documents saved by the writer, which Parse splits into records and resources; files put
 * together by hand from RecordSpec and LayerSection, for content the writer does not produce; and
 * files cut short or claiming huge sizes. Doc holds a document and saves it, Read loads bytes, and
 * RoundTrip joins the two. The damage test also runs under an allocation cap, so it checks how
 * much memory the reader asks for as well as its answer.
 */
#include "src/importexport/psd/PSDFilter.h"

#include "PSDTestFiles.h"
#include "platform/kernel/AllocationCap.h"
#include "platform/kernel/PixelBlockSlack.h"
#include "platform/kernel/Gradient.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/LevelsParams.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/document/layer/FilterLayer.h"
#include "src/document/layer/VectorLayer.h"
#include "src/document/text/TypeLayer.h"
#include "src/effects/BlurredAlphaEffects.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

#include <functional>

using namespace PSDTest;

namespace {

// Colours are passed as 0xAABBGGRR, with red in the lowest byte: 0x80336699 has alpha 0x80, blue
// 0x33, green 0x66 and red 0x99. The bitmap's own rows keep red at byte 2 of each four-byte pixel,
// so a test that edits a row directly must use that other order.
std::unique_ptr<CLayer> Solid(CSize size, DWORD colour, CPoint place = CPoint(0, 0))
{
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(size, ColourMode::RGB, 8, true);
    layer->GetBitmap()->Clear(colour);
    layer->Offset(place);
    return layer;
}

struct Doc {
    CTavrinDoc doc;
    explicit Doc(CSize size = CSize(8, 6)) { doc.SetSize(size); }
    // The raw pointer is taken before ownership moves to the document, so a test can go on
    // changing the layer. It must not outlive this Doc.
    CLayer* Add(std::unique_ptr<CLayer> layer)
    {
        CLayer* added = layer.get();
        doc.AddLayer(std::move(layer), false);
        return added;
    }
    // EXPECT is used because a fatal gtest assertion cannot stand in a function that returns a
    // value. A failed write therefore marks the test as failed and hands back an empty vector,
    // which later steps still receive.
    std::vector<BYTE> Write(bool includeLayers = true)
    {
        Kernel::CPtr<Kernel::RefRawData<>> out;
        EXPECT_TRUE(CPSDFilter().WriteFile(out, doc, includeLayers));
        return out ? std::vector<BYTE>(out->GetData(), out->GetData() + out->GetSize()) : std::vector<BYTE>();
    }
};

bool Read(const std::vector<BYTE>& bytes, CTavrinDoc& doc) { return CPSDFilter().ReadFile(std::span(bytes), doc); }

// The document read back from what the writer made of the other.
std::unique_ptr<CTavrinDoc> RoundTrip(Doc& d)
{
    // The returned pointer is never null, even when reading failed, so callers assert the layer or
    // channel count before they index into the result.
    auto back = std::make_unique<CTavrinDoc>();
    EXPECT_TRUE(Read(d.Write(), *back));
    return back;
}

std::unique_ptr<CAdjustmentLayer> Adjustment(std::unique_ptr<CFilterParams> params)
{
    auto layer = std::make_unique<CAdjustmentLayer>();
    layer->SetParams(std::move(params));
    layer->SetName("Adjustment");
    return layer;
}

} // namespace

TEST(PSDContainer, ResourcesGiveResolutionAndGuidesAndAnOddBlockKeepsItsPad)
{
    // Resolution is 16.16 fixed point, so 300u << 16 stands for 300.0 in each direction. The words
    // between hold two 16-bit fields, each 1.
    const std::vector<BYTE> resolution = Bytes32({300u << 16, 0x00010001, 300u << 16, 0x00010001});
    // Guide positions are counted in 1/32 pixel and each is followed by one direction byte, 1 for
    // horizontal and 0 for vertical. The fourth word, 2, is the number of guides. The second guide
    // is stored as 25 << 5 = 800 and reads as 25.
    std::vector<BYTE> guides = Bytes32({1, 576, 576, 2, 3216});
    guides.push_back(1);
    for (const BYTE b : Bytes32({25u << 5})) guides.push_back(b);
    guides.push_back(0);
    // Resource data is padded to an even length, so these three bytes take four in the file. The
    // block is placed ahead of the resolution and the guides: a reader that forgot the pad would
    // look for the next resource one byte early and lose both.
    const std::vector<BYTE> odd{1, 2, 3};
    const std::vector<BYTE> layers = LayerSection({RecordSpec{0, 0, 6, 8}});

    // With only the unrelated block 4000 present, the document must keep the resolution it was
    // constructed with and gain no guides.
    CTavrinDoc plain;
    const double defaultResolution = plain.GetResolution();
    ASSERT_TRUE(Read(Make(8, 6, {{4000, odd}}, layers), plain));
    EXPECT_EQ(plain.GetResolution(), defaultResolution);
    EXPECT_EQ(plain.GetGuides(false).GetCount() + plain.GetGuides(true).GetCount(), 0);

    CTavrinDoc doc;
    ASSERT_TRUE(Read(Make(8, 6, {{4000, odd}, {1005, resolution}, {1032, guides}}, layers), doc));
    EXPECT_EQ(doc.GetResolution(), 300.0);
    EXPECT_EQ(doc.GetGuides(false).Positions(), std::vector<double>{100.0}) << "3216 / 32 = 100.5, whole pixels";
    EXPECT_EQ(doc.GetGuides(true).Positions(), std::vector<double>{25.0});

    Doc d;
    d.Add(Solid(CSize(8, 6), 0x80FF0000));
    d.doc.GetGuides(false).Positions().push_back(3);
    // A half pixel survives writing, since 4.5 * 32 = 144 is a whole number of units. Reading is
    // coarser: the 100.5 above came back as 100.
    d.doc.GetGuides(true).Positions().push_back(4.5);
    const File f = Parse(d.Write());
    EXPECT_EQ(BE(f.resources.at(1032), 12, 4), 2u);
    EXPECT_EQ(BE(f.resources.at(1032), 16, 4), 3u * 32);
    EXPECT_EQ(f.resources.at(1032).at(20), 1) << "horizontal first";
    EXPECT_EQ(BE(f.resources.at(1032), 21, 4), 144u);
    EXPECT_EQ(f.resources.at(1032).size(), 26u) << "25 bytes of data and the pad";
}

TEST(PSDContainer, StoredChannelsFollowTheFourMergedPlanesWithTheirNames)
{
    Doc d;
    d.Add(Solid(CSize(8, 6), 0xFF00FF00));
    {
        // Red, green, blue and transparency make the four planes. The name is a Pascal string: a
        // length byte of 12, twelve letters, and a zero that brings 13 bytes to an even 14.
        const File f = Parse(d.Write());
        EXPECT_EQ(f.channels, 4);
        EXPECT_EQ(f.resources.at(1006), (std::vector<BYTE>{12, 'T', 'r', 'a', 'n', 's', 'p', 'a', 'r', 'e', 'n', 'c', 'y', 0}));
        EXPECT_EQ(f.mergedCompression, 1);
    }
    for (const char* name : {"Sky", "Ground"}) {
        auto region = std::make_unique<CRegion>(8);
        // The rectangles do not overlap, which lets the reads below tell the channels apart. Point
        // (5, 2) lies in Ground but outside Sky, so it would give 200 instead of 0 if the two
        // planes were swapped or merged.
        region->Create(name[0] == 'S' ? CRect(1, 1, 4, 3) : CRect(5, 2, 8, 6), 200, 8);
        d.doc.AddChannel(std::make_unique<CSelectionChannel>(std::move(region), name));
    }
    EXPECT_EQ(Parse(d.Write()).channels, 6);
    const std::unique_ptr<CTavrinDoc> back = RoundTrip(d);
    ASSERT_EQ(back->GetChannelCount(), 2);
    EXPECT_EQ(back->GetChannel(0)->GetName(), "Sky");
    EXPECT_EQ(back->GetChannel(1)->GetName(), "Ground");
    EXPECT_EQ(back->GetChannel(0)->GetRegion()->GetValueAt(CPoint(2, 2)), 200);
    EXPECT_EQ(back->GetChannel(0)->GetRegion()->GetValueAt(CPoint(5, 2)), 0);
    EXPECT_EQ(back->GetChannel(1)->GetRegion()->GetValueAt(CPoint(7, 5)), 200);
}

TEST(PSDContainer, StoredChannelsTheFileLeavesUnnamedTakeTheNextAlphaName)
{
    Doc d;
    d.Add(Solid(CSize(8, 6), 0xFF00FF00));
    // A null region is accepted here: the channel still takes its place in the file and keeps its
    // position in the order.
    for (const char* name : {"Sky", "", "Ground", ""}) d.doc.AddChannel(std::make_unique<CSelectionChannel>(nullptr, name));
    const std::unique_ptr<CTavrinDoc> back = RoundTrip(d);
    ASSERT_EQ(back->GetChannelCount(), 4);
    // The number counts unnamed channels, not positions: the last channel is the fourth in the
    // list but only the second without a name, so it becomes Alpha 2.
    const char* expected[] = {"Sky", "Alpha 1", "Ground", "Alpha 2"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(back->GetChannel(i)->GetName(), expected[i]) << i;
}

TEST(PSDLayers, WhatTheFileCannotKeepOfADocumentIsNamed)
{
    // What one more layer of each kind does to a document of a raster layer, a group with an
    // adjustment layer and a mask: text, vector and filter layers and layer effects would be
    // written as bare pictures or lost, so Save asks before writing them, naming them.
    struct Kind {
        // A factory rather than a finished layer, because the layer's ownership passes to the
        // group built for that case. An empty lost list means the file can hold the document
        // whole.
        std::function<std::unique_ptr<CLayer>()> make;
        std::vector<std::string> lost;
    };
    const Kind kinds[] = {
        {[] { return Solid(CSize(4, 4), 0xFF102030); }, {}},
        {[] { return std::make_unique<CTypeLayer>(); }, {"text layers"}},
        {[] { return std::make_unique<CVectorLayer>(); }, {"vector layers"}},
        {[] { return std::make_unique<CFilterLayer>(); }, {"filter layers"}},
        {[] {
             std::unique_ptr<CLayer> layer = Solid(CSize(4, 4), 0xFF102030);
             CDropShadowEffect shadow;
             shadow.SetEnabled(true);
             layer->GetLayerEffects().SetEffect(shadow);
             return layer;
         },
         {"layer effects"}},
    };
    // The mask and the threshold layer are present in each pass, so the first case, with nothing
    // to report, shows that neither counts as lost. The layer under test sits inside a group, so
    // LostFeatures has to descend into groups to find it.
    for (const Kind& kind : kinds) {
        Doc d;
        CLayer* masked = d.Add(Solid(CSize(8, 6), 0xFF00FF00));
        auto mask = std::make_unique<CRegion>(8);
        mask->Create(CRect(0, 0, 4, 6), 255, 8);
        masked->SetMask(std::move(mask));
        auto group = std::make_unique<CCompositeLayer>();
        group->AddLayer(Adjustment(std::make_unique<CThresholdParams>()));
        group->AddLayer(kind.make());
        d.doc.AddLayer(std::move(group), false);
        EXPECT_EQ(CPSDFilter::LostFeatures(d.doc), kind.lost) << "inside a group";
        EXPECT_EQ(CPSDFilter::CanHoldDocument(d.doc), kind.lost.empty());
    }
    Doc deep;
    deep.Add(Solid(CSize(8, 6), 0xFF00FF00));
    // Depth belongs to the document and not to a layer, so it is reported even when the layers
    // themselves are plain pictures.
    deep.doc.SetBitsPerChannel(16);
    EXPECT_EQ(CPSDFilter::LostFeatures(deep.doc), std::vector<std::string>{"16 bits per channel"});
}

TEST(PSDLayers, PixelsPlaceNameOpacityAndVisibilityComeBack)
{
    Doc d(CSize(10, 8));
    CLayer* layer = d.Add(Solid(CSize(4, 3), 0x80336699, CPoint(2, 3)));
    // Row 1, column 2 of the layer is document point (4, 4) once the offset (2, 3) is added.
    // Changing one byte there makes that pixel read 0x80336611 below, which exposes swapped colour
    // planes or shifted rows that a flat fill would hide.
    layer->GetBitmap()->GetRow(1)[4 * 2 + 2] = 0x11; // red of pixel (2, 1)
    layer->SetName("Mid");
    layer->SetOpacity(50);
    layer->SetState(layer->GetState() & ~DWORD(LayerState::Visible));
    layer->SetBlendMode(1);
    const File f = Parse(d.Write());
    ASSERT_EQ(f.records.size(), 1u);
    // Percent becomes a byte by cutting off the fraction: 50 * 255 / 100 = 127.5, stored as 127.
    // Reading has to round, since 127 * 100 / 255 is 49.8 and must come back as 50.
    EXPECT_EQ(f.records[0].opacity, 127);
    // Bit 1 set means the layer is hidden; bit 0, the transparency lock, is clear.
    EXPECT_EQ(f.records[0].flags, 2);
    EXPECT_EQ(f.records[0].blendKey, "mul ");
    // Records store top, left, bottom, right, with the far edges exclusive: a 4 by 3 layer at (2,
    // 3) ends at row 6 and column 6. CRect takes left first, hence the different order in the
    // check after reading.
    EXPECT_EQ((std::vector<int>{f.records[0].top, f.records[0].left, f.records[0].bottom, f.records[0].right}),
              (std::vector<int>{3, 2, 6, 6}));

    const std::unique_ptr<CTavrinDoc> back = RoundTrip(d);
    ASSERT_EQ(back->GetLayerCount(), 1);
    const CLayer* read = back->GetLayer(0);
    EXPECT_EQ(read->GetName(), "Mid");
    EXPECT_EQ(read->GetOpacity(), 50);
    EXPECT_FALSE(read->IsVisible());
    EXPECT_EQ(read->GetBlendMode(), 1);
    EXPECT_EQ(read->GetBounds(), CRect(2, 3, 6, 6));
    EXPECT_EQ(read->GetPixelAt(CPoint(2, 3)), 0x80336699u);
    EXPECT_EQ(read->GetPixelAt(CPoint(4, 4)), 0x80336611u);

    CTavrinDoc full;
    ASSERT_TRUE(Read(Make(8, 6, {}, LayerSection({RecordSpec{0, 0, 6, 8}})), full));
    EXPECT_EQ(full.GetLayer(0)->GetOpacity(), 100) << "255 reads as 100";
}

TEST(PSDLayers, LockAllWritesEveryProtectionBitAndReadsBackEveryLock)
{
    Doc d;
    CLayer* locked = d.Add(Solid(CSize(8, 6), 0xFF000000));
    locked->SetState(locked->GetState() | LayerState::LockAll);
    const File f = Parse(d.Write());
    EXPECT_EQ(f.records[0].flags & 1, 1);
    // The low three bits stand for the transparency, pixel and position locks, and the top bit for
    // locking everything. The transparency lock is also repeated in bit 0 of the record's flags.
    EXPECT_EQ(BE(f.records[0].blocks.at("lspf"), 0, 4), 0x80000007u);
    const std::unique_ptr<CTavrinDoc> back = RoundTrip(d);
    const CLayer* read = back->GetLayer(0);
    EXPECT_TRUE(read->IsLockedAll());
    EXPECT_TRUE(read->IsTransparencyLocked());
    EXPECT_TRUE(read->ArePixelsLocked());
    EXPECT_TRUE(read->IsPositionLocked());
    // The three state bits are compared directly as well, so that each lock has to be stored in
    // its own right beside the answers of the predicates.
    EXPECT_EQ(read->GetState() & (LayerState::LockTransparency | LayerState::LockPixels | LayerState::LockPosition),
              DWORD(LayerState::LockTransparency | LayerState::LockPixels | LayerState::LockPosition));
}

TEST(PSDLayers, AGroupOfTwoLayersWritesFourRecordsAndReadsBackAsOneExpandedGroup)
{
    Doc d;
    auto group = std::make_unique<CCompositeLayer>();
    group->SetName("Pair");
    group->SetExpanded(true);
    group->AddLayer(Solid(CSize(2, 2), 0xFF0000FF));
    group->AddLayer(Solid(CSize(3, 3), 0xFF00FF00, CPoint(4, 2)));
    group->GetLayer(1)->SetName("Top");
    d.Add(std::move(group));
    const File f = Parse(d.Write());
    // Records run from the bottom layer up, so a group is bracketed in reverse: first a divider
    // with lsct type 3, then the two children, and last the record with the group's name and type
    // 1, an open folder. Type 3 has no state of its own; the expanded flag travels in the last
    // record.
    ASSERT_EQ(f.records.size(), 4u);
    EXPECT_EQ(f.records[0].name, "<Layer Set>");
    EXPECT_EQ(f.records[0].blocks.at("lsct"), Bytes32({3}));
    EXPECT_EQ(f.records[3].name, "Pair");
    EXPECT_EQ(BE(f.records[3].blocks.at("lsct"), 0, 4), 1u);
    EXPECT_FALSE(f.records[1].blocks.count("lsct"));

    const std::unique_ptr<CTavrinDoc> back = RoundTrip(d);
    ASSERT_EQ(back->GetLayerCount(), 1);
    const CCompositeLayer* read = back->GetLayer(0)->AsGroup();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetName(), "Pair");
    EXPECT_TRUE(read->IsExpanded());
    ASSERT_EQ(read->GetCount(), 2);
    EXPECT_EQ(read->GetLayer(1)->GetName(), "Top");
    EXPECT_EQ(read->GetLayer(1)->GetPixelAt(CPoint(5, 3)), 0xFF00FF00u);
}

TEST(PSDLayers, AnOpaqueBackgroundAloneWritesAnEmptySectionThatTheLayeredReaderRefuses)
{
    Doc d;
    auto background = std::make_unique<CLayer>();
    // The last argument makes the bitmap opaque. Such a layer on its own is carried by the merged
    // picture alone, so the layer section has length 0 and a read that looks for layers returns
    // false.
    background->CreateBitmap(CSize(8, 6), ColourMode::RGB, 8, false);
    d.Add(std::move(background));
    std::vector<BYTE> bytes = d.Write();
    EXPECT_EQ(Parse(bytes).layerSectionLength, 0u);
    CTavrinDoc back;
    EXPECT_FALSE(Read(bytes, back));

    // A second layer would normally bring a layer section, so the zero length here comes from the
    // false argument alone.
    d.Add(Solid(CSize(2, 2), 0xFF0000FF));
    EXPECT_EQ(Parse(d.Write(false)).layerSectionLength, 0u) << "layers left out";
}

TEST(PSDLayers, BlendKeysChannelsAndMasksOfRecordsMadeByHand)
{
    // A RecordSpec rectangle is given as top, left, bottom, right. The expected values further
    // down show that each channel is filled with 10 plus its id: red 10, green 11, blue 12, alpha
    // (-1) 9 and mask (-2) 8.
    RecordSpec unknown{0, 0, 2, 2};
    unknown.blendKey = "zzzz";
    RecordSpec twoChannels{1, 1, 3, 4};
    // Without id -1 the layer has no alpha and must read as opaque, and blue, which is also
    // absent, keeps the white it starts from.
    twoChannels.channelIds = {0, 1};
    RecordSpec masked{0, 0, 6, 8};
    CPSDOutput mask;
    // The mask data is 20 bytes: top 1, left 2, bottom 4, right 6, then the default value 255, a
    // flags byte whose value 2 means disabled, and two bytes of padding.
    for (const int value : {1, 2, 4, 6}) mask.Write32(std::uint32_t(value));
    mask.Write8(255);
    mask.Write8(2);
    mask.WriteZeros(2);
    masked.mask = mask.Bytes();
    masked.channelIds = {-1, 0, 1, 2, -2};
    CTavrinDoc doc;
    ASSERT_TRUE(Read(Make(8, 6, {}, LayerSection({unknown, twoChannels, masked})), doc));
    ASSERT_EQ(doc.GetLayerCount(), 3);
    EXPECT_EQ(doc.GetLayer(0)->GetBlendMode(), 0);
    EXPECT_FALSE(doc.GetLayer(1)->IsTransparent());
    EXPECT_EQ(doc.GetLayer(1)->GetPixelAt(CPoint(1, 1)), 0xFFFF0B0Au) << "red 10 and green 11 read, blue stays white";
    const CRegion* read = doc.GetLayer(2)->GetMask();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetBounds(), CRect(2, 1, 6, 4));
    EXPECT_EQ(read->GetDefaultValue(), 255);
    EXPECT_EQ(read->GetValueAt(CPoint(3, 2)), 8) << "the mask channel's rows";
    // Alpha 9, blue 12, green 11 and red 10 give 0x090C0B0A. Reading the mask channel, which comes
    // last in the record, must not disturb them.
    EXPECT_EQ(doc.GetLayer(2)->GetPixelAt(CPoint(3, 2)), 0x090C0B0Au) << "the channels before it";
    EXPECT_FALSE(doc.GetLayer(2)->IsMaskEnabled());

    Doc d;
    // Mode 17 is written with the key for normal blending, so it does not survive a save; reading
    // has the matching fallback, where the unknown key above gives mode 0.
    d.Add(Solid(CSize(2, 2), 0xFF0000FF))->SetBlendMode(17);
    EXPECT_EQ(Parse(d.Write()).records[0].blendKey, "norm");
}

TEST(PSDLayers, DamagedGroupsAndChannelsFailOrSkipWithoutReadingAstray)
{
    // Since records run from the bottom up, a divider opens a group. No later record closes it
    // here, so the whole file is refused instead of yielding a partial layer tree.
    RecordSpec divider;
    divider.blocks = {{"lsct", Bytes32({3})}};
    CTavrinDoc unclosed;
    EXPECT_FALSE(Read(Make(8, 6, {}, LayerSection({divider, RecordSpec{0, 0, 2, 2}})), unclosed));

    // A mask channel without mask data and a channel of id -3 are skipped by their lengths,
    // so the red channel after them reads from its own place.
    RecordSpec skipping{0, 0, 1, 1};
    skipping.channelIds = {-2, -3, 0};
    std::vector<BYTE> file = Make(8, 6, {}, LayerSection({skipping}));
    CTavrinDoc doc;
    ASSERT_TRUE(Read(file, doc));
    // The mask keeps only red, the lowest byte. Had either skipped channel been taken for red, the
    // value would be 8 or 7 instead of 10.
    EXPECT_EQ(doc.GetLayer(0)->GetPixelAt(CPoint(0, 0)) & 0xFF, 10u);
}

TEST(PSDAdjustments, EveryKindRoundTripsItsParameters)
{
    const std::vector<std::unique_ptr<CFilterParams>> kinds = EveryAdjustmentKind();
    for (const auto& params : kinds) {
        Doc d;
        d.Add(Solid(CSize(8, 6), 0xFF808080));
        // The layer takes ownership of its parameters, so it gets a clone and the original stays
        // behind for the comparison.
        d.Add(Adjustment(params->Clone()));
        const std::unique_ptr<CTavrinDoc> back = RoundTrip(d);
        ASSERT_EQ(back->GetLayerCount(), 2);
        const CLayer* read = back->GetLayer(1);
        // This has to be a fatal check: the static_cast after it is valid only for an adjustment
        // layer.
        ASSERT_TRUE(read->IsAdjustmentLayer()) << params->GetType();
        const CFilterParams* readParams = static_cast<const CAdjustmentLayer*>(read)->GetParams();
        ASSERT_NE(readParams, nullptr);
        EXPECT_EQ(readParams->GetType(), params->GetType());
        EXPECT_TRUE(readParams->IsEqual(*params)) << "kind " << params->GetType();
    }
}

TEST(PSDAdjustments, RecordsHoldTheirBytes)
{
    // Saves a document that holds nothing but the adjustment, so its record is the first. A
    // missing block comes back as an empty vector, which is why sizes are asserted before single
    // bytes are indexed.
    const auto blockOf = [](std::unique_ptr<CFilterParams> params, const char* key) {
        Doc d;
        d.Add(Adjustment(std::move(params)));
        const File f = Parse(d.Write());
        return f.records.empty() || !f.records[0].blocks.count(key) ? std::vector<BYTE>() : f.records[0].blocks.at(key);
    };
    auto threshold = std::make_unique<CThresholdParams>();
    threshold->m_level = 128;
    // The level is a big-endian 16-bit number, 128 = 0x0080, and two zero bytes fill the block to
    // four.
    EXPECT_EQ(blockOf(std::move(threshold), "thrs"), (std::vector<BYTE>{0x00, 0x80, 0x00, 0x00}));
    auto brightness = std::make_unique<CBrightnessContrastParams>();
    brightness->m_brightness = -50;
    const std::vector<BYTE> brit = blockOf(std::move(brightness), "brit");
    ASSERT_EQ(brit.size(), 8u);
    // Negative values are stored in two's complement: -50 becomes 65536 - 50 = 0xFFCE.
    EXPECT_EQ(brit[0], 0xFF);
    EXPECT_EQ(brit[1], 0xCE);
    auto gradientMap = std::make_unique<CGradientMapParams>();
    Kernel::CGradientSolid twoStops;
    gradientMap->SetGradient(&twoStops);
    EXPECT_EQ(blockOf(std::move(gradientMap), "grdm").size(), 92u);
    auto curves = std::make_unique<CCurvesParams>();
    curves->m_curves[1].AddKnot(0.5, 0.25);
    EXPECT_EQ(blockOf(std::move(curves), "curv").size(), 52u);
    auto levels = std::make_unique<CLevelsParams>(FilterType::Levels);
    levels->m_gamma[0] = 1.5;
    const std::vector<BYTE> levl = blockOf(std::move(levels), "levl");
    ASSERT_EQ(levl.size(), 292u);
    // The first record starts after a 2-byte version, and gamma follows four 16-bit values, hence
    // offset 2 + 8. It is stored in hundredths, so 1.5 becomes 150. The full length is 2 + 29
    // records of 10 bytes = 292.
    EXPECT_EQ(BE(levl, 2 + 8, 2), 150u);
    auto relative = std::make_unique<CSelectiveColourParams>();
    relative->m_relative = true;
    // The stored field runs opposite to the member: a relative correction is written as 0.
    EXPECT_EQ(BE(blockOf(std::move(relative), "selc"), 2, 2), 0u);
    auto colourize = std::make_unique<ColourizeParams>();
    EXPECT_EQ(blockOf(std::move(colourize), "hue2").at(2), 1) << "colourise byte";
}

TEST(PSDAdjustments, HandMadeBlocksReadAsTheirParameters)
{
    const auto readBlock = [](const char* key, const std::vector<BYTE>& data) -> std::unique_ptr<CTavrinDoc> {
        RecordSpec record;
        record.blocks = {{key, data}};
        auto doc = std::make_unique<CTavrinDoc>();
        EXPECT_TRUE(Read(Make(8, 6, {}, LayerSection({record})), *doc));
        return doc;
    };
    // Gives null when the layer did not become an adjustment layer. The parameters belong to the
    // document, so a test that looks inside them keeps the document in a variable; a temporary is
    // enough where the pointer is only compared with null.
    const auto paramsOf = [](const CTavrinDoc& doc) {
        const auto* layer = dynamic_cast<const CAdjustmentLayer*>(doc.GetLayer(0));
        return layer ? layer->GetParams() : nullptr;
    };
    // Curves with bit set 0: four identity curves.
    const std::unique_ptr<CTavrinDoc> curvesDoc = readBlock("curv", std::vector<BYTE>(8, 0));
    const auto* curves = dynamic_cast<const CCurvesParams*>(paramsOf(*curvesDoc));
    ASSERT_NE(curves, nullptr);
    for (int c = 0; c < 4; ++c) {
        const std::vector<Kernel::CSpline::Knot>& knots = curves->m_curves[size_t(c)].GetKnots();
        EXPECT_EQ(knots, (std::vector<Kernel::CSpline::Knot>{{0, 0}, {1, 1}})) << c;
    }
    // Channel mixer, monochrome 2: every row from the first record, flag false.
    CPSDOutput mixr;
    // After the version and the monochrome word come records of five 16-bit values. The constant
    // is fifth in the file but fourth in m_values, so 40, 30, 20, 0, 7 reads as 40, 30, 20, 7, 0.
    // The second record differs on purpose from the first: its values must not appear in row 1.
    // The 20 zeros are the two remaining records.
    for (const int value : {1, 2, 40, 30, 20, 0, 7, 1, 2, 3, 0, 4}) mixr.Write16(value);
    mixr.WriteZeros(20);
    const std::unique_ptr<CTavrinDoc> mixerDoc = readBlock("mixr", mixr.Bytes());
    const auto* mixer = dynamic_cast<const CChannelMixerParams*>(paramsOf(*mixerDoc));
    ASSERT_NE(mixer, nullptr);
    EXPECT_FALSE(mixer->m_monochrome);
    for (size_t row = 0; row < 3; ++row) EXPECT_EQ(mixer->m_values[row], (std::array<int, 5>{40, 30, 20, 7, 0})) << row;
    // Hue and saturation: colourise 1 reads as Colourize, 0 as HSL.
    std::vector<BYTE> hue(100, 0);
    hue[3] = 0;
    EXPECT_NE(dynamic_cast<const CHSLParams*>(paramsOf(*readBlock("hue2", hue))), nullptr);
    hue[2] = 1;
    EXPECT_NE(dynamic_cast<const ColourizeParams*>(paramsOf(*readBlock("hue2", hue))), nullptr);
    // A short block builds nothing: the record stays a plain layer.
    EXPECT_FALSE(readBlock("levl", std::vector<BYTE>(100, 0))->GetLayer(0)->IsAdjustmentLayer());
}

TEST(PSDEffects, ADropShadowReadsItsAngleIntensityAndValues)
{
    CPSDOutput fx;
    fx.Write16(0);
    // The number of effects that follow. Each carries a signature, a key and a length, so the
    // reader must step over the 7 bytes of the first one to reach the shadow.
    fx.Write16(2);
    fx.WriteKey("8BIM");
    fx.WriteKey("cmnS");
    fx.Write32(7);
    fx.WriteZeros(7);
    fx.WriteKey("8BIM");
    fx.WriteKey("dsdw");
    // The length adds up as version 4, four numbers 16, colour 10, signature and blend key 8,
    // three single bytes, and a second colour of 10: 51 in all.
    fx.Write32(51);
    fx.Write32(2);
    // Blur, intensity, angle and distance, each in 16.16 fixed point. The angle is in degrees in
    // the file and in radians in the effect: 120 becomes 2.0944. An intensity of 100 reads as 2.0.
    for (const int value : {6, 100, 120, 9}) fx.Write32(std::uint32_t(value) << 16);
    fx.WriteColour(0x00102030);
    fx.WriteKey("8BIM");
    fx.WriteKey("mul ");
    fx.Write8(1);
    fx.Write8(1);
    // Opacity here is already on the 0 to 255 scale and is kept as it is, unlike a layer's
    // opacity, which is turned into percent.
    fx.Write8(191);
    fx.WriteZeros(10);
    RecordSpec record{0, 0, 6, 8};
    record.blocks = {{"lrFX", fx.Bytes()}};
    CTavrinDoc doc;
    ASSERT_TRUE(Read(Make(8, 6, {}, LayerSection({record})), doc));
    const auto* shadow = dynamic_cast<const CDropShadowEffect*>(
        doc.GetLayer(0)->GetLayerEffects().GetEffect(CLayerEffect::DropShadow));
    ASSERT_NE(shadow, nullptr);
    EXPECT_NEAR(shadow->GetAngle(), 2.0944, 1e-4);
    EXPECT_EQ(shadow->GetIntensity(), 2.0);
    EXPECT_EQ(shadow->GetDistance(), 9.0);
    EXPECT_EQ(shadow->GetRadius(), 6.0);
    EXPECT_EQ(shadow->GetColour(), 0x00102030u);
    EXPECT_EQ(shadow->GetOpacity(), 191);
    EXPECT_TRUE(shadow->IsEnabled());
}

TEST(PSDDamage, EveryCutAndEveryClaimedSizeIsRefusedOrReadWithinWhatTheBytesFill)
{
    Doc d(CSize(40, 30));
    d.Add(Solid(CSize(40, 30), 0xFF204060));
    auto group = std::make_unique<CCompositeLayer>();
    group->AddLayer(Solid(CSize(20, 10), 0x80FFFFFF, CPoint(5, 5)));
    auto mask = std::make_unique<CRegion>(8);
    mask->Create(CRect(2, 2, 30, 20), 128, 8);
    group->GetLayer(0)->SetMask(std::move(mask));
    d.Add(std::move(group));
    d.Add(Adjustment(std::make_unique<CInvertParams>()));
    auto channel = std::make_unique<CRegion>(8);
    channel->Create(CRect(0, 0, 10, 10), 255, 8);
    d.doc.AddChannel(std::make_unique<CSelectionChannel>(std::move(channel), "Stored"));
    const std::vector<BYTE> whole = d.Write();
    {
        CTavrinDoc back;
        ASSERT_TRUE(Read(whole, back));
    }
    // Opened after the document has been written and read whole, so the cut files are what runs
    // under this limit of 64 MiB.
    const Kernel::AllocationCap::CScope cap(std::uint64_t(64) << 20);
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        CTavrinDoc back;
        // The answer is ignored because a cut file may be refused or still be read; what counts is
        // that nothing crashes and that memory stays bounded. Cut 0 covers the empty file.
        Read(std::vector<BYTE>(whole.begin(), whole.begin() + long(cut)), back);
    }
    // The largest single request allowed is the full canvas at four bytes per pixel, 40 * 30 * 4 =
    // 4800 bytes, plus the slack of a block of 30 rows.
    EXPECT_LE(Kernel::AllocationCap::LargestRequest(), std::uint64_t(40 * 30 * 4 + Kernel::PixelBlockSlack(30)));

    // Sizes claimed by a small file: the canvas, a record's rectangle, a mask's rectangle.
    struct Case {
        const char* what;
        std::vector<BYTE> file;
    };
    // At four bytes per pixel this rectangle would need 3.6 billion bytes, yet the record has no
    // channel data behind it.
    RecordSpec huge{0, 0, 30000, 30000};
    huge.channelIds = {};
    RecordSpec hugeMask{0, 0, 2, 2};
    CPSDOutput maskData;
    for (const int value : {0, 0, 30000, 30000}) maskData.Write32(std::uint32_t(value));
    maskData.WriteZeros(4);
    hugeMask.mask = maskData.Bytes();
    std::vector<BYTE> canvas = Make(8, 6, {}, LayerSection({RecordSpec{}}));
    // Height fills header bytes 14 to 17 and width 18 to 21, so these are the low halves of both.
    // 0x7148 is 29000, below the format's limit of 30000, so a check of that limit alone would let
    // the canvas through.
    canvas[16] = canvas[20] = 0x71; // height and width of 29000
    canvas[17] = canvas[21] = 0x48;
    const Case cases[] = {
        {"canvas", canvas},
        {"record rectangle", Make(8, 6, {}, LayerSection({huge}))},
        {"mask rectangle", Make(8, 6, {}, LayerSection({hugeMask}))},
    };
    for (const Case& c : cases) {
        const Kernel::AllocationCap::CScope inner(std::uint64_t(64) << 20);
        CTavrinDoc back;
        EXPECT_FALSE(Read(c.file, back)) << c.what;
        // Returning false is not enough: the refusal has to come before any request of 64 KiB or
        // more, so the claimed size must be weighed against the bytes at hand before memory is set
        // aside.
        EXPECT_LT(Kernel::AllocationCap::LargestRequest(), std::uint64_t(1) << 16) << c.what;
    }
}
