#!/usr/bin/env python3
"""End-to-end benchmark of the real program, whole process, as a user runs it.

Generates inputs with fixed seeds, runs the program on each (standard input from the input file,
standard output to /dev/null), and reports the median wall time of several runs and the peak
memory (maximum resident set). All runs are on one processor, and the programs take turns run by
run, so that a slow spell of a shared machine falls on all of them alike. Every run has a time
limit; a run past it is stopped and reported as a timeout.

Beside each figure stand the same runs of bench/io_floor (the same input read and as many numbers
written, no arithmetic), of the program built with the plain algorithms (on the sizes where they
finish in reasonable time), and of each FLINT-based peer, bench/flint_peer (the same dialogue
computed with FLINT, with reading and writing as fast as the program's; built where FLINT is
found: Debian's libflint-dev, or the one that WIELOMIANY_FLINT_ROOT names). Each peer has a
column of its own, labelled with the FLINT it runs on as `flint_peer --version` tells: its
version, and whether FLINT's small-prime FFT (fft_small) is in. A second table sets the program
beside the peers and the floor on the product shapes that matter, with the ratios. Above both
stands the time of each program on an empty input, process start-up, the floor under every
figure: a run on the empty input follows every run, so that it meets the same slow spells of the
machine.

Writes the tables, performance.md, and with gnuplot (Debian's gnuplot-nox) a picture,
performance.png (time against size, log-log), to the output folder (by default beside the build
folder, named after it: build/bench-results for build/bench), and prints the tables. No program it
starts reads the terminal: each gets its input file or /dev/null.
"""
import argparse
import collections
import os
import random
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
DOCS_PICTURE = os.path.join(REPO, "docs", "performance.png")
SEED = 20261222
INT32_MIN, INT32_MAX = -(2**31), 2**31 - 1

# One program's figure for one input: median seconds and peak MiB, or a timeout.
Result = collections.namedtuple("Result", "seconds mib timeout")
TIMEOUT = Result(None, None, True)
# A row of the first table: each program's Result, or None where it was not run; `peers` has one
# for each peer.
Row = collections.namedtuple("Row", "name n ours floor plain peers")
# A FLINT-based peer: its program, the label of its columns, and what it says of its FLINT.
Peer = collections.namedtuple("Peer", "path label description")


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


def consecutive_input(n):
    rng = random.Random(SEED + 5 * n)
    return dialogue([(i, rng.randint(1, 99)) for i in range(n)],
                    [(i, rng.randint(1, 99)) for i in range(n)])


def wrap32(x):
    return (x + 2**31) % 2**32 - 2**31


def peer_shapes(scale=1):
    """The product shapes set beside the peer: (name, terms of A, terms of B), A and B drawn
    alike. Coefficients 1..99 unless said. The crafted ones are multiples of two consecutive
    Fibonacci numbers, which fall together under a multiplicative hash; beside each stands its
    yardstick, random exponents as widely spread. `scale` divides every count of terms, for a
    quick run."""
    rng = random.Random(SEED + 8)

    def size(n):
        return max(10, n // scale)

    def coefficient(signed=False):
        c = rng.randint(1, 99)
        return rng.choice((-1, 1)) * c if signed else c

    def rnd(n, lo, hi, signed=False):
        return [(rng.randrange(lo, hi), coefficient(signed)) for _ in range(size(n))]

    def consecutive(n, start=0):
        return [(start + i, coefficient()) for i in range(size(n))]

    def multiples(n, step):
        return [(wrap32(i * step), coefficient()) for i in range(size(n))]

    def clusters(count, n):
        return [t for _ in range(count)
                for t in consecutive(n, rng.randrange(-2**30, 2**30 - size(n)))]

    def core_and_far(n, far):
        return consecutive(n) + [(rng.randrange(-2**30, 2**30), coefficient()) for _ in range(far)]

    def wrap_edge(n):
        return consecutive(n, INT32_MIN) + [(INT32_MAX, coefficient())]

    def stride(n, step, offset):
        return [(step * k + offset, coefficient()) for k in range(size(n))]

    def s(n):  # a count as the names show it
        return f"{size(n):,}"

    shapes = [
        (f"{s(3000)} x {s(3000)}, random in [0, 20000)", rnd(3000, 0, 20000), rnd(3000, 0, 20000)),
        (f"{s(100000)} x {s(100000)}, consecutive", consecutive(100000), consecutive(100000)),
        (f"{s(20000)} x {s(20000)}, random in [0, 10^6)", rnd(20000, 0, 10**6),
         rnd(20000, 0, 10**6)),
        (f"{s(100000)} x {s(1000)}, consecutive", consecutive(100000), consecutive(1000)),
        (f"{s(30000)} x {s(30000)}, random in [-10^5, 10^5), signs mixed",
         rnd(30000, -10**5, 10**5, True), rnd(30000, -10**5, 10**5, True)),
        (f"{s(300)} x {s(300)}, crafted multiples", multiples(300, 2178309),
         multiples(300, 3524578)),
        (f"{s(300)} x {s(300)}, random over +-2^30", rnd(300, -2**30, 2**30),
         rnd(300, -2**30, 2**30)),
        (f"{s(1500)} x {s(1500)}, crafted multiples", multiples(1500, 2178309),
         multiples(1500, 3524578)),
        (f"{s(1500)} x {s(1500)}, random over +-2^30", rnd(1500, -2**30, 2**30),
         rnd(1500, -2**30, 2**30)),
    ]
    # Far terms, clusters, the wrap and strides, each drawn from a seed of its own.
    rng.seed(SEED + 101)
    shapes.append((f"dense core x^0..x^{size(20000) - 1} plus x^1000000000",
                   consecutive(20000) + [(10**9, coefficient())],
                   consecutive(20000) + [(10**9, coefficient())]))
    rng.seed(SEED + 102)
    shapes.append((f"two clusters of {s(5000)} consecutive, at 0 and at 2^30",
                   consecutive(5000) + consecutive(5000, 2**30),
                   consecutive(5000) + consecutive(5000, 2**30)))
    rng.seed(SEED + 103)
    shapes.append((f"four clusters of {s(3000)} consecutive, at random in +-2^30",
                   clusters(4, 3000), clusters(4, 3000)))
    rng.seed(SEED + 104)
    shapes.append((f"core x^0..x^{size(30000) - 1} plus 30 far terms over +-2^30",
                   core_and_far(30000, 30), core_and_far(30000, 30)))
    rng.seed(SEED + 105)
    shapes.append((f"core of {s(20000)} from x^-2147483648 plus x^2147483647 (sums wrap)",
                   wrap_edge(20000), wrap_edge(20000)))
    rng.seed(SEED + 106)
    shapes.append((f"exponents 64k, {s(20000)} terms (B: 64k+3)", stride(20000, 64, 0),
                   stride(20000, 64, 3)))
    rng.seed(SEED + 107)
    shapes.append((f"{s(3000)} x {s(3000)}, random over +-2^30", rnd(3000, -2**30, 2**30),
                   rnd(3000, -2**30, 2**30)))

    # Sums that skip residues, and many pairs of blocks laid out regularly: `count` blocks of
    # `length` consecutive exponents, one every `period`.
    def block_count(count):
        return max(2, count // scale)

    def blocks(count, length, period):
        return [(period * k + i, coefficient()) for k in range(block_count(count))
                for i in range(length)]

    rng.seed(SEED + 108)
    shapes.append((f"{s(200000)} terms of step 3 plus x^1, times {s(200000)} of step 3",
                   [(1, coefficient())] + stride(200000, 3, 0), stride(200000, 3, 0)))
    rng.seed(SEED + 109)
    shapes.append((f"{block_count(20000):,} blocks of 16 consecutive a side, one every 33",
                   blocks(20000, 16, 33), blocks(20000, 16, 33)))
    rng.seed(SEED + 110)
    shapes.append((f"{block_count(25000):,} blocks of 8 consecutive a side, one every 20",
                   blocks(25000, 8, 20), blocks(25000, 8, 20)))
    rng.seed(SEED + 111)
    shapes.append((f"{block_count(257)} x {block_count(256)} blocks of 16 consecutive, one every "
                   "1000",
                   blocks(257, 16, 1000), blocks(256, 16, 1000)))
    return shapes


def run_once(argv, path, cpu, limit):
    """Wall seconds and peak resident MiB of one run on the given processor, or None past the
    time limit."""
    # GNU time forks the program from its own small process: a child of this script would count
    # the script's pages in its peak, since the peak survives exec. A session of its own lets a
    # run past the limit be stopped whole, and leaves the run without a terminal to read.
    with tempfile.NamedTemporaryFile("r") as peak, open(path, "rb") as stdin:
        start = time.perf_counter()
        child = subprocess.Popen(["taskset", "-c", str(cpu), "/usr/bin/time", "-f", "%M", "-o",
                                  peak.name, *argv], stdin=stdin, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, start_new_session=True)
        # A blocking wait, which returns the moment the run ends (a wait with a timeout polls,
        # and its sleeps would round the times); a timer stops the run at the limit.
        stopped = []
        timer = threading.Timer(limit, lambda: stopped.append(os.killpg(child.pid, signal.SIGKILL)))
        timer.start()
        code = child.wait()
        seconds = time.perf_counter() - start
        timer.cancel()
        timer.join()
        if stopped:
            return None
        kib = int(peak.read().split()[-1])
    if code != 0:
        sys.exit(f"{argv[0]} failed on {path}")
    return seconds, kib / 1024


def measure(programs, path, runs, cpu, limit, empty, startup):
    """A Result for each program. The programs take turns, run by run, so that a slow spell of
    the machine falls on all of them alike; one that runs past the limit is not run again. After
    each run the program runs once more on the empty input, and `startup` (by program) gets that
    run's figures: the time of process start-up, taken all along, in the same spells."""
    times = [[] for _ in programs]
    timed_out = [False for _ in programs]
    for _ in range(runs):
        for i, argv in enumerate(programs):
            if timed_out[i]:
                continue
            once = run_once(argv, path, cpu, limit)
            if once is None:
                timed_out[i] = True
            else:
                times[i].append(once)
            on_empty = run_once(argv[:1] + ["0"] * (len(argv) - 1), empty, cpu, limit)
            if on_empty is not None:
                startup.setdefault(argv[0], []).append(on_empty)
    return [TIMEOUT if out else summary(ts) for ts, out in zip(times, timed_out)]


def summary(figures):
    """The Result of runs' (seconds, MiB): the median time and the largest peak."""
    return Result(statistics.median(t for t, _ in figures), max(m for _, m in figures), False)


def report_terms(program, path, limit):
    """How many terms the program's report holds (the floor writes as many), or None past the
    time limit."""
    with open(path, "rb") as stdin:
        try:
            out = subprocess.run([program], stdin=stdin, capture_output=True, check=True,
                                 timeout=limit, start_new_session=True).stdout
        except subprocess.TimeoutExpired:
            return None
    return out.count(b"x^") - out.count(b"przy x^")


def describe_peer(path):
    """The Peer of a flint_peer program, labelled "FLINT 3.1.0 with fft_small" or "FLINT 2.9.0"
    after what `flint_peer --version` says of the FLINT it runs on; a peer too old to say is
    labelled "FLINT"."""
    try:
        said = subprocess.run([path, "--version"], stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=10).stdout.decode(errors="replace").strip()
    except (OSError, subprocess.TimeoutExpired):
        said = ""
    words = said.split()
    if len(words) < 4 or words[0] != "FLINT" or words[3] != "fft_small":
        return Peer(path, "FLINT", "FLINT of a version it does not say")
    # "FLINT 3.1.0 with fft_small (/path/libflint.so.19)"
    with_fft_small = words[2] == "with"
    return Peer(path, f"FLINT {words[1]}" + (" with fft_small" if with_fft_small else ""), said)


def parse_args():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument(
        "--build", help="the build folder with bin/wielomiany, bin/io_floor, bin/wielomiany_plain "
        "and bin/flint_peer, configured with -DWIELOMIANY_BENCHMARKS=ON; relative to the current "
        "folder (default: build/bench in the repository)")
    parser.add_argument(
        "--peer", action="append", metavar="PATH",
        help="a FLINT-based peer (a flint_peer program) to run beside ours; give it again for "
        "more, each with its own columns, as a flint_peer built on FLINT 2.9 and one built on "
        "FLINT 3 with fft_small (default: BUILD/bin/flint_peer, where it was built)")
    parser.add_argument("--runs", type=int,
                        help="runs of each program on each input, of which the median is taken "
                        "(default: 9, or 1 with --quick)")
    parser.add_argument("--cpu", type=int, default=min(os.sched_getaffinity(0)),
                        help="the processor that every run is pinned to, as on a shared machine "
                        "processors differ in speed (default: the first this script may use)")
    parser.add_argument("--timeout", type=float,
                        help="seconds a run may take before it is stopped and reported as a "
                        "timeout (default: 60, or 10 with --quick)")
    parser.add_argument("--out",
                        help="folder for the tables and the picture (default: beside the build "
                        "folder, named after it with -results: build/bench-results for "
                        "build/bench)")
    parser.add_argument("--only", choices=("entry", "products", "peer"),
                        help="only the rows of the entry, of the products by size, or of the "
                        "peer's table (then no picture)")
    parser.add_argument("--quick", action="store_true",
                        help="a few small sizes and shapes a twentieth of their size, one run "
                        "each: a check that the script runs through, in seconds; its figures "
                        "mean little")
    parser.add_argument("--update-docs", action="store_true",
                        help="copy the picture over docs/performance.png, the one that "
                        "docs/performance.md shows (needs every row, gnuplot, and no --quick)")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build or os.path.join(REPO, "build", "bench"))
    args.runs = args.runs or (1 if args.quick else 9)
    args.timeout = args.timeout or (10 if args.quick else 60)
    args.out = os.path.abspath(args.out or args.build + "-results")
    if args.peer:
        args.peer = [os.path.abspath(p) for p in args.peer]
        if len(set(args.peer)) != len(args.peer):
            sys.exit("--peer names a program twice")
    if args.update_docs and (args.only or args.quick or not shutil.which("gnuplot")):
        sys.exit("--update-docs needs every row, no --quick, and gnuplot to draw the picture "
                 "(Debian's package gnuplot-nox)")
    return args


def main():
    args = parse_args()
    bin_dir = os.path.join(args.build, "bin")
    ours = os.path.join(bin_dir, "wielomiany")
    plain = os.path.join(bin_dir, "wielomiany_plain")
    floor = os.path.join(bin_dir, "io_floor")
    for exe in (ours, plain, floor, "/usr/bin/time"):
        if not os.path.exists(exe):
            sys.exit(f"{exe} missing: configure {args.build} with -DWIELOMIANY_BENCHMARKS=ON and "
                     "build it (or name another build folder with --build); /usr/bin/time is "
                     "Debian's package time")
    peer_paths = args.peer or [os.path.join(bin_dir, "flint_peer")]
    for path in peer_paths:
        if not os.access(path, os.X_OK):
            if args.peer:
                sys.exit(f"{path} missing: no such peer")
            print(f"{path} missing (FLINT not installed): no peer columns", file=sys.stderr)
    peers = [describe_peer(p) for p in peer_paths if os.access(p, os.X_OK)]
    # Peers on the same FLINT are told apart by their place.
    labels = [p.label for p in peers]
    peers = [p._replace(label=f"{p.label} (peer {i + 1})") if labels.count(p.label) > 1 else p
             for i, p in enumerate(peers)]
    for p in peers:
        print(f"peer: {p.path}: {p.description}", file=sys.stderr)

    # (name, input maker, size, also run the plain algorithms)
    cases = []
    if args.only in (None, "entry"):
        sizes = (1000, 4000) if args.quick else (1000, 4000, 16000, 64000, 250000, 1000000)
        cases += [("entry", entry_input, n, n <= 32000) for n in sizes]
    if args.only in (None, "products"):
        sizes = (100, 200) if args.quick else (100, 200, 400, 1000, 3000)
        cases += [("dense product", dense_product_input, n, n <= 400) for n in sizes]
        sizes = (100, 1000) if args.quick else (100, 1000, 10000, 100000)
        cases += [("consecutive product", consecutive_input, n, n <= 200) for n in sizes]
        sizes = (100, 200) if args.quick else (100, 200, 500, 1500)
        cases += [("spread product", spread_product_input, n, n <= 200) for n in sizes]
    # The sizes the targets speak of.
    headline = {("entry", 1000000), ("dense product", 3000), ("consecutive product", 100000),
                ("spread product", 1500)}

    def run_case(path, with_plain):
        """The row's Results: ours, floor, plain (or None), and a list of the peers'."""
        count = report_terms(ours, path, args.timeout)
        if count is None and peers:  # a peer's count, where ours takes too long
            count = report_terms(peers[0].path, path, args.timeout)
        programs = [[ours], [floor, str(count)] if count is not None else None,
                    [plain] if with_plain else None] + [[p.path] for p in peers]
        case_startup = {}
        measured = iter(measure([p for p in programs if p], path, args.runs, args.cpu,
                                args.timeout, empty, case_startup))
        for program, runs in case_startup.items():
            startup_runs.setdefault(program, []).append(runs)
        results = [next(measured) if p else None for p in programs]
        return results[0], results[1], results[2], results[3:]

    def seconds(result):
        if result is None:
            return ""
        return f"> {args.timeout:g} s" if result.timeout else f"{result.seconds:.3f} s"

    def peer_figures(results):
        return "".join(f"   peer{i + 1 if len(peers) > 1 else ''} {seconds(q):>9}"
                       for i, q in enumerate(results))

    rows, peer_rows = [], []
    startup_runs = {}  # by program, its runs on the empty input, case by case
    with tempfile.TemporaryDirectory() as tmp:
        empty = os.path.join(tmp, "empty.txt")
        open(empty, "wb").close()
        for name, make, n, with_plain in cases:
            path = os.path.join(tmp, f"{name.replace(' ', '_')}_{n}.txt")
            with open(path, "wb") as f:
                f.write(make(n))
            row = Row(name, n, *run_case(path, with_plain))
            rows.append(row)
            print(f"{name:19} n={n:8}   ours {seconds(row.ours):>9}   floor {seconds(row.floor):>9}"
                  f"   plain {seconds(row.plain):>9}"
                  + peer_figures(row.peers), file=sys.stderr)
        if args.only in (None, "peer"):
            for name, a, b in peer_shapes(20 if args.quick else 1):
                path = os.path.join(tmp, "shape.txt")
                with open(path, "wb") as f:
                    f.write(dialogue(a, b))
                t, fl, _, qs = run_case(path, False)
                peer_rows.append((name, t, fl, qs))
                print(f"{name:68} ours {seconds(t):>9}   floor {seconds(fl):>9}"
                      + peer_figures(qs), file=sys.stderr)

    def cell(result, memory=True):
        if result is None:
            return "not run"
        if result.timeout:
            return f"timeout (> {args.timeout:g} s)"
        return f"{result.seconds:.3f} s, {result.mib:.0f} MiB" if memory else seconds(result)

    def ratio(x, y, bold=False):
        if not x or not y or x.timeout or y.timeout:
            return "-"
        mark = "**" if bold else ""
        return f"{mark}{x.seconds / y.seconds:.2f}{mark}"

    ours_startup, floor_startup, plain_startup, *peer_startups = (
        summary([run for case in startup_runs[p] for run in case]) if p in startup_runs else None
        for p in [ours, floor, plain] + [q.path for q in peers])
    # The floor in the picture: start-up in the fastest spell, that of the case whose runs on the
    # empty input took least, as no run took less.
    fastest_startup = min((summary(case) for case in startup_runs.get(ours, [])),
                          key=lambda r: r.seconds, default=None)
    startup_line = ("Process start-up, the time on an empty input (a run after each run below): "
                    + "; ".join(f"{label} {cell(r)}" for label, r in (
                        ("wielomiany", ours_startup), ("I/O floor", floor_startup),
                        ("plain algorithms", plain_startup),
                        *((f"peer on {q.label}", r) for q, r in zip(peers, peer_startups)))
                                if r) + ".")
    tables = [startup_line]
    if rows:
        table = ["| input | terms | time | peak memory | I/O floor | plain algorithms | "
                 + "".join(f"peer on {q.label} | " for q in peers).rstrip(),
                 "|---|---:|---:|---:|---:|---:|" + "---:|" * len(peers)]
        for r in rows:
            size = f"{r.n} x {r.n}" if "product" in r.name else f"{r.n}"
            mark = "**" if (r.name, r.n) in headline else ""
            time_cell = (f"{mark}{r.ours.seconds:.3f} s{mark}" if not r.ours.timeout
                         else cell(r.ours))
            memory_cell = f"{mark}{r.ours.mib:.0f} MiB{mark}" if not r.ours.timeout else "-"
            table.append(f"| {r.name} | {size} | {time_cell} | {memory_cell} | {cell(r.floor)} | "
                         f"{cell(r.plain)} | " + "".join(f"{cell(q)} | " for q in r.peers).rstrip())
        tables.append("\n".join(table))
    if peer_rows:
        table = ["| product | ours | "
                 + "".join(f"peer on {q.label} | ours / peer on {q.label} | " for q in peers)
                 + "I/O floor | ours / floor |",
                 "|---|---:|" + "---:|---:|" * len(peers) + "---:|---:|"]
        for name, t, fl, qs in peer_rows:
            table.append(f"| {name} | {cell(t)} | "
                         + "".join(f"{cell(q)} | {ratio(t, q, True)} | " for q in qs)
                         + f"{cell(fl)} | {ratio(t, fl)} |")
        tables.append("\n".join(table))
    # Which FLINT each peer ran on, library and all: for the record, not for the tables.
    peers_line = ("The peers: " + "; ".join(f"{q.path}: {q.description}" for q in peers) + "."
                  if peers else "No FLINT-based peer.")
    print("\n\n".join(tables))
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, "performance.md"), "w") as f:
        f.write("\n\n".join([peers_line] + tables) + "\n")
    print(f"tables: {os.path.join(args.out, 'performance.md')}", file=sys.stderr)

    if args.only:
        return
    if shutil.which("gnuplot"):
        picture = draw(rows, peers, fastest_startup, args.out)
        print(f"picture: {picture}", file=sys.stderr)
        if args.update_docs:
            shutil.copyfile(picture, DOCS_PICTURE)
            print(f"copied over {DOCS_PICTURE}", file=sys.stderr)
    else:
        print("gnuplot not found: no picture drawn", file=sys.stderr)


def gnuplot(*args, script=None):
    """gnuplot, its input the script or else /dev/null: with a terminal for its input it would
    stop at "Press return for more" and wait."""
    return subprocess.run(["gnuplot", *args], input=script.encode() if script else None,
                          stdin=None if script else subprocess.DEVNULL, capture_output=True)


def draw(rows, peers, startup, out_dir):
    """Draws the picture into out_dir and returns its path. A colour for each kind of input; our
    program in bold solid lines, the others thin, a dash pattern each (each peer its own); a series
    of a single point is left out; the time of process start-up (`startup`, at its fastest) a
    horizontal line."""
    picture = os.path.join(out_dir, "performance.png")
    families = ("entry", "dense product", "consecutive product", "spread product")
    colours = ("#1b6ac9", "#d1495b", "#2e9e44", "#8f5bb5")
    # (how a row gives the series' Result, dash pattern, label)
    others = [(lambda r: r.plain, 3, "plain algorithms")]
    others += [(lambda r, i=i: r.peers[i], dash, f"peer on {q.label}")
               for i, (q, dash) in enumerate(zip(peers, (2, "(40,14)", 5, "(2,6)", 6)))]
    others += [(lambda r: r.floor, 4, "I/O floor (no arithmetic)")]
    with tempfile.TemporaryDirectory() as tmp:
        plots = []

        def series(name, field):
            pts = [(r.n, field(r).seconds) for r in rows if r.name == name
                   and field(r) is not None and not field(r).timeout]
            if len(pts) < 2:
                return None
            data = os.path.join(tmp, f"{len(plots)}.dat")
            with open(data, "w") as f:
                f.writelines(f"{n} {t}\n" for n, t in pts)
            return data

        for name, colour in zip(families, colours):
            for field, dash, _ in others:
                data = series(name, field)
                if data:
                    plots.append(f"'{data}' using 1:2 with lines lc rgb '{colour}' dt {dash} "
                                 "lw 1.2 notitle")
            data = series(name, lambda r: r.ours)
            if data:
                plots.append(f"'{data}' using 1:2 with linespoints lc rgb '{colour}' lw 3.5 pt 7 "
                             f"ps 1.1 title 'wielomiany: {name}'")
        # The key names each line pattern once, in grey, for all kinds of input.
        plots += [f"NaN with lines lc rgb '#666666' dt {dash} lw 1.2 title '{label}'"
                  for _, dash, label in others]
        # Below the time of process start-up no run can go: a grey band up to a line.
        band = []
        if startup and not startup.timeout:
            band = [f"set object 1 rectangle from graph 0, graph 0 to graph 1, first "
                    f"{startup.seconds} behind fc rgb '#e4e4e4' fs solid noborder"]
            plots.append(f"{startup.seconds} with lines lc rgb 'black' lw 1.5 "
                         f"title 'process start-up, empty input ({startup.seconds * 1000:.1f} "
                         "ms at its fastest)'")
        cairo = gnuplot("-e", "set terminal pngcairo").returncode == 0
        script = "\n".join([
            ("set terminal pngcairo size 1000,700 noenhanced font ',11'" if cairo
             else "set terminal png size 1000,700 noenhanced"),
            f"set output '{picture}'",
            "set logscale xy",
            "set xlabel 'terms per polynomial'",
            "set ylabel 'seconds, whole process (median)'",
            "set key top left Left reverse box opaque",
            "set grid",
            "set autoscale xfix",
            "set title 'wielomiany: whole-process time against size'",
            *band,
            "plot " + ", ".join(plots),
        ])
        done = gnuplot(script=script)
        if done.returncode != 0:
            sys.exit(f"gnuplot failed: {done.stderr.decode(errors='replace')}")
    return picture


if __name__ == "__main__":
    main()
