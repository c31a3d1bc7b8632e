#!/usr/bin/env python3
"""Fails when a QML view of app/ is made by nothing of the product: only by tests, or by nobody.

The program's C++ is linked whole, so every C++ file of app/ counts as made; a view is made when a made file names
it (as a QML type, a page name or a file name), comments left out, and so on through the views it makes in turn.
A view that only tests name is a stand-in or a leftover: place it where the product shows it, or remove it.
"""
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
SOURCE = ('.qml', '.cpp', '.h', '.js')
COMMENT = re.compile(r'/\*.*?\*/|//[^\n]*', re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')


def sources(top):
    found = []
    for folder, _, names in os.walk(os.path.join(ROOT, top)):
        for n in names:
            if n.endswith(SOURCE):
                found.append(os.path.relpath(os.path.join(folder, n), ROOT))
    return sorted(found)


def without_comments(text):
    # Strings first, so that "//" inside a text or an address is not taken for a comment.
    strings = []

    def keep(match):
        strings.append(match.group(0))
        return f'\0{len(strings) - 1}\0'

    text = COMMENT.sub('', STRING.sub(keep, text))
    return re.sub(r'\0(\d+)\0', lambda m: strings[int(m.group(1))], text)


def main():
    app, tests = sources('app'), sources('tests')
    text = {}
    for f in app + tests:
        with open(os.path.join(ROOT, f), encoding='utf-8', errors='replace') as source:
            text[f] = without_comments(source.read())
    views = {os.path.basename(f)[:-4]: f for f in app if f.endswith('.qml')}
    name = re.compile(r'(?<![A-Za-z0-9_])(' + '|'.join(map(re.escape, sorted(views, key=len, reverse=True))) +
                      r')(?![A-Za-z0-9_])')

    def named_by(f):
        return set(name.findall(text[f])) - {os.path.basename(f)[:-4]}

    made = set()
    todo = [f for f in app if not f.endswith('.qml')]
    while todo:
        for view in named_by(todo.pop()):
            if views[view] not in made:
                made.add(views[view])
                todo.append(views[view])
    by_tests = set().union(*(named_by(f) for f in tests)) if tests else set()
    faults = []
    for view, f in sorted(views.items()):
        if f not in made:
            faults.append(f'{f}: made only by tests' if view in by_tests else f'{f}: made by nothing')
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f'{len(faults)} view(s) of app/ that the product never makes', file=sys.stderr)
        return 1
    print(f'views: {len(views)} QML views, each made by the product')
    return 0


if __name__ == '__main__':
    sys.exit(main())
