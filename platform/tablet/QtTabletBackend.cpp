/*
 * Plays the tablet driver for one context at a time, fed by Qt's tablet events and by pad events.
 * Open installs the application event filter and Close removes it. In between, a pen or pad event
 * becomes a packet that is numbered, queued and then announced to the window by a synchronous
 * message, whose handler can fetch it by serial through Packet. Pen and pad packets have separate
 * queues but share the serial counter and the length limit. Info and ExtGet answer from the pen
 * devices seen so far and the pads that were set.
 */
#include "platform/tablet/QtTabletBackend.h"

#include "platform/ui/Wnd.h"

#include <QCoreApplication>
#include <QPointingDevice>
#include <QTabletEvent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

UINT CursorKind(const QTabletEvent& event)
{
    switch (event.pointerType()) {
    case QPointingDevice::PointerType::Eraser: return 2;
    case QPointingDevice::PointerType::Pen: return 1;
    default: return 0;
    }
}

// The extensions a pad offers, in the order the driver lists them, each with its packet bit.
constexpr UINT kPadExtensions[] = {WTX_TOUCHRING, WTX_TOUCHSTRIP, WTX_EXPKEYS2};
// Shifted by the extension's place in the list above: rings get 0x1000000, strips 0x2000000, keys
// 0x4000000.
constexpr DWORD kFirstExtensionMask = 0x1000000;

} // namespace

HCTX QtTabletBackend::Open(HTABWND window, LOGCONTEXTW* context, BOOL)
{
    // There is a single m_context, so a second Open fails until Close. The application object must
    // exist by now, as the filter is installed on it.
    if (!context || m_open) return nullptr;
    m_context.window = window;
    m_context.record = *context;
    m_open = true;
    QCoreApplication::instance()->installEventFilter(this);
    return &m_context;
}

BOOL QtTabletBackend::Close(HCTX context)
{
    if (context != &m_context || !m_open) return 0;
    QCoreApplication::instance()->removeEventFilter(this);
    m_open = false;
    // Packets of the closed context can no longer be fetched. The serial counter runs on, so a
    // later context does not reuse their numbers.
    m_queue.clear();
    m_extQueue.clear();
    return 1;
}

UINT QtTabletBackend::Info(UINT category, UINT index, void* out)
{
    // The general query: a nonzero size says the driver is there, and nothing is written to out.
    if (category == 0) return sizeof(UINT);
    // Pens and pads share the tablet indexes, so the larger count is told, and at least 1 before a
    // pen has been seen: no pens and two pads give 2.
    if (category == WTI_INTERFACE && index == IFC_NDEVICES)
        return WinTabCopyInfo(UINT(std::max({size_t(1), m_devices.size(), m_pads.size()})), out);
    if (category == WTI_DEFSYSCTX && index == 0) return WinTabCopyInfo(LOGCONTEXTW{}, out);
    if (category >= WTI_DEVICES && category < WTI_CURSORS && index == DVC_NPRESSURE)
        return WinTabCopyInfo(AXIS{0, kPressureMaximum, 0, 0}, out);
    if (category >= WTI_CURSORS && category < WTI_EXTENSIONS && index == CSR_PKTDATA) {
        const DWORD fields = PK_TIME | PK_CURSOR | PK_BUTTONS | PK_X | PK_Y;
        // Cursors come in threes per device: category 203 is the puck of device 1 and lacks
        // pressure, 204 is its pen.
        return WinTabCopyInfo((category - WTI_CURSORS) % 3 == 0 ? fields : fields | PK_NORMAL_PRESSURE, out);
    }
    // Wraps to a huge number for a category below WTI_EXTENSIONS; the test on the next line
    // rejects those first.
    const size_t extension = category - WTI_EXTENSIONS;
    if (category >= WTI_EXTENSIONS && extension < std::size(kPadExtensions) && !m_pads.empty()) {
        if (index == EXT_TAG) return WinTabCopyInfo(kPadExtensions[extension], out);
        if (index == EXT_MASK) return WinTabCopyInfo(kFirstExtensionMask << extension, out);
    }
    return 0;
}

const PadLayout* QtTabletBackend::PadOf(UINT tablet) const { return tablet < m_pads.size() ? &m_pads[tablet] : nullptr; }

BOOL QtTabletBackend::ExtGet(HCTX context, UINT extension, void* record)
{
    if (context != &m_context || !record) return 0;
    EXTPROPERTY header;
    std::memcpy(&header, record, sizeof header);
    const PadLayout* pad = PadOf(header.tabletIndex);
    // The answer is one DWORD written behind the header, so the caller must have announced room
    // for it.
    if (!pad || header.dataSize < sizeof(DWORD)) return 0;
    const std::vector<PadAxis>* axes = extension == WTX_TOUCHRING ? &pad->rings : extension == WTX_TOUCHSTRIP ? &pad->strips : nullptr;
    // An unknown extension has 0 controls: its count query succeeds with 0, and the range check
    // below refuses its other properties.
    const DWORD controls = axes ? DWORD(axes->size()) : extension == WTX_EXPKEYS2 ? DWORD(pad->keys) : 0;
    DWORD value = 0;
    if (header.propertyID == TABLET_PROPERTY_CONTROLCOUNT) {
        value = controls;
    } else {
        if (header.controlIndex >= controls || header.functionIndex > 0) return 0;
        switch (header.propertyID) {
        case TABLET_PROPERTY_FUNCCOUNT:
        case TABLET_PROPERTY_AVAILABLE: value = 1; break;
        case TABLET_PROPERTY_MIN:
        case TABLET_PROPERTY_LOCATION: value = 0; break;
        case TABLET_PROPERTY_MAX: {
            // Positions are handed on from the axis minimum (DecodePadEvent).
            const PadAxis* axis = axes ? &(*axes)[header.controlIndex] : nullptr;
            // A ring with the axis range 1 to 72 answers 71; a key has no axis and answers 0.
            value = axis ? DWORD(axis->maximum - axis->minimum) : 0;
            break;
        }
        default: return 0;
        }
    }
    std::memcpy(static_cast<BYTE*>(record) + sizeof header, &value, sizeof value);
    return 1;
}

BOOL QtTabletBackend::ExtSet(HCTX context, UINT, void* record)
{
    if (context != &m_context || !record) return 0;
    EXTPROPERTY header;
    std::memcpy(&header, record, sizeof header);
    return PadOf(header.tabletIndex) ? 1 : 0;
}

void QtTabletBackend::SetPadSource(std::unique_ptr<PadSource> source)
{
    m_padSource = std::move(source);
    // The layouts are in place before the receiver is set, so the first event already finds its
    // pad. A null source leaves no pads.
    SetPads(m_padSource ? m_padSource->Pads() : std::vector<PadLayout>());
    if (m_padSource) m_padSource->SetReceiver([this](const XiPadEvent& event) { PadEvent(event); });
}

void QtTabletBackend::PadEvent(const XiPadEvent& event)
{
    if (!m_open) return;
    // The event is offered to each pad in turn; DecodePadEvent returns nothing for a pad whose
    // device id differs. The packet is a copy, to be stamped with context and serial.
    for (size_t tablet = 0; tablet < m_pads.size(); ++tablet)
        for (PACKETEXT packet : DecodePadEvent(m_pads[tablet], BYTE(tablet), event)) {
            const UINT serial = m_nextSerial++;
            packet.pkBase.nContext = &m_context;
            packet.pkBase.nSerialNumber = serial;
            m_extQueue.emplace_back(serial, packet);
            // Trimming drops from the front, so the packet just added stays even with a queue
            // length of 1 and can be fetched during Deliver.
            TrimQueues();
            Deliver(WT_PACKETEXT, serial, LPARAM(&m_context));
        }
}

void QtTabletBackend::TrimQueues()
{
    while (int(m_queue.size()) > m_queueSize) m_queue.pop_front();
    while (int(m_extQueue.size()) > m_queueSize) m_extQueue.pop_front();
}

// Copies the packet out but leaves it queued, so it can be read again until it is trimmed or
// discarded. The buffer must hold a PACKET or a PACKETEXT, depending on whose serial is asked for.
BOOL QtTabletBackend::Packet(HCTX context, UINT serial, void* out)
{
    if (context != &m_context || !out) return 0;
    for (const auto& [queued, packet] : m_queue)
        if (queued == serial) return BOOL(std::memcpy(out, &packet, sizeof packet) != nullptr);
    for (const auto& [queued, packet] : m_extQueue)
        if (queued == serial) return BOOL(std::memcpy(out, &packet, sizeof packet) != nullptr);
    return 0;
}

BOOL QtTabletBackend::QueueSizeSet(HCTX context, int size)
{
    // A length of 0 would trim a new packet before its message is sent.
    if (context != &m_context || size < 1) return 0;
    m_queueSize = size;
    TrimQueues();
    return 1;
}

int QtTabletBackend::PacketsGet(HCTX context, int count, void* packets)
{
    // Supports one use, emptying both queues: count -1 with no buffer. The answer is the number of
    // packets dropped.
    if (context != &m_context || count != -1 || packets) return 0;
    const int taken = int(m_queue.size() + m_extQueue.size());
    m_queue.clear();
    m_extQueue.clear();
    return taken;
}

PACKET QtTabletBackend::MakePacket(const QTabletEvent& event)
{
    // A device seen for the first time gets the next free index, a known one keeps its own. The
    // pen of the second device is cursor 3 * 1 + 1 = 4.
    const auto [device, added] = m_devices.try_emplace(event.pointingDevice(), UINT(m_devices.size()));
    PACKET packet;
    packet.pkTime = DWORD(event.timestamp());
    packet.pkCursor = 3 * device->second + CursorKind(event);
    packet.pkButtons = DWORD(event.buttons().toInt());
    packet.pkX = LONG(std::lround(event.globalPosition().x()));
    packet.pkY = LONG(std::lround(event.globalPosition().y()));
    // Qt's pressure of 0 to 1 is scaled to the axis Info reports: 0.5 becomes 512.
    packet.pkNormalPressure = UINT(std::lround(std::clamp(event.pressure(), 0.0, 1.0) * kPressureMaximum));
    return packet;
}

void QtTabletBackend::Deliver(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_context.window) m_context.window->SendMessage(message, wParam, lParam);
}

bool QtTabletBackend::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_open) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::TabletEnterProximity:
    case QEvent::TabletLeaveProximity:
        // Proximity counts when it reaches a window or the application itself; other objects are
        // passed over.
        if (!watched->isWindowType() && watched != QCoreApplication::instance()) break;
        m_inProximity = event->type() == QEvent::TabletEnterProximity;
        Deliver(WT_PROXIMITY, WPARAM(&m_context), m_inProximity ? 1 : 0);
        break;
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease: {
        // Qt delivers a tablet event to its window and then a copy to each widget it reaches:
        // the window's is taken.
        if (!watched->isWindowType()) break;
        auto* tablet = static_cast<QTabletEvent*>(event);
        // Platforms that report no proximity: a pen event shows the pen is near.
        if (!m_inProximity) {
            m_inProximity = true;
            Deliver(WT_PROXIMITY, WPARAM(&m_context), 1);
        }
        const PACKET packet = MakePacket(*tablet);
        const UINT serial = m_nextSerial++;
        m_queue.emplace_back(serial, packet);
        TrimQueues();
        // The packet goes before the cursor change: handling a cursor change discards the
        // queue, and the packet's own handler takes its new cursor and pressure.
        Deliver(WT_PACKET, serial, LPARAM(&m_context));
        if (packet.pkCursor != m_lastCursor) {
            // Stored before the message, because the handler runs inside Deliver. The initial
            // UINT(-1) matches no early cursor, so the first pen packet is also followed by a
            // cursor change.
            m_lastCursor = packet.pkCursor;
            Deliver(WT_CSRCHANGE, serial, LPARAM(&m_context));
        }
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
