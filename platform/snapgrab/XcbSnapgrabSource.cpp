/*
 * Talks to an X server over its own connection to grab the hot key and the pointer, find windows,
 * read pixels and the cursor, and outline a window. Grabbed input arrives as events that
 * ReadEvents turns into posts through m_targets; it is run by the socket notifier, or by
 * ReadEventsLater after calls that waited for a reply. Hiding the outline starts a timer that
 * CopyScreen consults, so that uncovered windows can repaint first. Construction may leave the
 * object unconnected, which IsConnected tells.
 */
#include "platform/snapgrab/XcbSnapgrabSource.h"

#include "platform/snapgrab/VirtualKeys.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSocketNotifier>
#include <QThread>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// Replies are allocated by XCB and freed with free().
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

// The hot key is taken with and without NumLock (Mod2) and CapsLock.
constexpr std::uint16_t kLockVariants[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
constexpr int kOutlineWidth = 2;
constexpr int kLeftButton = 1;
// How long a program may take to paint the edges an outline uncovered.
constexpr qint64 kRepaintAfterOutlineMs = 100;
// Pixels are read in bands of at most this many bytes, so no single reply grows huge.
constexpr std::size_t kBandBytes = std::size_t(16) << 20;

} // namespace

XcbSnapgrabSource::XcbSnapgrabSource(const std::string& display)
{
    // xcb_connect returns an object even when it fails, so the error test decides. The early
    // returns come before m_root is assigned, and IsConnected then answers false.
    m_connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
    if (xcb_connection_has_error(m_connection)) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    if (!screen) return;
    m_root = screen->root;
    m_rootRect = QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    m_symbols = xcb_key_symbols_alloc(m_connection);
    // XFixes answers only clients that said which version they speak.
    const Reply<xcb_xfixes_query_version_reply_t> fixes(xcb_xfixes_query_version_reply(
        m_connection, xcb_xfixes_query_version(m_connection, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr));
    m_hasXFixes = fixes != nullptr;
    m_notifier = new QSocketNotifier(qintptr(xcb_get_file_descriptor(m_connection)), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { ReadEvents(); });
}

XcbSnapgrabSource::~XcbSnapgrabSource()
{
    // The order matters: grabs and outline windows need the live connection, the key symbols refer
    // to it, and the notifier must stop watching the socket before xcb_disconnect closes it. A
    // failed connection is disconnected too, which frees its object.
    if (IsConnected()) {
        ReleaseHotKey();
        ReleasePointer();
        for (const SnapWindow edge : m_outline)
            if (edge) xcb_destroy_window(m_connection, edge);
        xcb_flush(m_connection);
    }
    if (m_symbols) xcb_key_symbols_free(m_symbols);
    delete m_notifier;
    xcb_disconnect(m_connection);
}

bool XcbSnapgrabSource::IsConnected() const { return m_root != 0 && !xcb_connection_has_error(m_connection); }

void XcbSnapgrabSource::ReadEvents()
{
    // Drains the whole queue, since the notifier reports new socket data and not events XCB has
    // already read.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        const std::unique_ptr<xcb_generic_event_t, FreeReply> owned(event);
        // The top bit marks an event sent by another client and is masked off; errors have type 0
        // and reach the default case.
        switch (event->response_type & 0x7F) {
        case XCB_KEY_PRESS: {
            const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
            if (std::find(m_hotKeyCodes.begin(), m_hotKeyCodes.end(), key->detail) != m_hotKeyCodes.end())
                m_targets.PostStartCapture();
            break;
        }
        case XCB_MOTION_NOTIFY: {
            const auto* motion = reinterpret_cast<const xcb_motion_notify_event_t*>(event);
            m_targets.PostMouseMove(QPoint(motion->root_x, motion->root_y));
            break;
        }
        case XCB_BUTTON_PRESS: {
            const auto* button = reinterpret_cast<const xcb_button_press_event_t*>(event);
            if (button->detail == kLeftButton) m_targets.PostButtonDown(QPoint(button->root_x, button->root_y));
            break;
        }
        default: break; // errors of requests whose failure is answered otherwise, and the rest
        }
    }
}

void XcbSnapgrabSource::ReadEventsLater()
{
    // Waiting for a reply can pull events off the socket into XCB's queue, where the notifier no
    // longer sees them. The queued call fetches them from the event loop, not inside the method
    // that asked, and is dropped if this object is destroyed first.
    QMetaObject::invokeMethod(this, [this] { ReadEvents(); }, Qt::QueuedConnection);
}

bool XcbSnapgrabSource::SetKeyboardHook(CWnd* window, int virtualKey)
{
    if (!IsConnected() || !window) return false;
    // The old key's grabs go first, while m_hotKeyCodes still lists them.
    ReleaseHotKey();
    m_targets.SetKeyboard(window, virtualKey);
    const std::uint32_t keysym = VirtualKeyToKeysym(virtualKey);
    std::unique_ptr<xcb_keycode_t, FreeReply> codes(keysym ? xcb_key_symbols_get_keycode(m_symbols, keysym) : nullptr);
    bool grabbed = codes != nullptr;
    // A keysym can sit on several keycodes, listed up to XCB_NO_SYMBOL. Each is grabbed once per
    // lock variant because a grab matches its modifiers exactly: two keycodes make eight grabs.
    for (const xcb_keycode_t* code = codes.get(); code && *code != XCB_NO_SYMBOL; ++code) {
        for (const std::uint16_t modifiers : kLockVariants) {
            // The check waits for the server, so a refusal is known here instead of arriving later
            // among the events.
            const Reply<xcb_generic_error_t> error(xcb_request_check(
                m_connection, xcb_grab_key_checked(m_connection, 1, m_root, modifiers, *code, XCB_GRAB_MODE_ASYNC,
                                                   XCB_GRAB_MODE_ASYNC)));
            grabbed = grabbed && !error; // another client holding the key refuses it
        }
        // The code is kept even if a variant was refused, so that ReleaseHotKey gives back the
        // variants that were granted.
        m_hotKeyCodes.push_back(*code);
    }
    ReadEventsLater();
    return grabbed && !m_hotKeyCodes.empty();
}

bool XcbSnapgrabSource::UnhookKeyboardHook(CWnd* window)
{
    if (!m_targets.ClearKeyboard(window)) return false;
    ReleaseHotKey();
    return true;
}

void XcbSnapgrabSource::ReleaseHotKey()
{
    for (const unsigned char code : m_hotKeyCodes)
        for (const std::uint16_t modifiers : kLockVariants) xcb_ungrab_key(m_connection, code, m_root, modifiers);
    m_hotKeyCodes.clear();
    xcb_flush(m_connection);
}

bool XcbSnapgrabSource::SetMouseHook(CWnd* window)
{
    if (!IsConnected() || !window) return false;
    m_targets.SetMouse(window);
    // With owner_events 0 the events are reported against the root window. The server can answer
    // and still refuse, for example while another client holds the pointer, so the status is
    // tested as well as the reply.
    const Reply<xcb_grab_pointer_reply_t> grab(xcb_grab_pointer_reply(
        m_connection,
        xcb_grab_pointer(m_connection, 0, m_root, XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_BUTTON_PRESS,
                         XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
        nullptr));
    m_pointerGrabbed = grab && grab->status == XCB_GRAB_STATUS_SUCCESS;
    ReadEventsLater();
    return m_pointerGrabbed;
}

bool XcbSnapgrabSource::UnhookMouseHook(CWnd* window)
{
    if (!m_targets.ClearMouse(window)) return false;
    ReleasePointer();
    return true;
}

void XcbSnapgrabSource::ReleasePointer()
{
    // The exchange makes a second release do nothing and sends no ungrab where no grab was
    // granted.
    if (!std::exchange(m_pointerGrabbed, false)) return;
    xcb_ungrab_pointer(m_connection, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
}

unsigned XcbSnapgrabSource::Atom(const char* name)
{
    // Asks only for an atom that already exists: a name no client has used gives XCB_ATOM_NONE and
    // is not created.
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 1, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : unsigned(XCB_ATOM_NONE);
}

SnapWindow XcbSnapgrabSource::TopLevelOf(SnapWindow window)
{
    // Climbs from parent to parent until the next one up is the root. The answer is 0 for the root
    // itself, or when a window vanishes on the way.
    while (window && window != m_root) {
        const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
        if (!tree) return 0;
        if (tree->parent == m_root) return window;
        window = tree->parent;
    }
    return 0;
}

SnapWindow XcbSnapgrabSource::ClientOf(SnapWindow topLevel)
{
    // A window manager usually wraps a program's window in a frame and sets WM_STATE on the
    // program's window, which tells the client from its frame.
    const unsigned wmState = Atom("WM_STATE");
    const auto hasState = [&](SnapWindow window) {
        // A length of 0 fetches no data; the reply's type alone shows whether the property exists.
        const Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
        return property && property->type != XCB_ATOM_NONE;
    };
    if (wmState == XCB_ATOM_NONE || hasState(topLevel)) return topLevel;
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, topLevel), nullptr));
    if (!tree) return topLevel;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    // Searches the direct children, topmost first; without a marked child the top-level window
    // stands for itself.
    for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0; --i)
        if (hasState(children[i])) return children[i];
    return topLevel;
}

SnapWindow XcbSnapgrabSource::GetForegroundWindow()
{
    if (!IsConnected()) return 0;
    SnapWindow active = 0;
    const Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, m_root, Atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr));
    // One 32-bit value is four bytes. An absent property has format 0, so active stays 0 and the
    // input focus is asked.
    if (property && property->format == 32 && xcb_get_property_value_length(property.get()) >= 4)
        std::memcpy(&active, xcb_get_property_value(property.get()), sizeof active);
    if (!active) {
        // No window manager names one: the top-level window of the input focus.
        const Reply<xcb_get_input_focus_reply_t> focus(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        if (focus && focus->focus != XCB_NONE && focus->focus != XCB_INPUT_FOCUS_POINTER_ROOT)
            active = TopLevelOf(focus->focus);
    }
    ReadEventsLater();
    return active;
}

SnapWindow XcbSnapgrabSource::WindowFromPoint(QPoint screenPoint)
{
    if (!IsConnected()) return 0;
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
    SnapWindow found = 0;
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        // Children are listed bottom first.
        for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0 && !found; --i) {
            const SnapWindow child = children[i];
            // The outline's own edges lie above the window being picked and would be found in its
            // place.
            if (std::find(m_outline.begin(), m_outline.end(), child) != m_outline.end()) continue;
            const Reply<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, child), nullptr));
            // Unmapped and input-only windows show nothing, so the search goes on below them.
            if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
                attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT)
                continue;
            QRect rect;
            if (AbsoluteGeometry(child, rect) && rect.contains(screenPoint)) found = ClientOf(child);
        }
    }
    ReadEventsLater();
    return found;
}

bool XcbSnapgrabSource::IsWindow(SnapWindow window)
{
    QRect rect;
    return window && AbsoluteGeometry(window, rect);
}

bool XcbSnapgrabSource::AbsoluteGeometry(SnapWindow window, QRect& rect)
{
    if (!IsConnected() || !window) return false;
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    // The geometry's own position is relative to the parent, so the position on the root is asked
    // for separately.
    const Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
    if (!geometry || !origin) return false;
    const int border = geometry->border_width;
    // The translated point is the corner inside the border: origin (50, 60), border 2 and size
    // 300x200 make (48, 58) and 304x204.
    rect = QRect(origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border, geometry->height + 2 * border);
    return true;
}

bool XcbSnapgrabSource::GetWindowRect(SnapWindow window, QRect& rect)
{
    if (!AbsoluteGeometry(window, rect)) return false;
    // A window manager's frame: left, right, top and bottom extents on the client.
    const Reply<xcb_get_property_reply_t> extents(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (extents && extents->format == 32 && xcb_get_property_value_length(extents.get()) >= 16) {
        std::uint32_t side[4];
        std::memcpy(side, xcb_get_property_value(extents.get()), sizeof side);
        // The values come as left, right, top, bottom: 5, 5, 30, 5 around a client at (100, 100)
        // move the corner to (95, 70).
        rect.adjust(-int(side[0]), -int(side[2]), int(side[1]), int(side[3]));
    }
    ReadEventsLater();
    return true;
}

bool XcbSnapgrabSource::GetClientRect(SnapWindow window, QRect& rect)
{
    const bool known = AbsoluteGeometry(window, rect);
    ReadEventsLater();
    return known;
}

QRect XcbSnapgrabSource::GetDesktopRect() { return m_rootRect; }

bool XcbSnapgrabSource::CopyScreen(const QRect& screenRect, QImage& target)
{
    if (!IsConnected() || target.format() != QImage::Format_RGB32) return false;
    // The server refuses an image request that reaches beyond the root, so just the overlap is
    // read.
    const QRect shown = screenRect.intersected(m_rootRect);
    if (shown.isEmpty()) return false;
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    // The image bytes are copied unchanged into target's 32-bit pixels, so a server that sends the
    // high byte first is turned down.
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    AwaitRepaintAfterOutline();
    // A width of 3840 takes 15360 bytes a row, so a band holds 1092 rows and a height of 2160 is
    // read as 1092 and 1068. The minimum of 1 keeps the loop moving however wide the row is.
    const int bandRows = int(std::max<std::size_t>(1, kBandBytes / (std::size_t(shown.width()) * 4)));
    for (int top = shown.top(); top <= shown.bottom(); top += bandRows) {
        const int rows = std::min(bandRows, shown.bottom() + 1 - top);
        const Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, std::int16_t(shown.left()), std::int16_t(top),
                          std::uint16_t(shown.width()), std::uint16_t(rows), ~0u),
            nullptr));
        // 24 or 32 bits of colour are held in 32-bit pixels, the layout of RGB32.
        if (!image || image->depth < 24) return false;
        const std::size_t rowBytes = std::size_t(shown.width()) * 4;
        // A shorter reply would make the row copies below read past its data.
        if (std::size_t(xcb_get_image_data_length(image.get())) < rowBytes * std::size_t(rows)) return false;
        const std::uint8_t* data = xcb_get_image_data(image.get());
        for (int row = 0; row < rows; ++row) {
            auto* line = reinterpret_cast<std::uint32_t*>(target.scanLine(top + row - screenRect.top()));
            // Target's (0, 0) is screenRect's corner: for a rectangle starting at x = -10, the
            // root's column 0 lands in column 10.
            std::memcpy(line + (shown.left() - screenRect.left()), data + rowBytes * std::size_t(row), rowBytes);
        }
    }
    ReadEventsLater();
    return true;
}

bool XcbSnapgrabSource::GetCursorInfo(SnapCursor& cursor)
{
    if (!IsConnected() || !m_hasXFixes) return false;
    const Reply<xcb_xfixes_get_cursor_image_reply_t> reply(
        xcb_xfixes_get_cursor_image_reply(m_connection, xcb_xfixes_get_cursor_image(m_connection), nullptr));
    ReadEventsLater();
    if (!reply || reply->width == 0 || reply->height == 0) return false;
    const int pixels = reply->width * reply->height;
    // The length counts 32-bit values, not bytes, so it compares directly with the number of
    // pixels.
    if (xcb_xfixes_get_cursor_image_cursor_image_length(reply.get()) < pixels) return false;
    // Premultiplied ARGB, one 32-bit value a pixel.
    QImage image(reply->width, reply->height, QImage::Format_ARGB32_Premultiplied);
    const std::uint32_t* source = xcb_xfixes_get_cursor_image_cursor_image(reply.get());
    for (int y = 0; y < reply->height; ++y)
        std::memcpy(image.scanLine(y), source + std::size_t(y) * reply->width, std::size_t(reply->width) * 4);
    cursor = {image, QPoint(reply->xhot, reply->yhot), QPoint(reply->x, reply->y)};
    return true;
}

void XcbSnapgrabSource::OutlineWindow(SnapWindow window)
{
    QRect rect;
    if (!GetWindowRect(window, rect)) return;
    rect.adjust(1, 1, -1, -1);
    // Opposite edges need their full width side by side; a window too small for that gets no
    // outline.
    if (rect.width() < 2 * kOutlineWidth || rect.height() < 2 * kOutlineWidth) return;
    // A window at (100, 100) of 200x100 leaves (101, 101) 198x98 after the adjustment. The bottom
    // edge then starts at y = 197 and the right edge at x = 297, because bottom() and right() are
    // the last pixels inside the rectangle.
    const QRect edges[] = {{rect.left(), rect.top(), rect.width(), kOutlineWidth},
                           {rect.left(), rect.bottom() + 1 - kOutlineWidth, rect.width(), kOutlineWidth},
                           {rect.left(), rect.top(), kOutlineWidth, rect.height()},
                           {rect.right() + 1 - kOutlineWidth, rect.top(), kOutlineWidth, rect.height()}};
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    for (std::size_t i = 0; i < m_outline.size(); ++i) {
        // An edge window is created once, then moved and mapped again for later outlines.
        // Override-redirect keeps a window manager from framing or placing it.
        if (!m_outline[i]) {
            m_outline[i] = xcb_generate_id(m_connection);
            // The values must stand in the order of the mask's bits, background pixel before
            // override-redirect.
            const std::uint32_t values[] = {screen->black_pixel, 1};
            xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_outline[i], m_root, 0, 0, 1, 1, 0,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                              XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        }
        const std::uint32_t place[] = {std::uint32_t(edges[i].x()), std::uint32_t(edges[i].y()),
                                       std::uint32_t(edges[i].width()), std::uint32_t(edges[i].height()),
                                       XCB_STACK_MODE_ABOVE};
        xcb_configure_window(m_connection, m_outline[i],
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_STACK_MODE,
                             place);
        xcb_map_window(m_connection, m_outline[i]);
    }
    m_outlined = window;
    xcb_flush(m_connection);
}

void XcbSnapgrabSource::RedrawWindow(SnapWindow window)
{
    // A call for a window that is no longer the outlined one leaves the current outline alone.
    if (window == m_outlined) HideOutline();
}

void XcbSnapgrabSource::HideOutline()
{
    m_outlined = 0;
    for (const SnapWindow edge : m_outline)
        if (edge) xcb_unmap_window(m_connection, edge);
    // Waits until the server has taken the edges away, so that a grab made next does not
    // show them.
    const Reply<xcb_get_input_focus_reply_t> sync(
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    // The time starts after the round trip, when the server has already unmapped the edges.
    m_sinceOutlineHidden.start();
    ReadEventsLater();
}

void XcbSnapgrabSource::AwaitRepaintAfterOutline()
{
    if (!m_sinceOutlineHidden.isValid()) return;
    // The program's own windows paint from its event loop; input waits until the grab is done.
    while (m_sinceOutlineHidden.elapsed() < kRepaintAfterOutlineMs) {
        // Timers and posted calls still run here, inside CopyScreen, so their effects can come
        // before the pixels are read.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(2);
    }
    // One hidden outline causes one wait; the next copy starts at once.
    m_sinceOutlineHidden.invalidate();
}
