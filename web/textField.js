// The game's text field as a real input of the page. While the game shows a field, an
// invisible input lies over it: a touch on the field focuses the input itself, so the phone's
// soft keyboard opens and input methods (pinyin to characters) work there. The game keeps
// drawing the field; it gets the input's focus and its whole text, only once a composition is
// committed. Enter, or a press anywhere else, leaves the field and closes the keyboard.
//
// The game's side (its backend) calls show(view) when the field or its text changes, hide()
// when no field is on screen, and take() once a frame for what the player did. For tests,
// window.idiomHuntTextField.state is the field as the game last showed it ({text, focused}).
'use strict';

(function () {
  const input = document.createElement('input');
  input.type = 'text';
  input.id = 'text-field';
  input.hidden = true;
  input.autocomplete = 'off';
  input.spellcheck = false;
  input.setAttribute('autocapitalize', 'off');
  input.setAttribute('autocorrect', 'off');
  input.setAttribute('enterkeyhint', 'search');
  input.setAttribute('aria-label', '搜索 · Search');
  // Invisible but editable: no text, caret or frame of its own; 16 px so that no phone zooms
  // into it on focus; text selection and touches of its own, unlike the rest of the page.
  input.style.cssText =
    'position: fixed; margin: 0; padding: 0; border: 0; outline: none; background: transparent;' +
    'color: transparent; caret-color: transparent; font-size: 16px; z-index: 1;' +
    '-webkit-user-select: text; user-select: text; touch-action: manipulation;';
  document.body.appendChild(input);

  let events = [];
  let composing = false;
  let shown = null;

  function sendText() {
    if (!composing) events.push(['text', input.value]);
  }
  input.addEventListener('focus', function () {
    events.push(['focus', true]);
    input.select();  // as the game's field: typing replaces the whole text
  });
  input.addEventListener('blur', function () {
    composing = false;
    events.push(['focus', false]);
  });
  input.addEventListener('compositionstart', () => (composing = true));
  input.addEventListener('compositionend', function () {
    composing = false;
    sendText();
  });
  input.addEventListener('input', (e) => e.isComposing || sendText());
  // Keys typed here are the input's alone (the game would type them a second time), and the
  // page's own bans on selection and the long-press menu do not hold inside it.
  for (const type of ['keydown', 'keypress', 'keyup', 'selectstart', 'contextmenu']) {
    input.addEventListener(type, (e) => e.stopPropagation());
  }
  input.addEventListener('keydown', function (e) {
    // An Enter that commits a composition is the input method's.
    if (e.isComposing || e.keyCode === 229) return;
    if (e.key === 'Enter' || e.key === 'Escape') {
      e.preventDefault();
      input.blur();
    }
  });
  window.addEventListener('pointerdown', function (e) {
    if (e.target !== input && document.activeElement === input) input.blur();
  }, true);

  // The field's rectangle is in the game frame's pixels; the frame is letterboxed into the canvas.
  function place() {
    if (!shown) return;
    const canvas = document.getElementById('canvas');
    const rect = canvas.getBoundingClientRect();
    const scale = Math.min(rect.width / shown.frameWidth, rect.height / shown.frameHeight);
    const left = rect.left + (rect.width - shown.frameWidth * scale) / 2;
    const top = rect.top + (rect.height - shown.frameHeight * scale) / 2;
    input.style.left = left + shown.left * scale + 'px';
    input.style.top = top + shown.top * scale + 'px';
    input.style.width = shown.width * scale + 'px';
    input.style.height = shown.height * scale + 'px';
  }
  window.addEventListener('resize', place);

  window.idiomHuntTextField = {
    show: function (view) {
      shown = view;
      input.hidden = false;
      place();
      // The game's text wins where it differs (it keeps a length limit), but never over a
      // composition in progress.
      if (!composing && input.value !== view.text) input.value = view.text;
      if (view.focused && document.activeElement !== input) input.focus({ preventScroll: true });
      if (!view.focused && document.activeElement === input) input.blur();
    },
    hide: function () {
      shown = null;
      if (document.activeElement === input) input.blur();
      input.hidden = true;
    },
    take: function () {
      if (!events.length) return '';
      const text = JSON.stringify(events);
      events = [];
      return text;
    },
    get state() {
      return shown && { text: shown.text, focused: shown.focused };
    },
  };
})();
