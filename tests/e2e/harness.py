"""End-to-end harness: drives the running app through the accessibility tree, as a person would.

Each test script calls `run(test_fn)`. The harness re-runs itself inside a private D-Bus session,
starts Xvfb, the accessibility bus, a keyring for the Secret Service, a stand-in server of its own on a
free port and the app pointed at it, then hands the test an `App` to find, click and type with.
"""
import ctypes
import os
import json
import random
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
# Every wait of a walk is this many times longer: the sanitizer tree's app runs several times slower
# (scripts/test --sanitize); 1 in the ordinary run.
TIME_FACTOR = float(os.environ.get("TAVRIN_E2E_TIME_FACTOR") or 1)


def _start_display():
    """Starts a virtual X server on a display number it picks itself (walks run side by side, so a
    number chosen here could be taken by another walk before its server starts); answers the process
    and the number once the server accepts connections."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x900x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(write_end,))
    os.close(write_end)
    with os.fdopen(read_end) as ready:
        number = ready.readline().strip()
    if not number.isdigit():
        xvfb.kill()
        raise RuntimeError("the virtual X server did not start")
    return xvfb, int(number)


class Failure(Exception):
    pass


def wait_for(what, check, timeout=15.0):
    """Polls `check` until it holds; fails naming `what` after `timeout` seconds."""
    deadline = time.time() + timeout * TIME_FACTOR
    while time.time() < deadline:
        if check():
            return
        time.sleep(0.2)
    raise Failure(f"timed out waiting: {what}")


def field_text(node):
    """The whole text of an editable node."""
    text = node.queryText()
    return text.getText(0, text.characterCount)


class App:
    """The running app as the accessibility tree shows it."""

    def __init__(self, proc, server_url, server_proc, config_home):
        import pyatspi  # only inside the session bus
        self.pyatspi = pyatspi
        self.proc = proc
        self.server_url = server_url
        self.server_proc = server_proc
        self.config_home = config_home
        self.root = None

    # --- finding -----------------------------------------------------------------------------
    def _app_node(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            child = desktop.getChildAtIndex(i)
            try:
                if child is not None and child.get_process_id() == self.proc.pid:
                    return child
            except Exception:
                continue
        return None

    def _walk(self, node, depth=0):
        if node is None or depth > 60:
            return
        yield node
        try:
            count = node.childCount
        except Exception:
            return
        for i in range(count):
            try:
                child = node.getChildAtIndex(i)
            except Exception:
                continue
            yield from self._walk(child, depth + 1)

    def nodes(self):
        app = self._app_node()
        return list(self._walk(app)) if app else []

    def texts(self):
        out = []
        for n in self.nodes():
            try:
                if n.name:
                    out.append(n.name)
            except Exception:
                pass
        return out

    def find(self, name, role=None, timeout=10.0, exact=True):
        deadline = time.time() + timeout * TIME_FACTOR
        while time.time() < deadline:
            for n in self.nodes():
                try:
                    if (n.name == name if exact else name in (n.name or "")) and (
                            role is None or n.getRoleName() == role):
                        if self._showing(n):
                            return n
                except Exception:
                    continue
            time.sleep(0.2)
        raise Failure(f"not found: {name!r} (role {role}); visible texts: {self.texts()[:60]}")

    def scrolled_to(self, name, role=None, down=True, exact=True):
        """Finds `name` on a page taller than the window, turning the mouse wheel over the window's
        middle (down, or up) until it shows."""
        ext = self.find("TAVRIN Zazi", "frame").queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        x, y = ext.x + ext.width // 2, ext.y + ext.height // 2
        for _ in range(40):
            try:
                self.find(name, role, timeout=0.4, exact=exact)
                time.sleep(0.6)  # the page glides on after the last turn of the wheel
                return self.find(name, role, exact=exact)
            except Failure:
                self.pyatspi.Registry.generateMouseEvent(x, y, "b5c" if down else "b4c")
                time.sleep(0.1)
        return self.find(name, role, exact=exact)

    def absent(self, name, timeout=3.0):
        deadline = time.time() + timeout * TIME_FACTOR
        while time.time() < deadline:
            if not any(self._showing(n) and n.name == name for n in self.nodes()):
                return True
            time.sleep(0.2)
        raise Failure(f"still shown: {name!r}")

    def _showing(self, node):
        try:
            return node.getState().contains(self.pyatspi.STATE_SHOWING)
        except Exception:
            return False

    def focused(self, timeout=5.0):
        """The control that holds the keyboard focus, as (name, role); waits for one to show."""
        deadline = time.time() + timeout * TIME_FACTOR
        while time.time() < deadline:
            for n in self.nodes():
                try:
                    state = n.getState()
                    if state.contains(self.pyatspi.STATE_FOCUSED) and state.contains(self.pyatspi.STATE_SHOWING):
                        return n.name, n.getRoleName()
                except Exception:
                    continue
            time.sleep(0.1)
        return None, None

    def focused_control(self, timeout=1.5):
        """The focused control as (name, role), passing over an open dialog (it reads as focused too)."""
        deadline = time.time() + timeout * TIME_FACTOR
        while time.time() < deadline:
            for n in self.nodes():
                try:
                    state = n.getState()
                    if (state.contains(self.pyatspi.STATE_FOCUSED) and state.contains(self.pyatspi.STATE_SHOWING)
                            and n.getRoleName() != "dialog"):
                        return n.name, n.getRoleName()
                except Exception:
                    continue
            time.sleep(0.1)
        return None, None

    def tab_until(self, name, role="push button", limit=30):
        """Presses Tab until that control holds the focus; answers the controls passed on the way."""
        seen = []
        for _ in range(limit):
            self.key("Tab")
            focus = self.focused_control()
            seen.append(focus)
            if focus == (name, role):
                return seen
        raise Failure(f"{name!r} is not reachable with Tab; the chain was {seen}")

    def keycode(self, keysym_name):
        """The X key code of a key, for presses held across others (a modifier)."""
        x = _xlib()
        x.XStringToKeysym.restype = ctypes.c_ulong
        x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x.XKeysymToKeycode.restype = ctypes.c_ubyte
        x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        dpy = x.XOpenDisplay(None)
        try:
            return int(x.XKeysymToKeycode(dpy, x.XStringToKeysym(keysym_name.encode())))
        finally:
            x.XCloseDisplay(dpy)

    def artifact(self, name):
        """Where a test leaves a picture to look at: TAVRIN_E2E_ARTIFACTS, else the temporary folder."""
        folder = os.environ.get("TAVRIN_E2E_ARTIFACTS") or tempfile.gettempdir()
        os.makedirs(folder, exist_ok=True)
        return os.path.join(folder, name)

    def grab(self, path):
        """Saves the app's window as a PNG (to look at a step; nothing is compared)."""
        x = _xlib()
        dpy = x.XOpenDisplay(None)
        try:
            win = _largest_viewable_window(x, dpy, x.XDefaultRootWindow(dpy))
            attributes = _WindowAttributes()
            x.XGetWindowAttributes(dpy, win, ctypes.byref(attributes))
            w, h = attributes.width, attributes.height
            x.XGetImage.restype = ctypes.POINTER(_XImage)
            x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                    ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
            image = x.XGetImage(dpy, win, 0, 0, w, h, 0xFFFFFFFF, 2)  # AllPlanes, ZPixmap
            if not image or image.contents.bits_per_pixel != 32:
                raise Failure("the window could not be read")
            stride = image.contents.bytes_per_line
            data = ctypes.string_at(image.contents.data, stride * h)
        finally:
            x.XCloseDisplay(dpy)
        rows = []
        for y in range(h):
            line = data[y * stride:y * stride + 4 * w]
            rgb = bytearray(3 * w)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
            rows.append(b"\x00" + bytes(rgb))
        import zlib
        import struct

        def chunk(kind, payload):
            return (struct.pack(">I", len(payload)) + kind + payload
                    + struct.pack(">I", zlib.crc32(kind + payload) & 0xFFFFFFFF))
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))

    # --- acting ------------------------------------------------------------------------------
    def click(self, node):
        """Clicks the centre of a control (the Press action does not click in Qt 6.4)."""
        ext = node.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        x, y = ext.x + ext.width // 2, ext.y + ext.height // 2
        self.pyatspi.Registry.generateMouseEvent(x, y, "b1c")
        time.sleep(0.3)

    def type_text(self, node, text):
        """Clicks a field, then, once it holds the focus (keys sent before are lost), types one
        character at a time."""
        self.click(node)
        deadline = time.time() + 3.0 * TIME_FACTOR
        while time.time() < deadline:
            try:
                if node.getState().contains(self.pyatspi.STATE_FOCUSED):
                    break
            except Exception:
                break
            time.sleep(0.1)
        for ch in text:
            self.pyatspi.Registry.generateKeyboardEvent(0, ch, self.pyatspi.KEY_STRING)
            time.sleep(0.05)
        time.sleep(0.2)

    def quiet(self, still=1.5, timeout=15.0):
        """Waits until the stand-in has had no request for `still` seconds (at most `timeout`): the
        start's own exchanges, such as the outbox's flush, are over."""
        deadline = time.time() + timeout * TIME_FACTOR
        seen, since = len(self.requests()), time.time()
        while time.time() < deadline and time.time() - since < still:
            time.sleep(0.2)
            now = len(self.requests())
            if now != seen:
                seen, since = now, time.time()

    def key(self, keysym_name):
        """Presses a key by its X keysym name, e.g. 'Return', 'Escape', 'Tab'."""
        keyval = _keysym(keysym_name)
        self.pyatspi.Registry.generateKeyboardEvent(keyval, None, self.pyatspi.KEY_SYM)
        time.sleep(0.2)

    def window_title(self, timeout=15.0):
        deadline = time.time() + timeout * TIME_FACTOR
        while time.time() < deadline:
            app = self._app_node()
            if app is not None:
                for i in range(app.childCount):
                    w = app.getChildAtIndex(i)
                    if w is not None and w.getRoleName() in ("frame", "window") and w.name:
                        return w.name
            if self.proc.poll() is not None:
                raise Failure(f"the app exited with {self.proc.returncode}")
            time.sleep(0.2)
        raise Failure("no window appeared")

    def resize(self, width, height):
        """Resizes the app's window in place, as a person drags its edge (no window manager stands
        between: the X server takes the new size at once)."""
        x = _xlib()
        x.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
        dpy = x.XOpenDisplay(None)
        try:
            x.XResizeWindow(dpy, _largest_viewable_window(x, dpy, x.XDefaultRootWindow(dpy)), width, height)
            x.XSync(dpy, 0)
        finally:
            x.XCloseDisplay(dpy)
        time.sleep(0.5)

    def close_window(self, timeout=30.0):
        """Closes the app's window as a person does with its title bar's close button (the window
        manager's WM_DELETE_WINDOW message) and answers the process's exit status once it has ended:
        0 for a clean end, a negative number for the signal that ended it."""
        x = _xlib()
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        dpy = x.XOpenDisplay(None)
        try:
            win = _largest_viewable_window(x, dpy, x.XDefaultRootWindow(dpy))
            event = _ClientMessageEvent(type=33, send_event=1, display=dpy, window=win, format=32,  # ClientMessage
                                        message_type=x.XInternAtom(dpy, b"WM_PROTOCOLS", 0))
            event.data[0] = x.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
            event.data[1] = 0  # CurrentTime
            # Padded to the size of an XEvent, which the library copies whole.
            buffer = ctypes.create_string_buffer(bytes(event), 192)
            x.XSendEvent(dpy, win, 0, 0, buffer)
            x.XSync(dpy, 0)
        finally:
            x.XCloseDisplay(dpy)
        try:
            return self.proc.wait(timeout=timeout * TIME_FACTOR)
        except subprocess.TimeoutExpired:
            raise Failure(f"the app did not end within {timeout * TIME_FACTOR:.0f} s of its window's closing")

    # --- the session -------------------------------------------------------------------------
    def sign_in_through_keyring(self, user, password="tavrin-demo"):
        """Signs `user` in at the stand-in and keeps the session where the app restores it from."""
        import urllib.request
        body = json.dumps({"usr": user, "pwd": password}).encode()
        req = urllib.request.Request(self.server_url + "/api/method/login", data=body, method="POST",
                                     headers={"Content-Type": "application/json"})
        sid = None
        with urllib.request.urlopen(req) as r:
            for value in r.headers.get_all("Set-Cookie") or []:
                if value.startswith("sid="):
                    sid = value.split(";", 1)[0][4:]
        if not sid:
            raise Failure("the stand-in gave no session")
        keep_secret("auth.server", self.server_url)
        keep_secret("auth.credentials", json.dumps({"kind": "session", "user": user, "sid": sid}))

    def restart_server(self):
        """Stops the stand-in and starts it again at the same address with the same arguments (a second
        `scripts/run`); what it keeps across that is what `server_args` asked it to keep."""
        from urllib.parse import urlsplit
        address = urlsplit(self.server_url)
        self.server_proc.terminate()
        self.server_proc.wait(timeout=10 * TIME_FACTOR)
        self.server_proc, _ = _start_server(self.realtime, self.server_args, address.hostname, address.port)

    def restart(self, *args):
        """Starts the app again (same display, keyring and stand-in) with `args`, e.g. a size."""
        self.proc.terminate()
        self.proc.wait(timeout=10 * TIME_FACTOR)
        self.proc = subprocess.Popen([self.app_path, f"--base-url={self.server_url}", *args], env=self.app_env)
        time.sleep(0.5)
        self.window_title()

    # --- the foreground ----------------------------------------------------------------------
    # Without a window manager the keyboard focus is all that makes the app active or inactive: it is
    # moved away from the app and back through Xlib.
    def leave_foreground(self):
        _set_focus(lambda x, dpy, root: 0)

    def return_to_foreground(self):
        _set_focus(_largest_viewable_window)

    def requests(self):
        import urllib.request
        with urllib.request.urlopen(self.server_url + "/__test/requests") as r:
            return json.loads(r.read().decode())

    def requests_to(self, path, method=None, since=0):
        """The stand-in's log of requests to `path` (of `method` when given), oldest first, from
        entry `since` of the whole log on."""
        return [r for r in self.requests()[since:]
                if r.get("path") == path and (method is None or r.get("method") == method)]

    def control(self, path, body=None):
        import urllib.request
        data = json.dumps(body if body is not None else {}).encode()
        req = urllib.request.Request(self.server_url + path, data=data, method="POST",
                                     headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(req) as r:
            return json.loads(r.read().decode() or "null")


class _WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class _ClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def _xlib():
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
    x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                             ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                             ctypes.POINTER(ctypes.c_uint)]
    x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_WindowAttributes)]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    return x


def _largest_viewable_window(x, dpy, root):
    root_out, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    x.XQueryTree(dpy, root, ctypes.byref(root_out), ctypes.byref(parent), ctypes.byref(children),
                 ctypes.byref(count))
    best, area = 0, 0
    for i in range(count.value):
        attributes = _WindowAttributes()
        if x.XGetWindowAttributes(dpy, children[i], ctypes.byref(attributes)) and attributes.map_state == 2:
            if attributes.width * attributes.height > area:
                best, area = children[i], attributes.width * attributes.height
    if children:
        x.XFree(children)
    if not best:
        raise Failure("no window of the app is shown")
    return best


def _set_focus(choose):
    x = _xlib()
    dpy = x.XOpenDisplay(None)
    if not dpy:
        raise Failure("no X display")
    try:
        target = choose(x, dpy, x.XDefaultRootWindow(dpy))
        x.XSetInputFocus(dpy, target, 2 if target else 0, 0)  # RevertToParent / RevertToNone, CurrentTime
        x.XSync(dpy, 0)
    finally:
        x.XCloseDisplay(dpy)


def keep_secret(key, text):
    """Stores a Secret Service entry as the application's keychain library writes it: the same
    attributes, its schema among them, so that the app reads and later replaces this very item."""
    subprocess.run(["secret-tool", "store", "--label=tavrin-zazi", "xdg:schema", "org.qt.keychain", "user", key,
                    "server", "tavrin-zazi", "type", "plaintext"], input=text.encode(), check=True)


def _keysym(name):
    table = {"Return": 0xff0d, "Escape": 0xff1b, "Tab": 0xff09, "BackSpace": 0xff08, "ISO_Left_Tab": 0xfe20,
             "Left": 0xff51, "Up": 0xff52, "Right": 0xff53, "Down": 0xff54, "space": 0x20,
             "F5": 0xffc2, "End": 0xff57, "Home": 0xff50}
    return table[name]


def _start_server(realtime=False, server_args=(), host=None, port=0):
    # The app looks for the realtime service on port 9000 of the server's host (Frappe's layout); a
    # loopback address of the test's own keeps that port from meeting another run's.
    extra = list(server_args)
    if realtime:
        host = host or "127.%d.%d.%d" % (random.randint(1, 254), random.randint(0, 255), random.randint(1, 254))
        extra += ["--socket-port", "9000"]
    host = host or "127.0.0.1"
    proc = subprocess.Popen(["node", os.path.join(SOURCE, "devserver", "server.js"), "--host", host,
                             "--port", str(port), "--quiet", *extra], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    deadline = time.time() + 20
    while time.time() < deadline:
        line = proc.stdout.readline()
        if not line:
            if proc.poll() is not None:
                break
            continue
        try:
            ready = json.loads(line)
        except ValueError:
            continue
        if "url" in ready:
            return proc, ready["url"]
    proc.kill()
    raise RuntimeError("the stand-in server did not start")


def _inside_session(test_fn, app_path, args, realtime=False, server_args=()):
    xvfb, display = _start_display()
    procs = [xvfb]
    app, handle, server = None, None, None
    config_home = tempfile.mkdtemp(prefix="tavrin-e2e-")
    runtime = tempfile.mkdtemp(prefix="tavrin-e2e-run-")
    os.chmod(runtime, 0o700)
    env = dict(os.environ, DISPLAY=f":{display}", XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=config_home,
               XDG_DATA_HOME=os.path.join(config_home, "data"), HOME=config_home)
    os.environ.update(env)
    try:
        subprocess.run(["dbus-update-activation-environment", "DISPLAY", "XDG_RUNTIME_DIR"], check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.a11y.Bus.GetAddress"], check=False, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        if shutil.which("gnome-keyring-daemon"):
            # A throwaway keyring in the test's own home; it needs some password to be created.
            subprocess.run(["gnome-keyring-daemon", "--unlock", "--components=secrets"],
                           input=os.urandom(12).hex().encode(), check=False, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        server, url = None, None
        if os.path.exists(os.path.join(SOURCE, "devserver", "server.js")):
            server, url = _start_server(realtime, server_args)
        app_env = dict(env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       TAVRIN_REDUCED_MOTION="1")
        app_args = [f"--base-url={url}"] if url else []
        app = subprocess.Popen([app_path] + app_args + args, env=app_env)
        time.sleep(0.5)
        handle = App(app, url, server, config_home)
        handle.app_path, handle.app_env = app_path, app_env
        handle.realtime, handle.server_args = realtime, list(server_args)
        test_fn(handle)
        print("e2e: 1 passed, 0 failed")
        return 0
    except Failure as e:
        print(f"e2e failure: {e}", file=sys.stderr)
        print("e2e: 0 passed, 1 failed")
        return 1
    finally:
        # The app first (the test may have restarted it), then the stand-in and the display.
        if handle is not None:
            procs += [p for p in (handle.server_proc, handle.proc) if p is not None]
        else:
            procs += [p for p in (server, app) if p is not None]
        for p in reversed(procs):
            try:
                p.send_signal(signal.SIGTERM)
                p.wait(timeout=5 * TIME_FACTOR)
            except Exception:
                p.kill()
        shutil.rmtree(config_home, ignore_errors=True)
        shutil.rmtree(runtime, ignore_errors=True)


def run(test_fn, args=(), realtime=False, server_args=()):
    """Entry point of a test script: `run(lambda app: ...)`; the app binary is argv[1]. With `realtime`
    the stand-in's realtime service listens where the app looks for it (the server's assistant answers);
    `server_args` go to the stand-in."""
    app_path = sys.argv[1]
    if os.environ.get("TAVRIN_E2E_IN_SESSION") != "1":
        env = dict(os.environ, TAVRIN_E2E_IN_SESSION="1")
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        code = subprocess.call(["dbus-run-session", "--", sys.executable] + sys.argv, env=env)
        sys.exit(code)
    sys.exit(_inside_session(test_fn, app_path, list(args), realtime, server_args))
