#!/usr/bin/env python3
"""script_name: one line about what this script does.

Author:  %Name <%EMail>
Web:     %WebSite
Created: %Date %Time
"""

from __future__ import annotations

import argparse
import sys


def parse_arguments(argv: list[str]) -> argparse.Namespace:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("files", nargs="+", help="the files to work on")
    parser.add_argument("-v", "--verbose", action="store_true", help="report each file")
    return parser.parse_args(argv)


def process(name: str) -> int:
    """Do the work for one file; here: count its lines."""
    with open(name, encoding="utf-8") as file:
        return sum(1 for _ in file)


def main(argv: list[str]) -> int:
    arguments = parse_arguments(argv)
    for name in arguments.files:
        try:
            lines = process(name)
        except OSError as error:
            print(f"{name}: {error.strerror}", file=sys.stderr)
            return 1
        if arguments.verbose:
            print(f"{name}: {lines} lines", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
