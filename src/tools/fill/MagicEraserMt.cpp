/*
 * Turns a click into one flood erase command and ties the eraser's options to the registry, to
 * presets and to the context toolbar. Hovering asks CanErase and stores the answer as the tool's
 * mode; the press, the release and the cursor then go by that mode and do not test the layer
 * again. On release the point becomes a document pixel, the seed, and goes to the command with the
 * options as they stand at that moment. One schema maps the option members to registry values, so
 * loading and saving cannot drift apart.
 */
#include "src/tools/fill/MagicEraserMt.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/ui/bars/XTPControl.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/settings/PreferenceSettings.h"
#include "src/settings/Preferences.h"
#include "src/settings/SettingSchema.h"
#include "src/tools/presets/OtherToolPresets.h"
#include "src/tools/fill/FillMt.h"
#include "src/tools/fill/FillToolCommands.h"
#include "src/tools/fill/FillToolStrings.h"
#include "src/undo/core/Cmd.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

namespace {

struct EraserTip {
    UINT control;
    UINT description;
};
constexpr EraserTip kEraserTips[] = {
    {FillToolStrings::EraserAllLayers, FillToolStrings::AllLayersDescription},
    {FillToolStrings::EraserContiguous, FillToolStrings::ContiguousDescription},
    {FillToolStrings::EraserAntialias, FillToolStrings::AntialiasDescription},
};

} // namespace

// m_registered remembers whether AddConfigurable was called, so that the destructor removes only
// an object that was added.
CMagicEraserMt::CMagicEraserMt(int commandId) : CBaseMt(commandId), m_registered(commandId != 0)
{
    if (m_registered) GetPreferences().AddConfigurable(this, 0);
}

CMagicEraserMt::~CMagicEraserMt()
{
    if (m_registered) GetPreferences().RemoveConfigurable(this);
}

const CSettingSchema<CMagicEraserMt>& CMagicEraserMt::Settings()
{
    // Built on the first call and shared by all instances: the fields are bound as member
    // pointers, and Read and Write get the object to work on.
    static const CSettingSchema<CMagicEraserMt> schema({
        SettingField<&CMagicEraserMt::m_tolerance>(kFloodEraserTolerance),
        SettingField<&CMagicEraserMt::m_opacity>(kFloodEraserOpacity),
        SettingField<&CMagicEraserMt::m_sampleMerged>(kFloodEraserSampleMerged),
        SettingField<&CMagicEraserMt::m_contiguous>(kFloodEraserLimitType),
        SettingField<&CMagicEraserMt::m_antialiased>(kFloodEraserAntiAliased),
    });
    return schema;
}

std::string CMagicEraserMt::GetDefaultKey() const { return "Preferences\\Flood Eraser"; }

void CMagicEraserMt::SaveConfiguration(std::string_view section)
{
    Settings().Write(OCAppRegistry::UserRegistry(), section, *this);
}

void CMagicEraserMt::LoadConfiguration(std::string_view section)
{
    Settings().Read(OCAppRegistry::UserRegistry(), section, *this);
}

void CMagicEraserMt::SetSampleMerged(bool on)
{
    m_sampleMerged = on;
    // Called on each set, even when the value is unchanged; the other option setters only store.
    SetFirstIdle();
}

std::unique_ptr<CToolPreset> CMagicEraserMt::CreatePreset() const
{
    auto preset = std::make_unique<CMagicEraserToolPreset>();
    preset->m_tolerance = m_tolerance;
    preset->m_opacity = m_opacity;
    preset->m_useAllLayers = m_sampleMerged;
    preset->m_antialiased = m_antialiased;
    preset->m_contiguous = m_contiguous;
    return preset;
}

void CMagicEraserMt::ApplyPreset(const CToolPreset& preset)
{
    // A preset of another type makes the cast null and leaves the options as they are.
    const auto* eraser = dynamic_cast<const CMagicEraserToolPreset*>(&preset);
    if (!eraser) return;
    SetTolerance(eraser->m_tolerance);
    SetOpacity(eraser->m_opacity);
    SetSampleMerged(eraser->m_useAllLayers);
    SetAntialiased(eraser->m_antialiased);
    SetContiguous(eraser->m_contiguous);
}

void CMagicEraserMt::FillContextToolbar()
{
    using namespace FillToolStrings;
    for (UINT id : {ToleranceLabel, EraserTolerance, 0u, OpacityLabel, EraserOpacity, PercentLabel, 0u, EraserContiguous,
                    EraserAllLayers, 0u, EraserAntialias})
        AddContextControl(int(id));
}

void CMagicEraserMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBaseMt::InitContextControl(request);
    if (!request || !request->pControl) return;
    for (const EraserTip& row : kEraserTips)
        if (request->nID == int(row.control)) {
            // The part before the first line break becomes the tooltip. Without a break, find
            // gives npos and substr keeps the whole text.
            const std::string text = FillToolStrings::Text(row.control);
            request->pControl->SetTooltip(text.substr(0, text.find('\n')));
            request->pControl->SetDescription(FillToolStrings::Text(row.description));
        }
}

bool CMagicEraserMt::CanErase(const CTavrinDoc* document)
{
    // A null document gives a null layer, so the next test returns before it reaches the document.
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer || document->GetEditTarget() != EditTarget::LayerPixels) return false;
    if (document->GetColourMode() != ColourMode::RGB || document->GetBitsPerChannel() != 8) return false;
    if (layer->IsTransparencyLocked() || layer->ArePixelsLocked()) return false;
    return (layer->GetState() & LayerState::Visible) && !layer->IsAdjustmentLayer() && layer->IsRasterLayer() &&
           !layer->IsVectorLayer();
}

void CMagicEraserMt::OnHover(UINT flags, CPoint point)
{
    // Runs on each hover, so a change of layer or lock shows in the mode at the next mouse move.
    if (!CanErase(GetActiveDocument())) {
        SetMode(kModeCannotAct);
        return;
    }
    SetMode(kModeNone);
    CBaseMt::OnHover(flags, point);
}

void CMagicEraserMt::BeginTracking(UINT flags, CPoint point)
{
    if (GetMode() != kModeCannotAct) StartTracking(flags, point);
}

void CMagicEraserMt::EndTrack(UINT)
{
    CTavrinView* view = GetActiveView();
    CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    const FillToolCommands& commands = GetFillToolCommands();
    if (GetMode() == kModeCannotAct || !document || !commands.floodErase) return;
    // The view is not null here, since a null view would have left the document null. Flooring
    // matters at the edges: -0.5 becomes -1 and falls outside a canvas that starts at 0, where
    // cutting off the fraction would give pixel 0.
    const CPoint seed = CFillMt::FlooredDocPoint(view->GetViewToDocTransform(), GetCurrentPoint());
    if (!document->GetCanvasRect().PtInRect(seed)) return;
    RunFillToolCommand(document, commands.floodErase(seed, m_tolerance, m_opacity, m_antialiased, m_contiguous,
                                                     m_sampleMerged));
}

bool CMagicEraserMt::GetCursor(Qt::CursorShape& cursor)
{
    cursor = GetMode() == kModeCannotAct ? Qt::ForbiddenCursor : Qt::PointingHandCursor;
    return true;
}
