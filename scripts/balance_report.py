#!/usr/bin/env python3
"""The balance report: the autopilot plays a fresh save headless over N seeds, one process a
seed, and the report shows when each milestone comes, how often the character falls, what the
dollars come from, what is bought in each five minutes and whether the first half hour meets
its pacing targets (T1 to T10, and the first report's O1 to O4). Plots need gnuplot."""
import argparse
import concurrent.futures
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.environ.get("CELLBLOCK_ASSETS", os.path.join(ROOT, "assets"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from balance_measure import SOURCES, Tables, analyse, slim  # noqa: E402
from balance_targets import WINDOW, all_targets, fmt, longest_gap, purchase_ratios, window_rates  # noqa: E402


def play(binary, seed, minutes, dt, poll):
    """One seed's game: the states polled every `poll` seconds of game time."""
    data = tempfile.mkdtemp(prefix="cellblock-balance-")
    try:
        steps = int(minutes * 60 / poll)
        lines = "".join('{"cmd":"bot","seconds":%g}\n{"cmd":"state"}\n' % poll for _ in range(steps))
        run = subprocess.run([binary, "--headless", "--seed", str(seed), "--dt", str(dt), "--data-dir", data,
                              "--assets", ASSETS],
                             input=lines, capture_output=True, text=True, check=False)
        states = []
        for line in run.stdout.splitlines():
            answer = json.loads(line)
            if "state" in answer:
                states.append(slim(answer["state"]))
        if run.returncode != 0:
            print(f"seed {seed}: exit {run.returncode}: {run.stderr.strip()[:300]}", file=sys.stderr)
        return states
    finally:
        shutil.rmtree(data, ignore_errors=True)


MILESTONE_ORDER = ["tutorial_started", "tutorial_step1_LetsMakeMoney", "tutorial_step2_ShowCell",
                   "tutorial_step3_UnlockLoot", "tutorial_step4_ShowLoot", "tutorial_step5_SellLoot",
                   "first sale", "tutorial_step6_UnlockMainZone", "main zone", "tutorial_step7_BringLoot",
                   "tutorial_Completed", "tutorial_step8_TakeKnives", "first knife made", "knife shop open",
                   "tutorial_step9_SellKnives", "tutorial completed", "first upgrade",
                   "business", "cell Cell1", "cell Cell2", "cell Cell3", "cell Cell4", "zone MainZone",
                   "zone Business", "zone Yard", "everything bought"]


def milestones(results):
    """The fixed ones, then every rank any seed reached."""
    top = max((r["rank"] for r in results.values()), default=0)
    return MILESTONE_ORDER + [f"rank {r}" for r in range(1, top + 1)]


def report(results, tables, args, out):
    seeds = sorted(results)
    order = milestones(results)
    lines = [f"# Balance: {len(seeds)} seeds, {args.minutes:g} min each, --dt {args.dt}", "",
             "| milestone | min | median | max | met by |", "| --- | --- | --- | --- | --- |"]
    for m in order:
        times = [results[s]["met"][m] for s in seeds if m in results[s]["met"]]
        if not times:
            lines.append(f"| {m} | - | - | - | 0/{len(seeds)} |")
            continue
        lines.append(f"| {m} | {fmt(min(times))} | {fmt(statistics.median(times))} | {fmt(max(times))} "
                     f"| {len(times)}/{len(seeds)} |")
    minutes = sum(results[s]["end"] for s in seeds) / 60 or 1
    deaths = sum(len(results[s]["deaths"]) for s in seeds)
    lines += ["", f"Deaths per 10 minutes: {10 * deaths / minutes:.2f}", "",
              "| source | dollars a minute |", "| --- | --- |"]
    for k in SOURCES:
        lines.append(f"| {k} | {sum(results[s]['earned'][k] for s in seeds) / minutes:.1f} |")
    lines += ["", "| window | purchases, median (min to max) | income a minute, median (min to max) |",
              "| --- | --- | --- |"]
    for k, (counts, rates) in enumerate(zip(window_counts(results, args.minutes), window_incomes(results, args.minutes))):
        lines.append(f"| {5 * k}-{5 * k + 5} | {statistics.median(counts):g} ({min(counts)} to {max(counts)}) "
                     f"| {statistics.median(rates):.0f} ({min(rates):.0f} to {max(rates):.0f}) |")
    lines += ["", "Longest gap between purchases, by seed: " + ", ".join(
        f"{s}: {fmt(longest_gap(results[s], args.minutes * 60))}" for s in seeds)]
    targets = all_targets(results, tables, args.minutes)
    lines += ["", "| target | measured | |", "| --- | --- | --- |"]
    for name, ok, text in targets:
        lines.append(f"| {name} | {text} | {'met' if ok else 'NOT MET'} |")
    text = "\n".join(lines) + "\n"
    with open(os.path.join(out, "report.md"), "w") as f:
        f.write(text)
    print(text)
    return targets


def window_counts(results, minutes):
    """Purchases in each five minutes, one list of counts (a seed each) a window."""
    n = int(minutes * 60 // WINDOW)
    return [[sum(1 for t, _, _ in results[s]["bought"] if k * WINDOW <= t < (k + 1) * WINDOW) for s in sorted(results)]
            for k in range(n)]


def window_incomes(results, minutes):
    per = [window_rates(results[s], minutes) for s in sorted(results)]
    return [list(col) for col in zip(*per)]


def plots(results, args, out):
    if not shutil.which("gnuplot"):
        print("balance: gnuplot not found, no plots (scripts/setup installs gnuplot-nox)", file=sys.stderr)
        return
    seeds = sorted(results)
    order = milestones(results)
    with open(os.path.join(out, "milestones.dat"), "w") as f:
        for i, m in enumerate(order):
            f.write(f'{i} "{m}" ' + " ".join(str(results[s]["met"].get(m, float("nan")) / 60) for s in seeds) + "\n")
    with open(os.path.join(out, "dollars.dat"), "w") as f:
        for s in seeds:
            for t, d in results[s]["dollars"]:
                f.write(f"{t / 60} {d}\n")
            f.write("\n\n")
    with open(os.path.join(out, "windows.dat"), "w") as f:
        for k, (counts, rates) in enumerate(zip(window_counts(results, args.minutes), window_incomes(results, args.minutes))):
            f.write(f'{5 * k + 2.5} "{5 * k}-{5 * k + 5}" {statistics.median(counts)} {min(counts)} {max(counts)} '
                    f"{statistics.median(rates)} {min(rates)} {max(rates)}\n")
    # Each purchase: its price in minutes of the income of the two minutes before it.
    with open(os.path.join(out, "prices.dat"), "w") as f:
        for s in seeds:
            for t, _, ratio in purchase_ratios(results[s]):
                f.write(f"{t / 60} {ratio}\n")
    more = (", " + ", ".join(f"'' using {3 + i}:1 with points pt 7 ps 0.6 notitle" for i in range(1, len(seeds)))) \
        if len(seeds) > 1 else ""
    script = f"""
set terminal pngcairo size 900,760 noenhanced
set datafile missing 'nan'
set output '{out}/milestones.png'
set title 'Milestone times by seed ({len(seeds)} seeds)'
set xlabel 'game minutes'
set ytics ({", ".join(f'"{m}" {i}' for i, m in enumerate(order))}) font ',8'
set yrange [-1:{len(order)}] reverse
set grid xtics
plot '{out}/milestones.dat' using 3:1 with points pt 7 ps 0.6 notitle{more}
unset ytics
set ytics
set yrange [*:*] noreverse
set terminal pngcairo size 900,500 noenhanced
set output '{out}/dollars.png'
set title 'Dollars earned over time, one line a seed'
set ylabel 'dollars earned'
plot '{out}/dollars.dat' using 1:2 with lines notitle
set output '{out}/prices.png'
set title 'Each purchase: its price in minutes of the income of the two minutes before it'
set ylabel 'minutes of income'
set logscale y
set yrange [0.05:*]
plot '{out}/prices.dat' using 1:2 with points pt 7 ps 0.6 notitle, 0.5 with lines dt 2 lc rgb 'gray' notitle, \\
     3 with lines dt 2 lc rgb 'gray' notitle
unset logscale y
set yrange [*:*]
set terminal pngcairo size 900,700 noenhanced
set output '{out}/windows.png'
set multiplot layout 2,1 title 'Each five minutes, median over {len(seeds)} seeds (bars: min to max)'
set xrange [0:{args.minutes:g}]
set xtics 5
set xlabel 'game minutes'
set boxwidth 3
set style fill solid 0.5
set title 'purchases completed'
set ylabel 'purchases'
set yrange [0:*]
plot '{out}/windows.dat' using 1:3 with boxes lc rgb '#4477aa' notitle, '' using 1:3:4:5 with yerrorbars pt 7 ps 0.4 lc rgb 'black' notitle
set title 'income'
set ylabel 'dollars a minute'
plot '{out}/windows.dat' using 1:6 with boxes lc rgb '#228833' notitle, '' using 1:6:7:8 with yerrorbars pt 7 ps 0.4 lc rgb 'black' notitle
unset multiplot
"""
    subprocess.run(["gnuplot"], input=script, text=True, check=False)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--minutes", type=float, default=30)
    ap.add_argument("--dt", type=float, default=0.05)
    ap.add_argument("--poll", type=float, default=1.0, help="game seconds between two looks at the state")
    ap.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)),
                    help="games at once (default: the cores this process may use)")
    ap.add_argument("--check", default="",
                    help="the targets that decide the exit code, e.g. T9,T4 (default: all)")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "src", "app", "cellblock"))
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "balance"))
    ap.add_argument("--from-results", metavar="JSON", help="report on a results.json of an earlier run, without playing")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    tables = Tables(ASSETS)
    if args.from_results:
        with open(args.from_results) as f:
            results = {int(k): v for k, v in json.load(f).items()}
    else:
        results = {}
        with concurrent.futures.ProcessPoolExecutor(max_workers=args.jobs) as pool:
            futures = {pool.submit(play, args.binary, seed, args.minutes, args.dt, args.poll): seed
                       for seed in range(1, args.seeds + 1)}
            for future in concurrent.futures.as_completed(futures):
                results[futures[future]] = analyse(future.result(), tables)
        with open(os.path.join(args.out, "results.json"), "w") as f:
            json.dump(results, f)
    targets = report(results, tables, args, args.out)
    plots(results, args, args.out)
    wanted = {c.strip().upper() for c in args.check.split(",") if c.strip()}
    unknown = wanted - {name for name, _, _ in targets}
    if unknown:
        print(f"balance: no such target: {', '.join(sorted(unknown))}", file=sys.stderr)
        sys.exit(2)
    missed = [name for name, ok, _ in targets if not ok and (not wanted or name in wanted)]
    print(f"balance: report and plots in {args.out}" + (f"; missed {', '.join(missed)}" if missed else ""))
    sys.exit(1 if missed else 0)


if __name__ == "__main__":
    main()
