/*
 * Turns a press and release on the canvas into one selection command and keeps the settings that
 * command takes. Hovering chooses the mode first, and the press, release and cursor handlers read
 * that mode, so the hover result steers the whole gesture. The settings enter through the setters,
 * a preset or the stored configuration and stay in the members until the release reads them. The
 * selecting is done by a command made from a shared factory table; no pixel is read here.
 */
#include "src/tools/select/MagicWandMt.h"

#include "src/tools/presets/SelectionToolPresets.h"
#include "platform/ui/bars/XTPControl.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/settings/SettingsStrings.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/select/SelectControls.h"
#include "src/tools/select/SelectToolStrings.h"
#include "src/tools/select/SelectionToolCommands.h"
#include "src/view/toolbase/ActiveView.h"

namespace {

constexpr UINT kIdsMagicWandSection = 289;
constexpr UINT kIdsToleranceValue = 277;
constexpr UINT kIdsSampleMergedValue = 16229;
constexpr UINT kIdsContiguousValue = 16318;
// The one edit target under which WandCannotAct accepts an adjustment layer.
constexpr int kEditTargetLayerMask = -2;
constexpr int kMagicWandControls[] = {0,
                                      int(ID_LABEL_WAND_TOLERANCE),
                                      int(ID_WAND_TOLERANCE),
                                      int(ID_WAND_ANTIALIAS),
                                      int(ID_WAND_CONTIGUOUS),
                                      int(ID_WAND_ALL_LAYERS),
                                      0,
                                      int(ID_MODIFY_SELECTION)};

struct WandTips {
    UINT control;
    UINT tip;
    UINT description;
};

// InitContextControl looks a control up here by its id. A control without a row, such as the
// tolerance box, keeps the text the base class gave it.
constexpr WandTips kWandTips[] = {
    {ID_WAND_ANTIALIAS, SelectToolStrings::SmoothEdgesTip, SelectToolStrings::AntialiasDescription},
    {ID_WAND_CONTIGUOUS, SelectToolStrings::ContiguousTip, SelectToolStrings::ContiguousDescription},
    {ID_WAND_ALL_LAYERS, SelectToolStrings::AllLayersTip, SelectToolStrings::AllLayersDescription},
};

CSelectToolSettings::ValueName WandValue(UINT id) { return {SettingsStrings::Module(), id}; }

// No layer to sample: none, a group, or an adjustment layer unless its mask is edited.
bool WandCannotAct(const CTavrinDoc& document)
{
    // The null test has to come first, since the tests after it dereference the layer.
    const CLayer* layer = document.GetCurrentLayer();
    return !layer || layer->IsGroup() ||
           (layer->IsAdjustmentLayer() && document.GetEditTarget() != kEditTargetLayerMask);
}

} // namespace

CMagicWandMt::CMagicWandMt(int commandId) : CBaseSelectionMt(commandId), CSelectToolSettings(kIdsMagicWandSection) {}

CMagicWandMt::CMagicWandMt() : CSelectToolSettings(0) {}

// The wand's preset holds no combine mode.
std::unique_ptr<CToolPreset> CMagicWandMt::CreatePreset() const
{
    auto preset = std::make_unique<CMagicWandToolPreset>();
    preset->m_tolerance = m_tolerance;
    // The preset stores this flag as 1 or 0, and ApplyPreset reads any other nonzero value as on
    // too.
    preset->m_contiguous = m_contiguous ? 1 : 0;
    preset->m_sampleMerged = m_sampleMerged ? 1 : 0;
    preset->m_antialias = m_antialias;
    return preset;
}

void CMagicWandMt::ApplyPreset(const CToolPreset& preset)
{
    const auto* wand = dynamic_cast<const CMagicWandToolPreset*>(&preset);
    // A preset that belongs to another tool fails the cast and leaves the settings as they were.
    if (!wand) return;
    // The setter limits the value, so a preset holding 300 gives 255.
    SetTolerance(wand->m_tolerance);
    SetContiguous(wand->m_contiguous != 0);
    SetSampleMerged(wand->m_sampleMerged != 0);
    SetAntialias(wand->m_antialias);
}

void CMagicWandMt::SaveConfiguration(std::string_view section)
{
    WriteInt(section, WandValue(kIdsToleranceValue), m_tolerance);
    WriteInt(section, WandValue(kIdsSampleMergedValue), m_sampleMerged ? 1 : 0);
    WriteInt(section, WandValue(kIdsContiguousValue), m_contiguous ? 1 : 0);
    WriteInt(section, WandValue(CSelectToolSettings::kIdsAntialiasedValue), m_antialias ? 1 : 0);
}

void CMagicWandMt::LoadConfiguration(std::string_view section)
{
    // This value goes through the setter because a stored number can lie outside the range: -5
    // becomes 0 and 400 becomes 255. The flags below need no limit and are assigned directly.
    SetTolerance(ReadInt(section, WandValue(kIdsToleranceValue), kDefaultTolerance));
    m_sampleMerged = ReadInt(section, WandValue(kIdsSampleMergedValue), 0) != 0;
    m_contiguous = ReadInt(section, WandValue(kIdsContiguousValue), 1) != 0;
    m_antialias = ReadInt(section, WandValue(CSelectToolSettings::kIdsAntialiasedValue), 1) != 0;
}

void CMagicWandMt::OnHover(UINT flags, CPoint point)
{
    // The base class runs first so that its choice of mode can be overridden here; in the other
    // order it could replace the refusal.
    CBaseSelectionMt::OnHover(flags, point);
    if (const CTavrinDoc* document = GetActiveDocument(); document && WandCannotAct(*document))
        SetMode(kModeCannotAct);
}

void CMagicWandMt::BeginTracking(UINT flags, CPoint point)
{
    // After a refused hover the press is dropped before the base class sees it, so no tracking
    // starts and no release has to be handled.
    if (GetMode() != kModeCannotAct) CBaseSelectionMt::BeginTracking(flags, point);
}

void CMagicWandMt::EndTrack(UINT flags)
{
    // Only the shape mode ends in a wand command. The other modes, such as a drag of the outline,
    // are finished by the base class.
    if (GetMode() != kModeShape) return CBaseSelectionMt::EndTrack(flags);
    // With no factory registered the release does nothing. The settings are read at this moment,
    // so a change made during the drag still counts.
    if (const auto& make = GetSelectionToolCommands().magicWand)
        RunSelectionToolCommand(make(ToDocPixel(GetCurrentPoint()), m_tolerance, m_antialias, m_contiguous, m_sampleMerged,
                                 DWORD(GetCombineMode())));
}

bool CMagicWandMt::GetCursor(Qt::CursorShape& cursor)
{
    switch (GetMode()) {
    case kModeNone: cursor = CombineCursor(Qt::PointingHandCursor); return true;
    case kModeOverSelection:
    case kModeDragOutline: cursor = CombineCursor(Qt::SizeAllCursor); return true;
    case kModeCannotAct: cursor = Qt::ForbiddenCursor; return true;
    default: return false;
    }
}

bool CMagicWandMt::GetStatusText(std::string& text)
{
    // The prompt is the string resource with the command's own id. An instance without a command
    // id borrows the magic wand's.
    const std::string prompt = OCResString(UINT(GetCommandId() ? GetCommandId() : kMagicWandTool)).str();
    // Keeps the text before the first newline, so "Pick\nWand" gives "Pick". Without a newline
    // find returns npos and substr takes the whole string.
    text = prompt.substr(0, prompt.find('\n'));
    return true;
}

void CMagicWandMt::InitContextControl(XTPCreateControlRequest* request)
{
    // The base class goes first so that the texts below replace those it may have set.
    CBaseMt::InitContextControl(request);
    if (!request || !request->pControl) return;
    for (const WandTips& row : kWandTips)
        if (request->nID == int(row.control)) {
            request->pControl->SetTooltip(SelectToolStrings::Text(row.tip));
            request->pControl->SetDescription(SelectToolStrings::Text(row.description));
        }
}

void CMagicWandMt::FillContextToolbar()
{
    for (UINT id : kMagicWandCombineButtons) AddContextControl(int(id));
    AddBarControls(*this, kMagicWandControls);
}
