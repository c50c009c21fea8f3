// The export optimiser over a document: frames and delays, the physical size, panes that
// encode a frame or a smaller size, a flat PSD, and the panes kept in the registry.
#include "src/dialogs/exportoptimizer/DocumentExportOptimizer.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/gdi/filters/CodecFilter.h"
#include "platform/gdi/filters/SupportedFormat.h"
#include "platform/testing/ScratchFolder.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/filters/ImportExportIds.h"
#include "src/util/units/UnitTable.h"

#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

constexpr DWORD kRed = 0xFF0000FFu, kGreen = 0xFF00FF00u;

// A 20 x 10 document at 300 dpi of a red layer under a green one, with five frames when
// animated: frame 2 shows the red layer alone, the others the green one.
struct ExportOptimizerTest : ::testing::Test {
    ScratchFolder folder{"export-optimizer"};
    CTavrinDoc document;

    ExportOptimizerTest()
    {
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
        document.SetSize(CSize(20, 10));
        document.SetResolution(300.0);
        for (DWORD colour : {kRed, kGreen}) {
            auto layer = std::make_unique<CLayer>();
            layer->CreateBitmap(CSize(20, 10), ColourMode::RGB, 8, false);
            layer->GetBitmap()->Clear(colour);
            document.AddLayer(std::move(layer), true);
        }
    }
    ~ExportOptimizerTest() override { OCAppRegistry::ExitInstance(); }

    void Animate()
    {
        for (int index = 0; index < 5; ++index) {
            auto frame = std::make_unique<CFrame>();
            frame->AddItem(*document.GetLayer(index == 2 ? 0 : 1), 0, 0, 100, 0, nullptr, false, true, CPoint());
            document.AddFrame(std::move(frame));
        }
        document.SetAnimated(true);
    }
    static ExportOptions Png()
    {
        ExportOptions options;
        options.filterGuid = OndixGDI::GUID_FilterPNG;
        return options;
    }
    // The length of a PSD file's layer and mask section: after the 26-byte header, the colour
    // mode data and the image resources, each behind its 32-bit big-endian length.
    static std::uint32_t LayerSectionLength(const std::vector<BYTE>& psd)
    {
        const auto length = [&psd](std::size_t at) {
            return at + 4 > psd.size() ? 0u
                                       : std::uint32_t(psd[at]) << 24 | std::uint32_t(psd[at + 1]) << 16 |
                                             std::uint32_t(psd[at + 2]) << 8 | psd[at + 3];
        };
        std::size_t at = 26;
        at += 4 + length(at);
        at += 4 + length(at);
        return length(at);
    }
    static QImage Decoded(const OndixUiGdi::ExportOptimizer::Data& data)
    {
        return data ? QImage::fromData(data->data(), int(data->size())) : QImage();
    }
};

TEST_F(ExportOptimizerTest, DelaysAreStoredInRoundedMillisecondsAndFramesNamedByTheirPlace)
{
    Animate();
    const ExportOptions options = Png();
    CExportOptimizer optimizer(options, document);
    ASSERT_NE(optimizer.GetAnimationInfo(), nullptr);
    EXPECT_FALSE(document.IsModified());
    optimizer.SetFrameDelay(1, 0.0625);
    EXPECT_EQ(document.GetFrame(1)->GetDelay(), 63u);
    EXPECT_DOUBLE_EQ(optimizer.GetFrameDelay(1), 0.063);
    EXPECT_TRUE(document.IsModified()) << "closing asks before the new delay is lost";
    optimizer.SetLoopCount(3);
    EXPECT_EQ(document.GetLoopCount(), 3);
    EXPECT_EQ(optimizer.GetFrameCount(), 5);
    EXPECT_EQ(optimizer.GetFrameName(1), "Frame 2 of 5");
}

TEST_F(ExportOptimizerTest, ThePhysicalSizeIsInTheApplicationsUnits)
{
    const double unitsPerInch = GetUnitsPerInch();
    SetUnitsPerInch(1440.0);
    const ExportOptions options = Png();
    CExportOptimizer optimizer(options, document, CSize(600, 300));
    EXPECT_EQ(optimizer.GetPhysicalSize(), CRect(0, 0, 2880, 1440));
    SetUnitsPerInch(unitsPerInch);
    EXPECT_EQ(CExportOptimizer(options, document).GetExportSize(), CSize(20, 10)) << "0 by 0 is the document's size";
}

TEST_F(ExportOptimizerTest, APaneEncodesItsFrameAtItsSizeAndAFailedEncodingGivesNoData)
{
    Animate();
    const ExportOptions options = Png();
    CExportOptimizer optimizer(options, document);
    optimizer.Initialise();
    ASSERT_EQ(optimizer.GetPaneCount(), 1);
    QImage shown = Decoded(optimizer.GetPaneData(0));
    ASSERT_EQ(shown.size(), QSize(20, 10));
    EXPECT_EQ(shown.pixel(3, 3), qRgb(0, 255, 0)) << "the flattened picture";

    optimizer.EditPaneOptions(0).previewFrame = 2;
    optimizer.OnSettingsChanged(0);
    EXPECT_EQ(Decoded(optimizer.GetPaneData(0)).pixel(3, 3), qRgb(255, 0, 0)) << "frame 2 shows the red layer";

    optimizer.EditPaneOptions(0).previewFrame = 0;
    optimizer.EditPaneOptions(0).SetSize(CSize(10, 5));
    optimizer.EditPaneOptions(0).resampleOption = 0;
    optimizer.OnSettingsChanged(0);
    shown = Decoded(optimizer.GetPaneData(0));
    EXPECT_EQ(shown.size(), QSize(10, 5));
    EXPECT_EQ(shown.pixel(2, 2), qRgb(0, 255, 0));

    optimizer.EditPaneOptions(0).filterGuid = GUID::Create();
    optimizer.OnSettingsChanged(0);
    EXPECT_EQ(optimizer.GetPaneData(0), nullptr);
}

TEST_F(ExportOptimizerTest, APsdPaneWithoutLayersEncodesAFlatFile)
{
    ExportOptions options;
    options.filterGuid = kPsdFilter;
    for (const bool layers : {true, false}) {
        options.includeLayers = layers;
        CExportOptimizer optimizer(options, document);
        optimizer.Initialise();
        const OndixUiGdi::ExportOptimizer::Data data = optimizer.GetPaneData(0);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(LayerSectionLength(*data) > 0, layers) << "a flat file's layer section is empty";
    }
}

TEST_F(ExportOptimizerTest, PanesOfTheLastRunAreRestoredAndStoredBack)
{
    OCRegistry& registry = *OCAppRegistry::UserRegistry();
    registry.Set("Misc", "Export Optimizer Previews", DWORD(2));
    registry.Set("Export Preview 0", "Format", OndixGDI::GUID_FilterPNG.ToString());
    registry.Set("Export Preview 1", "Format", OndixGDI::GUID_FilterJPEG.ToString());
    registry.Set("Export Preview 1", "Compression", DWORD(40));
    const ExportOptions options = Png();
    {
        CExportOptimizer optimizer(options, document);
        optimizer.Initialise();
        ASSERT_EQ(optimizer.GetPaneCount(), 2);
        EXPECT_EQ(optimizer.GetPaneOptions(0).filterGuid, OndixGDI::GUID_FilterPNG);
        EXPECT_EQ(optimizer.GetPaneOptions(1).filterGuid, OndixGDI::GUID_FilterJPEG);
        EXPECT_EQ(optimizer.GetPaneOptions(1).compression, 40);
        EXPECT_EQ(optimizer.GetPaneOptions(1).GetSize(), CSize(20, 10));
        ASSERT_NE(optimizer.GetPaneData(1), nullptr);
        EXPECT_EQ(optimizer.GetPaneData(1)->at(0), 0xFF) << "a JPEG";

        optimizer.SetPaneCount(4);
        optimizer.SelectPane(3);
        optimizer.SetPaneFormat(3, optimizer.FindFormat(OndixGDI::GUID_FilterBMP));
        ASSERT_NE(optimizer.GetPaneData(3), nullptr);
        EXPECT_EQ(optimizer.GetPaneData(3)->at(0), 'B');
        optimizer.StoreAll();
        EXPECT_EQ(optimizer.GetExportSettings().filterGuid, OndixGDI::GUID_FilterBMP) << "the current pane";
    }
    EXPECT_EQ(registry.GetInt("Misc", "Export Optimizer Previews", 0), 4);
    EXPECT_EQ(registry.GetString("Export Preview 3", "Format"), OndixGDI::GUID_FilterBMP.ToString());
    EXPECT_EQ(registry.GetInt("Export Preview 1", "Compression", 0), 40);

    // The pane of the format last exported to is current; a format no pane has goes to the first.
    ExportOptions bmp;
    bmp.filterGuid = OndixGDI::GUID_FilterBMP;
    CExportOptimizer again(bmp, document);
    again.Initialise();
    EXPECT_EQ(again.GetPaneCount(), 4);
    EXPECT_EQ(again.GetCurrentPane(), 3);
    ExportOptions gif;
    gif.filterGuid = OndixGDI::GUID_FilterGIF;
    CExportOptimizer other(gif, document);
    other.Initialise();
    EXPECT_EQ(other.GetCurrentPane(), 0);
    EXPECT_EQ(other.GetPaneOptions(0).filterGuid, OndixGDI::GUID_FilterGIF);
    EXPECT_EQ(other.GetPaneOptions(1).filterGuid, OndixGDI::GUID_FilterJPEG);
}

} // namespace

TEST_F(ExportOptimizerTest, A256ColourPngPaneEncodesAPaletteFileOfTheDocumentsColour)
{
    ExportOptions options = Png();
    options.pixelFormat = int(Kernel::SupportedFormat::Palette8);
    options.bitsPerPixel = 8;
    options.numColours = 256;
    CExportOptimizer optimizer(options, document);
    optimizer.Initialise();
    const OndixUiGdi::ExportOptimizer::Data data = optimizer.GetPaneData(0);
    ASSERT_TRUE(data && data->size() > 26);
    EXPECT_EQ((*data)[24], 8);
    EXPECT_EQ((*data)[25], 3) << "palette colour type";
    const QImage shown = Decoded(data);
    ASSERT_EQ(shown.size(), QSize(20, 10));
    EXPECT_EQ(shown.format(), QImage::Format_Indexed8);
    EXPECT_LE(shown.colorCount(), 256);
    EXPECT_EQ(shown.pixel(3, 3), qRgb(0, 255, 0));
}

namespace {

// An optimiser whose encodings wait at a gate until the test opens it, and give the pane's
// width in bytes; the gate counts the encodings that ran.
struct Gate {
    std::mutex lock;
    std::condition_variable changed;
    bool open = false;
    int ran = 0;
    void Open()
    {
        const std::lock_guard hold(lock);
        open = true;
        changed.notify_all();
    }
    int Ran()
    {
        const std::lock_guard hold(lock);
        return ran;
    }
};

struct GatedOptimizer : OndixUiGdi::ExportOptimizer {
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    int restoredPanes = 0; // as many panes as a run before left, set to widths 11, 12...

    explicit GatedOptimizer(const Info& info) : ExportOptimizer(info) {}
    void OnInitDialog() override
    {
        if (restoredPanes == 0) return;
        SetPaneCount(restoredPanes);
        for (int pane = 0; pane < restoredPanes; ++pane) {
            Info options = GetPaneOptions(pane);
            options.SetSize(CSize(11 + pane, 5));
            SetPreviewOptions(pane, options);
        }
    }
    std::string GetFormatName(const GUID&) const override { return "PNG"; }
    int CreateFormatOptions() override { return 0; }
    void StoreSettings() override {}
    Encoding PrepareEncoding(const Info& info) override
    {
        return [gate = gate, width = size_t(info.GetSize().cx)] {
            std::unique_lock hold(gate->lock);
            gate->changed.wait(hold, [&] { return gate->open; });
            ++gate->ran;
            return std::make_shared<std::vector<BYTE>>(width);
        };
    }
};

} // namespace

// The window shows while a large picture encodes: starting and changing panes returns at once,
// the bytes arrive when the encoding ends, and the latest settings are what a pane ends with.
TEST(ExportOptimizerEncoding, PanesEncodeOnAWorkerAndKeepTheLatestSettings)
{
    ExportOptions opened;
    opened.SetSize(CSize(7, 5));
    GatedOptimizer optimizer(opened);
    optimizer.Initialise();
    EXPECT_TRUE(optimizer.IsEncoding(0));
    EXPECT_FALSE(optimizer.TakeFinishedEncodings());
    optimizer.EditPaneOptions(0).SetSize(CSize(9, 5));
    optimizer.OnSettingsChanged(0); // does not wait for the first encoding
    EXPECT_TRUE(optimizer.IsEncoding(0));
    optimizer.gate->Open();
    for (int i = 0; i < 500 && !optimizer.TakeFinishedEncodings(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(optimizer.IsEncoding(0));
    ASSERT_TRUE(optimizer.GetPaneData(0));
    EXPECT_EQ(optimizer.GetPaneData(0)->size(), 9u);
    optimizer.SetPaneCount(2);
    EXPECT_EQ(optimizer.GetPaneData(1)->size(), 9u) << "a new pane starts as a copy of the current one";
}

// A pane changed again before its encoding starts skips that encoding; restored panes encode
// once each; the optimiser closes without waiting for the encoding that runs, and tells no one
// of it after.
TEST(ExportOptimizerEncoding, StaleEncodingsAreSkippedAndClosingWaitsForNone)
{
    ExportOptions opened;
    opened.SetSize(CSize(7, 5));
    std::shared_ptr<Gate> gate;
    std::atomic<int> told = 0;
    {
        GatedOptimizer optimizer(opened);
        gate = optimizer.gate;
        optimizer.restoredPanes = 2;
        optimizer.SetEncodingsHandler([&told] { ++told; });
        optimizer.Initialise(); // pane 0 runs at the gate, pane 1 waits behind it
        for (int width : {20, 21, 22}) {
            optimizer.EditPaneOptions(1).SetSize(CSize(width, 5));
            optimizer.OnSettingsChanged(1);
        }
        gate->Open();
        EXPECT_EQ(optimizer.GetPaneData(0)->size(), 11u);
        EXPECT_EQ(optimizer.GetPaneData(1)->size(), 22u);
        EXPECT_EQ(gate->Ran(), 2) << "the restored panes' first settings and the superseded ones were not encoded";
        EXPECT_GE(told.load(), 1);

        const std::lock_guard closed(gate->lock);
        gate->open = false;
    }
    GatedOptimizer next(opened);
    next.gate = gate;
    next.Initialise();
    const int toldBefore = told.load();
    {
        GatedOptimizer closing(opened);
        closing.gate = gate;
        closing.SetEncodingsHandler([&told] { ++told; });
        closing.Initialise(); // waits behind the encoding at the gate
    } // gone while both encodings wait at the gate
    gate->Open();
    EXPECT_TRUE(next.GetPaneData(0));
    EXPECT_EQ(gate->Ran(), 3) << "the closed optimiser's encoding was skipped";
    EXPECT_EQ(told.load(), toldBefore) << "a closed optimiser is told nothing";
}
