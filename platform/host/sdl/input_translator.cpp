// SDL events to InputEvents.
#include "platform/host/sdl/input_translator.h"

#include <utility>

#include "platform/host/sdl/key_map.h"
#include "platform/host/x11/key.h"
#include "platform/host/x11/pointer.h"
#include "platform/host/x11/screen_changes.h"
#include "platform/host/x11/window_manager.h"

namespace layer::host {

namespace {

// Win32 numbers the buttons left, right, middle; SDL numbers them left, middle, right.
int ButtonNumber(Uint8 sdlButton) {
    // Any other SDL button gives 0, which TranslateButton takes as input to drop.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 3;
        default:
            return 0;
    }
}

// Every field but kind and window keeps its default (point 0,0, button 0, empty text); each caller
// fills in what its kind needs.
InputEvent WindowInput(InputEvent::Kind kind, HWND window) {
    InputEvent input;
    input.kind = kind;
    input.window = window;
    return input;
}

}  // namespace

InputTranslator::InputTranslator(const TopLevelDirectory& windows, bool x11)
    : windows_(windows), x11_(x11) {}

// On X11 the mouse's motion and buttons come through SDL_SYSWMEVENT, so SDL's own mouse events
// yield nothing there; keys, text, window events and quit are taken from SDL on every platform.
std::optional<InputEvent> InputTranslator::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            return x11_ ? std::nullopt : TranslateMotion(event.motion);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return x11_ ? std::nullopt : TranslateButton(event.button);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return TranslateKey(event.key);
        case SDL_TEXTINPUT:
            return TranslateText(event.text);
        case SDL_WINDOWEVENT:
            return TranslateWindowEvent(event.window);
        case SDL_QUIT:
            return TranslateQuit();
        case SDL_SYSWMEVENT:
            return TranslateSysWm(event);
        default:
            return std::nullopt;
    }
}

// The X11 readers are tried in turn, and the first that recognises the event decides it. A raw key
// event yields nothing by itself: it waits in pendingKey_ for the SDL key event that follows,
// which TranslateKey pairs with it.
std::optional<InputEvent> InputTranslator::TranslateSysWm(const SDL_Event& event) {
    if (std::optional<DesktopKey> key = X11KeyFromSysWm(event)) {
        pendingKey_ = std::move(key);
        return std::nullopt;
    }
    if (std::optional<X11PointerEvent> pointer = X11PointerFromSysWm(event)) {
        // Pointer events on X windows the directory does not know are dropped.
        SdlTopLevel* topLevel = windows_.ByX11Window(pointer->x11Window);
        if (topLevel == nullptr) {
            return std::nullopt;
        }
        if (pointer->kind == X11PointerEvent::Kind::Motion) {
            InputEvent input = WindowInput(InputEvent::Kind::MouseMove, topLevel->Window());
            input.point = pointer->screenPoint;
            return input;
        }
        return Button(*topLevel, pointer->button,
                      pointer->kind == X11PointerEvent::Kind::ButtonDown, pointer->screenPoint);
    }
    if (std::optional<SIZE> screen = X11ScreenSizeFromSysWm(event)) {
        InputEvent input = WindowInput(InputEvent::Kind::ScreenChanged, nullptr);
        // The new size travels in point, as cx and cy.
        input.point = POINT{screen->cx, screen->cy};
        return input;
    }
    if (std::optional<X11Placement> placement = X11PlacementFromSysWm(event)) {
        SdlTopLevel* topLevel = windows_.ByX11Window(placement->x11Window);
        const POINT& place = placement->screenPoint;
        // A placement becomes Moved input only when the window's TakeReportedMove accepts the new
        // top-left; otherwise it yields nothing.
        if (topLevel != nullptr && topLevel->TakeReportedMove(place.x, place.y)) {
            InputEvent input = WindowInput(InputEvent::Kind::Moved, topLevel->Window());
            input.point = place;
            return input;
        }
    }
    return std::nullopt;
}

std::optional<InputEvent> InputTranslator::TranslateMotion(const SDL_MouseMotionEvent& motion) {
    SdlTopLevel* topLevel = Lookup(motion.windowID);
    if (topLevel == nullptr) {
        return std::nullopt;
    }
    InputEvent input = WindowInput(InputEvent::Kind::MouseMove, topLevel->Window());
    // SDL gives the point relative to the window; ScreenPoint turns it into the screen point the
    // layer expects.
    input.point = topLevel->ScreenPoint(motion.x, motion.y);
    return input;
}

std::optional<InputEvent> InputTranslator::TranslateButton(const SDL_MouseButtonEvent& button) {
    int number = ButtonNumber(button.button);
    SdlTopLevel* topLevel = Lookup(button.windowID);
    // Unmapped buttons and windows that are not ours both yield nothing.
    if (number == 0 || topLevel == nullptr) {
        return std::nullopt;
    }
    return Button(*topLevel, number, button.type == SDL_MOUSEBUTTONDOWN,
                  topLevel->ScreenPoint(button.x, button.y));
}

InputEvent InputTranslator::Button(const SdlTopLevel& topLevel, int number, bool down,
                                   POINT point) {
    // Bit n stands for button n, so bit 0 stays unused: left gives 0b10, right 0b100, middle
    // 0b1000.
    const Uint32 mask = 1u << number;
    if (down && number == 1) {
        // Only left presses are recorded, for LeftPress.
        leftPress_ = point;
    }
    if (down) {
        // Keep the motion coming while the button is held, also outside the window. A capture
        // whose release is still to be finished simply goes on.
        if (!captured_) {
            // The capture is taken once, by the first press; a second button pressed meanwhile
            // only adds its bit.
            SDL_CaptureMouse(SDL_TRUE);
            captured_ = true;
        }
        buttonsHeld_ |= mask;
    } else {
        // The capture ends in FinishRelease, after the release has been handled.
        buttonsHeld_ &= ~mask;
        // A release leaves the capture on even when no button is held any more; the time recorded
        // here lets FinishStaleRelease end it later.
        releasedAt_ = SDL_GetTicks();
    }
    InputEvent input = WindowInput(down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp,
                                   topLevel.Window());
    input.point = point;
    input.button = number;
    return input;
}

void InputTranslator::GiveLeftButtonToDesktop() {
    // The left button's bit is cleared as if it had been released, then FinishRelease ends the
    // capture unless another button is still held.
    buttonsHeld_ &= ~(1u << 1);
    FinishRelease();
}

void InputTranslator::FinishRelease() {
    // With any button still held the capture stays, and the last release ends it.
    if (captured_ && buttonsHeld_ == 0) {
        SDL_CaptureMouse(SDL_FALSE);
        captured_ = false;
    }
}

void InputTranslator::FinishStaleRelease() {
    constexpr Uint32 kMoment = 50;  // milliseconds
    // The subtraction is unsigned, so it survives SDL_GetTicks wrapping. With releasedAt_ at 100,
    // a call at 130 gives 30 and keeps the capture, while a call at 160 gives 60 and ends it.
    if (captured_ && buttonsHeld_ == 0 && SDL_GetTicks() - releasedAt_ >= kMoment) {
        FinishRelease();
    }
}

std::optional<InputEvent> InputTranslator::TranslateKey(const SDL_KeyboardEvent& key) {
    // The modifiers are stored before the key is looked up, so even a key the table does not know
    // updates the state that TranslateText checks.
    modifiers_ = key.keysym.mod;
    // Num Lock's state decides whether a keypad digit key gives its digit or its navigation key.
    std::optional<KeyCode> code =
        KeyFromSdl(key.keysym.scancode, key.keysym.sym, (key.keysym.mod & KMOD_NUM) != 0);
    if (!code) {
        return std::nullopt;
    }
    SdlTopLevel* topLevel = Lookup(key.windowID);
    InputEvent input;
    input.kind = key.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    // A key on a window that is not ours is still delivered, with a null window.
    input.window = topLevel != nullptr ? topLevel->Window() : nullptr;
    input.virtualKey = code->virtualKey;
    input.scanCode = code->scanCode;
    input.extended = code->extended;
    // Only a key-down can be a repeat; a key-up always has repeat false.
    input.repeat = key.type == SDL_KEYDOWN && key.repeat != 0;
    // The exchange empties pendingKey_, so each raw X key description goes with one key event at
    // most; without one the event gets an all-zero DesktopKey.
    input.desktopKey = std::exchange(pendingKey_, std::nullopt).value_or(DesktopKey{});
    return input;
}

std::optional<InputEvent> InputTranslator::TranslateText(const SDL_TextInputEvent& text) {
    // With the left Alt key held (and no Ctrl, which would make it AltGr) a letter is a
    // shortcut: Windows gives it as WM_SYSCHAR from the key-down, never as typed text.
    if ((modifiers_ & KMOD_LALT) != 0 && (modifiers_ & KMOD_CTRL) == 0) {
        return std::nullopt;
    }
    // An empty text event yields nothing.
    if (text.text[0] == '\0') {
        return std::nullopt;
    }
    SdlTopLevel* topLevel = Lookup(text.windowID);
    InputEvent input;
    input.kind = InputEvent::Kind::Text;
    input.window = topLevel != nullptr ? topLevel->Window() : nullptr;
    input.text = text.text;
    return input;
}

std::optional<InputEvent> InputTranslator::TranslateWindowEvent(
    const SDL_WindowEvent& windowEvent) {
    SdlTopLevel* topLevel = Lookup(windowEvent.windowID);
    if (topLevel == nullptr) {
        return std::nullopt;
    }
    // Every other kind of window event is dropped.
    switch (windowEvent.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return WindowInput(InputEvent::Kind::FocusGained, topLevel->Window());
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return WindowInput(InputEvent::Kind::FocusLost, topLevel->Window());
        case SDL_WINDOWEVENT_CLOSE:
            return WindowInput(InputEvent::Kind::CloseRequest, topLevel->Window());
        case SDL_WINDOWEVENT_MOVED:
            // SDL reports a move only when it differs from the place last asked for; on X11 the
            // server's own reports are read instead.
            if (!x11_ && topLevel->TakeReportedMove(windowEvent.data1, windowEvent.data2)) {
                InputEvent input = WindowInput(InputEvent::Kind::Moved, topLevel->Window());
                input.point = POINT{windowEvent.data1, windowEvent.data2};
                return input;
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

std::optional<InputEvent> InputTranslator::TranslateQuit() {
    // SDL turns SIGTERM and SIGINT into SDL_QUIT, once per signal. The program ends on the first
    // session end, so any further request is the same one again.
    if (sessionEnded_) {
        return std::nullopt;
    }
    // The flag is set before the SessionEnd input is returned, so each later SDL_QUIT returns
    // nothing.
    sessionEnded_ = true;
    return WindowInput(InputEvent::Kind::SessionEnd, nullptr);
}

}  // namespace layer::host
