#!/usr/bin/env python3
"""Holds src/ to its layers. Every #include of a project header points at the including file's
own folder or at a folder below it, and only the .cpp files of the engine layer and the
backend include the libraries' headers. Prints one line per breach (file:line, what it
includes, the two layers) and exits 1 if there is any. ctest runs it (label layers); by hand:
scripts/layers.py [SRC_DIR] (default: this checkout's src/)."""
import os
import re
import sys

# The folders each folder may include besides itself; what those may include follows, so a
# folder sees everything below it. Layers: platform <- core (framework, model) <- gameplay
# (actors <- economy <- production <- tutorial, model/systems) <- content <- app, and the
# backend on the platform alone.
BELOW = {
    "platform": [],
    "backend": ["platform"],
    "framework": ["platform"],
    "model": ["framework"],
    "actors": ["model"],
    "economy": ["actors"],
    "production": ["economy"],
    "tutorial": ["production"],
    "model/systems": ["production"],
    "content": ["tutorial", "model/systems"],
    "app": ["content", "backend"],
}
LAYER = {
    "platform": "platform", "backend": "backend", "framework": "core", "model": "core",
    "actors": "gameplay", "economy": "gameplay", "production": "gameplay", "tutorial": "gameplay",
    "model/systems": "gameplay", "content": "content", "app": "app",
}
# The framework and the records share the core library: the bootstrap keeps the records and
# clears the bus, so the framework sees these model headers, and only these.
SEES_ABOVE = {
    "framework": {"model/PlayerData.h", "model/PlayerDataFormat.h", "model/GameData.h",
                  "model/InteractionEventBus.h"},
}
# The libraries under the engine layer, by the headers they ship.
LIBRARIES = [
    ("SDL", re.compile(r"SDL2?/|SDL[._]")),
    ("OpenGL", re.compile(r"epoxy/|GL/|GLES\d*/|KHR/")),
    ("X11", re.compile(r"X11/")),
    ("ImGui", re.compile(r"imgui|backends/imgui_impl")),
    ("Bullet", re.compile(r"bt[A-Z]\w*\.h$|Bullet(Collision|Dynamics|SoftBody)/|LinearMath/|bullet/")),
    ("Recast/Detour", re.compile(r"Recast|Detour|DebugUtils|recastnavigation/")),
    ("SQLite", re.compile(r"sqlite3")),
    ("stb", re.compile(r"stb_|stb/")),
    ("Cairo", re.compile(r"cairo")),
]
LIBRARY_FOLDERS = {"platform", "backend"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def folder_of(rel):
    """The layer folder of a path relative to src/, or None when it has none."""
    parts = rel.replace(os.sep, "/").split("/")
    if len(parts) < 2:
        return None
    if parts[0] == "model" and len(parts) > 2 and parts[1] == "systems":
        return "model/systems"
    return parts[0] if parts[0] in BELOW else None


def reachable(folder):
    seen, todo = set(), list(BELOW[folder])
    while todo:
        f = todo.pop()
        if f not in seen:
            seen.add(f)
            todo.extend(BELOW[f])
    return seen


def named(folder):
    return f"{folder} ({LAYER[folder]})"


def resolve(root, including, quote, name):
    """The project header an include names, relative to src/, or None for any other header."""
    candidates = [os.path.join(os.path.dirname(including), name)] if quote == '"' else []
    candidates.append(os.path.join(root, name))
    for path in candidates:
        path = os.path.normpath(path)
        if os.path.isfile(path) and not os.path.relpath(path, root).startswith(".."):
            return os.path.relpath(path, root).replace(os.sep, "/")
    return None


def library_of(name):
    for library, pattern in LIBRARIES:
        if pattern.match(name):
            return library
    return None


def check_include(folder, rel, target, name):
    """What is wrong with `rel` (in `folder`) including `target` (or the library header `name`)."""
    if target is None:
        library = library_of(name)
        if library and (folder not in LIBRARY_FOLDERS or not rel.endswith((".cpp", ".cc"))):
            return (f"includes <{name}>: {library} headers belong in the .cpp files of "
                    f"platform and backend, not in {named(folder)}")
        return None
    to = folder_of(target)
    if to is None or to == folder or to in reachable(folder):
        return None
    if target in SEES_ABOVE.get(folder, ()):
        return None
    if folder in reachable(to):
        return f'includes "{target}": {named(to)} is above {named(folder)}'
    return f'includes "{target}": {named(to)} is not below {named(folder)}'


def check(root):
    """Every breach under root as 'src/path:line: what is wrong', in path order."""
    breaches = []
    top = os.path.basename(os.path.normpath(root))
    for directory, dirs, files in os.walk(root):
        dirs.sort()
        for file in sorted(files):
            if not file.endswith(SOURCES):
                continue
            path = os.path.join(directory, file)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            folder = folder_of(rel)
            if folder is None:
                breaches.append(f"{top}/{rel}:1: has no layer: put it in a folder that "
                                f"scripts/layers.py places ({', '.join(BELOW)})")
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = resolve(root, path, m.group(1), m.group(2))
                    wrong = check_include(folder, rel, target, m.group(2))
                    if wrong:
                        breaches.append(f"{top}/{rel}:{number}: {wrong}")
    return breaches


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    if not os.path.isdir(root):
        print(f"layers: no such folder: {root}", file=sys.stderr)
        return 2
    breaches = check(root)
    for breach in breaches:
        print(breach)
    if breaches:
        print(f"layers: {len(breaches)} include(s) break the layers "
              "(platform <- core <- gameplay <- content <- app; backend on platform; "
              "gameplay: actors <- economy <- production <- tutorial, model/systems)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
