#!/usr/bin/env python3
"""What scripts/check-views-reached.py takes for a view the product makes: each case is a small repository whose
program builds one source that opens a main view, plus one planted view named in one way or another."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-views-reached.py")

MAIN_CPP = 'int main() { load(QUrl(u"qrc:/Orvanel/Shell/MainView.qml"_s)); }\n'
MAIN_QML = "import QtQuick\nItem {\n    %s\n}\n"

# (what the case shows, what MainView.qml holds, an extra C++ file of app/ (name, text, listed by CMake) or None,
# a test's text or None, whether the planted view counts as made)
CASES = [
    ("a QML type in a made view", "Planted { }", None, None, True),
    ("a Loader's file reference", 'Loader { source: "Planted.qml" }', None, None, True),
    ("a qrc address in a built source", "", ("Opener.cpp", 'auto u = u"qrc:/Orvanel/Feature/Planted.qml"_s;\n', True),
     None, True),
    ("a header a built source includes", "", ("Opener.h", 'inline auto u = "qrc:/Orvanel/Planted.qml";\n', False),
     None, True),
    ("a name inside a text", 'Text { text: "voir Planted ici" }', None, None, False),
    ("a page name as a whole string", "", ("Pages.cpp", 'auto page = u"Planted"_s;\n', True), None, False),
    ("an objectName", 'Item { objectName: "Planted" }', None, None, False),
    ("a Loader that is never active", "Loader {\n        active: false\n        sourceComponent: Planted { }\n    }",
     None, None, False),
    ("a source no CMake list builds", "", ("Stray.cpp", 'auto u = "qrc:/Orvanel/Planted.qml";\n', False), None,
     False),
    ("a comment", "// Planted { }", None, None, False),
    ("a test alone", "", None, "Planted { }", False),
]


def write(root, path, text):
    path = os.path.join(root, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def check(main_qml, extra, test):
    with tempfile.TemporaryDirectory() as root:
        listed = ["main.cpp"]
        write(root, "app/main.cpp", MAIN_CPP)
        write(root, "app/Shell/MainView.qml", MAIN_QML % main_qml)
        write(root, "app/Feature/Views/Planted.qml", "import QtQuick\nItem { }\n")
        if extra:
            name, text, in_cmake = extra
            write(root, f"app/Feature/{name}", text)
            if in_cmake:
                listed.append(f"Feature/{name}")
            if name.endswith(".h"):
                write(root, "app/main.cpp", f'#include "{name}"\n' + MAIN_CPP)
        write(root, "app/CMakeLists.txt", "add_executable(Orvanel\n    " + "\n    ".join(listed) + ")\n")
        if test:
            write(root, "tests/app/PlantedTest.qml", MAIN_QML % test)
        return subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)


class CheckViewsReached(unittest.TestCase):
    def test_cases(self):
        for what, main_qml, extra, test, made in CASES:
            with self.subTest(what):
                run = check(main_qml, extra, test)
                self.assertEqual(run.returncode, 0 if made else 1, run.stdout + run.stderr)
                if not made:
                    self.assertIn("app/Feature/Views/Planted.qml: made", run.stderr)
                    self.assertNotIn("MainView.qml", run.stderr)

    def test_the_product_passes(self):
        run = subprocess.run([sys.executable, SCRIPT], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)


if __name__ == "__main__":
    unittest.main()
