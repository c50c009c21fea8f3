/*
 * Holds the program's preference values in one shared object and moves them between memory and the
 * user registry. LoadAll and SaveAll walk a list of configurable objects, of which this one is the
 * first, and each object reads or writes its own section; the save policy of an entry and two
 * saved flags decide whether it is written. Reading and writing go through a small helper that
 * copes with a missing registry. Some display switches are answered by the active view when it has
 * a value and by the stored preference otherwise. Colours are kept in two pairs, chosen by the
 * edit target.
 */
#include "src/dialogs/preferences/Preferences.h"

#include "platform/common/OCAppRegistry.h"
#include "src/app/settings/PreferenceSettings.h"

IMPLEMENT_DYNAMIC(CPreferences, CObject)

namespace {

// The document's edit targets as the colours see them (the preferences sit below the document,
// so they cannot ask it): -1 the layer's pixels, -2 to -5 the mask-like targets.
constexpr int kLayerPixelsTarget = -1;
// Both ends are included: -2 and -5 are mask targets, while -1, -6, 0 and positive numbers are
// not.
constexpr bool IsMaskTarget(int editTarget) { return editTarget >= -5 && editTarget <= -2; }

// Gives null while there is no application registry, which SectionValues accepts, so callers need
// no check of their own.
OCRegistry* UserRegistry()
{
    OCAppRegistry* app = OCAppRegistry::Instance();
    return app ? app->GetRegistry(OCAppRegistry::kUser) : nullptr;
}

// Reads and writes values of one section of the user registry; without a registry, reads give
// the defaults and writes do nothing.
class SectionValues {
public:
    explicit SectionValues(std::string_view section) : SectionValues(UserRegistry(), section) {}
    // Taking the registry as an argument lets ReadValues pass null on purpose and get pure
    // defaults even when a user registry exists.
    SectionValues(OCRegistry* registry, std::string_view section) : m_registry(registry), m_section(section) {}

    template <class Setting>
    auto Read(const Setting& setting) const
    {
        return ReadSetting(m_registry, m_section, setting);
    }
    // Colours are stored as signed integers and held as unsigned ones. The casts on reading and on
    // writing keep the same 32 bits.
    COLORREF ReadColour(const IntSetting& setting) const { return COLORREF(Read(setting)); }
    template <class Setting, class Value>
    void Write(const Setting& setting, const Value& value)
    {
        WriteSetting(m_registry, m_section, setting, value); // a failed write is ignored
    }

private:
    OCRegistry* m_registry;
    // A copy, not a view: LoadAll and SaveAll pass the temporary string returned by GetDefaultKey,
    // which is gone once the constructor call ends.
    std::string m_section;
};

} // namespace

CPreferences::CPreferences()
{
    // Until the first load every value is its default, so readers before start-up's load (and
    // programs that never load) see sound values.
    ReadValues(nullptr, GetDefaultKey());
    // Puts this object at the head of the list, so LoadAll and SaveAll handle it like the others
    // and before them. Its values are written only while the save-preferences flag is on.
    AddConfigurable(this, kSaveWithPreferences);
}

CPreferences::~CPreferences() = default;

void CPreferences::AddConfigurable(OCConfigurable* configurable, int savePolicy)
{
    // A null pointer is ignored, but a repeated one is not noticed: an object added twice is
    // loaded and saved twice. The list keeps the bare pointer, so the object must outlive every
    // later LoadAll and SaveAll.
    if (configurable) m_configurables.push_back({configurable, savePolicy});
}

void CPreferences::LoadAll()
{
    // The list must not grow during this loop, since adding an entry can move the vector's
    // storage. A configurable object must therefore not register another one while it loads, and
    // the same holds for the loop in SaveAll.
    for (const ConfigurableEntry& entry : m_configurables) entry.configurable->LoadDefaultConfiguration();
    const SectionValues values(GetDefaultKey());
    // The two flags and the pressure setting are read here and not in ReadValues, so loading a
    // section through LoadConfiguration alone leaves them as they are.
    m_saveFlags[kSaveWithSaveOnExit] = values.Read(kSaveOnExit);
    m_saveFlags[kSaveWithPreferences] = values.Read(kSavePreferences);
    m_pressureInput = values.Read(kPressureInput);
}

void CPreferences::SaveAll()
{
    for (const ConfigurableEntry& entry : m_configurables) {
        // The policy doubles as the index into the flags, so it is compared with the two known
        // values before it is used. An entry with some other policy is never saved, unless it is
        // the one that saves always.
        const bool allowed = entry.savePolicy == kSaveAlways ||
                             ((entry.savePolicy == kSaveWithPreferences || entry.savePolicy == kSaveWithSaveOnExit) &&
                              m_saveFlags[entry.savePolicy]);
        if (allowed) entry.configurable->SaveDefaultConfiguration();
    }
    SectionValues values(GetDefaultKey());
    // Written whatever the flags say. If saving preferences is switched off, the loop skips this
    // object's own values, yet the switch itself must reach the registry, or the next LoadAll
    // would read the old setting and turn saving on again.
    values.Write(kSaveOnExit, m_saveFlags[kSaveWithSaveOnExit]);
    values.Write(kSavePreferences, m_saveFlags[kSaveWithPreferences]);
}

std::string CPreferences::GetDefaultKey() const
{
    return kSectionPreferences.Text();
}

void CPreferences::LoadConfiguration(std::string_view section)
{
    ReadValues(UserRegistry(), section);
}

// Fills the members from one section, or with the defaults when the registry is null. The
// constructor uses the second way and LoadConfiguration the first, so a member added here gets its
// start value and its stored value from the same line. SaveConfiguration needs the matching write.
void CPreferences::ReadValues(OCRegistry* registry, std::string_view section)
{
    const SectionValues values(registry, section);
    m_showRulers = values.Read(kShowRulers);
    m_showGrid = values.Read(kShowGrid);
    m_showPixelGrid = values.Read(kShowPixelGrid);
    m_pixelGridColour = values.ReadColour(kPixelGridColour);
    m_pixelGridOpacity = values.Read(kPixelGridOpacity);
    m_units = values.Read(kUnits);
    m_foreColour = values.ReadColour(kForeColour);
    m_backColour = values.ReadColour(kBackColour);
    m_colourMode = values.Read(kColourMode);
    m_maskForeColour = values.ReadColour(kMaskForegroundColour);
    m_maskBackColour = values.ReadColour(kMaskBackgroundColour);
    m_tabItemHeights[kLayersTab] = values.Read(kLayerTabItemHeight);
    m_tabItemHeights[kChannelsTab] = values.Read(kChannelsTabItemHeight);
    m_tabItemHeights[kPathsTab] = values.Read(kPathsTabItemHeight);
    m_tabItemHeights[kSwatchesTab] = values.Read(kSwatchesTabItemHeight);
    m_tabItemHeights[kStylesTab] = values.Read(kStylesTabItemHeight);
    m_tabItemHeights[kDocumentsTab] = values.Read(kDocumentsTabItemHeight);
    m_printZoom = values.Read(kPrintZoom);
    // One stored number serves both directions: a stored 10 becomes an overlap of 10 by 10.
    // SaveConfiguration writes back the width alone, so the two sides have to stay equal to
    // survive a save.
    const int overlap = values.Read(kPrintTileOverlap);
    m_printTileOverlap = CSize(overlap, overlap);
    m_printToFit = values.Read(kPrintToFit);
    m_printFileInfo = values.Read(kPrintFileInfo);
    m_printCropMarks = values.Read(kPrintCropMarks);
    m_printTile = values.Read(kPrintTile);
    m_screen = values.Read(kScreen);
    m_startupWizard = values.Read(kStartupWizard);
    m_showFilePreview = values.Read(kShowFilePreview);
    m_imageWidth = values.Read(kImageWidth);
    m_imageHeight = values.Read(kImageHeight);
    m_imageUnits = values.Read(kImageUnits);
    m_imageBackground = values.Read(kImageBackground);
    m_imageResolution = values.Read(kImageResolution);
    m_resolutionUnits = values.Read(kResolutionUnits);
    m_imageColourMode = values.Read(kImageColourMode);
    m_imageBitsPerChannel = values.Read(kImageBitsPerChannel);
    m_newImagePresetCategory = values.Read(kNewImagePresetCategory);
    m_newImagePresetItem = values.Read(kNewImagePresetItem);
    m_undoEnabled = values.Read(kUndoEnabled);
    m_undoSteps = values.Read(kUndoSteps);
    m_checkerSize = values.Read(kCheckerSize);
    m_checkerColour1 = values.ReadColour(kCheckerColour1);
    m_checkerColour2 = values.ReadColour(kCheckerColour2);
    // Spacings are stored as doubles and held as floats, so a value such as 0.1 comes back from a
    // save as the nearest float, slightly off. Compare spacings with a tolerance.
    m_snapgridSpacingX = float(values.Read(kSnapgridSpacingX));
    m_snapgridSpacingY = float(values.Read(kSnapgridSpacingY));
    m_snapgridSubdivisionsX = values.Read(kSnapgridSubdivisionsX);
    m_snapgridSubdivisionsY = values.Read(kSnapgridSubdivisionsY);
    m_snapgridColour = values.ReadColour(kSnapgridColour);
    m_snapping = values.Read(kSnapping);
    m_snapToGrid = values.Read(kSnapToGrid);
    m_snapToGuides = values.Read(kSnapToGuides);
    m_snapToDocument = values.Read(kSnapToDocument);
    m_expandFullBar = values.Read(kExpandFullBar);
    m_flyoutStyle = values.Read(kFlyoutStyle);
    m_mruFiles = values.Read(kMRUFiles);
    m_layerEffectsAutoPreview = values.Read(kLayerEffectsAutoPreview);
    m_brushCursorStyle = values.Read(kBrushCursorStyle);
    m_paintToSelectMode = values.Read(kPaintToSelectMode);
    m_paintToSelectOpacity = values.Read(kPaintToSelectOpacity);
    m_paintToSelectColour = values.ReadColour(kPaintToSelectColour);
    m_printLayoutPageUnits = values.Read(kPrintLayoutPageUnits);
    m_mipUnits = values.Read(kMIPUnits);
    m_mipSnapGridSpacingX = float(values.Read(kMIPSnapGridSpacingX));
    m_mipSnapGridSpacingY = float(values.Read(kMIPSnapGridSpacingY));
    m_mipShowGrid = values.Read(kMIPShowGrid);
    m_printResolution = values.Read(kPrintResolution);
    m_mipSnapGridColour = values.ReadColour(kMIPSnapGridColour);
    m_addLayerToEachNewFrame = values.Read(kAddLayerToEachNewFrame);
    m_showHistogramStatistics = values.Read(kShowHistogramStatistics);
    m_showHistogramChannelsInColour = values.Read(kShowHistogramChannelsInColour);
    m_showChannelsInColour = values.Read(kShowChannelsInColour);
    m_batchResampleMethod = values.Read(kBatchResampleMethod);
    m_autoAdjust.method = values.Read(kAutoAdjustMethod);
    m_autoAdjust.clipMin = values.Read(kAutoAdjustClipMin);
    m_autoAdjust.clipMax = values.Read(kAutoAdjustClipMax);
    // Capture settings have no stored values, so each load puts them back to their fixed start
    // values, and a change made to them lasts only until the next load.
    ResetCaptureSettings();
}

void CPreferences::SaveConfiguration(std::string_view section)
{
    SectionValues values(section);
    // These three go through the getters, so the switches of the active view are what gets saved.
    // With rulers on in that view and m_showRulers false, true is written, and the member itself
    // stays false until the next load.
    values.Write(kShowRulers, GetShowRulers());
    values.Write(kShowGrid, GetShowGrid());
    values.Write(kShowPixelGrid, GetShowPixelGrid());
    values.Write(kPixelGridColour, int(m_pixelGridColour));
    values.Write(kPixelGridOpacity, m_pixelGridOpacity);
    values.Write(kUnits, m_units);
    values.Write(kForeColour, int(m_foreColour));
    values.Write(kBackColour, int(m_backColour));
    values.Write(kColourMode, m_colourMode);
    values.Write(kMaskForegroundColour, int(m_maskForeColour));
    values.Write(kMaskBackgroundColour, int(m_maskBackColour));
    values.Write(kLayerTabItemHeight, m_tabItemHeights[kLayersTab]);
    values.Write(kChannelsTabItemHeight, m_tabItemHeights[kChannelsTab]);
    values.Write(kPathsTabItemHeight, m_tabItemHeights[kPathsTab]);
    values.Write(kSwatchesTabItemHeight, m_tabItemHeights[kSwatchesTab]);
    values.Write(kStylesTabItemHeight, m_tabItemHeights[kStylesTab]);
    values.Write(kDocumentsTabItemHeight, m_tabItemHeights[kDocumentsTab]);
    values.Write(kPrintZoom, m_printZoom);
    values.Write(kPrintTileOverlap, int(m_printTileOverlap.cx));
    values.Write(kPrintToFit, m_printToFit);
    values.Write(kPrintFileInfo, m_printFileInfo);
    values.Write(kPrintCropMarks, m_printCropMarks);
    values.Write(kPrintTile, m_printTile);
    values.Write(kScreen, m_screen);
    values.Write(kStartupWizard, m_startupWizard);
    values.Write(kShowFilePreview, m_showFilePreview);
    values.Write(kImageWidth, m_imageWidth);
    values.Write(kImageHeight, m_imageHeight);
    values.Write(kImageUnits, m_imageUnits);
    values.Write(kImageBackground, m_imageBackground);
    values.Write(kImageResolution, m_imageResolution);
    values.Write(kResolutionUnits, m_resolutionUnits);
    values.Write(kImageColourMode, m_imageColourMode);
    values.Write(kImageBitsPerChannel, m_imageBitsPerChannel);
    values.Write(kNewImagePresetCategory, m_newImagePresetCategory);
    values.Write(kNewImagePresetItem, m_newImagePresetItem);
    values.Write(kUndoEnabled, m_undoEnabled);
    values.Write(kUndoSteps, m_undoSteps);
    values.Write(kCheckerSize, m_checkerSize);
    values.Write(kCheckerColour1, int(m_checkerColour1));
    values.Write(kCheckerColour2, int(m_checkerColour2));
    values.Write(kExpandFullBar, m_expandFullBar);
    values.Write(kFlyoutStyle, m_flyoutStyle);
    values.Write(kMRUFiles, m_mruFiles);
    // Widened back to double because the setting is read as one.
    values.Write(kSnapgridSpacingX, double(m_snapgridSpacingX));
    values.Write(kSnapgridSpacingY, double(m_snapgridSpacingY));
    values.Write(kSnapgridSubdivisionsX, m_snapgridSubdivisionsX);
    values.Write(kSnapgridSubdivisionsY, m_snapgridSubdivisionsY);
    values.Write(kSnapgridColour, int(m_snapgridColour));
    values.Write(kSnapping, m_snapping);
    values.Write(kSnapToGrid, m_snapToGrid);
    values.Write(kSnapToGuides, m_snapToGuides);
    values.Write(kSnapToDocument, m_snapToDocument);
    values.Write(kLayerEffectsAutoPreview, m_layerEffectsAutoPreview);
    values.Write(kBrushCursorStyle, m_brushCursorStyle);
    values.Write(kPaintToSelectMode, m_paintToSelectMode);
    values.Write(kPaintToSelectOpacity, m_paintToSelectOpacity);
    values.Write(kPaintToSelectColour, int(m_paintToSelectColour));
    values.Write(kPrintLayoutPageUnits, m_printLayoutPageUnits);
    values.Write(kMIPUnits, m_mipUnits);
    values.Write(kMIPSnapGridSpacingX, double(m_mipSnapGridSpacingX));
    values.Write(kMIPSnapGridSpacingY, double(m_mipSnapGridSpacingY));
    values.Write(kMIPShowGrid, m_mipShowGrid);
    values.Write(kPrintResolution, m_printResolution);
    values.Write(kMIPSnapGridColour, int(m_mipSnapGridColour));
    values.Write(kAddLayerToEachNewFrame, m_addLayerToEachNewFrame);
    values.Write(kShowHistogramStatistics, m_showHistogramStatistics);
    values.Write(kShowHistogramChannelsInColour, m_showHistogramChannelsInColour);
    values.Write(kShowChannelsInColour, m_showChannelsInColour);
    values.Write(kBatchResampleMethod, m_batchResampleMethod);
    values.Write(kAutoAdjustMethod, m_autoAdjust.method);
    values.Write(kAutoAdjustClipMin, m_autoAdjust.clipMin);
    values.Write(kAutoAdjustClipMax, m_autoAdjust.clipMax);
}

void CPreferences::ResetCaptureSettings()
{
    m_captureMode = 0;
    m_captureHotKey = kDefaultCaptureHotKey;
    m_captureDelay = kDefaultCaptureDelay;
    m_captureDelayOn = false;
    m_captureIncludesCursor = false;
}

// The stored value answers in two cases: when there is no active view, and when the view gives an
// empty optional for this switch. A view's false is a real answer and wins over a stored true.
bool CPreferences::ViewSwitchOr(ViewDisplaySwitch which, bool stored) const
{
    return m_activeView ? m_activeView->GetActiveViewSwitch(which).value_or(stored) : stored;
}

bool CPreferences::GetShowRulers() const { return ViewSwitchOr(ViewDisplaySwitch::Rulers, m_showRulers); }
bool CPreferences::GetShowGrid() const { return ViewSwitchOr(ViewDisplaySwitch::Grid, m_showGrid); }
bool CPreferences::GetShowPixelGrid() const { return ViewSwitchOr(ViewDisplaySwitch::PixelGrid, m_showPixelGrid); }
bool CPreferences::GetSnapping() const { return ViewSwitchOr(ViewDisplaySwitch::Snapping, m_snapping); }
bool CPreferences::GetSnapToGrid() const { return ViewSwitchOr(ViewDisplaySwitch::SnapToGrid, m_snapToGrid); }
bool CPreferences::GetSnapToGuides() const { return ViewSwitchOr(ViewDisplaySwitch::SnapToGuides, m_snapToGuides); }
bool CPreferences::GetSnapToDocument() const
{
    return ViewSwitchOr(ViewDisplaySwitch::SnapToDocument, m_snapToDocument);
}

// Every target outside the mask range reads the layer colour, so 0 gives the same colour as -1.
// Setting is stricter than reading.
COLORREF CPreferences::GetForeColour(int editTarget) const
{
    return IsMaskTarget(editTarget) ? m_maskForeColour : m_foreColour;
}

COLORREF CPreferences::GetBackColour(int editTarget) const
{
    return IsMaskTarget(editTarget) ? m_maskBackColour : m_backColour;
}

void CPreferences::SetForeColour(COLORREF colour, int editTarget)
{
    // Only -1 changes the layer colour and only -2 to -5 change the mask colour. With another
    // target, such as 0, the call does nothing, although GetForeColour would answer for that
    // target with the layer colour.
    if (IsMaskTarget(editTarget)) m_maskForeColour = colour;
    else if (editTarget == kLayerPixelsTarget) m_foreColour = colour;
}

void CPreferences::SetBackColour(COLORREF colour, int editTarget)
{
    if (IsMaskTarget(editTarget)) m_maskBackColour = colour;
    else if (editTarget == kLayerPixelsTarget) m_backColour = colour;
}

CPreferences& GetPreferences()
{
    // Created on the first call, with defaults only. Stored values arrive when LoadAll or
    // LoadConfiguration is called.
    static CPreferences preferences;
    return preferences;
}
