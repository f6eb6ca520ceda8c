#!/usr/bin/python3
"""The terminal's texts in its languages, for terminal_languages.sh.

    check_languages.py say LANG SOURCE       the shipped translation of a source text (the one most
                                             contexts give; the source itself for zh_CN or when
                                             none is shipped)
    check_languages.py shown LANG [WINDOW]   the widget tree on stdin: every visible text (text,
                                             placeholder, title, tool tip, list items, tabs, table
                                             cells) that is not in LANG, one "class object: text"
                                             a line; 1 when there is one. zh_HK: a simplified
                                             character where a traditional form exists (OpenCC);
                                             en_US: any Chinese. Instrument names of the fixture
                                             world are the server's and not checked.
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import translations  # noqa: E402
import widget_tree  # noqa: E402

CJK = re.compile(r"[\u3400-\u9fff\uf900-\ufaff]")


def say(language, source, context=None):
    if language == "zh_CN":
        return source
    shipped = translations.read_ts(os.path.join(ROOT, "assets", "translations", "norva_pylon_%s.ts" % language))
    # A context's own wording first, where it has one.
    own = shipped.get((context, source))
    if own and own[0] and not own[1]:
        return own[0]
    found = [translation for (_, text), (translation, kind) in shipped.items()
             if text == source and translation and not kind]
    # The one most contexts give.
    return max(sorted(set(found)), key=found.count) if found else source


def instrument_names():
    """Patterns of the fixture world's instrument names, in all three languages."""
    with open(os.path.join(ROOT, "tests", "peers", "fixtures", "broker.json"), encoding="utf-8") as f:
        broker = json.load(f)
    names = set()

    def walk(node):
        if isinstance(node, dict):
            for key, value in node.items():
                if key == "names" and isinstance(value, list):
                    names.update(n for n in value if isinstance(n, str) and n)
                else:
                    walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)
    walk(broker)
    # "恒指@yymm": the month code follows; the load test's instruments are "测试CODE". A main
    # contract the quote server lists is named in each language's own words, so it is checked.
    patterns = [re.escape(n).replace("@yymm", r"\d{4}") for n in names] + [r"测试\w+", r"測試\w+"]
    return re.compile("|".join(sorted(patterns, key=len, reverse=True)))


def shown_texts(tree, window=None):
    rows = []
    for node in widget_tree.walk(tree):
        if not node.get("visible") or (window and node["window"] != window):
            continue
        where = "%s %s" % (widget_tree.short(node.get("class", "")), node.get("object") or "-")
        texts = [node.get(k) for k in ("text", "placeholder", "title", "tooltip") if node.get(k)]
        texts += list(node.get("items", [])) + list(node.get("tabs", []))
        for row in node.get("cells", []):
            texts += [cell for cell in row if cell]
        rows += [(where, t) for t in texts if isinstance(t, str)]
    return rows


def not_in_language(language, rows):
    names = instrument_names()
    # The language choices name themselves in their own language.
    rows = [(where, text) for where, text in rows
            if text not in translations.OWN_LANGUAGE and CJK.search(names.sub("", text))]
    if language == "en_US":
        return rows
    texts = sorted({names.sub("", text) for _, text in rows})
    flagged = set(translations.still_simplified(texts))
    return [(where, text) for where, text in rows if names.sub("", text) in flagged]


def main(argv):
    if len(argv) in (4, 5) and argv[1] == "say":
        print(say(*argv[2:]))
        return 0
    if len(argv) in (3, 4) and argv[1] == "shown":
        rows = shown_texts(json.load(sys.stdin), argv[3] if len(argv) == 4 else None)
        bad = not_in_language(argv[2], rows)
        seen = set()
        for where, text in bad:
            if (where, text) not in seen:
                seen.add((where, text))
                print("%s: %s" % (where, text.replace("\n", " / ")))
        return 1 if bad else 0
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
