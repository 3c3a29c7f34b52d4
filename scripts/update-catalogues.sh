#!/bin/sh
# Brings the catalogues in translations/ up to date with the program's texts: every text
# marked with ZT_TEXT in the program's rooms, new ones unfinished (the build then fails until
# they are translated), gone ones dropped. With --check, changes nothing and fails, showing
# the difference, when a catalogue is not up to date.
#
# usage: scripts/update-catalogues.sh [--check]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-$(command -v lupdate6 || command -v /usr/lib/qt6/bin/lupdate || true)}
if [ -z "$lupdate" ]; then
    echo "update-catalogues: lupdate is missing (Debian package qt6-l10n-tools)" >&2
    exit 1
fi
cd "$root"
sources="app cli dialogs engine platform replay res scores window"
status=0
for catalogue in translations/*.ts; do
    target=$catalogue
    if [ "${1-}" = --check ]; then
        target=$(mktemp --suffix=.ts)
        cp "$catalogue" "$target"
    fi
    "$lupdate" -silent -no-obsolete -locations none -extensions cpp,h \
        -tr-function-alias QT_TRANSLATE_NOOP+=ZT_TEXT $sources -ts "$target"
    if [ "${1-}" = --check ]; then
        if ! diff -u "$catalogue" "$target"; then
            echo "update-catalogues: $catalogue is not up to date with the program's texts;" \
                "run scripts/update-catalogues.sh" >&2
            status=1
        fi
        rm -f "$target"
    fi
done
exit $status
