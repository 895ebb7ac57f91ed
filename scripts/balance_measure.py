"""One seed's game read back from its states (one a poll): when each milestone came, what was
bought when and for how much, the dollars earned each poll and by source, the knives each line
made, and what was still for sale. Used by scripts/balance_report.py."""
import json
import os
import re

SOURCES = ["hits", "things", "knives", "safe"]
KNIFE_SHOPS = ("KnifeShop", "KnifeShop2")


class Tables:
    """The price tables and level limits the game was played with."""

    def __init__(self, assets):
        def load(name):
            with open(os.path.join(assets, name)) as f:
                return json.load(f)
        self.prices, self.modifiers = {}, {}
        for row in load("config/player_upgrades.json")["upgradeConfigs"]:
            self.prices.setdefault(row["type"], [u.get("nextUpgradePrice", 0) for u in row["upgrades"]])
            self.modifiers.setdefault(row["type"], [u.get("modifier", 0) for u in row["upgrades"]])
        for row in load("config/production_upgrades.json")["productionConfigs"]:
            self.prices.setdefault(row["type"], [u.get("nextUpgradePrice", 0) for u in row["upgrades"]])
        self.zones = {z["type"]: z["price"] for z in load("config/zones.json")["zones"]}
        level = load("level.json")
        self.lines = sum(len(o.get("lines", [])) for o in level["objects"] if o.get("prefab") == "productionLines")

    def price(self, upgrade, level):
        table = self.prices.get(upgrade, [])
        return table[level] if level < len(table) else 0

    def top(self, upgrade):
        """The highest level of an upgrade (a table of N entries sells N - 1 levels)."""
        return max(0, len(self.prices.get(upgrade, [])) - 1)


def slim(s):
    """What the analysis needs of one state report."""
    p = s["player"]
    names = {o["name"]: o for o in s.get("objects", [])}
    tutorial = s.get("tutorial") or {}
    labels = {c["name"]: c["unlockPoint"]["label"] for c in s.get("cells", []) if c.get("unlockPoint")}
    labels.update({z["zone"]: z["label"] for z in s.get("zonePoints", []) if z.get("label")})
    return {"time": s["time"], "dollars": p["dollars"], "things": p["things"], "knives": p["knives"],
            "rank": p["rank"], "cells": dict(p["cells"]), "zones": p["zones"],
            "upgrades": {**p["playerUpgrades"], **p["productionUpgrades"]},
            "barrier": s["business"]["barrier"], "safe": s["safe"]["balance"],
            "respawns": s["sounds"].count("respawn"),
            "analytics": [e for e in s["analytics"] if e.startswith("tutorial_")],
            "tutorialCompleted": bool(tutorial.get("completed")),
            "knifeShopOpen": any(names.get(n, {}).get("active") for n in KNIFE_SHOPS),
            "lineKnives": [l["knives"] for l in s.get("productionLines", [])],
            "lineStacks": [l["stack"] for l in s.get("productionLines", [])],
            "labels": labels}


def price_in(label):
    """"35/150" as 150."""
    m = re.match(r"\s*(\d+)\s*/\s*(\d+)", label or "")
    return int(m.group(2)) if m else None


def for_sale(s, tables):
    """What is still to buy in this state: locked cells and zones, upgrades below their top."""
    left = [n for n, r in s["cells"].items() if not r["isUnlocked"]]
    left += [n for n, r in s["zones"].items() if not r["isUnlocked"]]
    left += [u for u in tables.prices if s["upgrades"].get(u, 0) < tables.top(u)]
    return left


def analyse(states, tables):
    """Milestones, purchases, income and line output of one game."""
    met, earned, deaths, bought, spends = {}, {k: 0 for k in SOURCES}, [], [], []
    income, dollars_over_time, made = [], [], []  # income and made: one entry a poll
    prev, prices_seen = None, {}
    for s in states:
        t = s["time"]

        def meet(what, now):
            if now and what not in met:
                met[what] = t
        for e in s["analytics"]:
            meet(e, True)
        for name, label in s["labels"].items():
            if price_in(label):
                prices_seen[name] = price_in(label)
        gain, line_made = 0, [0] * len(s["lineKnives"])
        if prev:
            meet("first sale", s["things"] < prev["things"] and not s["zones"]["MainZone"]["isUnlocked"])
            paid = 0
            for group in ("cells", "zones"):
                for name, rec in s[group].items():
                    before = prev[group][name]
                    paid += max(0, rec["currentDollars"] - before["currentDollars"])
                    if rec["isUnlocked"] and not before["isUnlocked"]:
                        price = tables.zones.get(name) if group == "zones" else None
                        price = price or prices_seen.get(name) or rec["currentDollars"]
                        bought.append((t, name, price))
            # A record filled at once (the business joined fills its zone) was not paid coin by
            # coin: no more than the player held can have gone in.
            spent = min(paid, prev["dollars"])
            for name, level in s["upgrades"].items():
                for lv in range(prev["upgrades"].get(name, 0), level):
                    spent += tables.price(name, lv)
                    bought.append((t, f"{name} {lv + 1}", tables.price(name, lv)))
            gain = s["dollars"] - prev["dollars"] + spent
            if spent > 0:
                spends.append(t)  # coins paid or a level bought: the old "wait" target's mark
            if gain > 0:
                if s["knives"] < prev["knives"]:
                    earned["knives"] += gain
                elif s["safe"] < prev["safe"]:
                    earned["safe"] += gain
                elif s["things"] < prev["things"]:
                    earned["things"] += gain
                else:
                    earned["hits"] += gain
            for i, k in enumerate(s["lineKnives"]):
                was = prev["lineKnives"][i] if i < len(prev["lineKnives"]) else 0
                line_made[i] = k - was if k >= was else k  # a collection set the count back to 0
            for _ in range(s["respawns"] - prev["respawns"]):
                deaths.append(t)
        income.append((t, max(0, gain)))
        made.append((t, line_made))
        meet("tutorial completed", s["tutorialCompleted"])
        meet("first knife made", any(s["lineKnives"]) or any(s["lineStacks"]) or s["knives"] > 0)
        meet("knife shop open", s["knifeShopOpen"])
        meet("main zone", s["zones"]["MainZone"]["isUnlocked"])
        meet("first upgrade", any(v >= 1 for v in s["upgrades"].values()))
        meet("business", not s["barrier"])
        for name, rec in s["cells"].items():
            meet("cell " + name, rec["isUnlocked"])
        for name, rec in s["zones"].items():
            meet("zone " + name, rec["isUnlocked"])
        for r in range(1, s["rank"] + 1):
            meet(f"rank {r}", True)
        meet("everything bought", prev is not None and not for_sale(s, tables))
        dollars_over_time.append((t, sum(earned.values())))
        prev = s
    end = states[-1]["time"] if states else 0
    sale_at = {}
    for s in states:  # what was for sale at each whole minute
        sale_at.setdefault(int(s["time"] // 60), for_sale(s, tables))
    return {"met": met, "earned": earned, "deaths": deaths, "end": end, "bought": bought, "spends": spends,
            "income": income, "made": made, "dollars": dollars_over_time, "forSale": sale_at,
            "held": states[-1]["dollars"] if states else 0, "rank": states[-1]["rank"] if states else 0}
