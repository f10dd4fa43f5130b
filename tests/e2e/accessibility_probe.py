#!/usr/bin/python3
"""Reads the program's accessible tree from outside over AT-SPI, as a screen reader does, and
drives it: types into the entry through the text interface, clicks the draw button through its
action, dismisses the prompt through its OK button, and follows the focus. Prints what it saw;
exits 1 at the first thing that is wrong; and asks what a hostile client would. Usage:
accessibility_probe.py tree|draw|prompt|focus|hostile"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

events = []


def record(event):
    source = event.source
    try:
        name, role = source.name, source.getRoleName()
    except Exception:  # the object may be gone already
        name, role = "?", "?"
    events.append((event.type, role, name, event.detail1, event.any_data))


def pump(seconds, until=lambda: False):
    """Runs the bus's main context for up to `seconds`, or until the condition holds."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        if until():
            return True
        time.sleep(0.02)
    return until()


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def expect(condition, message):
    if not condition:
        fail(message)
    print("ok: " + message)


def states(accessible):
    return {pyatspi.stateToString(state) for state in accessible.getState().getStates()}


def describe(accessible, depth=0):
    print("  " * depth + "%s %r %s" % (accessible.getRoleName(), accessible.name,
                                       sorted(states(accessible))))
    for child in accessible:
        describe(child, depth + 1)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "quorvane":
            return app
    return None


def find(root, role, name=None):
    for accessible in pyatspi.findAllDescendants(root, lambda a: a.getRole() == role):
        if name is None or accessible.name == name:
            return accessible
    return None


def main_frame():
    app = None
    pump(10, lambda: application() is not None)
    app = application()
    expect(app is not None, "the program is on the accessibility bus")
    frame = find(app, pyatspi.ROLE_FRAME, "Quorvane")
    expect(frame is not None, "the application holds the frame 'Quorvane'")
    return app, frame


def check_tree(geometry):
    app, frame = main_frame()
    describe(app)
    expect({"active", "showing", "visible", "enabled", "focusable"} <= states(frame),
           "the frame is active, showing, visible, enabled and focusable")
    roles = sorted((child.getRoleName(), child.name) for child in frame)
    expect(roles == [("panel", "中奖童鞋"), ("panel", "总人数"), ("push button", "抽 奖")],
           "the frame holds the panels '中奖童鞋' and '总人数' and the push button '抽 奖'")
    button = find(frame, pyatspi.ROLE_PUSH_BUTTON, "抽 奖")
    expect({"enabled", "sensitive", "focusable", "showing"} <= states(button),
           "the button is enabled, focusable and showing")
    action = button.queryAction()
    expect(action.nActions == 1 and action.getName(0) == "click", "the button offers 'click'")
    group = find(frame, pyatspi.ROLE_PANEL, "总人数")
    children = sorted((child.getRoleName(), child.name) for child in group)
    expect(children == [("entry", "总人数"), ("label", "位")],
           "the panel '总人数' holds the entry it names and the unit '位'")
    entry = find(group, pyatspi.ROLE_ENTRY)
    expect({"editable", "single line", "focusable", "enabled"} <= states(entry),
           "the entry is editable, single-line, focusable and enabled")
    labelled_by = [relation for relation in entry.getRelationSet()
                   if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY]
    expect(labelled_by and labelled_by[0].getTarget(0).name == "总人数",
           "the entry is labelled by its group box '总人数'")
    result = find(frame, pyatspi.ROLE_PANEL, "中奖童鞋")
    expect(result.childCount == 1 and result[0].getRoleName() == "label",
           "the panel '中奖童鞋' holds the result label")
    # The extents are where the X server has the window, in the screen's pixels at any scale.
    extents = tuple(frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))
    expect(extents == geometry,
           "the frame's extents %s are the window's place on the screen %s" % (extents, geometry))


def set_entry(entry, text):
    editable = entry.queryEditableText()
    editable.setTextContents("")
    editable.insertText(0, text, len(text.encode()))
    pump(5, lambda: entry.queryText().getText(0, -1) == text)
    return entry.queryText().getText(0, -1)


def check_draw():
    app, frame = main_frame()
    pyatspi.Registry.registerEventListener(record, "object:text-changed",
                                           "object:property-change:accessible-name")
    entry = find(frame, pyatspi.ROLE_ENTRY)
    label = find(find(frame, pyatspi.ROLE_PANEL, "中奖童鞋"), pyatspi.ROLE_LABEL)
    expect(set_entry(entry, "5") == "5", "the entry's text is '5' after typing through the text interface")
    expect(pump(5, lambda: any(e[0].startswith("object:text-changed:insert") and e[1] == "entry"
                               and e[4] == "5" for e in events)),
           "the insertion of '5' into the entry was announced")
    text = entry.queryText()
    box = tuple(text.getCharacterExtents(0, pyatspi.DESKTOP_COORDS))
    ex, ey, ew, eh = entry.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    expect(box[2] > 0 and box[3] > 0 and ex <= box[0] and box[0] + box[2] <= ex + ew
           and ey <= box[1] and box[1] + box[3] <= ey + eh,
           "the box of the entry's '5' %r lies inside the entry %r" % (box, (ex, ey, ew, eh)))
    middle = (box[0] + box[2] // 2, box[1] + box[3] // 2)
    expect(text.getOffsetAtPoint(middle[0], middle[1], pyatspi.DESKTOP_COORDS) == 0,
           "the point in the middle of that box is the '5'")
    button = find(frame, pyatspi.ROLE_PUSH_BUTTON, "抽 奖")
    del events[:]
    expect(button.queryAction().doAction(0), "the button's click action was accepted")
    drawn = lambda: label.name in {"1", "2", "3", "4", "5"}
    expect(pump(10, drawn), "the result label's name became the drawn number (%r)" % label.name)
    expect(pump(5, lambda: any(e[0] == "object:property-change:accessible-name" and e[1] == "label"
                               for e in events)),
           "a listener heard the label's name change")
    expect(any(e[0].startswith("object:text-changed:insert") and e[1] == "label" and e[4] == label.name
               for e in events), "and the new text being inserted into it")
    print("events:", events)


def check_prompt():
    app, frame = main_frame()
    entry = find(frame, pyatspi.ROLE_ENTRY)
    expect(set_entry(entry, "") == "", "the entry is empty")
    button = find(frame, pyatspi.ROLE_PUSH_BUTTON, "抽 奖")
    expect(button.queryAction().doAction(0), "the button's click action was accepted")
    alert = lambda: find(app, pyatspi.ROLE_ALERT)
    expect(pump(10, lambda: alert() is not None), "an alert appeared in the tree")
    box = alert()
    describe(box)
    expect(box.name == "信息：", "the alert is named '信息：' (got %r)" % box.name)
    texts = [child for child in box if child.getRoleName() == "label" and child.name]
    expect(texts, "the alert holds its text as a label (%r)" % [t.name for t in texts])
    ok = find(box, pyatspi.ROLE_PUSH_BUTTON, "确定")
    expect(ok is not None and "is default" in states(ok), "the alert holds the default button '确定'")
    expect("active" in states(box) and "active" not in states(frame),
           "the alert is the active window, the frame is not")
    expect(ok.queryAction().doAction(0), "the OK button's click action was accepted")
    expect(pump(10, lambda: alert() is None), "the alert left the tree")
    expect(pump(5, lambda: "active" in states(frame)), "the frame is active again")


def check_focus(window_id):
    app, frame = main_frame()
    pyatspi.Registry.registerEventListener(record, "object:state-changed:focused")
    entry = find(frame, pyatspi.ROLE_ENTRY)
    button = find(frame, pyatspi.ROLE_PUSH_BUTTON, "抽 奖")
    expect("focused" in states(entry), "the entry has the focus at start")
    focused = lambda role: any(e[0] == "object:state-changed:focused" and e[1] == role and e[3] == 1
                               for e in events)
    subprocess.run(["xdotool", "key", "--window", window_id, "Tab"], check=True)
    expect(pump(10, lambda: focused("push button")), "Tab: the button gained the focus")
    expect("focused" in states(button) and "focused" not in states(entry),
           "the button is focused, the entry is not")
    del events[:]
    subprocess.run(["xdotool", "key", "--window", window_id, "Tab"], check=True)
    expect(pump(10, lambda: focused("entry")), "Tab again: the entry gained the focus")
    expect(entry.queryComponent().grabFocus() and "focused" in states(entry),
           "grabbing the focus through the component interface keeps it on the entry")
    del events[:]
    expect(button.queryComponent().grabFocus(), "the button took the focus through the component interface")
    expect(pump(10, lambda: focused("push button")), "and that focus change was announced")


def memory(pid, field):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1]) // 1024
    return 0


def check_hostile(pid):
    """A client that asks with coordinates and offsets at the ends of the range, and inserts far
    more text than anyone types: answers without undefined behaviour, and bounded work."""
    app, frame = main_frame()
    entry = find(frame, pyatspi.ROLE_ENTRY)
    label = find(find(frame, pyatspi.ROLE_PANEL, "中奖童鞋"), pyatspi.ROLE_LABEL)
    expect(set_entry(entry, "50") == "50", "the entry holds '50'")
    before = memory(pid, "VmHWM")
    flood = "7" * (60 * 1024 * 1024)
    editable = entry.queryEditableText()
    started = time.monotonic()
    editable.insertText(2, flood, len(flood))
    inserted = time.monotonic() - started
    started = time.monotonic()
    editable.setTextContents(flood)
    replaced = time.monotonic() - started
    del flood
    count = entry.queryText().characterCount
    peak = memory(pid, "VmHWM")
    print("insertText of 60 MB: %.2f s, setTextContents of 60 MB: %.2f s, characters: %d, "
          "peak memory %d MB before, %d MB after" % (inserted, replaced, count, before, peak))
    expect(count == 30000, "one call from outside inserts no more than 30000 characters (%d)" % count)
    expect(set_entry(entry, "50") == "50", "the program still answers: the entry holds '50' again")
    text = entry.queryText()
    edges = [-2 ** 31, -2 ** 31 + 1, -1, 2 ** 31 - 2, 2 ** 31 - 1]
    for kind in (pyatspi.DESKTOP_COORDS, pyatspi.WINDOW_COORDS, 2):
        offsets = {text.getOffsetAtPoint(x, y, kind) for x in edges for y in edges}
        expect(offsets == {-1}, "points at the ends of the range are outside the entry (%s)" % kind)
    for accessible in (entry, label):
        for offset in edges:
            accessible.queryText().getCharacterExtents(offset, pyatspi.DESKTOP_COORDS)
            for boundary in (pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START,
                             pyatspi.TEXT_BOUNDARY_LINE_START):
                accessible.queryText().getTextAtOffset(offset, boundary)
                accessible.queryText().getTextBeforeOffset(offset, boundary)
                accessible.queryText().getTextAfterOffset(offset, boundary)
    expect(set_entry(entry, "5") == "5",
           "after character boxes and text units at the ends of the range the program still answers")


if __name__ == "__main__":
    step = sys.argv[1]
    if step == "tree":
        check_tree(tuple(int(value) for value in sys.argv[2:6]))
    elif step == "draw":
        check_draw()
    elif step == "prompt":
        check_prompt()
    elif step == "focus":
        check_focus(sys.argv[2])
    elif step == "hostile":
        check_hostile(int(sys.argv[2]))
    else:
        fail("unknown step " + step)
