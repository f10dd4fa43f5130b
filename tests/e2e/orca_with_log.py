#!/usr/bin/python3
"""Starts Debian's Orca unchanged, with its debug log written a line at a time, so that a check can
follow what Orca says while it runs (Orca opens the log with a buffer that it only empties now and
then). Usage: orca_with_log.py LOG [ORCA OPTIONS...]"""
import builtins
import runpy
import sys

log = sys.argv[1]
plain_open = builtins.open


def open_log_by_lines(file, mode="r", *arguments, **keywords):
    if file == log and "w" in mode:
        return plain_open(file, mode, 1, encoding="utf-8")
    return plain_open(file, mode, *arguments, **keywords)


builtins.open = open_log_by_lines
sys.argv = ["orca", "--debug-file", log] + sys.argv[2:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
