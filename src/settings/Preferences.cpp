/*
 * Keeps the program's preferences in one object and runs loading and saving for every registered
 * settings object, itself included. LoadAll loads each registered object and then the save
 * switches; SaveAll uses those switches and each object's policy to decide which ones to write.
 * The preferences' own values pass through one schema that ties each member or accessor pair to
 * its registry setting, so reset, load and save follow the same list. Display switches are
 * answered by the active view where it holds a state, and otherwise by the stored value.
 */
#include "src/settings/Preferences.h"

#include "platform/common/OCAppRegistry.h"
#include "src/settings/PreferenceSettings.h"
#include "src/settings/SettingSchema.h"

IMPLEMENT_DYNAMIC(CPreferences, CObject)

namespace {

// The document's edit targets as the colours see them (the preferences sit below the document,
// so they cannot ask it): -1 the layer's pixels, -2 to -5 the mask-like targets.
constexpr int kLayerPixelsTarget = -1;
// Both ends count, so -5, -4, -3 and -2 are masks, while -1, 0 and -6 are not.
constexpr bool IsMaskTarget(int editTarget) { return editTarget >= -5 && editTarget <= -2; }

// Reads and writes values of one section of the user registry; without a registry, reads give
// the defaults and writes do nothing.
class SectionValues {
public:
    // The registry is looked up once, when the object is made, so such an object should live no
    // longer than one load or save.
    explicit SectionValues(std::string_view section) : m_registry(OCAppRegistry::UserRegistry()), m_section(section) {}

    // The return type follows the setting, so a BoolSetting can go straight into a flag without a
    // cast.
    template <class Setting>
    auto Read(const Setting& setting) const
    {
        return ReadSetting(m_registry, m_section, setting);
    }
    template <class Setting, class Value>
    void Write(const Setting& setting, const Value& value)
    {
        WriteSetting(m_registry, m_section, setting, value); // a failed write is ignored
    }

private:
    // Not owned, and null when there is no user registry.
    OCRegistry* m_registry;
    // A copy and not a view: LoadAll and SaveAll pass the temporary string from GetDefaultKey,
    // which is gone after the constructor's statement.
    std::string m_section;
};

} // namespace

CPreferences::CPreferences()
{
    // Until the first load every value is its default, so readers before start-up's load (and
    // programs that never load) see sound values.
    Settings().Params().Reset(*this);
    // Registering itself first puts this object at the head of the list, so its values are loaded
    // before those of objects added later.
    AddConfigurable(this, kSaveWithPreferences);
}

CPreferences::~CPreferences() = default;

// The pointer is kept but not owned, so the object has to be removed before it is destroyed. Null
// is ignored; an object added twice is loaded and saved twice.
void CPreferences::AddConfigurable(OCConfigurable* configurable, int savePolicy)
{
    if (configurable) m_configurables.push_back({configurable, savePolicy});
}

// Drops every entry for the object, and does nothing for one that was never added.
void CPreferences::RemoveConfigurable(const OCConfigurable* configurable)
{
    std::erase_if(m_configurables, [configurable](const ConfigurableEntry& entry) { return entry.configurable == configurable; });
}

void CPreferences::LoadAll()
{
    // The loop runs over the live vector, so an object must not add or remove configurables while
    // it loads; that would invalidate the iteration. The same holds for SaveAll.
    for (const ConfigurableEntry& entry : m_configurables) entry.configurable->LoadDefaultConfiguration();
    const SectionValues values(GetDefaultKey());
    // The flags are indexed by policy number, so SaveAll can look an entry's policy up directly.
    m_saveFlags[kSaveWithSaveOnExit] = values.Read(kSaveOnExit);
    m_saveFlags[kSaveWithPreferences] = values.Read(kSavePreferences);
    m_pressureInput = values.Read(kPressureInput);
}

void CPreferences::SaveAll()
{
    for (const ConfigurableEntry& entry : m_configurables) {
        // The policy is compared with the two flagged ones before it is used as an index, so an
        // unknown policy reads nothing outside the flags and simply is not saved.
        const bool allowed = entry.savePolicy == kSaveAlways ||
                             ((entry.savePolicy == kSaveWithPreferences || entry.savePolicy == kSaveWithSaveOnExit) &&
                              m_saveFlags[entry.savePolicy]);
        if (allowed) entry.configurable->SaveDefaultConfiguration();
    }
    // Written whatever the flags say. If switching saving off also kept the switch itself from
    // being stored, the next LoadAll would read the old value and saving would be on again.
    SectionValues values(GetDefaultKey());
    values.Write(kSaveOnExit, m_saveFlags[kSaveWithSaveOnExit]);
    values.Write(kSavePreferences, m_saveFlags[kSaveWithPreferences]);
}

// The section of the save flags. LoadConfiguration and SaveConfiguration take theirs as an
// argument instead.
std::string CPreferences::GetDefaultKey() const
{
    return kSectionPreferences.Text();
}

// Built once, on first use, and shared by the constructor's reset, the load and the save, so a
// field added here takes part in all three. Most entries name a member. Accessor pairs serve where
// reading or setting does more than that, and lambdas reach values inside another member, such as
// the tile overlap, where a stored 12 becomes the size 12 by 12.
const CSettingSchema<CPreferences>& CPreferences::Settings()
{
    using P = CPreferences;
    // The view switches that the active view may override are saved as it shows them.
    static const CSettingSchema<CPreferences> settings{
        SettingField<&P::GetShowRulers, &P::SetShowRulers>(kShowRulers),
        SettingField<&P::GetShowGrid, &P::SetShowGrid>(kShowGrid),
        SettingField<&P::GetShowPixelGrid, &P::SetShowPixelGrid>(kShowPixelGrid),
        SettingField<&P::m_pixelGridColour>(kPixelGridColour),
        SettingField<&P::m_pixelGridOpacity>(kPixelGridOpacity),
        SettingField<&P::m_units>(kUnits),
        SettingField<&P::m_foreColour>(kForeColour),
        SettingField<&P::m_backColour>(kBackColour),
        SettingField<&P::m_colourMode>(kColourMode),
        SettingField<&P::m_maskForeColour>(kMaskForegroundColour),
        SettingField<&P::m_maskBackColour>(kMaskBackgroundColour),
        SettingField<&P::GetLayerTabItemHeight, &P::SetLayerTabItemHeight>(kLayerTabItemHeight),
        SettingField<&P::GetChannelsTabItemHeight, &P::SetChannelsTabItemHeight>(kChannelsTabItemHeight),
        SettingField<&P::GetPathsTabItemHeight, &P::SetPathsTabItemHeight>(kPathsTabItemHeight),
        SettingField<&P::GetSwatchesTabItemHeight, &P::SetSwatchesTabItemHeight>(kSwatchesTabItemHeight),
        SettingField<&P::GetStylesTabItemHeight, &P::SetStylesTabItemHeight>(kStylesTabItemHeight),
        SettingField<&P::GetDocumentsTabItemHeight, &P::SetDocumentsTabItemHeight>(kDocumentsTabItemHeight),
        SettingField<&P::m_printZoom>(kPrintZoom),
        // One value for both directions of the overlap.
        SettingField<P>(
            kPrintTileOverlap, [](const P& p) { return int(p.m_printTileOverlap.cx); },
            [](P& p, const int& overlap) { p.m_printTileOverlap = CSize(overlap, overlap); }),
        SettingField<&P::m_printToFit>(kPrintToFit),
        SettingField<&P::m_printFileInfo>(kPrintFileInfo),
        SettingField<&P::m_printCropMarks>(kPrintCropMarks),
        SettingField<&P::m_printTile>(kPrintTile),
        SettingField<&P::m_screen>(kScreen),
        SettingField<&P::m_startupWizard>(kStartupWizard),
        SettingField<&P::m_showFilePreview>(kShowFilePreview),
        SettingField<&P::m_imageWidth>(kImageWidth),
        SettingField<&P::m_imageHeight>(kImageHeight),
        SettingField<&P::m_imageUnits>(kImageUnits),
        SettingField<&P::m_imageBackground>(kImageBackground),
        SettingField<&P::m_imageResolution>(kImageResolution),
        SettingField<&P::m_resolutionUnits>(kResolutionUnits),
        SettingField<&P::m_imageColourMode>(kImageColourMode),
        SettingField<&P::m_imageBitsPerChannel>(kImageBitsPerChannel),
        SettingField<&P::m_newImagePresetCategory>(kNewImagePresetCategory),
        SettingField<&P::m_newImagePresetItem>(kNewImagePresetItem),
        SettingField<&P::m_undoEnabled>(kUndoEnabled),
        SettingField<&P::m_undoSteps>(kUndoSteps),
        SettingField<&P::m_checkerSize>(kCheckerSize),
        SettingField<&P::m_checkerColour1>(kCheckerColour1),
        SettingField<&P::m_checkerColour2>(kCheckerColour2),
        SettingField<&P::m_snapgridSpacingX>(kSnapgridSpacingX),
        SettingField<&P::m_snapgridSpacingY>(kSnapgridSpacingY),
        SettingField<&P::m_snapgridSubdivisionsX>(kSnapgridSubdivisionsX),
        SettingField<&P::m_snapgridSubdivisionsY>(kSnapgridSubdivisionsY),
        SettingField<&P::m_snapgridColour>(kSnapgridColour),
        SettingField<&P::m_snapping>(kSnapping),
        SettingField<&P::m_snapToGrid>(kSnapToGrid),
        SettingField<&P::m_snapToGuides>(kSnapToGuides),
        SettingField<&P::m_snapToDocument>(kSnapToDocument),
        SettingField<&P::m_expandFullBar>(kExpandFullBar),
        SettingField<&P::m_flyoutStyle>(kFlyoutStyle),
        SettingField<&P::m_mruFiles>(kMRUFiles),
        SettingField<&P::m_layerEffectsAutoPreview>(kLayerEffectsAutoPreview),
        SettingField<&P::m_brushCursorStyle>(kBrushCursorStyle),
        SettingField<&P::m_paintToSelectMode>(kPaintToSelectMode),
        SettingField<&P::m_paintToSelectOpacity>(kPaintToSelectOpacity),
        SettingField<&P::m_paintToSelectColour>(kPaintToSelectColour),
        SettingField<&P::m_printLayoutPageUnits>(kPrintLayoutPageUnits),
        SettingField<&P::m_mipUnits>(kMIPUnits),
        SettingField<&P::m_mipSnapGridSpacingX>(kMIPSnapGridSpacingX),
        SettingField<&P::m_mipSnapGridSpacingY>(kMIPSnapGridSpacingY),
        SettingField<&P::m_mipShowGrid>(kMIPShowGrid),
        SettingField<&P::m_printResolution>(kPrintResolution),
        SettingField<&P::m_mipSnapGridColour>(kMIPSnapGridColour),
        SettingField<&P::m_addLayerToEachNewFrame>(kAddLayerToEachNewFrame),
        SettingField<&P::m_showHistogramStatistics>(kShowHistogramStatistics),
        SettingField<&P::m_showHistogramChannelsInColour>(kShowHistogramChannelsInColour),
        SettingField<&P::m_showChannelsInColour>(kShowChannelsInColour),
        SettingField<&P::m_batchResampleMethod>(kBatchResampleMethod),
        SettingField<P>(
            kAutoAdjustMethod, [](const P& p) { return p.m_autoAdjust.method; },
            [](P& p, const int& method) { p.m_autoAdjust.method = method; }),
        SettingField<P>(
            kAutoAdjustClipMin, [](const P& p) { return p.m_autoAdjust.clipMin; },
            [](P& p, const double& clip) { p.m_autoAdjust.clipMin = clip; }),
        SettingField<P>(
            kAutoAdjustClipMax, [](const P& p) { return p.m_autoAdjust.clipMax; },
            [](P& p, const double& clip) { p.m_autoAdjust.clipMax = clip; }),
    };
    return settings;
}

void CPreferences::LoadConfiguration(std::string_view section)
{
    Settings().Read(OCAppRegistry::UserRegistry(), section, *this);
    // The capture settings are not in the schema, so nothing stored could replace them; each load
    // puts them back to their defaults.
    ResetCaptureSettings();
}

void CPreferences::SaveConfiguration(std::string_view section)
{
    // This writes every schema field. Whether saving is allowed at all is decided earlier, in
    // SaveAll.
    Settings().Write(OCAppRegistry::UserRegistry(), section, *this); // a failed write is ignored
}

// These values last only for the session, and a reload in the middle of it drops the user's
// changes to them as well.
void CPreferences::ResetCaptureSettings()
{
    m_captureMode = 0;
    m_captureHotKey = kDefaultCaptureHotKey;
    m_captureDelay = kDefaultCaptureDelay;
    m_captureDelayOn = false;
    m_captureIncludesCursor = false;
}

// Takes the view's answer when it has one. With a stored true, a view that says false gives false;
// a view without a state for the switch, or no view at all, gives true.
bool CPreferences::ViewSwitchOr(ViewDisplaySwitch which, bool stored) const
{
    return m_activeView ? m_activeView->GetActiveViewSwitch(which).value_or(stored) : stored;
}

// The schema saves through this getter and the next two, so what the active view shows at that
// moment becomes the stored value.
bool CPreferences::GetShowRulers() const { return ViewSwitchOr(ViewDisplaySwitch::Rulers, m_showRulers); }
bool CPreferences::GetShowGrid() const { return ViewSwitchOr(ViewDisplaySwitch::Grid, m_showGrid); }
bool CPreferences::GetShowPixelGrid() const { return ViewSwitchOr(ViewDisplaySwitch::PixelGrid, m_showPixelGrid); }
// Unlike the three above, the schema saves the snapping members directly, so a view's override of
// them affects readers but is not stored.
bool CPreferences::GetSnapping() const { return ViewSwitchOr(ViewDisplaySwitch::Snapping, m_snapping); }
bool CPreferences::GetSnapToGrid() const { return ViewSwitchOr(ViewDisplaySwitch::SnapToGrid, m_snapToGrid); }
bool CPreferences::GetSnapToGuides() const { return ViewSwitchOr(ViewDisplaySwitch::SnapToGuides, m_snapToGuides); }
bool CPreferences::GetSnapToDocument() const
{
    return ViewSwitchOr(ViewDisplaySwitch::SnapToDocument, m_snapToDocument);
}

// Every target that is not a mask gets the layer colour, even one the setters ignore, so a caller
// always receives a usable colour.
COLORREF CPreferences::GetForeColour(int editTarget) const
{
    return IsMaskTarget(editTarget) ? m_maskForeColour : m_foreColour;
}

COLORREF CPreferences::GetBackColour(int editTarget) const
{
    return IsMaskTarget(editTarget) ? m_maskBackColour : m_backColour;
}

// Stricter than the getter: a target that is neither a mask nor the layer's pixels changes
// nothing. Setting with target 0 is dropped, yet reading with 0 gives the layer colour.
void CPreferences::SetForeColour(COLORREF colour, int editTarget)
{
    if (IsMaskTarget(editTarget)) m_maskForeColour = colour;
    else if (editTarget == kLayerPixelsTarget) m_foreColour = colour;
}

// Follows the same rule as SetForeColour, so both colours of a pair accept the same targets.
void CPreferences::SetBackColour(COLORREF colour, int editTarget)
{
    if (IsMaskTarget(editTarget)) m_maskBackColour = colour;
    else if (editTarget == kLayerPixelsTarget) m_backColour = colour;
}

CPreferences& GetPreferences()
{
    // Made on the first call and holding defaults until LoadAll runs. Its constructor calls
    // Settings(), so the schema is finished first and, as statics are destroyed in reverse order,
    // outlives this object.
    static CPreferences preferences;
    return preferences;
}
