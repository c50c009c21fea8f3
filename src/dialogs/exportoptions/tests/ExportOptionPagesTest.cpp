// The program's export pages in the format options dialog: the trace page keeps the stored
// smoothness through a visit and stores ten times its slider; the PSD page sets whether the
// layers go out; OK writes the pages back, Cancel writes nothing.
#include "src/dialogs/exportoptions/ExportOptionPages.h"

#include "platform/gdi/filters/CodecFilter.h"
#include "platform/gdi/filters/SupportedFormat.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SliderCtrl.h"
#include "platform/ui/export/ExportStandardOptionsPage.h"
#include "src/importexport/filters/AutoTraceFilter.h"
#include "src/importexport/filters/ImportExportIds.h"
#include "src/importexport/filters/ExportOptions.h"
#include "src/importexport/filters/LumivexFilterManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using OndixUiGdi::ExportOptionsFormatDialog;

// Run leaves behind a hook that refers to that call's locals, so the destructor puts an empty one
// in its place. The templates are installed in the constructor, before a test can build a dialog
// from them.
struct ExportOptionPages : ::testing::Test {
    ExportOptionPages()
    {
        ExportOptionsFormatDialog::InstallTemplates();
        InstallExportOptionPageTemplates();
    }
    ~ExportOptionPages() override { CDialog::SetRunHook({}); }

    // Runs the format dialog over the options with the program's pages; the hook acts in it.
    int Run(ExportOptions& options, std::function<void(CDialog&)> act)
    {
        // The dialog is new on each call, so repeated runs over the same options carry values from
        // one visit to the next only through those options.
        ExportOptionsFormatDialog dialog;
        dialog.SetCurrentOptions(options);
        for (auto& page : CreateExportOptionPages()) dialog.AddPage(std::move(page));
        CDialog::SetRunHook([&](CDialog& shown) { act(shown); });
        // The hook ends the run by sending IDOK or IDCANCEL, and that id comes back here as the
        // result.
        return dialog.DoModal();
    }
    // The control of a page of the dialog, or null.
    template <class Control>
    static Control* Find(CDialog& dialog, UINT id)
    {
        // findChildren searches the whole widget tree, so controls inside the pages are found too.
        // A widget with the right id but another class is passed over, and the first match wins.
        for (QWidget* child : dialog.findChildren<QWidget*>())
            if (auto* control = dynamic_cast<Control*>(child); control && control->GetDlgCtrlID() == id) return control;
        return nullptr;
    }
    static CSliderCtrl& Slider(CDialog& dialog, UINT id)
    {
        CSliderCtrl* slider = Find<CSliderCtrl>(dialog, id);
        // ASSERT macros need a function that returns void, so a missing slider is reported by an
        // exception, which fails the test.
        if (!slider) throw std::runtime_error("no slider");
        return *slider;
    }
};

ExportOptions Trace(int tolerance, int smoothness)
{
    ExportOptions options;
    // The filter GUID decides which pages the dialog offers, so the trace page appears for these
    // options.
    options.filterGuid = GUID_AutoTraceFilter;
    options.traceTolerance = tolerance;
    options.traceSmoothness = smoothness;
    return options;
}

} // namespace

TEST_F(ExportOptionPages, TheTraceSliderShowsATenthOfTheSmoothnessAndStoresTenTimesItsPosition)
{
    ExportOptions options = Trace(40, 250);
    // -1 is not the expected position, so the check of 25 also fails if the hook does not run.
    int shown = -1;
    EXPECT_EQ(Run(options, [&](CDialog& d) {
        shown = Slider(d, ExportOptionsPageTrace::IDC_SMOOTHNESS).GetPos();
        // The smoothness is scaled by ten on its way back, 30 becoming 300, while the tolerance of
        // 60 is stored as it is.
        Slider(d, ExportOptionsPageTrace::IDC_SMOOTHNESS).SetPos(30);
        Slider(d, ExportOptionsPageTrace::IDC_TOLERANCE).SetPos(60);
        d.SendMessage(WM_COMMAND, IDOK, 0);
    }), IDOK);
    EXPECT_EQ(shown, 25);
    EXPECT_EQ(options.traceSmoothness, 300);
    EXPECT_EQ(options.traceTolerance, 60);

    // Visits without a move leave the value as it was, however often.
    options = Trace(40, 255);
    // No whole slider position times ten gives 255, so writing back an unmoved slider would turn
    // it into a multiple of ten. Three visits would also show a drift that builds up.
    for (int visit = 0; visit < 3; ++visit)
        Run(options, [](CDialog& d) { d.SendMessage(WM_COMMAND, IDOK, 0); });
    EXPECT_EQ(options.traceSmoothness, 255);

    // Cancel writes nothing.
    Run(options, [&](CDialog& d) {
        // Position 2 would be stored as 20 if Cancel wrote the page back.
        Slider(d, ExportOptionsPageTrace::IDC_SMOOTHNESS).SetPos(2);
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(options.traceSmoothness, 255);
}

TEST_F(ExportOptionPages, ThePsdPageSetsIncludeLayersAndOnlyItsFormatShowsIt)
{
    ExportOptions psd;
    psd.filterGuid = kPsdFilter;
    psd.includeLayers = true;
    // Starts as the opposite of the expected answer, so the final check passes only if the hook
    // got as far as the search.
    bool hasTracePage = true;
    Run(psd, [&](CDialog& d) {
        auto* check = Find<CButton>(d, ExportOptionsPagePSD::IDC_INCLUDE_LAYERS);
        // A failed ASSERT leaves only the lambda, not the test, so the checks after Run are still
        // made.
        ASSERT_TRUE(check);
        EXPECT_TRUE(check->isChecked());
        // The box starts checked from includeLayers, so one click clears it and OK must store
        // false.
        check->click();
        hasTracePage = Find<CSliderCtrl>(d, ExportOptionsPageTrace::IDC_SMOOTHNESS) != nullptr;
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_FALSE(psd.includeLayers);
    EXPECT_FALSE(hasTracePage);
}

TEST_F(ExportOptionPages, TheStandardPageSetsTheQualityWithinTheFiltersRange)
{
    ExportOptions jpeg(CLumivexFilterManager::GetInstance()->GetDefaultExportInfo(OndixGDI::GUID_FilterJPEG));
    Run(jpeg, [](CDialog& d) {
        CSliderCtrl& quality = Slider(d, OndixUiGdi::ExportStandardOptionsPage::IDC_COMPRESSION);
        // isVisibleTo asks whether the control would show if the dialog were shown, so the answer
        // does not depend on the dialog being on screen.
        EXPECT_TRUE(quality.isVisibleTo(&d));
        EXPECT_EQ(quality.GetRangeMax(), 100);
        // The quality is stored unscaled: position 42 gives compression 42.
        quality.SetPos(42);
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(jpeg.compression, 42);
}

TEST_F(ExportOptionPages, TheStandardPageOffersColoursAndTransparencyOnlyWhereTheFilterWritesThem)
{
    using Page = OndixUiGdi::ExportStandardOptionsPage;
    // Each flag states two expectations: that the control is shown, and that its value is stored
    // on OK.
    struct Case {
        GUID filter;
        bool colours, transparency;
    };
    for (const Case& c : {Case{OndixGDI::GUID_FilterGIF, true, true}, Case{OndixGDI::GUID_FilterPNG, false, true},
                          Case{OndixGDI::GUID_FilterJPEG, false, false}}) {
        ExportOptions options(CLumivexFilterManager::GetInstance()->GetDefaultExportInfo(c.filter));
        options.filterGuid = c.filter;
        // These starting values differ from the 16 colours and the checked box set in the hook, so
        // a write to either option can be seen.
        options.numColours = 256;
        options.transparent = false;
        bool coloursShown = false, transparencyShown = false;
        Run(options, [&](CDialog& d) {
            // The page holds these controls for each of the three formats and hides those that do
            // not apply, so the lookup succeeds for hidden ones too.
            CSliderCtrl& colours = Slider(d, Page::IDC_COLOURS);
            auto* transparent = Find<CButton>(d, Page::IDC_TRANSPARENT);
            ASSERT_TRUE(transparent);
            coloursShown = colours.isVisibleTo(&d);
            transparencyShown = transparent->isVisibleTo(&d);
            // Both controls are changed even when hidden, which lets the checks below prove that a
            // hidden control is not read back. For JPEG, numColours must stay 256 although the
            // slider stands at 16.
            colours.SetPos(16);
            transparent->SetCheck(BST_CHECKED);
            d.SendMessage(WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(coloursShown, c.colours) << c.filter.ToString();
        EXPECT_EQ(transparencyShown, c.transparency) << c.filter.ToString();
        // A setting the page does not show is left as it was.
        EXPECT_EQ(options.numColours, c.colours ? 16 : 256) << c.filter.ToString();
        EXPECT_EQ(options.transparent, c.transparency) << c.filter.ToString();
    }
}

TEST_F(ExportOptionPages, ChoosingAPalettePixelFormatShowsTheColourCountAndDitherAndStoresThem)
{
    using Page = OndixUiGdi::ExportStandardOptionsPage;
    ExportOptions png(CLumivexFilterManager::GetInstance()->GetDefaultExportInfo(OndixGDI::GUID_FilterPNG));
    png.filterGuid = OndixGDI::GUID_FilterPNG;
    // All four start as the reverse of what is expected, so a hook that stops early cannot pass.
    bool shownBefore = true, shownAfter = false, ditherBefore = true, ditherAfter = false;
    Run(png, [&](CDialog& d) {
        auto* formats = Find<CComboBox>(d, Page::IDC_PIXEL_FORMAT);
        auto* dithers = Find<CComboBox>(d, Page::IDC_DITHER);
        ASSERT_TRUE(dithers);
        CSliderCtrl& colours = Slider(d, Page::IDC_COLOURS);
        shownBefore = colours.isVisibleTo(&d);
        ditherBefore = dithers->isVisibleTo(&d);
        // The combo's parent is the page itself, which must receive the notification sent below.
        auto* page = formats ? dynamic_cast<CDialog*>(formats->parentWidget()) : nullptr;
        const int palette = formats ? formats->FindStringExact(-1, "256 colours") : -1;
        EXPECT_TRUE(page && formats->isVisibleTo(&d)) << (formats ? formats->GetCount() : -1);
        EXPECT_GE(palette, 0);
        // The EXPECT checks above do not stop the hook, so this guard keeps a missing page or
        // entry from being used.
        if (page && palette >= 0) {
            formats->SetCurSel(palette);
            // In Win32, selecting an entry from code raises no CBN_SELCHANGE, so the test sends
            // it: the control id in the low word, the code in the high word and the control as
            // LPARAM.
            page->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(Page::IDC_PIXEL_FORMAT), CBN_SELCHANGE), LPARAM(formats));
        }
        shownAfter = colours.isVisibleTo(&d);
        ditherAfter = dithers->isVisibleTo(&d);
        colours.SetPos(16);
        // Entry 1 of the dither list is error diffusion, as the check on png.dither below
        // confirms.
        dithers->SetCurSel(1);
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_FALSE(shownBefore) << "true colour has no colour count";
    EXPECT_TRUE(shownAfter);
    EXPECT_FALSE(ditherBefore);
    EXPECT_TRUE(ditherAfter);
    EXPECT_EQ(png.dither, OndixIMG::ImportLib::kDitherErrorDiffusion);
    EXPECT_EQ(png.pixelFormat, int(Kernel::SupportedFormat::Palette8));
    // The chosen entry sets the pixel format and its 8 bits together, while the colour count comes
    // from the slider: 16, not the 256 of the entry's caption.
    EXPECT_EQ(png.bitsPerPixel, 8);
    EXPECT_EQ(png.numColours, 16);
}

TEST_F(ExportOptionPages, InterlacingDitherAndPaletteKindShowWhereTheFormatWritesThemAndAreStored)
{
    using Page = OndixUiGdi::ExportStandardOptionsPage;
    // paletteSettings covers the dither and palette lists together, since both are expected to
    // show in the same rows.
    struct Case {
        GUID filter;
        DWORD pixelFormat; // 0: the filter's default
        bool interlaced, paletteSettings;
    };
    // PNG appears twice because the pixel format matters as well as the filter: its default hides
    // the palette settings and Palette8 shows them.
    for (const Case& c : {Case{OndixGDI::GUID_FilterGIF, 0, true, true}, Case{OndixGDI::GUID_FilterPNG, 0, true, false},
                          Case{OndixGDI::GUID_FilterPNG, Kernel::SupportedFormat::Palette8, true, true},
                          Case{OndixGDI::GUID_FilterJPEG, 0, true, false}, Case{OndixGDI::GUID_FilterBMP, 0, false, false}}) {
        SCOPED_TRACE(c.filter.ToString() + " " + std::to_string(c.pixelFormat));
        ExportOptions options(CLumivexFilterManager::GetInstance()->GetDefaultExportInfo(c.filter));
        options.filterGuid = c.filter;
        if (c.pixelFormat) options.pixelFormat = int(c.pixelFormat);
        bool interlacedShown = false, ditherShown = false, paletteShown = false;
        Run(options, [&](CDialog& d) {
            auto* interlaced = Find<CButton>(d, Page::IDC_INTERLACED);
            auto* dithers = Find<CComboBox>(d, Page::IDC_DITHER);
            auto* palettes = Find<CComboBox>(d, Page::IDC_PALETTE);
            ASSERT_TRUE(interlaced && dithers && palettes);
            interlacedShown = interlaced->isVisibleTo(&d);
            ditherShown = dithers->isVisibleTo(&d);
            paletteShown = palettes->isVisibleTo(&d);
            // Both lists open on their first entry, even when hidden, which matches the values
            // expected below for settings that are not stored.
            EXPECT_EQ(dithers->GetCurSel(), 0);
            EXPECT_EQ(palettes->GetCurSel(), 0);
            // All three controls are changed in every row, so a format that hides one must show
            // its option unchanged after OK.
            interlaced->SetCheck(BST_CHECKED);
            dithers->SetCurSel(dithers->FindStringExact(-1, "Error diffusion"));
            palettes->SetCurSel(palettes->FindStringExact(-1, "Web"));
            d.SendMessage(WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(interlacedShown, c.interlaced);
        EXPECT_EQ(ditherShown, c.paletteSettings);
        EXPECT_EQ(paletteShown, c.paletteSettings);
        // What the page does not show is left as it was.
        EXPECT_EQ(options.interlaced, c.interlaced);
        EXPECT_EQ(options.dither, c.paletteSettings ? OndixIMG::ImportLib::kDitherErrorDiffusion : OndixIMG::ImportLib::kDitherNone);
        EXPECT_EQ(options.palette, c.paletteSettings ? OndixIMG::ImportLib::kPaletteWeb : OndixIMG::ImportLib::kPaletteOptimised);
    }
}
