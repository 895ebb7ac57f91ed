"""The pacing targets of the first half hour (T1 to T10) and the report's first four (O1 to O4),
each checked over every seed's analysed game (scripts/balance_measure.py). A target is
(name, met, what was measured). Times in game seconds."""
import statistics

WINDOW = 5 * 60
TUTORIAL_STEP9 = "tutorial_step9_SellKnives"
# The old report's features, each to be met within the half hour (O3).
FEATURES = ["tutorial_step9_SellKnives", "first sale", "main zone", "first upgrade", "business", "cell Cell1",
            "cell Cell2", "cell Cell3", "cell Cell4", "zone MainZone", "zone Business", "zone Yard", "rank 1"]
INF = float("inf")


def fmt(t):
    if t is None or t == INF:
        return "-"
    return f"{int(t // 60)}:{int(t % 60):02d}"


def windows(minutes):
    return [(k * WINDOW, (k + 1) * WINDOW) for k in range(int(minutes * 60 // WINDOW))]


def income_in(r, a, b):
    return sum(g for t, g in r["income"] if a < t <= b)


def rate_before(r, t, span=120):
    """Dollars a minute over the `span` seconds before t (less at the start)."""
    a = max(0.0, t - span)
    return income_in(r, a, t) / max(1e-6, (t - a) / 60)


def purchase_ratios(r):
    """Each purchase's price in minutes of the income just before it: (time, name, ratio)."""
    return [(t, name, price / max(1e-6, rate_before(r, t))) for t, name, price in r["bought"]]


def longest_gap(r, until):
    marks = [0.0] + [t for t, _, _ in r["bought"] if t <= until] + [until]
    return max(b - a for a, b in zip(marks, marks[1:]))


def old_longest_wait(r):
    """The old report's wait: between coins paid, up to the last cell or zone once all are bought."""
    end = r["end"]
    everything = all(f"cell {c}" in r["met"] for c in ("Cell1", "Cell2", "Cell3", "Cell4")) and \
        all(f"zone {z}" in r["met"] for z in ("MainZone", "Business", "Yard"))
    marks = [0.0] + r["spends"] + ([] if everything else [end])
    return max((b - a for a, b in zip(marks, marks[1:])), default=end)


def window_rates(r, minutes):
    return [income_in(r, a, b) / (WINDOW / 60) for a, b in windows(minutes)]


def t1(res, minutes):
    short = {s: [k for k, (a, b) in enumerate(windows(minutes))
                 if not any(a <= t < b for t, _, _ in r["bought"])] for s, r in res.items()}
    bad = {s: k for s, k in short.items() if k}
    text = "every seed" if not bad else "; ".join(
        f"seed {s}: none in " + ", ".join(f"{5 * k}-{5 * k + 5}" for k in ks) for s, ks in sorted(bad.items()))
    return ("T1", not bad, f"a purchase in every 5-minute window: {text}")


def t2(res, minutes):
    until = min(30 * 60, minutes * 60)
    gaps = {s: longest_gap(r, until) for s, r in res.items()}
    med, worst = statistics.median(gaps.values()), max(gaps.values())
    who = max(gaps, key=gaps.get)
    return ("T2", med <= 180 and worst <= 210,
            f"longest gap between purchases to minute {until // 60:.0f}: median {fmt(med)} (<= 3:00), "
            f"worst {fmt(worst)} in seed {who} (<= 3:30)")


def t3(res, minutes):
    at = min(25, int(minutes))
    some = sum(1 for r in res.values() if r["forSale"].get(at) or r["forSale"].get(str(at)))
    need = -(-len(res) * 18 // 20)
    return ("T3", some >= need, f"something still to buy at minute {at}: {some} of {len(res)} seeds (>= {need})")


def t4(res, minutes):
    gaps = {}
    for s, r in res.items():
        knife, shop = r["met"].get("first knife made", INF), r["met"].get("knife shop open", INF)
        gaps[s] = 0 if shop <= knife else shop - knife
    worst = max(gaps.values())
    who = max(gaps, key=gaps.get)
    return ("T4", worst <= 120, f"first knife made to a knife shop open: median {fmt(statistics.median(gaps.values()))}, "
                                f"worst {fmt(worst)} in seed {who} (<= 2:00)")


def t5(res, minutes):
    worst, where = 0.0, ""
    for s, r in res.items():
        for a, b in windows(minutes):
            avg = income_in(r, a, b) / (WINDOW / 60)
            top = max(((g, t) for t, g in r["income"] if a < t <= b), default=(0, 0))
            ratio = top[0] / max(1e-6, avg)
            if ratio > worst:
                worst, where = ratio, f"seed {s} at {fmt(top[1])}: {top[0]} $ against {avg:.0f} $ a minute"
    return ("T5", worst <= 2, f"largest second of income: {worst:.2f} minutes of its window's average (<= 2; {where})")


def t6(res, minutes):
    per = [window_rates(r, minutes) for r in res.values()]
    med = [statistics.median(col) for col in zip(*per)]
    falls = [k for k in range(1, len(med)) if med[k] < 0.9 * med[k - 1]]
    growth = med[-1] / max(1e-6, med[0]) if med else 0
    ok = not falls and growth >= 4
    seeds_falling = sum(1 for w in per if any(w[k] < 0.9 * w[k - 1] for k in range(1, len(w))))
    return ("T6", ok, "income a minute by window, median: " + ", ".join(f"{x:.0f}" for x in med) +
            f"; last/first {growth:.1f}x (>= 4x); falls over 10 %: " +
            (", ".join(f"into {5 * k}-{5 * k + 5}" for k in falls) if falls else "none") +
            f" ({seeds_falling} of {len(per)} seeds fall somewhere)")


def t7(res, minutes):
    ratios = [(t, x) for r in res.values() for t, _, x in purchase_ratios(r)]
    by_window = []
    for a, b in windows(minutes):
        xs = [x for t, x in ratios if a <= t < b]
        by_window.append(statistics.median(xs) if xs else None)
    half = minutes * 60 / 2
    first = [x for t, x in ratios if t < half]
    second = [x for t, x in ratios if t >= half]
    in_range = all(m is not None and 0.5 <= m <= 3 for m in by_window)
    rising = bool(first and second) and statistics.median(second) >= statistics.median(first)
    share = sum(1 for _, x in ratios if 0.5 <= x <= 3) / max(1, len(ratios))
    return ("T7", in_range and rising,
            "price in minutes of the income before it, median by window: " +
            ", ".join("-" if m is None else f"{m:.2f}" for m in by_window) + " (each 0.5-3); halves " +
            (f"{statistics.median(first):.2f} then {statistics.median(second):.2f} (rising)" if first and second else "-") +
            f"; {100 * share:.0f} % of all purchases in 0.5-3")


def t8(res, tables, minutes):
    """Player levels by their table's effect (each level on sale 10 % better than the one before);
    Employee levels by the knives the line they bring in makes; Courier levels change nothing."""
    bad, notes = [], []
    for kind, better in (("Weapon", 1), ("Speed", -1), ("Health", 1)):
        mods = tables.modifiers.get(kind, [])
        for lv in range(1, len(mods)):
            gain = better * (mods[lv] - mods[lv - 1]) / max(1e-6, abs(mods[lv - 1]))
            if gain < 0.1:
                bad.append(f"{kind} {lv} ({mods[lv - 1]} to {mods[lv]})")
    if tables.top("Courier") > 0:
        bad.append(f"Courier: {tables.top('Courier')} levels on sale that change nothing in play")
    for lv in range(1, tables.top("Employee") + 1):
        if lv >= tables.lines:
            bad.append(f"Employee {lv}: no line to bring in")
            continue
        shares = []
        for r in res.values():
            t = next((t for t, name, _ in r["bought"] if name == f"Employee {lv}"), None)
            if t is None:
                continue
            after = [m for u, m in r["made"] if t < u <= t + 600]
            total = sum(sum(m) for m in after)
            shares.append(sum(m[lv] for m in after if lv < len(m)) / max(1, total))
        if not shares:
            notes.append(f"Employee {lv}: never bought")
            continue
        share = statistics.median(shares)
        notes.append(f"Employee {lv}: its line makes {100 * share:.0f} % of the knives of the next 10 min "
                     f"({len(shares)} seeds)")
        if share < 0.1:
            bad.append(f"Employee {lv} ({100 * share:.0f} % of the knives)")
    return ("T8", not bad, "every level on sale raises income or survival: " +
            ("; ".join(notes) + "; " if notes else "") + ("short: " + ", ".join(bad) if bad else "all do"))


def t9(res, minutes):
    times = [r["met"].get("tutorial completed", INF) for r in res.values()]
    med = statistics.median(times)
    return ("T9", med <= 480, f"tutorial completed: median {fmt(med)} (<= 8:00), "
                              f"{fmt(min(times))} to {fmt(max(times))}")


def t10(res, minutes):
    ratios = {}
    for s, r in res.items():
        last = windows(minutes)[-1] if windows(minutes) else (0, r["end"])
        rate = income_in(r, *last) / max(1e-6, (last[1] - last[0]) / 60)
        ratios[s] = r["held"] / max(1e-6, rate)
    med, worst = statistics.median(ratios.values()), max(ratios.values())
    held = statistics.median(r["held"] for r in res.values())
    return ("T10", med <= 3, f"dollars held at the end: median {held:.0f} $, {med:.2f} minutes of the last "
                             f"window's income (<= 3), worst {worst:.2f}")


def old_four(res, minutes):
    step9 = [r["met"].get(TUTORIAL_STEP9, INF) for r in res.values()]
    worst_deaths = max(sum(1 for d in r["deaths"] if d <= r["met"].get(TUTORIAL_STEP9, r["end"])) for r in res.values())
    late = sorted({m for r in res.values() for m in FEATURES if r["met"].get(m, INF) > 30 * 60})
    wait = max(old_longest_wait(r) for r in res.values())
    return [
        ("O1", statistics.median(step9) <= 480, f"tutorial step 9 begun in <= 8 min median: {fmt(statistics.median(step9))}"),
        ("O2", worst_deaths <= 1, f"<= 1 death before step 9: at most {worst_deaths}"),
        ("O3", not late, "every feature met within 30 min" + (": late or missing " + ", ".join(late) if late else "")),
        ("O4", wait <= 180, f"no stretch of more than 3 min without a coin paid, to the last cell or zone: longest {fmt(wait)}"),
    ]


def all_targets(res, tables, minutes):
    out = [f(res, minutes) for f in (t1, t2, t3, t4, t5, t6, t7)]
    out.append(t8(res, tables, minutes))
    out += [t9(res, minutes), t10(res, minutes)]
    return out + old_four(res, minutes)
