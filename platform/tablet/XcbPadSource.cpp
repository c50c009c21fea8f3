/*
 * Setup runs once in the constructor: connect, check for XInput, list the devices, keep the pads,
 * select their raw events and watch the socket. A step that fails, or finds no pad, returns early,
 * so m_pads stays empty and no notifier exists. From then on each wake-up of the socket runs
 * ReadEvents, which drains the connection, drops what is not a raw pad event and passes the rest
 * through RawEvent to the receiver. The connection is used by this object alone and closed in the
 * destructor.
 */
#include "platform/tablet/XcbPadSource.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace {

// Replies and events are allocated by XCB and freed with free().
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

// The fraction counts in units of 1/2^32 and is added to a signed whole part: integral -1 with
// frac 2147483648 gives -0.5.
double ToDouble(const xcb_input_fp3232_t& value) { return double(value.integral) + double(value.frac) / 4294967296.0; }

// The events of a raw button or motion event of the given size in bytes: which valuators it
// carries and their values. A mask or value that would lie beyond the event is not read.
XiPadEvent RawEvent(const xcb_input_raw_button_press_event_t& raw, std::size_t bytes)
{
    const auto* end = reinterpret_cast<const std::uint8_t*>(&raw) + bytes;
    // Takes the address just past an item, so an item that ends exactly at the event's end still
    // fits.
    const auto within = [end](const void* last) { return static_cast<const std::uint8_t*>(last) <= end; };
    XiPadEvent event;
    // Any other type counts as motion; ReadEvents lets only the three raw types through.
    event.kind = raw.event_type == XCB_INPUT_RAW_BUTTON_PRESS     ? XiPadEvent::Kind::ButtonPress
                 : raw.event_type == XCB_INPUT_RAW_BUTTON_RELEASE ? XiPadEvent::Kind::ButtonRelease
                                                                  : XiPadEvent::Kind::Motion;
    event.device = raw.deviceid;
    event.button = int(raw.detail);
    const std::uint32_t* mask = xcb_input_raw_button_press_valuator_mask(&raw);
    const xcb_input_fp3232_t* values = xcb_input_raw_button_press_axisvalues(&raw);
    if (!within(mask + raw.valuators_len)) return event;
    // Values are packed: there is one for each set bit, not one per valuator. With bits 3 and 5
    // set, values[0] belongs to valuator 3 and values[1] to valuator 5, so next advances only on
    // set bits.
    int next = 0;
    for (int word = 0; word < raw.valuators_len; ++word)
        for (int bit = 0; bit < 32; ++bit) {
            if (!(mask[word] & (1u << bit))) continue;
            // A value cut off by the event's end stops the decoding; the valuators read before it
            // are kept.
            if (!within(values + next + 1)) return event;
            event.valuators.emplace_back(32 * word + bit, ToDouble(values[next++]));
        }
    return event;
}

} // namespace

XcbPadSource::XcbPadSource(const std::string& display)
{
    m_connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
    // A failed xcb_connect still returns an object that must be released, which the destructor
    // does.
    if (xcb_connection_has_error(m_connection)) return;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(m_connection, &xcb_input_id);
    if (!extension || !extension->present) return;
    const Reply<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(m_connection, xcb_input_xi_query_version(m_connection, 2, 2), nullptr));
    if (!version || version->major_version < 2 || (version->major_version == 2 && version->minor_version < 2)) return;
    // The server assigns this number at run time; ReadEvents uses it to tell XInput's generic
    // events from those of other extensions.
    m_opcode = extension->major_opcode;
    for (const XiDevice& device : ListDevices())
        if (std::optional<PadLayout> pad = PadLayoutOf(device)) m_pads.push_back(*pad);
    // Listen takes the address of the first mask, so it must not run without a pad.
    if (m_pads.empty()) return;
    Listen(xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root);
    m_notifier = new QSocketNotifier(qintptr(xcb_get_file_descriptor(m_connection)), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { ReadEvents(); });
}

XcbPadSource::~XcbPadSource()
{
    // The notifier goes first because disconnecting closes the descriptor it watches; as a mere
    // child object it would outlive it.
    delete m_notifier;
    xcb_disconnect(m_connection);
}

std::vector<XiDevice> XcbPadSource::ListDevices() const
{
    std::vector<XiDevice> devices;
    const Reply<xcb_input_xi_query_device_reply_t> reply(
        xcb_input_xi_query_device_reply(m_connection, xcb_input_xi_query_device(m_connection, XCB_INPUT_DEVICE_ALL), nullptr));
    if (!reply) return devices;
    for (auto info = xcb_input_xi_query_device_infos_iterator(reply.get()); info.rem; xcb_input_xi_device_info_next(&info)) {
        XiDevice device;
        device.id = info.data->deviceid;
        // The name in the reply has no terminating null, so its length must be passed.
        device.name.assign(xcb_input_xi_device_info_name(info.data), xcb_input_xi_device_info_name_length(info.data));
        for (auto c = xcb_input_xi_device_info_classes_iterator(info.data); c.rem; xcb_input_device_class_next(&c)) {
            if (c.data->type == XCB_INPUT_DEVICE_CLASS_TYPE_BUTTON)
                device.buttons = reinterpret_cast<const xcb_input_button_class_t*>(c.data)->num_buttons;
            if (c.data->type == XCB_INPUT_DEVICE_CLASS_TYPE_VALUATOR) {
                const auto* valuator = reinterpret_cast<const xcb_input_valuator_class_t*>(c.data);
                device.valuators.push_back({valuator->number, ToDouble(valuator->min), ToDouble(valuator->max)});
            }
        }
        // A floating slave is attached to no master, and its type does not tell pointer from
        // keyboard; having buttons decides. The class loop above must therefore have run.
        device.slavePointer = info.data->type == XCB_INPUT_DEVICE_TYPE_SLAVE_POINTER ||
                              (info.data->type == XCB_INPUT_DEVICE_TYPE_FLOATING_SLAVE && device.buttons > 0);
        devices.push_back(std::move(device));
    }
    return devices;
}

void XcbPadSource::Listen(std::uint32_t root) const
{
    // One mask per pad: its raw buttons and motion, which the server sends to the root window.
    struct DeviceMask {
        // The request wants each header followed directly by its mask words. The header announces
        // one word and bits is that word, so the vector's storage can be sent as it stands.
        xcb_input_event_mask_t head;
        std::uint32_t bits;
    };
    std::vector<DeviceMask> masks;
    for (const PadLayout& pad : m_pads)
        masks.push_back({{xcb_input_device_id_t(pad.device), 1},
                         XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE |
                             XCB_INPUT_XI_EVENT_MASK_RAW_MOTION});
    xcb_input_xi_select_events(m_connection, root, std::uint16_t(masks.size()), &masks.front().head);
    // No reply is awaited here, so without the flush the request could stay in XCB's output
    // buffer.
    xcb_flush(m_connection);
}

void XcbPadSource::ReadEvents()
{
    // Reads until nothing is left: XCB may take several events off the socket at once, and the
    // notifier would not fire again for those already in its queue.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        const std::unique_ptr<xcb_generic_event_t, FreeReply> owned(event);
        // The mask removes the top bit, which marks events sent by another client.
        if ((event->response_type & 0x7F) != XCB_GE_GENERIC) continue;
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        if (generic->extension != m_opcode) continue;
        if (generic->event_type != XCB_INPUT_RAW_BUTTON_PRESS && generic->event_type != XCB_INPUT_RAW_BUTTON_RELEASE &&
            generic->event_type != XCB_INPUT_RAW_MOTION)
            continue;
        // Raw events come whichever program has the focus: the pads act only on this one.
        // A generic event holds its fixed part (with the sequence xcb adds) and length words.
        const std::size_t bytes = sizeof(xcb_ge_generic_event_t) + 4 * std::size_t(generic->length);
        // Without a receiver or a focused window the event is dropped, not kept for later. The
        // cast serves all three types, which share one layout.
        if (m_receiver && QGuiApplication::focusWindow())
            m_receiver(RawEvent(*reinterpret_cast<const xcb_input_raw_button_press_event_t*>(event), bytes));
    }
}
