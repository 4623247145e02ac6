"""A paste target for the desktop tests that runs inside a terminal.

Usage: terminal_reader.py OUTPUT

Puts the terminal into raw mode, so that the line discipline changes
nothing, and writes every byte the terminal sends to OUTPUT as it arrives,
until a Ctrl+D byte, which ends it and is not written. Once raw mode is
set, OUTPUT.ready is written: input that arrives before then would be
subject to the line discipline.
"""

import os
import sys
import termios
import tty

END = b"\x04"


def main():
    output = sys.argv[1]
    # TCSANOW: the default TCSAFLUSH would throw away input already received.
    tty.setraw(sys.stdin.fileno(), termios.TCSANOW)
    with open(output, "wb", buffering=0) as stream:
        with open(output + ".ready", "w", encoding="ascii") as ready:
            ready.write("ready\n")
        while True:
            chunk = os.read(sys.stdin.fileno(), 4096)
            if not chunk:
                return
            end = chunk.find(END)
            stream.write(chunk if end < 0 else chunk[:end])
            if end >= 0:
                return


if __name__ == "__main__":
    main()
