#pragma once
// FakeTabletBackend: a tablet driver played from a script, for tests. The fields say what the
// driver answers (its tablets' pressure axes, extensions, controls, how long a queue it takes);
// the Send calls queue packets and post their messages to the context's window as a driver
// does. Every extension property request is logged with its record.
#include "platform/tablet/WinTabBackend.h"

#include <map>
#include <vector>

class FakeTabletBackend : public WinTabBackend {
public:
    // One control of a tablet; its functions share the values.
    struct Control {
        UINT type = WTX_EXPKEYS2;
        int tablet = 0;
        int control = 0;
        int functions = 1;
        bool available = true;
        int minimum = 0;
        int maximum = 0;
    };
    struct PropertyCall {
        bool set = false;
        UINT extension = 0;
        std::vector<BYTE> record; // header and data as sent
    };

    // --- What the driver answers ---
    bool answers = true;           // the general information query
    bool hasDefaultContext = true;
    bool opens = true;
    bool countsDevices = true;
    int devices = 1;
    std::vector<AXIS> pressureAxes; // per tablet; a tablet without one has no pressure axis
    std::vector<std::pair<UINT, DWORD>> extensions; // tag and packet mask, in extension order
    std::vector<Control> controls;
    // The packet fields of pens and erasers; pucks lack pressure.
    DWORD cursorPacketData = PK_TIME | PK_CURSOR | PK_BUTTONS | PK_X | PK_Y | PK_NORMAL_PRESSURE;
    int queueSize = 8;
    int queueLimit = 1 << 20; // the longest queue the driver accepts
    bool failPropertySets = false;

    // --- What the program did ---
    std::vector<int> queueSizesAsked;
    std::vector<PropertyCall> propertyCalls;
    int closes = 0;

    // --- Sending ---
    // Queues the packet under a new serial and posts WT_PACKET (serial, context); answers the serial.
    UINT SendPacket(const PACKET& packet);
    UINT SendExtPacket(const PACKETEXT& packet);
    // Posts WT_CSRCHANGE for a queued packet of the new cursor.
    UINT SendCursorChange(const PACKET& packet);
    void SendProximity(bool entering);
    HCTX Context() { return m_open ? &m_context : nullptr; }
    size_t QueuedPackets() const { return m_packets.size() + m_extPackets.size(); }

    HCTX Open(HTABWND window, LOGCONTEXTW* context, BOOL enable) override;
    UINT Info(UINT category, UINT index, void* out) override;
    BOOL Packet(HCTX context, UINT serial, void* out) override;
    BOOL Close(HCTX context) override;
    BOOL ExtSet(HCTX context, UINT extension, void* record) override;
    BOOL ExtGet(HCTX context, UINT extension, void* record) override;
    BOOL QueueSizeSet(HCTX context, int size) override;
    int QueueSizeGet(HCTX) override { return queueSize; }
    int PacketsGet(HCTX context, int count, void* packets) override;

private:
    // Logs the property request; answers its header.
    EXTPROPERTY Log(bool set, UINT extension, const void* record);
    const Control* FindControl(UINT type, int tablet, int control) const;
    UINT Queue(const PACKET& packet);
    void Post(UINT message, WPARAM wParam, LPARAM lParam);

    WinTabContext m_context;
    bool m_open = false;
    UINT m_nextSerial = 1;
    std::map<UINT, PACKET> m_packets;
    std::map<UINT, PACKETEXT> m_extPackets;
};
