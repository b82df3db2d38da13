#!/usr/bin/env python3
"""Writes dxcc_adif.tnv, the table that ties ADIF DXCC codes to entity names.

Reads cty.csv of the country-files release (Debian: /usr/share/hamradio-files/cty.csv), which
pairs each entity's primary prefix with its ADIF DXCC code, and checks every row against the
cty.dat of the same release, whose primary prefixes the program matches the rows against.

    make_dxcc_adif.py CTY_CSV CTY_DAT OUTPUT

Row layout (columns counted from 1): ADIF code in 1-3 (right-aligned), primary prefix in 7-11
(upper case, no "*"), name in 13-36. Lines end with CR LF.

A contest-only entity of cty.dat (Sicily, Shetland ...) gets a row whose prefix keeps its "*":
the program gives its calls the code, and the name, of the DXCC entity it belongs to.
"""

import csv
import sys

NAME_WIDTH = 24
PREFIX_WIDTH = 5

# Word abbreviations, tried in this order, for names longer than NAME_WIDTH.
ABBREVIATIONS = [
    ("Islands", "Is."),
    ("Island", "I."),
    ("Republic", "Rep."),
    ("Democratic", "Dem."),
    ("Saint", "St."),
]

# Names that the abbreviations do not bring down to NAME_WIDTH, written out by hand.
SHORT_NAMES = {
    "Tristan da Cunha & Gough Islands": "Tristan da Cunha & Gough",
}


def fail(message):
    sys.exit("make_dxcc_adif: " + message)


def shortened(name):
    if name in SHORT_NAMES:
        name = SHORT_NAMES[name]
    for word, short in ABBREVIATIONS:
        if len(name) <= NAME_WIDTH:
            break
        name = name.replace(word, short)
    if len(name) > NAME_WIDTH:
        fail(f'"{name}" is longer than {NAME_WIDTH} characters; add it to SHORT_NAMES')
    # The record sheets split their rows at commas.
    if "," in name:
        fail(f'"{name}" holds a comma; add a name without one to SHORT_NAMES')
    return name


def primary_prefix(field):
    """The primary prefix as the program stores it: no blanks, no leading "*", upper case."""
    prefix = "".join(field.split())
    if prefix.startswith("*"):
        prefix = prefix[1:]
    return prefix.upper()


def cty_dat_prefixes(path):
    """Primary prefixes of cty.dat's entities in file order, each with its "*" mark."""
    prefixes = []
    with open(path, encoding="latin-1", newline=None) as lines:
        for line in lines:
            if not line.strip() or line.startswith((" ", "\t")):
                continue
            fields = line.split(":")
            if len(fields) < 9:
                fail(f"{path}: not an entity line: {line.rstrip()}")
            raw = "".join(fields[7].split())
            prefixes.append((primary_prefix(raw), raw.startswith("*")))
    return prefixes


def main(arguments):
    if len(arguments) != 3:
        fail("usage: make_dxcc_adif.py CTY_CSV CTY_DAT OUTPUT")
    csv_path, dat_path, output_path = arguments

    first_entity = {}  # primary prefix -> is it a contest-only ("*") entity
    for prefix, starred in cty_dat_prefixes(dat_path):
        first_entity.setdefault(prefix, starred)

    rows = []
    contest_rows = []
    codes = set()
    with open(csv_path, encoding="latin-1", newline="") as source:
        for fields in csv.reader(source):
            if not fields:
                continue
            if len(fields) < 3:
                fail(f"{csv_path}: short row {fields}")
            raw_prefix, name, code = fields[0].strip(), fields[1].strip(), fields[2].strip()
            prefix = primary_prefix(raw_prefix)
            if raw_prefix.startswith("*"):
                if len(prefix) + 1 > PREFIX_WIDTH:
                    fail(f"{csv_path}: prefix *{prefix} is longer than {PREFIX_WIDTH} characters")
                if not first_entity.get(prefix):
                    fail(f"{raw_prefix} ({name}) is no contest entity of {dat_path}")
                contest_rows.append((int(code), "*" + prefix, shortened(name)))
                continue
            if not code.isdigit() or len(code) > 3:
                fail(f"{csv_path}: {prefix}: ADIF code {code!r} is not 1 to 3 digits")
            if code in codes:
                fail(f"{csv_path}: ADIF code {code} appears twice")
            if len(prefix) > PREFIX_WIDTH:
                fail(f"{csv_path}: prefix {prefix} is longer than {PREFIX_WIDTH} characters")
            # The program gives a row to the first cty.dat entity with the prefix.
            if prefix not in first_entity:
                fail(f"{prefix} ({name}) matches no entity of {dat_path}")
            if first_entity[prefix]:
                fail(f"{prefix} ({name}) first matches a contest entity of {dat_path}")
            codes.add(code)
            rows.append((int(code), prefix, shortened(name)))

    for code, _, name in contest_rows:
        if str(code) not in codes:
            fail(f"{name}: ADIF code {code} names no DXCC entity")
    rows.sort()
    rows += sorted(contest_rows)
    with open(output_path, "w", encoding="latin-1", newline="") as output:
        for code, prefix, name in rows:
            line = f"{code:>3}   {prefix:<{PREFIX_WIDTH}} {name}"
            output.write(line.rstrip() + "\r\n")
    print(f"{output_path}: {len(rows)} entities")


if __name__ == "__main__":
    main(sys.argv[1:])
