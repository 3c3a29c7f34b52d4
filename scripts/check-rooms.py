#!/usr/bin/env python3
"""Fails, naming the file and the line, when a source includes what its room may not use.

Each folder of the program is a room with the rooms it may use; Qt belongs to the window,
the command line, the dialogs, main and platform/qt alone, and SDL to platform/sdl. The
Qt-free build only shows that a room compiles without Qt; this shows which way the arrows
between the rooms point.

usage: scripts/check-rooms.py
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# A room, the rooms it may include from (itself always), whether it may include Qt, and the
# headers it must never include even from a room it may use.
ROOMS = {
    "engine": ({"platform", "res"}, False, set()),
    # The computer player looks at a game through the rules alone: it paints, sounds and hosts
    # nothing.
    "player": (
        {"engine", "platform"},
        False,
        {
            "engine/BoardPainter.h",
            "engine/GameSession.h",
            "engine/GameSounds.h",
            "platform/CDC.h",
            "platform/NullDC.h",
            "platform/PlaySound.h",
        },
    ),
    "replay": ({"engine", "platform", "res"}, False, set()),
    "scores": ({"replay", "engine", "platform", "res"}, False, set()),
    "res": ({"platform"}, False, set()),
    "platform": (set(), False, set()),
    "platform/sdl": ({"platform"}, False, set()),
    "platform/qt": ({"platform", "res"}, True, set()),
    "dialogs": ({"platform", "platform/qt", "engine", "res"}, True, set()),
    "cli": ({"engine", "player", "replay", "scores", "platform", "platform/qt", "res"}, True, set()),
    "window": (
        {"cli", "dialogs", "engine", "player", "replay", "scores", "platform", "platform/qt", "res"},
        True,
        set(),
    ),
    "tools": ({"engine", "player", "replay", "scores", "platform", "res"}, False, set()),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def room_of(path: pathlib.Path) -> str | None:
    parts = path.relative_to(ROOT).parts
    if len(parts) > 2 and parts[0] == "platform" and parts[1] in ("qt", "sdl"):
        return "platform/" + parts[1]
    if len(parts) > 2 and parts[0] == "res":
        return None  # res/tools: the asset generator, not part of the program
    return parts[0] if parts[0] in ROOMS else None


def room_of_header(header: str) -> str | None:
    parts = header.split("/")
    if len(parts) > 2 and parts[0] == "platform" and parts[1] in ("qt", "sdl"):
        return "platform/" + parts[1]
    return parts[0] if len(parts) > 1 else None


def problems():
    for path in sorted(ROOT.rglob("*")):
        if path.suffix not in (".cpp", ".h") or not path.is_file():
            continue
        room = room_of(path)
        if room is None:
            continue
        uses, qt, never = ROOMS[room]
        text = path.read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, header = match.groups()
            where = f"{path.relative_to(ROOT)}:{number}"
            if bracket == "<":
                if re.match(r"Q[A-Za-z]*(/|$)|qt", header) and not qt:
                    yield f"{where}: {room}/ does not use Qt: <{header}>"
                elif header.startswith("SDL") and room != "platform/sdl":
                    yield f"{where}: only platform/sdl uses SDL: <{header}>"
                continue
            if header in never:
                yield f"{where}: {room}/ never includes {header}"
                continue
            other = room_of_header(header)
            if other is None or other == room or other in uses:
                continue
            yield f"{where}: {room}/ does not use {other}/: \"{header}\""


def main() -> int:
    found = list(problems())
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
