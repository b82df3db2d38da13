#!/usr/bin/env python3
"""Writes dxcc_entities.tnv: every DXCC entity, current and deleted, with the dates it counts.

Reads dxcc.json of the k0swe/dxcc-json list (Apache License 2.0), built from the ARRL's
"Current and Deleted" DXCC list.

    make_dxcc_entities.py DXCC_JSON OUTPUT

Row layout (columns counted from 1): ADIF code in 1-3 (right-aligned), "D" in 5 for a deleted
entity, the first day it counts in 7-16 and the last in 18-27 (YYYY-MM-DD, blank: from the
start of the award, or still counts), name in 29-52, and from column 54 the prefixes the list
gives the entity, separated by commas (none: the list gives none). Lines end with CR LF.
"""

import json
import sys
import unicodedata

from make_dxcc_adif import ABBREVIATIONS, NAME_WIDTH, fail


def shown_name(name):
    """The name as QSO lines hold it: plain ASCII, no comma (the sheets split rows at commas),
    abbreviated like the other names and cut to their width."""
    name = unicodedata.normalize("NFKD", name).encode("ascii", "ignore").decode("ascii")
    name = name.replace(", ", " & ").replace(",", " ")
    for word, short in ABBREVIATIONS:
        if len(name) <= NAME_WIDTH:
            break
        name = name.replace(word, short)
    return name[:NAME_WIDTH].rstrip()


def main(arguments):
    if len(arguments) != 2:
        fail("usage: make_dxcc_entities.py DXCC_JSON OUTPUT")
    json_path, output_path = arguments
    with open(json_path, encoding="utf-8") as source:
        entities = json.load(source)["dxcc"]
    rows = []
    for entity in entities:
        code = entity["entityCode"]
        if not isinstance(code, int) or not 0 < code < 1000:
            fail(f"{json_path}: ADIF code {code!r} is not 1 to 3 digits")
        start, end = entity.get("validStart", ""), entity.get("validEnd", "")
        for date in (start, end):
            if date and len(date) != 10:
                fail(f"{json_path}: {code}: date {date!r} is not YYYY-MM-DD")
        name = shown_name(entity["name"])
        prefixes = entity.get("prefix", "").replace(" ", "").upper()
        if not all(c.isalnum() or c in ",/" for c in prefixes):
            fail(f"{json_path}: {code}: prefixes {prefixes!r} hold more than letters, digits and /")
        rows.append((code, "D" if entity["deleted"] else " ", start, end, name, prefixes))
    rows.sort()
    with open(output_path, "w", encoding="ascii", newline="") as output:
        for code, deleted, start, end, name, prefixes in rows:
            row = f"{code:>3} {deleted} {start:<10} {end:<10} {name:<{NAME_WIDTH}} {prefixes}"
            output.write(row.rstrip() + "\r\n")
    print(f"{output_path}: {len(rows)} entities")


if __name__ == "__main__":
    main(sys.argv[1:])
