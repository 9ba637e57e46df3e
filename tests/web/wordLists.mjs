// The game's playable idioms of each script, read from the generated lists in the sources, so
// a test can tell which script a board was drawn from.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { repoRoot } from './harness.mjs';

function readList(pName) {
  const source = readFileSync(path.join(repoRoot, 'src/board/lists', `${pName}.cpp`), 'utf8');
  const words = new Set();
  for (const [, group] of source.matchAll(/u"([^"]*)"/g)) {
    // The lists part their idioms with commas, full-width in the traditional ones.
    for (const word of group.split(/[,，]/)) if (word.trim()) words.add(word.trim());
  }
  return words;
}

export const playable = {
  simplified: readList('PlayableSimplified'),
  traditional: readList('PlayableTraditional'),
};
