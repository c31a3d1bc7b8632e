#!/usr/bin/env python3
"""packaging/manual.py, the one source of each command's manual page and --help text: what reaches the terminal
exactly as written, what troff would take for its own (a leading dot, a backslash, a hyphen read as a hyphen
rather than the minus of an option), sources it refuses, and pages that man(1) renders without a warning."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "packaging", "manual.py")
SOURCES = os.path.join(HERE, "..", "..", "packaging", "man")

SOURCE = """NOM
outil-essai - essaie les pièges de troff

SYNOPSIS
[-x] lire CLÉ [VALEUR...]
-h|--help

AIDE
Statut : 0 fait, 1 rien.
.commence par un point, 'et une apostrophe
    retrait gardé tel quel \\ barre

DESCRIPTION
Un paragraphe
sur deux lignes.

    exemple --avec des-tirets \\n

OPTIONS
-x
    Premier sens.

    Second paragraphe du même sens.

CODE DE RETOUR
0
    Fait.

VOIR AUSSI
outil(1)
"""


def generate(source, directory):
    path = os.path.join(directory, "outil.manual")
    with open(path, "w", encoding="utf-8") as f:
        f.write(source)
    page = os.path.join(directory, "outil.1")
    usage = os.path.join(directory, "outil-usage.h")
    result = subprocess.run([sys.executable, SCRIPT, path, "--page", page, "--usage", usage, "--version", "9.8.7",
                             "--date", "2026-01-02"], capture_output=True, text=True)
    if result.returncode != 0:
        return result, None, None
    with open(page, encoding="utf-8") as f:
        page_text = f.read()
    with open(usage, encoding="utf-8") as f:
        usage_text = f.read()
    return result, page_text, usage_text


def usage_of(header):
    """The text of the header's literal, as the compiler would make it."""
    body = header[header.index("=") + 1:header.rindex(";")]
    text = ""
    for line in body.strip().splitlines():
        literal = line.strip()
        assert literal.startswith('"') and literal.endswith('"'), literal
        text += literal[1:-1].encode("utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")
    return text


def man_warnings(page):
    """What man(1) says while it renders the page, as lintian runs it; None without man."""
    if shutil.which("man") is None:
        return None
    env = dict(os.environ, LC_ALL="C.UTF-8", MANROFFSEQ="", MANWIDTH="80")
    result = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", page], capture_output=True, text=True,
                            env=env)
    return result.returncode, result.stderr, result.stdout


class Manual(unittest.TestCase):
    def test_the_usage_is_the_synopsis_then_the_help_as_written(self):
        with tempfile.TemporaryDirectory() as directory:
            result, _, header = generate(SOURCE, directory)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("kOutilEssaiUsage", header)
            self.assertEqual(usage_of(header),
                             "usage : outil-essai [-x] lire CLÉ [VALEUR...]\n"
                             "        outil-essai -h|--help\n"
                             "Statut : 0 fait, 1 rien.\n"
                             ".commence par un point, 'et une apostrophe\n"
                             "    retrait gardé tel quel \\ barre\n")

    def test_troff_takes_nothing_of_the_text_for_its_own(self):
        with tempfile.TemporaryDirectory() as directory:
            _, page, _ = generate(SOURCE, directory)
            lines = page.splitlines()
            cases = [
                ("a leading dot is no request", "\\&.commence par un point, 'et une apostrophe"),
                ("a backslash prints", "retrait gardé tel quel \\e barre"),
                ("hyphens stay hyphen-minus", "exemple \\-\\-avec des\\-tirets \\en"),
                ("the title carries the version and date", '.TH OUTIL\\-ESSAI 1 "2026-01-02" "Orvanel 9.8.7" '
                                                           '"Commandes d’Orvanel"'),
                ("words to type in bold, values in italics",
                 "\\fBoutil\\-essai\\fR [\\fB\\-x\\fR] \\fBlire\\fR \\fICLÉ\\fR [\\fIVALEUR\\fR...]"),
                ("an option's term in bold", "\\fB\\-x\\fR"),
            ]
            for label, line in cases:
                with self.subTest(label):
                    self.assertIn(line, lines)
            # A line that begins with a control character is one of the page's own requests, never text.
            requests = {".nh", ".ad l", ".nf", ".fi", ".PP", ".TP", ".IP", ".RS 4", ".RE"}
            for line in lines:
                if line.startswith((".", "'")):
                    self.assertTrue(line in requests or line.startswith(('.\\" ', ".TH ", ".SH ")), line)
            # The option's two paragraphs, the second under its term too.
            term = lines.index("\\fB\\-x\\fR")
            self.assertEqual(lines[term + 1:term + 4], ["Premier sens.", ".IP", "Second paragraphe du même sens."])

    def test_man_renders_the_pages_without_a_warning(self):
        with tempfile.TemporaryDirectory() as directory:
            generate(SOURCE, directory)
            pages = [os.path.join(directory, "outil.1")]
            for name in sorted(os.listdir(SOURCES)):
                program = name[: -len(".manual")]
                page = os.path.join(directory, program + ".1")
                result = subprocess.run([sys.executable, SCRIPT, os.path.join(SOURCES, name), "--page", page,
                                         "--usage", os.path.join(directory, program + ".h"), "--version", "1",
                                         "--date", "2026-01-02"], capture_output=True, text=True)
                self.assertEqual(result.returncode, 0, result.stderr)
                pages.append(page)
            self.assertEqual(len(pages), 4, "the three programs' sources and the fixture")
            for page in pages:
                with self.subTest(os.path.basename(page)):
                    said = man_warnings(page)
                    if said is None:
                        if os.environ.get("CI"):
                            self.fail("man is missing: run scripts/setup.sh")
                        self.skipTest("man is missing")
                    status, warnings, text = said
                    self.assertEqual(status, 0, warnings)
                    self.assertEqual(warnings, "")
                    self.assertIn("SYNOPSIS", text)
                    self.assertNotIn("\\", text.replace("\\ barre", "").replace("\\n", ""),
                                     "no escape left unread")

    def test_sources_it_refuses(self):
        cases = [
            ("no help", SOURCE.replace("AIDE\n", "AUTRE\n"), "no AIDE section"),
            ("no synopsis", SOURCE.replace("SYNOPSIS\n", "FORMES\n"), "no SYNOPSIS section"),
            ("a heading twice", SOURCE + "\nOPTIONS\n-y\n", "a heading given twice"),
            ("a tab", SOURCE.replace("    Fait.", "\tFait."), "a tab"),
            ("a trailing blank", SOURCE.replace("Fait.", "Fait. "), "trailing blanks"),
            ("text before the name", "préambule\n" + SOURCE, "text before the first heading"),
            ("a name without its summary", SOURCE.replace("outil-essai - essaie", "outil-essai essaie"), "NOM"),
            ("a description before its item", SOURCE.replace("0\n    Fait.", "    Fait."), "before any item"),
        ]
        for label, source, said in cases:
            with self.subTest(label), tempfile.TemporaryDirectory() as directory:
                result, page, _ = generate(source, directory)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(said, result.stderr)
                self.assertIsNone(page)
                self.assertFalse(os.path.exists(os.path.join(directory, "outil-usage.h")))


if __name__ == "__main__":
    unittest.main()
