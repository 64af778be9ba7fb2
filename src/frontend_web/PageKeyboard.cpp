#include "frontend_web/PageKeyboard.h"

#include <emscripten.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Input.h"

namespace orchard::web {
namespace {

// The JavaScript below is kept out of clang-format, which reads it as C++.
// clang-format off

// Module.orchardKeyboard holds the page's input (`element`), the fields of
// the last frame (places as fractions of the canvas, origin top left), the
// field the input stands for (`shownId`), what the input held when last
// read (`value`) and what is still to reach the game (`queue`: typed text
// and focus moves, in order).
EM_JS(void, orchardKeyboardListen, (), {
    const element = document.createElement("input");
    element.id = "keyboard-field";
    // (No destructuring here: emscripten's minifier of this version drops it.)
    const attributes = {autocomplete: "off", autocapitalize: "off", autocorrect: "off", spellcheck: "false",
                        "aria-label": "Text for the game's field"};
    for (const name of Object.keys(attributes)) element.setAttribute(name, attributes[name]);
    // Unseen, and not in the way of touches (the canvas takes them); 16 px
    // keeps a phone from zooming in on it.
    Object.assign(element.style, {position: "fixed", left: "0", top: "0", width: "1px", height: "1px", opacity: "0",
                                  pointerEvents: "none", fontSize: "16px", border: "0", padding: "0", margin: "0",
                                  zIndex: "1"});
    document.body.appendChild(element);
    const keyboard = Module.orchardKeyboard = {element: element, fields: [], shownId: 0, value: "", queue: [],
                                               composing: false, moving: false};

    const canvasBox = () => Module.canvas.getBoundingClientRect();
    const box = (field) => {
        const canvas = canvasBox();
        return {left: canvas.left + field.x0 * canvas.width, top: canvas.top + field.y0 * canvas.height,
                width: (field.x1 - field.x0) * canvas.width, height: (field.y1 - field.y0) * canvas.height};
    };
    // The fields top to bottom, then left to right: the order "next" goes.
    const after = (id) => {
        const order = keyboard.fields.slice().sort((a, b) => a.y0 - b.y0 || a.x0 - b.x0);
        const at = order.findIndex((field) => field.id === id);
        return at >= 0 && at + 1 < order.length ? order[at + 1] : null;
    };
    const kinds = [{type: "text", mode: "text", pattern: ""}, {type: "email", mode: "email", pattern: ""},
                   {type: "text", mode: "numeric", pattern: "[0-9]*"}];
    const place = (field) => {
        const at = box(field);
        Object.assign(element.style, {left: at.left + "px", top: at.top + "px", width: at.width + "px",
                                      height: at.height + "px"});
    };
    // The input stands for `field` from now on, focused in the handler of
    // the player's touch or key (a phone opens its keyboard only then).
    const show = (field) => {
        const kind = kinds[field.keyboard] || kinds[0];
        const refresh = keyboard.shownId !== 0 && document.activeElement === element &&
                        (element.type !== kind.type || element.inputMode !== kind.mode);
        element.type = kind.type;
        element.inputMode = kind.mode;
        if (kind.pattern) element.setAttribute("pattern", kind.pattern); else element.removeAttribute("pattern");
        element.enterKeyHint = after(field.id) ? "next" : "done";
        element.value = keyboard.value = field.text;
        keyboard.shownId = field.id;
        place(field);
        // A keyboard already open takes another kind of keys on a new focus.
        if (refresh) {
            keyboard.moving = true;
            element.blur();
            keyboard.moving = false;
        }
        element.focus({preventScroll: true});
    };
    const close = () => {
        keyboard.shownId = 0;
        if (document.activeElement !== element) return;
        keyboard.moving = true;
        element.blur();
        keyboard.moving = false;
    };
    keyboard.show = show;
    keyboard.close = close;
    keyboard.place = place;

    window.addEventListener("touchend", (event) => {
        const touch = event.changedTouches[0];
        if (!touch) return;
        const field = keyboard.fields.find((candidate) => {
            const place = box(candidate);
            return touch.clientX >= place.left && touch.clientX <= place.left + place.width &&
                   touch.clientY >= place.top && touch.clientY <= place.top + place.height;
        });
        if (field) show(field);
    }, {capture: true, passive: true});

    element.addEventListener("input", () => {
        const before = Array.from(keyboard.value);
        const now = Array.from(element.value);
        let same = 0;
        while (same < before.length && same < now.length && before[same] === now[same]) same++;
        const typed = "\b".repeat(before.length - same) + now.slice(same).join("");
        keyboard.value = element.value;
        if (typed) keyboard.queue.push({text: typed});
    });
    element.addEventListener("compositionstart", () => { keyboard.composing = true; });
    element.addEventListener("compositionend", () => { keyboard.composing = false; });
    // The keys stay with the input, but Escape, which SDL turns into the back key.
    for (const kind of ["keydown", "keypress", "keyup"]) {
        element.addEventListener(kind, (event) => {
            if (event.key === "Escape") return;
            event.stopPropagation();
            if (kind !== "keydown" || event.key !== "Enter" || event.isComposing) return;
            event.preventDefault();
            const next = after(keyboard.shownId);
            keyboard.queue.push({focus: next ? next.id : 0});
            if (next) show(next); else close();
        });
    }
    // The player closed the keyboard some other way: the game's field lets go too.
    element.addEventListener("blur", () => {
        if (keyboard.moving || keyboard.shownId === 0) return;
        keyboard.shownId = 0;
        keyboard.queue.push({focus: 0});
    });
});

// Takes from the queue what one frame can carry: a focus move first, then
// the text typed after it, up to the next move. Returns the text's size in
// UTF-8 with its terminating zero; the move is read with orchardKeyboardFocus.
EM_JS(int, orchardKeyboardTake, (), {
    const keyboard = Module.orchardKeyboard;
    const taken = keyboard.taken = {focus: -1, text: ""};
    if (keyboard.queue.length && "focus" in keyboard.queue[0]) taken.focus = keyboard.queue.shift().focus;
    while (keyboard.queue.length && "text" in keyboard.queue[0]) taken.text += keyboard.queue.shift().text;
    return lengthBytesUTF8(taken.text) + 1;
});

EM_JS(int, orchardKeyboardFocus, (), { return Module.orchardKeyboard.taken.focus; });

EM_JS(void, orchardKeyboardText, (char* buffer, int size), {
    stringToUTF8(Module.orchardKeyboard.taken.text, buffer, size);
});

EM_JS(void, orchardKeyboardBeginFields, (), { Module.orchardKeyboard.fields = []; });

EM_JS(void, orchardKeyboardAddField, (int id, int keyboardKind, float x0, float y0, float x1, float y1, int focused,
                                      const char* text), {
    Module.orchardKeyboard.fields.push({id: id, keyboard: keyboardKind, x0: x0, y0: y0, x1: x1, y1: y1,
                                        focused: !!focused, text: UTF8ToString(text)});
});

// The game's focus decides: a field it gave up closes the keyboard; one it
// took from a touch or "next" keeps the input on it. A field focused by a
// mouse click has no input over it (the desktop types through SDL).
EM_JS(void, orchardKeyboardEndFields, (), {
    const keyboard = Module.orchardKeyboard;
    const focused = keyboard.fields.find((field) => field.focused);
    if (!focused) {
        if (!keyboard.queue.length) keyboard.close();
        return;
    }
    if (document.activeElement !== keyboard.element) return;
    if (focused.id !== keyboard.shownId) {
        if (!keyboard.queue.length) keyboard.show(focused);
        return;
    }
    // The field may have refused some of the typing (its character limit).
    if (!keyboard.composing && !keyboard.queue.length && keyboard.element.value !== focused.text)
        keyboard.element.value = keyboard.value = focused.text;
    keyboard.place(focused);
});

// clang-format on

bool& fieldsShown() {
    static bool shown = false;
    return shown;
}

}  // namespace

void listenForPageKeyboard() { orchardKeyboardListen(); }

void feedPageKeyboard(engine::Input& input) {
    const int size = orchardKeyboardTake();
    if (const int focus = orchardKeyboardFocus(); focus >= 0) input.feedFieldFocus(focus);
    if (size <= 1) return;
    std::vector<char> text(static_cast<std::size_t>(size));
    orchardKeyboardText(text.data(), size);
    input.feedText(std::string(text.data()));
}

void showPageKeyboardFields(const engine::Input& input, const engine::Camera& camera) {
    const std::vector<engine::TextFieldPlace>& fields = input.textFields();
    // Nothing to tell while no frame has fields, nor just after the last went.
    if (fields.empty() && !fieldsShown()) return;
    fieldsShown() = !fields.empty();
    const auto width = static_cast<float>(camera.screenWidth());
    const auto height = static_cast<float>(camera.screenHeight());
    orchardKeyboardBeginFields();
    for (const engine::TextFieldPlace& field : fields) {
        orchardKeyboardAddField(field.id, static_cast<int>(field.keyboard), field.low.x / width,
                                1.0f - field.high.y / height, field.high.x / width, 1.0f - field.low.y / height,
                                field.focused ? 1 : 0, field.text.c_str());
    }
    orchardKeyboardEndFields();
}

}  // namespace orchard::web
