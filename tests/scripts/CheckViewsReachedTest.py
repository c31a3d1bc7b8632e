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
QRC = 'auto u = u"qrc:/Orvanel/Feature/Views/Planted.qml"_s;\n'


def case(what, made, qml="", files=None, listed=(), cmake="", test=None):
    """`qml`: what MainView.qml holds; `files`: more files of app/ (path: text); `listed`: those of them the
    program's CMake list names; `cmake`: more lines of that list; `test`: a test's QML."""
    return {"what": what, "made": made, "qml": qml, "files": files or {}, "listed": list(listed), "cmake": cmake,
            "test": test}


CASES = [
    case("a QML type in a made view", True, qml="Planted { }"),
    case("a Loader's file reference", True, qml='Loader { source: "Planted.qml" }'),
    case("a file reference in single quotes", True, qml="Loader { source: 'Planted.qml' }"),
    case("a qrc address in a built source", True, files={"Feature/Opener.cpp": QRC}, listed=["Feature/Opener.cpp"]),
    case("a header a built source includes", True,
         files={"Feature/Opener.h": 'inline auto u = "qrc:/Orvanel/Planted.qml";\n'}),
    case("a built source named after the view it loads", True, files={"Feature/Planted.cpp": QRC},
         listed=["Feature/Planted.cpp"]),
    case("QML source text in a built source's string", True,
         files={"Feature/Popover.cpp": 'c.setData("import Orvanel\\nPlanted {}", QUrl(u"popover.qml"_s));\n'},
         listed=["Feature/Popover.cpp"]),
    case("QML source text in a raw string", True,
         files={"Feature/Menu.cpp": 'constexpr char kMenu[] = R"(\nimport Orvanel\nPlanted {\n    id: menu\n}\n)";\n'},
         listed=["Feature/Menu.cpp"]),
    case("a source a nested list names from its own folder", True, files={
        "Feature/Opener.cpp": QRC, "Feature/CMakeLists.txt": "target_sources(Orvanel PRIVATE Opener.cpp)\n"}),
    case("the kept branch of a constant condition", True, files={"Feature/Opener.cpp": QRC},
         cmake="if(FALSE)\nelse()\n    target_sources(Orvanel PRIVATE Feature/Opener.cpp)\nendif()\n"),
    case("a condition known only when configured", True, files={"Feature/Opener.cpp": QRC},
         cmake="if(ORVANEL_SANITIZE)\n    target_sources(Orvanel PRIVATE Feature/Opener.cpp)\nendif()\n"),
    case("the other branch of #if 0", True, files={"Feature/Opener.cpp": "#if 0\n#else\n" + QRC + "#endif\n"},
         listed=["Feature/Opener.cpp"]),
    case("a Loader whose activity is not a constant", True,
         qml="Loader {\n        active: false || true\n        sourceComponent: Planted { }\n    }"),
    case("a Component whose id a Loader uses", True,
         qml="Component { id: used; Planted { } }\n    Loader { sourceComponent: used }"),
    case("a Component as a property's value", True, qml="Repeater { delegate: Component { Planted { } } }"),

    case("a name inside a text", False, qml='Text { text: "voir Planted ici" }'),
    case("a name inside a text in single quotes", False, qml="Text { text: 'voir Planted ici' }"),
    case("a page name as a whole string", False, files={"Feature/Pages.cpp": 'auto page = u"Planted"_s;\n'},
         listed=["Feature/Pages.cpp"]),
    case("an objectName", False, qml='Item { objectName: "Planted" }'),
    case("a Loader that is never active", False,
         qml="Loader {\n        active: false\n        sourceComponent: Planted { }\n    }"),
    case("a one-line Loader that is never active", False,
         qml="Loader { active: false; sourceComponent: Component { Planted { } } }"),
    case("a Loader whose activity is a constant false expression", False,
         qml="Loader {\n        active: false && true\n        sourceComponent: Planted { }\n    }"),
    case("a Component with an id nothing uses", False,
         qml="Component {\n        id: spare\n        Planted { }\n    }"),
    case("a source no CMake list builds", False, files={"Feature/Stray.cpp": QRC}),
    case("an unbuilt source with the base name of a built one", False,
         files={"Feature/Opener.cpp": "int opened = 0;\n", "Other/Opener.cpp": QRC,
                "Feature/CMakeLists.txt": "target_sources(Orvanel PRIVATE Opener.cpp)\n"}),
    case("a source named only in a CMake comment", False, files={"Feature/Stray.cpp": QRC},
         cmake="# target_sources(Orvanel PRIVATE Feature/Stray.cpp)\n#[[\n    Feature/Stray.cpp\n]]\n"),
    case("a source listed inside if(FALSE)", False, files={"Feature/Stray.cpp": QRC},
         cmake="if(FALSE)\n    target_sources(Orvanel PRIVATE Feature/Stray.cpp)\nendif()\n"),
    case("a qrc address under #if 0", False, files={"Feature/Opener.cpp": "#if 0\n" + QRC + "#endif\n"},
         listed=["Feature/Opener.cpp"]),
    case("a C++ name of a built source", False, files={"Feature/Numbers.cpp": "int Planted = 0;\n"},
         listed=["Feature/Numbers.cpp"]),
    case("a property's type", False, qml="property Planted spare\n    property list<Planted> many"),
    case("a log line ending in the view's file name", False,
         qml='Component.onCompleted: console.log("chargée : qrc:/Orvanel/Feature/Views/Planted.qml")',
         files={"Feature/Log.cpp": 'void f() { qWarning() << "vue absente : Views/Planted.qml"; }\n'},
         listed=["Feature/Log.cpp"]),
    case("a comment", False, qml="// Planted { }"),
    case("a test alone", False, test="Planted { }"),
]


def write(root, path, text):
    path = os.path.join(root, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def check(c):
    with tempfile.TemporaryDirectory() as root:
        main_cpp = MAIN_CPP
        for name, text in c["files"].items():
            write(root, f"app/{name}", text)
            if name.endswith(".h"):
                main_cpp = f'#include "{name}"\n' + main_cpp
        write(root, "app/main.cpp", main_cpp)
        write(root, "app/Shell/MainView.qml", MAIN_QML % c["qml"])
        write(root, "app/Feature/Views/Planted.qml", "import QtQuick\nItem { }\n")
        listed = ["main.cpp"] + c["listed"]
        subfolders = "".join(f"add_subdirectory({os.path.dirname(n)})\n" for n in c["files"]
                             if n.endswith("CMakeLists.txt"))
        write(root, "app/CMakeLists.txt",
              "add_executable(Orvanel\n    " + "\n    ".join(listed) + ")\n" + c["cmake"] + subfolders)
        if c["test"]:
            write(root, "tests/app/PlantedTest.qml", MAIN_QML % c["test"])
        return subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)


class CheckViewsReached(unittest.TestCase):
    def test_cases(self):
        for c in CASES:
            with self.subTest(c["what"]):
                run = check(c)
                self.assertEqual(run.returncode, 0 if c["made"] else 1, run.stdout + run.stderr)
                if not c["made"]:
                    self.assertIn("app/Feature/Views/Planted.qml: made", run.stderr)
                    self.assertNotIn("MainView.qml", run.stderr)

    def test_the_product_passes(self):
        run = subprocess.run([sys.executable, SCRIPT], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)


if __name__ == "__main__":
    unittest.main()
