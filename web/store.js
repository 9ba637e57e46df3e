// The browser's lasting copy of the game's store. The game keeps its store files in memory
// under one folder; this page script reads them from IndexedDB before the game starts and
// copies them back after every write the game commits. IndexedDB holds one entry per path,
// {timestamp, mode, contents}, in the object store FILE_DATA of a database named after the
// folder, which is where earlier versions of the site kept them too.
//
// Nothing of the player's progress is lost on the way:
// - Every copy is one IndexedDB transaction that first reads the stored file: when another tab
//   wrote it since this tab last did, that file is put in place of this tab's and the game
//   merges it (records keep the larger value, the idiom book the union) before the result is
//   stored, so two tabs never write each other's progress away, with or without Web Locks.
// - A refused copy (storage full, the database closed under the page when the site's data is
//   cleared) is tried again on the next write and every little while; a closed database is
//   opened again and the whole store written to it.
// - An entry whose fields are damaged is kept beside itself under NAME.corrupt-DATE-TIME, never
//   written over; its bytes, when it still has them, are read as the store.
// - A browser without IndexedDB, or one whose database does not answer in time, plays from
//   memory; a database that answers late joins through the next write.
// The player is told once, in the game's language, when progress is not being kept.
'use strict';

window.IdiomHuntStore = (function () {
  const FILES = 'FILE_DATA';
  const DB_VERSION = 21;
  const STORE_FILE = 'prefs.sqlite3';
  // How long the first read and later opens may take before the game goes on without them.
  const kFirstReadMs = 3000;
  const kOpenMs = 5000;
  // How often a refused copy is tried again while nothing else writes.
  const kRetryMs = 15000;
  const kQuickRetryMs = 250;
  const kQuickTries = 8;
  const kNoticeMs = 9000;

  const texts = {
    unavailable: {
      ChineseSimplified: '这个浏览器现在不能保存进度：关闭页面后，这次的记录和找到的成语都不会保留。',
      ChineseTraditional: '這個瀏覽器現在不能保存進度：關閉頁面後，這次的紀錄和找到的成語都不會保留。',
      English: 'This browser cannot keep your progress now: records and idioms found are lost when the page closes.',
    },
    full: {
      ChineseSimplified: '浏览器的存储空间已满，进度暂时没有保存。有了空间，下次保存时会补上。',
      ChineseTraditional: '瀏覽器的儲存空間已滿，進度暫時沒有保存。有了空間，下次保存時會補上。',
      English: "The browser's storage is full, so your progress is not saved for now. It is saved as soon as there is room.",
    },
    failing: {
      ChineseSimplified: '进度暂时无法保存，游戏会继续尝试。请不要关闭页面。',
      ChineseTraditional: '進度暫時無法保存，遊戲會繼續嘗試。請不要關閉頁面。',
      English: 'Your progress cannot be saved right now; the game keeps trying. Please keep the page open.',
    },
  };

  function textFor(pKind, pLanguage) {
    const forms = texts[pKind];
    if (pLanguage === 'Chinese' || pLanguage === 'ChineseSimplified') return forms.ChineseSimplified;
    return forms[pLanguage] || forms.English;
  }

  function bytesOf(pEntry) {
    const contents = pEntry && pEntry.contents;
    if (contents instanceof Uint8Array) return contents;
    if (contents instanceof ArrayBuffer) return new Uint8Array(contents);
    return null;
  }

  function sameBytes(pA, pB) {
    if (!pA || !pB || pA.length !== pB.length) return false;
    for (let i = 0; i < pA.length; i++) if (pA[i] !== pB[i]) return false;
    return true;
  }

  // What is wrong with an entry, or '' when it is sound.
  function damageOf(pFiles, pEntry) {
    if (!pEntry || typeof pEntry !== 'object') return 'it is not an object';
    if (!(pEntry.timestamp instanceof Date) || isNaN(pEntry.timestamp.getTime())) return 'its timestamp is not a date';
    if (typeof pEntry.mode !== 'number' || !(pFiles.isFile(pEntry.mode) || pFiles.isDir(pEntry.mode))) return 'its mode is not a file or folder';
    if (pFiles.isFile(pEntry.mode) && !bytesOf(pEntry)) return 'its contents are not bytes';
    return '';
  }

  // A free key beside pKey for a damaged entry, "KEY.corrupt-YYYYMMDD-HHMMSS" ("-2", "-3", ...
  // when taken), the name the game gives a damaged store file.
  function asideKey(pKey, pTaken) {
    // pTaken(key): whether the name is in use.
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    const stamp = `${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}-` +
      `${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}`;
    const base = `${pKey}.corrupt-${stamp}`;
    let key = base;
    for (let n = 2; pTaken(key); n++) key = `${base}-${n}`;
    return key;
  }

  function withTimeout(pPromise, pMs, pWhat) {
    let timer;
    const late = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(pWhat + ' did not answer within ' + pMs + ' ms')), pMs);
    });
    return Promise.race([pPromise, late]).finally(() => clearTimeout(timer));
  }

  // The page element that tells the player (styled by the page as #store-notice).
  function noticeElement() {
    let element = document.getElementById('store-notice');
    if (!element) {
      element = document.createElement('div');
      element.id = 'store-notice';
      element.setAttribute('role', 'status');
      element.hidden = true;
      element.addEventListener('pointerdown', () => (element.hidden = true));
      document.body.appendChild(element);
    }
    return element;
  }

  // dir: the folder the game keeps its store in; name: the database's (the folder by default).
  function create({ dir, name = dir }) {
    const storeKey = dir + '/' + STORE_FILE;
    let Module = null;
    let db = null;
    let opening = null;
    let noDatabase = false;  // the browser has no IndexedDB: memory only
    let lastBytes = null;    // the store file as IndexedDB held it when this tab last read or wrote it
    let started = false;
    let syncing = false;
    let syncAgain = false;
    let merging = false;
    let outage = '';          // the kind of the refusal going on, '' while copies land
    let retryTimer = 0;
    let quickTries = 0;
    let language = '';
    let pendingNotice = '';
    const told = new Set();
    let askedToKeep = false;

    // --- Telling the player --------------------------------------------------------------------
    function tell(pKind) {
      if (told.has(pKind)) return;
      if (!language) {
        pendingNotice = pendingNotice || pKind;
        return;
      }
      told.add(pKind);
      const notice = noticeElement();
      notice.textContent = textFor(pKind, language);
      notice.hidden = false;
      notice.dataset.kind = pKind;
      clearTimeout(notice.hideTimer);
      notice.hideTimer = setTimeout(() => (notice.hidden = true), kNoticeMs);
    }
    function hideNotice(pKind) {
      const notice = document.getElementById('store-notice');
      if (notice && notice.dataset.kind === pKind) notice.hidden = true;
    }

    // --- The database --------------------------------------------------------------------------
    function openDatabase() {
      if (db) return Promise.resolve(db);
      if (opening) return opening;
      // A database that a later version of the site made newer opens at its own version.
      const anyVersion = (error) => (error && error.name === 'VersionError' ? openVersion(undefined) : Promise.reject(error));
      opening = openVersion(DB_VERSION).catch(anyVersion).then((opened) => {
        if (opened.objectStoreNames.contains(FILES)) return opened;
        // A database of this name without the files' store (made by someone else): a newer
        // version of it gets one.
        const version = opened.version + 1;
        opened.onclose = opened.onversionchange = null;
        opened.close();
        db = null;
        return openVersion(version);
      });
      const settle = () => (opening = null);
      opening.then(settle, settle);
      return opening;
    }

    function openVersion(pVersion) {
      return new Promise((resolve, reject) => {
        const request = window.indexedDB.open(name, pVersion);
        request.onupgradeneeded = () => {
          const files = request.result.objectStoreNames.contains(FILES)
            ? request.transaction.objectStore(FILES)
            : request.result.createObjectStore(FILES);
          if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
        };
        request.onsuccess = () => {
          const opened = request.result;
          // Closed under the page (the site's data cleared), or asked to make way: opened again
          // and written whole by the next copy, which starts at once.
          opened.onclose = () => lose(opened, 'the browser closed the store');
          opened.onversionchange = () => {
            opened.close();
            lose(opened, 'another page changes the store');
          };
          db = opened;
          resolve(opened);
        };
        request.onerror = (event) => {
          event.preventDefault();
          reject(request.error);
        };
      });
    }

    function lose(pDb, pWhy) {
      if (db !== pDb) return;
      db = null;
      console.warn('idiom-hunt: ' + pWhy + '; it is opened again and the whole store written to it');
      flush();
    }

    // --- Memory --------------------------------------------------------------------------------
    function putFile(pPath, pEntry, pBytes) {
      const files = Module.storeFiles;
      const parent = pPath.substring(0, pPath.lastIndexOf('/'));
      if (parent && !files.exists(parent)) files.mkdirTree(parent);
      if (files.exists(pPath)) files.unlink(pPath);  // a new file, which the game sees as replaced
      files.writeFile(pPath, pBytes);
      const when = pEntry.timestamp instanceof Date ? pEntry.timestamp.getTime() : Date.now();
      if (isFinite(when)) files.utime(pPath, when);
    }

    // The files under the folder, as [path, entry] pairs; journals exist only inside a write.
    function filesInMemory() {
      const files = Module.storeFiles;
      const found = [];
      const walk = (path) => {
        const stat = files.stat(path);
        found.push([path, { timestamp: stat.mtime, mode: stat.mode }]);
        if (!files.isDir(stat.mode)) {
          found[found.length - 1][1].contents = files.readFile(path);
          return;
        }
        for (const name of files.readdir(path)) {
          if (name === '.' || name === '..' || /-(journal|wal|shm)$/.test(name)) continue;
          walk(path + '/' + name);
        }
      };
      walk(dir);
      return found;
    }

    // Puts a damaged entry beside itself in pFiles (inside the caller's transaction).
    function keepAside(pFiles, pKey, pEntry, pWhy, pTaken) {
      // Named apart from the entries and from the files the game keeps in memory.
      const aside = asideKey(pKey, (key) => pTaken.has(key) || Module.storeFiles.exists(key));
      pTaken.add(aside);
      pFiles.put(pEntry, aside);
      pFiles.delete(pKey);
      console.error(`idiom-hunt: the stored entry ${pKey} is damaged (${pWhy}); moved it to ${aside}`);
    }

    // --- The first read --------------------------------------------------------------------------
    const isAside = (pKey) => String(pKey).startsWith(storeKey + '.corrupt-');

    // Every entry of the folder, with damaged ones moved aside, in one transaction.
    function readAll(pDb) {
      return new Promise((resolve, reject) => {
        const transaction = pDb.transaction(FILES, 'readwrite');
        const files = transaction.objectStore(FILES);
        const entries = [];
        const keys = files.getAllKeys();
        const values = files.getAll();
        values.onsuccess = () => {
          // getAll answers in key order, as getAllKeys does.
          const all = keys.result.map((key, i) => [key, values.result[i]]);
          const taken = new Set(keys.result);
          for (const [key, entry] of all) {
            if (key !== dir && !String(key).startsWith(dir + '/')) continue;
            if (isAside(key)) continue;
            const damage = damageOf(Module.storeFiles, entry);
            if (damage) keepAside(files, key, entry, damage, taken);
            if (!damage || bytesOf(entry)) entries.push([key, entry]);
          }
          for (const key of taken) if (isAside(key)) entries.push([key, null]);
        };
        transaction.oncomplete = () => resolve(entries);
        transaction.onabort = () => reject(transaction.error || new Error('the read was aborted'));
      });
    }

    // The stored files into memory. The entries kept aside are stored once and never again;
    // an empty file in memory holds each one's name, so the game names its own damaged files
    // apart from them.
    function takeIn(pEntries) {
      for (const [path, entry] of pEntries) {
        if (!entry) {
          if (!Module.storeFiles.exists(path)) Module.storeFiles.writeFile(path, new Uint8Array(0));
          continue;
        }
        const bytes = bytesOf(entry);
        if (!bytes || (typeof entry.mode === 'number' && Module.storeFiles.isDir(entry.mode))) continue;
        putFile(path, entry, bytes);
        if (path === storeKey) lastBytes = bytes;
      }
    }

    // Before the game starts: the stored files into memory, within a time limit.
    function load(pModule) {
      Module = pModule;
      Module.storeFiles.mkdir(dir);
      Module.addRunDependency('idiom-hunt-store');
      let waiting = true;
      const goOn = (pWhy) => {
        if (!waiting) return;
        waiting = false;
        if (pWhy) {
          console.error('idiom-hunt: ' + pWhy + '; the game plays from memory');
          tell('unavailable');
        }
        Module.removeRunDependency('idiom-hunt-store');
      };
      if (!window.indexedDB) {
        noDatabase = true;
        goOn('this browser has no IndexedDB');
        return;
      }
      const timer = setTimeout(() => goOn('the browser\'s store did not answer within ' + kFirstReadMs + ' ms'), kFirstReadMs);
      Promise.resolve().then(openDatabase).then(readAll).then(
        (entries) => {
          clearTimeout(timer);
          if (!started) takeIn(entries);
          else {
            // Late, after the game started from memory: the stored copy joins it now.
            console.log('idiom-hunt: the browser\'s store answered late; its progress joins the game');
            hideNotice('unavailable');
            flush();
          }
          goOn('');
        },
        (error) => {
          clearTimeout(timer);
          goOn('cannot read the store from the browser: ' + error);
        },
      );
    }

    // --- Copies ------------------------------------------------------------------------------------
    // One copy in one transaction: another tab's newer file is merged first, then every file of
    // the folder is put. Resolves once it has landed.
    function writeAll(pDb) {
      return new Promise((resolve, reject) => {
        const transaction = pDb.transaction(FILES, 'readwrite');
        const files = transaction.objectStore(FILES);
        let written = null;
        const asides = files.getAllKeys(IDBKeyRange.bound(storeKey + '.corrupt-', storeKey + '.corrupt-\uffff'));
        const request = files.get(storeKey);
        request.onsuccess = () => {
          const stored = request.result;
          const bytes = bytesOf(stored);
          const taken = new Set(asides.result);
          if (stored !== undefined && !sameBytes(bytes, lastBytes)) {
            if (bytes) mergeStored(stored, bytes);
            const damage = damageOf(Module.storeFiles, stored);
            if (damage) keepAside(files, storeKey, stored, damage, taken);
          }
          for (const [path, entry] of filesInMemory()) {
            if (taken.has(path)) continue;
            files.put(entry, path);
            if (path === storeKey) written = entry.contents;
          }
        };
        transaction.oncomplete = () => {
          lastBytes = written;
          resolve();
        };
        transaction.onabort = () => reject(transaction.error || new Error('the copy was aborted'));
      });
    }

    // Another tab's store in place of this one's, merged by the game (whose writes meanwhile are
    // part of this copy).
    function mergeStored(pEntry, pBytes) {
      putFile(storeKey, pEntry, pBytes);
      merging = true;
      try {
        if (!Module._idiom_hunt_store_rejoin()) console.error('idiom-hunt: the game could not merge the stored copy');
      } finally {
        merging = false;
      }
    }

    function landed() {
      clearTimeout(retryTimer);
      retryTimer = 0;
      quickTries = 0;
      if (!outage) return;
      console.log('idiom-hunt: the store is kept in the browser again');
      told.delete(outage);
      hideNotice(outage);
      outage = '';
    }

    function refused(pError) {
      const name = (pError && pError.name) || '';
      console.error('idiom-hunt: cannot keep the store in the browser: ' + name + ' ' + ((pError && pError.message) || pError));
      clearTimeout(retryTimer);
      // A database closed under the page (its data being cleared) is opened again at once; only
      // when that keeps failing is the player told.
      if ((name === 'InvalidStateError' || name === 'AbortError') && quickTries < kQuickTries) {
        quickTries++;
        db = null;
        retryTimer = setTimeout(flush, kQuickRetryMs);
        return;
      }
      outage = outage || (name === 'QuotaExceededError' ? 'full' : 'failing');
      // A player already told that this browser keeps nothing is not told again.
      if (!told.has('unavailable')) tell(outage);
      retryTimer = setTimeout(flush, kRetryMs);
    }

    // Copies the store after a committed write; copies never overlap, and a write made while one
    // runs is copied right after it. Copies run between the game's frames, where no transaction of
    // its own is open.
    function flush() {
      if (!started || noDatabase || merging) return;
      if (syncing) {
        syncAgain = true;
        return;
      }
      syncing = true;
      withTimeout(Promise.resolve().then(openDatabase), kOpenMs, 'the browser\'s store')
        .then(writeAll)
        .then(landed, refused)
        .finally(() => {
          syncing = false;
          if (syncAgain) {
            syncAgain = false;
            flush();
          }
        });
    }

    return {
      load,
      flush,
      // The game runs from here on; its store is open.
      started() {
        started = true;
      },
      // The game's language, for what the player is told.
      setLanguage(pName) {
        language = pName || 'English';
        if (pendingNotice) {
          const kind = pendingNotice;
          pendingNotice = '';
          tell(kind);
        }
      },
      // After the first won level the browser is asked to keep the store when it clears space.
      keepForGood() {
        const storage = navigator.storage;
        if (askedToKeep || !storage || !storage.persist) return;
        askedToKeep = true;
        Promise.resolve(storage.persisted ? storage.persisted() : false)
          .then((already) => already || storage.persist())
          .then((kept) => console.log('idiom-hunt: the browser ' + (kept ? 'keeps the store for good' : 'may clear the store when short of space')))
          .catch((error) => console.warn('idiom-hunt: cannot ask to keep the store:', error));
      },
    };
  }

  return { create };
})();
