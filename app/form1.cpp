/*
 * Builds the main window from a fixed design-time layout with the code-drawn dial as its
 * background, and wires every timer tick and mouse event to Form1's handlers, which share the
 * form's fields and program_. Only Timer1 is created with its third argument true; the drag and
 * reminder handlers start and stop Timer2 to Timer5.
 */
#include "app/form1.h"

#include "app/artwork.h"
#include "app/program.h"

namespace rc {

using platform::ControlKind;

namespace {

// The label font: a Cyrillic bold sans serif of 8.25 points.
platform::Font label_font() { return platform::Font{}; }

platform::Control& text_box(platform::Control& c) {
    c.move(-3360, 240, 150, 375);
    return c;
}

}  // namespace

// Design-time layout; positions and sizes in twips.
Form1::Form1(Program& program)
    : platform::Form(program.runtime(), "Form1", 663, 348),
      Text1(text_box(add_control("Text1", ControlKind::TextBox))),
      Picture1(add_control("Picture1", ControlKind::PictureBox)),
      Timer7(add_timer("Timer7", 50, false)),
      Timer5(add_timer("Timer5", 1000, false)),
      Timer4(add_timer("Timer4", 2000, false)),
      Timer3(add_timer("Timer3", 100, false)),
      Timer2(add_timer("Timer2", 60000, false)),
      // The clock tick follows the wall-clock second so that no second and no chime is lost.
      Timer1(add_timer("Timer1", 1000, true, platform::TimerAlignment::WallSecond)),
      Command2(add_control("Command2", ControlKind::CommandButton)),
      Shape2(add_control("Shape2", ControlKind::Shape)),
      Label4(add_control("Label4", ControlKind::Label)),
      Line4(add_control("Line4", ControlKind::Line)),
      Label1(add_control("Label1", ControlKind::Label)),
      Lach(add_control("Lach", ControlKind::Line)),
      Line3(add_control("Line3", ControlKind::Line)),
      Line2(add_control("Line2", ControlKind::Line)),
      Line1(add_control("Line1", ControlKind::Line)),
      Shape1(add_control("Shape1", ControlKind::Shape)),
      Label2(add_control("Label2", ControlKind::Label)),
      Image1(add_control("Image1", ControlKind::Image)),
      program_(program),
      icon_(artwork::program_icon()) {
    // Shape1's fill 0x2E2E2E is the same grey as the dial picture's corners outside the rim.
    set_picture(artwork::dial());
    center_on_screen();

    Picture1.move(720, 3240, 1695, 1095);

    Command2.set_caption("Command2");
    Command2.move(-800, 4560, 615, 375);

    Shape2.set_shape(3);
    Shape2.set_back_color(0x404040);
    Shape2.set_back_style(1);
    Shape2.set_border_color(0x000000);
    Shape2.move(6840, 2160, 255, 255);

    // Label4 stays hidden until a drag first moves leftwards and chooses alarm mode; the alarm
    // text then replaces this caption.
    Label4.set_caption("0 : 00");
    Label4.set_fore_color(0xFF0000);
    Label4.move(3360, 1080, 1620, 255);
    Label4.set_visible(false);
    Label4.set_border_style(1);
    Label4.set_back_style(1);
    Label4.set_font(label_font());

    // The alarm hand has the same colour as its read-out, Label4.
    Line4.set_border_color(0xFF0000);
    Line4.set_border_style(3);
    Line4.set_line(-10, 2760, -10, 3960);

    // Label1 is the drag handle; it is hidden here and hidden again on release.
    Label1.move(3120, 2640, 375, 375);
    Label1.set_visible(false);
    Label1.set_border_style(1);
    Label1.set_back_style(1);

    // The countdown hand stays hidden until a rightward drag chooses countdown mode, and has the
    // same colour as its read-out, Label2.
    Lach.set_border_color(0x0000FF);
    Lach.set_border_style(3);
    Lach.set_visible(false);
    Lach.set_line(-10, 4080, -10, 2640);

    Line3.set_border_color(0x404040);
    Line3.set_border_width(6);
    Line3.set_line(-10, 2040, -10, 3240);

    Line2.set_border_color(0x404040);
    Line2.set_border_width(4);
    Line2.set_line(-10, 1680, -10, 3240);

    Line1.set_border_color(0x000000);
    Line1.set_border_width(1);
    Line1.set_line(-10, 3720, -10, 1560);

    Shape1.set_shape(3);
    Shape1.set_back_style(1);
    Shape1.set_border_color(0x2E2E2E);
    Shape1.set_fill_color(0x2E2E2E);
    Shape1.set_fill_style(0);
    Shape1.move(-3000, 0, 1635, 1335);

    // A placeholder: each countdown step and each drag rewrites it, and the end of a countdown
    // clears it.
    Label2.set_caption("60 мин");
    Label2.set_fore_color(0x0000FF);
    Label2.move(-3000, 1800, 640, 195);
    Label2.set_back_style(0);
    Label2.set_font(label_font());

    // The bell appears in alarm mode and is hidden again when the alarm is cancelled.
    Image1.set_picture(artwork::alarm_indicator());
    Image1.move(4800, 1080, 480, 480);
    Image1.set_visible(false);

    // Timer2's 60000 ms give the countdown one step a minute, Timer5's 1000 ms let the alarm
    // watcher check each second, Timer4 restores the knob 2 s after a hover and Timer3 100 ms
    // after a release.
    Timer1.on_tick = [this] { Timer1_Timer(); };
    Timer2.on_tick = [this] { Timer2_Timer(); };
    Timer3.on_tick = [this] { Timer3_Timer(); };
    Timer4.on_tick = [this] { Timer4_Timer(); };
    Timer5.on_tick = [this] { Timer5_Timer(); };
    Timer7.on_tick = [this] { Timer7_Timer(); };
    on_click = [this] { Form_Click(); };
    on_dbl_click = [this] { Form_DblClick(); };
    on_mouse_down = [this](const platform::MouseArgs&) { GetKordinati(); };
    on_mouse_up = [this](const platform::MouseArgs&) { LostKordinati(); };
    on_mouse_move = [this](const platform::MouseArgs&) { Form_MouseMove(); };
    on_screens_changed = [this] { Form_ScreensChanged(); };
    // Mouse down grabs the handle and stops Timer2, Timer3 and Timer4; each move chooses the mode
    // once and moves the hand; mouse up settles it.
    Label1.on_mouse_down = [this](const platform::MouseArgs& a) { Label1_MouseDown(a); };
    Label1.on_mouse_move = [this](const platform::MouseArgs& a) { Label1_MouseMove(a); };
    Label1.on_mouse_up = [this](const platform::MouseArgs&) { Label1_MouseUp(); };
    // The countdown's read-out is part of the face to the user, even with no text in it: it moves
    // the clock and takes clicks and double clicks as the face does.
    Label2.on_mouse_down = [this](const platform::MouseArgs&) { GetKordinati(); };
    Label2.on_mouse_up = [this](const platform::MouseArgs&) { LostKordinati(); };
    Label2.on_click = [this] { Form_Click(); };
    Label2.on_dbl_click = [this] { Form_DblClick(); };
    Image1.on_mouse_down = [this](const platform::MouseArgs&) { Image1_MouseDown(); };
    Image1.on_mouse_up = [this](const platform::MouseArgs&) { Image1_MouseUp(); };
}

}  // namespace rc
