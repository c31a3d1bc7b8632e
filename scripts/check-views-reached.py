#!/usr/bin/env python3
"""Fails when a QML view of app/ is made by nothing of the product: only by tests, or by nobody.

A view is made when something the program builds names it as a view: a QML type in a made view, or a file reference
(`"…/Name.qml"`) in a made view, in a source that a CMake list of app/ builds or in a header such a source includes.
Comments do not make a view, nor does its name in any other text (a page name, a log line, an `objectName`), nor a
view held by a `Loader` that is never active (`active: false`). The search goes on
through the views it finds, in turn. A view that only tests name is a stand-in or a leftover: place it where the
product shows it, or remove it.

    check-views-reached.py [ROOT]     (ROOT: the repository, this script's own by default)
"""
import os
import re
import sys

SOURCE = ('.qml', '.cpp', '.h', '.js')
COMMENT = re.compile(r'/\*.*?\*/|//[^\n]*', re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')
INCLUDE = re.compile(r'#\s*include\s*"([^"]+)"')
LOADER = re.compile(r'(?<![A-Za-z0-9_.])Loader\s*\{')
INACTIVE = re.compile(r'^\s*active\s*:\s*false\s*;?\s*$', re.M)


def sources(root, top):
    found = []
    for folder, _, names in os.walk(os.path.join(root, top)):
        for n in names:
            if n.endswith(SOURCE):
                found.append(os.path.relpath(os.path.join(folder, n), root))
    return sorted(found)


def split_strings(text):
    """The text without its comments, its string literals each replaced by a mark, and the literals' contents."""
    strings = []

    def keep(match):
        strings.append(match.group(0)[1:-1])
        return f'\0{len(strings) - 1}\0'

    # Strings first, so that "//" inside a text or an address is not taken for a comment.
    code = COMMENT.sub('', STRING.sub(keep, text))
    # A mark left inside a removed comment is gone with it; the others stay in place.
    return code, strings


def block_end(code, start):
    """The offset just past the brace that closes the one at `start`."""
    depth = 0
    for i in range(start, len(code)):
        if code[i] == '{':
            depth += 1
        elif code[i] == '}':
            depth -= 1
            if depth == 0:
                return i + 1
    return len(code)


def without_inactive_loaders(code):
    """QML without the Loaders whose `active` is the constant false: what they hold is never made."""
    out, at = [], 0
    for match in LOADER.finditer(code):
        if match.start() < at:
            continue
        brace = match.end() - 1
        end = block_end(code, brace)
        body = code[brace + 1:end - 1]
        # Only the Loader's own properties: its nested objects' `active` is theirs.
        own, depth = [], 0
        for ch in body:
            if ch == '{':
                depth += 1
            elif ch == '}':
                depth -= 1
            elif depth == 0:
                own.append(ch)
        if INACTIVE.search(''.join(own)):
            out.append(code[at:match.start()])
            at = end
    out.append(code[at:])
    return ''.join(out)


def built_sources(root, app):
    """The C++ files of app/ that the program builds: those a CMake list of app/ names, and the headers they include,
    in turn."""
    lists = ''
    for folder, _, names in os.walk(os.path.join(root, 'app')):
        if 'CMakeLists.txt' in names:
            with open(os.path.join(folder, 'CMakeLists.txt'), encoding='utf-8', errors='replace') as f:
                lists += f.read() + '\n'
    listed = set(re.findall(r'[A-Za-z0-9_./-]+\.(?:cpp|h)\b', lists))
    cpp = [f for f in app if f.endswith(('.cpp', '.h'))]
    by_name = {}
    for f in cpp:
        by_name.setdefault(os.path.basename(f), []).append(f)
    built = {f for f in cpp if any(f.endswith('/' + entry) or os.path.basename(f) == entry for entry in listed)}
    todo = list(built)
    while todo:
        f = todo.pop()
        with open(os.path.join(root, f), encoding='utf-8', errors='replace') as source:
            for included in INCLUDE.findall(source.read()):
                for header in by_name.get(os.path.basename(included), []):
                    if header not in built:
                        built.add(header)
                        todo.append(header)
    return built


def names_in(f, code, strings, views, name):
    """The views a file names as views: as code, or as a file in a string."""
    found = set(name.findall(re.sub(r'\0\d+\0', ' ', code)))
    for mark in re.finditer(r'\0(\d+)\0', code):
        value = strings[int(mark.group(1))]
        if value.endswith('.qml'):
            base = value.rsplit('/', 1)[-1][:-4]
            if base in views:
                found.add(base)
    return found - {os.path.basename(f)[:-4]}


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
    app, tests = sources(root, 'app'), sources(root, 'tests')
    views = {os.path.basename(f)[:-4]: f for f in app if f.endswith('.qml')}
    if not views:
        print('views: no QML view under app/', file=sys.stderr)
        return 1
    name = re.compile(r'(?<![A-Za-z0-9_])(' + '|'.join(map(re.escape, sorted(views, key=len, reverse=True))) +
                      r')(?![A-Za-z0-9_])')
    named = {}
    for f in app + tests:
        with open(os.path.join(root, f), encoding='utf-8', errors='replace') as source:
            code, strings = split_strings(source.read())
        if f.endswith('.qml'):
            code = without_inactive_loaders(code)
        named[f] = names_in(f, code, strings, views, name)

    made = set()
    todo = sorted(built_sources(root, app))
    while todo:
        for view in named[todo.pop()]:
            if views[view] not in made:
                made.add(views[view])
                todo.append(views[view])
    by_tests = set().union(*(named[f] for f in tests)) if tests else set()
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
    sys.exit(main(sys.argv))
