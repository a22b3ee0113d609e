#!/usr/bin/env python3
"""Acts as a screen reader would through AT-SPI: finds the slider with the given accessible
name in any application on the desktop, prints its value, presses its "increase" action and
prints the value it has then."""
import sys
import time

import pyatspi


def find(node, name, depth=0):
    if node is None or depth > 40:
        return None
    try:
        if node.name == name and node.getRole() == pyatspi.ROLE_SLIDER:
            return node
        for child in node:
            found = find(child, name, depth + 1)
            if found is not None:
                return found
    except Exception:  # an element can go away while it is being read
        return None
    return None


def main():
    name = sys.argv[1]
    deadline = time.monotonic() + 30
    slider = None
    while slider is None and time.monotonic() < deadline:
        for application in pyatspi.Registry.getDesktop(0):
            slider = find(application, name)
            if slider is not None:
                break
        else:
            time.sleep(0.2)
    if slider is None:
        print("not found", flush=True)
        return 1
    value = slider.queryValue()
    before = value.currentValue
    print(f"value {before:g}", flush=True)
    action = slider.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    print("actions " + ",".join(names), flush=True)
    action.doAction(names.index("increase"))
    while value.currentValue == before and time.monotonic() < deadline:
        time.sleep(0.05)
    print(f"stepped {value.currentValue:g}", flush=True)
    return 0


sys.exit(main())
