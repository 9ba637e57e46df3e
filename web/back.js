// The browser's back gesture as the game's back key, through the page's history.
//
// One extra history entry stands for the game: the back gesture takes it away, which the game
// hears as a phone's back key (in a level it pauses, on a panel it closes it). The entry is
// added again after each press, and first on the first touch, as browsers skip entries that a
// page adds before anyone touched it. At the menu the game asks to leave: the page goes back
// to where the player came from, or, when the game is the only entry (an installed app opened
// from its icon, a new tab), stays at the menu and leaves the next back gesture to the browser
// (which closes an installed app) rather than reloading.
'use strict';

window.idiomHuntBack = (function () {
  const ownEntry = !!(history.state && history.state.idiomHunt);
  // Entries before the game's own: a page reloaded on its extra entry has that one too.
  const entriesBehind = history.length - (ownEntry ? 2 : 1);
  let armed = ownEntry;
  let onBack = null;

  function rearm() {
    if (armed) return;
    armed = true;
    history.pushState({ idiomHunt: true }, '');
  }
  window.addEventListener('popstate', function () {
    if (!armed) return;
    armed = false;
    if (onBack) onBack();
  });
  window.addEventListener('pointerdown', rearm, true);
  window.addEventListener('keydown', rearm, true);

  return {
    // pOnBack: what a back gesture does once the game runs.
    attach: function (pOnBack) {
      onBack = pOnBack;
    },
    rearm: rearm,
    leave: function () {
      if (entriesBehind > 0) history.back();
    },
  };
})();
