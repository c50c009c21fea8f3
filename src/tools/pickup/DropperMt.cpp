/*
 * Turns button presses, drags and releases into colour picks from the composited picture. A press
 * sets the mode and picks at once, moves repeat the pick while that mode lasts, and the release
 * samples once more, runs the command in a session and clears the mode. Live picks, the commit and
 * the preview share SampleAt, which maps the view point to a document pixel and samples it with
 * m_sampleSize. That size can come from the registry or from a preset.
 */
#include "src/tools/pickup/DropperMt.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/pickup/DropperToolWnd.h"
#include "src/tools/pickup/PickerCommands.h"
#include "src/tools/pickup/PickPoint.h"
#include "src/tools/pickup/PickupToolStrings.h"
#include "src/tools/presets/OtherToolPresets.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/CmdSession.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolManager.h"

#include <QCoreApplication>
#include <QCursor>


namespace {

constexpr UINT kDropperSection = 856;

// Saving and loading both take the value name from here, so they cannot drift apart.
std::string SampleSizeName() { return OCResString(PickupToolStrings::SampleSizeValue, PickupToolStrings::Module()).str(); }


} // namespace

CDropperMt::CDropperMt(int commandId) : CBaseMt(commandId), CToolSettings(kDropperSection) {}

// The window goes with the tool, or before it with the top-level window it was made over. A
// tool ended after the application (the tool manager is ended at exit) finds it gone already.
CDropperMt::~CDropperMt()
{
    // The QPointer turns null when the parent destroys the window, so delete then does nothing
    // instead of freeing it twice.
    if (QCoreApplication::instance()) delete m_preview.data();
}

// Loading and presets both set the size through here, so m_sampleSize stays 1, 3 or 5 whatever was
// stored: 4, 0 and -7 become 1.
void CDropperMt::SetSampleSize(int size) { m_sampleSize = size == 3 || size == 5 ? size : 1; }

void CDropperMt::SaveConfiguration(std::string_view section)
{
    // Without a user registry the size is silently not saved.
    if (OCRegistry* registry = OCAppRegistry::UserRegistry()) registry->Set(section, SampleSizeName(), DWORD(m_sampleSize));
}

void CDropperMt::LoadConfiguration(std::string_view section)
{
    const OCRegistry* registry = OCAppRegistry::UserRegistry();
    SetSampleSize(registry ? registry->GetInt(section, SampleSizeName(), 1) : 1);
}

bool CDropperMt::GetCursor(Qt::CursorShape& cursor)
{
    cursor = Qt::CrossCursor;
    return true;
}

bool CDropperMt::GetStatusText(std::string& text)
{
    // The command id doubles as the string id. The text holds the prompt, a newline and the tool's
    // name; without a newline, find gives npos and substr keeps the whole text.
    const std::string prompt = OCResString(UINT(GetCommandId()), PickupToolStrings::Module()).str();
    text = prompt.substr(0, prompt.find('\n'));
    return true;
}

std::optional<DWORD> CDropperMt::SampleAt(CPoint viewPoint) const
{
    CTavrinView* view = GetActiveView();
    CTavrinDoc* document = GetActiveDocument();
    if (!view || !document) return std::nullopt;
    const CPoint point = PickDocPoint(*view, viewPoint);
    // The canvas test comes before flattening, so a point beside the picture gives no colour
    // rather than a made-up one.
    if (!PickInPicture(*document, point)) return std::nullopt;
    return CDocumentFlattener(document).SampleMergedColour(point, m_sampleSize);
}

void CDropperMt::PickNow(CPoint viewPoint)
{
    const std::optional<DWORD> colour = SampleAt(viewPoint);
    // The top byte is the alpha: a fully transparent spot picks nothing. The maker is tested too,
    // because calling an empty std::function throws.
    if (!colour || (*colour >> 24) == 0 || !GetPickerCommands().colour) return;
    // Run directly: no undo entry and nothing recorded into a macro while the button is held.
    if (Kernel::CPtr<CCmd> command = GetPickerCommands().colour(*colour & 0xFFFFFF, GetMode() != kModeForeground))
        command->Do();
}

void CDropperMt::Commit(CPoint viewPoint, bool background)
{
    // Sampled afresh at the release point, so the command carries the colour there and not the
    // last one of the drag.
    const std::optional<DWORD> colour = CTavrinView::GetMDIActiveView() ? SampleAt(viewPoint) : std::nullopt;
    if (colour && (*colour >> 24) != 0 && GetPickerCommands().colour) {
        if (Kernel::CPtr<CCmd> command = GetPickerCommands().colour(*colour & 0xFFFFFF, background)) {
            CmdSession session(nullptr);
            session.Execute(std::move(command));
        }
    }
    // Cleared even when nothing was picked; otherwise later moves without a button would go on
    // picking.
    SetMode(kModeNone);
}

void CDropperMt::UpdatePreview(CPoint viewPoint)
{
    // While the tool stands in for another one, the current tool id is the other tool's and no
    // preview appears.
    if (CToolManager::Instance().GetCurrentToolId() != GetCommandId()) return;
    CTavrinView* view = GetActiveView();
    if (!view || !GetActiveDocument()) return;
    // Alpha is not tested here, so a transparent spot in the picture still shows the window, with
    // opacity 0; a point outside hides it.
    if (const std::optional<DWORD> colour = SampleAt(viewPoint)) {
        const QPoint screen = view->mapToGlobal(QPoint(viewPoint.x, viewPoint.y));
        // Made at first use over the view's top-level window, which deletes it when it goes.
        if (!m_preview) m_preview = new DropperToolWnd(view->window());
        m_preview->ShowColourAt(*colour, screen);
    } else if (m_preview) {
        m_preview->hide();
    }
}

void CDropperMt::OnMouseMove(UINT flags, CPoint point)
{
    if (GetMode() == kModeForeground || GetMode() == kModeBackground) {
        PickNow(point);
        RefreshPrompt();
    } else {
        CBaseMt::OnMouseMove(flags, point);
    }
    UpdatePreview(point);
}

void CDropperMt::OnMouseLeave()
{
    if (m_preview) m_preview->hide();
}

void CDropperMt::OnLButtonDown(UINT, CPoint point)
{
    // The mode goes first, since PickNow reads it to choose between foreground and background.
    SetMode(kModeForeground);
    PickNow(point);
}

void CDropperMt::OnRButtonDown(UINT, CPoint point)
{
    SetMode(kModeBackground);
    PickNow(point);
}

void CDropperMt::OnLButtonUp(UINT, CPoint point) { Commit(point, false); }

void CDropperMt::OnRButtonUp(UINT, CPoint point) { Commit(point, true); }

std::unique_ptr<CToolPreset> CDropperMt::CreatePreset() const
{
    auto preset = std::make_unique<CDropperToolPreset>();
    preset->m_sampleSize = m_sampleSize;
    return preset;
}

void CDropperMt::ApplyPreset(const CToolPreset& preset)
{
    // A preset of another class fails the cast and leaves the size as it is.
    if (const auto* dropper = dynamic_cast<const CDropperToolPreset*>(&preset)) SetSampleSize(dropper->m_sampleSize);
}

void CDropperMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBaseMt::InitContextControl(request);
    // The entries stand in the order of the sizes 1, 3 and 5.
    FillBarCombo(request, PickupToolStrings::SampleSizeCombo,
                 {PickupToolStrings::PointSample, PickupToolStrings::Average3, PickupToolStrings::Average5},
                 PickupToolStrings::Module());
}

void CDropperMt::FillContextToolbar()
{
    AddContextControl(int(PickupToolStrings::SampleSizeLabel));
    AddContextControl(int(PickupToolStrings::SampleSizeCombo));
}
