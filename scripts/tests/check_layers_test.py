"""Tests of check_layers.py: on a scratch copy of the tree, a deliberate upward or undeclared
include makes the check fail; on small made-up trees, each other kind of fault does.

    check_layers_test.py MANIFEST
"""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import check_layers  # noqa: E402

MANIFEST_PATH = None


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class ScratchCopyOfTheTree(unittest.TestCase):
    """The real manifest over a copy of the sources, with one bad line added per test."""

    @classmethod
    def setUpClass(cls):
        with open(MANIFEST_PATH, encoding="utf-8") as f:
            cls.manifest = check_layers.Manifest(f.read())
        cls.root = tempfile.mkdtemp(prefix="layer-check-")
        keep = check_layers.SOURCE_SUFFIXES

        def ignore(folder, names):
            return [n for n in names
                    if not os.path.isdir(os.path.join(folder, n)) and not n.endswith(keep)]

        for top in check_layers.SCANNED_TOPS:
            shutil.copytree(os.path.join(cls.manifest.root, top), os.path.join(cls.root, top),
                            ignore=ignore)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root)

    def faults(self):
        return check_layers.check(self.manifest, self.root)

    def a_file_of(self, library, suffix):
        folder = os.path.join(self.root, self.manifest.folder[library])
        names = sorted(n for n in os.listdir(folder) if n.endswith(suffix))
        return f"{self.manifest.folder[library]}/{names[0]}" if names else None

    def with_include(self, library, header):
        """The faults with '#include "header"' added to a source file of the library."""
        path = os.path.join(self.root, self.a_file_of(library, ".cpp"))
        with open(path, encoding="utf-8") as f:
            original = f.read()
        write(path, original + f'\n#include "{header}"\n')
        try:
            return self.faults()
        finally:
            write(path, original)

    def test_the_copy_passes_as_it_is(self):
        self.assertEqual(self.faults(), [])

    def test_an_include_from_a_higher_layer_fails(self):
        m = self.manifest
        with_files = [n for n in m.layer if self.a_file_of(n, ".cpp") and self.a_file_of(n, ".h")]
        low = min(with_files, key=lambda n: (m.layer[n], n))
        high = max(with_files, key=lambda n: (m.layer[n], n))
        self.assertLess(m.layer[low], m.layer[high])
        faults = self.with_include(low, self.a_file_of(high, ".h"))
        self.assertTrue(any("a higher layer" in f and high in f for f in faults), faults)

    def test_an_include_of_an_undeclared_library_fails(self):
        m = self.manifest
        pairs = [(user, used) for user in sorted(m.layer) for used in sorted(m.layer)
                 if m.layer[used] <= m.layer[user] and used not in m.allowed(user, False)
                 and self.a_file_of(user, ".cpp") and self.a_file_of(used, ".h")]
        self.assertTrue(pairs)
        user, used = pairs[0]
        faults = self.with_include(user, self.a_file_of(used, ".h"))
        self.assertTrue(any("not among its dependencies" in f and used in f for f in faults), faults)


class MadeUpTrees(unittest.TestCase):
    """Small trees with their own manifests, one fault each."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="layer-check-")

    def tearDown(self):
        shutil.rmtree(self.root)

    def faults(self, libraries, files, shared=()):
        """libraries: (name, layer, folder, public deps); files: path -> included paths;
        shared: (shared library, its parts)."""
        lines = ["layers low high"]
        for name, layer, folder, deps in libraries:
            lines += [f"library {name} {layer} {folder}", f"deps {name} public {' '.join(deps)}"]
        lines += [f"shared {name} {' '.join(parts)}" for name, parts in shared]
        for path, includes in files.items():
            write(os.path.join(self.root, path), "".join(f'#include "{i}"\n' for i in includes))
        return check_layers.check(check_layers.Manifest("\n".join(lines)), self.root)

    def test_a_clean_tree_passes_and_transitive_public_dependencies_count(self):
        libraries = [("a", "low", "src/a", []), ("b", "low", "src/b", ["a"]),
                     ("c", "high", "src/c", ["b"])]
        files = {"src/a/A.h": [], "src/b/B.h": ["src/a/A.h"],
                 "src/c/C.cpp": ["src/b/B.h", "src/a/A.h"], "src/c/tests/CTest.cpp": ["src/c/C.h"],
                 "src/c/C.h": []}
        self.assertEqual(self.faults(libraries, files), [])

    def test_a_cycle_between_libraries_fails(self):
        libraries = [("a", "low", "src/x/a", ["b"]), ("b", "low", "src/x/b", ["a"])]
        files = {"src/x/a/A.h": ["src/x/b/B.h"], "src/x/b/B.h": ["src/x/a/A.h"]}
        faults = self.faults(libraries, files)
        self.assertTrue(any(f.startswith("cycle between libraries a, b") for f in faults), faults)

    def test_a_cycle_between_top_folders_fails_without_one_between_libraries(self):
        libraries = [("a1", "low", "src/a/one", []), ("b", "low", "src/b", ["a1"]),
                     ("a2", "low", "src/a/two", ["b"])]
        files = {"src/a/one/One.h": [], "src/b/B.h": ["src/a/one/One.h"],
                 "src/a/two/Two.h": ["src/b/B.h"]}
        faults = self.faults(libraries, files)
        self.assertEqual(len(faults), 1, faults)
        self.assertTrue(faults[0].startswith("cycle between folders src/a, src/b"), faults)

    def test_a_dependency_declared_on_a_higher_layer_fails(self):
        libraries = [("a", "low", "src/a", ["c"]), ("c", "high", "src/c", [])]
        faults = self.faults(libraries, {"src/a/A.h": [], "src/c/C.h": []})
        self.assertEqual(faults, ["src/a/CMakeLists.txt: a (low) declares c (high), a higher layer"])

    def test_an_include_of_a_header_no_library_owns_fails(self):
        libraries = [("a", "low", "src/a", [])]
        faults = self.faults(libraries, {"src/a/A.h": ["src/loose/L.h"], "src/loose/L.h": []})
        self.assertEqual(faults, ["src/a/A.h:1: includes src/loose/L.h, which no library owns"])

    def test_a_shared_library_lies_below_the_program(self):
        libraries = [("a", "low", "src/a", []), ("c", "high", "src/c", ["a"])]
        files = {"src/a/A.h": [], "src/c/C.h": ["src/a/A.h"]}
        self.assertEqual(self.faults(libraries, files, [("libA", ["a"])]), [])
        self.assertEqual(self.faults(libraries, files, [("libAC", ["a", "c"])]),
                         ["src/c/CMakeLists.txt: c (high) is part of the shared library libAC, which must lie below the program"])

    def test_a_relative_include_counts_like_a_rooted_one(self):
        libraries = [("a", "low", "src/a", []), ("c", "high", "src/c", [])]
        faults = self.faults(libraries, {"src/a/A.h": ["../c/C.h"], "src/c/C.h": []})
        self.assertTrue(any("a higher layer" in f for f in faults), faults)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    MANIFEST_PATH = sys.argv.pop(1)
    unittest.main()
