#!/usr/bin/python3
"""Meal simulator for tuning the levels of data/PlayerData.csv.

Plays each level frame by frame at 60 frames per second with scripted
players who tap 4, 6 or 8 times a second and reports the seconds left on
the meal clock at the win.

"Flat out" taps without a break and never touches the side dish.  "Plan" is
the best of a set of simple pacing plans: stop tapping when the bar shows one
mark, start again when it has fallen to another, eat a side-dish piece at
the mark while pieces last, and take a number of courts on purpose first.
Its columns are the seconds left when at most 0, 1, 2 ... courts may open,
or "-" when no plan wins.

It follows the diner's rules closely enough for tuning (delayed rise per
bite, steady decay, the idle decay boost, the easing bar that opens the court
at 99 %, the side-dish window) but it is a design aid, not the game: courts
are assumed won and take no meal time, and the plans are good, not perfect.

    /usr/bin/python3 tools/meal_sim.py --skewer     # every level, ~1 minute
    /usr/bin/python3 tools/meal_sim.py --level 疯狂 --pieces 4

Stdlib only.
"""
import argparse
import itertools
import os
import sys

FPS = 60
DT = 1.0 / FPS


class Level:
    def __init__(self, row):
        self.name = row[0]
        self.inc = int(row[6])
        self.decay = float(row[7])
        self.delay = float(row[8])
        self.dish = row[9].strip()
        self.dish_time = float(row[10])
        self.bites = int(row[11])
        self.time = float(row[12])
        self.trials = int(row[14])


def load_levels(path):
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    out = []
    for line in lines[2:]:
        if not line:
            continue
        out.append(Level(line.split(",")))
    return out


def play(level, rate, hi, lo, pieces, skewer=False, react=0.25, plan=0):
    """One meal.

    rate    taps per second while eating
    hi, lo  the player stops tapping when the bar shows >= hi and starts
            again when it shows <= lo (hi > 1 means never stop)
    pieces  side-dish pieces on the plate; one is eaten each time the bar
            shows >= hi (instead of resting) while any are left
    react   seconds the player needs to notice the bar
    plan    courts the player takes on purpose first: until that many
            courts have opened the player taps on and ignores the bar
    Returns (won, courts, time_left, bites).
    """
    period = max(1, round(FPS / rate))
    v = z = 0.0          # carb-coma value and pending load
    shown = 0.0          # bar fill 0..1
    boost = 0.0
    idle_t = 0.0
    eating = False       # inner state: True = Eat
    first = False
    bites = 0
    clock = level.time
    courts = 0
    rises = []           # times at which a pending rise lands
    dish_until = -1.0    # side-dish window end
    now = 0.0
    frame = 0
    resting = False
    seen_hi_at = None
    next_tap = 0
    rate_dec = level.decay - (1.0 if skewer else 0.0)
    while True:
        frame += 1
        now += DT
        # meal clock
        clock -= DT
        if clock <= 0:
            return False, courts, 0.0, bites
        # player decision, from what the bar showed last frame
        press = False
        space = False
        if courts >= plan and hi <= 1.0 and shown >= hi and not resting:
            if seen_hi_at is None:
                seen_hi_at = now
            if now - seen_hi_at >= react:
                if pieces > 0 and now >= dish_until:
                    space = True
                    press = True
                    pieces -= 1
                    seen_hi_at = None
                    next_tap = frame + period
                elif now >= dish_until:
                    resting = True
                    seen_hi_at = None
        if resting and shown <= lo:
            resting = False
            next_tap = frame
        if not resting and not press and frame >= next_tap:
            press = True
            next_tap = frame + period
        # diner: state logic of the current state
        if eating:
            idle_t = 0.0
            first = True
            bites += 1
            if bites >= level.bites:
                return True, courts, clock, bites
            if now >= dish_until:
                z += level.inc
                rises.append(now + level.delay)
        elif first:
            if boost >= 9:
                boost = 9
            else:
                idle_t += DT
                if idle_t >= 1:
                    idle_t = 0.0
                    boost += 2
        # input
        if space:
            dish_until = now + level.dish_time
            v = min(100.0, max(0.0, shown * 100))
            z = shown * 100
        if press and not eating:
            eating = True
            boost = boost - 2 if boost > 0 else 0.0
        elif not press and eating:
            eating = False
        # decay
        d = DT * (rate_dec + boost)
        v = min(100.0, max(0.0, v - d))
        z = max(0.0, z - d)
        # gauge
        k = min(1.0, max(0.0, DT * 5))
        shown += (v / 100 - shown) * k
        shown = min(1.0, max(0.0, shown))
        if shown >= 0.99:
            if courts >= level.trials:
                return False, courts, clock, bites
            courts += 1
            # A won court empties the value; rises and the side-dish window
            # run out during the court, which takes no meal time.
            v = z = shown = 0.0
            rises = []
            dish_until = -1.0
            resting = False
        # pending rises land after the frame's updates
        landed = [t for t in rises if t <= now + 1e-9]
        if landed:
            rises = [t for t in rises if t > now + 1e-9]
            v = min(100.0, max(0.0, z))


HI = [0.5, 0.6, 0.7, 0.8, 0.9, 2.0]
LO = [0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6]


def best(level, rate, pieces, max_courts, skewer=False):
    """Largest clock margin over pacing plans that win with at most
    max_courts courts, or None.  Returns (seconds left, hi, lo, courts)."""
    top = None
    for plan in range(max_courts + 1):
        for hi, lo in itertools.product(HI, LO):
            if hi <= 1.0 and lo >= hi:
                continue
            won, courts, left, _ = play(level, rate, hi, lo, pieces, skewer,
                                        plan=plan)
            if won and courts <= max_courts:
                if top is None or left > top[0]:
                    top = (left, hi, lo, courts)
    return top


def report(level, pieces, skewer):
    print(f"{level.name}: {level.bites} bites in {level.time:g} s, "
          f"+{level.inc} per bite, -{level.decay:g}/s"
          + (" (-1 more off with the skewer switch)" if skewer else "")
          + f", lag {level.delay:g} s, {level.dish} {level.dish_time:g} s, "
          f"{level.trials} courts")
    ks = range(0, level.trials + 1)
    head = " ".join(f"{k:>5}" for k in ks)
    print(f"  taps/s  flat out, no side dish     "
          f"| plan, no side dish {head} | plan, {pieces} pieces {head}")
    for rate in (4, 6, 8):
        won, courts, left, bites = play(level, rate, 2.0, 0.0, 0, skewer)
        if won:
            mash = f"won, {courts} courts, {left:4.1f} s left"
        else:
            mash = f"lost at {bites} bites"
        cols = []
        for p in (0, pieces):
            cells = []
            for k in ks:
                b = best(level, rate, p, k, skewer)
                cells.append(f"{b[0]:5.1f}" if b else "    -")
            cols.append(" ".join(cells))
        print(f"  {rate:>6}  {mash:27s}| {'':18s} {cols[0]} "
              f"| {'':14s} {cols[1]}")
    print()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--table", default=os.path.join(here, "..", "data",
                                                    "PlayerData.csv"))
    ap.add_argument("--level")
    ap.add_argument("--pieces", type=int, default=3,
                    help="side-dish pieces assumed on the plate")
    ap.add_argument("--skewer", action="store_true",
                    help="the skewer scene switch lowers decay by 1")
    a = ap.parse_args()
    for lv in load_levels(a.table):
        if a.level and lv.name != a.level:
            continue
        report(lv, a.pieces, a.skewer and lv.dish == "烧鸟串")
    return 0


if __name__ == "__main__":
    sys.exit(main())
