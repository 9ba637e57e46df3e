// CC-CEDICT's English senses made fit for a player's card: no "(idiom)" tags, no pointers to
// other headwords, no bracketed pinyin, and the dictionary's shorthand written out.

const marks = { a: 'āáǎà', e: 'ēéěè', i: 'īíǐì', o: 'ōóǒò', u: 'ūúǔù', ü: 'ǖǘǚǜ' };

// "yi1 xin1 lu:4 r5" -> "yī xīn lǜ r": the tone goes on a or e, else on the o of ou, else on
// the last vowel.
export function toneMarks(numbered) {
  return numbered
    .split(' ')
    .map((syllable) => {
      const [, letters, tone] = syllable.replace(/u:|v/g, 'ü').match(/^(.*?)([1-5]?)$/);
      const t = Number(tone);
      if (!t || t === 5) return letters;
      const lower = letters.toLowerCase();
      let at = lower.search(/[ae]/);
      if (at < 0) at = lower.indexOf('ou');
      if (at < 0) at = Math.max(...[...'iouü'].map((v) => lower.lastIndexOf(v)));
      if (at < 0) return letters;
      const marked = marks[lower[at]][t - 1];
      const upper = letters[at] !== lower[at];
      return letters.slice(0, at) + (upper ? marked.toUpperCase() : marked) + letters.slice(at + 1);
    })
    .join(' ');
}

const han = '[\\u3400-\\u9fff\\uf900-\\ufaff，、·]';
// A headword as the dictionary writes it inside a sense: "傳統|传统[chuan2 tong3]" or "魏[Wei4]".
const headword = new RegExp(`(${han}+)(?:\\|(${han}+))?\\[([^\\]]*)\\]`, 'g');

// Senses that only point elsewhere or say how the headword is written or read.
const pointer = /^(?:(?:old |erhua )?variant of|see(?: also)?|also written|also pr\.|also|Taiwan pr\.|abbr\. (?:to|for)|wrongly used for|cf\.?|used in)(?=[\s:]|$)|^CL:/i;

// The simplified headword a pointing sense names ("variant of 一曝十寒[yi1 pu4 shi2 han2]"), or
// null when the sense points nowhere a meaning can be taken from.
export function crossReference(sense) {
  if (!/^(?:(?:old |erhua )?variant of|see|wrongly used for)\b/i.test(sense)) return null;
  headword.lastIndex = 0;
  const found = headword.exec(sense);
  return found ? found[2] ?? found[1] : null;
}

// One sense cleaned, or '' when nothing of it is for a player.
function cleanSense(sense) {
  if (pointer.test(sense.trim())) return '';
  let text = sense
    // A headword after the English name it stands for ("Sun Shan 孫山|孙山[Sun1 Shan1]") goes;
    // one that is itself the word ("to besiege 魏[Wei4]") is read out in pinyin.
    .replace(headword, (whole, trad, simple, reading, at, all) =>
      /(?:[A-Z][a-z]*|")\s$/.test(all.slice(Math.max(0, at - 20), at)) ? '' : toneMarks(reading))
    .replace(new RegExp(`\\s*${han}+`, 'g'), '')
    .replace(/\|/g, '')
    .replace(/\(idiom\)/g, '')
    .replace(/\(idiom,?\s+/g, '(')
    .replace(/\bsb's\b/g, "someone's")
    .replace(/\bsb\b/g, 'someone')
    .replace(/\bsth's\b/g, "something's")
    .replace(/\bsth\b/g, 'something')
    .replace(/\betc\b(?!\.)/g, 'etc.')
    .replace(/\(\s*\)/g, '')
    .replace(/\s+([,;)])/g, '$1')
    .replace(/\(\s+/g, '(')
    .replace(/\s{2,}/g, ' ')
    .trim();
  // The senses inside one text, each checked again ("...; see 另一个[...]").
  const parts = text.split(/\s*;\s*/).filter((part) => part && !pointer.test(part));
  text = parts.join('; ');
  return text.replace(/^[,;\s]+|[,;\s]+$/g, '');
}

// The senses of one entry fit to show, in order and once each.
export function cleanEntry(english) {
  const senses = [];
  // A film or a book of the same name is not what the idiom means.
  const own = english.filter((sense) => !/\b(?:film|novel|TV series)\b/.test(sense));
  for (const sense of (own.length ? own : english).map(cleanSense))
    if (sense && !senses.includes(sense)) senses.push(sense);
  return senses;
}
