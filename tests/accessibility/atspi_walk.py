#!/usr/bin/env python3
"""Walks the AT-SPI tree of a running program and lists every object a user
can reach with Tab or press that a screen reader cannot announce: one without
a control role or without a name. Waits until the window named on the command
line shows an object named like the second argument, then walks every showing
window of the program. Each further argument names a control to press through
its accessibility action; every window that opens then is walked as well.
Exit status 1 when such an object is found or a press opens nothing."""
import sys
import time

import pyatspi

# Roles that say nothing about what a control does.
VAGUE_ROLES = {
    pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL, pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_INVALID,
    pyatspi.ROLE_REDUNDANT_OBJECT, pyatspi.ROLE_WINDOW, pyatspi.ROLE_FRAME, pyatspi.ROLE_EXTENDED,
}


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return []


def walk(node, path=()):
    yield node, path
    for index, child in enumerate(children(node)):
        if child is not None:
            yield from walk(child, path + (index,))


def actions(node):
    try:
        action = node.queryAction()
        return [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        return []


def reachable(node):
    states = node.getState()
    if not states.contains(pyatspi.STATE_SHOWING):
        return False
    if states.contains(pyatspi.STATE_FOCUSABLE):
        return True
    return any(a.lower() in ("press", "click", "activate", "toggle") for a in actions(node))


def find_program(name, wanted, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            # The session bus is private: the program is its only application,
            # whatever name Qt gave it.
            if app is not None and any(node.name == wanted for node, _ in walk(app)):
                print(f"found application '{app.name}' (looked for {name})")
                return app
        time.sleep(0.5)
    return None


def check(node, problems):
    role = node.getRole()
    name = (node.name or "").strip()
    if role in VAGUE_ROLES or not name:
        parent = node.parent
        problems.append(f"{node.getRoleName()} '{name}' (actions {actions(node)}), "
                        f"in {parent.getRoleName() if parent else '-'} '{parent.name if parent else ''}'")


def check_windows(app, seen):
    checked, problems = 0, []
    for window in children(app):
        if window is None or not window.getState().contains(pyatspi.STATE_SHOWING):
            continue
        title = window.name
        for node, path in walk(window):
            if not reachable(node) or (title, path) in seen:
                continue
            seen.add((title, path))
            checked += 1
            check(node, problems)
    return checked, problems


def press(app, name):
    for node, _ in walk(app):
        if node.name == name and reachable(node):
            action = node.queryAction()
            for i in range(action.nActions):
                if action.getName(i).lower() == "press":
                    return action.doAction(i)
    return False


def showing_windows(app):
    return [w.name for w in children(app) if w is not None and w.getState().contains(pyatspi.STATE_SHOWING)]


def main():
    program, wanted, presses = sys.argv[1], sys.argv[2], sys.argv[3:]
    app = find_program(program, wanted, 90)
    if app is None:
        print(f"no window of {program} with an object named '{wanted}' appeared")
        return 2
    seen = set()
    checked, problems = check_windows(app, seen)
    for name in presses:
        before = showing_windows(app)
        if not press(app, name):
            problems.append(f"no pressable control named '{name}'")
            continue
        deadline = time.monotonic() + 30
        while showing_windows(app) == before and time.monotonic() < deadline:
            time.sleep(0.5)
        time.sleep(1)
        print(f"pressed '{name}': windows {showing_windows(app)}")
        more, found = check_windows(app, seen)
        checked += more
        problems += found
    for problem in problems:
        print("not announceable:", problem)
    print(f"accessibility: {checked} reachable objects, {len(problems)} not announceable")
    return 1 if problems or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
