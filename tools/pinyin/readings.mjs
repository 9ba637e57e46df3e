#!/usr/bin/env node
// The checked reading of any four-character idiom: the corrections file's where it names the
// idiom, otherwise pinyin-pro's with its complete phrase dictionary, tone marks kept and the tone
// changes of 一 and 不 in speech left out, as dictionaries print them.
//
// As a module: import { readingOf } from '../pinyin/readings.mjs'. As a program it reads idioms,
// one a line, on standard input and writes "idiom<TAB>reading" a line, for tools in other
// languages (`./readings.mjs < idioms.txt`).
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { pinyin, polyphonic, segment, addDict } from 'pinyin-pro';
import CompleteDict from '@pinyin-pro/data/complete';

const here = dirname(fileURLToPath(import.meta.url));
export const listDir = join(here, '..', '..', 'src', 'board', 'lists');
addDict(CompleteDict);
const options = { toneSandhi: false };

// The rows of a table beside this file: tab-separated fields, # starts a comment line.
export function readTable(file) {
  return readFileSync(join(here, file), 'utf8')
    .split('\n')
    .filter((line) => line && !line.startsWith('#'))
    .map((line) => line.split('\t'));
}

// The entries of one of the game's generated list files (DictionarySimplified.cpp, say), in order:
// the u"..." group texts cut at either comma.
export function readList(file) {
  const text = readFileSync(join(listDir, file), 'utf8');
  const entries = [];
  for (const [, group] of text.matchAll(/u"([^"]*)"/g))
    for (const entry of group.replaceAll(' ', '').split(/[,，]/)) if (entry) entries.push(entry);
  return entries;
}

// idiom -> reading, as decided in corrections.txt (its third field is the reason).
export const corrections = new Map(readTable('corrections.txt').map(([idiom, reading]) => [idiom, reading]));

// A syllable of pinyin: letters with a vowel in them, or one of the nasal syllables.
const syllable = /^(?=.*[aeiouüāáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜ])[a-zāáǎàēéěèīíǐìōóǒòūúǔùüǖǘǚǜ]+$|^(h?[mnńňǹḿ]g?)$/;

// The reading of `idiom` as four syllables separated by one space; throws when the reading is not
// four syllables of pinyin, so that no broken reading reaches the game.
const known = new Map();
export function readingOf(idiom) {
  if (!known.has(idiom)) known.set(idiom, readingFresh(idiom));
  return known.get(idiom);
}

function readingFresh(idiom) {
  const correction = corrections.get(idiom);
  const syllables = correction ? correction.split(' ') : pinyin(idiom, { ...options, type: 'array' });
  if (syllables.length !== 4 || !syllables.every((s) => syllable.test(s)))
    throw new Error(`${idiom} does not read as four syllables: ${JSON.stringify(syllables)}`);
  return syllables.join(' ');
}

// The characters of `idiom` that have several readings when the phrase dictionary does not hold the
// idiom whole and no correction names it: their reading came from a shorter word around them or
// from the character's commonest reading, which may not be the idiom's. Empty when none.
export function guessedCharacters(idiom) {
  if (corrections.has(idiom) || segment(idiom, options).length <= 1) return '';
  return [...idiom].filter((char) => polyphonic(char, { type: 'array' })[0].length > 1).join('');
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const idioms = readFileSync(0, 'utf8').split('\n').map((line) => line.trim()).filter(Boolean);
  try {
    process.stdout.write(idioms.map((idiom) => `${idiom}\t${readingOf(idiom)}\n`).join(''));
  } catch (error) {
    console.error('readings: ' + error.message);
    process.exit(1);
  }
}
