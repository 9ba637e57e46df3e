#!/usr/bin/env node
// Prints the reading of each idiom read from standard input (one a line) as one JSON object,
// { idiom: "yī pù shí hán" }: the phrase dictionary's reading, or corrections.txt's where it has
// one, the same reading make_pinyin.mjs writes. The word-list tool compares idioms by them.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { pinyin, addDict } from 'pinyin-pro';
import CompleteDict from '@pinyin-pro/data/complete';

const here = dirname(fileURLToPath(import.meta.url));
addDict(CompleteDict);
const corrections = new Map(readFileSync(join(here, 'corrections.txt'), 'utf8')
  .split('\n').filter((line) => line && !line.startsWith('#')).map((line) => line.split('\t')));

const readings = {};
for (const line of readFileSync(0, 'utf8').split('\n')) {
  const idiom = line.trim();
  if (idiom && !(idiom in readings))
    readings[idiom] = corrections.get(idiom) ?? pinyin(idiom, { toneSandhi: false, type: 'array' }).join(' ');
}
process.stdout.write(JSON.stringify(readings));
