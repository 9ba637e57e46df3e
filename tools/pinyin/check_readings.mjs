#!/usr/bin/env node
// Checks the idioms' readings against two references that do not share our phrase dictionary:
// CC-CEDICT, and the npm `pinyin` library reading each idiom as a phrase. It lists
//
//   - every idiom whose reading a reference gives otherwise, unless corrections.txt decides it or
//     reviewed.txt keeps our reading, each with a reason;
//   - every idiom holding a common character of several readings, with the reading chosen,
//     unless polyphone_readings.txt already holds that line (it is the reviewed listing).
//
// and exits 1 when anything is listed, so that a later run shows only what nobody has decided.
//
//   ./check_readings.mjs                 the game's dictionary
//   ./check_readings.mjs idioms.txt      any list of idioms, one a line
//   ./check_readings.mjs --write         after a review: rewrites polyphone_readings.txt
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import pinyinLibrary from 'pinyin';
import { entriesOf } from '../cedict/cedict.mjs';
import { readingOf, readTable, readList, corrections, listDir } from './readings.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const pinyin = pinyinLibrary.default;

// Characters whose readings differ by meaning and that idioms often hold.
const polyphones = new Set(
  '发长行重传降藏量强朝乐数薄省应为相调好兴将倒难处称恶间冠还否号和参率度给差当作散哄' +
  '中了着的得便少分空几切干更教落没识转载折种冲担弹露血卷蒙模曲舍系背解亲横喝结占' +
  '尽济累鲜只混宁塞要磨臭');

const marks = { a: 'āáǎà', e: 'ēéěè', i: 'īíǐì', o: 'ōóǒò', u: 'ūúǔù', ü: 'ǖǘǚǜ' };

// CC-CEDICT's "fa4" or "lu:e4" as "fà", "lüè": the mark goes on a or e, on the o of ou, else on
// the last vowel; tone 5 is the neutral tone, written bare.
function marked(numbered) {
  const [, letters, tone] = numbered.toLowerCase().replace('u:', 'ü').match(/^([a-zü]+)([1-5])?$/) ?? [];
  if (!letters || !tone || tone === '5') return letters ?? numbered.toLowerCase();
  let at = letters.search(/[ae]/);
  if (at < 0) at = letters.indexOf('ou');
  if (at < 0) at = Math.max(...[...'iouü'].map((v) => letters.lastIndexOf(v)));
  return letters.slice(0, at) + marks[letters[at]][tone - 1] + letters.slice(at + 1);
}

// Dictionaries print 一 and 不 in their own tone or as spoken before the next syllable; neither
// is a different reading, so both sides compare them in their own tone.
function comparable(idiom, syllables) {
  return syllables.map((s, i) => (idiom[i] === '一' ? 'yī' : idiom[i] === '不' ? 'bù' : s)).join(' ');
}

// The readings CC-CEDICT gives the whole idiom (several entries may hold it), marked.
function cedictReadings(idiom) {
  return entriesOf(idiom)
    .map((entry) => entry.pinyin.split(' ').map(marked))
    .filter((syllables) => syllables.length === 4);
}

function libraryReading(idiom) {
  return pinyin(idiom, { segment: 'segmentit', style: pinyin.STYLE_TONE }).map((choices) => choices[0]);
}

// idiom -> [our reading, the references' readings where they differ]; idioms no reference
// contradicts are left out.
function disagreements(idioms) {
  const found = new Map();
  let held = 0;
  let agreeing = 0;
  for (const idiom of idioms) {
    const ours = readingOf(idiom);
    const mine = comparable(idiom, ours.split(' '));
    const theirs = [];
    const cedict = cedictReadings(idiom);
    if (cedict.length) {
      ++held;
      if (cedict.some((syllables) => comparable(idiom, syllables) === mine)) ++agreeing;
      else theirs.push('CC-CEDICT ' + cedict.map((s) => s.join(' ')).join(' / '));
    }
    const library = libraryReading(idiom);
    if (comparable(idiom, library) !== mine) theirs.push('pinyin ' + library.join(' '));
    if (theirs.length) found.set(idiom, [ours, theirs]);
  }
  return { found, held, agreeing };
}

// One line per common polyphone character of each idiom: "character<TAB>reading<TAB>idiom",
// sorted so that one character's readings stand together.
function polyphoneLines(idioms) {
  const lines = [];
  for (const idiom of idioms) {
    const syllables = readingOf(idiom).split(' ');
    [...idiom].forEach((char, i) => {
      if (polyphones.has(char)) lines.push(`${char}\t${syllables[i]}\t${idiom}`);
    });
  }
  return [...new Set(lines)].sort();
}

const args = process.argv.slice(2);
const write = args.includes('--write');
const listFile = args.find((arg) => !arg.startsWith('--'));
const idioms = listFile
  ? readFileSync(listFile, 'utf8').split('\n').map((line) => line.trim()).filter(Boolean)
  : readList('DictionarySimplified.cpp');

const reviewed = new Map(readTable('reviewed.txt').map(([idiom, reading]) => [idiom, reading]));
const { found, held, agreeing } = disagreements(idioms);
// A correction is a decision too: its reason is in corrections.txt.
const open = [...found].filter(([idiom, [ours]]) => reviewed.get(idiom) !== ours && !corrections.has(idiom));
const listingFile = join(here, 'polyphone_readings.txt');
const listingHead = readFileSync(listingFile, 'utf8').split('\n').filter((line) => line.startsWith('#'));
const listed = new Set(readTable('polyphone_readings.txt').map((fields) => fields.join('\t')));
const lines = polyphoneLines(idioms);
const unlisted = lines.filter((line) => !listed.has(line));

console.log(`${idioms.length} idioms; CC-CEDICT holds ${held} whole, ${agreeing} of them read as ours ` +
  `(${((100 * agreeing) / Math.max(held, 1)).toFixed(1)} %); ${found.size} read otherwise by a reference, ` +
  `${found.size - open.length} of them decided; ${corrections.size} corrections`);
if (open.length) {
  console.log(`\n${open.length} disagreements nobody has decided (correct them in corrections.txt, ` +
    'or keep ours in reviewed.txt, each with a reason):');
  for (const [idiom, [ours, theirs]] of open) console.log(`  ${idiom}\t${ours}\t(${theirs.join('; ')})`);
}
if (unlisted.length && !write) {
  console.log(`\n${unlisted.length} polyphone readings not yet reviewed (decide each by the character's ` +
    'meaning there, then run with --write):');
  for (const line of unlisted) console.log('  ' + line);
}
if (write && !listFile) writeFileSync(listingFile, [...listingHead, ...lines].join('\n') + '\n');
// The game reads the committed source: it must be what make_pinyin.mjs writes from these readings.
if (!listFile) {
  const committed = [...readFileSync(join(listDir, 'DictionaryPinyin.cpp'), 'utf8').matchAll(/"([^"]*)",/g)].map((m) => m[1]);
  const behind = idioms.filter((idiom, i) => committed[i] !== readingOf(idiom));
  if (behind.length) {
    console.log(`\nDictionaryPinyin.cpp reads ${behind.length} idioms otherwise (run make_pinyin.mjs): ${behind.slice(0, 10).join(' ')}`);
    process.exitCode = 1;
  }
}
const stale = [...reviewed.keys()].filter((idiom) => !found.has(idiom) && idioms.includes(idiom));
if (stale.length) console.log(`\nreviewed.txt keeps ${stale.length} that no reference contradicts now: ${stale.join(' ')}`);
if (open.length || (unlisted.length && !write)) process.exitCode = 1;
