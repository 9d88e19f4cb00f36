/*
 * Puts windows into or takes them out of the topmost layer through the native layer, skipping an
 * empty handle; Form1 raises its own window and Form3's together.
 */
#include "clock/topmost.h"

#include "app/form1.h"
#include "app/form3.h"
#include "app/program.h"

namespace rc {

void SetOnTop(platform::Native& native, platform::NativeWindow window) {
    if (window) native.set_topmost(window, true);
}

void SetNotOnTop(platform::Native& native, platform::NativeWindow window) {
    if (window) native.set_topmost(window, false);
}

void Form1::on_top_with_knob() {
    SetOnTop(program_.native(), hwnd());
    SetOnTop(program_.native(), program_.form3().hwnd());
}

}  // namespace rc
