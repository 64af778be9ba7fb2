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
    const state = Module.orchardStorage = {ready: false, error: "", busy: false, again: false, copies: 0};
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

EM_JS(void, orchardSyncIdbfs, (), {
    const state = Module.orchardStorage;
    if (!state) return;
    if (state.busy) {
        state.again = true;
        return;
    }
    const run = function() {
        state.busy = true;
        state.again = false;
        FS.syncfs(false, function(error) {
            if (error) console.error("orchard: saving the data folder failed: " + error);
            state.copies++;
            if (state.again) {
                run();
            } else {
                state.busy = false;
            }
        });
    };
    run();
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

void persistDataFolder() { orchardSyncIdbfs(); }

bool persistPending() { return orchardSyncPending() != 0; }

}  // namespace orchard::platform::web
