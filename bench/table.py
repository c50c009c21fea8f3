"""Reads the logs that all.sh keeps, one per comparison, and prints one table of them: work,
ours, peer, the ratio ours/peer (median, and the range over the rounds when the comparison
gives one per round) and how far the outputs agree when the comparison measures it.

    table.py LOG...

It knows the forms the comparisons print: paired_cpu.py's blocks (a line per side and a ratio
line, under a "== title ==" or "-- title" line), side_by_side.py's rounds, compare_filters.py's
rows, lines holding a ratio ("ratio 1.23", "ours / OpenCV = 1.23", "plug-in / vips 1.23") and
the line of a comparison whose sides do different work ("ours 1.2 s ..., OpenCV 3.4 s ...:
different work, no ratio"), and the "outputs: ..." lines of agree.py (or of a comparison saying why its outputs
are not comparable), which go into the row of the peer they name. A comparison that
printed none of them gets a row that points at its log; one that failed says so.
"""

import os
import re
import statistics
import sys

SIDE = re.compile(r"^(?P<label>\S.*?)\s+CPU s\s+median\s+(?P<median>\S+)\s+min\s+\S+\s+max\s+\S+")
RATIO = re.compile(r"^ratio\s+A/B\s+median\s+(?P<median>\S+)\s+min\s+(?P<low>\S+)\s+max\s+(?P<high>\S+)")
TITLE = re.compile(r"^(==+|--+)\s*(?P<title>.*?)\s*=*$")
ROUND = re.compile(r"^\s*\d+\s+[\d.]+\s+[\d.]+\s+[\d.]+(\s+[\d.]+\s+[\d.]+)?\s*$")
FILTER_ROW = re.compile(r"^(?P<title>.{34})\s+(?P<threads>1|all)\s+(?P<ours>[\d.]+)\s+(?P<vips>[\d.]+)\s+"
                        r"(?P<opencv>[\d.]+)\s+(?P<rv>[\d.]+)\s+(?P<ro>[\d.]+)\s*$")
LOOSE_RATIO = re.compile(r"(ratio|\w+ ?/ ?\w+(?: \w+)?)\s*[=:]?\s*(?P<ratio>\d+\.\d+)")
# A comparison whose two sides do different work prints both times and no ratio.
UNPAIRED = re.compile(r"^ours (?P<ours>[\d.]+) s (?P<work>.*?), (?P<peer>\S+) (?P<theirs>[\d.]+) s .*: different work, no ratio")
# How far the outputs agree ("outputs: WHAT against PEER: ...", agree.py), or why that is not
# measured ("outputs: not comparable: ...").
AGREEMENT = re.compile(r"^outputs: |(mean|largest|max)[a-z ]*difference", re.IGNORECASE)
AGAINST = re.compile(r" against (the )?(?P<peer>[\w-]+)")


def figure(value):
    return "%.3f" % value if isinstance(value, float) else value


def ratio_text(median, low=None, high=None):
    if low is None:
        return "%.2f" % median
    return "%.2f (%.2f-%.2f)" % (median, low, high)


def attach(rows, agreements):
    """Puts each agreement line in the row it belongs to: among the rows printed before it, the
    last whose peer it compares against (or, failing that, compares when that is not ours),
    else the last of them (all rows when it came before any)."""
    for before, line in agreements:
        candidates = list(range(before or len(rows)))
        if not candidates:
            continue
        named = AGAINST.search(line)
        subject = line.split()[1].lower()
        peers = ([named.group("peer").lower()] + ([subject] if subject != "ours" else [])) if named else []
        # A row names its peer in its peer column, or (a loose "ours / peer = ..." row) in its work.
        names = [re.findall(r"[\w-]+", (rows[i][2] or rows[i][0]).lower()) for i in candidates]
        index = next((i for peer in peers for i, words in reversed(list(zip(candidates, names))) if peer in words),
                     candidates[-1])
        row = rows[index]
        told = "" if row[4] == "not measured" else row[4] + "; "
        rows[index] = row[:4] + (told + line.strip().removeprefix("outputs: "),)


def rows_of(name, lines):
    rows = []
    title = name
    sides = []
    agreement = "not measured"
    agreements = []
    header = None
    rounds = []
    for line in lines:
        # A comparison prints how its outputs agree after the row it belongs to.
        if AGREEMENT.search(line):
            agreements.append((len(rows), line))
            continue
        if m := TITLE.match(line):
            title = m.group("title") or title
            continue
        if m := SIDE.match(line):
            sides.append((m.group("label"), float(m.group("median"))))
            continue
        if (m := RATIO.match(line)) and len(sides) >= 2:
            (ours, a), (peer, b) = sides[-2], sides[-1]
            rows.append((title, "%s %s" % (ours, figure(a)), "%s %s" % (peer, figure(b)),
                         ratio_text(float(m.group("median")), float(m.group("low")), float(m.group("high"))),
                         agreement))
            sides = []
            continue
        if m := UNPAIRED.match(line):
            rows.append(("%s (ours %s)" % (title, m.group("work")), m.group("ours"),
                         "%s %s" % (m.group("peer"), m.group("theirs")), "none: different work", agreement))
            continue
        if m := FILTER_ROW.match(line):
            ours = float(m.group("ours"))
            for peer in ("vips", "opencv"):
                rows.append(("%s, %s thread(s)" % (m.group("title").strip(), m.group("threads")), figure(ours),
                             "%s %s" % (peer, m.group(peer)), ratio_text(ours / float(m.group(peer))), agreement))
            continue
        if line.startswith("round "):
            header = line.split()
            continue
        if header and ROUND.match(line):
            rounds.append([float(v) for v in line.split()])
    if header and rounds:
        # side_by_side.py: round, ours, vips, ours/vips[, OpenCV, ours/OpenCV]
        for column in range(2, len(header), 2):
            ratios = [r[column + 1] for r in rounds]
            rows.append((lines[0].strip() if lines else name, figure(statistics.median(r[1] for r in rounds)),
                         "%s %s" % (header[column], figure(statistics.median(r[column] for r in rounds))),
                         ratio_text(statistics.median(ratios), min(ratios), max(ratios)), agreement))
    if not rows:
        agreements = []
        for line in lines:
            if AGREEMENT.search(line):
                agreements.append((len(rows), line))
            elif m := LOOSE_RATIO.search(line):
                rows.append((line.strip()[:60], "", "", ratio_text(float(m.group("ratio"))), agreement))
    attach(rows, agreements)
    return rows


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    table = []
    for log in sys.argv[1:]:
        name = os.path.splitext(os.path.basename(log))[0]
        with open(log, errors="replace") as f:
            lines = f.read().splitlines()
        failed = any(line.startswith("exit status ") and line != "exit status 0" for line in lines)
        rows = rows_of(name, lines)
        if failed:
            said = [line for line in lines[:-1] if line.strip()]
            rows.append(("(failed: %s)" % (said[-1].strip() if said else lines[-1]), "", "", "", "see " + log))
        if not rows:
            rows = [("(no figures printed)", "", "", "", "see " + log)]
        table.extend((name,) + row for row in rows)
    heads = ("comparison", "work", "ours (s)", "peer (s)", "ratio median (range)", "outputs agree")
    widths = [max(len(str(r[i])) for r in table + [heads]) for i in range(len(heads))]
    widths[1] = min(widths[1], 60)
    for row in [heads] + table:
        print("  ".join(str(cell)[:widths[i]].ljust(widths[i]) for i, cell in enumerate(row)).rstrip())


if __name__ == "__main__":
    main()
