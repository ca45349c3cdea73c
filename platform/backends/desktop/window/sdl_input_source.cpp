/*
 * Sorts SDL events by type: left-button, wheel, finger and key-release events go straight to the
 * shared sink, while right-button movement and number keys gather in members until they are taken.
 * handle() depends on state kept between calls: the held right button decides where mouse motion
 * goes, and the finger map gives a finger one small number from its down event to its up event.
 * Both position conversions flip y, because SDL counts it downwards from the top.
 */
#include "platform/backends/desktop/window/sdl_input_source.h"

#include <utility>

namespace engine {

namespace {

// Letters map by their offset, which needs Key::A to Key::Z to be consecutive: SDLK_c is 2 past
// SDLK_a, so it becomes Key::A + 2. `key` is left untouched when the result is false.
bool toKey(SDL_Keycode code, Key& key) {
    if (code >= SDLK_a && code <= SDLK_z) {
        key = static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
        return true;
    }
    switch (code) {
        case SDLK_ESCAPE: key = Key::Escape; return true;
        case SDLK_SPACE: key = Key::Space; return true;
        case SDLK_RETURN: key = Key::Return; return true;
        case SDLK_BACKSPACE: key = Key::Backspace; return true;
        default: return false;
    }
}

}  // namespace

// A known finger keeps its number; only a new one uses up nextFinger_. Numbers are not reused:
// after finger 0 lifts, the next touch gets 1.
int SdlInputSource::fingerId(SDL_FingerID id) {
    auto [it, fresh] = fingers_.try_emplace(id, nextFinger_);
    if (fresh) ++nextFinger_;
    return it->second;
}

void SdlInputSource::handle(const SDL_Event& e, float pixelsPerPoint, Vec2 drawable) {
    // At 2 pixels per point and a drawable 1440 high, window point (10, 20) becomes pixel (20,
    // 1400).
    auto mousePixel = [&](int x, int y) {
        return Vec2(static_cast<float>(x) * pixelsPerPoint, drawable.y - static_cast<float>(y) * pixelsPerPoint);
    };
    // SDL gives finger positions as fractions of the window, so the density plays no part.
    auto fingerPixel = [&](float x, float y) { return Vec2(x * drawable.x, (1.0f - y) * drawable.y); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_RIGHT) {
                rightHeld_ = down;
            } else if (e.button.button == SDL_BUTTON_LEFT) {
                const Vec2 at = mousePixel(e.button.x, e.button.y);
                down ? sink_.pointerDown(at) : sink_.pointerUp(at);
            }
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            if (rightHeld_)
                cameraDrag_ += Vec2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)) * pixelsPerPoint;
            else
                sink_.pointerMove(mousePixel(e.motion.x, e.motion.y));
            return;
        case SDL_MOUSEWHEEL: {
            const float turn = static_cast<float>(e.wheel.y);
            // A flipped wheel reports the opposite sign, so it is negated back.
            sink_.scroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -turn : turn);
            return;
        }
        case SDL_FINGERDOWN:
            sink_.touchDown(fingerId(e.tfinger.fingerId), fingerPixel(e.tfinger.x, e.tfinger.y));
            return;
        case SDL_FINGERMOTION:
            sink_.touchMove(fingerId(e.tfinger.fingerId), fingerPixel(e.tfinger.x, e.tfinger.y));
            return;
        case SDL_FINGERUP:
            sink_.touchUp(fingerId(e.tfinger.fingerId));
            // Erased only after touchUp has used the number; a later touch with the same SDL id
            // then counts as new.
            fingers_.erase(e.tfinger.fingerId);
            return;
        case SDL_KEYUP: {
            const SDL_Keycode code = e.key.keysym.sym;
            // Releasing key 3 sets bit 2, value 4; releasing it again before the bits are taken
            // changes nothing.
            if (code >= SDLK_1 && code <= SDLK_9) numberKeys_ |= 1u << (code - SDLK_1);
            if (Key key{}; toKey(code, key)) sink_.releaseKey(key);
            return;
        }
        default:
            return;
    }
}

}  // namespace engine
