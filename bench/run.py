#!/usr/bin/env python3
"""End-to-end benchmark of the real program.

Generates inputs with a fixed seed, runs the program on each (standard output to /dev/null),
and reports the median wall time of several runs and the peak memory (maximum resident set).
All runs are on one processor, and the programs take turns run by run, so that a slow spell of
a shared machine falls on all of them alike.
Beside each figure stand the same runs of bench/io_floor (the same input read and as many
numbers written, no arithmetic) and of the program built with the plain algorithms, on the
sizes where it finishes in reasonable time. Writes a Markdown table, performance.md, and with
gnuplot a picture, performance.png (time against size, log-log), to the build folder's bench/, and
prints the table. --update-docs copies the picture over docs/performance.png, the README's.

    bench/run.py [--build build/release] [--runs 9] [--cpu N] [--out DIR] [--update-docs]
"""
import argparse
import collections
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SEED = 20261222
DOCS = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "docs")
Row = collections.namedtuple("Row", "name n time mem floor_time floor_mem plain_time plain_mem")
INT32_MIN, INT32_MAX = -(2**31), 2**31 - 1


def terms(rng, n, lo, hi):
    return [(rng.randint(lo, hi), rng.choice((-1, 1)) * rng.randint(1, 1000)) for _ in range(n)]


def dialogue(a, b):
    lines = [f"{e} {c}" for e, c in a] + ["0 0"] + [f"{e} {c}" for e, c in b] + ["0 0", ""]
    return "\n".join(lines).encode()


def entry_input(n):
    rng = random.Random(SEED + n)
    return dialogue(terms(rng, n, INT32_MIN, INT32_MAX), [])


def dense_product_input(n):
    rng = random.Random(SEED + 2 * n)
    return dialogue(terms(rng, n, 0, 19999), terms(rng, n, 0, 19999))


def spread_product_input(n):
    rng = random.Random(SEED + 3 * n)
    return dialogue(terms(rng, n, -(2**30), 2**30), terms(rng, n, -(2**30), 2**30))


def run_once(argv, path, cpu):
    """Wall seconds and peak resident MiB of one run, on the given processor."""
    # GNU time forks the program from its own small process: a child of this script would count
    # the script's pages in its peak, since the peak survives exec.
    with tempfile.NamedTemporaryFile("r") as peak, open(path, "rb") as stdin, \
            open(os.devnull, "wb") as stdout:
        start = time.perf_counter()
        done = subprocess.run(["taskset", "-c", str(cpu), "/usr/bin/time", "-f", "%M", "-o",
                               peak.name, *argv], stdin=stdin, stdout=stdout,
                              stderr=subprocess.DEVNULL)
        seconds = time.perf_counter() - start
        kib = int(peak.read().split()[-1])
    if done.returncode != 0:
        sys.exit(f"{argv[0]} failed on {path}")
    return seconds, kib / 1024


def measure(programs, path, runs, cpu):
    """Median seconds and peak MiB for each program. The programs take turns, run by run, so that
    a slow spell of the machine falls on all of them alike."""
    results = [[] for _ in programs]
    for _ in range(runs):
        for argv, out in zip(programs, results):
            out.append(run_once(argv, path, cpu))
    return [(statistics.median(r[0] for r in out), max(r[1] for r in out)) for out in results]


def report_terms(program, path):
    """How many terms the program's report holds: the floor writes as many."""
    with open(path, "rb") as stdin:
        out = subprocess.run([program], stdin=stdin, capture_output=True, check=True).stdout
    return out.count(b"x^") - out.count(b"przy x^")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--out", help="folder for the table and the picture (default: BUILD/bench)")
    parser.add_argument("--update-docs", action="store_true",
                        help="copy the picture over docs/performance.png, the README's")
    # One processor for every run: on a shared machine, processors differ in speed.
    parser.add_argument("--cpu", type=int, default=min(os.sched_getaffinity(0)))
    args = parser.parse_args()
    out_dir = args.out or os.path.join(args.build, "bench")
    if args.update_docs and not shutil.which("gnuplot"):
        sys.exit("--update-docs needs gnuplot to draw the picture: Debian's package gnuplot-nox")
    bin_dir = os.path.join(args.build, "bin")
    ours = os.path.join(bin_dir, "wielomiany")
    plain = os.path.join(bin_dir, "wielomiany_plain")
    floor = os.path.join(bin_dir, "io_floor")
    for exe in (ours, plain, floor, "/usr/bin/time"):
        if not os.path.exists(exe):
            sys.exit(f"{exe} missing: configure with -DWIELOMIANY_BENCHMARKS=ON and build; "
                     "/usr/bin/time is Debian's package time")

    # (name, input maker, size, also run the baseline)
    cases = [("entry", entry_input, n, n <= 32000) for n in (1000, 4000, 16000, 64000, 250000, 1000000)]
    cases += [("dense product", dense_product_input, n, n <= 400) for n in (100, 200, 400, 1000, 3000)]
    cases += [("spread product", spread_product_input, n, n <= 200) for n in (100, 200, 500, 1500)]
    # The sizes the targets speak of.
    headline = {("entry", 1000000), ("dense product", 3000), ("spread product", 1500)}

    rows = []
    with tempfile.TemporaryDirectory() as tmp:
        for name, make, n, with_plain in cases:
            path = os.path.join(tmp, f"{name.replace(' ', '_')}_{n}.txt")
            with open(path, "wb") as f:
                f.write(make(n))
            programs = [[ours], [floor, str(report_terms(ours, path))]] + ([[plain]] if with_plain else [])
            measured = measure(programs, path, args.runs, args.cpu)
            (t, mem), (ft, fmem) = measured[:2]
            pt, pmem = measured[2] if with_plain else (None, None)
            rows.append(Row(name, n, t, mem, ft, fmem, pt, pmem))
            print(f"{name:15} n={n:8} ours {t:8.3f} s {mem:7.1f} MiB   floor {ft:7.3f} s   "
                  + (f"plain {pt:8.3f} s" if pt is not None else ""), file=sys.stderr)

    table = ["| input | terms | time | peak memory | I/O floor | plain algorithms |",
             "|---|---:|---:|---:|---:|---:|"]
    for name, n, t, mem, ft, fmem, pt, pmem in rows:
        size = f"{n} x {n}" if "product" in name else f"{n}"
        plain_cell = f"{pt:.3f} s, {pmem:.0f} MiB" if pt is not None else "not run"
        mark = "**" if (name, n) in headline else ""
        table.append(f"| {name} | {size} | {mark}{t:.3f} s{mark} | {mark}{mem:.0f} MiB{mark} | "
                     f"{ft:.3f} s, {fmem:.0f} MiB | {plain_cell} |")
    print("\n".join(table))
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "performance.md"), "w") as f:
        f.write("\n".join(table) + "\n")
    print(f"table: {os.path.join(out_dir, 'performance.md')}", file=sys.stderr)

    if shutil.which("gnuplot"):
        picture = draw(rows, out_dir)
        print(f"picture: {picture}", file=sys.stderr)
        if args.update_docs:
            docs_picture = os.path.normpath(os.path.join(DOCS, "performance.png"))
            shutil.copyfile(picture, docs_picture)
            print(f"copied over {docs_picture}", file=sys.stderr)
    else:
        print("gnuplot not found: no picture drawn", file=sys.stderr)


def draw(rows, out_dir):
    """Draws the picture into out_dir and returns its path."""
    picture = os.path.join(out_dir, "performance.png")
    with tempfile.TemporaryDirectory() as tmp:
        series = []
        for name in ("entry", "dense product", "spread product"):
            for label, field in (("", "time"), (" (plain)", "plain_time"), (" (I/O floor)", "floor_time")):
                pts = [(r.n, getattr(r, field)) for r in rows
                       if r.name == name and getattr(r, field) is not None]
                if not pts:
                    continue
                data = os.path.join(tmp, f"{len(series)}.dat")
                with open(data, "w") as f:
                    f.writelines(f"{n} {t}\n" for n, t in pts)
                series.append(f"'{data}' using 1:2 with linespoints title '{name}{label}'")
        script = "\n".join([
            "set terminal pngcairo size 900,560 noenhanced" if _has_cairo() else "set terminal png size 900,560",
            f"set output '{picture}'",
            "set logscale xy",
            "set xlabel 'terms per polynomial'",
            "set ylabel 'seconds, whole process (median)'",
            "set key bottom right",
            "set grid",
            "set title 'wielomiany: time against size'",
            "plot " + ", ".join(series),
        ])
        subprocess.run(["gnuplot"], input=script.encode(), check=True)
    return picture


def _has_cairo():
    out = subprocess.run(["gnuplot", "-e", "set terminal"], capture_output=True).stderr
    return b"pngcairo" in out


if __name__ == "__main__":
    main()
