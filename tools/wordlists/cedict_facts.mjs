#!/usr/bin/env node
// Prints what CC-CEDICT says of each idiom read from standard input (one a line), as one JSON
// object: { idiom: [{ traditional, pinyin, idiom }] }, where `idiom` is true for an entry the
// dictionary files as an idiom. An idiom CC-CEDICT lacks maps to []. make_word_lists.py and
// check_word_lists.py read it.
import { readFileSync } from 'node:fs';
import { entriesOf, isIdiomEntry } from '../cedict/cedict.mjs';

const facts = {};
for (const line of readFileSync(0, 'utf8').split('\n')) {
  const idiom = line.trim();
  if (!idiom || idiom in facts) continue;
  facts[idiom] = entriesOf(idiom).map((entry) => ({
    traditional: entry.traditional,
    pinyin: entry.pinyin,
    idiom: isIdiomEntry(entry),
  }));
}
process.stdout.write(JSON.stringify(facts));
