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
            # The game folders, bottom first: state ads upgrades combat world levels ui content app.
            ("ads/AdsManager.cpp", "state/CoinManager.h", True),
            ("state/MyInitializer.cpp", "levels/EventHandlerMaps.h", False),
            ("state/Loading.cpp", "ads/AnalyticsManager.h", False),
            ("ads/AdsManager.cpp", "levels/GamePlay.h", False),
            ("ads/AdsManager.cpp", "ui/PopupHandler.h", False),
            ("upgrades/SkillsManager.cpp", "ui/TopPanelController.h", False),
            ("combat/StatusC.cpp", "combat/MissionLink.h", True),
            ("combat/RingScript.cpp", "ui/GamePlayUIHandler.h", False),
            ("combat/StatusC.cpp", "levels/GamePlay.h", False),
            ("world/PreyAI.cpp", "combat/StatusC.h", True),
            ("world/TeleporterC.cpp", "content/widgets/UiBuilder.h", False),
            ("levels/HuntDirector.cpp", "world/PreyAI.h", True),
            ("levels/GamePlay.cpp", "ui/SoundManager.h", False),
            ("ui/GamePlayUIHandler.cpp", "levels/GamePlay.h", True),
            ("ui/SkillBarC.cpp", "content/widgets/Palette.h", False),
            ("content/scenes/GameplayScene.cpp", "ui/GamePlayUIHandler.h", True),
            ("content/scenes/GameplayScene.cpp", "app/Game.h", False),
            ("app/Game.cpp", "content/Content.h", True),
            ("ui/MapManager.cpp", "tests/ui/MenuFixture.h", False),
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

    def test_a_circle_of_headers_is_reported_once_and_a_chain_is_not(self):
        code, out = run({
            "ui/Hud.h": '#include "ui/Popup.h"\n',
            "ui/Popup.h": '#include "levels/Mission.h"\n#include "ui/Sound.h"\n',
            "ui/Sound.h": '#include "ui/Hud.h"\n',
            "levels/Mission.h": '#include "state/Wallet.h"\n',
            "state/Wallet.h": "#pragma once\n",
            # The source closes the same circle again; it is reported once.
            "ui/Hud.cpp": '#include "ui/Hud.h"\n#include "ui/Sound.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines(), [
            'ui/Hud.h:1: #include "ui/Popup.h": a circle of includes: ui/Hud.h -> ui/Popup.h -> ui/Sound.h -> ui/Hud.h',
        ])

    def test_a_circle_of_classes_through_their_sources_is_refused(self):
        # A class's header and source are one unit. Each case plants a tangle of units whose headers
        # include nothing of each other, beside a user of them that closes no circle, and lists the
        # reports in turn as the include each one names is taken out, until the tree passes.
        cases = [
            ({
                "world/Spawner.h": "#pragma once\n",
                "world/Spawner.cpp": '#include "world/Spawner.h"\n#include "world/Population.h"\n',
                "world/Population.h": '#include "world/Node.h"\n',
                "world/Population.cpp": '#include "world/Population.h"\n\n#include "world/Spawner.h"\n',
                "world/Node.h": "#pragma once\n",
                "world/Node.cpp": '#include "world/Node.h"\n#include "world/Population.h"\n',
                "levels/Hunt.cpp": '#include "world/Population.h"\n#include "world/Spawner.h"\n',
            }, [
                'world/Node.cpp:2: #include "world/Population.h": a circle of classes: '
                "world/Node -> world/Population -> world/Node (tied in with world/Spawner)",
                'world/Population.cpp:3: #include "world/Spawner.h": a circle of classes: '
                "world/Population -> world/Spawner -> world/Population",
            ]),
            ({
                "engine/nav/Agent.h": '#include "engine/core/Object.h"\n',
                "engine/nav/Agent.cpp": '#include "Agent.h"\n#include "Crowd.h"\n',
                "engine/nav/Crowd.h": "#pragma once\n",
                "engine/nav/Crowd.cpp": '#include "engine/nav/Crowd.h"\n#include "engine/nav/Agent.h"\n',
                "engine/core/Object.h": "#pragma once\n",
            }, [
                'engine/nav/Agent.cpp:2: #include "Crowd.h": a circle of classes: '
                "engine/nav/Agent -> engine/nav/Crowd -> engine/nav/Agent",
            ]),
        ]
        for files, reports in cases:
            for report in reports:
                with self.subTest(report=report):
                    code, out = run(files)
                    self.assertEqual((code, out.splitlines()), (1, [report]))
                    path, line = report.split(":")[:2]
                    lines = files[path].splitlines()
                    del lines[int(line) - 1]
                    files = dict(files, **{path: "\n".join(lines) + "\n"})
            self.assertEqual(run(files), (0, ""))

    def test_the_listed_circle_passes_only_as_it_stands(self):
        # The object model's circle is listed; tied in with one class more, it is refused.
        core = ["Behaviour", "Component", "GameObject", "Scene", "Transform"]
        files = {f"engine/core/{name}.h": "#pragma once\n" for name in core}
        for name, uses in zip(core, core[1:] + core[:1]):
            files[f"engine/core/{name}.cpp"] = f'#include "engine/core/{uses}.h"\n'
        self.assertEqual(run(files), (0, ""))
        files["engine/core/Routine.h"] = '#include "engine/core/GameObject.h"\n'
        files["engine/core/Scene.cpp"] += '#include "engine/core/Routine.h"\n'
        code, out = run(files)
        self.assertEqual(code, 1)
        self.assertIn("a circle of classes", out)
        self.assertIn("engine/core/Routine", out)

    def test_an_unknown_engine_module_is_refused(self):
        code, out = run({"engine/extra/Thing.cpp": '#include "engine/core/Object.h"\n'})
        self.assertEqual(code, 1)
        self.assertIn("not a known engine module", out)


if __name__ == "__main__":
    unittest.main()
