#!/usr/bin/python3
"""Walks the running window's accessibility tree and drives it by keyboard alone.

  atspi_keyboard.py FOLDER
Checks that every focusable control has a name, that Tab visits the controls in the
order the tree lists them (the template's), and renames FOLDER's files with a prefix
typed by keyboard, reading every result from the tree. Keys go through xdotool.
"""
import subprocess
import sys
import time

import pyatspi

CONTROL_ROLES = {"text", "combo box", "check box", "push button", "tree", "tree table", "table"}
failures = []


def fail(text):
    print("FAIL: " + text)
    failures.append(text)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


def wait_for(what, fetch, timeout=30):
    deadline = time.monotonic() + timeout
    value = None
    while time.monotonic() < deadline:
        try:
            value = fetch()
            if value:
                return value
        except Exception:  # the tree changes under the walk
            pass
        time.sleep(0.2)
    fail(f"{what} (last seen: {value!r})")
    return None


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Moxtane":
            return app
    return None


def main_dialog():
    app = application()
    for child in app or []:
        if child is not None and child.name == "<Moxtane>":
            return child
    return None


def controls(dialog):
    """The focusable controls in tree order, not descending into them."""
    found = []

    def walk(node):
        for child in node:
            if child is None:
                continue
            role = child.getRoleName()
            if role in CONTROL_ROLES and child.getState().contains(pyatspi.STATE_FOCUSABLE):
                found.append(child)
                continue
            if role not in ("menu bar", "status bar"):
                walk(child)

    walk(dialog)
    return found


def control_name(node):
    return f"[{node.getRoleName()}] {node.name!r}"


def focused_control(dialog):
    # A view's current cell says "focused" whether or not the view has the focus, so
    # only a control's own state counts.
    for node in controls(dialog):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def table_rows(dialog):
    table = pyatspi.findDescendant(dialog, lambda a: a.name == "ShellList Control").queryTable()
    columns = [table.getColumnDescription(c) for c in range(table.nColumns)]
    name, new = columns.index("Name"), columns.index("New Name")
    rows = []
    for r in range(table.nRows):
        cell = table.getAccessibleAt(r, new)
        rows.append((table.getAccessibleAt(r, name).name, cell.name, cell.description))
    return rows


def status(dialog):
    bar = pyatspi.findDescendant(dialog, lambda a: a.getRoleName() == "status bar")
    return [child.name for child in bar]


def main():
    folder = sys.argv[1]
    dialog = wait_for("the main window on the accessibility bus", main_dialog, 60)
    if dialog is None:
        return 1
    wait_for("the list shows a.txt and b.txt",
             lambda: {r[0] for r in table_rows(dialog)} >= {"a.txt", "b.txt"}, 60)

    order = controls(dialog)
    print(f"{len(order)} focusable controls")
    for node in order:
        if not node.name.strip():
            fail(f"a focusable {node.getRoleName()} has no name (description {node.description!r})")
    for node in order:
        if node.getRoleName() in ("text", "check box", "push button") and not node.description:
            print(f"note: {control_name(node)} has no description")

    # Tab from the first control round the whole window; a disabled control (Rename
    # with no row selected) is passed over.
    order = [n for n in order if n.getState().contains(pyatspi.STATE_SENSITIVE)]
    order[0].queryComponent().grabFocus()
    wait_for("the first control takes the focus",
             lambda: focused_control(dialog) is not None and focused_control(dialog).name == order[0].name)
    walked = [focused_control(dialog)]
    for _ in range(len(order)):
        before = walked[-1]
        keys("Tab")
        node = wait_for(f"Tab moves on from {control_name(before) if before else None}",
                        lambda: (lambda n: n if n is not None and n != before else None)(
                            focused_control(dialog)), 10)
        walked.append(node)
    names = [control_name(n) if n is not None else "?" for n in walked]
    expected = [control_name(n) for n in order] + [control_name(order[0])]
    if names != expected:
        fail("Tab order differs from the template's:\n  tabbed:   " + ", ".join(names)
             + "\n  template: " + ", ".join(expected))
    else:
        print(f"Tab visits all {len(order)} enabled controls in template order and comes back")

    # A rename by keyboard alone: select every row, type a prefix, rename.
    prefix = next(n for n in order if n.name == "Additions (6): Prefix")
    keys("ctrl+a")
    wait_for("Ctrl+A selects both rows", lambda: "2 Objects (2 Selected)" in status(dialog))
    for _ in range(len(order)):
        if focused_control(dialog).name == prefix.name:
            break
        keys("Tab")
    if focused_control(dialog).name != prefix.name:
        fail("Tab never reached the Prefix edit")
        return 1
    typed("x/")
    rows = wait_for("a prefix with a slash is said to be invalid",
                    lambda: (lambda rs: rs if all(r[2] == "invalid" for r in rs) else None)(table_rows(dialog)))
    print(f"with prefix 'x/': {rows}")
    keys("BackSpace", "BackSpace")
    typed("kb-")
    rows = wait_for("the new names follow the typed prefix",
                    lambda: (lambda rs: rs if sorted(r[1] for r in rs) == ["kb-a.txt", "kb-b.txt"]
                             and all(r[2] == "new" for r in rs) else None)(table_rows(dialog)))
    print(f"with prefix 'kb-': {rows}")
    panel = pyatspi.findDescendant(dialog, lambda a: a.name == "Additions (6)")
    if panel is None or panel.description != "criteria in effect":
        fail(f"the Additions panel does not say it is in effect: {panel and panel.description!r}")
    else:
        print("Additions (6): criteria in effect")

    keys("alt+r")
    app = application()
    warning = wait_for("the warning before the rename",
                       lambda: next((w for w in app if w is not None and w.name.startswith("Warning")), None))
    if warning is not None:
        buttons = pyatspi.findAllDescendants(warning, lambda a: a.getRoleName() == "push button")
        print(f"warning dialog {warning.name!r}, buttons {[b.name for b in buttons]}")
        keys("Return")
    done = wait_for("the completion message",
                    lambda: next((w for w in app if w is not None and "Complete" in w.name), None))
    if done is not None:
        keys("Return")
    rows = wait_for("the list shows the renamed files",
                    lambda: (lambda rs: rs if sorted(r[0] for r in rs) == ["kb-a.txt", "kb-b.txt"] else None)(
                        table_rows(dialog)))
    print(f"after the rename: {rows}")
    print("status:", status(dialog))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
