#!/usr/bin/env python3
"""Writes a large airports.txt for the benchmarks: COUNT airports in the record shape of the
bundled sample (header of 7 fields, 1 or 2 runway lines of 12 fields, an empty line, CRLF line ends).

Usage: make-airports.py OUT COUNT
Prints the ICAO code and the header line of the first, the middle and the last airport:
  first CODE HEADER
  middle CODE HEADER
  last CODE HEADER
The data are random but the same for every run (fixed seed); they are not real airports.
"""

import random
import string
import sys

WORDS = ["NORTH", "SOUTH", "EAST", "WEST", "INTL", "REGIONAL", "MUNICIPAL", "FIELD", "VALLEY", "LAKE",
         "PORT", "SAINT", "MOUNT", "RIVER", "CITY", "COUNTY", "AIRBASE", "HARBOUR", "ISLAND", "PLAINS"]
COUNTRIES = ["ITALY", "SWITZERLAND", "FRANCE", "GERMANY", "SPAIN", "UNITED KINGDOM", "UNITED STATES",
             "CANADA", "BRAZIL", "AUSTRALIA", "JAPAN", "SOUTH AFRICA", "NORWAY", "GREECE"]
SURFACES = ["ASPHALT", "CONCRETE", "GRASS", "GRAVEL"]
LIGHTING = ["PAPI", "HIALS CAT I PAPI", "HIALS CAT III PAPI", "SALS PAPI", ""]


def angle(rng, positive, negative, degree_digits, decimals):
    value = rng.uniform(-80, 80) if degree_digits == 2 else rng.uniform(-179, 179)
    hemisphere = positive if value >= 0 else negative
    minutes = round(abs(value) * 60, decimals)
    degrees, minutes = divmod(minutes, 60)
    width = 3 + decimals
    return f"{hemisphere}{int(degrees):0{degree_digits}d} {minutes:0{width}.{decimals}f}"


def codes(rng, count):
    seen = set()
    while len(seen) < count:
        code = "".join(rng.choice(string.ascii_uppercase) for _ in range(4))
        if code not in seen:
            seen.add(code)
            yield code


def record(rng, code):
    height = rng.randint(-20, 9000)
    name = " ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 3)))
    header = "|".join(["A", code, name, angle(rng, "E", "W", 3, 1), angle(rng, "N", "S", 2, 1),
                       f"{height} FT", rng.choice(COUNTRIES)])
    lines = [header]
    length = rng.randrange(800, 4200, 10)
    surface = rng.choice(SURFACES)
    for _ in range(rng.choice([1, 1, 2, 2, 2])):
        number = f"{rng.randint(1, 36):02d}{rng.choice(['', '', 'L', 'R', 'C'])}"
        has_ils = rng.random() < 0.4
        lines.append("|".join([
            number, surface, f"{length} M", f"{rng.choice([30, 45, 60])} M",
            f"{rng.randint(108, 111)}.{rng.choice(['10', '30', '50', '70', '90'])}" if has_ils else "",
            f"{rng.randint(1, 360):03d}" if has_ils else "",
            angle(rng, "N", "S", 2, 2), angle(rng, "E", "W", 3, 2), f"{height} FT",
            rng.choice(LIGHTING), ("I" + code[2:]) if has_ils else "", ""]))
    lines.append("")
    return lines


def main():
    out, count = sys.argv[1], int(sys.argv[2])
    rng = random.Random(1297)
    headers = {}
    with open(out, "w", encoding="cp1252", newline="") as f:
        for index, code in enumerate(codes(rng, count)):
            lines = record(rng, code)
            f.write("".join(line + "\r\n" for line in lines))
            for which, at in (("first", 0), ("middle", count // 2), ("last", count - 1)):
                if index == at:
                    headers[which] = (code, lines[0])
    for which in ("first", "middle", "last"):
        code, header = headers[which]
        print(which, code, header)


if __name__ == "__main__":
    main()
