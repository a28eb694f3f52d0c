"""A small Wayland client speaking the wire protocol itself, for tests on a
wlroots compositor: a virtual pointer (zwlr_virtual_pointer_v1) that moves
and clicks anywhere on the output, a virtual keyboard
(zwp_virtual_keyboard_v1) with a German layout, and a plain window
(xdg_toplevel) that records the clicks it gets."""

import array
import ctypes
import os
import select
import socket
import struct
import time

# Linux input button and key codes.
BUTTONS = {"left": 0x110, "right": 0x111}
KEYS = {"Escape": 1, "s": 31, "Down": 108}


def _string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * ((4 - len(data) % 4) % 4)


class Connection:
    """One connection to the compositor: objects, requests and events."""

    def __init__(self, env):
        path = env["WAYLAND_DISPLAY"]
        if not path.startswith("/"):
            path = os.path.join(env["XDG_RUNTIME_DIR"], path)
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.next_id = 2
        self.buffer = b""
        self.handlers = {}  # (object, opcode) -> function(body)
        self.globals = {}  # interface -> (name, version)
        self.registry = self.new_id()
        self.handlers[(self.registry, 0)] = self._global
        self.send(1, 1, struct.pack("<I", self.registry))
        self.roundtrip()

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, obj, opcode, payload=b"", fds=None):
        message = struct.pack("<II", obj, ((8 + len(payload)) << 16) | opcode) + payload
        ancillary = [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", fds))] if fds else []
        self.sock.sendmsg([message], ancillary)

    def _global(self, body):
        name, length = struct.unpack("<II", body[:8])
        interface = body[8:8 + length - 1].decode()
        version, = struct.unpack("<I", body[8 + length + (4 - length % 4) % 4:][:4])
        self.globals[interface] = (name, version)

    def bind(self, interface, version):
        name, offered = self.globals[interface]
        new = self.new_id()
        self.send(self.registry, 0, struct.pack("<I", name) + _string(interface)
                  + struct.pack("<II", min(version, offered), new))
        return new

    def dispatch(self, timeout):
        ready, _, _ = select.select([self.sock], [], [], timeout)
        if not ready:
            return
        data = self.sock.recv(65536)
        if not data:
            raise ConnectionError("the compositor closed the connection")
        self.buffer += data
        while len(self.buffer) >= 8:
            obj, size_opcode = struct.unpack("<II", self.buffer[:8])
            size = size_opcode >> 16
            if len(self.buffer) < size:
                break
            body, self.buffer = self.buffer[8:size], self.buffer[size:]
            opcode = size_opcode & 0xFFFF
            if obj == 1 and opcode == 0:
                raise RuntimeError("Wayland protocol error: " + repr(body))
            handler = self.handlers.get((obj, opcode))
            if handler:
                handler(body)

    def roundtrip(self):
        done = []
        callback = self.new_id()
        self.handlers[(callback, 0)] = lambda body: done.append(True)
        self.send(1, 0, struct.pack("<I", callback))
        deadline = time.monotonic() + 10
        while not done:
            if time.monotonic() > deadline:
                raise TimeoutError("no answer from the compositor")
            self.dispatch(0.5)

    def close(self):
        self.sock.close()


class VirtualPointer:
    """Moves to output pixels and presses buttons, as a mouse would."""

    def __init__(self, connection, width, height):
        self.c = connection
        self.width, self.height = width, height
        manager = self.c.bind("zwlr_virtual_pointer_manager_v1", 1)
        self.pointer = self.c.new_id()
        self.c.send(manager, 0, struct.pack("<II", 0, self.pointer))  # seat: the default
        self.c.roundtrip()

    def _now(self):
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    def move(self, x, y):
        self.c.send(self.pointer, 1, struct.pack("<IIIII", self._now(), x, y, self.width,
                                                 self.height))
        self.c.send(self.pointer, 4)  # frame
        self.c.roundtrip()

    def button(self, name, pressed):
        self.c.send(self.pointer, 2, struct.pack("<III", self._now(), BUTTONS[name],
                                                 1 if pressed else 0))
        self.c.send(self.pointer, 4)
        self.c.roundtrip()

    def click(self, x, y, name="left"):
        self.move(x, y)
        self.button(name, True)
        self.button(name, False)


class _RuleNames(ctypes.Structure):
    _fields_ = [(name, ctypes.c_char_p) for name in ("rules", "model", "layout", "variant",
                                                      "options")]


def keymap_text(layout):
    """The XKB keymap of a layout as text, compiled by libxkbcommon."""
    xkb = ctypes.CDLL("libxkbcommon.so.0")
    libc = ctypes.CDLL(None)
    xkb.xkb_context_new.restype = ctypes.c_void_p
    xkb.xkb_keymap_new_from_names.restype = ctypes.c_void_p
    xkb.xkb_keymap_new_from_names.argtypes = [ctypes.c_void_p, ctypes.POINTER(_RuleNames),
                                              ctypes.c_int]
    xkb.xkb_keymap_get_as_string.restype = ctypes.c_void_p
    xkb.xkb_keymap_get_as_string.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xkb.xkb_keymap_unref.argtypes = [ctypes.c_void_p]
    xkb.xkb_context_unref.argtypes = [ctypes.c_void_p]
    libc.free.argtypes = [ctypes.c_void_p]
    context = xkb.xkb_context_new(0)
    names = _RuleNames(b"evdev", b"pc105", layout.encode(), b"", b"")
    keymap = xkb.xkb_keymap_new_from_names(context, ctypes.byref(names), 0)
    if not keymap:
        raise RuntimeError("no keymap for layout " + layout)
    text = xkb.xkb_keymap_get_as_string(keymap, 1)
    result = ctypes.string_at(text)
    libc.free(text)
    xkb.xkb_keymap_unref(keymap)
    xkb.xkb_context_unref(context)
    return result


class VirtualKeyboard:
    """Presses keys of a German keyboard, as a real one would."""

    def __init__(self, connection):
        self.c = connection
        manager = self.c.bind("zwp_virtual_keyboard_manager_v1", 1)
        seat = self.c.bind("wl_seat", 5)
        self.keyboard = self.c.new_id()
        self.c.send(manager, 0, struct.pack("<II", seat, self.keyboard))
        keymap = keymap_text("de") + b"\0"
        fd = os.memfd_create("test-keymap")
        os.write(fd, keymap)
        self.c.send(self.keyboard, 0, struct.pack("<II", 1, len(keymap)), fds=[fd])
        os.close(fd)
        self.c.roundtrip()

    def press(self, name):
        self.hold(name)
        self.release(name)

    def hold(self, name):
        self._key(name, 1)

    def release(self, name):
        self._key(name, 0)

    def _key(self, name, state):
        self.c.send(self.keyboard, 1, struct.pack("<III", int(time.monotonic() * 1000)
                                                  & 0xFFFFFFFF, KEYS[name], state))
        self.c.roundtrip()


class TestWindow:
    """An ordinary window (xdg_toplevel) filled with one colour; counts the
    button presses that reach it. The seat must have a pointer (a virtual
    one) before the window is made."""

    def __init__(self, connection, app_id, argb=0xFF808080):
        self.c = connection
        self.argb = argb
        self.presses = 0
        c = self.c
        self.compositor = c.bind("wl_compositor", 4)
        self.shm = c.bind("wl_shm", 1)
        self.wm_base = c.bind("xdg_wm_base", 1)
        c.handlers[(self.wm_base, 0)] = lambda body: c.send(self.wm_base, 3, body[:4])  # pong
        seat = c.bind("wl_seat", 5)
        self.surface = c.new_id()
        c.send(self.compositor, 0, struct.pack("<I", self.surface))
        self.xdg_surface = c.new_id()
        c.send(self.wm_base, 2, struct.pack("<II", self.xdg_surface, self.surface))
        self.toplevel = c.new_id()
        c.send(self.xdg_surface, 1, struct.pack("<I", self.toplevel))
        c.send(self.toplevel, 3, _string(app_id))  # set_app_id
        self.size = (0, 0)
        self.configured = False
        c.handlers[(self.toplevel, 0)] = self._toplevel_configure
        c.handlers[(self.xdg_surface, 0)] = self._surface_configure
        pointer = c.new_id()
        c.send(seat, 0, struct.pack("<I", pointer))
        c.handlers[(pointer, 3)] = self._pointer_button
        c.send(self.surface, 6)  # commit, without a buffer
        deadline = time.monotonic() + 10
        while not self.configured:
            if time.monotonic() > deadline:
                raise TimeoutError("the window was never configured")
            c.dispatch(0.5)

    def _toplevel_configure(self, body):
        width, height = struct.unpack("<ii", body[:8])
        self.size = (width or 400, height or 300)

    def _surface_configure(self, body):
        self.c.send(self.xdg_surface, 4, body[:4])  # ack_configure
        self._attach()
        self.configured = True

    def _attach(self):
        width, height = self.size
        stride = width * 4
        fd = os.memfd_create("test-window")
        os.write(fd, struct.pack("<I", self.argb) * (width * height))
        pool = self.c.new_id()
        self.c.send(self.shm, 0, struct.pack("<Ii", pool, stride * height), fds=[fd])
        os.close(fd)
        buffer = self.c.new_id()
        self.c.send(pool, 0, struct.pack("<Iiiiii", buffer, 0, width, height, stride, 0))
        self.c.send(pool, 1)  # the pool goes, the buffer stays
        self.c.send(self.surface, 1, struct.pack("<Iii", buffer, 0, 0))  # attach
        self.c.send(self.surface, 9, struct.pack("<iiii", 0, 0, width, height))  # damage_buffer
        self.c.send(self.surface, 6)

    def _pointer_button(self, body):
        _, _, _, state = struct.unpack("<IIII", body[:16])
        if state == 1:
            self.presses += 1

    def pump(self):
        self.c.roundtrip()
