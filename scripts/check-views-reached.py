#!/usr/bin/env python3
"""Fails when a QML view of app/ is made by nothing of the product: only by tests, or by nobody.

A view is made when something the program builds makes it: a QML object of its type in a made view, a file
reference to it (a string that is a path or address ending in `Name.qml`) in a made view, in a source that a CMake
list of app/ builds or in a header such a source includes, or QML source text held in such a string (`"import …
Name { }"`). The search goes on through the views it finds, in turn. Nothing else makes a view: comments, code the
compiler never sees (`#if 0`, a CMake `if(FALSE)`), its name in any other text (a page name, a log line, an
`objectName`), a C++ name, a property's type, a view held by a `Loader` whose `active` is a constant false or by a
`Component` whose id nothing uses. A view that only tests name is a stand-in or a leftover: place it where the
product shows it, or remove it.

    check-views-reached.py [ROOT]     (ROOT: the repository, this script's own by default)
"""
import os
import re
import sys

SOURCE = ('.qml', '.cpp', '.h', '.js')
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
LOADER = re.compile(r'(?<![A-Za-z0-9_.])Loader\s*\{')
COMPONENT = re.compile(r'(?<![A-Za-z0-9_.])Component\s*\{')
# A file reference: a path or an address and nothing else ("qrc:/Orvanel/A/B.qml", "B.qml", "../B.qml").
FILE_REFERENCE = re.compile(r'(?:[A-Za-z]+:)?[A-Za-z0-9_./-]*?([A-Za-z0-9_]+)\.qml')
PROPERTY_TYPE = re.compile(r'\b((?:(?:readonly|required|default)\s+)*property\s+)(?:list\s*<\s*[\w.]+\s*>|[\w.]+)')
CONSTANT = re.compile(r'(?:\s|true|false|&&|\|\||!|\(|\))+')
CMAKE_FALSE = {'0', 'OFF', 'NO', 'FALSE', 'N', 'IGNORE', 'NOTFOUND', ''}
CMAKE_TRUE = {'1', 'ON', 'YES', 'TRUE', 'Y'}


def sources(root, top):
    found = []
    for folder, _, names in os.walk(os.path.join(root, top)):
        for n in names:
            if n.endswith(SOURCE):
                found.append(os.path.relpath(os.path.join(folder, n), root))
    return sorted(found)


def read(root, f):
    with open(os.path.join(root, f), encoding='utf-8', errors='replace') as source:
        return source.read()


SCRIPT_TOKEN = re.compile(r'//[^\n]*|/\*.*?(?:\*/|\Z)|"((?:\\.|[^"\\\n])*)"?|\'((?:\\.|[^\'\\\n])*)\'?|'
                          r'`((?:\\.|[^`\\])*)`?', re.S)
CPP_TOKEN = re.compile(r'//[^\n]*|/\*.*?(?:\*/|\Z)|(?<![\w])(?:u8|u|U|L)?R"([^()\\\s]{0,16})\((.*?)(?:\)\1"|\Z)|'
                       r'(?<![\w])(?:u8|u|U|L)?"((?:\\.|[^"\\\n])*)"?|(?<=\d)\'|\'(?:\\.|[^\'\\\n])*\'?', re.S)
ESCAPE = re.compile(r'\\(.)')
ESCAPED = {'n': '\n', 't': '\t'}


def split_strings(text, script):
    """The code without its comments, each string literal replaced by a mark, and the literals' contents with their
    simple escapes read (\\n, \\t, \\", \\\\).

    With `script` (QML, JavaScript), quotes of both kinds and back-ticks open strings; otherwise (C++) double quotes
    with their prefixes and raw strings do, and a single quote opens a character literal or, after a digit,
    separates digits."""
    strings = []

    def token(match):
        whole = match.group(0)
        if whole.startswith('/'):
            return ' '
        if script:
            body = next((g for g in match.groups() if g is not None), '')
            raw = False
        elif match.group(2) is not None:
            body, raw = match.group(2), True
        elif match.group(3) is not None:
            body, raw = match.group(3), False
        else:
            return ' '  # a character literal or a digit separator
        if not raw:
            body = ESCAPE.sub(lambda e: ESCAPED.get(e.group(1), e.group(1)), body)
        strings.append(body)
        return f'\0{len(strings) - 1}\0'

    return (SCRIPT_TOKEN if script else CPP_TOKEN).sub(token, text), strings


def without_dead_preprocessor(text):
    """C++ without the lines of a `#if 0` (or `#if false`) branch: the compiler never sees them."""
    out, stack = [], []  # each frame: [live, a branch was taken for sure]
    for line in text.split('\n'):
        directive = re.match(r'\s*#\s*(if|ifdef|ifndef|elif|else|endif)\b(.*)', line)
        live = all(frame[0] for frame in stack)
        if directive:
            word, condition = directive.group(1), directive.group(2).strip()
            constant = condition in ('0', 'false') if word in ('if', 'elif') else None
            if word in ('if', 'ifdef', 'ifndef'):
                stack.append([not constant, False if constant else word == 'if' and condition in ('1', 'true')])
            elif word == 'elif' and stack:
                stack[-1] = [not stack[-1][1] and not constant, stack[-1][1] or condition in ('1', 'true')]
            elif word == 'else' and stack:
                stack[-1] = [not stack[-1][1], True]
            elif word == 'endif' and stack:
                stack.pop()
            out.append('')
            continue
        out.append(line if live else '')
    return '\n'.join(out)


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


def own_properties(body):
    """An object's own bindings, one per statement: its nested objects' bindings are theirs."""
    own, depth = [], 0
    for ch in body:
        if ch == '{':
            depth += 1
        elif ch == '}':
            depth -= 1
        elif depth == 0:
            own.append(ch)
    return [s.strip() for s in re.split(r'[;\n]', ''.join(own)) if s.strip()]


def binding(body, name):
    for statement in own_properties(body):
        found = re.fullmatch(name + r'\s*:\s*(.+)', statement, re.S)
        if found:
            return found.group(1).strip()
    return None


def constant_false(expression):
    """Whether an expression made of true, false, !, &&, || and parentheses only is false."""
    if expression is None or not CONSTANT.fullmatch(expression):
        return False
    python = expression.replace('&&', ' and ').replace('||', ' or ').replace('!', ' not ')
    try:
        return eval(python, {'__builtins__': {}}, {'true': True, 'false': False}) is False
    except SyntaxError:
        return False


def without_blocks(code, opener, dead):
    """QML without the objects `opener` finds for which `dead(code, start, end, body)` holds."""
    out, at = [], 0
    for match in opener.finditer(code):
        if match.start() < at:
            continue
        brace = match.end() - 1
        end = block_end(code, brace)
        if dead(code, match.start(), end, code[brace + 1:end - 1]):
            out.append(code[at:match.start()])
            at = end
    out.append(code[at:])
    return ''.join(out)


def inactive_loader(code, start, end, body):
    return constant_false(binding(body, 'active'))


def unused_component(code, start, end, body):
    """A Component placed as a child (not a property's value) whose id nothing outside it names."""
    before = code[:start].rstrip()
    if before.endswith(':'):
        return False
    ident = binding(body, 'id')
    if not ident or not re.fullmatch(r'[A-Za-z_]\w*', ident):
        return False
    elsewhere = code[:start] + code[end:]
    return not re.search(r'(?<![\w.])' + re.escape(ident) + r'(?!\w)', elsewhere)


def qml_code(code):
    """QML code without what never makes an object: inactive Loaders, unused Components and property types."""
    code = without_blocks(code, LOADER, inactive_loader)
    code = without_blocks(code, COMPONENT, unused_component)
    return PROPERTY_TYPE.sub(r'\1', code)


def cmake_live(text):
    """A CMake list without its comments and without the branches a constant condition never takes."""
    kept, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == '\\' else 1
            kept.append(text[i:j + 1])
            i = j + 1
        elif c == '#':
            bracket = re.match(r'#\[(=*)\[', text[i:])
            if bracket:
                end = text.find(']' + bracket.group(1) + ']', i)
                i = n if end < 0 else end + len(bracket.group(1)) + 2
            else:
                end = text.find('\n', i)
                i = n if end < 0 else end
        else:
            kept.append(c)
            i += 1
    text = ''.join(kept)

    out, at, stack = [], 0, []  # each frame: [live, a branch was taken for sure]
    for command in re.finditer(r'(?<![\w])(if|elseif|else|endif)\s*\(([^()]*(?:\([^()]*\)[^()]*)*)\)', text,
                               re.I):
        if all(frame[0] for frame in stack):
            out.append(text[at:command.start()])
        at = command.end()
        word, condition = command.group(1).lower(), command.group(2).strip().upper()
        never = condition in CMAKE_FALSE or condition.endswith('-NOTFOUND')
        always = condition in CMAKE_TRUE or re.fullmatch(r'[1-9]\d*', condition) is not None
        if word == 'if':
            stack.append([not never, always])
        elif word == 'elseif' and stack:
            stack[-1] = [not stack[-1][1] and not never, stack[-1][1] or always]
        elif word == 'else' and stack:
            stack[-1] = [not stack[-1][1], True]
        elif word == 'endif' and stack:
            stack.pop()
    if all(frame[0] for frame in stack):
        out.append(text[at:])
    return ''.join(out)


def built_sources(root, app):
    """The C++ files of app/ that the program builds: those a CMake list of app/ names (each entry read from the
    list's own folder), and the headers they include, in turn."""
    known = set(app)
    built = set()
    for folder, _, names in os.walk(os.path.join(root, 'app')):
        if 'CMakeLists.txt' not in names:
            continue
        here = os.path.relpath(folder, root)
        listing = cmake_live(read(root, os.path.join(here, 'CMakeLists.txt')))
        listing = listing.replace('${CMAKE_CURRENT_SOURCE_DIR}/', '')
        for entry in re.findall(r'[A-Za-z0-9_./-]+\.(?:cpp|h)\b', listing):
            path = os.path.normpath(os.path.join(here, entry))
            if path in known:
                built.add(path)
    by_suffix = {}
    for f in app:
        parts = f.split('/')
        for k in range(len(parts)):
            by_suffix.setdefault('/'.join(parts[k:]), []).append(f)
    todo = list(built)
    while todo:
        f = todo.pop()
        for included in INCLUDE.findall(without_dead_preprocessor(read(root, f))):
            beside = os.path.normpath(os.path.join(os.path.dirname(f), included))
            for header in [beside] if beside in known else by_suffix.get(os.path.normpath(included), []):
                if header not in built:
                    built.add(header)
                    todo.append(header)
    return built


def names_in(f, text, views, name):
    """The views a file makes: QML objects of their type in QML code, file references and QML source text in its
    strings."""
    script = f.endswith(('.qml', '.js'))
    if not script:
        text = without_dead_preprocessor(text)
    code, strings = split_strings(text, script)
    found = set()
    if f.endswith('.qml'):
        found |= set(name.findall(re.sub(r'\0\d+\0', ' ', qml_code(code))))
    for mark in re.finditer(r'\0(\d+)\0', code):
        value = strings[int(mark.group(1))]
        reference = FILE_REFERENCE.fullmatch(value)
        if reference and reference.group(1) in views:
            found.add(reference.group(1))
        elif re.search(r'(?:^|\n)\s*import\s', value):
            found |= set(re.findall(name.pattern + r'(?=\s*\{)', value))
    if f.endswith('.qml'):
        found.discard(os.path.basename(f)[:-4])
    return found


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
    app, tests = sources(root, 'app'), sources(root, 'tests')
    views = {os.path.basename(f)[:-4]: f for f in app if f.endswith('.qml')}
    if not views:
        print('views: no QML view under app/', file=sys.stderr)
        return 1
    name = re.compile(r'(?<![A-Za-z0-9_])(' + '|'.join(map(re.escape, sorted(views, key=len, reverse=True))) +
                      r')(?![A-Za-z0-9_])')
    named = {f: names_in(f, read(root, f), views, name) for f in app + tests}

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
