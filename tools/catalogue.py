#!/usr/bin/env python3
"""Authoring operations on the puzzle catalogue asset (assets/config/CategoriesConfig.json).

The same four operations as CategoriesConfig's C++ authoring functions, with the
same rules, so the catalogue can be edited without an editor:

    python3 tools/catalogue.py create-puzzle sea "Sea Life" 12
    python3 tools/catalogue.py auto-fill-uri
    python3 tools/catalogue.py auto-fill-all-pattern 6_36 8_64 9_81 10_100
    python3 tools/catalogue.py auto-fill-default-pattern 8_64

`--file PATH` edits another catalogue file. The file keeps its "$type" key and
the order of its keys; only the touched values change.
"""

import argparse
import json
import os
import sys

DEFAULT_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "assets", "config",
                            "CategoriesConfig.json")
TYPE_NAME = "CategoriesConfig"
ALL_PATTERNS = ["6_36", "8_64", "9_81", "10_100"]
CREATED_DEFAULT_PATTERN = "10_100"
# The first two categories are hand-tuned; bulk pattern edits leave them alone.
FIRST_AUTO_FILLED_CATEGORY = 2


def icon_uri(name):
    return "Categories/{0}/icon.jpg".format(name.lower())


def picture_uri(name, number):
    return "Categories/{0}/{1:02d}.jpg".format(name.lower(), number)


def create_puzzle(catalogue, category_id, name, number):
    """Appends a category with `number` puzzles at their content paths."""
    puzzles = []
    for i in range(1, number + 1):
        puzzles.append({
            "name": "",
            "image": picture_uri(name, i),
            "locked": False,
            "defaultPattern": CREATED_DEFAULT_PATTERN,
            "patterns": list(ALL_PATTERNS),
        })
    catalogue.setdefault("Items", []).append({
        "id": category_id,
        "name": name,
        "icon": icon_uri(name),
        "builtIn": False,
        "silentDownload": False,
        "puzzles": puzzles,
    })


def auto_fill_uri(catalogue):
    """Sets every icon and picture URI from the category's name and the picture's position."""
    for category in catalogue.get("Items", []):
        name = category.get("name") or ""
        category["icon"] = icon_uri(name)
        for i, puzzle in enumerate(category.get("puzzles", []), start=1):
            puzzle["image"] = picture_uri(name, i)


def auto_fill_all_pattern(catalogue, configs):
    """From the third category on, every puzzle offers exactly `configs`."""
    for category in catalogue.get("Items", [])[FIRST_AUTO_FILLED_CATEGORY:]:
        for puzzle in category.get("puzzles", []):
            puzzle["patterns"] = list(configs)


def auto_fill_default_pattern(catalogue, default_pattern):
    """From the third category on, every puzzle selects `default_pattern` first."""
    for category in catalogue.get("Items", [])[FIRST_AUTO_FILLED_CATEGORY:]:
        for puzzle in category.get("puzzles", []):
            puzzle["defaultPattern"] = default_pattern


def load(path):
    with open(path, encoding="utf-8") as f:
        catalogue = json.load(f)
    if not isinstance(catalogue, dict):
        raise ValueError("{0}: expected a JSON object".format(path))
    kind = catalogue.get("$type")
    if kind is not None and kind != TYPE_NAME:
        raise ValueError("{0}: \"$type\" is {1!r}, not {2!r}".format(path, kind, TYPE_NAME))
    if not isinstance(catalogue.get("Items", []), list):
        raise ValueError("{0}: \"Items\" is not a list".format(path))
    return catalogue


def save(path, catalogue):
    # Written beside and renamed, so a failed write never leaves half a catalogue.
    temporary = path + ".tmp"
    with open(temporary, "w", encoding="utf-8") as f:
        json.dump(catalogue, f, ensure_ascii=False, indent=2)
        f.write("\n")
    os.replace(temporary, path)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Edit the puzzle catalogue asset.")
    parser.add_argument("--file", default=DEFAULT_FILE, help="catalogue file (default: %(default)s)")
    commands = parser.add_subparsers(dest="command", required=True)
    create = commands.add_parser("create-puzzle", help="append a category with NUMBER puzzles")
    create.add_argument("id")
    create.add_argument("name")
    create.add_argument("number", type=int)
    commands.add_parser("auto-fill-uri", help="set every icon and picture URI from the category names")
    patterns = commands.add_parser("auto-fill-all-pattern", help="set the patterns of categories 3 and later")
    patterns.add_argument("configs", nargs="*")
    default = commands.add_parser("auto-fill-default-pattern", help="set the default pattern of categories 3 and later")
    default.add_argument("default_pattern")
    args = parser.parse_args(argv)

    try:
        catalogue = load(args.file)
    except (OSError, ValueError) as error:
        print("catalogue: {0}".format(error), file=sys.stderr)
        return 1
    if args.command == "create-puzzle":
        create_puzzle(catalogue, args.id, args.name, args.number)
    elif args.command == "auto-fill-uri":
        auto_fill_uri(catalogue)
    elif args.command == "auto-fill-all-pattern":
        auto_fill_all_pattern(catalogue, args.configs)
    else:
        auto_fill_default_pattern(catalogue, args.default_pattern)
    save(args.file, catalogue)
    return 0


if __name__ == "__main__":
    sys.exit(main())
