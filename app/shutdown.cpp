/*
 * Saves the settings before any window is unloaded, then unloads all four windows and removes the
 * notification icon.
 */
#include "app/shutdown.h"

#include "app/program.h"
#include "settings/settings.h"
#include "tray/tray_icon.h"

namespace rc {

void CloseProgram(Program& program) {
    SaveSettings(program);
    program.unload_form1();
    program.unload_form2();
    program.unload_form3();
    program.unload_form4();
    RemoveTray(program);
}

}  // namespace rc
