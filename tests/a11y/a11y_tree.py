#!/usr/bin/env python3
"""The game as a screen reader sees it, through AT-SPI.

Starts a private X server, a private session bus with the AT-SPI bus on it, and the program
from the build tree with accessibility on and folders of its own; then walks the program's
accessible tree with pyatspi while the game is played through the keyboard (xdotool), as a
screen reader's user would. Exits 77 (skipped) when pyatspi or a tool it needs is missing.

usage: a11y_tree.py PROGRAM
"""

import importlib.util
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

SKIP = 77
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
TIMEOUT = 20.0


def missing_requirements():
    if importlib.util.find_spec("pyatspi") is None or importlib.util.find_spec("gi") is None:
        return "pyatspi is not installed (python3-pyatspi, gir1.2-atspi-2.0)"
    for tool in ("Xvfb", "dbus-daemon", "xdotool"):
        if shutil.which(tool) is None:
            return f"{tool} is not installed"
    if not os.access(LAUNCHER, os.X_OK):
        return f"{LAUNCHER} is not installed (at-spi2-core)"
    return None


class Failure(Exception):
    pass


# Called while waiting: lets the events that reached this process be heard.
pump_events = None


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe until it answers something true; its last answer is in the failure."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        if pump_events:
            pump_events()
        try:
            last = probe()
        except Exception as error:  # the tree changes under us while windows come and go
            last = error
        else:
            if last:
                return last
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}; last seen: {last!r}")
        time.sleep(0.05)


class Session:
    """Xvfb, a session bus with the AT-SPI bus, and the program; all ended on close."""

    def __init__(self, program):
        self.program = os.path.abspath(program)
        self.folder = tempfile.mkdtemp(prefix="zaptile3-a11y-")
        self.processes = []
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("AT_SPI_", "DBUS_", "WAYLAND_", "QT_"))}
        self.env.pop("DISPLAY", None)
        self.env["XDG_RUNTIME_DIR"] = self.path("runtime", mode=0o700)
        self.env["HOME"] = self.path("home")
        self.env["XDG_CONFIG_HOME"] = self.path("config")
        self.env["XDG_DATA_HOME"] = self.path("data")
        self.env["XDG_CACHE_HOME"] = self.path("cache")
        self.env["NO_AT_BRIDGE"] = "1"  # no GTK tool started here joins the bus
        try:
            self.start_x()
            self.start_bus()
        except BaseException:
            self.close()
            raise
        # This process is the screen reader: it finds the buses as any client does.
        os.environ.update({k: self.env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")})
        for name in list(os.environ):
            if name.startswith("AT_SPI_"):
                del os.environ[name]

    def path(self, name, mode=0o755):
        path = os.path.join(self.folder, name)
        os.makedirs(path, mode=mode, exist_ok=True)
        os.chmod(path, mode)
        return path

    def spawn(self, arguments, env=None, **options):
        process = subprocess.Popen(arguments, env=env or self.env, start_new_session=True,
                                   **options)
        self.processes.append(process)
        return process

    def start_x(self):
        read_end, write_end = os.pipe()
        # No auto-repeat: on a loaded machine a key's release may come late, and a repeated
        # Ctrl+P would pause and resume over and over.
        self.spawn(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset", "-r",
                    "-screen", "0", "1024x768x24"], pass_fds=(write_end,),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise Failure("Xvfb gave no display")
        self.env["DISPLAY"] = ":" + number

    def start_bus(self):
        bus = self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = bus.stdout.readline().strip()
        if not address:
            raise Failure("the session bus gave no address")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.spawn([LAUNCHER, "--launch-immediately"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("the AT-SPI bus", self.a11y_bus_address)

    def a11y_bus_address(self):
        answer = subprocess.run(
            ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
             "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
            env=self.env, capture_output=True, text=True, timeout=5)
        return answer.returncode == 0 and answer.stdout.strip()

    def start_program(self):
        env = dict(self.env)
        env.update({"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_QPA_PLATFORM": "xcb"})
        env.pop("NO_AT_BRIDGE")
        with open(os.path.join(self.folder, "stderr"), "w") as log:
            self.spawn([self.program], env=env, cwd=os.path.dirname(self.program),
                       stdout=subprocess.DEVNULL, stderr=log)

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.env, check=True, timeout=10,
                       capture_output=True)

    def window(self, caption):
        found = subprocess.run(["xdotool", "search", "--name", caption], env=self.env,
                               capture_output=True, text=True, timeout=10)
        return found.stdout.split()[-1] if found.returncode == 0 and found.stdout.split() else None

    def focus(self, caption):
        """Gives the keyboard to the window of that caption, once it is there."""
        window = wait_for(f"a window named {caption!r}", lambda: self.window(caption))
        self.xdotool("windowfocus", "--sync", window)

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
        for process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


# The accessible tree ----------------------------------------------------------------------

def children(node):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield child


def walk(node, depth=0, limit=12):
    yield node
    if depth < limit:
        for child in children(node):
            yield from walk(child, depth + 1, limit)


def find_all(root, role=None, name=None, limit=12):
    return [node for node in walk(root, limit=limit)
            if (role is None or node.getRoleName() == role)
            and (name is None or node.name == name)]


def find(root, role=None, name=None):
    found = find_all(root, role, name)
    if not found:
        raise Failure(f"no {role or 'node'} named {name!r}")
    return found[0]


def labelled_by(node, pyatspi):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return []


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def check(condition, message):
    if not condition:
        raise Failure(message)


class Announcements:
    """What the board tells a screen reader: its name, description and text changes."""

    KINDS = ("object:property-change:accessible-name",
             "object:property-change:accessible-description", "object:text-changed:insert")

    def __init__(self):
        from gi.repository import Atspi, GLib

        self.heard = []
        self.context = GLib.MainContext.default()
        self.listener = Atspi.EventListener.new(self.hear)
        for kind in self.KINDS:
            self.listener.register(kind)

    def hear(self, event):
        # Qt's property changes carry the object, not the new value: a screen reader reads
        # the value from the object, as this does.
        try:
            source = event.source
            if source.get_role_name() != "canvas":
                return
            kind = event.type.split(":")[-1]
            if kind == "accessible-name":
                data = source.get_name()
            elif kind == "accessible-description":
                data = source.get_description()
            else:
                data = str(event.any_data)
            self.heard.append((kind, data))
        except Exception:
            pass  # a source gone before its event is read

    def pump(self):
        while self.context.iteration(False):
            pass

    def since(self, mark, kind=None):
        return [data for event, data in self.heard[mark:] if kind is None or event == kind]

    def wait_for(self, kind, words, mark):
        """Waits for an announcement of that kind since mark that holds the words."""
        def probe():
            if not any(words in data for data in self.since(mark, kind)):
                raise ValueError(self.heard[mark:])
            return True
        wait_for(f"the board to announce {words!r} as its {kind}", probe)


# What a screen reader must find ---------------------------------------------------------

MAIN_CAPTION = "无标题 - zaptile3"

# Menu items that have an accelerator: the name without it, and the key binding that tells it.
SHORTCUT_ITEMS = [
    ("开始(s)", "Ctrl+S"), ("暂停(p)", "Ctrl+P"), ("停止(d)", "Ctrl+D"), ("退出(X)", "Ctrl+X"),
    ("速度(e)", "Ctrl+E"), ("颜色(C)", "Ctrl+C"), ("声音(O)", "Ctrl+O"), ("操作键(k)", "Ctrl+K"),
    ("提示(H)", "Ctrl+H"),
]
PLAIN_ITEMS = ["排行榜(R)...", "电脑演示(A)", "工具栏(T)", "状态栏(S)", "关于(A)...",
               "开发说明(D)", "使用说明(U)"]

# Each settings dialog: its caption, how it opens, and the labels of its fields, in order.
DIALOG_FIELDS = [
    ("zapTILE 3.0 Speed Set", "ctrl+e", ["请输入新速度值（1-20）"]),
    ("zapTILE3.0 Key Set", "ctrl+k", ["左       移", "右       移", "旋       转", "快速下移"]),
    ("声音设置", "ctrl+o", ["操作声音", "加分声音", "过关声音", "结束声音"]),
]


class Checks:
    def __init__(self, session, pyatspi):
        self.session = session
        self.pyatspi = pyatspi
        self.app = None
        self.told = None

    def application(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app.name == "zaptile3":
                return app
        return None

    def frame(self):
        return find(self.app, "frame")

    def board(self):
        return find(self.app, "canvas")

    def press(self, caption, *keys):
        """Presses keys in the window of that caption once it is the active one: a window
        just back from a modal dialog, or a dialog just shown, may not take them before."""
        self.session.focus(caption)
        wait_for(f"{caption!r} to be the active window", lambda: any(
            node.name == caption and node.getState().contains(self.pyatspi.STATE_ACTIVE)
            for node in children(self.app)))
        self.session.xdotool("key", "--clearmodifiers", *keys)

    def open_menu(self, keys, item):
        """Opens a menu from the keyboard; answers once the item shows, to be chosen."""
        def showing():
            found = find_all(self.frame(), "menu item", item)
            return found and found[0].parent.getState().contains(self.pyatspi.STATE_SHOWING)

        # On a loaded machine a window just back from a modal dialog may lose the first
        # press: the keys are pressed again (after Escape) until the menu opens.
        for attempt in range(3):
            self.press(MAIN_CAPTION, keys)
            try:
                wait_for(f"the menu that holds {item!r} to open", showing, timeout=5)
                return
            except Failure:
                if attempt == 2:
                    raise
                self.press(MAIN_CAPTION, "Escape")

    def dialog(self, caption):
        return wait_for(f"the dialog {caption!r}",
                        lambda: find_all(self.app, "dialog", caption, limit=1))[0]

    def run(self):
        global pump_events
        self.told = Announcements()
        pump_events = self.told.pump
        self.session.start_program()
        self.app = wait_for("the program on the AT-SPI bus", self.application)
        wait_for("the main window", lambda: find_all(self.app, "frame", MAIN_CAPTION, limit=1))
        self.toolbar_buttons()
        self.menu_items()
        self.board_while_playing()
        self.settings_dialogs()
        self.colour_dialog()
        self.game_to_its_end()
        self.best_scores()
        self.about_box()

    def toolbar_buttons(self):
        toolbar = find(self.frame(), "tool bar")
        names = [node.name for node in find_all(toolbar, "push button")]
        check(names == ["开始", "停止", "暂停"], f"toolbar buttons named {names}")

    def menu_items(self):
        items = {node.name: node for node in find_all(self.frame(), "menu item")}
        for name, shortcut in SHORTCUT_ITEMS:
            check(name in items, f"no menu item named {name!r} among {sorted(items)}")
            action = items[name].queryAction()
            bindings = [action.getKeyBinding(i) for i in range(action.nActions)]
            check(any(shortcut in binding for binding in bindings),
                  f"{name!r} has key bindings {bindings}, not {shortcut}")
        for name in PLAIN_ITEMS:
            check(name in items, f"no menu item named {name!r} among {sorted(items)}")
        tabbed = [name for name in items if "\t" in name]
        check(not tabbed, f"menu item names with their shortcut text: {tabbed}")

    def board_says(self, *words):
        """A probe for wait_for: the board's text once it holds every word."""
        def probe():
            text = text_of(self.board())
            if not all(word in text for word in words):
                raise ValueError(text)
            return text
        return probe

    def board_while_playing(self):
        self.session.focus(MAIN_CAPTION)
        wait_for("the board to have the focus",
                 lambda: self.board().getState().contains(self.pyatspi.STATE_FOCUSED))
        board = self.board()
        check(board.name == "游戏：未开始", f"a fresh board is named {board.name!r}")
        check(board.description == "积分: 0，速度: 1",
              f"a fresh board's description {board.description!r}")
        check(text_of(board) == "状态: 未开始\n积分: 0\n速度: 1",
              f"a fresh board says {text_of(board)!r}")
        # Each change of state is told as the board's new name, its text following.
        for keys, name, text in [("ctrl+s", "游戏：运行中", "状态: 运行中"),
                                 ("ctrl+p", "游戏：已暂停", "状态: 已暂停"),
                                 ("ctrl+p", "游戏：运行中", "状态: 运行中")]:
            mark = len(self.told.heard)
            self.press(MAIN_CAPTION, keys)
            self.told.wait_for("accessible-name", name, mark)
            self.told.wait_for("insert", text, mark)
            wait_for(f"the board to say {text!r}", self.board_says(text, "下一块: "))
            check(self.board().name == name, f"the board named {self.board().name!r}")
        # Each landing deals a new next piece: the text shows it, but nothing is announced
        # for moves and landings alone. Pausing afterwards marks where they would have been
        # heard, as events reach a listener in the order they were sent.
        before = text_of(self.board())
        mark = len(self.told.heard)
        wait_for("a landing to change the next piece", lambda: (
            self.press(MAIN_CAPTION, "Down") or text_of(self.board()) != before))
        check(self.board().getState().contains(self.pyatspi.STATE_FOCUSED),
              "the board lost the focus while playing")
        self.press(MAIN_CAPTION, "ctrl+p")
        self.told.wait_for("accessible-name", "游戏：已暂停", mark)
        told = self.told.since(mark)
        check(told[0] == "游戏：已暂停" and len(self.told.since(mark, "accessible-name")) == 1
              and not self.told.since(mark, "accessible-description"),
              f"moves and landings were announced: {told}")
        mark = len(self.told.heard)
        self.press(MAIN_CAPTION, "ctrl+p")
        self.told.wait_for("accessible-name", "游戏：运行中", mark)

    def settings_dialogs(self):
        for caption, keys, labels in DIALOG_FIELDS:
            self.press(MAIN_CAPTION, keys)
            dialog = self.dialog(caption)
            fields = find_all(dialog, "text")
            names = [field.name for field in fields]
            check(names == labels, f"{caption}: fields named {names}")
            for field, label in zip(fields, labels):
                relation = labelled_by(field, self.pyatspi)
                check(relation == [label], f"{caption}: {label!r} field labelled by {relation}")
            if caption == "声音设置":
                # Four buttons called 浏览, told apart by the field each fills.
                told = [node.description for node in find_all(dialog, "push button", "浏览")]
                check(told == labels, f"the browse buttons say {told}")
            self.press(caption, "Escape")
            wait_for(f"{caption} to close", lambda: not find_all(self.app, "dialog", caption, 1))

    def colour_dialog(self):
        # Its fields are named without the mnemonic and colon their labels show.
        self.press(MAIN_CAPTION, "ctrl+c")
        dialog = self.dialog("颜色")
        fields = find_all(dialog, "text")
        check(fields, "the colour dialog has no fields")
        for field in fields:
            relation = labelled_by(field, self.pyatspi)
            check(field.name and len(relation) == 1 and relation[0].startswith(field.name),
                  f"colour field {field.name!r} labelled by {relation}")
        self.press("颜色", "Escape")
        wait_for("the colour dialog to close", lambda: not find_all(self.app, "dialog", "颜色", 1))

    def game_to_its_end(self):
        # The top speed stacks the pieces to the top within seconds.
        caption = "zapTILE 3.0 Speed Set"
        self.press(MAIN_CAPTION, "ctrl+e")
        field = find(self.dialog(caption), "text")
        # The dialog opens on its first button, as its template lists it: Tab to the field.
        wait_for("the speed field to take the focus", lambda: (
            field.getState().contains(self.pyatspi.STATE_FOCUSED)
            or self.press(caption, "Tab")))
        self.press(caption, "ctrl+a", "2", "0")
        wait_for("the speed typed", lambda: text_of(field) == "20")
        mark = len(self.told.heard)
        self.press(caption, "Return")
        wait_for("the new speed to stop the game", self.board_says("状态: 已停止"))
        self.told.wait_for("accessible-name", "游戏：已停止", mark)
        self.told.wait_for("accessible-description", "速度: 20", mark)
        mark = len(self.told.heard)
        self.press(MAIN_CAPTION, "ctrl+s")
        self.told.wait_for("accessible-name", "游戏：运行中", mark)
        wait_for("the game to end by itself", self.board_says("状态: 已结束"), timeout=60)
        self.told.wait_for("accessible-name", "游戏：已结束", mark)
        check(self.board().name == "游戏：已结束", f"an ended board named {self.board().name!r}")
        check("速度: 20" in self.board().description,
              f"the ended board's description {self.board().description!r}")
        dialog = self.dialog("新纪录")
        field = find(dialog, "text")
        label = "恭喜！你的成绩进入了前十名。请输入你的名字："
        check(field.name == label, f"the name field is named {field.name!r}")
        check(labelled_by(field, self.pyatspi) == [label], "the name field has no label")
        self.press("新纪录", "Return")
        wait_for("the name dialog to close", lambda: not find_all(self.app, "dialog", "新纪录", 1))

    def best_scores(self):
        self.open_menu("alt+g", "排行榜(R)...")
        self.session.xdotool("key", "r")
        dialog = self.dialog("排行榜")
        table = wait_for("the table", lambda: find_all(dialog, "tree", "排行榜"))[0]
        check(table.getState().contains(self.pyatspi.STATE_FOCUSED), "the table has no focus")
        cells = table.queryTable()
        headers = [cells.getColumnHeader(c).name for c in range(cells.nColumns)]
        check(headers == ["名次", "名字", "得分", "速度", "日期", "提示"], f"table headers {headers}")
        check(cells.nRows == 1, f"the table has {cells.nRows} rows")
        row = [cells.getAccessibleAt(0, c).name for c in range(cells.nColumns)]
        check(row[0] == "1" and row[3] == "20", f"the table's row {row}")
        buttons = [node.name for node in find_all(dialog, "push button")]
        check("观看(W)" in buttons and "关闭" in buttons, f"score dialog buttons {buttons}")
        self.press("排行榜", "Escape")
        wait_for("the table to close", lambda: not find_all(self.app, "dialog", "排行榜", 1))

    def about_box(self):
        self.open_menu("alt+h", "关于(A)...")
        self.session.xdotool("key", "a")
        dialog = self.dialog("关于 zaptile3")
        labels = [node.name for node in find_all(dialog, "label")]
        check(any("版权所有" in label for label in labels), f"about box labels {labels}")
        check([node.name for node in find_all(dialog, "push button")] == ["确定"],
              "the about box has no 确定 button")
        self.press("关于 zaptile3", "Return")
        wait_for("the about box to close",
                 lambda: not find_all(self.app, "dialog", "关于 zaptile3", 1))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    reason = missing_requirements()
    if reason:
        print(f"skipped: {reason}")
        return SKIP
    try:
        session = Session(sys.argv[1])
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    try:
        import pyatspi  # only now: it finds the buses through the environment set above

        Checks(session, pyatspi).run()
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        with open(os.path.join(session.folder, "stderr"), errors="replace") as log:
            sys.stderr.write(log.read())
        return 1
    except Exception:
        traceback.print_exc()
        return 1
    finally:
        session.close()
    print("the accessible tree is as a screen reader needs it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
