/*
 * Turns a dragged line into one straighten command. While the base class tracks the drag,
 * DrawFeedback shows the line; at the end EndTrack converts its two points into an angle and
 * passes that with the two options to the installed command maker. The options come from the bar,
 * a preset or the registry.
 */
#include "src/tools/transform/StraightenMt.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/geom2d/O2DStraightLine.h"
#include "platform/ui/bars/XTPControl.h"
#include "platform/ui/view/DC.h"
#include "src/settings/Preferences.h"
#include "src/tools/presets/OtherToolPresets.h"
#include "src/tools/transform/TransformBar.h"
#include "src/tools/transform/TransformToolStrings.h"
#include "src/tools/transform/TransformToolCommands.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/CmdSession.h"
#include "src/view/toolbase/ActiveView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr int kFullTurn = 36000;
constexpr int kQuarterTurn = 9000;
constexpr COLORREF kStraightenLineColour = 0x808080;
constexpr const char* kRotateAllLayersValue = "RotateAllLayers";
constexpr const char* kCanvasSizeOptionValue = "CanvasSizeOption";
} // namespace

CStraightenMt::CStraightenMt(int commandId) : CBaseMt(commandId), m_registered(commandId != 0)
{
    if (m_registered) GetPreferences().AddConfigurable(this, 0);
}

CStraightenMt::~CStraightenMt()
{
    // The preferences were given a bare pointer to this object, so it must be withdrawn under the
    // same condition as it was added.
    if (m_registered) GetPreferences().RemoveConfigurable(this);
}

std::string CStraightenMt::GetDefaultKey() const { return "Preferences\\Straighten"; }

void CStraightenMt::SaveConfiguration(std::string_view section) { WriteSettings(OCAppRegistry::UserRegistry(), section); }

void CStraightenMt::LoadConfiguration(std::string_view section) { ReadSettings(OCAppRegistry::UserRegistry(), section); }

void CStraightenMt::WriteSettings(OCRegistry* registry, std::string_view section) const
{
    if (!registry) return;
    registry->Set(section, kRotateAllLayersValue, DWORD(m_rotateAll ? 1 : 0));
    registry->Set(section, kCanvasSizeOptionValue, DWORD(m_canvasOption));
}

void CStraightenMt::ReadSettings(const OCRegistry* registry, std::string_view section)
{
    // These defaults, all layers and crop, stand when there is no registry.
    DWORD rotateAll = 1, option = kCrop;
    if (registry) {
        registry->Get(section, kRotateAllLayersValue, rotateAll);
        registry->Get(section, kCanvasSizeOptionValue, option);
    }
    m_rotateAll = rotateAll != 0;
    // The conversion to int comes before the clamp: a stored 7 becomes 2, and 0xFFFFFFFF becomes
    // -1 and then 0.
    m_canvasOption = m_rotateAll ? std::clamp(int(option), kCrop, kOriginalSize) : kOriginalSize;
}

// c is how far the reversed angle lies past a quarter turn, and the shorter way to a multiple of
// 9000 wins. For 300, r is 35700 and c is 8700, so the result is 300; for 8700, c is 300 and the
// result is 35700, a turn of 300 the other way. A tie at 4500 gives 31500. The angle must not
// exceed 36000, or r turns negative and the result leaves its range.
int CStraightenMt::RotationForLineAngle(int lineAngle)
{
    const int r = kFullTurn - lineAngle;
    const int c = r - kQuarterTurn * (r / kQuarterTurn);
    if (c == 0) return 0;
    return kQuarterTurn - c < c ? kQuarterTurn - c : kFullTurn - c;
}

int CStraightenMt::RotationForLine(CPoint a, CPoint b)
{
    if (a == b) return 0;
    const float radians = float(O2DStraightLine(O2DDblPoint(a.x, a.y), O2DDblPoint(b.x, b.y)).GetAngle());
    // Half a turn, pi, becomes 18000. Rounding matters near the axes: a value just under 9000
    // would truncate to 8999 and give a turn of 35999 instead of 0.
    return RotationForLineAngle(int(std::lround(radians * 18000.0 / std::numbers::pi)));
}

void CStraightenMt::SetRotateAllLayers(bool on)
{
    m_rotateAll = on;
    if (!on) m_canvasOption = kOriginalSize;
}

std::unique_ptr<CToolPreset> CStraightenMt::CreatePreset() const
{
    auto preset = std::make_unique<CStraightenToolPreset>();
    preset->m_rotateAllLayers = m_rotateAll;
    preset->m_canvasSizeOption = m_canvasOption;
    return preset;
}

void CStraightenMt::ApplyPreset(const CToolPreset& preset)
{
    const auto* straighten = dynamic_cast<const CStraightenToolPreset*>(&preset);
    if (!straighten) return;
    // The flag goes first because clearing it overwrites the canvas option; in this order the
    // preset's own option is the one that remains.
    SetRotateAllLayers(straighten->m_rotateAllLayers);
    SetCanvasOption(straighten->m_canvasSizeOption);
}

void CStraightenMt::EndTrack(UINT)
{
    const int angle = RotationForLine(GetStartPoint(), GetCurrentPoint());
    const TransformToolCommands& commands = GetTransformToolCommands();
    CTavrinDoc* document = GetActiveDocument();
    // An angle of 0 covers a click without a drag and a line already level or upright, so neither
    // runs a command. The maker is tested because calling an empty std::function throws.
    if (angle == 0 || !document || !commands.straighten) return;
    Kernel::CPtr<CCmd> command = commands.straighten(angle, m_rotateAll, m_canvasOption);
    if (!command) return;
    // The command gets its document before the session executes it.
    command->SetDocument(document);
    CmdSession session(document);
    session.Execute(command);
}

void CStraightenMt::FillContextToolbar()
{
    for (UINT id : {TransformToolStrings::StraightenCanvasLabel, TransformToolStrings::StraightenCanvasCombo,
                    TransformToolStrings::StraightenAllLayers})
        AddContextControl(int(id));
}

void CStraightenMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBaseMt::InitContextControl(request);
    FillBarChoices(request);
    if (request && request->pControl && request->nID == int(TransformToolStrings::StraightenAllLayers)) {
        const std::string text = TransformToolStrings::Text(TransformToolStrings::StraightenAllLayers);
        // The text holds two parts split by a newline, and the tooltip takes the first, "Rotate
        // all layers". Without a newline, find returns npos and the whole text is used.
        request->pControl->SetTooltip(text.substr(0, text.find('\n')));
        request->pControl->SetDescription(TransformToolStrings::Text(TransformToolStrings::StraightenAllLayersDescription));
    }
}

void CStraightenMt::DrawFeedback(CDC* dc)
{
    if (!IsTracking() || !dc) return;
    CPen pen(kStraightenLineColour);
    CPen* oldPen = dc->SelectObject(&pen);
    // XOR with 0x808080 flips the top bit of each colour channel, so the line shows on black
    // (0x80) and on white (0x7F) alike, and drawing it a second time restores the pixels.
    const int oldMode = dc->SetROP2(R2_XORPEN);
    dc->MoveTo(GetStartPoint().x, GetStartPoint().y);
    dc->LineTo(GetCurrentPoint().x, GetCurrentPoint().y);
    dc->SetROP2(oldMode);
    // The old pen must be back in the device context before the local pen is destroyed at the end
    // of the function.
    dc->SelectObject(oldPen);
}

bool CStraightenMt::GetCursor(Qt::CursorShape& cursor)
{
    cursor = Qt::CrossCursor;
    return true;
}
