#!/usr/bin/env python3
"""End-to-end benchmark of the real program.

Generates inputs with a fixed seed, runs the program on each (standard output to /dev/null),
and reports the median wall time of several runs and the peak memory (maximum resident set).
All runs are on one processor, and the programs take turns run by run, so that a slow spell of
a shared machine falls on all of them alike.
Beside each figure stand the same runs of bench/io_floor (the same input read and as many
numbers written, no arithmetic) and of the program built with the plain algorithms, on the
sizes where it finishes in reasonable time. A second table sets the program beside
bench/flint_peer (the same dialogue, multiplied with FLINT; built where Debian's libflint-dev is
installed) on the product shapes that matter, with the ratios. Writes both tables,
performance.md, and with gnuplot a picture, performance.png (time against size, log-log), to the
build folder's bench/, and prints the tables. --update-docs copies the picture over
docs/performance.png, the README's.

    bench/run.py [--build build/release] [--runs 9] [--cpu N] [--out DIR] [--update-docs]
        [--only entry|products|peer]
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
Row = collections.namedtuple(
    "Row", "name n time mem floor_time floor_mem plain_time plain_mem peer_time peer_mem")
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


def wrap32(x):
    return (x + 2**31) % 2**32 - 2**31


def peer_shapes():
    """The product shapes set beside the peer: (name, terms of A, terms of B, the peer runs it).
    Coefficients 1..99 unless said. The crafted ones are multiples of two consecutive Fibonacci
    numbers, which fall together under a multiplicative hash; beside each stands its yardstick,
    random exponents as widely spread. The peer holds every position of the span, so it does not
    run those."""
    rng = random.Random(SEED + 8)

    def rnd(n, lo, hi, signed=False):
        return [(rng.randrange(lo, hi), rng.choice((-1, 1)) * rng.randint(1, 99) if signed
                 else rng.randint(1, 99)) for _ in range(n)]

    def consecutive(n):
        return [(i, rng.randint(1, 99)) for i in range(n)]

    def multiples(n, step):
        return [(wrap32(i * step), rng.randint(1, 99)) for i in range(n)]

    return [
        ("3000 x 3000, random in [0, 20000)", rnd(3000, 0, 20000), rnd(3000, 0, 20000), True),
        ("100,000 x 100,000, consecutive", consecutive(100000), consecutive(100000), True),
        ("20,000 x 20,000, random in [0, 10^6)", rnd(20000, 0, 10**6), rnd(20000, 0, 10**6), True),
        ("100,000 x 1,000, consecutive", consecutive(100000), consecutive(1000), True),
        ("30,000 x 30,000, random in [-10^5, 10^5), signs mixed",
         rnd(30000, -10**5, 10**5, True), rnd(30000, -10**5, 10**5, True), True),
        ("300 x 300, crafted multiples", multiples(300, 2178309), multiples(300, 3524578), False),
        ("300 x 300, random over +-2^30", rnd(300, -2**30, 2**30), rnd(300, -2**30, 2**30), False),
        ("1500 x 1500, crafted multiples", multiples(1500, 2178309), multiples(1500, 3524578),
         False),
        ("1500 x 1500, random over +-2^30", rnd(1500, -2**30, 2**30), rnd(1500, -2**30, 2**30),
         False),
    ]


def consecutive_input(n):
    rng = random.Random(SEED + 5 * n)
    return dialogue([(i, rng.randint(1, 99)) for i in range(n)],
                    [(i, rng.randint(1, 99)) for i in range(n)])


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
    parser.add_argument("--only", choices=("entry", "products", "peer"),
                        help="only these rows (no picture)")
    # One processor for every run: on a shared machine, processors differ in speed.
    parser.add_argument("--cpu", type=int, default=min(os.sched_getaffinity(0)))
    args = parser.parse_args()
    out_dir = args.out or os.path.join(args.build, "bench")
    if args.update_docs and (args.only or not shutil.which("gnuplot")):
        sys.exit("--update-docs needs every row and gnuplot to draw the picture "
                 "(Debian's package gnuplot-nox)")
    bin_dir = os.path.join(args.build, "bin")
    ours = os.path.join(bin_dir, "wielomiany")
    plain = os.path.join(bin_dir, "wielomiany_plain")
    floor = os.path.join(bin_dir, "io_floor")
    peer = os.path.join(bin_dir, "flint_peer")
    for exe in (ours, plain, floor, "/usr/bin/time"):
        if not os.path.exists(exe):
            sys.exit(f"{exe} missing: configure with -DWIELOMIANY_BENCHMARKS=ON and build; "
                     "/usr/bin/time is Debian's package time")
    if not os.path.exists(peer):
        print(f"{peer} missing (FLINT not installed): no peer columns", file=sys.stderr)
        peer = None

    # (name, input maker, size, also run the plain algorithms, also run the peer)
    cases = []
    if args.only in (None, "entry"):
        cases += [("entry", entry_input, n, n <= 32000, False)
                  for n in (1000, 4000, 16000, 64000, 250000, 1000000)]
    if args.only in (None, "products"):
        cases += [("dense product", dense_product_input, n, n <= 400, True)
                  for n in (100, 200, 400, 1000, 3000)]
        cases += [("consecutive product", consecutive_input, n, n <= 200, True)
                  for n in (100, 1000, 10000, 100000)]
        cases += [("spread product", spread_product_input, n, n <= 200, False)
                  for n in (100, 200, 500, 1500)]
    # The sizes the targets speak of.
    headline = {("entry", 1000000), ("dense product", 3000), ("consecutive product", 100000),
                ("spread product", 1500)}

    def run_case(path, with_plain, with_peer):
        """(ours, floor, plain or None, peer or None), each (seconds, MiB)."""
        programs = [[ours], [floor, str(report_terms(ours, path))]]
        if with_plain:
            programs.append([plain])
        if with_peer and peer:
            programs.append([peer])
        measured = measure(programs, path, args.runs, args.cpu)
        plain_result = measured[2] if with_plain else None
        peer_result = measured[-1] if with_peer and peer else None
        return measured[0], measured[1], plain_result, peer_result

    rows, peer_rows = [], []
    with tempfile.TemporaryDirectory() as tmp:
        for name, make, n, with_plain, with_peer in cases:
            path = os.path.join(tmp, f"{name.replace(' ', '_')}_{n}.txt")
            with open(path, "wb") as f:
                f.write(make(n))
            (t, mem), (ft, fmem), p, q = run_case(path, with_plain, with_peer)
            rows.append(Row(name, n, t, mem, ft, fmem, *(p or (None, None)), *(q or (None, None))))
            print(f"{name:19} n={n:8} ours {t:8.3f} s {mem:7.1f} MiB   floor {ft:7.3f} s"
                  + (f"   plain {p[0]:8.3f} s" if p else "") + (f"   peer {q[0]:8.3f} s" if q else ""),
                  file=sys.stderr)
        if args.only in (None, "peer"):
            for name, a, b, with_peer in peer_shapes():
                path = os.path.join(tmp, "shape.txt")
                with open(path, "wb") as f:
                    f.write(dialogue(a, b))
                (t, mem), (ft, fmem), _, q = run_case(path, False, with_peer)
                peer_rows.append((name, t, mem, ft, q))
                print(f"{name:56} ours {t:8.3f} s   floor {ft:7.3f} s"
                      + (f"   peer {q[0]:8.3f} s" if q else ""), file=sys.stderr)

    def cell(result):
        return f"{result[0]:.3f} s, {result[1]:.0f} MiB" if result and result[0] is not None else "not run"

    tables = []
    if rows:
        table = ["| input | terms | time | peak memory | I/O floor | plain algorithms | FLINT-based peer |",
                 "|---|---:|---:|---:|---:|---:|---:|"]
        for r in rows:
            size = f"{r.n} x {r.n}" if "product" in r.name else f"{r.n}"
            mark = "**" if (r.name, r.n) in headline else ""
            table.append(f"| {r.name} | {size} | {mark}{r.time:.3f} s{mark} | {mark}{r.mem:.0f} MiB{mark} | "
                         f"{cell((r.floor_time, r.floor_mem))} | {cell((r.plain_time, r.plain_mem))} | "
                         f"{cell((r.peer_time, r.peer_mem))} |")
        tables.append("\n".join(table))
    if peer_rows:
        table = ["| product | ours | FLINT-based peer | ours / peer | I/O floor | ours / floor |",
                 "|---|---:|---:|---:|---:|---:|"]
        for name, t, mem, ft, q in peer_rows:
            ratio = f"**{t / q[0]:.2f}**" if q else "-"
            table.append(f"| {name} | {t:.3f} s, {mem:.0f} MiB | {cell(q) if q else '-'} | {ratio} | "
                         f"{ft:.3f} s | {t / ft:.1f} |")
        tables.append("\n".join(table))
    print("\n\n".join(tables))
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "performance.md"), "w") as f:
        f.write("\n\n".join(tables) + "\n")
    print(f"tables: {os.path.join(out_dir, 'performance.md')}", file=sys.stderr)

    if args.only:
        return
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
    """Draws the picture into out_dir and returns its path: a colour for each kind of input, a
    dash pattern for each program."""
    picture = os.path.join(out_dir, "performance.png")
    families = ("entry", "dense product", "consecutive product", "spread product")
    variants = (("", "time", 1), (" (FLINT-based peer)", "peer_time", 2), (" (plain)", "plain_time", 3),
                (" (I/O floor)", "floor_time", 4))
    with tempfile.TemporaryDirectory() as tmp:
        series = []
        for colour, name in enumerate(families, start=1):
            for label, field, dash in variants:
                pts = [(r.n, getattr(r, field)) for r in rows
                       if r.name == name and getattr(r, field) is not None]
                if not pts:
                    continue
                data = os.path.join(tmp, f"{len(series)}.dat")
                with open(data, "w") as f:
                    f.writelines(f"{n} {t}\n" for n, t in pts)
                series.append(f"'{data}' using 1:2 with linespoints lc {colour} dt {dash} pt {colour} "
                              f"lw {2 if dash == 1 else 1} title '{name}{label}'")
        script = "\n".join([
            "set terminal pngcairo size 1000,760 noenhanced" if _has_cairo() else "set terminal png size 1000,760",
            f"set output '{picture}'",
            "set logscale xy",
            "set xlabel 'terms per polynomial'",
            "set ylabel 'seconds, whole process (median)'",
            "set key outside bottom center horizontal maxcols 3",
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
