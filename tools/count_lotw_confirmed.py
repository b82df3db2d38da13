#!/usr/bin/env python3
"""Counts, in ADIF logs, what the import options about cards and LoTW should leave out.

Usage: count_lotw_confirmed.py LOG...

Reads each record by ADIF's own rule (a field's length counts characters) on its own, so the
counts do not lean on the program's reader. Per log it prints the records, those with a card
(QSL_RCVD Y or V outside a LoTW report), those LoTW confirms (LOTW_QSL_RCVD Y or V, or QSL_RCVD
Y or V in a LoTW report), and what "leave out LoTW confirmed", alone and with "cards received
only", leaves out and takes (and how many of those taken have no DXCC code, which the import
rejects).
"""
import re
import sys

TAG = re.compile(r"<([A-Za-z0-9_]+)(?::(\d+)(?::[A-Za-z])?)?>")


def records(text):
    """The header and the records, each a dict of upper-case name to value."""
    fields, found, header = {}, [], None
    at = 0
    while True:
        tag = TAG.search(text, at)
        if tag is None:
            return header, found
        name = tag.group(1).upper()
        length = int(tag.group(2) or 0)
        value = text[tag.end():tag.end() + length]
        at = tag.end() + length
        if name == "EOH":
            header, fields = fields, {}
        elif name == "EOR":
            found.append(fields)
            fields = {}
        else:
            fields.setdefault(name, value)


def says_yes(value):
    return value is not None and value.strip().upper() in ("Y", "V")


def count(path):
    text = open(path, encoding="utf-8", errors="replace").read()
    header, found = records(text)
    header = header or {}
    report = ("LOGBOOK OF THE WORLD" in text[:text.upper().find("<EOH>")].upper()
              or header.get("PROGRAMID", "").strip().upper() == "LOTW")
    card = lotw = card_and_lotw = no_card_no_lotw = 0
    no_code_not_lotw = no_code_both = 0
    for fields in found:
        from_lotw = report or any(name.startswith("APP_LOTW_") for name in fields)
        qsl = says_yes(fields.get("QSL_RCVD"))
        confirmed = (qsl and from_lotw) or says_yes(fields.get("LOTW_QSL_RCVD"))
        has_card = qsl and not from_lotw
        card += has_card
        lotw += confirmed
        card_and_lotw += has_card and confirmed
        no_card_no_lotw += not has_card and not confirmed
        no_code = fields.get("DXCC", "").strip() in ("", "0")
        no_code_not_lotw += no_code and not confirmed
        no_code_both += no_code and has_card and not confirmed
    return {
        "records": len(found),
        "cards": card,
        "lotw confirmed": lotw,
        "cards also lotw confirmed": card_and_lotw,
        "neither": no_card_no_lotw,
        # Leave out LoTW confirmed alone: left out, taken.
        "not-lotw: left out": lotw,
        "not-lotw: taken": len(found) - lotw,
        "not-lotw: taken without DXCC code": no_code_not_lotw,
        # With cards received only: the LoTW option goes first, the rest without a card.
        "both: left out as lotw": lotw,
        "both: left out without card": no_card_no_lotw,
        "both: taken": card - card_and_lotw,
        "both: taken without DXCC code": no_code_both,
    }


def main(paths):
    for path in paths:
        print(path)
        for name, value in count(path).items():
            print(f"  {name}: {value}")


if __name__ == "__main__":
    main(sys.argv[1:])
