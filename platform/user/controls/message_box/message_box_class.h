// The message box's own window class; its buttons and text are Button and Static windows.
#pragma once

namespace layer::user {

// Registers the message box's window class; called once from the list of the layer's own classes.
void RegisterMessageBoxClass();

// The class name of the box window itself, the name system dialogs have.
inline constexpr char kMessageBoxClassName[] = "#32770";

}  // namespace layer::user
