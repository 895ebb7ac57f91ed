"""scripts/layers.py on small source trees: each case is one file with one include, among
headers in every folder, and what the check says about it."""
import contextlib
import io
import itertools
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
import layers  # noqa: E402  (the check under test, from scripts/)

# Headers the cases include.
HEADERS = ["platform/Engine.h", "platform/physics/Collider.h", "backend/SceneRenderer.h",
           "framework/Bootstrap.h", "model/PlayerData.h", "model/GameUI.h", "actors/PlayerComponent.h",
           "economy/ShopComponent.h", "production/ProductionComponent.h", "tutorial/TutorialStep.h",
           "model/systems/LoadingSystem.h", "content/Level.h", "app/GameSession.h"]

# (what, the file, its include, a piece of the one breach, or None when it is allowed)
CASES = [
    ("downward", "economy/ShopSystem.cpp", '"actors/PlayerComponent.h"', None),
    ("own folder, relative", "production/ProductionComponent.cpp", '"ProductionComponent.h"', None),
    ("core on platform", "model/PlayerData.cpp", '"platform/Engine.h"', None),
    ("record the framework keeps", "framework/Bootstrap.cpp", '"model/PlayerData.h"', None),
    ("model on framework", "model/GameUI.cpp", '"framework/Bootstrap.h"', None),
    ("app on backend", "app/main.cpp", '"backend/SceneRenderer.h"', None),
    ("library in an engine .cpp", "platform/physics/PhysicsWorld.cpp", "<btBulletDynamicsCommon.h>", None),
    ("other library", "framework/CameraInstaller.cpp", "<fmt/format.h>", None),
    ("generated header", "app/main.cpp", '"Version.h"', None),
    ("upward in gameplay", "economy/ShopComponent.cpp", '"production/ProductionComponent.h"',
     "src/economy/ShopComponent.cpp:2: includes \"production/ProductionComponent.h\": "
     "production (gameplay) is above economy (gameplay)"),
    ("economy on the player", "economy/ShopComponent.cpp", '"actors/PlayerComponent.h"', None),
    ("actors on a shop", "actors/PlayerComponent.cpp", '"economy/ShopComponent.h"',
     "economy (gameplay) is above actors (gameplay)"),
    ("upward across layers", "platform/Engine.cpp", '"framework/Bootstrap.h"',
     "framework (core) is above platform (platform)"),
    ("upward through a relative path", "actors/PlayerComponent.cpp", '"../tutorial/TutorialStep.h"',
     "tutorial (gameplay) is above actors (gameplay)"),
    ("upward in angle brackets", "model/PlayerData.cpp", "<actors/PlayerComponent.h>",
     "actors (gameplay) is above model (core)"),
    ("siblings", "tutorial/TutorialStep.cpp", '"model/systems/LoadingSystem.h"',
     "model/systems (gameplay) is not below tutorial (gameplay)"),
    ("backend on the game", "backend/SceneRenderer.cpp", '"framework/Bootstrap.h"',
     "framework (core) is not below backend (backend)"),
    ("content on the backend", "content/Level.cpp", '"backend/SceneRenderer.h"',
     "backend (backend) is not below content (content)"),
    ("framework on a model header it does not keep", "framework/UIManager.cpp", '"model/GameUI.h"',
     "model (core) is above framework (core)"),
    ("library in gameplay", "economy/ShopSystem.cpp", "<SDL.h>",
     "includes <SDL.h>: SDL headers belong in the .cpp files of platform and backend, not in economy"),
    ("library in an engine header", "platform/physics/Collider.h", "<btBulletDynamicsCommon.h>",
     "Bullet headers belong"),
    ("library in the app", "app/DataInspector.cpp", "<imgui.h>", "ImGui headers belong"),
    ("library in the model", "model/PlayerData.cpp", "<sqlite3.h>", "SQLite headers belong"),
    ("library in the framework", "framework/Bootstrap.cpp", "<DetourCrowd.h>", "Recast/Detour headers"),
    ("GL in content", "content/Level.cpp", "<epoxy/gl.h>", "OpenGL headers belong"),
    ("X in the app", "app/main.cpp", "<X11/Xlib.h>", "X11 headers belong"),
    ("folder without a layer", "tools/Probe.cpp", '"platform/Engine.h"', "src/tools/Probe.cpp:1: has no layer"),
]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


class LayersTest(unittest.TestCase):
    def test_cases(self):
        for what, file, include, breach in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as tmp:
                root = os.path.join(tmp, "src")
                for header in HEADERS:
                    write(os.path.join(root, header), "#pragma once\n")
                write(os.path.join(root, file), f"// {what}\n#include {include}\n")
                found = layers.check(root)
                if breach is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(len(found), 1, found)
                    self.assertIn(breach, found[0])

    def test_no_two_folders_may_include_each_other(self):
        # The folder order is what keeps economy, production and actors free of include
        # cycles: a table that lets two folders see each other would let one back in.
        for a, b in itertools.combinations(layers.BELOW, 2):
            with self.subTest(f"{a} and {b}"):
                self.assertFalse(b in layers.reachable(a) and a in layers.reachable(b))

    def test_commented_out_include_is_not_read(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = os.path.join(tmp, "src")
            write(os.path.join(root, "production/ProductionComponent.h"), "#pragma once\n")
            write(os.path.join(root, "actors/PlayerComponent.cpp"), '// #include "production/ProductionComponent.h"\n')
            self.assertEqual(layers.check(root), [])

    def test_every_breach_is_listed_and_fails_the_run(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = os.path.join(tmp, "src")
            write(os.path.join(root, "production/ProductionComponent.h"), "#pragma once\n")
            write(os.path.join(root, "actors/A.cpp"), '#include "production/ProductionComponent.h"\n#include <SDL.h>\n')
            write(os.path.join(root, "economy/B.cpp"), '#include "production/ProductionComponent.h"\n')
            self.assertEqual(len(layers.check(root)), 3)
            with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()):
                self.assertEqual(layers.main(["layers", root]), 1)
                write(os.path.join(root, "economy/B.cpp"), "")
                write(os.path.join(root, "actors/A.cpp"), "")
                self.assertEqual(layers.main(["layers", root]), 0)


if __name__ == "__main__":
    unittest.main()
