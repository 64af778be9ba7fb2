/*
 * Plays through the SDL window by queueing mouse events like those of a real mouse. Each world
 * point goes through the camera to a window point when the call is made, and step() then runs a
 * frame.
 */
#include "SdlPlayer.h"

#include <SDL.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "frontend_sdl/SdlFrontEnd.h"

namespace orchard::autoplay {

namespace {

SDL_Point windowPoint(sdl::SdlFrontEnd& frontEnd, int windowHeight, engine::Vec2 world) {
    const engine::Vec2 screen = frontEnd.engine().camera().worldToScreen(world);
    // Screen points count y from the bottom, window points from the top: at height 800, y 100
    // becomes 700.
    return {static_cast<int>(std::lround(screen.x)), windowHeight - static_cast<int>(std::lround(screen.y))};
}

void pushButton(Uint32 type, SDL_Point at) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = at.x;
    event.button.y = at.y;
    // SDL copies the event into its queue, so a local one will do.
    SDL_PushEvent(&event);
}

}  // namespace

bool SdlPlayer::step() { return frontEnd_.frame(frameTime_); }

void SdlPlayer::press(engine::Vec2 world) {
    pushButton(SDL_MOUSEBUTTONDOWN, windowPoint(frontEnd_, windowHeight_, world));
}

void SdlPlayer::move(engine::Vec2 world) {
    const SDL_Point at = windowPoint(frontEnd_, windowHeight_, world);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    // Marks the left button as held, so the motion reads as a drag.
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = at.x;
    event.motion.y = at.y;
    SDL_PushEvent(&event);
}

void SdlPlayer::release(engine::Vec2 world) {
    pushButton(SDL_MOUSEBUTTONUP, windowPoint(frontEnd_, windowHeight_, world));
}

engine::Engine& SdlPlayer::engine() { return frontEnd_.engine(); }

}  // namespace orchard::autoplay
