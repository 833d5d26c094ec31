"""A private X desktop for one test: Xvfb, openbox, a fresh home with the sample book, and the
built tessaly on it, driven with real input events (XTest through xdotool).

Everything waits on a condition with a deadline; nothing relies on a sleep alone. On failure the
test's output directory keeps a screenshot, the program's stderr and the window list."""

import ctypes
import json
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import time
import unittest

BINARY = os.environ.get("TESSALY_BINARY", "")
BOOK_TOOL = os.environ.get("TESSALY_BOOK_TOOL", "")
SAMPLE_BOOK = os.environ.get("TESSALY_SAMPLE_BOOK", "")
OUT_ROOT = os.environ.get("TESSALY_DESKTOP_OUT", os.path.join(os.getcwd(), "desktop-out"))
# A loaded machine or a sanitizer build may be much slower; every deadline scales with this.
SLOWNESS = float(os.environ.get("TESSALY_DESKTOP_SLOWNESS", "1"))
ROUNDS = int(os.environ.get("TESSALY_DESKTOP_ROUNDS", "20"))

_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1


def _child_setup():
    # A process of its own group (so teardown ends it with everything it started), and one that
    # goes with the test even when ctest kills the test on its timeout.
    os.setsid()
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


# The layout of the reading window is given in twips; the display runs at 96 dpi.
TWIPS_PER_PIXEL = 15


_atspi_python = None


def atspi_python():
    """A Python that has the accessibility bindings: this one, or Debian's own."""
    global _atspi_python
    if _atspi_python is None:
        probe = "import gi; gi.require_version('Atspi', '2.0')"
        for candidate in (sys.executable, "/usr/bin/python3"):
            if subprocess.run([candidate, "-c", probe], capture_output=True).returncode == 0:
                _atspi_python = candidate
                break
        else:
            raise AssertionError("no python3 with the Atspi bindings (python3-pyatspi)")
    return _atspi_python


def twips(value):
    return round(value / TWIPS_PER_PIXEL)


def wait_for(what, condition, timeout=20.0, interval=0.05):
    deadline = time.monotonic() + timeout * SLOWNESS
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out after %.0f s waiting for %s" % (timeout * SLOWNESS, what))
        time.sleep(interval)


def holds(condition, seconds, interval=0.05):
    """True when condition stays true for the whole period (checked all along, not just once)."""
    deadline = time.monotonic() + seconds * SLOWNESS
    while time.monotonic() < deadline:
        if not condition():
            return False
        time.sleep(interval)
    return bool(condition())


def wait_for_soon(condition, seconds):
    """True once the condition holds, within a few seconds; False, without failing, if not."""
    deadline = time.monotonic() + seconds * SLOWNESS
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.1)
    return False


def wait_gone_soon(desk, title, seconds=5.0):
    """True once no window of that name is left, within a few seconds."""
    deadline = time.monotonic() + seconds * SLOWNESS
    while time.monotonic() < deadline:
        if not desk.find(title):
            return True
        time.sleep(0.1)
    return False


def read_ppm(data):
    """Width, height and the RGB bytes of a binary PPM (what `import ... ppm:-` writes)."""
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise ValueError("not an 8-bit binary PPM")
    return int(fields[1]), int(fields[2]), data[pos + 1:]


def text_bands(width, height, pixels, margin=4):
    """The runs of rows of an image that hold anything but its dominant colour, as
    (top, bottom, full) where full says the run is a line or a highlight across the width."""
    counts = {}
    for i in range(0, len(pixels), 3 * 7):
        key = pixels[i:i + 3]
        counts[key] = counts.get(key, 0) + 1
    background = max(counts, key=counts.get)
    inner = width - 2 * margin
    bands = []
    start = None
    widest = 0
    for y in range(height):
        row = pixels[(y * width + margin) * 3:(y * width + width - margin) * 3]
        ink = sum(1 for x in range(0, len(row), 3) if row[x:x + 3] != background)
        if ink and start is None:
            start, widest = y, 0
        if ink:
            widest = max(widest, ink)
        if not ink and start is not None:
            bands.append((start, y - 1, widest > 0.9 * inner))
            start = None
    if start is not None:
        bands.append((start, height - 1, widest > 0.9 * inner))
    # An underlined access key sits a row or two under its text: one entry still.
    merged = []
    for band in bands:
        if merged and not band[2] and not merged[-1][2] and band[0] - merged[-1][1] <= 3:
            merged[-1] = (merged[-1][0], band[1], False)
        else:
            merged.append(band)
    return merged


TREE_LINE = re.compile(r'^(?P<indent> +)(?P<id>0x[0-9a-f]+) (?:"(?P<name>.*)"|\(has no name\)): '
                       r'.*?(?P<w>\d+)x(?P<h>\d+)[+-]-?\d+[+-]-?\d+ +\+?(?P<x>-?\d+)\+?(?P<y>-?\d+)$')


def on_own_desktop(out_dir, screen, check, **desktop_args):
    """Runs check(desk) on a desktop of its own, for a case that tries several screens in turn;
    a failure keeps its evidence, a pass leaves nothing."""
    desk = Desktop(out_dir, screen, **desktop_args)
    try:
        desk.start()
        check(desk)
    except BaseException:
        desk.keep_evidence()
        print("\nevidence kept in " + desk.out_dir)
        raise
    finally:
        desk.stop()
    shutil.rmtree(desk.out_dir, ignore_errors=True)


class Window:
    def __init__(self, wid, name, x, y, width, height, override):
        self.wid, self.name = wid, name
        self.x, self.y, self.width, self.height = x, y, width, height
        self.override = override

    def __repr__(self):
        return "%s %r %dx%d+%d+%d%s" % (self.wid, self.name, self.width, self.height, self.x,
                                         self.y, " (popup)" if self.override else "")


class Desktop:
    """One display with its window manager and one run of the program at a time."""

    def __init__(self, out_dir, screen=(1600, 1000), documents=True, app_env=None, settings=None,
                 bus=False):
        self.out_dir = out_dir
        self.bus = bus
        self.settings = settings
        # Device pixels per logical pixel, as QT_SCALE_FACTOR makes them.
        self.scale = float((app_env or {}).get("QT_SCALE_FACTOR", 1))
        self.screen = screen
        self.documents = documents
        self.app_env = app_env or {}
        self.procs = []
        self.app = None
        self.display = None

    # --- processes ---

    def start(self):
        for path, what in ((BINARY, "TESSALY_BINARY"), (SAMPLE_BOOK, "TESSALY_SAMPLE_BOOK")):
            if not path or not os.path.exists(path):
                raise AssertionError("%s does not name an existing file: %r" % (what, path))
        shutil.rmtree(self.out_dir, ignore_errors=True)
        os.makedirs(self.out_dir)
        self.home = os.path.join(self.out_dir, "home")
        for sub in (".config", ".local/share/orvane", "run", "tmp"):
            os.makedirs(os.path.join(self.home, sub))
        os.chmod(os.path.join(self.home, "run"), 0o700)
        if self.documents:
            os.makedirs(os.path.join(self.home, "Documents"))
        self.book = os.path.join(self.home, ".local/share/orvane/orvane.mdb")
        shutil.copyfile(SAMPLE_BOOK, self.book)
        if self.settings:
            os.makedirs(os.path.join(self.home, ".config/orvane"))
            with open(os.path.join(self.home, ".config/orvane/orvane.ini"), "w") as f:
                f.write("[Settings]\n")
                f.writelines("%s=%s\n" % kv for kv in self.settings.items())
        self.base_env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local/share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_RUNTIME_DIR": os.path.join(self.home, "run"),
            "TMPDIR": os.path.join(self.home, "tmp"),
            "LC_ALL": "C.UTF-8",
            # Without a bus of its own the desktop names one where nothing listens: else libdbus
            # would launch one, forking from Qt's D-Bus thread while the program's own threads
            # read the book, and under AddressSanitizer such a child can spin for ever.
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(self.home, "run", "no-bus"),
        }
        self._start_display()
        self.env = dict(self.base_env, DISPLAY=self.display)
        self._spawn(["openbox"], "openbox")
        wait_for("openbox to manage the screen",
                 lambda: "window id #" in self.x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"))
        if self.bus:
            self._start_bus()
        return self

    def _start_bus(self):
        """A session bus of this desktop's own, with the accessibility bus running on it and a
        screen reader said to be there, before the program starts and looks for them."""
        with open(os.path.join(self.out_dir, "dbus.log"), "wb") as log:
            proc = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                    stdout=subprocess.PIPE, stderr=log, env=self.env,
                                    preexec_fn=_child_setup, cwd=self.home)
        self.procs.append(proc)
        address = proc.stdout.readline().decode().strip()
        proc.stdout.close()
        if not address:
            raise AssertionError("the session bus did not start (see dbus.log)")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.accessibility("--enable")

    def accessibility(self, *argv):
        """What atspi_tree.py answers over this desktop's bus, as parsed JSON."""
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_tree.py")
        result = subprocess.run([atspi_python(), script, *argv], env=self.env,
                                capture_output=True, text=True, timeout=60 * SLOWNESS)
        if result.returncode != 0:
            raise AssertionError("atspi_tree.py %s failed: %s" % (" ".join(argv),
                                                                 result.stderr.strip()))
        answer = json.loads(result.stdout)
        if "error" in answer:
            raise AssertionError(answer["error"])
        return answer

    def _start_display(self):
        read_end, write_end = os.pipe()
        w, h = self.screen
        with open(os.path.join(self.out_dir, "xvfb.log"), "wb") as log:
            proc = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (w, h),
                 "-dpi", "96", "-nolisten", "tcp", "-noreset"],
                pass_fds=[write_end], stdout=log, stderr=log, env=self.base_env,
                preexec_fn=_child_setup)
        os.close(write_end)
        self.procs.append(proc)
        number = b""
        deadline = time.monotonic() + 30 * SLOWNESS
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or proc.poll() is not None:
                os.close(read_end)
                raise AssertionError("Xvfb did not start (see xvfb.log)")
            chunk = os.read(read_end, 16)
            if not chunk:
                os.close(read_end)
                raise AssertionError("Xvfb did not report its display (see xvfb.log)")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()

    def _spawn(self, argv, name, env=None):
        with open(os.path.join(self.out_dir, name + ".log"), "wb") as log:
            proc = subprocess.Popen(argv, stdout=log, stderr=log, env=env or self.env,
                                    preexec_fn=_child_setup, cwd=self.home)
        self.procs.append(proc)
        return proc

    def start_app(self):
        """Starts the program and waits for its first page: the ready file holds the caption
        and the main window is mapped and active."""
        self.ready_file = os.path.join(self.out_dir, "ready")
        if os.path.exists(self.ready_file):
            os.remove(self.ready_file)
        env = dict(self.env, QT_QPA_PLATFORM="xcb", TESSALY_READY_FILE=self.ready_file,
                   ASAN_OPTIONS="detect_leaks=0", **self.app_env)
        self.app = self._spawn([BINARY], "tessaly", env)
        caption = wait_for("the first page", self._ready_caption, timeout=60)
        self.main = wait_for("the main window", lambda: self.find(re.escape(caption)), timeout=30)[0]
        self.wait_focus(self.main.wid, "the main window to be active")
        return self.main

    def _ready_caption(self):
        if self.app.poll() is not None:
            raise AssertionError("tessaly ended during start-up with %s" % self.app.returncode)
        try:
            with open(self.ready_file, encoding="utf-8") as f:
                text = f.read()
        except FileNotFoundError:
            return None
        if text.startswith("message: "):
            raise AssertionError("start-up ended in a message: " + text)
        return text

    def stop_app(self):
        """Ends the program as the desktop does (SIGTERM) and waits for it; returns its code."""
        if self.app is None or self.app.poll() is not None:
            return self.app.returncode if self.app else None
        self.app.send_signal(signal.SIGTERM)
        try:
            return self.app.wait(30 * SLOWNESS)
        except subprocess.TimeoutExpired:
            self.app.kill()
            self.app.wait()
            raise AssertionError("tessaly did not end on SIGTERM")

    def stop(self):
        # The program first, then the window manager, then the display.
        for proc in reversed(self.procs):
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    proc.wait(10)
                except subprocess.TimeoutExpired:
                    os.killpg(proc.pid, signal.SIGKILL)
                    proc.wait()
            # Whatever the process left in its group goes too.
            try:
                os.killpg(proc.pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass
        self.procs = []

    def keep_evidence(self):
        """What a failed test leaves behind for diagnosis."""
        if not self.display:
            return
        try:
            self.x("import", "-window", "root", os.path.join(self.out_dir, "failure.png"))
            with open(os.path.join(self.out_dir, "windows.txt"), "w") as f:
                state = "running" if self.app and self.app.poll() is None else (
                    "ended with %s" % (self.app.returncode if self.app else "-"))
                f.write("tessaly %s; active window %s\n" % (state, self.active()))
                f.write("\n".join(map(repr, self.windows())) + "\n")
        except Exception as e:  # the evidence must not hide the failure itself
            with open(os.path.join(self.out_dir, "evidence-error.txt"), "w") as f:
                f.write(repr(e))

    # --- looking at windows ---

    def x(self, *argv, check=False):
        result = subprocess.run(argv, env=self.env, capture_output=True, text=True,
                                timeout=30 * SLOWNESS)
        if check and result.returncode != 0:
            raise AssertionError("%s failed: %s" % (" ".join(argv), result.stderr.strip()))
        return result.stdout

    def windows(self):
        """The program's mapped top-level windows, popups included."""
        if self.app is None:
            return []
        # By class: message boxes carry no process id. The display is this program's alone.
        visible = set(int(w) for w in self.x(
            "xdotool", "search", "--onlyvisible", "--class", "^[Tt]essaly$").split())
        if not visible:
            return []
        found = []
        # One listing for all: the tree gives names and absolute places; a window straight under
        # the root is one the window manager does not frame, a popup.
        for line in self.x("xwininfo", "-root", "-tree").splitlines():
            m = TREE_LINE.match(line)
            if not m or int(m.group("id"), 16) not in visible:
                continue
            found.append(Window(str(int(m.group("id"), 16)), m.group("name") or "",
                                int(m.group("x")), int(m.group("y")), int(m.group("w")),
                                int(m.group("h")), len(m.group("indent")) <= 5))
        return found

    def find(self, name_pattern):
        """Mapped windows (not popups) whose whole name matches."""
        return [w for w in self.windows()
                if not w.override and re.fullmatch(name_pattern, w.name)]

    def popups(self):
        return [w for w in self.windows() if w.override and w.width > 1]

    def notices(self):
        """The message boxes: their title is the program's name alone."""
        return self.find("Tessaly")

    def active(self):
        return self.x("xdotool", "getactivewindow").strip()

    def caption(self):
        return self.x("xdotool", "getwindowname", self.main.wid).strip()

    def capture(self, window=None, crop=None):
        """An image of the screen (or of one window) as (width, height, rgb)."""
        argv = ["import", "-window", window.wid if window else "root"]
        if crop:
            argv += ["-crop", "%dx%d+%d+%d" % crop, "+repage"]
        data = subprocess.run(argv + ["-depth", "8", "ppm:-"], env=self.env, capture_output=True,
                              timeout=30 * SLOWNESS).stdout
        return read_ppm(data)

    # --- input ---

    def key(self, *keys):
        self.x("xdotool", "key", "--delay", "60", *keys, check=True)

    def type(self, text):
        self.x("xdotool", "type", "--delay", "40", text, check=True)

    def move_to(self, x, y):
        # "mousemove --sync" waits for a motion that never comes when the pointer is already
        # there (about 15 s): move only when it is elsewhere.
        here = dict(item.split(":") for item in
                    self.x("xdotool", "getmouselocation").split() if ":" in item)
        if (here.get("x"), here.get("y")) != (str(x), str(y)):
            self.x("xdotool", "mousemove", "--sync", str(x), str(y), check=True)

    def click(self, x, y, button=1):
        self.move_to(x, y)
        self.x("xdotool", "click", str(button), check=True)

    def press(self, x, y, hold_seconds):
        """A button press of a given length, as a reader's click on an arrow lasts."""
        self.move_to(x, y)
        self.x("xdotool", "mousedown", "1", check=True)
        time.sleep(hold_seconds)
        self.x("xdotool", "mouseup", "1", check=True)

    # --- the reading window, placed as its layout says ---

    def calibrate_menus(self, titles=6):
        """Finds the menu titles on the image of the bar, without touching the program: the
        bar's text is the first block of dark rows, each title a run of dark columns in it."""
        w, h, px = self.capture(self.main, crop=(self.main.width, 40, 0, 0))

        def dark(x, y):
            i = (y * w + x) * 3
            return max(px[i:i + 3]) < 110
        rows = [y for y in range(h) if any(dark(x, y) for x in range(0, w))]
        if not rows:
            raise AssertionError("no menu bar text found")
        top = bottom = rows[0]
        while bottom + 1 in rows:
            bottom += 1
        runs = []
        start = last = None
        for x in range(w):
            if not any(dark(x, y) for y in range(top, bottom + 1)):
                continue
            if start is not None and x - last > 6:
                runs.append((start, last))
                start = None
            if start is None:
                start = x
            last = x
        if start is not None:
            runs.append((start, last))
        if len(runs) < titles:
            raise AssertionError("found %d menu titles on the bar, expected %d" % (len(runs), titles))
        self.menu_titles = [(self.main.x + (a + b) // 2, self.main.y + (top + bottom) // 2)
                            for a, b in runs[:titles]]
        return self.menu_titles

    def open_menu_by_mouse(self, menu_index):
        x, y = self.menu_titles[menu_index]
        self.click(x, y)
        return wait_for("the menu to open", lambda: self._one_popup())

    def _one_popup(self):
        found = self.popups()
        return found[0] if len(found) == 1 else None

    def click_menu_item(self, popup, item_index, items):
        """Clicks the item_index-th entry (separators not counted) of an open menu that shows
        items entries."""
        def entries():
            w, h, px = self.capture(popup)
            rows = [b for b in text_bands(w, h, px) if not (b[2] and b[1] - b[0] <= 3)]
            return rows if len(rows) == items else None
        rows = wait_for("the menu to show its %d entries" % items, entries)
        top, bottom, _ = rows[item_index]
        self.click(popup.x + 40, popup.y + (top + bottom) // 2)

    def client_origin(self):
        return self.main.x, self.main.y + self._menu_bar

    def client_size(self):
        return self.main.width, self.main.height - self._menu_bar

    def measure_menu_bar(self):
        """The height of the menu bar, from where a menu opens (by keyboard, then closed)."""
        self.key("alt+h")
        popup = wait_for("the Help menu to open", self._one_popup)
        self.key("Escape")
        wait_for("the Help menu to close", lambda: not self.popups())
        self._menu_bar = popup.y - self.main.y
        return self._menu_bar

    def px(self, tw):
        """Twips of the layout in device pixels of the display."""
        return round(twips(tw) * self.scale)

    def bottom_row_top(self):
        """The top of the row of frames along the bottom, in pixels of the client area."""
        _, height = self.client_size()
        return round(twips(height / self.scale * TWIPS_PER_PIXEL - 1095 - 50) * self.scale)

    def page_point(self):
        """A point inside the page pane, which fills the upper part of the window."""
        return self.main.x + self.main.width // 2, self.main.y + self.main.height // 3

    def scroll_bar_arrow(self, right=True):
        """The centre of an arrow of the page scroll bar (frame at 3570, bar at 120, 735 inside it,
        2790 x 255)."""
        width, height, left, top = self.scroll_bar_rect()
        x = left + width - height // 2 if right else left + height // 2
        return x, top + height // 2

    def scroll_bar_rect(self):
        ox, oy = self.client_origin()
        return (self.px(2790), self.px(255), ox + self.px(3570 + 120),
                oy + self.bottom_row_top() + self.px(735))

    def note_point(self):
        """A point inside the note pane, which sits just above the bottom row."""
        ox, oy = self.client_origin()
        return ox + self.main.width // 2, oy + self.bottom_row_top() - self.px(75 + 350)

    def last_message(self):
        """The text of the message box shown last (the program reports it in its ready file)."""
        with open(self.ready_file, encoding="utf-8") as f:
            text = f.read()
        return text[len("message: "):] if text.startswith("message: ") else None

    def wait_active(self, name_pattern, what=None):
        """Waits for the one window of that name to be shown and active; returns it."""
        def check():
            found = self.find(name_pattern)
            return found[0] if len(found) == 1 and self.active() == found[0].wid else None
        window = wait_for(what or "window %r to be active" % name_pattern, check)
        self.settle()
        return window

    def wait_focus(self, wid, what):
        wait_for(what, lambda: self.active() == wid)
        self.settle()

    @staticmethod
    def settle():
        # The window manager reports an activation before the program has moved its keyboard
        # focus there; a reader's next key comes a moment later too.
        time.sleep(0.25 * SLOWNESS)

    def wait_gone(self, name_pattern, what=None):
        wait_for(what or "window %r to go" % name_pattern, lambda: not self.find(name_pattern))

    def print_to_pdf(self, path):
        """Answers the print dialog with its first printer (a PDF file without print queues),
        the output file name typed in, and Print."""
        self.wait_active("Print", "the print dialog")
        self.key("alt+f", "ctrl+a")
        self.type(path)
        self.enter_past_completion("Print")

    def print_pages_to_pdf(self, path, first, last):
        """As print_to_pdf, with the dialog's range "Pages from first to last": Options >> opens
        the Copies tab, whose first control after the output file's box and button is the range's
        "Print all"; Down takes the next choice, "Pages from", and Tab its two boxes."""
        dialog = self.wait_active("Print", "the print dialog")
        # The keys below count on the Copies tab being there; without it the Tabs go round the
        # dialog's shorter form and the pages typed become the file's name. A key the dialog
        # was not yet taking is pressed again.
        grown = lambda: any(w.height > dialog.height for w in self.find("Print"))
        for _ in range(3):
            self.key("alt+o")
            if wait_for_soon(grown, 5.0):
                break
        wait_for("the print dialog's options to open", grown, timeout=5.0)
        self.settle()
        # The range first, the file's name last: the name box completes what is typed, and a
        # completion list that shows late takes the Tabs meant for the range.
        self.key("alt+f", "Tab", "Tab", "Tab", "Down", "Tab", "ctrl+a")
        self.type(str(first))
        self.key("Tab", "ctrl+a")
        self.type(str(last))
        self.key("alt+f", "ctrl+a")
        self.type(path)
        self.enter_past_completion("Print")

    def save_as(self, title, name):
        """Answers a save dialog: the file name typed over the proposed one, then Save."""
        self.wait_active(re.escape(title), "the save dialog %r" % title)
        self.key("ctrl+a")
        self.type(name)
        self.enter_past_completion(re.escape(title))

    def enter_past_completion(self, title):
        """Presses Enter in a dialog whose file name box completes what is typed. A slow build may
        take in the typing, and show its completion list, long after xdotool sent it, and the
        first Enter then only closes the list: Enter again while the dialog is still there."""
        for _ in range(4):
            time.sleep(1.0 * SLOWNESS)
            self.key("Return")
            if wait_gone_soon(self, title, 3.0):
                return

    def wizard_to_output(self, community, theme, count, by_enter=False):
        """Takes the feast wizard from Tools to its output step, choosing the first count writings
        found for theme; returns the wizard's window. By Enter: in the name box, on the feast
        list, on the focused >> Next of step 3 and in the theme box; else by Alt+N."""
        self.key("alt+t", "Down", "Down", "Down", "Return")
        wizard = self.wait_active("19-Day Feast Preparation Wizard", "the feast wizard")
        self.type(community)
        self.key("Return" if by_enter else "alt+n")
        self.key("Return" if by_enter else "alt+n")
        self.type(str(count))
        self.key(*(("Tab", "Tab", "Return") if by_enter else ("alt+n",)))
        self.type(theme)
        self.key("Return" if by_enter else "alt+n")
        select = self.wait_active("Select those Writtings for your Feast", "the selection window")
        # The list starts 105 + 300 twips into the window: click its first row, then add the
        # following ones by keyboard.
        self.click(select.x + self.px(105 + 120) + 40, select.y + self.px(105 + 300) + 10)
        for _ in range(count - 1):
            self.key("Down", "space")
        self.key("Return")
        self.wait_gone("Select those Writtings for your Feast", "the selection window to close")
        self.wait_focus(wizard.wid, "the wizard to be active again")
        return wizard

    def writings(self, theme, count):
        """The first count sections the feast search finds for theme: (page, body)."""
        with sqlite3.connect("file:%s?mode=ro" % self.book, uri=True) as db:
            return db.execute("SELECT page, body FROM tblMain WHERE body LIKE ? ORDER BY ID LIMIT ?",
                              ("%" + theme + "%", count)).fetchall()

    # --- the book ---

    def sections_on_pages(self, first, last):
        """The sections that begin on the book pages first to last, in reading order:
        (ID, page, body)."""
        with sqlite3.connect("file:%s?mode=ro" % self.book, uri=True) as db:
            return db.execute("SELECT ID, page, body FROM tblMain WHERE page BETWEEN ? AND ? "
                              "ORDER BY ID", (first, last)).fetchall()

    def notes(self):
        with sqlite3.connect("file:%s?mode=ro" % self.book, uri=True) as db:
            return dict(db.execute("SELECT ID, note FROM tblMain"))

    def page_text(self, page):
        """The caption and the text of a page, as the reading window shows them."""
        return self._shown("--page", page)

    def section_text(self, section):
        """The caption and the text of the page that begins with a section (by its ID)."""
        return self._shown("--id", section)

    def _shown(self, option, value):
        out = subprocess.run([BOOK_TOOL, "show", self.book, option, str(value)],
                             capture_output=True, text=True, check=True, env=self.base_env).stdout
        caption, _, text = out.partition("\n\n")
        return caption.strip(), text


def words(text):
    return " ".join(text.split())


def pdf_title(path):
    """The title a PDF carries."""
    info = subprocess.run(["pdfinfo", "-enc", "UTF-8", path], capture_output=True, text=True)
    m = re.search(r"^Title:\s+(.*)$", info.stdout, re.M)
    return m.group(1).strip() if m else ""


def pdf_pages(path):
    """The text of each page of a finished PDF, or None while it is not (yet) one."""
    if not os.path.exists(path):
        return None
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True)
    m = re.search(r"^Pages:\s+(\d+)", info.stdout, re.M)
    if info.returncode != 0 or not m:
        return None
    pages = []
    for n in range(1, int(m.group(1)) + 1):
        out = subprocess.run(["pdftotext", "-f", str(n), "-l", str(n), "-layout", path, "-"],
                             capture_output=True, text=True)
        pages.append(out.stdout)
    return pages


class DesktopTest(unittest.TestCase):
    """Each test gets its own desktop; a failure keeps its evidence in the output directory."""

    screen = (1600, 1000)
    documents = True
    app_env = None
    settings = None
    bus = False

    def setUp(self):
        out = os.path.join(OUT_ROOT, self.id().replace("__main__.", ""))
        self.desk = Desktop(out, self.screen, self.documents, self.app_env, self.settings,
                            self.bus)
        self.addCleanup(self._teardown)
        self.desk.start()

    def _teardown(self):
        failed = self._outcome is not None and any(
            err is not None for _, err in getattr(self._outcome, "errors", []))
        result = getattr(self._outcome, "result", None)
        if result is not None and hasattr(result, "failures"):
            failed = failed or any(getattr(t, "test_case", t) is self
                                   for t, _ in result.failures + result.errors)
        if failed:
            self.desk.keep_evidence()
        self.desk.stop()
        if failed:
            print("\nevidence kept in " + self.desk.out_dir)
        else:
            shutil.rmtree(self.desk.out_dir, ignore_errors=True)
