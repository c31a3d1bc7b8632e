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
    ("a file-scope name of one that the other's own header declares", "namespace {\nconst int kRule = 1;\n}\n"
     "int a() { return kRule; }\n", '#include "own.h"\nint b() { return 2; }\n',
     "#pragma once\nnamespace {\nconst int kRule = 2;\n}\n", False),
    ("an overload of one that would lose to the other's header's", "namespace {\nint helper(long x) { return 1; }\n}\n"
     "int a() { return helper(1); }\n", '#include "own.h"\nint b() { return 2; }\n',
     "#pragma once\ninline int helper(int x) { return x; }\n", False),
    ("a file-scope name of one that the other's own header declares in a namespace",
     "namespace {\nint helper(long x) { return 1; }\n}\nint a() { return helper(1); }\n",
     '#include "own.h"\nint b() { return 2; }\n', "#pragma once\nnamespace Own {\ninline int helper(int x) { return x; }\n}\n",
     True),
    ("one using-declaration declared alike", "#include <vector>\nusing std::vector;\nvector<int> a();\n",
     "#include <vector>\nusing ::std::vector;\nvector<char> b();\n", None, True),
    ("a using-declaration against a function of that name", "#include <vector>\nusing std::vector;\nvector<int> a();\n",
     "int vector() { return 1; }\n", None, False),
    ("using-declarations of one name from two namespaces", "#include <utility>\nusing std::swap;\nint a();\n",
     '#include "own.h"\nusing Mine::swap;\nint b();\n', "#pragma once\nnamespace Mine {\nvoid swap(int&, int&);\n}\n",
     False),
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
    ("a namespace of the project's brought in, none of whose names the other names",
     '#include "own.h"\nusing namespace Helpers;\nint a() { return helper(); }\n', "int b() { return 2; }\n",
     "#pragma once\nnamespace Helpers {\ninline int helper() { return 1; }\n}\n", True),
    ("a namespace of the project's brought in, one of whose names the other names",
     '#include "own.h"\nusing namespace Helpers;\nint a() { return 1; }\n',
     "template <class T> int b(T t) { return helper(t); }\n",
     "#pragma once\nnamespace Helpers {\ninline int helper(int x) { return x; }\n}\n", False),
    ("a namespace of the project's brought in after a source that names one of its names",
     "template <class T> int a(T t) { return helper(t); }\n",
     '#include "own.h"\nusing namespace Helpers;\nint b() { return 1; }\n',
     "#pragma once\nnamespace Helpers {\ninline int helper(int x) { return x; }\n}\n", False),
    ("a namespace of the project's brought in, whose inner namespace the other names",
     '#include "own.h"\nusing namespace Helpers;\nint a() { return 1; }\n',
     "template <class T> int b(T t) { return detail::twice(t); }\n",
     "#pragma once\nnamespace Helpers {\nnamespace detail {\ninline int twice(int x) { return 2 * x; }\n}\n}\n",
     False),
    ("a namespace of the source's own brought in", "namespace Mine {\nint helper() { return 1; }\n}\n"
     "using namespace Mine;\nint a() { return helper(); }\n", "int b() { return 2; }\n", None, True),
    ("a namespace of the source's own brought in, whose name the other names",
     "namespace Mine {\nint helper() { return 1; }\n}\nusing namespace Mine;\nint a() { return helper(); }\n",
     "int helper(long x);\nint b() { return helper(2); }\n", None, False),
    ("a namespace outside headers open too, though the project opens it",
     '#include "own.h"\nusing namespace std;\nint a() { return 1; }\n', "int b() { return 2; }\n",
     "#pragma once\nnamespace std {\ntemplate <class T> struct OwnHash;\n}\n", False),
]


def groups_of(folder, compiler, sources=("a.cpp", "b.cpp")):
    manifest = os.path.join(folder, "manifest.txt")
    with open(manifest, "w", encoding="utf-8") as out:
        for name in sources:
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

    def test_a_namespace_brought_in_keeps_out_each_member_that_names_its_names(self):
        # The third brings in a namespace whose name the first names; the second, alone, names none.
        sources = {"a.cpp": "template <class T> int a(T t) { return helper(t); }\n", "b.cpp": "int b() { return 2; }\n",
                   "c.cpp": '#include "own.h"\nusing namespace Helpers;\nint c() { return helper(3); }\n'}
        with tempfile.TemporaryDirectory() as folder:
            for name, text in sources.items():
                with open(os.path.join(folder, name), "w", encoding="utf-8") as out:
                    out.write(text)
            project(folder, None, None, "#pragma once\nnamespace Helpers {\ninline int helper(int x) { return x; }\n}\n")
            rows = groups_of(folder, COMPILER, sorted(sources))
            grouped = {os.path.basename(row[1]): row[2] for row in rows}
            self.assertEqual(sorted(grouped), ["a.cpp", "b.cpp"], rows)

    def test_a_source_left_alone_takes_a_member_of_a_larger_group_into_a_pair(self):
        # The first three fit together; the fourth names helpers of the first and third, so fits only the second.
        sources = {"a.cpp": "namespace {\nint wHelper() { return 1; }\n}\n",
                   "b.cpp": "namespace {\nint xHelper() { return 2; }\n}\n",
                   "c.cpp": "namespace {\nint yHelper() { return 3; }\n}\n",
                   "d.cpp": "int d() { int wHelper = 1, yHelper = 2; return wHelper + yHelper; }\n"}
        with tempfile.TemporaryDirectory() as folder:
            for name, text in sources.items():
                with open(os.path.join(folder, name), "w", encoding="utf-8") as out:
                    out.write(text)
            rows = groups_of(folder, COMPILER, sorted(sources))
            group = {os.path.basename(row[1]): row[2] for row in rows}
            self.assertEqual(sorted(group), sorted(sources), rows)
            self.assertEqual(group["a.cpp"], group["c.cpp"], rows)
            self.assertEqual(group["b.cpp"], group["d.cpp"], rows)
            self.assertNotEqual(group["a.cpp"], group["b.cpp"], rows)


if __name__ == "__main__":
    unittest.main()
