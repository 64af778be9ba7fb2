#pragma once
// The data folder on the browser's persistent storage: emscripten's IDBFS
// mounted at kDataFolder, filled from IndexedDB once at start, and copied back
// after every completed write (see setAfterWriteHook in AtomicFile.h), so the
// coins, the sound setting and the level list survive a reload of the page.
// Browser build only; everything runs on the page's one thread.

namespace orchard::platform::web {

/// Where the data folder lives in the page's file system.
inline constexpr const char* kDataFolder = "/orchard";

/// Mounts IDBFS at kDataFolder, starts reading what the browser kept into it
/// and hooks persistDataFolder() after every atomic write. Call once.
void mountPersistentFolder();
/// True once the read started by mountPersistentFolder has finished (also
/// after it failed: the game then starts with an empty folder).
bool persistentFolderReady();
/// True when the read failed (its reason goes to the browser's console).
bool persistentFolderFailed();
/// Starts copying the folder to the browser's storage. A copy asked for while
/// one runs starts when that one ends, so the last write is always copied.
/// A failed copy is tried once more on a new connection to the storage, and
/// the page tells the player how that went. Nothing is copied once the page
/// has handed the game to another tab.
void persistDataFolder();
/// True while a copy runs or waits; false once every write has reached storage.
bool persistPending();

}  // namespace orchard::platform::web
