#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include "platform/AtomicFile.h"

namespace orchard::platform::web {
namespace {

// The JavaScript below is kept out of clang-format, which reads it as C++.
// clang-format off

// The copy in both directions goes through one state object on Module, which
// queues a copy asked for while another runs (emscripten warns that two
// overlapping syncfs calls can lose data).
EM_JS(void, orchardMountIdbfs, (const char* folder), {
    const path = UTF8ToString(folder);
    const state = Module.orchardStorage = {ready: false, error: "", busy: false, again: false, copies: 0, failures: 0};
    try {
        FS.mkdir(path);
    } catch (e) {
        // already there
    }
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(error) {
        state.error = error ? String(error) : "";
        state.ready = true;
    });
});

EM_JS(int, orchardStorageReady, (), { return Module.orchardStorage && Module.orchardStorage.ready ? 1 : 0; });

EM_JS(int, orchardStorageFailed, (), {
    const state = Module.orchardStorage;
    if (state && state.error) console.error("orchard: reading the data folder failed: " + state.error);
    return state && state.error ? 1 : 0;
});

// A tab that handed the game to another (Module.orchardWritesClosed, set by
// web/shell.html) copies nothing more. A copy that fails, as when the site's
// data was cleared under the open page, drops the browser's connection, which
// is then closed, tries once more on a new one (the whole folder is written
// again) and tells the player either way.
EM_JS(void, orchardSyncIdbfs, (const char* folder), {
    const state = Module.orchardStorage;
    if (!state || Module.orchardWritesClosed) return;
    if (state.busy) {
        state.again = true;
        return;
    }
    const path = UTF8ToString(folder);
    const run = function(retry) {
        state.busy = true;
        state.again = false;
        FS.syncfs(false, function(error) {
            if (error && !retry) {
                delete IDBFS.dbs[path];
                run(true);
                return;
            }
            state.copies++;
            if (error) {
                state.failures++;
                console.error("orchard: saving the data folder failed: " + error);
            }
            if (retry && Module.orchardSaveTrouble) Module.orchardSaveTrouble(!error);
            if (state.again && !Module.orchardWritesClosed) {
                run(false);
            } else {
                state.busy = false;
                state.again = false;
            }
        });
    };
    run(false);
});

EM_JS(int, orchardSyncPending, (), {
    const state = Module.orchardStorage;
    return state && (state.busy || state.again) ? 1 : 0;
});

// clang-format on

}  // namespace

void mountPersistentFolder() {
    orchardMountIdbfs(kDataFolder);
    setAfterWriteHook([](const std::filesystem::path& file) {
        // Only files of the data folder need to reach the browser's storage.
        if (file.lexically_normal().string().starts_with(kDataFolder)) persistDataFolder();
    });
}

bool persistentFolderReady() { return orchardStorageReady() != 0; }

bool persistentFolderFailed() { return orchardStorageFailed() != 0; }

void persistDataFolder() { orchardSyncIdbfs(kDataFolder); }

bool persistPending() { return orchardSyncPending() != 0; }

}  // namespace orchard::platform::web
