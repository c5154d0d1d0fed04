// Runs inside playtown.js before the game starts: the data folder lives in the page's
// persistent storage (IndexedDB), read in before main() and written back after every save.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  FS.mkdir("/playtown-data");
  FS.mount(IDBFS, {}, "/playtown-data");
  addRunDependency("playtown-data");
  FS.syncfs(true, function (error) {
    if (error) console.log("playtown: the saved rooms could not be read: " + error);
    removeRunDependency("playtown-data");
  });
});

(function () {
  var syncing = false, again = false;
  function sync() {
    syncing = true;
    Module["playtownSyncing"] = true;
    again = false;
    FS.syncfs(false, function (error) {
      if (error) console.log("playtown: the saved rooms could not be stored: " + error);
      syncing = false;
      Module["playtownSyncs"] = (Module["playtownSyncs"] || 0) + 1;
      if (again) sync(); else Module["playtownSyncing"] = false;
    });
  }
  // One copy at a time; a save during a copy is carried by the copy after it.
  Module["persistDataFolder"] = function () {
    if (syncing) again = true; else sync();
  };
})();
