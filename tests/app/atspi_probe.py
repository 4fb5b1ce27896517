#!/usr/bin/python3
"""Reads the running window through the accessibility bus.

  atspi_probe.py wait-row NAME [TIMEOUT]      until the file list holds a row NAME
  atspi_probe.py wait-status TEXT [TIMEOUT]   until a status pane's text holds TEXT
Each prints what it found and exits 0, or says what it saw last and exits 1.
"""
import sys
import time

import pyatspi

APP = "Moxtane"


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APP:
            return app
    return None


def find_all(root, predicate):
    return pyatspi.findAllDescendants(root, predicate) if root is not None else []


def list_rows(app):
    lists = find_all(app, lambda a: a.name == "ShellList Control" or a.getRoleName() == "tree table"
                     or (a.getRoleName() == "tree" and "List" in a.name))
    names = []
    for table in lists:
        try:
            cells = table.queryTable()
        except NotImplementedError:
            continue
        for row in range(cells.nRows):
            cell = cells.getAccessibleAt(row, 0)
            if cell is not None:
                names.append(cell.name)
    return names


def status_panes(app):
    bars = find_all(app, lambda a: a.getRoleName() == "status bar")
    return [child.name for bar in bars for child in bar if child is not None]


def poll(fetch, wanted, timeout):
    deadline = time.monotonic() + timeout
    seen = None
    while time.monotonic() < deadline:
        try:
            app = application()
            seen = fetch(app) if app is not None else "no application on the bus"
            if app is not None and wanted(seen):
                return seen, True
        except Exception as error:  # the tree changes under the walk
            seen = f"walk failed: {error}"
        time.sleep(0.2)
    return seen, False


def main():
    what, text = sys.argv[1], sys.argv[2]
    timeout = float(sys.argv[3]) if len(sys.argv) > 3 else 30
    if what == "wait-row":
        seen, ok = poll(list_rows, lambda rows: text in rows, timeout)
    elif what == "wait-status":
        seen, ok = poll(status_panes, lambda panes: any(text in p for p in panes), timeout)
    else:
        sys.exit(f"unknown request {what}")
    print(("found: " if ok else "not found, last seen: ") + repr(seen))
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
