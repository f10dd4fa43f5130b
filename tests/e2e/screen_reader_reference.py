#!/usr/bin/python3
"""A GTK 3 window laid out like Quorvane's, for telling a screen reader's own behaviour apart from
the program's: a frame 总人数 with an entry and the unit 位, a frame 中奖童鞋 with the result label,
the 抽 奖 button (Space draws, Enter does nothing), and the same prompt for an empty head count.
Usage: screen_reader_reference.py TITLE"""
import random
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402


def main():
    window = Gtk.Window(title=sys.argv[1] if len(sys.argv) > 1 else "Reference")
    window.set_default_size(405, 238)
    window.set_resizable(False)
    window.connect("destroy", Gtk.main_quit)

    result_frame = Gtk.Frame(label="中奖童鞋")
    result = Gtk.Label(label="")
    result_frame.add(result)

    count_frame = Gtk.Frame(label="总人数")
    count_row = Gtk.Box(orientation=Gtk.Orientation.HORIZONTAL, spacing=4)
    entry = Gtk.Entry()
    entry.set_width_chars(5)
    count_row.pack_start(entry, False, False, 4)
    count_row.pack_start(Gtk.Label(label="位"), False, False, 0)
    count_frame.add(count_row)

    button = Gtk.Button(label="抽 奖")

    def draw(_button):
        text = entry.get_text().strip()
        if not text:
            dialog = Gtk.MessageDialog(transient_for=window, modal=True,
                                       message_type=Gtk.MessageType.OTHER,
                                       buttons=Gtk.ButtonsType.NONE, text="你还没输入人数！")
            dialog.set_title("信息：")
            dialog.add_button("确定", Gtk.ResponseType.OK)
            dialog.run()
            dialog.destroy()
            entry.grab_focus()
            return
        try:
            count = max(1, int(text))
        except ValueError:
            count = 1
        result.set_text(str(random.randint(1, count)))

    button.connect("clicked", draw)
    # Like the program's button, Enter does not press it; Space does (GTK's own binding).
    button.connect("key-press-event",
                   lambda _widget, event: event.keyval in (0xff0d, 0xff8d))

    right = Gtk.Box(orientation=Gtk.Orientation.VERTICAL, spacing=8)
    right.pack_start(count_frame, False, False, 0)
    right.pack_start(button, True, True, 0)
    layout = Gtk.Box(orientation=Gtk.Orientation.HORIZONTAL, spacing=8)
    layout.pack_start(result_frame, True, True, 0)
    layout.pack_start(right, False, False, 0)
    window.add(layout)
    window.show_all()
    entry.grab_focus()
    Gtk.main()


if __name__ == "__main__":
    main()
