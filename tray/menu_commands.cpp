// The notification icon's menu: ten sizes, a face picture from the Skin folder, show, close. Size
// and skin do not patch the running clock: they save the choice and rebuild the clock from it.
#include "app/form1.h"
#include "app/form4.h"
#include "app/program.h"
#include "app/shutdown.h"
#include "clock/topmost.h"
#include "settings/settings.h"
#include "tray/menu_sizes.h"
#include "tray/tray_icon.h"

namespace rc {

void Form4::size_command(platform::MenuItem& item, double divisor) {
    unchek();
    item.set_checked(true);
    program_.SizeDivisor = divisor == 1 ? settings::SizeDivisor::integer(1) : settings::SizeDivisor::real(divisor);
    SaveSettings(program_);
    Prezaredi();
}

void Form4::unchek() {
    SetNotOnTop(program_.native(), program_.form1().hwnd());
    Timer1.start();
    for (const MenuSize& size : kMenuSizes) find_menu(size.item)->set_checked(false);
}

void Form4::check_size(const settings::SizeDivisor& divisor) {
    const MenuSize* size = size_for_divisor(divisor);
    if (!size) return;
    // One size is in force: a mark left from an earlier reading goes.
    for (const MenuSize& other : kMenuSizes) find_menu(other.item)->set_checked(&other == size);
}

// Runs inside the menu, inside the clock's window procedure: the clock destroyed here is only
// freed once that call has returned.
void Form4::Prezaredi() {
    program_.unload_form1();
    program_.unload_form3();
    program_.unload_form2();
    // The fresh clock shows no countdown and can neither step nor cancel one: a count kept across
    // the reload would ring unseen. It ends here, as the alarm ends with the rest of the window.
    program_.CountdownMin = 0;
    RemoveTray(program_);
    Form1& clock = program_.form1();
    program_.TrayIconOn = 0;
    clock.SetTray();
    program_.TrayIconOn = 1;
    clock.show();
    SetOnTop(program_.native(), clock.hwnd());
}

void Form4::mnuIzgled_Click() {
    SetNotOnTop(program_.native(), program_.form1().hwnd());
    Timer1.start();
    if (!SkinDialog) SkinDialog = std::make_unique<clsOpenSave>(program_.native());
    SkinDialog->InitDir(program_.program_file("Skin"));
    SkinDialog->Filter("All Files|*.*");
    SkinDialog->CancelError(true);
    // From here any failure, a cancelled dialog included, ends the command with nothing changed.
    try {
        SkinDialog->ShowOpen();
    } catch (const DialogError&) {
        return;
    }
    program_.SkinPath = SkinDialog->FileName();
    // As with a size: the chosen face shows even when the file cannot be written; the next save
    // that succeeds writes it.
    SaveSettings(program_);
    Prezaredi();
}

void Form4::mnuShow_Click() {
    Form1& clock = program_.form1();
    clock.show();
    SetOnTop(program_.native(), clock.hwnd());
}

void Form4::mnuClose_Click() { CloseProgram(program_); }

// Meant for the file dialog the skin command has just opened, which would otherwise open behind
// the topmost clock; another program's window in front must not be pinned above everything.
void Form4::Timer1_Timer() {
    Timer1.stop();
    platform::Native& native = program_.native();
    const platform::NativeWindow front = native.foreground_window();
    if (native.owns_window(front)) SetOnTop(native, front);
}

}  // namespace rc
