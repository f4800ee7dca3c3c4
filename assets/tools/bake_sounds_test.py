#!/usr/bin/env python3
"""Voice recipes: one recording per language, a missing line stops the bake, and a changed
line or voice rebakes only its own language."""
import copy
import unittest

import bake_sounds
import languages

RECIPE = {"kind": "voice", "pitch": 84, "speed": 145, "say": {code: f"line in {code}" for code in languages.codes()}}


def keys(recipe):
    return {job.name: job.key for job in bake_sounds.voice_jobs("sounds/hello.mp3", recipe, "test")}


class VoiceJobs(unittest.TestCase):
    def test_every_language_gets_its_own_file_and_voice(self):
        jobs = keys(RECIPE)
        self.assertEqual(sorted(jobs), sorted(f"lang/{c}/sounds/hello.mp3" for c in languages.codes()))
        for code, voice in languages.table().items():
            spoken = bake_sounds.spoken_in(RECIPE, code, voice, "test")
            self.assertEqual((spoken["say"], spoken["voice"]), (f"line in {code}", voice["voice"]))
            self.assertEqual(spoken["speed"], round(145 * voice["speed"]))

    def test_a_missing_or_stray_line_is_a_build_error_naming_it(self):
        cases = {"missing": ("pl", None), "empty": ("nl", ""), "unknown": ("xx", "line in xx")}
        for why, (code, line) in cases.items():
            recipe = copy.deepcopy(RECIPE)
            if line is None:
                del recipe["say"][code]
            else:
                recipe["say"][code] = line
            with self.subTest(why), self.assertRaises(SystemExit) as stopped:
                keys(recipe)
            self.assertIn(code, str(stopped.exception))
        with self.assertRaises(SystemExit):
            keys({**RECIPE, "say": "one line for every language"})

    def test_a_changed_line_rebakes_only_its_language(self):
        before = keys(RECIPE)
        changed = copy.deepcopy(RECIPE)
        changed["say"]["fr"] = "autre chose"
        after = keys(changed)
        self.assertEqual([n for n in before if before[n] != after[n]], ["lang/fr/sounds/hello.mp3"])


if __name__ == "__main__":
    unittest.main()
