/*
 * Plays a WinTab driver in memory for tests. Public settings decide what the queries answer, and
 * calls such as property access and queue sizing are recorded for the test to inspect. There is
 * one context, m_context, whose address is the handle that most calls check. The Send methods
 * store a packet under a new serial and post a message carrying it to the context's window, and
 * the receiver then fetches the packet with Packet. Both kinds of packet draw on one serial
 * counter, so a serial names one packet.
 */
#include "platform/tablet/FakeTabletBackend.h"

#include "platform/ui/Wnd.h"

#include <algorithm>
#include <cstring>

// Opening again reuses the same context and overwrites its window and record.
HCTX FakeTabletBackend::Open(HTABWND window, LOGCONTEXTW* context, BOOL)
{
    if (!opens || !context) return nullptr;
    m_context.window = window;
    m_context.record = *context;
    m_open = true;
    return &m_context;
}

// Returns 0 for whatever it has no answer to, and for everything while answers is false.
UINT FakeTabletBackend::Info(UINT category, UINT index, void* out)
{
    if (!answers) return 0;
    if (category == 0) return sizeof(UINT);
    if (category == WTI_INTERFACE && index == IFC_NDEVICES) return countsDevices ? WinTabCopyInfo(UINT(devices), out) : 0;
    if (category == WTI_DEFSYSCTX && index == 0) return hasDefaultContext ? WinTabCopyInfo(LOGCONTEXTW{}, out) : 0;
    // Each tablet has its own category: WTI_DEVICES + 1 reads pressureAxes[1], and a tablet past
    // the end of the list gets 0.
    if (category >= WTI_DEVICES && category < WTI_CURSORS && index == DVC_NPRESSURE) {
        const size_t tablet = category - WTI_DEVICES;
        return tablet < pressureAxes.size() ? WinTabCopyInfo(pressureAxes[tablet], out) : 0;
    }
    // Cursors come in threes with the puck first, so WTI_CURSORS + 0 and + 3 are pucks and + 1, +
    // 2 and + 4 are not.
    if (category >= WTI_CURSORS && category < WTI_EXTENSIONS && index == CSR_PKTDATA) {
        // A puck has no pressure.
        const bool puck = (category - WTI_CURSORS) % 3 == 0;
        return WinTabCopyInfo(puck ? cursorPacketData & ~PK_NORMAL_PRESSURE : cursorPacketData, out);
    }
    if (category >= WTI_EXTENSIONS && category - WTI_EXTENSIONS < extensions.size()) {
        const auto& [tag, mask] = extensions[category - WTI_EXTENSIONS];
        if (index == EXT_TAG) return WinTabCopyInfo(tag, out);
        if (index == EXT_MASK) return WinTabCopyInfo(mask, out);
    }
    return 0;
}

const FakeTabletBackend::Control* FakeTabletBackend::FindControl(UINT type, int tablet, int control) const
{
    for (const Control& c : controls)
        if (c.type == type && c.tablet == tablet && c.control == control) return &c;
    return nullptr;
}

// The record has a variable length, so the fixed header is copied first and its dataSize gives the
// size of the whole copy. The caller's record must really be that long.
EXTPROPERTY FakeTabletBackend::Log(bool set, UINT extension, const void* record)
{
    EXTPROPERTY header;
    std::memcpy(&header, record, sizeof header);
    PropertyCall call{set, extension, std::vector<BYTE>(kExtPropertyRecordBase + header.dataSize)};
    std::memcpy(call.record.data(), record, call.record.size());
    propertyCalls.push_back(std::move(call));
    return header;
}

BOOL FakeTabletBackend::ExtGet(HCTX context, UINT extension, void* record)
{
    if (context != &m_context || !record) return 0;
    // Logged before the checks below, so refused requests show up in propertyCalls too.
    const EXTPROPERTY header = Log(false, extension, record);
    if (header.dataSize < sizeof(DWORD)) return 0;
    DWORD value = 0;
    if (header.propertyID == TABLET_PROPERTY_CONTROLCOUNT) {
        // The count is the highest control index plus one, not the number of entries: controls 0
        // and 2 give 3. With none the value is 0 and the call still succeeds.
        for (const Control& c : controls)
            if (c.type == extension && c.tablet == header.tabletIndex) value = std::max(value, DWORD(c.control + 1));
    } else {
        const Control* control = FindControl(extension, header.tabletIndex, header.controlIndex);
        if (!control) return 0;
        switch (header.propertyID) {
        case TABLET_PROPERTY_FUNCCOUNT: value = DWORD(control->functions); break;
        case TABLET_PROPERTY_AVAILABLE: value = control->available; break;
        case TABLET_PROPERTY_MIN: value = DWORD(control->minimum); break;
        case TABLET_PROPERTY_MAX: value = DWORD(control->maximum); break;
        case TABLET_PROPERTY_LOCATION: value = 0; break;
        default: return 0;
        }
    }
    std::memcpy(static_cast<BYTE*>(record) + sizeof header, &value, sizeof value);
    return 1;
}

BOOL FakeTabletBackend::ExtSet(HCTX context, UINT extension, void* record)
{
    if (context != &m_context || !record) return 0;
    const EXTPROPERTY header = Log(true, extension, record);
    // The attempt is already logged when failPropertySets refuses it; controls is not changed by a
    // set.
    return failPropertySets ? 0 : 1;
}

// A refused size leaves queueSize as it was. With queueLimit at 32, asking for 128 fails and
// asking for 32 then succeeds; both are noted.
BOOL FakeTabletBackend::QueueSizeSet(HCTX, int size)
{
    queueSizesAsked.push_back(size);
    if (size > queueLimit) return 0;
    queueSize = size;
    return 1;
}

// A packet can be fetched once; asking for its serial again returns 0. The buffer must fit the
// kind the serial stands for, PACKET or PACKETEXT.
BOOL FakeTabletBackend::Packet(HCTX context, UINT serial, void* out)
{
    if (context != &m_context || !out) return 0;
    if (auto found = m_packets.find(serial); found != m_packets.end()) {
        std::memcpy(out, &found->second, sizeof(PACKET));
        m_packets.erase(found);
        return 1;
    }
    if (auto found = m_extPackets.find(serial); found != m_extPackets.end()) {
        std::memcpy(out, &found->second, sizeof(PACKETEXT));
        m_extPackets.erase(found);
        return 1;
    }
    return 0;
}

// A second close returns 0 and is not counted in closes. Packets still queued stay.
BOOL FakeTabletBackend::Close(HCTX context)
{
    if (context != &m_context || !m_open) return 0;
    m_open = false;
    ++closes;
    return 1;
}

// Only the flushing form is served, count -1 with no buffer. The number is taken before the maps
// are emptied.
int FakeTabletBackend::PacketsGet(HCTX context, int count, void* packets)
{
    if (context != &m_context || count != -1 || packets) return 0;
    const int taken = int(QueuedPackets());
    m_packets.clear();
    m_extPackets.clear();
    return taken;
}

UINT FakeTabletBackend::Queue(const PACKET& packet)
{
    const UINT serial = m_nextSerial++;
    m_packets[serial] = packet;
    return serial;
}

// Nothing is posted while the context is closed or has no window, yet the Send methods still queue
// their packet and return its serial.
void FakeTabletBackend::Post(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_open && m_context.window) m_context.window->PostMessage(message, wParam, lParam);
}

UINT FakeTabletBackend::SendPacket(const PACKET& packet)
{
    const UINT serial = Queue(packet);
    Post(WT_PACKET, serial, LPARAM(Context()));
    return serial;
}

UINT FakeTabletBackend::SendCursorChange(const PACKET& packet)
{
    const UINT serial = Queue(packet);
    Post(WT_CSRCHANGE, serial, LPARAM(Context()));
    return serial;
}

UINT FakeTabletBackend::SendExtPacket(const PACKETEXT& packet)
{
    const UINT serial = m_nextSerial++;
    m_extPackets[serial] = packet;
    // The context and serial are stamped on the stored copy; Queue, by contrast, keeps a PACKET
    // just as the test filled it.
    m_extPackets[serial].pkBase.nContext = Context();
    m_extPackets[serial].pkBase.nSerialNumber = serial;
    Post(WT_PACKETEXT, serial, LPARAM(Context()));
    return serial;
}

// No packet is queued here, and the context travels in wParam rather than lParam.
void FakeTabletBackend::SendProximity(bool entering) { Post(WT_PROXIMITY, WPARAM(Context()), entering ? 1 : 0); }
