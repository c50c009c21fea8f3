#pragma once
// QtTabletBackend: the tablet driver over Qt's tablet events. An application-wide event
// filter turns each pen event into a packet queued on the open context and a WT_PACKET,
// proximity events into WT_PROXIMITY and a new pointer into WT_CSRCHANGE after its packet,
// each handed to the window at once; the events go on, so the mouse events Qt makes of them
// still reach the views. The cursor index
// is 3 x device + 0 (puck), 1 (pen) or 2 (eraser); pressure is reported on an axis of 0 to
// 1024. Qt reports no pad controls: they come from a pad source, whose pads become tablets 0,
// 1, ... with the three extensions (rings, strips, express keys) and one function per control.
// Each control an event of a pad reports is queued as an extension packet and handed to the
// window as WT_PACKETEXT. The driver's overrides are accepted and have no effect: the pads'
// own X driver keeps its button mapping.
#include "platform/tablet/PadSource.h"
#include "platform/tablet/WinTabBackend.h"

#include <QObject>

#include <deque>
#include <map>
#include <memory>
#include <utility>

class QPointingDevice;
class QTabletEvent;

class QtTabletBackend : public QObject, public WinTabBackend {
public:
    static constexpr LONG kPressureMaximum = 1024;

    HCTX Open(HTABWND window, LOGCONTEXTW* context, BOOL enable) override;
    UINT Info(UINT category, UINT index, void* out) override;
    BOOL Packet(HCTX context, UINT serial, void* out) override;
    BOOL Close(HCTX context) override;
    BOOL ExtSet(HCTX context, UINT extension, void* record) override;
    BOOL ExtGet(HCTX context, UINT extension, void* record) override;
    BOOL QueueSizeSet(HCTX context, int size) override;
    int QueueSizeGet(HCTX) override { return m_queueSize; }
    int PacketsGet(HCTX context, int count, void* packets) override;

    // The packet a tablet event gives (cursor from the device's place among those seen).
    PACKET MakePacket(const QTabletEvent& event);

    // Takes the source's pads, and their events from now on; to be done before the context opens.
    void SetPadSource(std::unique_ptr<PadSource> source);
    void SetPads(std::vector<PadLayout> pads) { m_pads = std::move(pads); }
    const std::vector<PadLayout>& GetPads() const { return m_pads; }
    // One event of a pad device, while the context is open.
    void PadEvent(const XiPadEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Hands a message to the context's window at once: Qt makes the mouse press of a tablet
    // event right after the event, and a posted message would reach the program after that
    // press, which would then go to the tool of the pen's previous end.
    void Deliver(UINT message, WPARAM wParam, LPARAM lParam);
    // The pad of the tablet and, for a ring or strip extension, its axes.
    const PadLayout* PadOf(UINT tablet) const;
    void TrimQueues();

    WinTabContext m_context;
    bool m_open = false;
    bool m_inProximity = false;
    int m_queueSize = 1;
    UINT m_nextSerial = 1;
    UINT m_lastCursor = UINT(-1);
    std::deque<std::pair<UINT, PACKET>> m_queue;
    std::deque<std::pair<UINT, PACKETEXT>> m_extQueue;
    std::map<const QPointingDevice*, UINT> m_devices;
    std::unique_ptr<PadSource> m_padSource;
    std::vector<PadLayout> m_pads;
};
