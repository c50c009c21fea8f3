#!/usr/bin/env python3
"""Checks that every library's includes keep to the layers and to its declared dependencies.

    check_layers.py MANIFEST [ROOT]

MANIFEST is written at configure time by ondix_check_layers() (cmake/OndixTarget.cmake): the
layer order, each library's layer, folder and dependency lists, and the members of the
interface targets the libraries name. ROOT is the source tree to scan (default: the one the
manifest names). A file belongs to the library of the nearest folder above it that has one;
files under a tests/ folder are that library's tests and may also use its test dependencies.

A fault is any of:
- an include of a header whose library is in a higher layer (an upward include);
- an include of a header of another library that is not among the declared dependencies
  (its own, and the public dependencies of those, transitively);
- an include of a header in src/ or platform/ that no library owns;
- a declared dependency on a library of a higher layer;
- a cycle of includes between libraries, or between top folders (src/document, src/view, ...);
- a part of a shared library in the top layer: a shared library lies below the program.
Exit code 0 when there is none, 1 with one line per fault otherwise.
"""
import os
import re
import sys
from collections import defaultdict

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
SCANNED_TOPS = ("src", "platform")
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


class Manifest:
    def __init__(self, text):
        self.root = None
        self.layers = []
        self.layer = {}        # library -> layer index
        self.folder = {}       # library -> folder relative to the root
        self.deps = defaultdict(lambda: defaultdict(list))  # library -> kind -> names
        self.interface = {}    # interface target -> member names
        self.shared = {}       # shared library -> the libraries it is made of
        for line in text.splitlines():
            words = line.split()
            if not words:
                continue
            kind, rest = words[0], words[1:]
            if kind == "root":
                self.root = line.split(None, 1)[1]
            elif kind == "layers":
                self.layers = rest
            elif kind == "library":
                name, layer, folder = rest
                self.layer[name] = self.layers.index(layer)
                self.folder[name] = folder
            elif kind == "deps":
                self.deps[rest[0]][rest[1]] = rest[2:]
            elif kind == "interface":
                self.interface[rest[0]] = rest[1:]
            elif kind == "shared":
                self.shared[rest[0]] = rest[1:]
        self.library_of_folder = {f: n for n, f in self.folder.items()}
        self._public = {}

    def resolve(self, name, seen=()):
        """The libraries a dependency name stands for (none for outside targets)."""
        if name in self.layer:
            return {name}
        if name in self.interface and name not in seen:
            found = set()
            for member in self.interface[name]:
                # Members may sit in generator expressions: keep the words that name targets.
                for word in re.findall(r"[A-Za-z_][\w.:+-]*", member):
                    if word in self.layer or word in self.interface:
                        found |= self.resolve(word, seen + (name,))
            return found
        return set()

    def public(self, library):
        """The library and everything its public dependencies bring, transitively."""
        if library not in self._public:
            self._public[library] = {library}
            found = {library}
            for dep in self.deps[library]["public"]:
                for lib in self.resolve(dep):
                    found |= self.public(lib)
            self._public[library] = found
        return self._public[library]

    def allowed(self, library, tests):
        kinds = ("public", "private", "test") if tests else ("public", "private")
        found = set(self.public(library))
        for kind in kinds:
            for dep in self.deps[library][kind]:
                for lib in self.resolve(dep):
                    found |= self.public(lib)
        return found

    def owner(self, folder):
        """(library, whether in its tests) of a folder relative to the root, or (None, False)."""
        parts = folder.split("/")
        tests = "tests" in parts
        while parts:
            name = self.library_of_folder.get("/".join(parts))
            if name:
                return name, tests
            parts.pop()
        return None, tests


# The photo workspace's folder holds libraries of different layers (its engine in model, its
# windows in panels): each of its folders counts as a top folder of its own.
SPLIT_TOP_FOLDERS = ("src/corvane",)


def top_folder(path):
    parts = path.split("/")
    depth = 3 if "/".join(parts[:2]) in SPLIT_TOP_FOLDERS else 2
    return "/".join(parts[:depth])


def find_cycles(edges):
    """Strongly connected components with more than one node, by Tarjan's algorithm."""
    graph = defaultdict(set)
    for a, b in edges:
        graph[a].add(b)
    index, low, stack, on_stack, cycles = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                cycles.append(sorted(component))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return cycles


def check(manifest, root):
    faults = []
    names = manifest.layers

    def describe(library):
        return f"{library} ({names[manifest.layer[library]]})"

    for library in sorted(manifest.layer):
        for kind, deps in sorted(manifest.deps[library].items()):
            for dep in deps:
                for lib in sorted(manifest.resolve(dep)):
                    if manifest.layer[lib] > manifest.layer[library]:
                        faults.append(f"{manifest.folder[library]}/CMakeLists.txt: {describe(library)} "
                                      f"declares {describe(lib)}, a higher layer")

    for shared, parts in sorted(manifest.shared.items()):
        for part in parts:
            if manifest.layer[part] == len(names) - 1:
                faults.append(f"{manifest.folder[part]}/CMakeLists.txt: {describe(part)} is part of the shared "
                              f"library {shared}, which must lie below the program")

    library_edges = defaultdict(list)
    folder_edges = defaultdict(list)
    for top in SCANNED_TOPS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            rel_folder = os.path.relpath(folder, root).replace(os.sep, "/")
            library, tests = manifest.owner(rel_folder)
            if library is None:
                continue  # executables, which sit above every library
            allowed = manifest.allowed(library, tests)
            for file in sorted(files):
                if not file.endswith(SOURCE_SUFFIXES):
                    continue
                path = f"{rel_folder}/{file}"
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for match in INCLUDE_RE.finditer(text):
                    included = match.group(1)
                    where = f"{path}:{text.count(chr(10), 0, match.start()) + 1}"
                    if os.path.isfile(os.path.join(root, included)):
                        target = os.path.normpath(included).replace(os.sep, "/")
                    elif os.path.isfile(os.path.join(root, rel_folder, included)):
                        target = os.path.normpath(f"{rel_folder}/{included}").replace(os.sep, "/")
                    else:
                        continue  # not a file of the tree: the compiler reports it
                    if not target.startswith(tuple(t + "/" for t in SCANNED_TOPS)):
                        continue
                    target_folder = os.path.dirname(target)
                    if top_folder(target_folder) != top_folder(rel_folder):
                        folder_edges[(top_folder(rel_folder), top_folder(target_folder))].append(where)
                    used, _ = manifest.owner(target_folder)
                    if used is None:
                        faults.append(f"{where}: includes {target}, which no library owns")
                        continue
                    if used == library:
                        continue
                    if not tests:
                        library_edges[(library, used)].append(where)
                    if manifest.layer[used] > manifest.layer[library]:
                        faults.append(f"{where}: {describe(library)} includes {target} of "
                                      f"{describe(used)}, a higher layer")
                    elif used not in allowed:
                        faults.append(f"{where}: {describe(library)} includes {target} of {used}, "
                                      f"which is not among its {'test ' if tests else ''}dependencies")

    for edges, what in ((library_edges, "libraries"), (folder_edges, "folders")):
        for cycle in find_cycles(edges):
            members = set(cycle)
            links = [f"{a} -> {b} ({edges[(a, b)][0]})" for (a, b) in sorted(edges)
                     if a in members and b in members]
            faults.append(f"cycle between {what} {', '.join(cycle)}: " + "; ".join(links))
    return faults


def main(argv):
    if len(argv) not in (2, 3):
        sys.exit(__doc__)
    with open(argv[1], encoding="utf-8") as f:
        manifest = Manifest(f.read())
    root = argv[2] if len(argv) == 3 else manifest.root
    faults = check(manifest, root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} layer fault(s); docs/ARCHITECTURE.md describes the layers")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
