#!/usr/bin/env python3
"""The balance report: the autopilot plays a fresh save headless over N seeds, one process a
seed, and the report shows when each milestone comes, how often the character falls, what the
dollars come from, and whether the first half hour meets its targets. Plots need gnuplot."""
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
TUTORIAL_DONE = "tutorial_step9_SellKnives"
# Targets [Units: s].
TUTORIAL_MEDIAN, FEATURES_BY, LONGEST_WAIT = 8 * 60, 30 * 60, 3 * 60
SOURCES = ["hits", "things", "knives", "safe"]


def load(path):
    with open(os.path.join(ASSETS, "config", path)) as f:
        return json.load(f)


def upgrade_prices():
    """Price paid to reach level n+1 from level n, by upgrade name."""
    prices = {}
    for row in load("player_upgrades.json")["upgradeConfigs"]:
        prices[row["type"]] = [u.get("nextUpgradePrice", 0) for u in row["upgrades"]]
    for row in load("production_upgrades.json")["productionConfigs"]:
        prices[row["type"]] = [u.get("nextUpgradePrice", 0) for u in row["upgrades"]]
    return prices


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


def slim(s):
    p = s["player"]
    return {"time": s["time"], "dollars": p["dollars"], "things": p["things"], "knives": p["knives"],
            "rank": p["rank"], "cells": {k: v for k, v in p["cells"].items()}, "zones": p["zones"],
            "upgrades": {**p["playerUpgrades"], **p["productionUpgrades"]},
            "barrier": s["business"]["barrier"], "safe": s["safe"]["balance"],
            "respawns": s["sounds"].count("respawn"), "analytics": [e for e in s["analytics"] if e.startswith("tutorial_")]}


def analyse(states, prices):
    """Milestones, deaths, earnings by source and the longest wait between purchases of one game."""
    met, earned, deaths, spends, bought = {}, {k: 0 for k in SOURCES}, [], [], []
    dollars_over_time = []
    prev = None
    for s in states:
        t = s["time"]

        def meet(what, now):
            if now and what not in met:
                met[what] = t
        for e in s["analytics"]:
            meet(e, True)
        if prev:
            meet("first sale", s["things"] < prev["things"] and not s["zones"]["MainZone"]["isUnlocked"])
            spent = 0
            for group in ("cells", "zones"):
                for name, rec in s[group].items():
                    spent += max(0, rec["currentDollars"] - prev[group][name]["currentDollars"])
            # A record filled at once (the business joined fills its zone) was not paid coin by
            # coin: no more than the player held can have gone in.
            spent = min(spent, prev["dollars"])
            for name, level in s["upgrades"].items():
                for lv in range(prev["upgrades"].get(name, 0), level):
                    spent += prices.get(name, [0] * 9)[lv]
                    bought.append((t, name, prices.get(name, [0] * 9)[lv]))
            gain = s["dollars"] - prev["dollars"] + spent
            if spent > 0:
                spends.append(t)
            if gain > 0:
                if s["knives"] < prev["knives"]:
                    earned["knives"] += gain
                elif s["safe"] < prev["safe"]:
                    earned["safe"] += gain
                elif s["things"] < prev["things"]:
                    earned["things"] += gain
                else:
                    earned["hits"] += gain
            for _ in range(s["respawns"] - prev["respawns"]):
                deaths.append(t)
        meet("main zone", s["zones"]["MainZone"]["isUnlocked"])
        meet("first upgrade", any(v >= 1 for v in s["upgrades"].values()))
        meet("business", not s["barrier"])
        for name, rec in s["cells"].items():
            meet("cell " + name, rec["isUnlocked"])
        for name, rec in s["zones"].items():
            meet("zone " + name, rec["isUnlocked"])
        for r in range(1, s["rank"] + 1):
            meet(f"rank {r}", True)
        dollars_over_time.append((t, sum(earned.values())))
        prev = s
    end = states[-1]["time"] if states else 0
    done = met.get(TUTORIAL_DONE, end)
    everything = all(r["isUnlocked"] for r in states[-1]["cells"].values()) and \
        all(r["isUnlocked"] for r in states[-1]["zones"].values()) if states else False
    # Waits between purchases, up to the last purchase once every cell and zone is bought.
    marks = [0.0] + spends + ([] if everything else [end])
    gaps = [(b - a, a) for a, b in zip(marks, marks[1:])] or [(end, 0.0)]
    longest, longest_from = max(gaps)
    return {"met": met, "earned": earned, "deaths": deaths, "end": end,
            "deathsBeforeTutorial": sum(1 for d in deaths if d <= done), "longestWait": longest, "longestWaitFrom": longest_from,
            "dollars": dollars_over_time, "bought": bought}


MILESTONE_ORDER = ["tutorial_started", "tutorial_step1_LetsMakeMoney", "tutorial_step2_ShowCell",
                   "tutorial_step3_UnlockLoot", "tutorial_step4_ShowLoot", "tutorial_step5_SellLoot",
                   "first sale", "tutorial_step6_UnlockMainZone", "main zone", "tutorial_step7_BringLoot",
                   "tutorial_Completed", "tutorial_step8_TakeKnives", "tutorial_step9_SellKnives", "first upgrade",
                   "business", "cell Cell1", "cell Cell2", "cell Cell3", "cell Cell4", "zone MainZone",
                   "zone Business", "zone Yard", "rank 1", "rank 2", "rank 3", "rank 4", "rank 5"]
FEATURES = ["tutorial_step9_SellKnives", "first sale", "main zone", "first upgrade", "business", "cell Cell1",
            "cell Cell2", "cell Cell3", "cell Cell4", "zone MainZone", "zone Business", "zone Yard", "rank 1"]


def fmt(t):
    return "-" if t is None else f"{int(t // 60)}:{int(t % 60):02d}"


def report(results, args, out):
    seeds = sorted(results)
    lines = [f"# Balance: {len(seeds)} seeds, {args.minutes} min each, --dt {args.dt}", "",
             "| milestone | min | median | max | met by |", "| --- | --- | --- | --- | --- |"]
    for m in MILESTONE_ORDER:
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
    # Targets.
    tutorial = [results[s]["met"].get(TUTORIAL_DONE, float("inf")) for s in seeds]
    worst_deaths = max(results[s]["deathsBeforeTutorial"] for s in seeds)
    late = sorted({m for s in seeds for m in FEATURES if results[s]["met"].get(m, float("inf")) > FEATURES_BY})
    wait = max(results[s]["longestWait"] for s in seeds)
    lines += ["", "Longest wait between purchases, by seed: " + ", ".join(
        f"{s}: {fmt(results[s]['longestWait'])} from {fmt(results[s]['longestWaitFrom'])}" for s in seeds)]
    targets = [
        (statistics.median(tutorial) <= TUTORIAL_MEDIAN, f"tutorial done in <= 8 min median: {fmt(statistics.median(tutorial)) if statistics.median(tutorial) != float('inf') else 'not met'}"),
        (worst_deaths <= 1, f"<= 1 death before the tutorial ends: at most {worst_deaths}"),
        (not late, "every feature met within 30 min" + (": late or missing " + ", ".join(late) if late else "")),
        (wait <= LONGEST_WAIT, f"no stretch of more than 3 min with nothing bought: longest {fmt(wait)}"),
    ]
    lines += ["", "| target | |", "| --- | --- |"]
    for ok, text in targets:
        lines.append(f"| {text} | {'met' if ok else 'NOT MET'} |")
    text = "\n".join(lines) + "\n"
    with open(os.path.join(out, "report.md"), "w") as f:
        f.write(text)
    print(text)
    return all(ok for ok, _ in targets)


def plots(results, out):
    if not shutil.which("gnuplot"):
        print("balance: gnuplot not found, no plots (scripts/setup installs gnuplot-nox)", file=sys.stderr)
        return
    seeds = sorted(results)
    with open(os.path.join(out, "milestones.dat"), "w") as f:
        for i, m in enumerate(MILESTONE_ORDER):
            f.write(f'{i} "{m}" ' + " ".join(str(results[s]["met"].get(m, float("nan")) / 60) for s in seeds) + "\n")
    with open(os.path.join(out, "dollars.dat"), "w") as f:
        for s in seeds:
            for t, d in results[s]["dollars"]:
                f.write(f"{t / 60} {d}\n")
            f.write("\n\n")
    script = f"""
set terminal pngcairo size 900,700 noenhanced
set datafile missing 'nan'
set output '{out}/milestones.png'
set title 'Milestone times by seed'
set xlabel 'game minutes'
set ytics ({", ".join(f'"{m}" {i}' for i, m in enumerate(MILESTONE_ORDER))}) font ',8'
set yrange [-1:{len(MILESTONE_ORDER)}] reverse
set grid xtics
plot '{out}/milestones.dat' using 3:1 with points pt 7 ps 0.6 notitle{(', ' + ', '.join(f"'' using {3 + i}:1 with points pt 7 ps 0.6 notitle" for i in range(1, len(seeds)))) if len(seeds) > 1 else ''}
unset ytics
set ytics
set yrange [*:*] noreverse
set output '{out}/dollars.png'
set title 'Dollars earned over time, one line a seed'
set ylabel 'dollars earned'
plot '{out}/dollars.dat' using 1:2 with lines notitle
"""
    # Each upgrade level bought: its price against the dollars earned a minute over the minute
    # before.
    with open(os.path.join(out, "prices.dat"), "w") as f:
        for s in seeds:
            series = dict(results[s]["dollars"])
            times = sorted(series)
            for t, name, price in results[s]["bought"]:
                before = max((x for x in times if x <= t - 60), default=times[0])
                rate = (series[t] - series[before]) / max(1e-6, (t - before) / 60)
                f.write(f'{rate} {price} "{name}"\n')
    script += f"""
set output '{out}/prices.png'
set title 'Each upgrade level bought: its price against the earning rate of the minute before'
set xlabel 'dollars a minute'
set ylabel 'price'
plot '{out}/prices.dat' using 1:2 with points pt 7 notitle
"""
    subprocess.run(["gnuplot"], input=script, text=True, check=False)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--minutes", type=float, default=30)
    ap.add_argument("--dt", type=float, default=0.05)
    ap.add_argument("--poll", type=float, default=1.0, help="game seconds between two looks at the state")
    ap.add_argument("--jobs", type=int, default=os.cpu_count())
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "src", "app", "cellblock"))
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "balance"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    prices = upgrade_prices()
    results = {}
    with concurrent.futures.ProcessPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(play, args.binary, seed, args.minutes, args.dt, args.poll): seed
                   for seed in range(1, args.seeds + 1)}
        for future in concurrent.futures.as_completed(futures):
            results[futures[future]] = analyse(future.result(), prices)
    with open(os.path.join(args.out, "results.json"), "w") as f:
        json.dump(results, f)
    ok = report(results, args, args.out)
    plots(results, args.out)
    print(f"balance: report and plots in {args.out}")
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
