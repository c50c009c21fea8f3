#pragma once
// XcbPadSource: the pads of an X server. It connects on its own, lists the input devices
// (XInput 2.2), keeps those that are pads (PadLayoutOf) and listens to their raw button and
// motion events on the root window; raw events reach every client that asks, whichever window
// has the focus, so they are handed on only while a window of the program has it. Without a
// server, or one without XInput 2.2, there are no pads.
#include "platform/tablet/PadSource.h"

#include <QObject>

#include <cstdint>
#include <string>

class QSocketNotifier;
struct xcb_connection_t;

class XcbPadSource : public QObject, public PadSource {
public:
    // The display's name (":1"); empty: $DISPLAY.
    explicit XcbPadSource(const std::string& display = {});
    ~XcbPadSource() override;
    XcbPadSource(const XcbPadSource&) = delete;
    XcbPadSource& operator=(const XcbPadSource&) = delete;

    std::vector<PadLayout> Pads() const override { return m_pads; }
    void SetReceiver(std::function<void(const XiPadEvent&)> receiver) override { m_receiver = std::move(receiver); }
    // Hands on every event that has arrived; the socket's notifier runs it too.
    void ReadEvents();

private:
    std::vector<XiDevice> ListDevices() const;
    void Listen(std::uint32_t root) const;

    xcb_connection_t* m_connection = nullptr;
    std::uint8_t m_opcode = 0;
    std::vector<PadLayout> m_pads;
    QSocketNotifier* m_notifier = nullptr;
    std::function<void(const XiPadEvent&)> m_receiver;
};
