/*
 * Turns tablet messages into tool pressure and window commands. A pen packet is read from the
 * driver, reshaped by a response curve and handed to the tool manager, where TabletToolPressure
 * later picks up the smoothed value. An extension packet first updates the helper's control state,
 * and only the changes found there are looked up in the function map and sent as commands. Start
 * must come first, since it supplies the window, the curves and the context. An interceptor, while
 * set, receives both packet streams instead.
 */
#include "src/tablet/TabletInput.h"

#include "platform/ui/Wnd.h"
#include "platform/ui/core/WinMessages.h"
#include "src/tablet/PressureResponse.h"
#include "src/tablet/TabletFunctionTables.h"
#include "src/tablet/WinTabEntryPoints.h"
#include "src/view/toolbase/ToolManager.h"

#include <algorithm>
#include <cstring>

namespace {

// Holds a non-owning pointer, returned by reference so that the constructor and destructor can
// write it. The input constructed last is the current one.
CTabletInput*& CurrentInput()
{
    static CTabletInput* current = nullptr;
    return current;
}

} // namespace

CTabletInput::CTabletInput() : m_curves(std::make_unique<CPressureInputResponseCurves>()) { CurrentInput() = this; }

CTabletInput::~CTabletInput()
{
    // An input that a later one has replaced must not clear the newer registration.
    if (CurrentInput() == this) CurrentInput() = nullptr;
}

CTabletInput* CTabletInput::Current() { return CurrentInput(); }

bool CTabletInput::Start(HTABWND window, bool diagnostics)
{
    m_window = window;
    // Curves and the diagnostics flag are set before the context is opened, so the first packet
    // finds its curve and a failure while opening can be reported.
    m_curves->LoadDefaultConfiguration();
    m_helper.SetDiagnostics(diagnostics);
    return m_helper.CreateTabletContext(window);
}

LRESULT CTabletInput::OnTabletPacket(UINT serial, HCTX context)
{
    if (!context) return 0;
    if (m_interceptor) return m_interceptor->OnTabletPacket(serial, context);
    PACKET packet;
    if (!ReadPacket(serial, context, &packet, sizeof packet)) return 0;
    if (packet.pkCursor != m_cursor) SetTabletCursor(packet.pkCursor);
    // The packet is reshaped in place, so this has to precede handing its pressure on. The range
    // is the first tablet's, whichever tablet sent the packet.
    ApplyPressureCurve(packet, m_curves.get(), m_helper.GetPressureRange());
    CToolManager& tools = CToolManager::Instance();
    tools.AddPressureSample(std::min(int(packet.pkNormalPressure), tools.GetMaxPressure()));
    tools.SetPointerKind(int(packet.pkCursor));
    // Packets still queued behind this one are dropped, so a slow handler does not work through
    // stale pen readings.
    m_helper.FlushPackets(context);
    return 0;
}

LRESULT CTabletInput::OnTabletPacketExt(UINT serial, HCTX context)
{
    if (m_interceptor) return m_interceptor->OnTabletPacketExt(serial, context);
    PACKETEXT packet;
    if (!ReadPacket(serial, context, &packet, sizeof packet)) return 0;
    const ControlChanges changes = UpdateControls(packet);
    const EXPKEYSDATA& key = packet.pkExpKeys;
    const CTabletMapper& map = m_helper.GetTabletMap();
    TabletCommand command;
    // The key's function index is its new state: the map's assignments sit at 0, on release.
    if (changes.key && map.FindCommand(key.nTablet, WTX_EXPKEYS2, key.nControl, key.nState, command) &&
        command.Command != TabletCommand::kNoCommand)
        SendCommand(command.Command);
    // One slider command at most leaves per packet; a ring change takes precedence over a strip
    // change.
    if (changes.ring || changes.strip) {
        const SLIDERDATA& slider = changes.ring ? packet.pkTouchRing : packet.pkTouchStrip;
        const int delta = changes.ring ? changes.ringDelta : changes.stripDelta;
        command = TabletCommand();
        if (map.FindCommand(slider.nTablet, changes.ring ? WTX_TOUCHRING : WTX_TOUCHSTRIP, slider.nControl, slider.nMode, command)) {
            const TabletControlTouchMap touches;
            // A command without a row among the touch functions sends nothing.
            if (const int row = touches.Find(int(command.Command)); row >= 0) {
                const TouchFunction& function = touches[size_t(row)];
                // Delta is old minus new, so a move to larger positions is negative: from 60 to 66
                // gives -6 and picks the increase command. A delta of 0 gives -1, which sends
                // nothing.
                const int sent = delta < 0 ? function.increaseCommand : delta > 0 ? function.decreaseCommand : -1;
                if (sent != -1) SendCommand(DWORD(sent));
            }
        }
    }
    return 0;
}

bool CTabletInput::ReadPacket(UINT serial, HCTX context, void* packet, size_t size) const
{
    // The size serves only this clearing and is not passed to the driver, so the buffer must be
    // large enough for the packet kind that the message announced.
    std::memset(packet, 0, size);
    return context && TabletEntryPoints().packet && TabletEntryPoints().packet(context, serial, packet);
}

CTabletInput::ControlChanges CTabletInput::UpdateControls(const PACKETEXT& packet)
{
    const EXPKEYSDATA& key = packet.pkExpKeys;
    const SLIDERDATA& strip = packet.pkTouchStrip;
    const SLIDERDATA& ring = packet.pkTouchRing;
    ControlChanges changes;
    // All three updates run for every packet, because each control's stored state has to follow
    // the driver even when another control changed too.
    changes.key = m_helper.UpdateExpressKey(key.nTablet, key.nControl, key.nState != 0);
    changes.strip = m_helper.UpdateTouchStrip(strip.nTablet, strip.nControl, strip.nMode, int(strip.nPosition), changes.stripDelta);
    changes.ring = m_helper.UpdateTouchRing(ring.nTablet, ring.nControl, ring.nMode, int(ring.nPosition), changes.ringDelta);
    return changes;
}

void CTabletInput::OnTabletProximity(HCTX context, bool entering)
{
    m_inProximity = entering;
    if (m_interceptor) m_interceptor->OnTabletProximity(entering);
    m_helper.FlushPackets(context);
}

void CTabletInput::OnTabletCursorChange(UINT serial, HCTX context)
{
    PACKET packet;
    // After a failed read the old cursor stays current, but the queue is still emptied.
    if (ReadPacket(serial, context, &packet, sizeof packet)) SetTabletCursor(packet.pkCursor);
    m_helper.FlushPackets(context);
}

bool CTabletInput::SetTabletCursor(UINT cursor)
{
    if (cursor == m_cursor) return false;
    m_cursor = cursor;
    return true;
}

// Cursor indices are taken in groups of three with the eraser last, so 2, 5 and 8 count as
// erasers.
bool CTabletInput::IsEraserCursor() const { return m_helper.IsTabletAvailable() && m_cursor % 3 == 2; }

bool CTabletInput::IsPressureAvailable() const
{
    // The proximity flag is tested first, which spares the driver queries while the pen is away.
    return m_inProximity && m_helper.IsTabletAvailable() && m_helper.IsPressureInputEnabled() && CursorHasPressure(m_cursor);
}

bool CTabletInput::CursorHasPressure(UINT cursor) const
{
    // Each cursor has its own information category, numbered from WTI_CURSORS. Without a driver,
    // or when the query returns 0, the answer is false.
    DWORD packetData = 0;
    return TabletEntryPoints().info && TabletEntryPoints().info(WTI_CURSORS + cursor, CSR_PKTDATA, &packetData) &&
           (packetData & PK_NORMAL_PRESSURE) != 0;
}

void CTabletInput::UpdatePressureCurves(const CPressureInputResponseCurves* curves)
{
    m_curves->CopyFrom(curves);
    m_curves->SaveDefaultConfiguration();
}

void CTabletInput::SendCommand(DWORD command) const
{
    // Only the low 16 bits carry the command; the high word and the last argument stay 0, as for a
    // menu command. SendMessage returns after the window has handled it.
    if (m_window) m_window->SendMessage(WM_COMMAND, WPARAM(command & 0xFFFF), 0);
}

double TabletToolPressure()
{
    const CTabletInput* input = CTabletInput::Current();
    if (!input || !input->IsPressureAvailable()) return 1.0;
    const CToolManager& tools = CToolManager::Instance();
    if (tools.GetMaxPressure() <= 0) return 1.0;
    // The cast keeps the division from truncating: 512 of 1024 gives 0.5. The clamp holds the
    // result in range should the smoothed value exceed the maximum.
    return std::clamp(double(tools.GetSmoothedPressure()) / tools.GetMaxPressure(), 0.0, 1.0);
}
