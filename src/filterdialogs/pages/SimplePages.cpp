/*
 * Builds the parameter pages of the simple adjustments from tables: a Layout joins a template
 * number with the pairs and checks of one page, and the same Layout serves both the template's
 * installation and the page's construction. A pair with an accessor is bound straight to its
 * parameter; where the accessor is null, the page's PairField picks the field from the row or
 * range now selected. The OnCommand overrides take the messages of a page's own controls and leave
 * the rest to CFTPairsPage, while ShowExtras writes the current state back into those controls.
 * The selection must be updated before ShowParams, because PairField reads it.
 */
#include "src/filterdialogs/pages/SimplePages.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/FilterTypes.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/controls/HistogramGraphWnd.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/filterdialogs/base/ColourHistograms.h"
#include "src/filterdialogs/base/FilterDialogStrings.h"
#include "src/filterdialogs/family/FamilyPairs.h"
#include "src/filterdialogs/pages/PageStrings.h"
#include "src/view/gradients/GradientRect.h"

#include "src/util/bitmap/LockedBitmap.h"

#include <algorithm>
#include <vector>

namespace {
// The member is a template argument, so each instantiation is an ordinary function whose address
// fits in a table. The cast is unchecked: a table naming P may only be used on a page whose
// parameters really are a P.
template <class P, int P::*Member>
int& SpInt(CFilterParams& params)
{
    return static_cast<P&>(params).*Member;
}

// The counterpart of SpInt for checks, with the same demand on the type of the parameters.
template <class P, bool P::*Member>
bool& SpFlag(CFilterParams& params)
{
    return static_cast<P&>(params).*Member;
}

// The pairs' fields are cells of the current row (CFTChannelMixerDlg::PairField): sources,
// then the constant; which pair is the constant depends on the colour mode.
const AdjustmentPair kSpChannelMixer[] = {
    {2239, 2240, "Red:", -200, 200, nullptr},
    {2238, 2241, "Green:", -200, 200, nullptr},
    {2237, 2242, "Blue:", -200, 200, nullptr},
    {1867, 1358, "Constant:", -200, 200, nullptr},
    {2252, 2251, "Constant:", -200, 200, nullptr},
};
using CM = CChannelMixerParams;
// Control numbers are unique within one page only: 1177 is also the check of Colour Balance, Black
// and White Film and Lens Filter, and 1358 is a slider or edit number in both this page and
// Selective Colour.
const FTCheck kSpChannelMixerChecks[] = {{1177, "Monochrome", &SpFlag<CM, &CM::m_monochrome>}};
// The three pairs' fields depend on the page's tonal range (CFTColourBalanceDlg::PairField).
const AdjustmentPair kSpColourBalance[] = {
    {1370, 1364, "Cyan / Red:", -100, 100, nullptr},
    {1371, 1365, "Magenta / Green:", -100, 100, nullptr},
    {1372, 1366, "Yellow / Blue:", -100, 100, nullptr},
};
using CB = CColourBalanceParams;
const FTCheck kSpColourBalanceChecks[] = {{1177, "Preserve Lightness", &SpFlag<CB, &CB::m_preserveLuminosity>}};
using BW = CBlackAndWhiteFilmParams;
const FTCheck kSpBlackAndWhiteFilmChecks[] = {{1177, "Tint", &SpFlag<BW, &BW::m_tint>}};
// With its field bound here, Posterize needs no dialog class of its own; CreateSimplePage gives it
// a plain CFTPairsPage.
const AdjustmentPair kSpPosterize[] = {
    {1290, 2034, "Levels:", 2, 255, &SpInt<CPosterizeParams, &CPosterizeParams::m_levels>},
};
// The inks of the selected range (CFTSelectiveColourDlg::PairField).
const AdjustmentPair kSpSelectiveColour[] = {
    {1614, 1613, "Cyan:", -100, 100, nullptr},
    {1351, 4200, "Magenta:", -100, 100, nullptr},
    {1352, 4199, "Yellow:", -100, 100, nullptr},
    {1353, 1358, "Black:", -100, 100, nullptr},
};
using LF = CLensFilterParams;
const AdjustmentPair kSpLens[] = {{2068, 2067, "Density:", 0, 100, &SpInt<LF, &LF::m_density>}};
const FTCheck kSpLensChecks[] = {{1177, "Preserve Lightness", &SpFlag<LF, &LF::m_preserveLuminosity>}};
const FTCheck kSpGradientMapChecks[] = {
    {CFTGradientMapDlg::IDC_REVERSE, "&Reverse", &SpFlag<CGradientMapParams, &CGradientMapParams::m_reverse>},
};

using BC = CBrightnessContrastParams;
// The label and the member it is bound to have opposite senses, and this is the one check in these
// tables that carries a fourth value.
const FTCheck kSpBrightnessContrastChecks[] = {{FamilyPairs::kBrightnessContrastLegacy, "Legacy", &SpFlag<BC, &BC::m_modern>, true}};

namespace T = FTPageTemplates;
const CFTPairsPage::Layout kSpBrightnessContrastPage{T::kBrightnessContrast, true, FamilyPairs::BrightnessContrast(),
                                                      kSpBrightnessContrastChecks};
// The only layout here that lists label controls; the page's OnInitDialog rewrites their texts to
// suit the document's colour channels.
const CFTPairsPage::Layout kSpChannelMixerPage{T::kChannelMixer, true, kSpChannelMixer, kSpChannelMixerChecks,
                                               CFTChannelMixerDlg::IDC_LABELS};
const CFTPairsPage::Layout kSpColourBalancePage{T::kColourBalance, true, kSpColourBalance, kSpColourBalanceChecks};
const CFTPairsPage::Layout kSpBlackAndWhiteFilmPage{T::kBlackAndWhiteFilm, true, FamilyPairs::BlackAndWhiteFilm(),
                                                     kSpBlackAndWhiteFilmChecks};
const CFTPairsPage::Layout kSpPosterizePage{T::kPosterize, false, kSpPosterize, {}};
const CFTPairsPage::Layout kSpThresholdPage{T::kThreshold, false, FamilyPairs::Threshold(), {}};
const CFTPairsPage::Layout kSpSelectiveColourPage{T::kSelectiveColour, true, kSpSelectiveColour, {}};
const CFTPairsPage::Layout kSpLensPage{T::kLens, true, kSpLens, kSpLensChecks};
const CFTPairsPage::Layout kSpGradientMapPage{T::kGradientMap, true, {}, kSpGradientMapChecks};
const CFTPairsPage::Layout kSpColourizePage{T::kColourize, true, FamilyPairs::Colourize(), {}};
const CFTPairsPage::Layout kSpVibrancePage{T::kVibrance, false, FamilyPairs::Vibrance(), {}};
const CFTPairsPage::Layout kSpInvertPage{T::kInvert, false, {}, {}};

namespace Fds = FilterDialogStrings;
// Reads the filter dialogs' string module, not the table behind PageStrings::Text, which supplies
// the mixer's "Constant".
std::string SpText(UINT id) { return OCResString(id, Fds::Module()).str(); }
} // namespace

// --- Colour Balance ---

CFTColourBalanceDlg::CFTColourBalanceDlg()
    : CFTPairsPage(kSpColourBalancePage, std::make_unique<CColourBalanceParams>())
{
}

// The pair comes first and the range second, the reverse of Selective Colour. With m_range at its
// initial 1, pair 0 (Cyan / Red) edits m_values[0][1], the midtones.
int& CFTColourBalanceDlg::PairField(size_t pair)
{
    return static_cast<CColourBalanceParams*>(GetParams())->m_values[pair][size_t(m_range)];
}

bool CFTColourBalanceDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    // The position in IDC_RANGES is the range itself: a click on 1369 gives range 2, Highlights. A
    // message from a range button other than a click falls through to the base class.
    for (int range = 0; range < 3; ++range) {
        if (id != IDC_RANGES[range] || HIWORD(DWORD(wParam)) != BN_CLICKED) continue;
        // Set before ShowParams, which would otherwise fill the pairs from the range just left.
        m_range = range;
        ShowParams();
        return true;
    }
    return CFTPairsPage::OnCommand(wParam, lParam);
}

void CFTColourBalanceDlg::ShowExtras()
{
    // Every button is set, not just the chosen one, so that exactly one ends up checked whatever
    // their state was. A control that is absent or of another type is passed over.
    for (int range = 0; range < 3; ++range)
        if (auto* radio = dynamic_cast<CButton*>(GetDlgItem(IDC_RANGES[range])))
            radio->SetCheck(range == m_range ? BST_CHECKED : BST_UNCHECKED);
}

// --- Selective Colour ---

CFTSelectiveColourDlg::CFTSelectiveColourDlg()
    : CFTPairsPage(kSpSelectiveColourPage, std::make_unique<CSelectiveColourParams>())
{
}

// Here the range is the outer index and the ink the inner one. Both go through at(), so a selected
// range outside the table throws instead of handing out a reference to foreign memory.
int& CFTSelectiveColourDlg::PairField(size_t pair)
{
    auto& params = *static_cast<CSelectiveColourParams*>(GetParams());
    return params.m_values.at(size_t(params.m_selectedRange)).at(pair);
}

bool CFTSelectiveColourDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    auto& params = *static_cast<CSelectiveColourParams*>(GetParams());
    if (id == IDC_COLOURS && code == CBN_SELCHANGE) {
        // A negative index means nothing is selected and leaves the range as it was; the upper
        // bound keeps the index usable in PairField.
        if (const auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_COLOURS)); list && list->GetCurSel() >= 0)
            params.m_selectedRange = std::min(list->GetCurSel(), CSelectiveColourParams::kRanges - 1);
        // The pairs are reloaded for the new range first, then the change is committed, since
        // unlike Colour Balance's range this one is stored in the parameters.
        ShowParams();
        CommitParams();
        return true;
    }
    // The two buttons share one flag, and the one clicked decides it: IDC_ABSOLUTE stores false.
    if ((id == IDC_RELATIVE || id == IDC_ABSOLUTE) && code == BN_CLICKED) {
        params.m_relative = id == IDC_RELATIVE;
        CommitParams();
        return true;
    }
    return CFTPairsPage::OnCommand(wParam, lParam);
}

void CFTSelectiveColourDlg::ShowExtras()
{
    const auto& params = *static_cast<const CSelectiveColourParams*>(GetParams());
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_COLOURS))) {
        // The names do not change while the page lives, so they are added once; adding them on
        // each refresh would repeat the entries.
        if (list->GetCount() == 0) {
            // The string numbers must stay consecutive, six from IDS_REDS and then three from
            // IDS_WHITES. Their order gives list indexes 0 to 8, which are used directly as range
            // numbers, so the first of the whites is range 6.
            for (UINT name = Fds::IDS_REDS; name < Fds::IDS_REDS + 6; ++name) list->AddString(SpText(name));
            for (UINT name = Fds::IDS_WHITES; name < Fds::IDS_WHITES + 3; ++name) list->AddString(SpText(name));
        }
        list->SetCurSel(params.m_selectedRange);
    }
    // Both buttons are written from the one flag, so they cannot show the same state.
    if (auto* relative = dynamic_cast<CButton*>(GetDlgItem(IDC_RELATIVE)))
        relative->SetCheck(params.m_relative ? BST_CHECKED : BST_UNCHECKED);
    if (auto* absolute = dynamic_cast<CButton*>(GetDlgItem(IDC_ABSOLUTE)))
        absolute->SetCheck(params.m_relative ? BST_UNCHECKED : BST_CHECKED);
}

// --- Channel Mixer ---

CFTChannelMixerDlg::CFTChannelMixerDlg() : CFTPairsPage(kSpChannelMixerPage, std::make_unique<CChannelMixerParams>()) {}

// Anything but four colour channels counts as three, including a one-channel document or no
// document at all.
int CFTChannelMixerDlg::Channels() const
{
    return GetDocument() && GetDocument()->GetColourChannelCount() == 4 ? 4 : 3;
}

int& CFTChannelMixerDlg::PairField(size_t pair)
{
    // Pair n is column n: RGB's constant is column 3, CMYK's column 4 (RGB's fifth pair is hidden).
    return static_cast<CChannelMixerParams*>(GetParams())->m_values.at(size_t(m_row)).at(pair);
}

// The base class goes first, so that the controls exist before their labels are rewritten or
// hidden.
BOOL CFTChannelMixerDlg::OnInitDialog()
{
    CFTPairsPage::OnInitDialog();
    const bool cmyk = Channels() == 4;
    const UINT rgb[] = {Fds::IDS_RED, Fds::IDS_GREEN, Fds::IDS_BLUE};
    const UINT inks[] = {Fds::IDS_CYAN, Fds::IDS_MAGENTA, Fds::IDS_YELLOW, Fds::IDS_BLACK};
    const std::string constant = PageStrings::Text(PageStrings::IDS_CONSTANT) + ":";
    for (size_t i = 0; i < std::size(IDC_LABELS); ++i) {
        const size_t sources = cmyk ? 4 : 3;
        // The test on the index comes before the array access, which keeps rgb[] from being read
        // past its third entry. In RGB, labels 3 and 4 both become "Constant:"; in CMYK, label 3
        // is Black and only label 4 is the constant.
        SetDlgItemText(IDC_LABELS[i], i < sources ? SpText(cmyk ? inks[i] : rgb[i]) + ":" : constant);
    }
    // RGB needs three sources and a constant, so the label, edit and slider of the fifth pair are
    // hidden. They are disabled too, so that they cannot take input.
    if (!cmyk)
        for (UINT id : {IDC_LABELS[4], kSpChannelMixer[4].editId, kSpChannelMixer[4].sliderId})
            if (CWnd* item = GetDlgItem(id)) {
                item->GetWidget()->hide();
                item->GetWidget()->setEnabled(false);
            }
    // By dialog convention, FALSE means that the default focus is not to be set.
    return false;
}

// Copies the row on show over the rows of all the document's channels. In an RGB document with
// m_row 2, row 2 goes to rows 0 and 1 and harmlessly onto itself; a row beyond the document's
// channels is left alone.
void CFTChannelMixerDlg::PairsStored()
{
    // Monochrome: every output channel takes the same mix.
    auto& params = *static_cast<CChannelMixerParams*>(GetParams());
    if (!params.m_monochrome) return;
    for (int row = 0; row < Channels(); ++row) params.m_values[size_t(row)] = params.m_values[size_t(m_row)];
}

// Runs after the Monochrome check has changed. Switching it off leaves the rows equal, as nothing
// keeps the earlier mixes.
bool CFTChannelMixerDlg::CheckChanged(const FTCheck&)
{
    auto& params = *static_cast<CChannelMixerParams*>(GetParams());
    if (params.m_monochrome) {
        // The shown row has to be spread before m_row goes back to 0. In the other order,
        // switching on while Blue (row 2) is shown would spread the mix of Red and lose the one
        // the user sees.
        PairsStored();
        m_row = 0;
    }
    ShowParams();
    return true;
}

bool CFTChannelMixerDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // While monochrome is on, the list has a single entry, so the row can only become 0. An empty
    // selection keeps the current row, and the limit keeps it within the document's channels.
    if (LOWORD(DWORD(wParam)) == IDC_OUTPUT && HIWORD(DWORD(wParam)) == CBN_SELCHANGE) {
        // The row shown is the page's: choosing another commits nothing.
        if (const auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_OUTPUT)); list && list->GetCurSel() >= 0)
            m_row = std::min(list->GetCurSel(), Channels() - 1);
        ShowParams();
        return true;
    }
    return CFTPairsPage::OnCommand(wParam, lParam);
}

void CFTChannelMixerDlg::ShowExtras()
{
    const auto& params = *static_cast<const CChannelMixerParams*>(GetParams());
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_OUTPUT));
    if (!list) return;
    // The names follow the order of the rows, because the list index becomes m_row. They depend on
    // the monochrome flag, so the list is rebuilt on each refresh, unlike the one of Selective
    // Colour.
    std::vector<UINT> names;
    if (params.m_monochrome) names = {Fds::IDS_BLACK};
    else if (Channels() == 4) names = {Fds::IDS_CYAN, Fds::IDS_MAGENTA, Fds::IDS_YELLOW, Fds::IDS_BLACK};
    else names = {Fds::IDS_RED, Fds::IDS_GREEN, Fds::IDS_BLUE};
    // Without the reset, the names would be appended to the old ones. It also drops the selection,
    // which is why that is set again below.
    list->ResetContent();
    for (UINT name : names) list->AddString(SpText(name));
    list->SetCurSel(params.m_monochrome ? 0 : m_row);
}

// --- Lens Filter ---

CFTLensDlg::CFTLensDlg() : CFTPairsPage(kSpLensPage, std::make_unique<CLensFilterParams>()) {}

BOOL CFTLensDlg::OnInitDialog()
{
    // The well takes over the placeholder of the template. It is created before the base
    // initialisation, so that a ShowExtras reached from there already finds it; ShowExtras does
    // nothing while m_well is null.
    m_well = new CColourRect(this);
    SubclassDlgItem(IDC_COLOUR, *m_well);
    return CFTPairsPage::OnInitDialog();
}

bool CFTLensDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(DWORD(wParam)) != IDC_COLOUR || HIWORD(DWORD(wParam)) != EN_CHANGE)
        return CFTPairsPage::OnCommand(wParam, lParam);
    // A change reported while the page is loading comes from the parameters themselves; committing
    // it would record an edit nobody made. The message counts as handled either way.
    if (m_well && !IsLoading()) {
        static_cast<CLensFilterParams*>(GetParams())->m_colour = m_well->GetColour();
        CommitParams();
    }
    return true;
}

void CFTLensDlg::ShowExtras()
{
    if (m_well) m_well->SetColour(static_cast<const CLensFilterParams*>(GetParams())->m_colour);
}

// --- Gradient Map ---

CFTGradientMapDlg::CFTGradientMapDlg() : CFTPairsPage(kSpGradientMapPage, std::make_unique<CGradientMapParams>()) {}

BOOL CFTGradientMapDlg::OnInitDialog()
{
    // Set up ahead of the base initialisation for the same reason as the colour well of the Lens
    // Filter page.
    m_swatch = new CGradientRect(this);
    SubclassDlgItem(IDC_GRADIENT, *m_swatch);
    m_swatch->SetShowTransparency(false);
    return CFTPairsPage::OnInitDialog();
}

bool CFTGradientMapDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    auto& params = *static_cast<CGradientMapParams*>(GetParams());
    if (id == IDC_GRADIENT && code == EN_CHANGE) {
        // Only a change made outside loading is stored and committed, as with the colour well.
        if (m_swatch && !IsLoading()) {
            params.SetGradient(m_swatch->GetGradient());
            CommitParams();
        }
        return true;
    }
    // The base class handles the Reverse click first, because the next line reads m_reverse. Asked
    // earlier, the swatch would be given the direction from before the click.
    const bool handled = CFTPairsPage::OnCommand(wParam, lParam);
    if (id == IDC_REVERSE && code == BN_CLICKED && m_swatch) m_swatch->SetReversed(params.m_reverse);
    return handled;
}

void CFTGradientMapDlg::ShowExtras()
{
    if (!m_swatch) return;
    const auto& params = *static_cast<const CGradientMapParams*>(GetParams());
    // Parameters without a gradient hand over null, so GetGradient is not called on them.
    m_swatch->SetGradient(params.HasGradient() ? &params.GetGradient() : nullptr);
    m_swatch->SetReversed(params.m_reverse);
}

// --- Threshold ---

CFTThresholdDlg::CFTThresholdDlg() : CFTPairsPage(kSpThresholdPage, std::make_unique<CThresholdParams>()) {}

BOOL CFTThresholdDlg::OnInitDialog()
{
    // The graph is filled once below and not touched again, so a local pointer is enough.
    auto* graph = new OUIHistogramGraphWnd(this);
    SubclassDlgItem(IDC_HISTOGRAM, *graph);
    CFTPairsPage::OnInitDialog();
    std::array<int, 256> bins{};
    // Without a composite the bins stay zero, and the graph gets an empty histogram instead of
    // being left unset.
    if (const Kernel::CPtr<LockedBitmap> below = BuildCompositeBelow()) {
        // An RGB picture shows its three channels together, any other its first.
        const auto histograms = ColourHistograms(*below);
        // For example, counts of 5, 7 and 9 at level 100 make 21 in an RGB document, while any
        // other mode, or no document, takes the 5 alone.
        const bool rgb = GetDocument() && GetDocument()->GetColourMode() == ColourMode::RGB;
        for (size_t level = 0; level < bins.size(); ++level)
            bins[level] = rgb ? int(histograms[0][level] + histograms[1][level] + histograms[2][level])
                              : int(histograms[0][level]);
    }
    graph->SetHistogram(bins, 0x000000);
    return false;
}

// --- Templates and the factory ---

void InstallSimplePageTemplates()
{
    // The style of the captions, which carry the number 0xFFFF because no code looks them up. The
    // other controls leave the style out.
    const DWORD plain = WS_VISIBLE;
    CFTPairsPage::InstallTemplate(kSpBrightnessContrastPage);
    // Rectangles are left, top, right, bottom. The last argument is larger than the lowest bottom
    // edge of the added controls (16 against 12 here, 54 against 50 for Threshold); keep it so if
    // a control grows.
    CFTPairsPage::InstallTemplate(kSpChannelMixerPage,
        {{0xFFFF, DlgItemKind::Static, {4, 2, 60, 10}, "Output Channel:", plain},
         {CFTChannelMixerDlg::IDC_OUTPUT, DlgItemKind::DropDownList, {62, 0, 148, 12}, ""}},
        16);
    // The buttons stand in the order of IDC_RANGES, so the captions fix what m_range means: 0
    // Shadows, 1 Midtones, 2 Highlights.
    CFTPairsPage::InstallTemplate(kSpColourBalancePage,
        {{CFTColourBalanceDlg::IDC_RANGES[0], DlgItemKind::RadioButton, {4, 0, 50, 10}, "Shadows"},
         {CFTColourBalanceDlg::IDC_RANGES[1], DlgItemKind::RadioButton, {52, 0, 98, 10}, "Midtones"},
         {CFTColourBalanceDlg::IDC_RANGES[2], DlgItemKind::RadioButton, {100, 0, 148, 10}, "Highlights"}},
        14);
    CFTPairsPage::InstallTemplate(kSpBlackAndWhiteFilmPage);
    CFTPairsPage::InstallTemplate(kSpPosterizePage);
    CFTPairsPage::InstallTemplate(kSpThresholdPage,
                                  {{CFTThresholdDlg::IDC_HISTOGRAM, DlgItemKind::Placeholder, {4, 0, 148, 50}, ""}}, 54);
    // Two rows of controls: the list takes 0 to 12 and the buttons 16 to 26, hence 30.
    CFTPairsPage::InstallTemplate(kSpSelectiveColourPage,
        {{0xFFFF, DlgItemKind::Static, {4, 2, 40, 10}, "Colours:", plain},
         {CFTSelectiveColourDlg::IDC_COLOURS, DlgItemKind::DropDownList, {42, 0, 148, 12}, ""},
         {CFTSelectiveColourDlg::IDC_RELATIVE, DlgItemKind::RadioButton, {4, 16, 70, 26}, "Relative"},
         {CFTSelectiveColourDlg::IDC_ABSOLUTE, DlgItemKind::RadioButton, {72, 16, 148, 26}, "Absolute"}},
        30);
    CFTPairsPage::InstallTemplate(kSpLensPage,
        {{0xFFFF, DlgItemKind::Static, {4, 2, 40, 10}, "Colour:", plain},
         {CFTLensDlg::IDC_COLOUR, DlgItemKind::Placeholder, {42, 0, 72, 12}, ""}},
        16);
    CFTPairsPage::InstallTemplate(kSpGradientMapPage,
        {{0xFFFF, DlgItemKind::Static, {4, 3, 40, 11}, "Gradient:", plain},
         {CFTGradientMapDlg::IDC_GRADIENT, DlgItemKind::Placeholder, {42, 0, 148, 14}, ""}},
        18);
    CFTPairsPage::InstallTemplate(kSpColourizePage);
    CFTPairsPage::InstallTemplate(kSpVibrancePage);
    // The caption is the whole page, as the layout of Invert has neither pairs nor checks.
    CFTPairsPage::InstallTemplate(kSpInvertPage, {{0xFFFF, DlgItemKind::Static, {4, 0, 148, 10}, "Negative Image", plain}},
                                  12);
}

// The classes with controls of their own create their parameters in the constructor; the others
// are a plain CFTPairsPage given its Layout and new parameters. The two must belong together,
// since the accessors in the tables cast without a check. Adding a kind takes a Layout, a template
// above and a case here.
std::unique_ptr<CFTFilterDlg> CreateSimplePage(int filterType)
{
    switch (filterType) {
    case FilterType::BrightnessContrast:
        return std::make_unique<CFTPairsPage>(kSpBrightnessContrastPage, std::make_unique<CBrightnessContrastParams>());
    case FilterType::ChannelMixer: return std::make_unique<CFTChannelMixerDlg>();
    case FilterType::ColourBalance: return std::make_unique<CFTColourBalanceDlg>();
    case FilterType::BlackAndWhiteFilm:
        return std::make_unique<CFTPairsPage>(kSpBlackAndWhiteFilmPage, std::make_unique<CBlackAndWhiteFilmParams>());
    case FilterType::Posterize:
        return std::make_unique<CFTPairsPage>(kSpPosterizePage, std::make_unique<CPosterizeParams>());
    case FilterType::Threshold: return std::make_unique<CFTThresholdDlg>();
    case FilterType::SelectiveColour: return std::make_unique<CFTSelectiveColourDlg>();
    case FilterType::LensFilter: return std::make_unique<CFTLensDlg>();
    case FilterType::GradientMap: return std::make_unique<CFTGradientMapDlg>();
    case FilterType::Colourize:
        return std::make_unique<CFTPairsPage>(kSpColourizePage, std::make_unique<ColourizeParams>());
    case FilterType::Vibrance:
        return std::make_unique<CFTPairsPage>(kSpVibrancePage, std::make_unique<VibranceParams>());
    case FilterType::Invert: return std::make_unique<CFTPairsPage>(kSpInvertPage, std::make_unique<CInvertParams>());
    // Kinds with a page of another sort, such as Levels, end here as well, so the caller has to
    // expect null.
    default: return nullptr;
    }
}
