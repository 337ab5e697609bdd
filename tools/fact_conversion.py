"""The command line the converters of the source facts share: a JSON file in,
a tab-separated file out (by default the one under data/), written with "\\n"
line ends on every machine so that the committed bytes come out again.
"""

import json
import os
import sys


def run(argv, usage, default_name, convert):
    if len(argv) not in (2, 3):
        sys.exit(usage)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    output = argv[2] if len(argv) == 3 else os.path.join(root, "data", default_name)
    with open(argv[1], encoding="utf-8") as source:
        text = convert(json.load(source))
    with open(output, "w", encoding="utf-8", newline="\n") as target:
        target.write(text)
