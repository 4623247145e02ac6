#!/usr/bin/env bash
#
# script-name - one line about what this script does.
#
# Author:  %Name <%EMail>
# Web:     %WebSite
# Created: %Date %Time
#
# Usage: script-name [-h] [-v] FILE...

set -euo pipefail

usage() {
    sed -n 's/^# Usage: /Usage: /p' "$0"
}

verbose=0
while getopts ":hv" option; do
    case $option in
        h) usage; exit 0 ;;
        v) verbose=1 ;;
        *) usage >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

if [ $# -eq 0 ]; then
    usage >&2
    exit 2
fi

for file in "$@"; do
    if [ "$verbose" -eq 1 ]; then
        echo "Processing $file" >&2
    fi
    # The work for one file goes here.
done
