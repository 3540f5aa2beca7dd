#!/usr/bin/env python3
"""Checks the English translation of the windows against their sources.

  translations-check.py TS_FILE SOURCE...

Fails, naming each fault, when a Russian text of the sources is not in the .ts file (it is not
marked for translation, or the update target was not run), when an entry waits for its
translation or is empty, when a translation still holds Russian letters, or when a translation
drops or adds a placeholder (%1, %2...) of its source.
"""
import re
import sys
import xml.etree.ElementTree as ET

CYRILLIC = re.compile('[\u0400-\u04FF]')
LITERAL = r'"(?:[^"\\\n]|\\.)*"'
# Comments, or one string literal with the ones that follow it (the compiler joins them).
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|((?:%s)(?:\s*%s)*)' % (LITERAL, LITERAL), re.S)


def literal_text(joined):
    parts = re.findall(LITERAL, joined)
    text = ''.join(p[1:-1] for p in parts)
    return text.replace('\\n', '\n').replace('\\"', '"').replace('\\\\', '\\')


def russian_texts(path):
    with open(path, encoding='utf-8') as f:
        source = f.read()
    for match in TOKEN.finditer(source):
        if match.group(1) and CYRILLIC.search(match.group(1)):
            yield source.count('\n', 0, match.start()) + 1, literal_text(match.group(1))


def main(ts_path, sources):
    faults = []
    entries = {}
    for context in ET.parse(ts_path).getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            source = message.findtext('source')
            translation = message.find('translation')
            entries.setdefault(source, []).append(name)
            where = '%s "%s"' % (name, source)
            text = translation.text or ''
            if translation.get('type') in ('unfinished', 'vanished', 'obsolete') or not text:
                faults.append('not translated: ' + where)
            elif CYRILLIC.search(text):
                faults.append('Russian left in the translation: ' + where)
            elif sorted(re.findall(r'%\d', source)) != sorted(re.findall(r'%\d', text)):
                faults.append('placeholders differ: ' + where)
    for path in sources:
        for line, text in russian_texts(path):
            if text not in entries:
                faults.append('%s:%d: not in the translation: "%s"' % (path, line, text))
    for fault in faults:
        print(fault)
    print('%d texts, %d faults' % (len(entries), len(faults)))
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2:]))
