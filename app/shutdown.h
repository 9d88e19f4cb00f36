#pragma once
// How the user ends the program, from the hover bar's close button or the menu's close command.
namespace rc {

class Program;

// Writes the settings, destroys all four windows and removes the notification icon; with no
// window left the program ends.
void CloseProgram(Program& program);

}  // namespace rc
