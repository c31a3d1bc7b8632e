#!/usr/bin/env python3
"""Fails when an #include points up the layers of the code base.

shared <- platform <- app/Design <- features (app/<Feature>, app/HUD/<Room>) <- the window's shell
(app/Shell, app/MainWindow, app/Dashboard) <- app/main.cpp; the agent links nothing of app/.
A quoted include is resolved as the compiler would find it: beside the including file, else the one file of the
tree whose path ends with the included path (no two headers of the tree share a name).
"""
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
SOURCES = ('shared', 'platform', 'agent', 'app')
SHELL = ('app/Shell/', 'app/MainWindow/', 'app/Dashboard/')
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer(path):
    if path.startswith('shared/') and not path.startswith('shared/Bundles/'):
        return 0
    if path.startswith('platform/'):
        return 1
    if path.startswith('shared/Bundles/'):
        return 1  # the installed-application enumeration, a library over the platform's desktop entries
    if path.startswith('agent/'):
        return 2  # beside app/, never below it
    if path.startswith('app/Design/'):
        return 2
    if path.startswith(SHELL):
        return 4
    if path == 'app/main.cpp':
        return 5
    return 3  # a feature, a panel room, the language-model runtime


def name(level):
    return ['shared', 'platform', 'the design system', 'a feature', 'the shell', 'the entry'][level]


def main():
    files = []
    for top in SOURCES:
        for folder, _, names in os.walk(os.path.join(ROOT, top)):
            for n in names:
                if n.endswith(('.h', '.hpp', '.cpp')):
                    files.append(os.path.relpath(os.path.join(folder, n), ROOT))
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

    faults = []
    for f in files:
        with open(os.path.join(ROOT, f), encoding='utf-8', errors='replace') as source:
            text = source.read()
        for included in INCLUDE.findall(text):
            target = resolve(f, included)
            if target is None:
                continue  # generated (moc, QML registrations) or a system header in quotes
            ours, theirs = layer(f), layer(target)
            up = theirs > ours
            if f.startswith('agent/') and target.startswith('app/'):
                up = True
            if target.startswith('agent/') and not f.startswith('agent/'):
                up = True
            if f.startswith('app/Design/') and target.startswith('agent/'):
                up = True
            if up:
                faults.append(f'{f}: includes "{included}" ({target}, {name(theirs)}) from {name(ours)}')
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f'{len(faults)} include(s) point up the layers', file=sys.stderr)
        return 1
    print(f'layers: {len(files)} sources, no include points up')
    return 0


if __name__ == '__main__':
    sys.exit(main())
