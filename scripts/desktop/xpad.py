"""A tablet's pad on the road's X server. Xvfb has no pad hardware: a master device named
"Lumvex pad" brings its own XTest pointer, "Lumvex pad XTEST pointer", which the program finds
as a pad; a client whose pointer is that master presses the XTest pointer's buttons as the
pad's keys. Spoken through XCB with ctypes (no Python binding of X is installed)."""
import ctypes
import struct

from xsession import RoadFailure

MASTER = b"Lumvex pad"
_ADD_MASTER = 1
_MASTER_POINTER = 1
_BUTTON_PRESS, _BUTTON_RELEASE = 4, 5


class _Cookie(ctypes.Structure):
    _fields_ = [("sequence", ctypes.c_uint)]


def _libraries():
    xcb = ctypes.CDLL("libxcb.so.1")
    xinput = ctypes.CDLL("libxcb-xinput.so.0")
    xtest = ctypes.CDLL("libxcb-xtest.so.0")
    libc = ctypes.CDLL("libc.so.6")
    xcb.xcb_connect.restype = ctypes.c_void_p
    xcb.xcb_connect.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
    xcb.xcb_connection_has_error.argtypes = [ctypes.c_void_p]
    xcb.xcb_disconnect.argtypes = [ctypes.c_void_p]
    xcb.xcb_get_input_focus.restype = _Cookie
    xcb.xcb_get_input_focus.argtypes = [ctypes.c_void_p]
    xcb.xcb_get_input_focus_reply.restype = ctypes.c_void_p
    xcb.xcb_get_input_focus_reply.argtypes = [ctypes.c_void_p, _Cookie, ctypes.c_void_p]
    xinput.xcb_input_xi_change_hierarchy.restype = _Cookie
    xinput.xcb_input_xi_change_hierarchy.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_char_p]
    xinput.xcb_input_xi_query_device.restype = _Cookie
    xinput.xcb_input_xi_query_device.argtypes = [ctypes.c_void_p, ctypes.c_uint16]
    xinput.xcb_input_xi_query_device_reply.restype = ctypes.c_void_p
    xinput.xcb_input_xi_query_device_reply.argtypes = [ctypes.c_void_p, _Cookie, ctypes.c_void_p]
    xinput.xcb_input_xi_set_client_pointer.restype = _Cookie
    xinput.xcb_input_xi_set_client_pointer.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_uint16]
    xtest.xcb_test_fake_input.restype = _Cookie
    xtest.xcb_test_fake_input.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_uint8, ctypes.c_uint32,
                                          ctypes.c_uint32, ctypes.c_int16, ctypes.c_int16, ctypes.c_uint8]
    libc.free.argtypes = [ctypes.c_void_p]
    return xcb, xinput, xtest, libc


class _Connection:
    def __init__(self, display):
        self.xcb, self.xinput, self.xtest, self.libc = _libraries()
        self.c = self.xcb.xcb_connect(display.encode(), None)
        if self.xcb.xcb_connection_has_error(self.c):
            raise RoadFailure(f"no connection to the X server {display}")
        # The XInput extension answers only clients that asked for its version first.
        self.xinput.xcb_input_xi_query_version.restype = _Cookie
        self.xinput.xcb_input_xi_query_version.argtypes = [ctypes.c_void_p, ctypes.c_uint16, ctypes.c_uint16]
        self.xinput.xcb_input_xi_query_version_reply.restype = ctypes.c_void_p
        self.xinput.xcb_input_xi_query_version_reply.argtypes = [ctypes.c_void_p, _Cookie, ctypes.c_void_p]
        self.libc.free(self.xinput.xcb_input_xi_query_version_reply(
            self.c, self.xinput.xcb_input_xi_query_version(self.c, 2, 2), None))

    def sync(self):
        self.libc.free(self.xcb.xcb_get_input_focus_reply(self.c, self.xcb.xcb_get_input_focus(self.c), None))

    def devices(self):
        """(id, type, name) of every input device."""
        reply = self.xinput.xcb_input_xi_query_device_reply(self.c, self.xinput.xcb_input_xi_query_device(self.c, 0), None)
        if not reply:
            return []
        length, count = struct.unpack_from("=IH", ctypes.string_at(reply, 10), 4)
        data = ctypes.string_at(reply, 32 + 4 * length)
        self.libc.free(reply)
        devices, at = [], 32
        for _ in range(count):
            device, kind, _, classes, name_length = struct.unpack_from("=HHHHH", data, at)
            at += 12
            devices.append((device, kind, data[at:at + name_length].decode()))
            at += (name_length + 3) // 4 * 4
            for _ in range(classes):
                at += 4 * struct.unpack_from("=H", data, at + 2)[0]
        return devices

    def close(self):
        self.xcb.xcb_disconnect(self.c)


def add_pad(display):
    """Adds the pad's master device; the program started afterwards finds the pad."""
    x = _Connection(display)
    name = MASTER + b"\0" * (-len(MASTER) % 4)
    change = struct.pack("=HHHBB", _ADD_MASTER, (8 + len(name)) // 4, len(MASTER), 1, 1) + name
    x.xinput.xcb_input_xi_change_hierarchy(x.c, 1, change)
    x.sync()
    if not any(name == MASTER.decode() + " XTEST pointer" for _, _, name in x.devices()):
        raise RoadFailure("the X server made no XTest pointer for the pad's master")
    x.close()


def press_key(display, button):
    """Presses and releases the button of the pad's XTest pointer (8 on: the fourth key on)."""
    x = _Connection(display)
    master = next((device for device, kind, name in x.devices()
                   if kind == _MASTER_POINTER and name == MASTER.decode() + " pointer"), None)
    if master is None:
        raise RoadFailure("no pad on the X server")
    x.xinput.xcb_input_xi_set_client_pointer(x.c, 0, master)
    for kind in (_BUTTON_PRESS, _BUTTON_RELEASE):
        x.xtest.xcb_test_fake_input(x.c, kind, button, 0, 0, 0, 0, 0)
    x.sync()
    x.close()
