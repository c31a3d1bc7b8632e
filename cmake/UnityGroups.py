#!/usr/bin/env python3
"""Shares a target's sources out into unity groups whose members cannot see each other's file-scope names.

A unity source includes several sources one after the other: what one declares at file scope (in an anonymous
namespace, static, a macro, a using-declaration) is visible to the ones after it, where it can clash or, worse,
quietly win an overload. Two sources go into the same group only where no name one declares at file scope appears
anywhere in the other, where no macro of a project header one of them sees is named in the other without it, and
where they bring in the same namespaces with using-directives, but for namespaces that only the project opens: one
of those that a source brings in puts the names the project's headers declare in it before the other sources, so
none of them may name one of those names without bringing the namespace in too. Headers from outside the project (counting those the
project's own headers bring in) declare global names and macros of their own, X11's Status, Bool or Cursor: sources
that do not include the same ones share a group only where each such header is a C header that the compiler reads
alone, and the source without it names none of the macros it defines (nor do the outside headers that source
includes), nor (other than as a member, after "." or "->") any name it declares, beyond what the standard headers
every source sees declare already. A source that defines
or undefines a macro before its last include, which can change what a header declares, compiles apart.

    UnityGroups.py <source folder> <manifest> <output> [<C++ compiler> [<standard header>...]]

Without a compiler, sources share a group only where they include the same outside headers and have the same
using-directives.

Each source joins the first group that takes it; one left alone then takes a member of a larger group with it into a
pair where the two fit and the rest of that group still does.

The manifest has one "<target>\t<largest group>\t<source>" line per candidate source; the output one
"<target>\t<source>\t<group>" line per source given a group (the others compile apart).
"""
import os
import re
import subprocess
import sys
from concurrent.futures import ProcessPoolExecutor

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


def top_names(lines, opening):
    """The names declared at the top of the namespace whose opening line this is (one that starts at column 0)."""
    names, depth, started = set(), 0, False
    for k in range(opening, len(lines)):
        line = lines[k]
        if started and depth == 1 and line and line[0] not in " \t#}{)":
            nested = re.match(r"(?:inline\s+)?namespace\s+([A-Za-z_]\w*)", line)
            names |= {nested.group(1)} if nested else declared(line.strip(), lines[k + 1].strip()
                                                               if k + 1 < len(lines) else "")
        depth += line.count("{") - line.count("}")
        if depth > 0:
            started = True
        elif started:
            break
    return names


def outer_names(lines):
    """The names a file declares at global scope or in an anonymous namespace (at column 0, as the format keeps them)."""
    names, depth, named = set(), 0, []  # named: the depths inside a named namespace's braces
    for k, line in enumerate(lines):
        if line and line[0] not in " \t#}{)" and not named and not re.match(r"(public|protected|private)\b", line):
            names |= declared(line.strip(), lines[k + 1].strip() if k + 1 < len(lines) else "")
        opened = re.match(r"(?:inline\s+)?namespace\s+[A-Za-z_][\w:]*\s*\{", line)
        for character in line:
            if character == "{":
                depth += 1
                if opened and not named or opened and named[-1] != depth:
                    named.append(depth)
                    opened = None
            elif character == "}":
                if named and named[-1] == depth:
                    named.pop()
                depth = max(0, depth - 1)
    return names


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
        self.words = {}
        self.resolved = {}  # (folder of the including file, name) -> headers
        self.namespaces = {}
        self.texts = {}

    def resolve(self, including, name):
        key = (os.path.dirname(including), name)
        if key not in self.resolved:
            near = os.path.normpath(os.path.join(key[0], name))
            if os.path.isfile(near):
                self.resolved[key] = [near]
            else:
                # Through the include folders: every header whose path ends so (all of them where several do).
                ending = "/" + name.lstrip("./")
                self.resolved[key] = [p for p in self.by_end.get(os.path.basename(name), []) if p.endswith(ending)]
        return self.resolved[key]

    def below(self, path, quoted):
        """The project headers a file includes, directly or not, each once."""
        seen, todo = set(), [(path, q) for q in quoted]
        while todo:
            including, name = todo.pop()
            for header in self.resolve(including, name):
                if header in seen:
                    continue
                seen.add(header)
                if header not in self.info:
                    self.info[header] = header_info(header)
                yield header
                todo.extend((header, q) for q in self.info[header][0])

    def namespace_names(self, namespace):
        """The names the project's headers declare at the top of a namespace of this name, None where none opens it."""
        if namespace not in self.namespaces:
            opening = re.compile(r"^namespace\s+" + re.escape(namespace) + r"\s*(?:\{|$)")
            found = None
            for path in (p for paths in self.by_end.values() for p in paths):
                if path not in self.texts:
                    try:
                        self.texts[path] = strip(open(path, encoding="utf-8", errors="replace").read()).split("\n")
                    except OSError:
                        self.texts[path] = []
                lines = self.texts[path]
                for k, line in enumerate(lines):
                    if opening.match(line):
                        found = (found or set()) | top_names(lines, k)
            self.namespaces[namespace] = found
        return self.namespaces[namespace]

    def closure(self, path, quoted):
        """(outside headers, macros) of the project headers a file includes, directly or not."""
        angled, macros = set(), set()
        for header in self.below(path, quoted):
            _, outside_headers, defined = self.info[header]
            angled |= outside_headers
            macros |= defined
        return angled, macros

    def identifiers(self, path, quoted):
        """(every identifier, those outside member access, the names declared at global scope or in an anonymous
        namespace) of the project headers a file includes, directly or not: a macro of an outside header another
        source of the group brings in would change the first two, and a file-scope name of another source would
        clash with the third or quietly win its overloads."""
        every, used, global_names = set(), set(), set()
        for header in self.below(path, quoted):
            if header not in self.words:
                try:
                    text = strip(open(header, encoding="utf-8", errors="replace").read())
                except OSError:
                    text = ""
                self.words[header] = (set(IDENTIFIER.findall(text)),
                                      set(IDENTIFIER.findall(MEMBER_ACCESS.sub(" ", text))),
                                      outer_names(text.split("\n")))
            every |= self.words[header][0]
            used |= self.words[header][1]
            global_names |= self.words[header][2]
        return every, used, global_names


MEMBER_ACCESS = re.compile(r"(?:\.|->)\s*(?:template\s+)?~?[A-Za-z_][A-Za-z0-9_]*")


# A namespace of the header's own: a C header's C++ part, which the C reading did not see.
OWN_NAMESPACE = re.compile(r"\bnamespace\s+(?!std\b|__gnu_cxx\b|__gnu_debug\b|__cxxabiv1\b)[A-Za-z_]\w*\s*\{")
POINTER_DECLARATOR = re.compile(r"\(\s*\*\s*([A-Za-z_]\w*)\s*\)")


class OutsideNames:
    """What each outside C header the compiler reads alone declares beyond the standard headers every source sees
    (macros, other names), and every name its text holds; None for the others."""

    def __init__(self, compiler, standard):
        self.compiler = compiler
        self.known = {}
        self.words = {}
        base = self.read(standard, "c++") if compiler else None
        self.base = base if base is not None else (set(), set())

    def read(self, headers, language, every=None, plain_c=False):
        """(macros, names) the headers declare, None where the compiler cannot read them (or, with plain_c, where
        they declare a namespace of their own)."""
        text = "".join(f"#include <{header}>\n" for header in headers)
        flags = ["-std=c++20"] if language == "c++" else []
        try:
            done = subprocess.run([self.compiler, "-x", language, *flags, "-E", "-dD", "-P", "-"], input=text,
                                  capture_output=True, text=True, timeout=60)
        except (OSError, subprocess.SubprocessError):
            return None
        if done.returncode != 0:
            return None
        macros, code = set(), []
        for line in done.stdout.split("\n"):
            m = re.match(r"\s*#\s*define\s+([A-Za-z_]\w*)", line)
            if m:
                macros.add(m.group(1))
            elif not line.lstrip().startswith("#"):
                code.append(line)
        # The names outside brackets, where a parameter's name never is, and outside the bodies of structures, whose
        # members are no global names; enumerators, names of function pointers and the names in extern blocks are.
        text = strip("\n".join(code))
        if plain_c and OWN_NAMESPACE.search(text):
            return None
        if every is not None:
            every.update(IDENTIFIER.findall(text))
        names, depth, braces, statement = set(POINTER_DECLARATOR.findall(text)), 0, [], []
        for token in re.finditer(r"[A-Za-z_]\w*|[(){};]", text):
            word = token.group(0)
            if word == "(":
                depth += 1
            elif word == ")":
                depth = max(0, depth - 1)
            elif word == "{":
                braces.append("enum" if "enum" in statement else
                              "open" if "extern" in statement and not {"struct", "union", "class"} & set(statement)
                              else "body")
                statement = []
            elif word == "}":
                if braces:
                    braces.pop()
                statement = []
            elif word == ";":
                statement = []
            else:
                statement.append(word)
                if depth == 0 and all(kind != "body" for kind in braces):
                    names.add(word)
        return macros, names

    def learn(self, headers):
        todo = [h for h in headers if h not in self.known]
        if not self.compiler or not todo:
            for header in todo:
                self.known[header] = self.words[header] = None
            return

        # In processes: reading what the compiler wrote is Python's own work, which threads would take in turn.
        with ProcessPoolExecutor(max_workers=min(len(todo), os.cpu_count() or 1)) as pool:
            for header, (names, every) in zip(todo, pool.map(self.one, todo)):
                self.known[header], self.words[header] = names, every

    def one(self, header):
        """(what the header declares, every name it holds) where it is a C header, else (None, None)."""
        # A header that is no C header is neither read again in C++ (a long read, for C++ libraries' headers) nor
        # shared: its words stay unknown.
        if self.read([header], "c") is None:
            return None, None
        every = set()
        read = self.read([header], "c++", every, plain_c=True)
        if read is None:
            return None, None
        macros, names = read
        return (macros - self.base[0], names - self.base[0] - self.base[1] - KEYWORDS), every

    def hidden(self, headers, identifiers, used, outside):
        """Whether a source of these identifiers (these outside member access) and these outside headers may be blind
        to the headers: their macros would also change the outside headers read after them."""
        for header in headers:
            names = self.known.get(header)
            if names is None or (names[0] & identifiers) or (names[1] & used):
                return False
            for other in outside:
                if self.words.get(other) is None or (names[0] & self.words[other]):
                    return False
        return True


ALIAS = re.compile(r"(?:using|namespace)\s+([A-Za-z_]\w*)\s*=\s*([^;]+);\s*$")
# A using-declaration of a name of a namespace ("using ::testing::ElementsAre;"), which C++ lets be declared again.
USING_DECLARATION = re.compile(r"using\s+(?:::\s*)?((?:[A-Za-z_]\w*\s*::\s*)+([A-Za-z_]\w*))\s*;\s*$")


def describe(path, headers):
    """(names declared at file scope, every identifier, using-directives, outside headers, macros of the project
    headers it sees, compiles apart, aliases, identifiers outside member access, and both with those of its project
    headers)

    The aliases are the file-scope names declared only as one alias of a type or namespace ("using json =
    nlohmann::json;", "namespace fs = std::filesystem;") or one using-declaration ("using testing::ElementsAre;"),
    with what they alias: two sources that alias a name alike may share a group, as C++ lets an alias be declared
    again for the same type or namespace, and a using-declaration again at namespace scope."""
    try:
        raw = open(path, encoding="utf-8", errors="replace").read()
    except OSError:
        return set(), set(), frozenset(), frozenset(), set(), True, {}, set(), (set(), set(), set()), {}
    quoted, angled, _ = header_info(path)
    more, macros = headers.closure(path, quoted)
    # The JSON codec's templates, seen by a source that instantiates codecs explicitly, are instantiated again by
    # the compiler in a source that only declares them (to inline them) and fail there for want of that source's
    # record descriptions: the two kinds never share a group.
    sees_codec = any(os.path.basename(h) == "JsonCodec.h" for h in headers.below(path, quoted))
    text = strip(raw)
    lines = text.split("\n")
    names, directives = set(), {"<the JSON codec's templates>"} if sees_codec else set()
    last_include = max((k for k, l in enumerate(lines) if re.match(r"\s*#\s*include\b", l)), default=-1)
    apart = False
    aliases, plain, imports = {}, set(), {}
    for k, line in enumerate(lines):
        m = re.match(r"\s*#\s*(define|undef)\s+([A-Za-z_]\w*)", line)
        if m:
            names.add(m.group(2))
            if k < last_include:
                apart = True
            continue
        if not line or line[0] in " \t#}{)" or re.match(r"(public|protected|private)\b", line):
            continue
        m = re.match(r"using\s+namespace\s+([\w:]+)\s*;", line)
        if m:
            namespace = m.group(1)
            own = re.search(r"^namespace\s+" + re.escape(namespace) + r"\s*(?:\{|$)", text, re.MULTILINE)
            shared = headers.namespace_names(namespace) if "::" not in namespace else None
            if "::" not in namespace and (own or shared is not None):
                imports[namespace] = frozenset(shared or ())
            elif namespace not in LITERAL_NAMESPACES:
                directives.add(namespace)
            continue
        following = lines[k + 1] if k + 1 < len(lines) else ""
        found = declared(line.strip(), following.strip())
        m = ALIAS.match(line.strip())
        alias = (m.group(1), re.sub(r"\s+", "", m.group(2))) if m else None
        m = USING_DECLARATION.match(line.strip())
        if m:
            alias = (m.group(2), "using " + re.sub(r"\s+", "", m.group(1)))
        if alias and found == {alias[0]} and aliases.get(alias[0], alias[1]) == alias[1]:
            aliases[alias[0]] = alias[1]
        else:
            plain |= found
        names |= found
    aliases = {name: aliased for name, aliased in aliases.items() if name not in plain}
    return (names, set(IDENTIFIER.findall(text)), frozenset(directives), frozenset(angled | more), macros - names,
            apart, aliases, set(IDENTIFIER.findall(MEMBER_ACCESS.sub(" ", text))), headers.identifiers(path, quoted),
            imports)


class Group:
    """What the sources of a group declare, name, bring in and alias, all together."""

    def __init__(self, source, description):
        names, identifiers, directives, angled, macros, _, aliases, used, seen, imports = description
        self.names, self.identifiers, self.directives = set(names), set(identifiers), directives
        self.angled, self.macros, self.sources, self.aliases = angled, set(macros), [source], dict(aliases)
        self.seen_every, self.seen_used, self.seen_names = identifiers | seen[0], used | seen[1], set(seen[2])
        self.imports, self.members = dict(imports), [description]

    def fits(self, description, largest, outside_names):
        names, identifiers, directives, angled, macros, _, aliases, used, seen, imports = description
        seen_every, seen_used = identifiers | seen[0], used | seen[1]
        # A project namespace one source brings in with a using-directive puts its names before the others: none of
        # them may name one that does not bring it in too.
        if any(shared & member[1] for namespace, shared in imports.items() for member in self.members
               if namespace not in member[9]):
            return False
        if any(shared & identifiers for namespace, shared in self.imports.items() if namespace not in imports):
            return False
        # A name every source that declares it aliases alike is no clash (a source that used the name without
        # aliasing it would have clashed with the first that did).
        clash = {name for name in (names & self.identifiers) | (self.names & identifiers)
                 if name not in aliases or self.aliases.get(name) != aliases[name]}
        # A file-scope name of one against a global one of the other's project headers.
        clash |= (names & self.seen_names) | (self.names & seen[2])
        return (len(self.sources) < largest and self.directives == directives and not clash
                and not ((macros - self.macros) & self.identifiers) and not ((self.macros - macros) & identifiers)
                and outside_names.hidden(self.angled - angled, seen_every, seen_used, angled)
                and outside_names.hidden(angled - self.angled, self.seen_every, self.seen_used, self.angled))

    def join(self, source, description):
        names, identifiers, _, angled, macros, _, aliases, used, seen, imports = description
        self.imports.update(imports)
        self.members.append(description)
        # A name the group declares otherwise than as this alias is no longer an alias of the group's.
        for name in names & self.names:
            if name not in aliases or self.aliases.get(name) != aliases[name]:
                self.aliases.pop(name, None)
        for name, aliased in aliases.items():
            if name not in self.names:
                self.aliases[name] = aliased
        self.names |= names
        self.identifiers |= identifiers
        self.angled = self.angled | angled
        self.macros |= macros
        self.sources.append(source)
        self.seen_every |= identifiers | seen[0]
        self.seen_used |= used | seen[1]
        self.seen_names |= seen[2]


def gather(members, largest, outside_names):
    """The members in groups, each joining the first that takes it."""
    groups = []
    for source, description in members:
        for group in groups:
            if group.fits(description, largest, outside_names):
                group.join(source, description)
                break
        else:
            groups.append(Group(source, description))
    return groups


def share(described, largest, outside_names):
    """A target's (source, description) pairs shared out into groups, in the order of the sources.

    A source joins the first group that takes it. One left alone then takes with it, into a pair, a member of a group
    of three or more that fits it, where the others of that group still make one group without it."""
    members = dict((source, description) for source, description in described if not description[5])
    groups = gather(members.items(), largest, outside_names)
    for k, alone in enumerate(groups):
        if len(alone.sources) != 1:
            continue
        source = alone.sources[0]
        for j, group in enumerate(groups):
            if len(groups[k].sources) > 1:
                break
            for taken in group.sources if len(group.sources) > 2 else []:
                if not Group(taken, members[taken]).fits(members[source], largest, outside_names):
                    continue
                rest = gather([(s, members[s]) for s in group.sources if s != taken], largest, outside_names)
                if len(rest) == 1:
                    groups[j] = rest[0]
                    groups[k] = Group(taken, members[taken])
                    groups[k].join(source, members[source])
                    break
    return groups


_reader = None


def _start_reader(root):
    global _reader
    _reader = Headers(root)


def _describe(source):
    return describe(source, _reader)


def outside_namespaces(compiler):
    """The names of the namespaces that the headers in the compiler's search folders open, None without a compiler."""
    if not compiler:
        return None
    try:
        done = subprocess.run([compiler, "-x", "c++", "-E", "-v", "-"], input="", capture_output=True, text=True,
                              timeout=60)
        folders = re.findall(r"^ (/\S+)$", done.stderr.split("search starts here:")[-1].split("End of search")[0],
                             re.MULTILINE)
        found = subprocess.run(["grep", "-rhoE", r"\bnamespace\s+[A-Za-z_][A-Za-z0-9_]*", *folders],
                               capture_output=True, text=True, timeout=300)
    except (OSError, subprocess.SubprocessError):
        return None
    if not folders or found.returncode not in (0, 1):
        return None
    return {line.split()[-1] for line in found.stdout.splitlines() if line.split()}


def main():
    root, manifest, output = sys.argv[1], sys.argv[2], sys.argv[3]
    headers = Headers(root)
    outside_names = OutsideNames(sys.argv[4] if len(sys.argv) > 4 else None, sys.argv[5:])


    targets = {}
    for line in open(manifest, encoding="utf-8"):
        target, largest, source = line.rstrip("\n").split("\t")
        targets.setdefault(target, (int(largest), []))[1].append(source)
    # Each source read in a process of its own group (the reading is Python's own work, which threads would take in
    # turn); each process learns the project's headers once.
    every = sorted({source for _, sources in targets.values() for source in sources})
    with ProcessPoolExecutor(max_workers=os.cpu_count() or 1, initializer=_start_reader, initargs=(root,)) as pool:
        read = dict(zip(every, pool.map(_describe, every, chunksize=max(1, len(every) // (8 * (os.cpu_count() or 1))))))
    # A using-directive of a namespace that an outside header may also open brings in names this reading cannot
    # list: such sources share a group only with others that have the same directives.
    opened = outside_namespaces(outside_names.compiler)
    for source, description in read.items():
        for namespace in [n for n in description[9] if opened is None or n in opened]:
            del description[9][namespace]
            read[source] = description = description[:2] + (description[2] | {namespace},) + description[3:]
    described = {target: [(source, read[source]) for source in sources] for target, (_, sources) in targets.items()}
    # Every outside header read at once, on every processor.
    outside_names.learn(sorted({h for each in described.values() for _, d in each for h in d[3]}))
    rows = []
    for target, (largest, _) in targets.items():
        for index, group in enumerate(share(described[target], largest, outside_names)):
            if len(group.sources) > 1:
                rows.extend(f"{target}\t{source}\t{index}\n" for source in group.sources)
    with open(output, "w", encoding="utf-8") as out:
        out.writelines(rows)


if __name__ == "__main__":
    main()
