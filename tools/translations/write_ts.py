#!/usr/bin/env python3
"""Writes resources/translations/<area>_<lang>.ts from tools/translations/<area>_texts.py."""
import importlib.util
import pathlib
import sys
from xml.sax.saxutils import escape

LANGS = [("fr", "fr_FR"), ("de", "de_DE"), ("it", "it_IT"), ("pt", "pt_PT"), ("es", "es_ES")]
here = pathlib.Path(__file__).resolve().parent
area = sys.argv[1]
source = importlib.util.spec_from_file_location("texts", here / f"{area}_texts.py")
texts = importlib.util.module_from_spec(source)
source.loader.exec_module(texts)
for index, (short, code) in enumerate(LANGS, start=1):
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>", f'<TS version="2.1" language="{code}">']
    for context, rows in texts.TEXTS.items():
        out += ["<context>", f"    <name>{context}</name>"]
        for row in rows:
            out += ["    <message>", f"        <source>{escape(row[0])}</source>",
                    f"        <translation>{escape(row[index])}</translation>", "    </message>"]
        out.append("</context>")
    out.append("</TS>")
    (here.parent.parent / "resources" / "translations" / f"{area}_{short}.ts").write_text("\n".join(out) + "\n")
