#!/usr/bin/python3
"""The terminal's translation files against its sources.

    translations.py extract <source root> <out.ts>   the texts the sources pass through translation
    translations.py refresh <source root>            assets/translations/*.ts updated from the sources
    translations.py check <source root> [ts folder]  every extracted text translated, and rightly
    translations.py todo <source root> <lang>        the unfinished messages of a language, as JSON
    translations.py merge <source root> <lang> <json> finished translations from a JSON list

lupdate reads C++17 nested namespaces ("namespace a::b {") as no namespace, so its contexts would
lack the qualified class name that tr() looks texts up under; the sources are read through a copy
where such namespaces are spelled out one level at a time. A file's own helper that passes its
argument to QCoreApplication::translate under a fixed context (translated("...")) is seen by
lupdate neither as a translation nor with that context: the copy lists the texts of its calls
under that context.
Options: --lupdate PATH (default: lupdate on PATH).
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SOURCE_DIRS = ("application", "bussiness", "common", "configure", "core", "datacenter", "ui")
LANGUAGES = ("zh_CN", "zh_HK", "en_US")
# Languages whose every text needs a finished translation (zh_CN is the source language).
CHECKED = ("zh_HK", "en_US")
# Texts shown in their own language whatever the terminal's language is.
OWN_LANGUAGE = {"简体中文", "繁體中文", "English"}

NESTED_NAMESPACE = re.compile(r"namespace\s+([A-Za-z_]\w*(?:\s*::\s*[A-Za-z_]\w*)+)\s*\{")
RAW_STRING = re.compile(r'(?:u8|u|U|L)?R"([^()\\\s]{0,16})\(')
CJK = re.compile(r"[\u3400-\u9fff\uf900-\ufaff\u3000-\u303f\uff00-\uffef]")
PLACEHOLDER = re.compile(r"%L?(\d{1,2})")


def flatten_namespaces(src):
    """The source with every "namespace a::b {" opened and closed one level at a time."""
    out = []
    closers = []  # braces to write for each open brace
    i, n = 0, len(src)
    while i < n:
        c = src[i]
        if src.startswith("//", i):
            j = src.find("\n", i)
            j = n if j < 0 else j
        elif src.startswith("/*", i):
            j = src.find("*/", i + 2)
            j = n if j < 0 else j + 2
        elif (c.isalpha() or c == "_") and (i == 0 or not (src[i - 1].isalnum() or src[i - 1] == "_")):
            raw = RAW_STRING.match(src, i)
            if raw:
                end = src.find(")" + raw.group(1) + '"', raw.end())
                j = n if end < 0 else end + len(raw.group(1)) + 2
            else:
                nested = NESTED_NAMESPACE.match(src, i)
                if nested:
                    names = [part.strip() for part in nested.group(1).split("::")]
                    out.append(" ".join("namespace %s {" % name for name in names))
                    closers.append(len(names))
                    i = nested.end()
                    continue
                j = i + 1
                while j < n and (src[j].isalnum() or src[j] == "_"):
                    j += 1
        elif c == '"' or (c == "'" and not (i > 0 and src[i - 1].isalnum())):
            j = i + 1
            while j < n and src[j] != c and src[j] != "\n":
                j += 2 if src[j] == "\\" else 1
            j = min(j + 1, n)
        elif c == "{":
            closers.append(1)
            j = i + 1
        elif c == "}":
            out.append("}" * (closers.pop() if closers else 1))
            i += 1
            continue
        else:
            j = i + 1
        out.append(src[i:j])
        i = j
    return "".join(out)


STRING = r'"(?:[^"\\\n]|\\.)*"'
CONTEXT_CONSTANT = re.compile(r"\bchar\s*(?:const\s*)?\*?\s*(?:const\s+)?(\w+)\s*(?:\[\s*\])?\s*=\s*(%s)" % STRING)
# A helper of one file: a function or a lambda with a "const char* NAME" parameter whose body passes
# it to QCoreApplication::translate with a literal or a named constant context.
WRAPPER = re.compile(r"\b(\w+)\s*(?:=\s*\[[^\]]*\]\s*)?\(([^()]*?)\bconst\s+char\s*\*\s*(\w+)\s*\)\s*(?:const\s*)?"
                     r"\{[^{}]*?QCoreApplication::translate\(\s*(%s|\w+)\s*,\s*\3\s*\)" % STRING)


def call_arguments(src, start):
    """The top-level arguments of the call whose "(" is at start."""
    args, depth, i, begin = [], 0, start, start + 1
    while i < len(src):
        c = src[i]
        if c == '"':
            literal = re.compile(STRING).match(src, i)
            i = literal.end() if literal else i + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append(src[begin:i].strip())
                return args
        elif c == "," and depth == 1:
            args.append(src[begin:i].strip())
            begin = i + 1
        i += 1
    return args


def wrapped_texts(src):
    """(source with a helper named tr renamed, lines marking the texts of the helpers' calls)."""
    constants = {m.group(1): m.group(2) for m in CONTEXT_CONSTANT.finditer(src)}
    marks = []
    for wrapper in WRAPPER.finditer(src):
        name, context = wrapper.group(1), wrapper.group(4)
        if name in ("translate", "if", "while", "for", "switch", "return"):
            continue
        context = constants.get(context, context)
        if not context.startswith('"'):
            continue
        position = wrapper.group(2).count(",")
        for call in re.finditer(r"(?<![\w.>:])%s\s*\(" % re.escape(name), src):
            if call.start() == wrapper.start():
                continue
            args = call_arguments(src, call.end() - 1)
            if len(args) > position and re.fullmatch(r"(?:%s\s*)+" % STRING, args[position]):
                marks.append("QT_TRANSLATE_NOOP(%s, %s)," % (context, args[position]))
        if name == "tr":
            src = re.sub(r"(?<![\w.>:])tr\s*\(", "norva_file_tr(", src)
    if marks:
        src += "\nstatic const char* const norva_wrapped_texts[] = {\n" + "\n".join(marks) + "\n};\n"
    return src


def copy_sources(root, dest):
    for top in SOURCE_DIRS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                target = os.path.join(dest, os.path.relpath(path, root))
                os.makedirs(os.path.dirname(target), exist_ok=True)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                with open(target, "w", encoding="utf-8") as f:
                    f.write(flatten_namespaces(wrapped_texts(text)))


def run_lupdate(lupdate, root, ts_files, language, extra=()):
    """lupdate over a flattened copy of the sources into ts_files (absolute paths)."""
    with tempfile.TemporaryDirectory(prefix="norva_lupdate_") as tmp:
        copy_sources(root, tmp)
        folders = [top for top in SOURCE_DIRS if os.path.isdir(os.path.join(tmp, top))]
        command = [lupdate, "-silent", "-locations", "none", "-source-language", "zh_CN",
                   "-target-language", language, "-I", ".", *extra, *folders, "-ts", *ts_files]
        result = subprocess.run(command, cwd=tmp, capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit("lupdate failed:\n" + result.stdout + result.stderr)


def ts_path(root, language):
    return os.path.join(root, "assets", "translations", "norva_pylon_%s.ts" % language)


def read_ts(path):
    """{(context, source): (translation, kind)} with kind "" for a finished translation."""
    messages = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            node = message.find("translation")
            kind = node.get("type", "") if node is not None else "missing"
            text = (node.text or "") if node is not None else ""
            if message.get("numerus") == "yes" and node is not None:
                forms = [form.text or "" for form in node.iter("numerusform")]
                text = forms[0] if forms and all(forms) else ""
            messages[(name, message.findtext("source", ""))] = (text, kind)
    return messages


def extract(lupdate, root):
    with tempfile.TemporaryDirectory(prefix="norva_texts_") as tmp:
        out = os.path.join(tmp, "texts.ts")
        run_lupdate(lupdate, root, [out], "en_US")
        return read_ts(out)


def opencc(config, texts):
    """The texts converted by the opencc command line, one call for all."""
    if not texts:
        return []
    joined = "\n".join(t.replace("\n", "\u2028") for t in texts)
    result = subprocess.run(["opencc", "-c", config], input=joined, capture_output=True, text=True, check=True)
    lines = result.stdout.rstrip("\n").split("\n")
    if len(lines) != len(texts):
        sys.exit("opencc returned %d lines for %d texts" % (len(lines), len(texts)))
    return [line.replace("\u2028", "\n") for line in lines]


# Characters Hong Kong writes as they are, though OpenCC's first traditional form differs: 台 (台灣,
# 櫃台) and 恒 (恒生, the index's own name).
HK_FORMS = set("台恒")


def character_forms():
    """{simplified character: its traditional forms, the usual first} from OpenCC's own table."""
    with tempfile.TemporaryDirectory(prefix="norva_opencc_") as tmp:
        out = os.path.join(tmp, "st.txt")
        subprocess.run(["opencc_dict", "-i", "/usr/share/opencc/STCharacters.ocd2", "-o", out, "-f", "ocd2",
                        "-t", "text"], check=True, capture_output=True)
        with open(out, encoding="utf-8") as f:
            return {line.split("\t")[0]: line.rstrip("\n").split("\t")[1].split(" ") for line in f if "\t" in line}


def still_simplified(texts):
    """The texts holding a character that is simplified where a traditional form exists, read both
    ways: phrase by phrase (a character both the plain and the Hong Kong conversion change, and the
    way back keeps) and character by character (its usual traditional form differs; OpenCC's
    phrases keep some, as 价 in 最小价格)."""
    to_t, to_hk, to_s = opencc("s2t.json", texts), opencc("s2hk.json", texts), opencc("t2s.json", texts)
    forms = character_forms()
    flagged = []
    for text, t, hk, s in zip(texts, to_t, to_hk, to_s):
        if any(c in forms and forms[c][0] != c and c not in HK_FORMS for c in text):
            flagged.append(text)
        elif len(t) != len(text) or len(hk) != len(text) or len(s) != len(text):
            if text != t and text != hk:
                flagged.append(text)
        elif any(a != b and a != c and a == d for a, b, c, d in zip(text, t, hk, s)):
            flagged.append(text)
    return flagged


def check(lupdate, root, ts_dir):
    texts = extract(lupdate, root)
    failures = []
    for language in CHECKED:
        path = os.path.join(ts_dir, "norva_pylon_%s.ts" % language)
        shipped = read_ts(path)
        missing = []
        bad = []
        for key in sorted(texts):
            context, source = key
            translation, kind = shipped.get(key, ("", "missing"))
            if kind or not translation:
                missing.append("%s | %s%s" % (context, source, " (" + kind + ")" if kind else ""))
                continue
            if sorted(set(PLACEHOLDER.findall(source))) != sorted(set(PLACEHOLDER.findall(translation))):
                bad.append("%s | %s -> %s: placeholders differ" % (context, source, translation))
            if source in OWN_LANGUAGE and translation != source:
                bad.append("%s | %s -> %s: a language name stays in its own language" % (context, source, translation))
            if language == "en_US" and source not in OWN_LANGUAGE and CJK.search(translation):
                bad.append("%s | %s -> %s: Chinese in the English text" % (context, source, translation))
        if language == "zh_HK":
            done = sorted({shipped[k][0] for k in texts if k in shipped and not shipped[k][1]
                           and k[1] not in OWN_LANGUAGE})
            bad += ["%s: still simplified" % text for text in still_simplified(done)]
        print("%s: %d texts, %d without a finished translation, %d wrong" % (
            language, len(texts), len(missing), len(bad)))
        for line in missing[:400]:
            print("  untranslated  " + line)
        for line in bad[:400]:
            print("  wrong         " + line)
        if missing or bad:
            failures.append(language)
    if failures:
        print("FAILED: " + ", ".join(failures) + " (run the norva_translations_refresh target, then translate)")
        return 1
    print("every text translated")
    return 0


def todo(root, language):
    shipped = read_ts(ts_path(root, language))
    rows = [{"context": c, "source": s, "translation": t} for (c, s), (t, kind) in sorted(shipped.items())
            if kind or not t]
    json.dump(rows, sys.stdout, ensure_ascii=False, indent=1)
    print()


def merge(root, language, rows_path):
    """Writes the translations of a JSON list [{context?, source, translation}] as finished; a row
    without a context applies to the source text in every context still unfinished."""
    with open(rows_path, encoding="utf-8") as f:
        rows = json.load(f)
    exact = {(r["context"], r["source"]): r["translation"] for r in rows if r.get("context")}
    anywhere = {r["source"]: r["translation"] for r in rows if not r.get("context")}
    path = ts_path(root, language)
    tree = ET.parse(path)
    changed = 0
    for context in tree.getroot().iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            source = message.findtext("source", "")
            node = message.find("translation")
            translation = exact.get((name, source))
            if translation is None and (node is None or node.get("type") or not node.text):
                translation = anywhere.get(source)
            if translation is None:
                continue
            if node is None:
                node = ET.SubElement(message, "translation")
            node.text = translation
            node.attrib.pop("type", None)
            changed += 1
    write_ts(tree, path)
    print("%s: %d messages written" % (language, changed))


def source_as_translation(path):
    """The source language's file: every text its own finished translation."""
    tree = ET.parse(path)
    for message in tree.getroot().iter("message"):
        node = message.find("translation")
        if node is None:
            node = ET.SubElement(message, "translation")
        node.text = message.findtext("source", "")
        node.attrib.pop("type", None)
    write_ts(tree, path)


def write_ts(tree, path):
    ET.indent(tree, space="    ")
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        f.write(ET.tostring(tree.getroot(), encoding="unicode"))
        f.write("\n")


def main(argv):
    lupdate = shutil.which("lupdate") or "lupdate"
    if "--lupdate" in argv:
        at = argv.index("--lupdate")
        lupdate = argv[at + 1]
        del argv[at:at + 2]
    if len(argv) < 3:
        sys.exit(__doc__)
    command, root = argv[1], os.path.abspath(argv[2])
    if command == "extract" and len(argv) == 4:
        run_lupdate(lupdate, root, [os.path.abspath(argv[3])], "en_US")
        return 0
    if command == "refresh":
        for language in LANGUAGES:
            run_lupdate(lupdate, root, [ts_path(root, language)], language, ["-no-obsolete"])
        source_as_translation(ts_path(root, "zh_CN"))
        return 0
    if command == "check":
        ts_dir = os.path.abspath(argv[3]) if len(argv) > 3 else os.path.join(root, "assets", "translations")
        return check(lupdate, root, ts_dir)
    if command == "todo" and len(argv) == 4:
        return todo(root, argv[3])
    if command == "merge" and len(argv) == 5:
        return merge(root, argv[3], argv[4])
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
