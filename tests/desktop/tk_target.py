"""A paste target for the desktop tests: one Tk window with a text field.

Usage: tk_target.py TITLE OUTPUT

After every change of the text field its whole content is written to OUTPUT
(through a temporary file and a rename, so a reader never sees half a
write). Once the text field holds the keyboard focus, OUTPUT.ready is
written, so that a test knows when the target is up.
"""

import os
import sys
import tkinter


def write_atomically(path, text):
    temporary = path + ".part"
    with open(temporary, "w", encoding="utf-8") as stream:
        stream.write(text)
    os.replace(temporary, path)


def main():
    title, output = sys.argv[1], sys.argv[2]

    root = tkinter.Tk()
    root.title(title)
    root.geometry("320x200")
    text = tkinter.Text(root)
    text.pack(fill="both", expand=True)
    text.focus_set()

    def changed(_event):
        if text.edit_modified():
            write_atomically(output, text.get("1.0", "end-1c"))
            text.edit_modified(False)

    text.bind("<<Modified>>", changed)

    announced = []

    def announce(_event=None):
        if announced:
            return
        announced.append(True)
        write_atomically(output + ".ready", "ready\n")

    text.bind("<FocusIn>", announce)
    root.mainloop()


if __name__ == "__main__":
    main()
