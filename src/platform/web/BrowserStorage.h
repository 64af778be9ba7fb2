#pragma once
// The data folder on the browser's persistent storage: a folder in memory at
// kDataFolder, filled from IndexedDB once at start, and copied back whole
// after every completed write (see setAfterWriteHook in AtomicFile.h), so the
// coins, the sound setting and the level list survive a reload of the page.
// Where the browser keeps no data for the site (blocked, absent, failing) the
// game plays from memory and the page says once that progress is not kept.
// Browser build only; everything runs on the page's one thread (the
// JavaScript side is library_browser_storage.js).

namespace orchard::platform::web {

/// Where the data folder lives in the page's file system.
inline constexpr const char* kDataFolder = "/orchard";

/// Makes kDataFolder, starts reading what the browser kept into it and hooks
/// persistDataFolder() after every atomic write. Call once.
void mountPersistentFolder();
/// True once the read started by mountPersistentFolder has finished (also
/// after it failed, or after 15 s without an answer: the game then starts
/// with an empty folder).
bool persistentFolderReady();
/// True when the browser's storage cannot be used (no IndexedDB, an open or
/// read that failed; the reason goes to the browser's console): nothing is
/// copied, so a folder the browser holds but could not give is never written over.
bool persistentFolderFailed();
/// Starts copying the folder to the browser's storage. A copy asked for while
/// one runs starts when that one ends, so the last write is always copied.
/// A failed copy (an error, an abort such as a full quota, no answer within
/// 15 s) is tried once more on a new connection to the storage; a copy that
/// fails again ends, the folder stays in memory and the next write tries
/// again. The page tells the player of a failure once, and when a copy
/// succeeds after one. Nothing is copied once the page has handed the game to
/// another tab.
void persistDataFolder();
/// True while a copy runs or waits; false once every write has reached storage.
bool persistPending();

}  // namespace orchard::platform::web
