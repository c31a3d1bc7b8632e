#!/usr/bin/env python3
"""The install rules, run as a package build runs them: cmake --install of this build into a throw-away DESTDIR.
The files are exactly those the rules promise, with the modes a package needs; the desktop's, AppStream's,
polkit's, systemd's and man's own checkers accept them; and what one file names in another (the programs, the
icon, the desktop entry, the agent) is there.

    InstallTest.py BUILD_FOLDER PREFIX VERSION
"""
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

BUILD, PREFIX, VERSION = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)

PROGRAMS = ["Orvanel", "OrvanelAgent", "orvanel-agentctl", "orvanel-defaults", "orvanel-startup-admin",
            "orvanel-document-reader"]
COMMANDS = ["orvanel-agentctl", "orvanel-defaults", "orvanel-startup-admin"]
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]
APP_ID = "com.orvanel.app"


def promised():
    """Every file the install rules promise, relative to the prefix, with its mode."""
    files = {f"bin/{name}": 0o755 for name in PROGRAMS}
    files["lib/systemd/user/orvanel-agent.service"] = 0o644
    files[f"share/applications/{APP_ID}.desktop"] = 0o644
    files[f"share/metainfo/{APP_ID}.metainfo.xml"] = 0o644
    files[f"share/polkit-1/actions/{APP_ID}.startup-admin.policy"] = 0o644
    files[f"share/icons/hicolor/scalable/apps/{APP_ID}.svg"] = 0o644
    for side in ICON_SIZES:
        files[f"share/icons/hicolor/{side}x{side}/apps/{APP_ID}.png"] = 0o644
    for command in COMMANDS:
        files[f"share/man/man1/{command}.1.gz"] = 0o644
    files["share/doc/orvanel/copyright"] = 0o644
    files["share/doc/orvanel/changelog.gz"] = 0o644
    return files


def tool(name):
    path = shutil.which(name)
    if path is None and os.environ.get("CI"):
        raise AssertionError(f"{name} is missing: run scripts/setup.sh")
    return path


def desktop_keys(text):
    keys = {}
    group = None
    for line in text.splitlines():
        if line.startswith("["):
            group = line
        elif "=" in line and group == "[Desktop Entry]":
            key, value = line.split("=", 1)
            keys[key] = value
    return keys


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", head[16:24])


class Install(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.root = os.path.join(cls.scratch.name, "root")
        env = dict(os.environ, DESTDIR=cls.root)
        cls.result = subprocess.run(["cmake", "--install", BUILD], capture_output=True, text=True, env=env)
        cls.prefix = cls.root + PREFIX

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def setUp(self):
        self.assertEqual(self.result.returncode, 0, self.result.stdout + self.result.stderr)

    def installed(self, relative):
        return os.path.join(self.prefix, relative)

    def read(self, relative):
        with open(self.installed(relative), encoding="utf-8") as f:
            return f.read()

    def test_the_files_are_those_promised_with_their_modes(self):
        found = {}
        for folder, _, names in os.walk(self.root):
            for name in names:
                path = os.path.join(folder, name)
                self.assertTrue(path.startswith(self.prefix + "/"), path)
                found[os.path.relpath(path, self.prefix)] = os.lstat(path).st_mode & 0o7777
        self.assertEqual(sorted(found), sorted(promised()))
        for relative, mode in promised().items():
            with self.subTest(relative):
                self.assertEqual(oct(found[relative]), oct(mode))
        for folder, folders, _ in os.walk(self.root):
            for name in folders:
                self.assertEqual(oct(os.lstat(os.path.join(folder, name)).st_mode & 0o7777), oct(0o755))

    def test_the_desktop_entry_passes_its_validator_and_names_what_is_installed(self):
        validator = tool("desktop-file-validate")
        if validator is None:
            self.skipTest("desktop-file-validate missing")
        entry = self.installed(f"share/applications/{APP_ID}.desktop")
        checked = subprocess.run([validator, entry], capture_output=True, text=True)
        self.assertEqual((checked.returncode, checked.stdout + checked.stderr), (0, ""))
        keys = desktop_keys(self.read(f"share/applications/{APP_ID}.desktop"))
        application = os.path.join(PREFIX, "bin", "Orvanel")
        self.assertEqual(keys["Exec"], application)
        self.assertEqual(keys["TryExec"], application)
        self.assertEqual(keys["Icon"], APP_ID)
        # The window's class: the application's name, which the program sets (app/main.cpp) and its display test
        # reads from the window.
        self.assertEqual(keys["StartupWMClass"], "Orvanel")
        self.assertEqual(keys["Name[fr]"], "Orvanel")
        self.assertTrue(keys["Comment[fr]"])
        self.assertIn("System;", keys["Categories"])

    def test_the_appstream_file_passes_its_validator_offline(self):
        validator = tool("appstreamcli")
        if validator is None:
            self.skipTest("appstreamcli missing")
        metainfo = self.installed(f"share/metainfo/{APP_ID}.metainfo.xml")
        for command in (["validate", "--no-net", "--explain", metainfo],
                        ["validate-tree", "--no-net", "--explain", self.root]):
            with self.subTest(command[0]):
                checked = subprocess.run([validator] + command, capture_output=True, text=True)
                self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
                self.assertNotRegex(checked.stdout, r"(?m)^[EW]:")
        component = ElementTree.parse(metainfo).getroot()
        self.assertEqual(component.findtext("id"), APP_ID)
        self.assertEqual(component.find("launchable").text, f"{APP_ID}.desktop")
        self.assertEqual(component.find("releases/release").get("version"), VERSION)
        self.assertIsNotNone(component.find("content_rating"))
        screenshots = component.findall("screenshots/screenshot/image")
        self.assertGreaterEqual(len(screenshots), 1)
        for image in screenshots:
            # What the screenshot script writes: <page>-<light|dark>.png.
            self.assertRegex(image.text, r"^https://.+/[a-z-]+-(light|dark)\.png$")
        self.assertEqual(sorted(b.text for b in component.findall("provides/binary")), sorted(PROGRAMS[:1] + COMMANDS))

    def test_the_polkit_action_is_valid_and_runs_the_installed_program(self):
        dtd = "/usr/share/polkit-1/policyconfig-1.dtd"
        lint = tool("xmllint")
        if lint is None or not os.path.exists(dtd):
            if os.environ.get("CI"):
                self.fail("xmllint or polkit's DTD missing: run scripts/setup.sh")
            self.skipTest("xmllint or polkit's DTD missing")
        policy = self.installed(f"share/polkit-1/actions/{APP_ID}.startup-admin.policy")
        checked = subprocess.run([lint, "--noout", "--dtdvalid", dtd, policy], capture_output=True, text=True)
        self.assertEqual((checked.returncode, checked.stderr), (0, ""))
        action = ElementTree.parse(policy).getroot().find("action")
        annotations = {a.get("key"): a.text for a in action.findall("annotate")}
        self.assertEqual(annotations["org.freedesktop.policykit.exec.path"],
                         os.path.join(PREFIX, "bin", "orvanel-startup-admin"))
        message = action.findtext("message")
        self.assertIn("administrateur", message)
        self.assertIn("’", message, "French, with its apostrophe")
        # One password for each change: never kept.
        self.assertEqual({d.tag: d.text for d in action.find("defaults")},
                         {"allow_any": "auth_admin", "allow_inactive": "auth_admin", "allow_active": "auth_admin"})

    def test_the_user_unit_starts_the_installed_agent_and_passes_systemd(self):
        unit = self.read("lib/systemd/user/orvanel-agent.service")
        agent = os.path.join(PREFIX, "bin", "OrvanelAgent")
        self.assertIn(f"\nExecStart={agent}\n", unit)
        self.assertIn("\n[Install]\nWantedBy=default.target\n", unit)
        analyze = tool("systemd-analyze")
        if analyze is None:
            self.skipTest("systemd-analyze missing")
        # systemd checks the program is there: the copy names the one in DESTDIR.
        copy = os.path.join(self.scratch.name, "orvanel-agent.service")
        with open(copy, "w", encoding="utf-8") as f:
            f.write(unit.replace(f"ExecStart={agent}", f"ExecStart={self.root}{agent}"))
        runtime = tempfile.mkdtemp(dir=self.scratch.name)
        os.chmod(runtime, 0o700)
        checked = subprocess.run([analyze, "--user", "verify", copy], capture_output=True, text=True,
                                 env=dict(os.environ, XDG_RUNTIME_DIR=runtime))
        self.assertEqual((checked.returncode, checked.stdout + checked.stderr), (0, ""))

    def test_the_icons_are_of_their_folders_sizes(self):
        for side in ICON_SIZES:
            with self.subTest(side):
                self.assertEqual(png_size(self.installed(f"share/icons/hicolor/{side}x{side}/apps/{APP_ID}.png")),
                                 (side, side))
        svg = ElementTree.parse(self.installed(f"share/icons/hicolor/scalable/apps/{APP_ID}.svg")).getroot()
        self.assertEqual(svg.tag, "{http://www.w3.org/2000/svg}svg")
        self.assertEqual(svg.get("viewBox"), "0 0 100 100")

    def test_the_manual_pages_render_without_a_warning(self):
        man = tool("man")
        if man is None:
            self.skipTest("man missing")
        for command in COMMANDS:
            with self.subTest(command):
                page = self.installed(f"share/man/man1/{command}.1.gz")
                with gzip.open(page, "rt", encoding="utf-8") as f:
                    source = f.read()
                self.assertIn(f".TH {command.upper().replace('-', chr(92) + '-')} 1 ", source)
                self.assertIn(f'"Orvanel {VERSION}"', source)
                rendered = subprocess.run([man, "--warnings", "-E", "UTF-8", "-l", page], capture_output=True,
                                          text=True, env=dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80"))
                self.assertEqual((rendered.returncode, rendered.stderr), (0, ""))
                for heading in ("NOM", "SYNOPSIS", "DESCRIPTION", "CODE DE RETOUR"):
                    self.assertRegex(rendered.stdout, rf"(?m)^{heading}$")
                # No name in the archive, no time: the same page gives the same bytes.
                with open(page, "rb") as f:
                    header = f.read(10)
                self.assertEqual(header[4:8], b"\0\0\0\0")
                self.assertEqual(header[3] & 0x08, 0)

    def test_the_documents_of_the_package(self):
        with gzip.open(self.installed("share/doc/orvanel/changelog.gz"), "rt", encoding="utf-8") as f:
            changelog = f.read()
        self.assertRegex(changelog, rf"^orvanel \({re.escape(VERSION)}\) unstable; urgency=medium\n\n  \* ")
        self.assertRegex(changelog, r"\n -- [^<>\n]+ <[^<>@\s]+@[^<>\s]+>  \w{3}, \d\d \w{3} \d{4} \d\d:\d\d:\d\d "
                                    r"\+0000\n$")
        copyright_text = self.read("share/doc/orvanel/copyright")
        for face in ("Lato", "Material Icons", "DejaVu Sans Mono", "bricolage-grotesque", "fraunces", "archivo",
                     "spline-sans-mono", "newsreader"):
            with self.subTest(face):
                self.assertIn(face, copyright_text)
        self.assertGreaterEqual(copyright_text.count("SIL OPEN FONT LICENSE"), 5)

    def test_the_application_carries_its_fonts_and_sounds(self):
        # The resources compiled into the program: rcc keeps their names as UTF-16 text.
        with open(self.installed("bin/Orvanel"), "rb") as f:
            program = f.read()
        for name in ("Lato-Regular.ttf", "MaterialIcons-Regular.ttf", "DejaVuSansMono.ttf", "cest-fini.mp3",
                     "trois-coups.mp3", "Main.qml"):
            with self.subTest(name):
                self.assertIn(name.encode("utf-16-be"), program)


if __name__ == "__main__":
    if BUILD is None:
        sys.exit(__doc__)
    unittest.main(argv=sys.argv[:1])
