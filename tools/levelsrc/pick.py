#!/usr/bin/env python3
# Picks levels made by "levelsrc tight" into the level source: the levels
# drawn by hand keep their numbers, the others are filled in by the
# effort of their proof, rising through the set.
#
#   pick.py SOURCE KEPTFIGURES OUTSOURCE OUTKEYS POOL...
#
# SOURCE gives the hand-made blocks; KEPTFIGURES is "levelsrc figures" of
# them; each POOL is a pool.txt of "levelsrc tight" with its N.keys and
# its figures.txt ("levelsrc figures POOL DIR") beside it.
import sys, os, math, random

SRC, KEPTFIGURES, OUTSRC, OUTKEYS = sys.argv[1:5]
pools = sys.argv[5:]
KEPT = {1,2,3,4,5,6,7,8,9,10,11,17,20,25,120}
KEPTEFFORT = {}
for line in open(KEPTFIGURES):
    t = line.split()
    KEPTEFFORT[int(t[0])] = int(t[7])

def blocks(text):
    out = []
    cur = None
    for line in text.split('\n'):
        if line.startswith('level '):
            cur = {'stem': line.split()[1], 'lines': [line]}
            out.append(cur)
        elif cur is not None:
            cur['lines'].append(line)
            if line == 'end':
                cur = None
    return out

src = open(SRC).read()
kept = {int(b['stem']): b for b in blocks(src)}
oldnames = set()
for b in blocks(src):
    for l in b['lines']:
        if l.startswith('name '): oldnames.add(l[5:])

cands = []
for p in pools:
    d = os.path.dirname(p)
    figs = {}
    if os.path.exists(os.path.join(d, 'figures.txt')):
        for line in open(os.path.join(d, 'figures.txt')):
            t = line.split()
            figs[t[0]] = {'unmoved': int(t[3]), 'hidden': int(t[4]), 'fmoves': int(t[5]), 'nkeys': int(t[6]),
                          'astar': int(t[7]), 'fewest': t[8], 'ok': len(t) == 9}
    for b in blocks(open(p).read()):
        c = {'stem': b['stem'], 'dir': d}
        if b['stem'] not in figs or not figs[b['stem']]['ok'] or figs[b['stem']]['unmoved'] > 0: continue
        c.update(figs[b['stem']])
        m = []
        inmap = False
        for l in b['lines']:
            if l == 'map': inmap = True; continue
            if l == 'end': inmap = False; continue
            if inmap: m.append(l); continue
            t = l.split()
            if l.startswith('; pushes'): c['pushes'] = int(t[2]); c['moves'] = int(t[4])
            if l.startswith('; kinds'): c['kinds'] = tuple(int(x) for x in t[2:7])
            if l.startswith('; proof'): c['effort'] = int(t[3]); c['bound'] = int(t[5])
            if l.startswith('; floor'): c['floor'] = int(t[2])
            if l.startswith('holes '): c['holes'] = int(t[1])
        c['map'] = m
        c['boxes'] = sum(r.count('$') + r.count('*') for r in m)
        # No box to spare: one for each place, water cell and hole to feed.
        places = sum(r.count('.') + r.count('*') + r.count('+') for r in m)
        if c['boxes'] != places + sum(r.count('~') for r in m) + c.get('holes', 0): continue
        c['perbox'] = c['floor'] / c['boxes']
        c['excess'] = (c['pushes'] - c['bound']) / c['bound']
        if c['fewest'] != str(c['pushes']): continue
        c['effort'] = c['astar']
        c['keys'] = open(os.path.join(d, c['stem'] + '.keys')).read().strip()
        k = c.get('kinds', (0,0,0,0,0))
        c['kind'] = ['doors','walls','water','holes','teleport'][k.index(1)] if 1 in k else 'none'
        cands.append(c)

# Tight and deep only; one of each outline.
seen = set()
pool = []
for c in cands:
    key = '\n'.join(c['map'])
    if key in seen or c['perbox'] > 12 or c['excess'] <= 0 or c['effort'] > 1.4 * KEPTEFFORT[120]: continue
    seen.add(key)
    pool.append(c)
print(len(cands), 'made,', len(pool), 'tight and deep', file=sys.stderr)

slots = [n for n in range(12, 120) if n not in KEPT]
def band(n): return 0 if n <= 40 else 1 if n <= 80 else 2
minexcess = {0: 0.20, 1: 0.40, 2: 0.40}
# Target effort per slot: geometric between the hand-made levels, up to
# the finale's effort at 119.
TOP = KEPTEFFORT[120] * 0.8
ANCHORS = [(11, KEPTEFFORT[11]), (17, KEPTEFFORT[17]), (20, KEPTEFFORT[20]), (25, KEPTEFFORT[25]), (119, TOP)]
def target(n):
    for (a, ea), (b, eb) in zip(ANCHORS, ANCHORS[1:]):
        if a <= n <= b:
            return ea * (eb / ea) ** ((n - a) / (b - a))
def segment(n):
    for (a, ea), (b, eb) in zip(ANCHORS, ANCHORS[1:]):
        if a < n <= b:
            return ea * 2 / 3, (eb if b < 119 else KEPTEFFORT[120]) * 1.5
kindcount = {}
chosen = {}
used = set()
cycle = ['none', 'water', 'doors', 'holes', 'walls', 'teleport']
for j, n in enumerate(slots):
    t = math.log(target(n))
    want = cycle[j % len(cycle)]
    best = None
    for i, c in enumerate(pool):
        if i in used or c['excess'] < minexcess[band(n)]: continue
        if band(n) > 0 and c['perbox'] > 11: continue
        # Between its hand-made neighbours: no step back of a third.
        lo, hi = segment(n)
        if not lo <= c['effort'] <= hi: continue
        cost = abs(math.log(max(c['effort'], 1)) - t)
        # The kind of the slot, unless its nearest level lies far off.
        if c['kind'] != want: cost += 6
        if best is None or cost < best[0]: best = (cost, i)
    if best is None:
        print('no level for', n, file=sys.stderr); sys.exit(1)
    used.add(best[1]); chosen[n] = pool[best[1]]
    kindcount[pool[best[1]]['kind']] = kindcount.get(pool[best[1]]['kind'], 0) + 1
# The levels rise by effort between the hand-made ones.
for a, b in zip(ANCHORS, ANCHORS[1:]):
    part = [n for n in slots if a[0] < n <= b[0]]
    cs = sorted((chosen[n] for n in part), key=lambda c: c['effort'])
    for n, c in zip(part, cs): chosen[n] = c
# Line of sight where nearly all the floor is out of sight at the start;
# time limits on the longest routes, two and a half times the route at
# three keys a second.
dark = sorted(slots, key=lambda n: -chosen[n]['hidden'] / chosen[n]['floor'])
sight = set(n for n in dark[:12] if chosen[n]['hidden'] / chosen[n]['floor'] >= 0.85)
long = sorted((n for n in slots if n not in sight), key=lambda n: -chosen[n]['nkeys'])
timed = {}
for k in range(5):
    part = [n for n in long if 12 + k * 22 <= n < 12 + (k + 1) * 22]
    if part: timed[part[0]] = int(math.ceil(2.5 * chosen[part[0]]['nkeys'] / 3 / 10) * 10)
print('sight', sorted(sight), 'time', timed, file=sys.stderr)
print('kinds', kindcount, file=sys.stderr)

first = ["Amber","Birch","Cedar","Clover","Dune","Fern","Flint","Garnet","Hazel","Heather","Indigo","Juniper","Kelp","Larch","Linden","Maple","Marble","Nettle","Oak","Opal","Pine","Quartz","Reed","Rowan","Sage","Slate","Spruce","Tansy","Thistle","Topaz","Walnut","Wheat","Alder","Basalt","Chalk","Cobalt","Ivory","Ochre","Onyx","Saffron"]
second = ["Knot","Pocket","Squeeze","Tangle","Latch","Snare","Hitch","Twist","Fold","Pinch","Niche","Wedge","Bend","Cramp","Clasp","Loop","Notch","Pleat","Ridge","Hook","Crook","Burrow","Hollow","Warren","Cleft","Kink","Spur","Nook","Gully","Bight"]
names = set(oldnames)
rnd = random.Random(2032)
def fresh():
    while True:
        nm = rnd.choice(first) + ' ' + rnd.choice(second)
        if nm not in names:
            names.add(nm); return nm

header = '''; The levels of Vardelo. "levelsrc build" turns this file into
; assets/levels; the format of a block is described in sourcefile.h.
; Levels 1 to 11, 17, 20, 25 and 120 are drawn by hand; 6 to 11, 17, 20
; and 25 each around one idea (its "; trick" line, which "levelsrc docs"
; puts into the level list). The others were made by "levelsrc tight"
; (small rooms carved at random, the boxes placed by a breadth-first
; backward play from the solved position where they need the most pushes
; beyond the distance bound, every cell the best solution never enters
; walled up, every special tile a decision) and picked by pick.py by
; their figures: at most 12 floor cells a box, the fewest pushes well past
; the bound, no box to spare, the kinds of tile in turn, the effort of the
; proof rising from level to level between the hand-made ones; line of
; sight where nearly all the floor is out of sight at the start, time
; limits on the longest routes. The "; pushes" lines are the maker's
; notes; "levelsrc docs" measures every level afresh.
'''
out = [header]
os.makedirs(OUTKEYS, exist_ok=True)
for n in range(1, 121):
    if n in KEPT:
        out.append('\n'.join(kept[n]['lines']) + '\n')
        continue
    c = chosen[n]
    lines = ['level %d' % n, 'name ' + fresh()]
    if n in sight: lines.append('sight on')
    if n in timed: lines.append('time %d' % timed[n])
    if c.get('holes'): lines.append('holes %d' % c['holes'])
    lines.append('; pushes %d moves %d' % (c['pushes'], c['moves']))
    lines.append('map')
    lines += c['map']
    lines.append('end')
    out.append('\n'.join(lines) + '\n')
    open(os.path.join(OUTKEYS, '%d.keys' % n), 'w').write(c['keys'] + '\n')
    print(n, c['kind'], c['boxes'], c['pushes'], c['bound'], '%.0f%%' % (100 * c['excess']), c['effort'], '%.1f' % c['perbox'], file=sys.stderr)
open(OUTSRC, 'w').write('\n'.join(out))
