#!/usr/bin/env python3
"""Fails when an #include points up the floors of the code base, or when rooms include each other in a circle.

shared <- platform <- app/Design <- the engines <- the surfaces <- the window's shell (app/MainWindow,
app/Dashboard) <- app/main.cpp; the agent links nothing of app/.
A room is a feature folder (app/<Feature>) or a panel room (app/HUD/<Room>). Its engine is what lies outside its
Views/ folder; its surface is its Views/ folder. app/MenuBar and app/Shell are surfaces whole. Rooms may include
each other, but one way only: no circle runs through the engines and surfaces of two rooms or more.
A quoted include is resolved as the compiler would find it: beside the including file, else the one file of the
tree whose path ends with the included path (no two headers of the tree share a name).

Usage: check-layers.py [ROOT] [--rooms]   (--rooms prints the includes between rooms as well)
"""
import os
import re
import sys

SOURCES = ('shared', 'platform', 'agent', 'app')
SHELL = ('app/MainWindow/', 'app/Dashboard/')
SURFACE_ROOMS = ('app/MenuBar/', 'app/Shell/')
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

SHARED, PLATFORM, DESIGN, ENGINE, SURFACE, WINDOW, ENTRY = range(7)
FLOORS = ['shared', 'platform', 'the design system', 'an engine', 'a surface', 'the window', 'the entry']


def floor(path):
    if path.startswith('shared/') and not path.startswith('shared/Bundles/'):
        return SHARED
    if path.startswith('platform/'):
        return PLATFORM
    if path.startswith('shared/Bundles/'):
        return PLATFORM  # the installed-application enumeration, a library over the platform's desktop entries
    if path.startswith('agent/'):
        return DESIGN  # beside app/, never below it
    if path.startswith('app/Design/'):
        return DESIGN
    if path.startswith(SHELL):
        return WINDOW
    if path == 'app/main.cpp':
        return ENTRY
    if path.startswith(SURFACE_ROOMS) or '/Views/' in path:
        return SURFACE
    return ENGINE  # a feature's or a panel room's engine, the language-model runtime


def room(path):
    """The room of a file of the engine or surface floor: app/<Feature>, or app/HUD/<Room> for the panel."""
    parts = path.split('/')
    if parts[:2] == ['app', 'HUD'] and len(parts) > 3:
        return '/'.join(parts[:3])
    return '/'.join(parts[:2])


def node(path):
    """A room's half: its engine or its surface."""
    level = floor(path)
    if level not in (ENGINE, SURFACE):
        return None
    return room(path) + (' (surface)' if level == SURFACE else '')


def sources(root):
    files = []
    for top in SOURCES:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for n in names:
                if n.endswith(('.h', '.hpp', '.cpp')):
                    files.append(os.path.relpath(os.path.join(folder, n), root))
    return sorted(files)


def includes(root, files):
    """Every quoted include of the tree that resolves to a file of it, as (including file, written, included file)."""
    known = set(files)
    by_suffix = {}
    for f in files:
        parts = f.split('/')
        for i in range(len(parts)):
            by_suffix.setdefault('/'.join(parts[i:]), []).append(f)

    def resolve(including, included):
        beside = os.path.normpath(os.path.join(os.path.dirname(including), included))
        if beside in known:
            return beside
        found = by_suffix.get(os.path.normpath(included), [])
        return found[0] if len(found) == 1 else None

    for f in files:
        with open(os.path.join(root, f), encoding='utf-8', errors='replace') as source:
            text = source.read()
        for included in INCLUDE.findall(text):
            target = resolve(f, included)
            if target is not None:  # else generated (moc, QML registrations) or a system header in quotes
                yield f, included, target


def points_up(f, target):
    if target.startswith('agent/') and not f.startswith('agent/'):
        return True
    if f.startswith('agent/') and target.startswith('app/'):
        return True
    if f.startswith('app/Design/') and target.startswith('agent/'):
        return True
    return floor(target) > floor(f)


def circles(edges):
    """The strongly connected groups of more than one node (Tarjan, iterative)."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            v, children = work[-1]
            advanced = False
            for w in children:
                if w not in index:
                    index[w] = low[w] = counter
                    counter += 1
                    stack.append(w)
                    on_stack.add(w)
                    work.append((w, iter(sorted(graph[w]))))
                    advanced = True
                    break
                if w in on_stack:
                    low[v] = min(low[v], index[w])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                group = []
                while True:
                    w = stack.pop()
                    on_stack.discard(w)
                    group.append(w)
                    if w == v:
                        break
                if len(group) > 1:
                    found.append(sorted(group))
    return found


def main(argv):
    args = [a for a in argv if not a.startswith('--')]
    own = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
    root = os.path.abspath(args[0]) if args else own
    files = sources(root)
    faults = []
    between = {}  # (room half, room half) -> [(file, written, target)]
    for f, included, target in includes(root, files):
        if points_up(f, target):
            faults.append(f'{f}: includes "{included}" ({target}, {FLOORS[floor(target)]}) from {FLOORS[floor(f)]}')
        a, b = node(f), node(target)
        if a and b and room(f) != room(target):
            between.setdefault((a, b), []).append((f, included, target))
    for group in circles(list(between)):
        members = set(group)
        ties = [(a, b) for (a, b) in sorted(between) if a in members and b in members]
        lines = [f'  {a} -> {b}: {f} includes "{written}"' for a, b in ties for f, written, _ in between[(a, b)][:3]]
        faults.append(f'a circle between {", ".join(group)}:\n' + '\n'.join(lines))
    if '--rooms' in argv:
        for (a, b), found in sorted(between.items()):
            print(f'{len(found):4}  {a} -> {b}')
        print(f'{sum(len(v) for v in between.values())} includes between {len(between)} pairs of room halves')
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f'{len(faults)} fault(s): includes that point up the floors, or circles between rooms', file=sys.stderr)
        return 1
    print(f'layers: {len(files)} sources, no include points up, no circle between rooms')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
