// The notification icon's menu: ten sizes, a face picture from the Skin folder, show, close. Size
// and skin do not patch the running clock: they save the choice and rebuild the clock from it.
#include "app/form1.h"
#include "app/form4.h"
#include "app/program.h"
#include "app/shutdown.h"
#include "clock/topmost.h"
#include "settings/settings.h"
#include "settings/skin_choice.h"
#include "tray/menu_sizes.h"
#include "tray/tray_icon.h"

namespace rc {

namespace {

// An OK button and the exclamation mark, above every window: the clock may still be in the topmost
// layer, and the message must not open behind it.
constexpr int kSkinRefusedStyle = 0x30 | 0x40000;

}  // namespace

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
    // The new clock stands where the user left this one, whatever its new size.
    const platform::PixelRect was = program_.form1().pixel_rect();
    program_.FaceCentre = platform::PixelPoint{was.left + was.width() / 2, was.top + was.height() / 2};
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
    // Where the dialog can refuse a name that is no file, it does so while the user is still there.
    SkinDialog->Flags(cdlOFNFileMustExist | cdlOFNPathMustExist);
    // From here any failure, a cancelled dialog included, ends the command with nothing changed.
    try {
        SkinDialog->ShowOpen();
    } catch (const DialogError&) {
        return;
    }
    // The dialog knows no pictures from other files, nor the names the settings file cannot hold.
    if (const auto refusal = settings::skin_refusal(program_.native(), SkinDialog->FileName())) {
        program_.native().message_box(*refusal, "Изглед", kSkinRefusedStyle);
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
