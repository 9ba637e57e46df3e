// Compiled into the game's loader: the calls the page makes into the game's runtime, under
// names that minifying the loader leaves as they are (its own names are shortened).

// The game's files as the page's store (store.js) reads and writes them.
Module["storeFiles"] = {
  "exists": function (path) { return FS.analyzePath(path).exists; },
  "mkdir": function (path) { FS.mkdir(path); },
  "mkdirTree": function (path) { FS.mkdirTree(path); },
  "unlink": function (path) { FS.unlink(path); },
  "writeFile": function (path, bytes) { FS.writeFile(path, bytes); },
  "utime": function (path, when) { FS.utime(path, when, when); },
  "stat": function (path) {
    var stat = FS.stat(path);
    return {"mtime": stat.mtime, "mode": stat.mode};
  },
  "isDir": function (mode) { return FS.isDir(mode); },
  "isFile": function (mode) { return FS.isFile(mode); },
  "readFile": function (path) { return FS.readFile(path); },
  "readdir": function (path) { return FS.readdir(path); },
};
