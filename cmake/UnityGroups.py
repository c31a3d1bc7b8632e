#!/usr/bin/env python3
"""Shares a target's sources out into unity groups whose members cannot see each other's file-scope names.

A unity source includes several sources one after the other: what one declares at file scope (in an anonymous
namespace, static, a macro, a using-declaration) is visible to the ones after it, where it can clash or, worse,
quietly win an overload. Two sources go into the same group only where no name one declares at file scope appears
anywhere in the other, where both bring in the same namespaces with using-directives and the same headers from
outside the project (C and system headers declare global names and macros of their own: X11's Status, Bool or
Cursor), counting the headers the project's own headers bring in, and where no macro of a project header one of them
sees is named in the other without it. A source that defines or undefines a macro before its last include, which
can change what a header declares, compiles apart.

    UnityGroups.py <source folder> <manifest> <output>

The manifest has one "<target>\t<largest group>\t<source>" line per candidate source; the output one
"<target>\t<source>\t<group>" line per source given a group (the others compile apart).
"""
import os
import re
import sys

IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
# Namespaces of literal operators only: bringing them in changes nothing a source that lacks them can mean.
LITERAL_NAMESPACES = {"Qt::StringLiterals", "Qt::Literals::StringLiterals", "Qt::Literals", "std::chrono_literals",
                      "std::literals", "std::string_literals", "std::string_view_literals",
                      "std::literals::chrono_literals", "std::literals::string_literals"}
# File-scope macros of GoogleTest that declare nothing another source could name.
TEST_MACROS = {"TEST", "TEST_F", "TEST_P", "TYPED_TEST", "TYPED_TEST_P", "TYPED_TEST_SUITE", "TYPED_TEST_SUITE_P",
               "REGISTER_TYPED_TEST_SUITE_P", "INSTANTIATE_TEST_SUITE_P", "INSTANTIATE_TYPED_TEST_SUITE_P",
               "GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST"}
KEYWORDS = {"alignas", "alignof", "auto", "bool", "char", "class", "const", "consteval", "constexpr", "constinit",
            "decltype", "double", "enum", "explicit", "extern", "float", "friend", "inline", "int", "long",
            "noexcept", "operator", "return", "short", "signed", "sizeof", "static", "static_assert", "struct",
            "template", "thread_local", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
            "namespace", "requires", "concept", "typedef", "mutable", "register", "char8_t", "char16_t",
            "char32_t", "wchar_t", "final", "override"}


LITERALS = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^()\\\s]{0,16})\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
                      re.DOTALL)


def strip(text):
    """The text without comments, string and character literals (newlines kept, so lines keep their place)."""
    return LITERALS.sub(lambda m: ('""' if m.group(0)[0] in "R\"'" else " ") + "\n" * m.group(0).count("\n"), text)


def declared(line, following):
    """The names a file-scope line declares (empty for a qualified definition, which clashes with nothing)."""
    words = line.split()
    if not words:
        return set()
    if words[0] == "template":
        depth, k = 0, line.find("<")
        while 0 <= k < len(line):
            depth += {"<": 1, ">": -1}.get(line[k], 0)
            if depth == 0:
                break
            k += 1
        rest = line[k + 1:].strip() if k >= 0 else ""
        return declared(rest if rest else following, "")
    if words[0] == "namespace":
        m = re.match(r"namespace\s+([A-Za-z_]\w*)\s*=", line)
        return {m.group(1)} if m else set()
    if words[0] == "using":
        m = re.match(r"using\s+([A-Za-z_]\w*)\s*=", line)
        if m:
            return {m.group(1)}
        m = re.match(r"using\s+(?:typename\s+)?[\w:<>, ]*::\s*([A-Za-z_]\w*)\s*;", line)
        return {m.group(1)} if m else set()
    m = re.match(r"(?:(?:typedef|enum|struct|class|union)\s+)+(?:class\s+|struct\s+)?([A-Za-z_]\w*)", line)
    if m and words[0] != "typedef":
        return {m.group(1)}
    m = re.match(r"([A-Z][A-Z0-9_]*)\s*\((.*)", line)
    if m:
        return set() if m.group(1) in TEST_MACROS else set(IDENTIFIER.findall(m.group(2))) - KEYWORDS
    if words[0] == "typedef":
        names = IDENTIFIER.findall(line)
        return {names[-1]} if names else set()
    # A function or variable: the name just before the first bracket, brace, initialiser or semicolon.
    m = re.search(r"[(\[{=;]", line)
    head = line[: m.start()] if m else line
    if re.search(r"::\s*~?\s*[A-Za-z_]\w*\s*(<[^<>]*>)?\s*$", head) or "operator" in head:
        return set()
    names = [w for w in IDENTIFIER.findall(head) if w not in KEYWORDS]
    return {names[-1]} if names else set()


INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
DEFINE = re.compile(r"^\s*#\s*define\s+([A-Za-z_]\w*)", re.MULTILINE)
# Headers whose names only live in namespaces of their own and that define no macro another source could name.
NAMESPACED = re.compile(r"^(Qt\w*/|Q[A-Z]\w*$|gtest/|gmock/|nlohmann/)")


def outside(header):
    """Whether an angle-bracket header declares global names: every one but the C++ library's, Qt's and GoogleTest's."""
    if NAMESPACED.match(header):
        return False
    return "." in header or "/" in header


def header_info(path):
    """(quoted includes, outside headers, macros) of a project header."""
    try:
        raw = open(path, encoding="utf-8", errors="replace").read()
    except OSError:
        return [], set(), set()
    text = LITERALS.sub(lambda m: m.group(0) if m.group(0)[0] == '"' else " ", raw)
    quoted, angled = [], set()
    for kind, name in INCLUDE.findall(text):
        if kind == '"':
            quoted.append(name)
        elif outside(name):
            angled.add(name)
    macros = set(DEFINE.findall(text))
    guard = re.search(r"^\s*#\s*ifndef\s+(\w+)\s*\n\s*#\s*define\s+\1\b", text, re.MULTILINE)
    if guard:
        macros.discard(guard.group(1))
    return quoted, angled, macros


class Headers:
    """The project's headers by the ends of their paths, and what each brings in, all the way down."""

    def __init__(self, root):
        self.by_end = {}
        for folder, subfolders, files in os.walk(root):
            subfolders[:] = [d for d in subfolders if not d.startswith(".") and d not in ("build", "build-deps")
                             and not d.startswith("build-")]
            for name in files:
                if name.endswith((".h", ".hpp")):
                    path = os.path.join(folder, name)
                    self.by_end.setdefault(name, []).append(path)
        self.info = {}

    def resolve(self, including, name):
        near = os.path.normpath(os.path.join(os.path.dirname(including), name))
        if os.path.isfile(near):
            return [near]
        # Through the include folders: every header whose path ends so (all of them where several do).
        ending = "/" + name.lstrip("./")
        return [p for p in self.by_end.get(os.path.basename(name), []) if p.endswith(ending)]

    def closure(self, path, quoted):
        """(outside headers, macros) of the project headers a file includes, directly or not."""
        angled, macros, seen, todo = set(), set(), set(), [(path, q) for q in quoted]
        while todo:
            including, name = todo.pop()
            for header in self.resolve(including, name):
                if header in seen:
                    continue
                seen.add(header)
                if header not in self.info:
                    self.info[header] = header_info(header)
                more, outside_headers, defined = self.info[header]
                angled |= outside_headers
                macros |= defined
                todo.extend((header, q) for q in more)
        return angled, macros


def describe(path, headers):
    """(names declared at file scope, every identifier, using-directives, outside headers, macros of the project
    headers it sees, compiles apart)"""
    try:
        raw = open(path, encoding="utf-8", errors="replace").read()
    except OSError:
        return set(), set(), frozenset(), frozenset(), set(), True
    quoted, angled, _ = header_info(path)
    more, macros = headers.closure(path, quoted)
    text = strip(raw)
    lines = text.split("\n")
    names, directives = set(), set()
    last_include = max((k for k, l in enumerate(lines) if re.match(r"\s*#\s*include\b", l)), default=-1)
    apart = False
    for k, line in enumerate(lines):
        m = re.match(r"\s*#\s*(define|undef)\s+([A-Za-z_]\w*)", line)
        if m:
            names.add(m.group(2))
            if k < last_include:
                apart = True
            continue
        if not line or line[0] in " \t#}{)" or line.startswith("public") or line.startswith("private"):
            continue
        m = re.match(r"using\s+namespace\s+([\w:]+)\s*;", line)
        if m:
            if m.group(1) not in LITERAL_NAMESPACES:
                directives.add(m.group(1))
            continue
        following = lines[k + 1] if k + 1 < len(lines) else ""
        names |= declared(line.strip(), following.strip())
    return (names, set(IDENTIFIER.findall(text)), frozenset(directives), frozenset(angled | more), macros - names,
            apart)


def main():
    root, manifest, output = sys.argv[1], sys.argv[2], sys.argv[3]
    headers = Headers(root)


    targets = {}
    for line in open(manifest, encoding="utf-8"):
        target, largest, source = line.rstrip("\n").split("\t")
        targets.setdefault(target, (int(largest), []))[1].append(source)
    rows = []
    for target, (largest, sources) in targets.items():
        groups = []  # [names, identifiers, directives, outside headers, macros, members]
        for source in sources:
            names, identifiers, directives, angled, macros, apart = describe(source, headers)
            if apart:
                continue
            for group in groups:
                if (len(group[5]) < largest and group[2] == directives and group[3] == angled
                        and not (names & group[1]) and not (group[0] & identifiers)
                        and not ((macros - group[4]) & group[1]) and not ((group[4] - macros) & identifiers)):
                    group[0] |= names
                    group[1] |= identifiers
                    group[4] |= macros
                    group[5].append(source)
                    break
            else:
                groups.append([set(names), set(identifiers), directives, angled, set(macros), [source]])
        for index, group in enumerate(groups):
            if len(group[5]) > 1:
                rows.extend(f"{target}\t{source}\t{index}\n" for source in group[5])
    with open(output, "w", encoding="utf-8") as out:
        out.writelines(rows)


if __name__ == "__main__":
    main()
