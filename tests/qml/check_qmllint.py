#!/usr/bin/env python3
"""Runs qmllint over every QML module of a build and fails on any warning it reports, except the few
that Qt 6.4's linter reports about correct code (listed below, each with why)."""

import re
import subprocess
import sys
from pathlib import Path

WARNING = re.compile(r"^Warning: (?P<file>[^:]+\.qml):(?P<line>\d+):(?P<column>\d+): (?P<message>.*)$")

# Messages about correct code, matched whole.
KNOWN_GAPS = [
    # Its built-in types have no 64-bit integer, which every qint64 property is.
    re.compile(r'Type "qlonglong" of property "\w+" not found\..*'),
    # Qt.callLater is a method; the linter's type of it is a plain value.
    re.compile(r'Property "callLater" is a QJSValue property\..*'),
    # The roles of a dialog's buttons are declared where the linter does not look.
    re.compile(r'Property "\w+Role" not found on type "DialogButtonBox"'),
]
# Debian ships Qt5Compat.GraphicalEffects without the type description of its private part.
PACKAGING_GAPS = [
    re.compile(r"^Warning: QML types file does not exist: .*/Qt5Compat/GraphicalEffects/private/plugins\.qmltypes$"),
    re.compile(r'^Warning: .*: Warnings occurred while importing module "Qt5Compat\.GraphicalEffects":$'),
]


def enclosing_id(path: Path, line: int, column: int) -> bool:
    """Whether the name at line:column is an id of the same file. The linter takes an id of the
    enclosing component used inside a delegate, header or footer for an unqualified name."""
    lines = path.read_text(encoding="utf-8").splitlines()
    name = re.match(r"[A-Za-z_]\w*", lines[line - 1][column - 1:])
    return bool(name) and re.search(r"\bid:\s*" + name.group(0) + r"\b", "\n".join(lines)) is not None


def qint64_properties(build: Path) -> set:
    """The names of the modules' qint64 properties, whose type the linter does not know; it then
    cannot type a binding to one either."""
    names = set()
    for types in (build / "qml").rglob("*.qmltypes"):
        names.update(re.findall(r'name: "(\w+)"\s+type: "qlonglong"', types.read_text(encoding="utf-8")))
    return names


def known(match: re.Match, untyped: set) -> bool:
    message = match.group("message")
    if message == "Unqualified access":
        return enclosing_id(Path(match.group("file")), int(match.group("line")), int(match.group("column")))
    unknown = re.fullmatch(r'No type found for property "(\w+)"\..*', message)
    if unknown:
        return unknown.group(1) in untyped
    return any(gap.fullmatch(message) for gap in KNOWN_GAPS)


def main() -> int:
    build = sys.argv[1]
    run = subprocess.run(["cmake", "--build", build, "--target", "all_qmllint", "--", "-k", "0"],
                         capture_output=True, text=True)
    output = run.stdout + run.stderr
    reported = [line for line in output.splitlines() if line.startswith("Warning: ")]
    untyped = qint64_properties(Path(build))
    remaining = []
    for line in reported:
        if any(gap.match(line) for gap in PACKAGING_GAPS):
            continue
        match = WARNING.match(line)
        if match and known(match, untyped):
            continue
        remaining.append(line)
    for line in remaining:
        print(line)
    if not reported and run.returncode != 0:
        print(output)
        return 1
    print(f"{len(reported)} lint warnings, {len(remaining)} outside the known gaps of Qt 6.4's linter")
    return 1 if remaining else 0


if __name__ == "__main__":
    sys.exit(main())
