#!/usr/bin/env python3
"""Writes the C++ of the entity data model from the declarations in data_model/declarations.

    generate_data_model.py --declarations DIR --output DIR     write (only files that changed)
    generate_data_model.py --declarations DIR --list-outputs   print the files it would write
    generate_data_model.py --declarations DIR --summary        print every context's index table

The output goes below <output>/data_model/generated/, is included as "data_model/generated/...",
and is formatted in the house style by clang-format (--clang-format names the program;
clang-format-16 by default). The writers are the package tools/data_model.
"""

from __future__ import annotations

import argparse
import sys
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
sys.path.insert(0, str(TOOLS))
from data_model import generate  # noqa: E402
from data_model.declarations import Context, DeclarationError, load  # noqa: E402
from data_model.output import FormatError, format_files, style_file, write_files  # noqa: E402


def summary(contexts: list[Context]) -> str:
    lines = []
    for ctx in contexts:
        lines.append(f"{ctx.name}: {len(ctx.components)} components, {len(ctx.flags)} flags, "
                     f"{sum(c.is_listener for c in ctx.components)} listener lists, {len(ctx.events)} events")
        for c in ctx.components:
            lines.append(f"  {c.index:3} {c.name}")
    return "\n".join(lines)


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--declarations", type=Path, required=True)
    parser.add_argument("--output", type=Path)
    parser.add_argument("--list-outputs", action="store_true")
    parser.add_argument("--summary", action="store_true")
    parser.add_argument("--clang-format", default="clang-format-16",
                        help="the clang-format that formats the output (clang-format-16 by default)")
    parser.add_argument("--no-format", action="store_true", help="write the output as the templates give it")
    args = parser.parse_args(argv)
    try:
        contexts = load(args.declarations)
        files = generate(contexts).files
        if args.summary:
            print(summary(contexts))
        if args.list_outputs:
            print(";".join(sorted(files)))
        if args.output:
            if not args.no_format:
                files = format_files(files, args.clang_format, style_file(TOOLS.parent))
            write_files(files, args.output)
    except (DeclarationError, FormatError) as error:
        print(f"generate_data_model: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
