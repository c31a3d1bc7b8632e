#!/usr/bin/env python3
"""Which sources cmake/UnityGroups.py lets share a unity group: each case is a small project of two sources (and
perhaps a header of its own), and whether the two end up in one group."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake", "UnityGroups.py")
COMPILER = shutil.which("c++") or shutil.which("g++")
STANDARD = ["string", "vector", "filesystem"]

FIXTURE = """class {name}Test : public ::testing::Test {{
protected:
    int value = 0;
}};
TEST_F({name}Test, Works) {{ EXPECT_EQ(value, 0); }}
"""

# (what the case shows, first source, second source, a header "own.h" or None, grouped)
CASES = [
    ("unrelated sources", "namespace {\nint first() { return 1; }\n}\n", "namespace {\nint second() { return 2; }\n}\n",
     None, True),
    ("a file-scope name the other names", "namespace {\nint helper() { return 1; }\n}\n",
     "int other() { return helper(); }\n", None, False),
    ("fixtures with their access labels", FIXTURE.format(name="First"), FIXTURE.format(name="Second"), None, True),
    ("one alias declared alike", "#include <filesystem>\nnamespace fs = std::filesystem;\nfs::path a();\n",
     "#include <filesystem>\nnamespace fs = std::filesystem;\nfs::path b();\n", None, True),
    ("one name aliasing two types", "#include <vector>\nusing Row = std::vector<int>;\nRow a();\n",
     "#include <vector>\nusing Row = std::vector<char>;\nRow b();\n", None, False),
    ("an alias against a function of that name", "#include <vector>\nusing Row = std::vector<int>;\nRow a();\n",
     "int Row() { return 1; }\n", None, False),
    ("an outside C header the other does not name", "#include <sqlite3.h>\nint a() { return SQLITE_OK; }\n",
     "int b() { return 2; }\n", None, True),
    ("a macro of an outside C header the other names", "#include <sqlite3.h>\nint a() { return SQLITE_OK; }\n",
     "enum class Code { SQLITE_OK, Other };\nCode b() { return Code::Other; }\n", None, False),
    ("a macro named as a member", "#include <sqlite3.h>\nint a() { return SQLITE_OK; }\n",
     "struct S { int SQLITE_OK; };\nint b(S s) { return s.SQLITE_OK; }\n", None, False),
    ("a function of an outside C header the other names", "#include <sqlite3.h>\nint a() { return SQLITE_OK; }\n",
     "namespace {\nint sqlite3_open(int x) { return x; }\n}\nint b() { return sqlite3_open(1); }\n", None, False),
    ("a function of an outside C header named as a member",
     "#include <sqlite3.h>\nint a() { return SQLITE_OK; }\n",
     "template <class T> int b(const T& t) { return t.sqlite3_open(); }\n",
     None, True),
    ("a macro of an outside C header named in the other's own header",
     "#include <sqlite3.h>\nint a() { return SQLITE_OK; }\n", '#include "own.h"\nint b() { return 2; }\n',
     "#pragma once\nenum class Code { SQLITE_ROW, Other };\n", False),
    ("a macro of an outside C header named in an outside header the other brings in",
     "#include <archive.h>\nint a() { return ARCHIVE_OK; }\n", "#include <netdb.h>\nint b() { return 2; }\n", None,
     False),
    ("an outside C header with a C++ part of its own", "#include <unicode/uloc.h>\nint a() { return 1; }\n",
     "int b() { return 2; }\n", None, False),
    ("an outside header that is not C", "#include <tesseract/baseapi.h>\nint a() { return 1; }\n",
     "int b() { return 2; }\n", None, False),
]


def groups_of(folder, compiler):
    manifest = os.path.join(folder, "manifest.txt")
    with open(manifest, "w", encoding="utf-8") as out:
        for name in ("a.cpp", "b.cpp"):
            out.write(f"Program\t12\t{os.path.join(folder, name)}\n")
    output = os.path.join(folder, "groups.txt")
    command = [sys.executable, SCRIPT, folder, manifest, output] + ([compiler] + STANDARD if compiler else [])
    subprocess.run(command, check=True)
    with open(output, encoding="utf-8") as rows:
        return [row.rstrip("\n").split("\t") for row in rows]


def project(folder, first, second, header):
    for name, text in (("a.cpp", first), ("b.cpp", second), ("own.h", header)):
        if text is not None:
            with open(os.path.join(folder, name), "w", encoding="utf-8") as out:
                out.write(text)


class UnityGroupsTest(unittest.TestCase):
    def test_which_sources_share_a_group(self):
        self.assertIsNotNone(COMPILER, "no C++ compiler on PATH")
        for what, first, second, header, grouped in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                project(folder, first, second, header)
                rows = groups_of(folder, COMPILER)
                self.assertEqual(len(rows) == 2 and rows[0][2] == rows[1][2], grouped, rows)

    def test_without_a_compiler_outside_headers_must_be_the_same(self):
        with tempfile.TemporaryDirectory() as folder:
            project(folder, "#include <sqlite3.h>\nint a() { return SQLITE_OK; }\n", "int b() { return 2; }\n", None)
            self.assertEqual(groups_of(folder, None), [])
        with tempfile.TemporaryDirectory() as folder:
            project(folder, "#include <sqlite3.h>\nint a() { return SQLITE_OK; }\n",
                    "#include <sqlite3.h>\nint b() { return SQLITE_ROW; }\n", None)
            self.assertEqual(len(groups_of(folder, None)), 2)

    def test_a_source_that_defines_a_macro_before_an_include_stays_apart(self):
        with tempfile.TemporaryDirectory() as folder:
            project(folder, "#define WANT_EXTRA 1\n#include <string>\nint a() { return 1; }\n",
                    "int b() { return 2; }\n", None)
            self.assertEqual(groups_of(folder, COMPILER), [])

    def test_a_source_that_sees_the_json_codec_shares_a_group_only_with_others_that_do(self):
        codec = '#include "Json/JsonCodec.h"\n'
        for first, second, grouped in ((codec + "int a() { return f(); }\n", "int b() { return 2; }\n", False),
                                       (codec + "int a() { return f(); }\n", codec + "int b() { return f(); }\n",
                                        True)):
            with tempfile.TemporaryDirectory() as folder:
                os.makedirs(os.path.join(folder, "Json"))
                with open(os.path.join(folder, "Json", "JsonCodec.h"), "w", encoding="utf-8") as out:
                    out.write("#pragma once\ninline int f() { return 1; }\n")
                project(folder, first, second, None)
                rows = groups_of(folder, COMPILER)
                self.assertEqual(len(rows) == 2 and rows[0][2] == rows[1][2], grouped, rows)


if __name__ == "__main__":
    unittest.main()
