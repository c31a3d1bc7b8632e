#!/usr/bin/env python3
"""What scripts/check-layers.py takes for an include against the floors or a circle between rooms: each case is a
small tree of sources whose includes are planted."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers.py")


def case(what, sound, includes, fault=""):
    """`includes`: (file, the file it includes); `fault`: a text the refusal names."""
    return {"what": what, "sound": sound, "includes": includes, "fault": fault}


CASES = [
    case("a surface over its own engine and another room's", True, [
        ("app/Feature/Views/Page.cpp", "app/Feature/FeatureModel.h"),
        ("app/Feature/Views/Page.cpp", "app/Other/OtherEngine.h"),
        ("app/Feature/FeatureModel.h", "app/Other/OtherEngine.h")]),
    case("two surfaces over each other's engine", True, [
        ("app/Feature/Views/Page.cpp", "app/Other/OtherEngine.h"),
        ("app/Other/Views/OtherPage.cpp", "app/Feature/FeatureModel.h")]),
    case("a circle inside one room", True, [
        ("app/Feature/FeatureModel.cpp", "app/Feature/FeatureRules.h"),
        ("app/Feature/FeatureRules.cpp", "app/Feature/FeatureModel.h")]),
    case("a panel room's surface over the panel's engine", True, [
        ("app/HUD/Timers/Views/TimerFace.cpp", "app/HUD/Panel/PanelModel.h"),
        ("app/HUD/Panel/PanelModel.cpp", "app/HUD/Timers/Timer.h")]),
    case("the window over a page's surface", True, [
        ("app/MainWindow/Window.cpp", "app/Feature/Views/Page.h"),
        ("app/main.cpp", "app/MainWindow/Window.h")]),

    case("an engine over its own surface", False, [("app/Feature/FeatureModel.cpp", "app/Feature/Views/Page.h")],
         'app/Feature/FeatureModel.cpp: includes "Feature/Views/Page.h"'),
    case("an engine over another room's surface", False,
         [("app/Feature/FeatureModel.h", "app/Other/Views/OtherPage.h")], "a surface) from an engine"),
    case("an engine over the tray", False, [("app/Feature/FeatureModel.h", "app/MenuBar/TrayMenu.h")],
         "a surface) from an engine"),
    case("a panel room's model over a panel view", False,
         [("app/HUD/Timers/Timer.h", "app/HUD/Panel/Views/PanelLooks.h")], "a surface) from an engine"),
    case("a surface over the window", False, [("app/Feature/Views/Page.cpp", "app/MainWindow/Window.h")],
         "the window) from a surface"),
    case("the platform over an engine", False, [("platform/Files/Reader.cpp", "app/Feature/FeatureModel.h")],
         "an engine) from platform"),
    case("a circle between two engines", False, [
        ("app/Feature/FeatureModel.cpp", "app/Other/OtherEngine.h"),
        ("app/Other/OtherEngine.cpp", "app/Feature/FeatureModel.h")],
        'a circle between app/Feature, app/Other'),
    case("a circle through three rooms", False, [
        ("app/Feature/FeatureModel.cpp", "app/Other/OtherEngine.h"),
        ("app/Other/OtherEngine.cpp", "app/Third/ThirdEngine.h"),
        ("app/Third/ThirdEngine.cpp", "app/Feature/FeatureModel.h")],
        "app/Third -> app/Feature: app/Third/ThirdEngine.cpp"),
    case("a circle between two pages' surfaces", False, [
        ("app/Feature/Views/Page.cpp", "app/Other/Views/OtherPage.h"),
        ("app/Other/Views/OtherPage.cpp", "app/Feature/Views/Page.h")],
        "a circle between app/Feature (surface), app/Other (surface)"),
    case("a circle between two panel rooms", False, [
        ("app/HUD/Panel/PanelModel.cpp", "app/HUD/Timers/Timer.h"),
        ("app/HUD/Timers/Timer.cpp", "app/HUD/Panel/PanelModel.h")],
        "a circle between app/HUD/Panel, app/HUD/Timers"),
]


def write(root, path, text):
    path = os.path.join(root, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "a", encoding="utf-8") as f:
        f.write(text)


def check(c):
    with tempfile.TemporaryDirectory() as root:
        for including, included in c["includes"]:
            header = included.split("/", 1)[1]  # written as the sources write it, from app/ or the tree's root
            write(root, included, "#pragma once\n")
            write(root, including, f'#include "{header}"\n')
        return subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def test_cases(self):
        for c in CASES:
            with self.subTest(c["what"]):
                run = check(c)
                self.assertEqual(run.returncode, 0 if c["sound"] else 1, run.stdout + run.stderr)
                self.assertIn(c["fault"], run.stderr)

    def test_the_product_passes(self):
        run = subprocess.run([sys.executable, SCRIPT], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)


if __name__ == "__main__":
    unittest.main()
