#!/usr/bin/python3
"""Writes coastlines.tnv, the coastlines of the award map, from GSHHG's low-resolution shores.

Reads binned_GSHHS_l.nc of Debian's gmt-gshhg-low package (GSHHG 2.3.7, LGPL-3+; notice in
data/coastlines.tnv.copyright) with Debian's python3-netcdf4:

    apt-get install gmt-gshhg-low python3-netcdf4
    /usr/bin/python3 data/tools/make_coastlines.py /usr/share/gmt-gshhg/binned_GSHHS_l.nc \
        data/coastlines.tnv

The file cuts the world into 10-degree bins; each bin holds pieces of shore, their points
as 16-bit fractions of the bin from its south-west corner. Kept are the sea shores (level 1),
the Antarctic grounding line (level 6) and the larger lakes; each piece is thinned by
Douglas-Peucker to a tenth of a degree and written as one line of "longitude,latitude" points
(degrees east and north, one decimal) separated by blanks. Lines end with LF.
"""

import sys

import netCDF4

SHORE_LEVELS = {1, 6}  # sea shore, Antarctica's grounding line
LAKE_LEVEL = 2
LAKE_MIN_AREA_KM2 = 5000.0  # the Great Lakes, the Caspian Sea, Lake Victoria ...
ISLAND_MIN_AREA_KM2 = 50.0  # smaller islands vanish at the map's scale; entities are dots
TOLERANCE_DEGREES = 0.1
HEADER = """\
# Coastlines of the award map, derived by data/tools/make_coastlines.py from GSHHG 2.3.7
# (low resolution, binned_GSHHS_l.nc of Debian's gmt-gshhg-low), LGPL-3+: see
# coastlines.tnv.copyright. One piece of shore a line: longitude,latitude points in degrees
# east and north, separated by blanks.
"""


def fail(message):
    sys.stderr.write(message + "\n")
    sys.exit(1)


def thinned(points, tolerance):
    """Douglas-Peucker: the points that keep the line within `tolerance` of the original."""
    if len(points) < 3:
        return points
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        first, last = stack.pop()
        (x1, y1), (x2, y2) = points[first], points[last]
        dx, dy = x2 - x1, y2 - y1
        length = (dx * dx + dy * dy) ** 0.5
        farthest, distance = first, -1.0
        for i in range(first + 1, last):
            x, y = points[i]
            if length == 0:
                d = ((x - x1) ** 2 + (y - y1) ** 2) ** 0.5
            else:
                d = abs(dy * (x - x1) - dx * (y - y1)) / length
            if d > distance:
                farthest, distance = i, d
        if distance > tolerance:
            keep[farthest] = True
            stack.append((first, farthest))
            stack.append((farthest, last))
    return [p for p, k in zip(points, keep) if k]


def shore_pieces(dataset):
    """Every kept piece of shore as a list of (longitude, latitude), longitude -180 to 180."""
    value = lambda name: dataset.variables[name][:]
    bin_degrees = int(value("Bin_size_in_minutes")[0]) / 60.0
    bins_across = int(value("N_bins_in_360_longitude_range")[0])
    first_segment = value("Id_of_first_segment_in_a_bin")
    segments_in_bin = value("N_segments_in_a_bin")
    info = value("Embedded_npts_levels_exit_entry_for_a_segment")
    first_point = value("Id_of_first_point_in_a_segment")
    polygon_of_segment = value("Id_of_GSHHS_ID")
    area = value("The_km_squared_area_of_polygons")
    relative_lon = value("Relative_longitude_from_SW_corner_of_bin")
    relative_lat = value("Relative_latitude_from_SW_corner_of_bin")

    for bin_number in range(len(first_segment)):
        # Bins run west to east from 0 degrees, rows north to south from the pole.
        west = (bin_number % bins_across) * bin_degrees
        if west >= 180.0:
            west -= 360.0  # the western hemisphere, so no piece crosses the map's edge
        south = 90.0 - (bin_number // bins_across + 1) * bin_degrees
        start = int(first_segment[bin_number])
        for segment in range(start, start + int(segments_in_bin[bin_number])):
            word = int(info[segment])
            count, level = word >> 9, (word >> 6) & 7
            polygon_area = float(area[int(polygon_of_segment[segment])])
            if level in SHORE_LEVELS:
                if level == 1 and polygon_area < ISLAND_MIN_AREA_KM2:
                    continue
            elif level != LAKE_LEVEL or polygon_area < LAKE_MIN_AREA_KM2:
                continue
            points = []
            for p in range(int(first_point[segment]), int(first_point[segment]) + count):
                lon = west + (int(relative_lon[p]) & 0xFFFF) / 65535.0 * bin_degrees
                lat = south + (int(relative_lat[p]) & 0xFFFF) / 65535.0 * bin_degrees
                points.append((lon, lat))
            yield points


def main(arguments):
    if len(arguments) != 2:
        fail("usage: make_coastlines.py BINNED_GSHHS_L_NC OUTPUT")
    source, output = arguments
    dataset = netCDF4.Dataset(source)
    lines = []
    for points in shore_pieces(dataset):
        kept = []
        for lon, lat in thinned(points, TOLERANCE_DEGREES):
            text = "%.1f,%.1f" % (lon, lat)
            if not kept or kept[-1] != text:
                kept.append(text.replace("-0.0", "0.0"))
        if len(kept) >= 2:
            lines.append(" ".join(kept))
    with open(output, "w", encoding="ascii", newline="\n") as target:
        target.write(HEADER)
        for line in lines:
            target.write(line + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
