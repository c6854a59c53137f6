"""The data model generator: malformed or inconsistent declarations stop the build with a
message naming the problem; the templates leave nothing unfilled; a missing clang-format stops it
before it writes anything."""

import contextlib
import io
import re
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import generate_data_model  # noqa: E402
from data_model import generate  # noqa: E402
from data_model.declarations import DeclarationError, load  # noqa: E402

A = """context Alpha components={count}
component Position
    field value Vector3
    event self added priority=1
component Tag shared
    field id string
"""
B = """context Beta components=1
component Tag shared
    field id {tag_type}
"""


class DeclarationChecks(unittest.TestCase):
    def load(self, a: str, b: str):
        with tempfile.TemporaryDirectory() as folder:
            Path(folder, "Alpha.components").write_text(a)
            Path(folder, "Beta.components").write_text(b)
            return load(Path(folder))

    def test_listener_lists_follow_from_events_and_sort_by_full_type_name(self):
        alpha, beta = self.load(A.format(count=3), B.format(tag_type="string"))
        self.assertEqual([c.name for c in alpha.components], ["Position", "PositionListener", "Tag"])
        self.assertEqual([c.index for c in alpha.components], [0, 1, 2])
        self.assertEqual(alpha.components[1].fields[0].type, "listeners<IPositionListener>")
        self.assertEqual(beta.components[0].name, "Tag")

    def test_errors(self):
        cases = [
            (A.format(count=2), B.format(tag_type="string"), "3 component kinds, but the context declares components=2"),
            (A.format(count=3), B.format(tag_type="int"), "shared record Tag is declared differently"),
            (A.format(count=3), B.format(tag_type="string").replace(" shared", ""), "must be marked shared"),
            (A.format(count=3).replace("field id string", "field id string\n    index primary Tag key=name"),
             B.format(tag_type="string"), "index key 'name' is no field"),
            (A.format(count=3).replace("priority=1", "later"), B.format(tag_type="string"), "expected 'priority=<n>'"),
            (A.format(count=3).replace("field value Vector3", "feld value Vector3"), B.format(tag_type="string"),
             "unknown attribute 'feld'"),
        ]
        for a, b, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(DeclarationError) as raised:
                    self.load(a, b)
                self.assertIn(message, str(raised.exception))


class GeneratedFiles(unittest.TestCase):
    def test_the_game_declarations_fill_every_template(self):
        files = generate(load(ROOT / "data_model/declarations")).files
        for path, text in files.items():
            with self.subTest(path=path):
                # A placeholder left in, such as a type's "$Entity", would be C++ that reads as code.
                self.assertNotIn("$", text)
                self.assertIn("\nnamespace DataModel {\n", text)
                self.assertTrue(text.endswith("\n} // namespace DataModel\n"))
                self.assertIsNone(re.search(r"\n\n\n", text), "a run of blank lines")

    def test_a_missing_clang_format_stops_before_anything_is_written(self):
        with tempfile.TemporaryDirectory() as folder:
            errors = io.StringIO()
            with contextlib.redirect_stderr(errors):
                result = generate_data_model.main(["--declarations", str(ROOT / "data_model/declarations"),
                                                   "--output", folder, "--clang-format", "no-clang-format-here"])
            self.assertEqual(result, 1)
            self.assertIn("no-clang-format-here not found", errors.getvalue())
            self.assertEqual(list(Path(folder).iterdir()), [])


if __name__ == "__main__":
    unittest.main()
