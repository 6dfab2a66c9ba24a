#!/usr/bin/env python3
"""The include-rule checker: a small tree with one planted include per case, checked by the script
the way CI runs it."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check_includes.py"


def run(files):
    """Writes `files` (path -> text) into a scratch tree and runs the checker over it."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            target = pathlib.Path(root) / path
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_text(text)
        done = subprocess.run([sys.executable, str(SCRIPT), root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckIncludes(unittest.TestCase):
    def test_each_direction(self):
        cases = [
            # (including file, included header, allowed)
            ("engine/runtime/Engine.cpp", "engine/core/GameObject.h", True),
            ("engine/core/Behaviour.cpp", "engine/runtime/Engine.h", False),
            ("engine/core/Object.cpp", "engine/platform/Debug.h", True),
            ("engine/platform/Debug.cpp", "engine/core/Object.h", False),
            ("engine/terrain/Terrain.cpp", "engine/graphics/Mesh.h", True),
            ("engine/terrain/Terrain.cpp", "engine/render/Renderer.h", False),
            ("engine/anim/PoseBlender.cpp", "engine/render/Camera.h", False),
            ("engine/input/SdlInput.cpp", "engine/ui/InputField.h", False),
            ("engine/ui/EventSystem.cpp", "engine/input/Input.h", True),
            ("engine/render/Renderer.cpp", "engine/content/models/AnimalRig.h", False),
            ("engine/anim/AnimationClip.cpp", "content/models/AnimalRig.h", False),
            ("engine/core/Ref.h", "tests/engine/EngineFixture.h", False),
            ("packages/animal/AnimalController.cpp", "engine/anim/Animator.h", True),
            ("packages/animal/AnimalController.cpp", "combat/StatusC.h", False),
            ("sdk/OsBridge.cpp", "levels/GamePlay.h", False),
            ("levels/GamePlay.cpp", "packages/animal/AnimalController.h", True),
            ("content/models/AnimalRig.cpp", "engine/anim/Skeleton.h", True),
            ("engine/physics/Collider.cpp", "ColliderBody.h", True),
        ]
        for source, header, ok in cases:
            with self.subTest(source=source, header=header):
                code, out = run({source: f'#include "{header}"\n'})
                self.assertEqual(code, 0 if ok else 1, out)
                if not ok:
                    self.assertIn(f"{source}:1:", out)
                    self.assertIn(header, out)

    def test_every_forbidden_line_is_reported_and_clean_files_are_not(self):
        code, out = run({
            "engine/core/GameObject.cpp": '#include "engine/core/Object.h"\n\n#include "engine/runtime/Engine.h"\n',
            "engine/ui/Text.cpp": '  #  include "engine/render/UiFonts.h"\n#include <imgui.h>\n',
            "engine/runtime/Time.cpp": '#include "engine/core/Object.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines(), [
            'engine/core/GameObject.cpp:3: #include "engine/runtime/Engine.h": engine/core may not use engine/runtime',
            'engine/ui/Text.cpp:1: #include "engine/render/UiFonts.h": engine/ui may not use engine/render',
        ])

    def test_an_unknown_engine_module_is_refused(self):
        code, out = run({"engine/extra/Thing.cpp": '#include "engine/core/Object.h"\n'})
        self.assertEqual(code, 1)
        self.assertIn("not a known engine module", out)


if __name__ == "__main__":
    unittest.main()
