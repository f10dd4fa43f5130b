#!/usr/bin/python3
"""Drives a program with the keyboard while Orca runs, the way a blind user draws a winner, and
reads what Orca said at each step from the SPEECH OUTPUT lines of its debug log. Prints the lines
of every step; then checks them and exits 1 at the first step that fails, unless --record-only.

Usage: screen_reader_steps.py [--record-only] [--no-learn-mode] [--skip STEP,...] ORCA_LOG TITLE
                              COMMAND...
TITLE is the main window's exact name; COMMAND starts the program. Steps a toolkit is known not
to pass are named with --skip: they are still driven and printed, only not checked."""
import datetime
import json
import os
import re
import subprocess
import sys
import time

import pyatspi

# Orca writes the text between quotes, then the voice it used.
SPEECH = re.compile(r"^(?:(\d\d:\d\d:\d\d\.\d+) - )?SPEECH OUTPUT: '(.*?)' ?(?:[\[{].*)?$")


class OrcaLog:
    """The spoken lines of Orca's debug log, read as Orca writes them."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = ""

    def read(self):
        """The (time, text) of the lines spoken since the last read."""
        try:
            with open(self.path, "rb") as log:
                log.seek(self.offset)
                data = log.read()
        except FileNotFoundError:
            return []
        self.offset += len(data)
        text = self.partial + data.decode("utf-8", "replace")
        lines = text.split("\n")
        self.partial = lines.pop()
        spoken = []
        for line in lines:
            match = SPEECH.match(line)
            if match:
                spoken.append((match.group(1), match.group(2).strip()))
        return spoken


def key(*names):
    for name in names:
        subprocess.run(["xdotool", "key", name], check=False, timeout=10)
        time.sleep(0.15)


def key_down_up(modifier, name):
    """A key pressed while a modifier is held, as two hands do it."""
    subprocess.run(["xdotool", "keydown", modifier], check=False, timeout=10)
    time.sleep(0.15)
    subprocess.run(["xdotool", "key", name], check=False, timeout=10)
    time.sleep(0.15)
    subprocess.run(["xdotool", "keyup", modifier], check=False, timeout=10)


def wait_window(title, process, seconds=15):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                               capture_output=True, text=True, timeout=10).stdout.split()
        if found:
            return found[0]
        if process.poll() is not None:
            return None
        time.sleep(0.1)
    return None


def application_frame(title):
    """The program's frame over AT-SPI, for reading what the screen shows."""
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            for frame in app:
                if frame is not None and frame.name == title:
                    return frame
        except Exception:
            continue
    return None


def descendants(root, role):
    try:
        return pyatspi.findAllDescendants(root, lambda a: a.getRole() == role)
    except Exception:
        return []


def text_of(accessible):
    try:
        return accessible.queryText().getText(0, -1)
    except Exception:
        return accessible.name


class Run:
    def __init__(self, log, title, process):
        self.log = log
        self.title = title
        self.process = process
        self.steps = []

    def step(self, name, action, quiet=0.8, longest=5.0):
        """Runs the action and collects what Orca says until it is quiet for a while."""
        self.log.read()
        started = datetime.datetime.now()
        action()
        spoken = []
        end = time.monotonic() + longest
        last = time.monotonic()
        while time.monotonic() < end:
            new = self.log.read()
            if new:
                spoken.extend(new)
                last = time.monotonic()
            elif time.monotonic() - last >= quiet and (spoken or time.monotonic() - last >= 2):
                break
            time.sleep(0.05)
        record = {"step": name, "started": started, "spoken": spoken,
                  "alive": self.process.poll() is None}
        self.steps.append(record)
        print("== %s%s" % (name, "" if record["alive"] else " (the program has ended)"))
        for stamp, text in spoken:
            print("   %s %r" % (stamp or "", text))
        return record


def names_entry(said):
    """A spoken line that names the entry itself 总人数 (not only a panel around it)."""
    return any("总人数" in text and ("entry" in text or "text" in text) for text in said)


def seconds_after(record, predicate):
    """Seconds from the step's start to the first spoken line that matches, or None."""
    for stamp, text in record["spoken"]:
        if predicate(text) and stamp:
            spoken_at = datetime.datetime.combine(record["started"].date(),
                                                  datetime.time.fromisoformat(stamp))
            return (spoken_at - record["started"]).total_seconds()
    return None


def main():
    arguments = sys.argv[1:]
    record_only = False
    learn_mode = True
    skipped = set()
    while arguments and arguments[0].startswith("--"):
        option = arguments.pop(0)
        if option == "--record-only":
            record_only = True
        elif option == "--no-learn-mode":
            # For measuring a program that Escape would end: leaves out Insert+H and Escape.
            learn_mode = False
        elif option == "--skip":
            skipped = set(arguments.pop(0).split(","))
    log_path, title, command = arguments[0], arguments[1], arguments[2:]
    log = OrcaLog(log_path)
    log.read()

    process = subprocess.Popen(command, stdout=subprocess.DEVNULL,
                               stderr=open(os.environ.get("E2E_PROGRAM_ERR", os.devnull), "w"))
    run = Run(log, title, process)
    checks = []

    def check(step, condition, message):
        checks.append((step, bool(condition), message))

    window = None
    def wait_for_window():
        nonlocal window
        window = wait_window(title, process)

    start = run.step("start", wait_for_window, quiet=1.5, longest=8)
    said = [text for _, text in start["spoken"]]
    check("start", window is not None, "the window '%s' appeared" % title)
    check("start", any(title in text for text in said), "the window was announced: %r" % said)
    check("start", any("总人数" in text for text in said),
          "the focused entry was announced with 总人数: %r" % said)
    check("entry named 总人数", names_entry(said), "at start the entry itself is named 总人数")

    echo = run.step("type 5 0", lambda: key("5", "0"))
    said = [text for _, text in echo["spoken"]]
    check("type 5 0", "5" in said and "0" in said, "typing 5 and 0 was echoed: %r" % said)

    learn = run.step("Insert+H", lambda: key_down_up("Insert", "h") if learn_mode else None,
                     longest=4)
    frame = application_frame(title)
    entries = descendants(frame, pyatspi.ROLE_TEXT) + descendants(frame, pyatspi.ROLE_ENTRY)
    entry_text = text_of(entries[0]) if entries else None
    check("Insert+H", entry_text == "50",
          "Insert+H typed nothing into the entry (it holds %r)" % entry_text)
    said = [text for _, text in learn["spoken"]]
    check("Insert+H", any("learn mode" in text.lower() for text in said),
          "Orca entered its learn mode: %r" % said)
    leave = run.step("Escape (leave learn mode)", lambda: key("Escape") if learn_mode else None,
                     longest=3)
    check("Escape (leave learn mode)", leave["alive"], "the program is still running")

    tab = run.step("Tab", lambda: key("Tab"))
    said = [text for _, text in tab["spoken"]]
    check("Tab", any("抽 奖" in text and "push button" in text for text in said),
          "Tab said '抽 奖 push button': %r" % said)

    draw = run.step("Space (draw)", lambda: key("space"), quiet=1.2)
    frame = application_frame(title)
    labels = [text_of(label) for label in descendants(frame, pyatspi.ROLE_LABEL)]
    shown = [text for text in labels if text and text.isdigit()]
    number = shown[0] if shown else None
    said = [text for _, text in draw["spoken"]]
    spoken_numbers = [re.findall(r"\d+", text) for text in said]
    check("Space (draw)", number is not None and any(number in numbers
                                                     for numbers in spoken_numbers),
          "the drawn number %r shown on the screen was spoken: %r" % (number, said))
    delay = seconds_after(draw, lambda text: number is not None and number in re.findall(r"\d+", text))
    check("Space (draw)", delay is not None and delay <= 1.0,
          "the number was spoken within 1 s of the key (after %s s)" % delay)

    where = run.step("KP_Enter (where am I)", lambda: key("KP_Enter"))
    said = [text for _, text in where["spoken"]]
    check("KP_Enter (where am I)", any("抽 奖" in text for text in said),
          "where am I named the focused button: %r" % said)

    # Flat review from the focused button: the current line, the lines above it, then every line
    # down to the bottom of the window.
    review = [run.step("flat review on (KP_Subtract)", lambda: key("KP_Subtract"), longest=3)]
    for name in ("KP_Up", "KP_Home", "KP_Home", "KP_Page_Up", "KP_Page_Up", "KP_Page_Up",
                 "KP_Page_Up"):
        review.append(run.step("flat review %s" % name, lambda name=name: key(name), quiet=0.5,
                               longest=3))
    said = [text for record in review for _, text in record["spoken"]]
    check("flat review", number is not None and any(text.rstrip(".") == number for text in said),
          "flat review read the drawn number %r: %r" % (number, said))
    run.step("flat review off (KP_Subtract)", lambda: key("KP_Subtract"), longest=3)

    back = run.step("Shift+Tab", lambda: key("shift+Tab"))
    said = [text for _, text in back["spoken"]]
    check("Shift+Tab", any("总人数" in text for text in said),
          "Shift+Tab announced the entry with 总人数: %r" % said)
    check("entry named 总人数", names_entry(said), "on Shift+Tab the entry itself is named 总人数")
    check("Shift+Tab", any("50" in text for text in said),
          "and its content, 50: %r" % said)
    run.step("erase the head count", lambda: key("End", "BackSpace", "BackSpace"))
    run.step("Tab to the button", lambda: key("Tab"))
    prompt = run.step("Space (empty head count)", lambda: key("space"), quiet=1.5, longest=6)
    said = [text for _, text in prompt["spoken"]]
    spoken = " | ".join(said)
    check("Space (empty head count)",
          spoken.count("你还没输入人数") == 1 and spoken.count("信息") == 1 and
          sum(text.count("确定") for text in said) == 1,
          "the prompt was read once, with its title, its text and 确定: %r" % said)
    closed = run.step("Space (close the prompt)", lambda: key("space"), quiet=1.5)
    said = [text for _, text in closed["spoken"]]
    check("Space (close the prompt)", any("总人数" in text for text in said),
          "after the prompt the entry was announced again: %r" % said)
    check("entry named 总人数", names_entry(said),
          "after the prompt the entry itself is named 总人数")

    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()

    summary = {record["step"]: [text for _, text in record["spoken"]] for record in run.steps}
    print("SPOKEN " + json.dumps(summary, ensure_ascii=False))
    failed = 0
    for step, passed, message in checks:
        mark = "ok" if passed else ("skipped" if step in skipped else "FAIL")
        print("%s: [%s] %s" % (mark, step, message))
        if not passed and step not in skipped:
            failed += 1
    if failed and not record_only:
        sys.exit(1)


if __name__ == "__main__":
    main()
