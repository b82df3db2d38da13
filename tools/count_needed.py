#!/usr/bin/env python3
"""Counts what an ADIF log, imported whole, leaves needed for a few DXCC awards.

Usage: count_needed.py DATA_FOLDER LOG

Reads the records with count_lotw_confirmed.py's ADIF reader and the entities straight from
dxcc_entities.tnv (current or deleted, the days each counts), so the counts lean on nothing of
the program. A ship's or an aircraft's call (/MM, /AM) is left out, as the import rejects it. A
record claims a slot when it has a DXCC code, its band is a DXCC band or 60 m (Mixed and CW
only: no band slot) and its date lies within its entity's days; no credit is granted and no
application pending. Prints,
for Mixed, 20M, CW and the Challenge: the current entities still needed, the slots still
needed, and how many needed entities have a QSO for them that claims nothing.
"""
import os
import sys

from count_lotw_confirmed import records

BANDS = ["160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M", "70CM"]
CHALLENGE = BANDS[:10]


def entities(folder):
    """ADIF code -> (deleted, from, to) of dxcc_entities.tnv's fixed columns."""
    found = {}
    with open(os.path.join(folder, "dxcc_entities.tnv"), encoding="latin-1") as lines:
        for line in lines:
            code = line[0:3].strip()
            if code:
                found[code] = (line[4:5] == "D", line[6:16].strip(), line[17:27].strip())
    return found


def slots(fields):
    """The award columns a record's band and mode would claim."""
    band = fields.get("BAND", "").strip().upper()
    if band not in BANDS and band != "60M":
        return set()
    mode = fields.get("MODE", "").strip().upper()
    return {"Mixed"} | ({band} if band in BANDS else set()) | ({"CW"} if mode == "CW" else set())


def ship_or_aircraft(fields):
    """Whether the call is marked /MM or /AM after its first part."""
    parts = fields.get("CALL", "").strip().upper().split("/")
    return "MM" in parts[1:] or "AM" in parts[1:]


def count(folder, path):
    known = entities(folder)
    current = {code for code, (deleted, _, _) in known.items() if not deleted}
    claimed = {}  # code -> columns claimed
    rejected = {}  # code -> columns the rejected records would claim (all, for a 60 m one)
    _, found = records(open(path, encoding="utf-8", errors="replace").read())
    for fields in found:
        code = fields.get("DXCC", "").strip().lstrip("0")
        if code not in known or ship_or_aircraft(fields):
            continue
        _, start, end = known[code]
        date = fields.get("QSO_DATE", "").strip()
        day = f"{date[0:4]}-{date[4:6]}-{date[6:8]}"
        columns = slots(fields)
        good = columns and "1945-11-15" <= day and (not start or start <= day) and (
            not end or day <= end)
        if good:
            claimed.setdefault(code, set()).update(columns)
        else:
            rejected.setdefault(code, set()).update(columns or {"any"})
    for award, columns in [("Mixed", ["Mixed"]), ("20M", ["20M"]), ("CW", ["CW"]),
                           ("Challenge", CHALLENGE)]:
        needed = {code: [c for c in columns if c not in claimed.get(code, set())]
                  for code in current}
        needed = {code: wanted for code, wanted in needed.items() if wanted}
        with_qso = sum(1 for code, wanted in needed.items()
                       if rejected.get(code, set()) & (set(wanted) | {"any"}))
        print(f"{award}: {len(needed)} entities, {sum(map(len, needed.values()))} slots, "
              f"{with_qso} with a QSO that claims nothing")


if __name__ == "__main__":
    count(sys.argv[1], sys.argv[2])
