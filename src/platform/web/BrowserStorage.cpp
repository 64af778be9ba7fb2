#include "platform/web/BrowserStorage.h"

#include "platform/AtomicFile.h"

// The page's side, in library_browser_storage.js (linked into orchard.js).
extern "C" {
void orchard_storage_mount(const char* folder);
int orchard_storage_ready();
int orchard_storage_usable();
int orchard_storage_pending();
void orchard_storage_sync(const char* folder);
}

namespace orchard::platform::web {

void mountPersistentFolder() {
    orchard_storage_mount(kDataFolder);
    setAfterWriteHook([](const std::filesystem::path& file) {
        // Only files of the data folder need to reach the browser's storage.
        if (file.lexically_normal().string().starts_with(kDataFolder)) persistDataFolder();
    });
}

bool persistentFolderReady() { return orchard_storage_ready() != 0; }

bool persistentFolderFailed() { return persistentFolderReady() && orchard_storage_usable() == 0; }

void persistDataFolder() { orchard_storage_sync(kDataFolder); }

bool persistPending() { return orchard_storage_pending() != 0; }

}  // namespace orchard::platform::web
