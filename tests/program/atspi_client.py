# SPDX-License-Identifier: GPL-3.0-or-later
"""A screen reader's view of Kantenroller, through AT-SPI (pyatspi): finds every control
by its role and German name, checks its value and state, and works it through Action,
Value and EditableText alone. After each act, the drawing area of the program read here
must show the very pixels of a second program given the click or typing that stands
for the act (xdotool on its own X server). Started by atspi_test.sh."""

import os
import re
import subprocess
import sys
import time

import pyatspi

WORK = os.environ["KANTENROLLER_WORK"]
READ = (os.environ["KANTENROLLER_READ_DISPLAY"], os.environ["KANTENROLLER_READ_WINDOW"])
CLICKED = (os.environ["KANTENROLLER_CLICKED_DISPLAY"], os.environ["KANTENROLLER_CLICKED_WINDOW"])
# Where a hand clicks on the clicked program: window coordinates of the layout's controls.
CLICKS = {
    "Kurve zeichnen": (543, 515),
    "Polygon zeichnen": (543, 534),
    "Größe": (96, 525),
    "Eckenzahl": (280, 525),
    "Verschiebung erhöhen": (497, 519),
    "Zurücksetzen": (904, 525),
}
failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def await_true(what, seconds=30):
    deadline = time.monotonic() + seconds
    while not what():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    return True


def find_application():
    """The program read here, by its process: the clicked one registers on the same bus too
    where the session says assistive technology is on (as it is once Orca is installed)."""
    found = []
    pid = int(os.environ["KANTENROLLER_READ_PID"])

    def look():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "kantenroller" and app.get_process_id() == pid:
                found.append(app)
                return True
        return False

    if not await_true(look, 60):
        raise SystemExit("FAIL: no application kantenroller on the accessibility bus")
    return found[0]


def gdbus(*arguments):
    """A D-Bus call's reply, empty where it failed (a name gone meanwhile)."""
    return subprocess.run(["gdbus", "call", *arguments], capture_output=True, text=True).stdout


def application_locale(app):
    """The locale the program's accessible application reports, asked on the accessibility
    bus as a screen reader asks it (AT-SPI's Application.GetLocale, for messages)."""
    address = gdbus("--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                    "--method", "org.a11y.Bus.GetAddress").strip().strip("()',")
    bus = ("--address", address, "--dest", "org.freedesktop.DBus", "--object-path",
           "/org/freedesktop/DBus")
    names = re.findall(r"'(:[0-9.]+)'", gdbus(*bus, "--method", "org.freedesktop.DBus.ListNames"))
    for name in names:
        owner = gdbus(*bus, "--method", "org.freedesktop.DBus.GetConnectionUnixProcessID", name)
        if re.search(rf"\b{app.get_process_id()}\b", owner):
            reply = gdbus("--address", address, "--dest", name, "--object-path",
                          "/org/a11y/atspi/accessible/root", "--method",
                          "org.a11y.atspi.Application.GetLocale", "5")
            return reply.strip().strip("()',")
    return ""


def walk(node, depth=0, lines=None, nodes=None):
    lines = [] if lines is None else lines
    nodes = [] if nodes is None else nodes
    interfaces = pyatspi.listInterfaces(node)
    line = "  " * depth + f'{node.getRoleName()} "{node.name}"'
    if node.description:
        line += f' "{node.description}"'
    if "Value" in interfaces:
        value = node.queryValue()
        line += f" value {value.currentValue:g} of {value.minimumValue:g}..{value.maximumValue:g} step {value.minimumIncrement:g}"
    if "Action" in interfaces:
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if names:
            line += " actions " + ",".join(names)
    states = node.getState()
    line += "".join(f" {word}" for state, word in ((pyatspi.STATE_CHECKED, "checked"),
                                                   (pyatspi.STATE_FOCUSABLE, "focusable"),
                                                   (pyatspi.STATE_EDITABLE, "editable"))
                    if states.contains(state))
    lines.append(line)
    nodes.append(node)
    for child in node:
        walk(child, depth + 1, lines, nodes)
    return lines, nodes


def control(root, role, name):
    for node in walk(root)[1]:
        if node.getRoleName() == role and node.name == name:
            return node
    raise SystemExit(f'FAIL: no {role} "{name}" in the tree')


def act(node, action_name):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == action_name:
            action.doAction(i)
            return
    raise SystemExit(f'FAIL: "{node.name}" has no action {action_name}')


def run(display, *command):
    subprocess.run(command, check=True, env=dict(os.environ, DISPLAY=display),
                   stdout=subprocess.DEVNULL)


def picture(program, name):
    display, window = program
    path = os.path.join(WORK, name + ".png")
    run(display, "import", "-window", window, "-crop", "1006x497+0+0", "+repage", path)
    return path


def differing(a, b):
    result = subprocess.run(["compare", "-metric", "AE", a, b, "null:"],
                            capture_output=True, text=True)
    return result.stderr.strip()


def click(name):
    display, window = CLICKED
    x, y = CLICKS[name]
    run(display, "xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1")


def type_into(name, text):
    display, window = CLICKED
    click(name)
    run(display, "xdotool", "key", "--window", window, "ctrl+a")
    run(display, "xdotool", "type", "--window", window, "--delay", "20", text)


def same_pictures(step):
    """Both drawing areas alike: the one worked here and the clicked one. Each program
    draws at once on every event, so the pictures are compared once they stop changing."""
    for _ in range(200):
        read, clicked = picture(READ, step + "-read"), picture(CLICKED, step + "-clicked")
        if differing(read, clicked) == "0":
            print(f"{step}: the same picture as the click's")
            return
        time.sleep(0.1)
    fail(f"{step}: the picture differs from the click's by {differing(read, clicked)} pixels "
         f"({read}, {clicked})")


def main():
    app = find_application()
    lines, _ = walk(app)
    print("The tree:")
    print("\n".join(lines))
    # The program says it is German, so that a screen reader can read it with a German voice.
    locale = application_locale(app)
    if not locale.startswith("de"):
        fail(f"the program's locale is {locale!r}, not German")
    frames = [child for child in app if child.getRoleName() == "frame"]
    if not frames or frames[0].name != "Kantenroller":
        fail("the window is not a frame named Kantenroller")
    root = frames[0]

    area = control(root, "image", "Zeichenfläche")
    start_description = area.description
    for part in ("Vieleck mit 4 Ecken und der Größe 70", "F zeichnet 4 Bögen, einen um jede Ecke",
                 "Die Kurve bleibt über der Grundlinie, 20 bis 139 Pixel hoch", "Alt+T schaltet den Ton"):
        if part not in start_description:
            fail("the drawing area's description: " + start_description)
    for name, low, high, value in (("Größe", 25, 160, 70), ("Eckenzahl", 3, 20, 4),
                                   ("Verschiebung", 0, 200, 50)):
        field = control(root, "spin button", name)
        v = field.queryValue()
        if (v.currentValue, v.minimumValue, v.maximumValue) != (value, low, high):
            fail(f"{name}: value {v.currentValue} of {v.minimumValue}..{v.maximumValue}")
        if field.description != f"{low} bis {high}":
            fail(f"{name}: its range is said as {field.description!r}")
    same_pictures("start")

    # Each check box toggled through its action; the other program's clicked.
    for name in ("Kurve zeichnen", "Polygon zeichnen"):
        box = control(root, "check box", name)
        act(box, "Toggle")
        click(name)
        if not await_true(lambda: not box.getState().contains(pyatspi.STATE_CHECKED)):
            fail(f"{name}: still checked after its toggle")
        same_pictures("toggled " + name)
    if not await_true(lambda: "nur die Grundlinie" in area.description):
        fail("the description did not follow the check boxes: " + area.description)
    for name in ("Kurve zeichnen", "Polygon zeichnen"):
        act(control(root, "check box", name), "Toggle")
        click(name)
    same_pictures("both shown again")

    # A value set; a text set; an arrow pressed.
    size = control(root, "spin button", "Größe")
    size.queryValue().currentValue = 90
    type_into("Größe", "90")
    if not await_true(lambda: size.queryValue().currentValue == 90):
        fail(f"Größe: value {size.queryValue().currentValue} after setting 90")
    same_pictures("Größe set to 90")
    corners = control(root, "spin button", "Eckenzahl")
    corners.queryEditableText().setTextContents("7")
    type_into("Eckenzahl", "7")
    if not await_true(lambda: corners.queryText().getText(0, -1) == "7"):
        fail("Eckenzahl: text " + corners.queryText().getText(0, -1))
    same_pictures("Eckenzahl typed 7")
    act(control(root, "push button", "Verschiebung erhöhen"), "Press")
    click("Verschiebung erhöhen")
    offset = control(root, "spin button", "Verschiebung")
    if not await_true(lambda: offset.queryValue().currentValue == 51):
        fail(f"Verschiebung: value {offset.queryValue().currentValue} after its arrow")
    same_pictures("Verschiebung stepped up")
    if not await_true(lambda: "Vieleck mit 7 Ecken und der Größe 90" in area.description
                      and "51 Pixel" in area.description):
        fail("the description did not follow the fields: " + area.description)

    # Started and stopped through the button's action, then both set back.
    start = control(root, "push button", "Simulation")
    act(start, "Press")
    if not await_true(lambda: start.name == "Abbruch"):
        fail("Simulation pressed: the button reads " + start.name)
    if not await_true(lambda: "rollt" in area.description):
        fail("running, the description says: " + area.description)
    moving_a = picture(READ, "running-a")
    time.sleep(0.3)
    if differing(moving_a, picture(READ, "running-b")) == "0":
        fail("Simulation pressed: the polygon does not move")
    act(start, "Press")
    if not await_true(lambda: start.name == "Simulation"):
        fail("Abbruch pressed: the button reads " + start.name)
    act(control(root, "push button", "Zurücksetzen"), "Press")
    click("Zurücksetzen")
    same_pictures("Zurücksetzen")

    # The focus moved to a control through its component, as a screen reader's command.
    # Without a window manager the window takes the keyboard only when given it.
    run(READ[0], "xdotool", "windowfocus", "--sync", READ[1])
    box = control(root, "check box", "Polygon zeichnen")
    box.queryComponent().grabFocus()
    if not await_true(lambda: box.getState().contains(pyatspi.STATE_FOCUSED)):
        fail("Polygon zeichnen: no focus after grabFocus")
    print(f"{len(failures)} failed")
    return 1 if failures else 0


sys.exit(main())
