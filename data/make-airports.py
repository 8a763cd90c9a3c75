#!/usr/bin/env python3
"""Writes the bundled sample airports.txt beside this script.

SAMPLE DATA - NOT FOR NAVIGATION. The airports, runways and ILS values come from general
public knowledge and are rounded or approximate; the runway thresholds are derived here from
a rough runway centre, the runway number and the runway length.

Record shape (one item per line, fields separated by "|", CRLF line ends, Windows-1252):
  header:  A|ICAO|NAME|LONGITUDE|LATITUDE|HEIGHT|COUNTRY
  runway:  NUMBER|SURFACE|LENGTH|WIDTH|ILS FREQ|ILS COURSE|THR LAT|THR LONG|THR ELEV|LIGHTING|ILS IDENT|REMARKS
  then one empty line. At most 14 runway lines; no field may hold a comma.
"""

import math
import pathlib
from dataclasses import dataclass, field

HEADER_FIELDS = 7
RUNWAY_FIELDS = 12
MAX_RUNWAYS = 14
METRES_PER_MINUTE = 1852.0


@dataclass
class End:
    number: str
    lighting: str = "PAPI"
    ils: tuple = ("", "", "")  # frequency, course, identifier
    remarks: str = ""


@dataclass
class Runway:
    ends: list  # one End, or both ends with the lower number first
    length: int  # metres
    width: int  # metres
    surface: str
    centre: tuple  # metres east and north of the aerodrome reference point


@dataclass
class Airport:
    icao: str
    name: str
    lat: float  # degrees, north positive
    lon: float  # degrees, east positive
    height: int  # feet
    country: str
    runways: list = field(default_factory=list)


def ils(freq, course, ident):
    return (freq, course, ident)


def pair(low, high, length, width, surface, centre):
    return Runway([low, high], length, width, surface, centre)


def angle(value, positive, negative, degree_digits):
    hemisphere = positive if value >= 0 else negative
    minutes = round(abs(value) * 60, 2)
    degrees, minutes = divmod(minutes, 60)
    return f"{hemisphere}{int(degrees):0{degree_digits}d} {minutes:05.2f}"


def header_angle(value, positive, negative, degree_digits):
    hemisphere = positive if value >= 0 else negative
    minutes = round(abs(value) * 60, 1)
    degrees, minutes = divmod(minutes, 60)
    return f"{hemisphere}{int(degrees):0{degree_digits}d} {minutes:04.1f}"


def threshold(airport, runway, end):
    """Where the landing on this end begins: half a runway before the centre, against its heading."""
    heading = math.radians(int(end.number[:2]) * 10)
    east = runway.centre[0] - math.sin(heading) * runway.length / 2
    north = runway.centre[1] - math.cos(heading) * runway.length / 2
    lat = airport.lat + north / METRES_PER_MINUTE / 60
    lon = airport.lon + east / (METRES_PER_MINUTE * math.cos(math.radians(airport.lat))) / 60
    return angle(lat, "N", "S", 2), angle(lon, "E", "W", 3)


def lines(airport):
    yield "|".join(
        [
            "A",
            airport.icao,
            airport.name,
            header_angle(airport.lon, "E", "W", 3),
            header_angle(airport.lat, "N", "S", 2),
            f"{airport.height} FT",
            airport.country,
        ]
    )
    for runway in airport.runways:
        for end in runway.ends:
            lat, lon = threshold(airport, runway, end)
            freq, course, ident = end.ils
            yield "|".join(
                [
                    end.number,
                    runway.surface,
                    f"{runway.length} M",
                    f"{runway.width} M",
                    freq,
                    course,
                    lat,
                    lon,
                    f"{airport.height} FT",
                    end.lighting,
                    ident,
                    end.remarks,
                ]
            )
    yield ""


def check(airport, record):
    assert len(airport.icao) == 4 and airport.icao.isalpha() and airport.icao.isupper(), airport.icao
    header, *runways, empty = record
    assert header[2:6] == airport.icao, header
    assert header.count("|") == HEADER_FIELDS - 1, header
    assert len(runways) <= MAX_RUNWAYS, airport.icao
    assert all(line.count("|") == RUNWAY_FIELDS - 1 for line in runways), airport.icao
    assert empty == "", airport.icao
    assert not any("," in line or "\r" in line or "\n" in line for line in record), airport.icao


HIALS3 = "HIALS CAT III PAPI"
HIALS1 = "HIALS CAT I PAPI"
SALS = "SALS PAPI"

AIRPORTS = [
    Airport("LSZH", "ZÜRICH", 47.4583, 8.5500, 1416, "SWITZERLAND", [
        pair(End("10"), End("28", HIALS1, ils("109.50", "275", "IZW")), 2500, 60, "CONCRETE", (300, -900)),
        pair(End("14", HIALS3, ils("108.30", "137", "IKL")), End("32"), 3300, 60, "CONCRETE", (-400, 300)),
        pair(End("16", HIALS3, ils("110.50", "154", "IZH")), End("34", SALS, ils("110.10", "334", "IZS")),
             3700, 60, "CONCRETE", (700, 100)),
    ]),
    Airport("LIRF", "ROMA FIUMICINO", 41.8003, 12.2389, 15, "ITALY", [
        pair(End("07"), End("25", HIALS1, ils("109.70", "254", "IRO")), 3300, 60, "ASPHALT", (-300, 2300)),
        pair(End("16C", HIALS1, ils("108.50", "164", "IFC")), End("34C", SALS),
             3600, 60, "ASPHALT", (1300, -300)),
        pair(End("16L", HIALS3, ils("108.10", "164", "IRF")), End("34R", HIALS1, ils("110.90", "344", "IFR")),
             3900, 60, "ASPHALT", (1700, 0)),
        pair(End("16R", HIALS3, ils("110.30", "164", "IRM")), End("34L", HIALS3, ils("109.10", "344", "ILF")),
             3900, 60, "ASPHALT", (-1500, 400)),
    ]),
    Airport("EGLL", "LONDON HEATHROW", 51.4775, -0.4614, 83, "UNITED KINGDOM", [
        pair(End("09L", HIALS3, ils("110.30", "091", "IAA")), End("27R", HIALS3, ils("110.30", "271", "ILL")),
             3902, 50, "ASPHALT", (0, 700)),
        pair(End("09R", HIALS3, ils("109.50", "091", "IBB")), End("27L", HIALS3, ils("109.50", "271", "IRR")),
             3660, 50, "ASPHALT", (300, -750)),
    ]),
    Airport("LFPG", "PARIS CHARLES DE GAULLE", 49.0097, 2.5478, 392, "FRANCE", [
        pair(End("08L", HIALS3, ils("108.70", "085", "GAU")), End("26R", HIALS3, ils("110.10", "265", "GLE")),
             4215, 45, "CONCRETE", (-600, 1500)),
        pair(End("08R", HIALS1, ils("109.10", "085", "PGE")), End("26L", HIALS3, ils("110.55", "265", "GAF")),
             2700, 60, "CONCRETE", (-200, 1120)),
        pair(End("09L", HIALS1, ils("108.95", "085", "CGN")), End("27R", HIALS3, ils("110.70", "265", "CGS")),
             2700, 60, "CONCRETE", (200, -1300)),
        pair(End("09R", HIALS3, ils("110.90", "085", "CGE")), End("27L", HIALS3, ils("111.35", "265", "PGW")),
             4200, 45, "CONCRETE", (600, -1680)),
    ]),
    Airport("EDDF", "FRANKFURT MAIN", 50.0333, 8.5706, 364, "GERMANY", [
        pair(End("07C", HIALS3, ils("109.50", "069", "IFC")), End("25C", HIALS3, ils("110.10", "249", "IFN")),
             4000, 60, "CONCRETE", (0, 0)),
        pair(End("07L", HIALS3, ils("111.15", "069", "IFW")), End("25R", HIALS3, ils("111.35", "249", "IFL")),
             2800, 45, "CONCRETE", (-1200, 2400)),
        pair(End("07R", HIALS3, ils("110.30", "069", "IFR")), End("25L", HIALS3, ils("110.70", "249", "IFS")),
             4000, 45, "CONCRETE", (0, -520)),
        Runway([End("18", "HIALS", remarks="TAKE-OFF ONLY")], 4000, 45, "CONCRETE", (-2600, -2300)),
    ]),
    Airport("EHAM", "AMSTERDAM SCHIPHOL", 52.3081, 4.7642, -11, "NETHERLANDS", [
        pair(End("04", SALS), End("22", HIALS1, ils("110.90", "222", "SCH")), 2014, 45, "ASPHALT", (1300, 400)),
        pair(End("06", HIALS3, ils("110.55", "058", "KAG")), End("24", HIALS3, ils("109.70", "238", "SSM")),
             3500, 45, "ASPHALT", (-300, 100)),
        pair(End("09", HIALS1, ils("108.75", "087", "SCH")), End("27", HIALS3, ils("111.55", "267", "SHB")),
             3453, 45, "ASPHALT", (1000, -1500)),
        pair(End("18C", HIALS3, ils("111.95", "183", "ZWA")), End("36C", HIALS3, ils("110.95", "003", "SWS")),
             3300, 45, "ASPHALT", (-200, 600)),
        pair(End("18L"), End("36R", HIALS3, ils("109.50", "003", "SAB")), 3400, 45, "ASPHALT", (-1400, -1600)),
        pair(End("18R", HIALS3, ils("110.10", "183", "ZBW")), End("36L", HIALS3, ils("108.90", "003", "PBN")),
             3800, 60, "ASPHALT", (-4300, 2600)),
    ]),
    Airport("LEMD", "MADRID BARAJAS", 40.4719, -3.5667, 1998, "SPAIN", [
        pair(End("14L"), End("32R", HIALS3, ils("109.90", "324", "IMR")), 3500, 60, "ASPHALT", (-700, -300)),
        pair(End("14R", SALS), End("32L", HIALS3, ils("110.30", "324", "IML")), 4100, 60, "ASPHALT", (-1100, -1200)),
        pair(End("18L", HIALS3, ils("110.70", "181", "ILM")), End("36R", SALS, ils("111.50", "001", "IRM")),
             3500, 60, "ASPHALT", (1700, 200)),
        pair(End("18R", HIALS3, ils("109.50", "181", "IBR")), End("36L", SALS, ils("111.10", "001", "IBL")),
             4350, 60, "ASPHALT", (2800, -200)),
    ]),
    Airport("KJFK", "NEW YORK JOHN F KENNEDY INTL", 40.6398, -73.7789, 13, "UNITED STATES", [
        pair(End("04L", "ALSF2 PAPI", ils("109.50", "044", "IHIQ")), End("22R", "MALSR PAPI", ils("111.50", "224", "IJOC")),
             3460, 46, "ASPHALT", (-700, 0)),
        pair(End("04R", "ALSF2 PAPI", ils("110.90", "044", "IJFK")), End("22L", "MALSR PAPI", ils("109.90", "224", "IIWY")),
             2560, 61, "ASPHALT", (700, -600)),
        pair(End("13L", "VASI"), End("31R", "MALSR PAPI", ils("111.75", "314", "ICIW")),
             3048, 61, "CONCRETE", (200, 400)),
        pair(End("13R"), End("31L", "ALSF2 PAPI", ils("111.50", "314", "IRTH")), 4442, 61, "CONCRETE", (-300, -900)),
    ]),
    Airport("RJTT", "TOKYO HANEDA", 35.5533, 139.7811, 35, "JAPAN", [
        pair(End("04", SALS), End("22", HIALS1, ils("110.10", "216", "IHA")), 2500, 60, "ASPHALT", (-900, -1300)),
        pair(End("05", SALS), End("23", HIALS1, ils("108.90", "226", "IHD")), 2500, 60, "ASPHALT", (1600, -2300)),
        pair(End("16L", HIALS1, ils("109.50", "157", "IUM")), End("34R", HIALS3, ils("110.90", "337", "ITH")),
             3360, 60, "ASPHALT", (600, 0)),
        pair(End("16R", HIALS1, ils("111.10", "157", "IGH")), End("34L", HIALS3, ils("111.70", "337", "IHN")),
             3000, 60, "ASPHALT", (-300, 600)),
    ]),
    Airport("YSSY", "SYDNEY KINGSFORD SMITH", -33.9461, 151.1772, 21, "AUSTRALIA", [
        pair(End("07", HIALS1, ils("109.10", "061", "IBA")), End("25"), 2530, 45, "ASPHALT", (-900, 700)),
        pair(End("16L", HIALS1, ils("109.90", "155", "ISW")), End("34R", HIALS1, ils("111.00", "335", "ISE")),
             2438, 45, "ASPHALT", (1100, 300)),
        pair(End("16R", HIALS3, ils("109.50", "155", "ISS")), End("34L", HIALS1, ils("110.10", "335", "ISN")),
             3962, 45, "ASPHALT", (0, -600)),
    ]),
    Airport("KDFW", "DALLAS FORT WORTH INTL", 32.8969, -97.0381, 607, "UNITED STATES", [
        pair(End("13L", "MALSR PAPI", ils("110.30", "134", "IBXN")), End("31R", "PAPI"),
             2743, 61, "CONCRETE", (1900, -2700)),
        pair(End("13R", "MALSR PAPI", ils("110.90", "134", "IRRA")), End("31L", "PAPI"),
             2835, 61, "CONCRETE", (-1900, -2400)),
        pair(End("17C", "ALSF2 PAPI", ils("111.35", "175", "IFLQ")), End("35C", "ALSF2 PAPI", ils("111.35", "355", "IPKQ")),
             4085, 61, "CONCRETE", (1500, 0)),
        pair(End("17L", "MALSR PAPI", ils("110.55", "175", "IJHZ")), End("35R", "MALSR PAPI", ils("110.55", "355", "ICIX")),
             2591, 46, "CONCRETE", (2300, -300)),
        pair(End("17R", "ALSF2 PAPI", ils("111.75", "175", "IJUT")), End("35L", "ALSF2 PAPI", ils("111.75", "355", "IAJQ")),
             4085, 61, "CONCRETE", (1200, 300)),
        pair(End("18L", "ALSF2 PAPI", ils("111.50", "175", "IVYN")), End("36R", "ALSF2 PAPI", ils("111.50", "355", "IRRI")),
             4084, 61, "CONCRETE", (-1200, 300)),
        pair(End("18R", "ALSF2 PAPI", ils("111.90", "175", "IBHU")), End("36L", "ALSF2 PAPI", ils("109.10", "355", "IPPZ")),
             4084, 61, "CONCRETE", (-1600, 0)),
    ]),
    Airport("LZKZ", "KOŠICE", 48.6631, 21.2411, 755, "SLOVAKIA", [
        pair(End("01", HIALS1, ils("109.90", "007", "KSC")), End("19", SALS), 3100, 45, "CONCRETE", (0, 0)),
    ]),
    # A grass airfield without runway data: its record is the header alone.
    Airport("LSZF", "BIRRFELD", 47.4433, 8.2333, 1300, "SWITZERLAND"),
]


def main():
    out = b""
    for airport in AIRPORTS:
        record = list(lines(airport))
        check(airport, record)
        out += "".join(line + "\r\n" for line in record).encode("cp1252")
    target = pathlib.Path(__file__).resolve().parent / "airports.txt"
    target.write_bytes(out)
    print(f"{target}: {len(AIRPORTS)} airports, {len(out)} bytes")


if __name__ == "__main__":
    main()
