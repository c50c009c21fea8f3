/*
 * Fills the settings record of a photo-workspace session, in one of two variants. Each preset
 * calls SetHostValues for what it shares with the other, then writes its own switches, texts and
 * starting palette. Display texts are looked up by id in the CorvanePresetStrings module, while
 * the settings names are literals.
 */
#include "src/commands/corvane/CorvanePresets.h"

#include "src/corvane/engine/ClanIds.h"
#include "src/settings/Preferences.h"

#include "platform/common/ResString.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/bars/XTPMDIFrameWnd.h"
#include "platform/ui/bars/XTPPaintManager.h"
#include "src/commands/corvane/CorvanePresetStrings.h"

using OndixCorvane::UISettings;

namespace {

// These ids must match the entries of the table in CorvanePresetStrings, which is where the texts
// are looked up.
constexpr UINT IDS_FILTER_GALLERY_TITLE = 1653;
constexpr UINT IDS_QUENVEL_PROFILE_FILTER = 1786;
constexpr UINT IDS_QUENVEL_PROFILE_EXTENSION = 1787;

// All three bytes are equal, so the order of red and blue in a COLORREF makes no difference.
constexpr COLORREF kSessionGrey = 0x9F9F9F;
constexpr int kLayerEditTarget = -1;

// What both sessions take from the host: the command-bar theme of the main window (kept
// when there is none), the preference for the docking area, the layer colours, the grey
// behind the picture and the palette's cell style.
void SetHostValues(UISettings& settings)
{
    // The cast gives null both without a main window and for a window of another type;
    // m_nBarOption then keeps its value.
    if (const auto* frame = dynamic_cast<const CXTPMDIFrameWnd*>(AfxGetMainWnd())) {
        if (const CXTPCommandBars* bars = frame->GetCommandBars())
            settings.m_nBarOption = bars->GetPaintManager()->GetCurrentTheme();
    }
    const CPreferences& preferences = GetPreferences();
    settings.m_nFarmOption = preferences.GetExpandFullBar() ? 1 : 0;
    settings.m_clrForeground = preferences.GetForeColour(kLayerEditTarget);
    settings.m_clrBackground = preferences.GetBackColour(kLayerEditTarget);
    settings.m_clrViewBack = kSessionGrey;
    settings.m_clrHistogram = kSessionGrey;
    settings.m_nPaletteStyle = 2;
}

} // namespace

// The fields written here and in the gallery preset differ: m_bSaveDisabled and m_nPaletteRows,
// for example, are set only here. A record filled by one preset and then by the other would keep
// such values, so each session needs a fresh record.
void SetQuenvelUISettings(UISettings& settings)
{
    SetHostValues(settings);
    settings.m_nHelpId = 75;
    settings.m_bCrop = true;
    settings.m_bSpot = true;
    settings.m_bRedEye = true;
    settings.m_bHistogramPanel = true;
    settings.m_bDeleteButton = false;
    settings.m_bMaskButton = false;
    settings.m_bDragPanels = false;
    settings.m_bPalettes = true;
    settings.m_bGalleryLayout = false;
    settings.m_bQuickAddButton = false;
    settings.m_bLockButton = false;
    settings.m_bFavouriteButton = true;
    settings.m_bFlyingIcons = false;
    settings.m_bMediaList = false;
    settings.m_nPaletteRows = 1;
    settings.m_bReplaceProfile = true;
    settings.m_bSaveDisabled = true;
    settings.m_bMaskGroups = true;
    settings.m_bImageCache = true;
    settings.m_bSerialRender = true;
    settings.m_strTitle = OCResString(IDS_QUENVEL, CorvanePresetStrings::Module()).str();
    settings.m_strRegistrySection = "Quenvel";
    settings.m_strSettingsName = "Quenvel";
    // The filter pairs a description with a pattern, separated by bars and closed by two. Its
    // pattern *.qzl and the extension .qzl below are separate table entries and must be changed
    // together.
    settings.m_strProfileFilter = OCResString(IDS_QUENVEL_PROFILE_FILTER, CorvanePresetStrings::Module()).str();
    settings.m_strProfileExt = OCResString(IDS_QUENVEL_PROFILE_EXTENSION, CorvanePresetStrings::Module()).str();
    settings.SetPalette(OndixCorvane::kFavouritesClan);
}

// Turns off the tools and palettes and turns on the gallery layout. m_bHistogramButton,
// m_bAddTemporary and m_bKeepImageParams are among the fields that only this preset sets.
void SetFilterGalleryUISettings(UISettings& settings)
{
    SetHostValues(settings);
    settings.m_nHelpId = 130;
    settings.m_bCrop = false;
    settings.m_bSpot = false;
    settings.m_bRedEye = false;
    settings.m_bHistogramButton = false;
    settings.m_bHistogramPanel = false;
    settings.m_bMaskButton = false;
    settings.m_bPalettes = false;
    settings.m_bGalleryLayout = true;
    settings.m_bQuickAddButton = false;
    settings.m_bLockButton = false;
    settings.m_bFavouriteButton = false;
    settings.m_bFlyingIcons = false;
    settings.m_bMediaList = false;
    settings.m_bAddTemporary = false;
    settings.m_bAddReplaceDialog = true;
    settings.m_bColourFormatTest = false;
    settings.m_bKeepImageParams = true;
    // The title comes from id 1653; IDS_FILTER_GALLERY in the header is 1246, a separate entry
    // with the same text, so a new wording has to go into both.
    settings.m_strTitle = OCResString(IDS_FILTER_GALLERY_TITLE, CorvanePresetStrings::Module()).str();
    settings.m_strRegistrySection.clear();
    settings.m_strSettingsName = "Filter Gallery";
    settings.SetPalette(OndixCorvane::kGalleryEffectsClan);
}
