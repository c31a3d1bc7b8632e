#!/usr/bin/env python3
"""One source per command-line program, two outputs: its manual page (troff, man(7) macros) and its --help text
(a C++ header). The source is plain text in sections, each opened by a heading line in capitals:

    NOM           one line, "<program> - <what it does>"
    SYNOPSIS      one usage form a line, without the program's name
    AIDE          the --help text after the usage, printed as written; in the manual, the first paragraphs of
                  the description (a blank line ends a paragraph, an indented line keeps its own line)
    DESCRIPTION, OPTIONS, CODE DE RETOUR, ENVIRONNEMENT, FICHIERS, VOIR AUSSI ... (any other heading)
                  the manual alone: paragraphs; a line indented by four spaces is shown as written; in a list
                  section (OPTIONS, CODE DE RETOUR, ENVIRONNEMENT, FICHIERS) a line at the margin names an item
                  and the indented lines under it describe it

    manual.py SOURCE --page OUT.1 --usage OUT.h --version V --date YYYY-MM-DD
"""

import argparse
import re
import sys

LIST_SECTIONS = {"OPTIONS", "CODE DE RETOUR", "ENVIRONNEMENT", "FICHIERS"}
HEADING = re.compile(r"^[A-ZÀ-Ý][A-ZÀ-Ý ’']*$")


class SourceError(Exception):
    pass


def read_sections(text):
    sections = []  # (heading, [lines])
    for number, line in enumerate(text.splitlines(), 1):
        if line != line.rstrip():
            raise SourceError(f"line {number}: trailing blanks")
        if "\t" in line:
            raise SourceError(f"line {number}: a tab (indent with spaces)")
        if HEADING.match(line):
            sections.append((line, []))
        elif not sections:
            if line:
                raise SourceError(f"line {number}: text before the first heading")
        else:
            sections[-1][1].append(line)
    names = [name for name, _ in sections]
    for required in ("NOM", "SYNOPSIS", "AIDE"):
        if required not in names:
            raise SourceError(f"no {required} section")
    if len(set(names)) != len(names):
        raise SourceError("a heading given twice")
    return [(name, strip_blank_ends(lines)) for name, lines in sections]


def strip_blank_ends(lines):
    while lines and not lines[0]:
        lines = lines[1:]
    while lines and not lines[-1]:
        lines = lines[:-1]
    return lines


def escape(text, line_start=True):
    """Text as troff prints it: backslashes and hyphens escaped (a hyphen stays a hyphen-minus that can be
    copied into a terminal), a control character at the start of a line defused."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    if line_start and text.startswith((".", "'")):
        text = "\\&" + text
    return text


def usage_form(line):
    """A usage form: words to type in bold, the words standing for a value (in capitals) in italics, brackets,
    bars and ellipses as written."""
    out = []
    for token in re.split(r"([\[\]| ]|\.\.\.)", line):
        if not token or token in "[]| " or token == "...":
            out.append(escape(token, line_start=False))
        elif token.upper() == token and any(c.isalpha() for c in token):
            out.append("\\fI" + escape(token, line_start=False) + "\\fR")
        else:
            out.append("\\fB" + escape(token, line_start=False) + "\\fR")
    return "".join(out)


def paragraphs(lines):
    """Blocks of a section: ("text", [lines]) joined into one paragraph, ("verbatim", [lines]) shown as written."""
    blocks = []
    for line in lines:
        if not line:
            blocks.append(None)
            continue
        kind = "verbatim" if line.startswith("    ") else "text"
        if blocks and blocks[-1] is not None and blocks[-1][0] == kind:
            blocks[-1][1].append(line[4:] if kind == "verbatim" else line)
        else:
            blocks.append((kind, [line[4:] if kind == "verbatim" else line]))
    return [block for block in blocks if block is not None]


def render_blocks(lines, out):
    for kind, block in paragraphs(lines):
        if kind == "text":
            out.append(".PP")
            out.extend(escape(line) for line in block)
        else:
            out.append(".PP")
            out.append(".RS 4")
            out.append(".nf")
            out.extend(escape(line) for line in block)
            out.append(".fi")
            out.append(".RE")


def render_list(lines, out, section):
    items = []  # (term, [description lines])
    for line in lines:
        if line.startswith("    "):
            if not items:
                raise SourceError(f"{section}: a description before any item")
            items[-1][1].append(line[4:])
        elif line:
            items.append((line, []))
        elif items:
            items[-1][1].append("")
    for term, description in items:
        out.append(".TP")
        out.append("\\fB" + escape(term) + "\\fR")
        description = strip_blank_ends(description)
        first = True
        for kind, block in paragraphs(description):
            if not first:
                out.append(".IP")
            first = False
            if kind == "text":
                out.extend(escape(line) for line in block)
            else:
                out.append(".nf")
                out.extend(escape(line) for line in block)
                out.append(".fi")


def manual_page(sections, version, date):
    named = dict(sections)
    name_line = named["NOM"]
    if len(name_line) != 1 or " - " not in name_line[0]:
        raise SourceError('NOM: one line, "<program> - <what it does>"')
    program, summary = name_line[0].split(" - ", 1)
    out = [
        '.\\" -*- coding: UTF-8 -*-',
        f'.TH {escape(program.upper())} 1 "{date}" "Orvanel {version}" "Commandes d’Orvanel"',
        ".nh",  # identifiers and paths are never cut at the end of a line,
        ".ad l",  # nor spread to the right margin
        ".SH NOM",
        f"{escape(program)} \\- {escape(summary)}",
        ".SH SYNOPSIS",
        ".nf",
    ]
    out.extend(f"\\fB{escape(program)}\\fR {usage_form(form)}".rstrip() for form in named["SYNOPSIS"])
    out.append(".fi")
    out.append(".SH DESCRIPTION")
    render_blocks(named["AIDE"], out)
    if "DESCRIPTION" in named:
        render_blocks(named["DESCRIPTION"], out)
    for section, lines in sections:
        if section in ("NOM", "SYNOPSIS", "AIDE", "DESCRIPTION"):
            continue
        out.append(".SH " + escape(section))
        if section in LIST_SECTIONS:
            render_list(lines, out, section)
        else:
            render_blocks(lines, out)
    return program, "\n".join(out) + "\n"


def usage_text(sections, program):
    named = dict(sections)
    forms = named["SYNOPSIS"]
    lead = "usage : "
    lines = [lead + program + " " + forms[0]]
    lines += [" " * len(lead) + program + " " + form for form in forms[1:]]
    lines += named["AIDE"]
    return "".join(line.rstrip() + "\n" if line else "\n" for line in lines)


def cxx_literal(text):
    out = ['"']
    for ch in text:
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append('\\n"\n    "')
        else:
            out.append(ch)
    out.append('"')
    literal = "".join(out)
    return literal[: -len('\n    ""')] if literal.endswith('\n    ""') else literal


def usage_header(program, text):
    variable = "k" + "".join(part.capitalize() for part in re.split(r"[^A-Za-z0-9]+", program) if part) + "Usage"
    return (
        "// Generated by packaging/manual.py from packaging/man/" + program + ".manual: edit that file.\n"
        "#pragma once\n\n"
        f"inline constexpr char {variable}[] =\n    {cxx_literal(text)};\n"
    )


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as existing:
            if existing.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("--page", required=True)
    parser.add_argument("--usage", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--date", required=True)
    args = parser.parse_args()
    with open(args.source, encoding="utf-8") as source:
        text = source.read()
    try:
        sections = read_sections(text)
        program, page = manual_page(sections, args.version, args.date)
    except SourceError as error:
        sys.exit(f"{args.source}: {error}")
    write_if_changed(args.page, page)
    write_if_changed(args.usage, usage_header(program, usage_text(sections, program)))


if __name__ == "__main__":
    main()
