/*
 * Turns the simulator's state into printed text, one fixed form per kind of value. value_of
 * answers a name in this order: the world-wide names (exit, sounds, message boxes, tray icons,
 * settings files), then "FormN.rest" names through form_value, then the program's own fields
 * through program_value's table. form_value answers window attributes first, then Form1's state
 * fields, then "control.property" paths on controls, timers and menu items. all_names builds the
 * list that dump prints, from the same tables, and only lists per-window names for forms that
 * currently exist.
 */
#include "tools/clocksim/values.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "app/form1.h"
#include "app/form2.h"
#include "app/form3.h"
#include "app/form4.h"
#include "app/program.h"
#include "platform/virtual/virtual_native.h"
#include "settings/number_text.h"

namespace rc::sim {

namespace {

using platform::Control;
using platform::Form;

std::string boolean(bool v) { return v ? "true" : "false"; }
// Separate float and double overloads are chosen by the field's static type, so a float field is
// formatted by the float routine rather than being widened to double first.
std::string real(float v) { return settings::shortest_float(v); }
std::string real(double v) { return settings::shortest_double(v); }
std::string integer(long long v) { return std::to_string(v); }

std::string joined(const std::vector<std::string>& items) {
    std::string all;
    // Items are separated by '|' and the whole string is quoted once, so {"a","b"} prints "a|b"
    // with quotes and an empty list prints two quote marks.
    for (std::size_t i = 0; i < items.size(); ++i) all += (i ? "|" : "") + items[i];
    return quote(all);
}

const Form* form_named(const Program& p, const std::string& name) {
    // The accessors are non-const, hence the cast. Any name other than the four forms gives
    // nullptr, the same as a form not yet created.
    Program& program = const_cast<Program&>(p);  // the has_ tests keep us from creating anything
    if (name == "Form1") return program.has_form1() ? &program.form1() : nullptr;
    if (name == "Form2") return program.has_form2() ? &program.form2() : nullptr;
    if (name == "Form3") return program.has_form3() ? &program.form3() : nullptr;
    if (name == "Form4") return program.has_form4() ? &program.form4() : nullptr;
    return nullptr;
}

bool is_form_name(const std::string& name) {
    return name == "Form1" || name == "Form2" || name == "Form3" || name == "Form4";
}

std::optional<std::string> program_value(const Program& p, const std::string& name) {
    // The static table is built on the first call and reused. A name not in it gives nullopt,
    // which value_of passes on as "no such name".
    static const std::map<std::string, std::function<std::string(const Program&)>> table{
        {"SkinPath", [](const Program& p) { return quote(p.SkinPath); }},
        {"SizeDivisor",
         [](const Program& p) -> std::string {
             using Kind = settings::SizeDivisor::Kind;
             // Unset prints the bare word empty and Integer a whole number. Real prints its
             // shortest text, and Text falls out of the switch to the quoted line text below.
             switch (p.SizeDivisor.kind()) {
             case Kind::Unset: return "empty";
             case Kind::Integer: return integer((long long)p.SizeDivisor.value());
             case Kind::Real: return real(p.SizeDivisor.value());
             case Kind::Text: break;
             }
             return quote(p.SizeDivisor.line_text());
         }},
        {"TrayIconOn", [](const Program& p) { return integer(p.TrayIconOn); }},
        {"MouseX", [](const Program& p) { return integer(p.MouseX); }},
        {"MouseY", [](const Program& p) { return integer(p.MouseY); }},
        {"Form1DX", [](const Program& p) { return integer(p.Form1DX); }},
        {"Form1DY", [](const Program& p) { return integer(p.Form1DY); }},
        {"Form3DX", [](const Program& p) { return integer(p.Form3DX); }},
        {"Form3DY", [](const Program& p) { return integer(p.Form3DY); }},
        {"DragOn", [](const Program& p) { return integer(p.DragOn); }},
        {"DragPrevX", [](const Program& p) { return integer(p.DragPrevX); }},
        {"DragPrevY", [](const Program& p) { return integer(p.DragPrevY); }},
        {"CountdownMin", [](const Program& p) { return integer(p.CountdownMin); }},
        {"TrayTip", [](const Program& p) { return quote(p.TrayTip); }},
    };
    auto it = table.find(name);
    if (it == table.end()) return std::nullopt;
    return it->second(p);
}

using Form1Table = std::map<std::string, std::function<std::string(const Form1&)>>;

// The table is kept in a function because form1_state, form_value's missing-window check and
// all_names all read it. Being a std::map, it makes all_names list Form1 fields in alphabetical
// order, not the order written here.
const Form1Table& form1_table() {
    static const Form1Table table{
        {"CenterX", [](const Form1& f) { return real(f.Face.CenterX); }},
        {"TipCenterX", [](const Form1& f) { return real(f.Face.TipCenterX); }},
        {"CenterY", [](const Form1& f) { return real(f.Face.CenterY); }},
        {"Margin", [](const Form1& f) { return integer(f.Face.Margin); }},
        {"TopY", [](const Form1& f) { return real(f.Face.TopY); }},
        {"SecondLen", [](const Form1& f) { return real(f.Face.SecondLen); }},
        {"HandStep", [](const Form1& f) { return real(f.Face.HandStep); }},
        {"MinuteLen", [](const Form1& f) { return real(f.Face.MinuteLen); }},
        {"HourLen", [](const Form1& f) { return real(f.Face.HourLen); }},
        {"Pi", [](const Form1& f) { return real(f.Pi); }},
        {"CurMinute", [](const Form1& f) { return integer(f.CurMinute); }},
        {"CurHour", [](const Form1& f) { return integer(f.CurHour); }},
        {"HourShare", [](const Form1& f) { return real(f.HourShare); }},
        {"TopmostOff", [](const Form1& f) { return integer(f.TopmostOff); }},
        {"GrabX", [](const Form1& f) { return integer(f.GrabX); }},
        {"DragMode", [](const Form1& f) { return integer(f.DragMode); }},
        {"ModeChosen", [](const Form1& f) { return integer(f.ModeChosen); }},
        {"HandAngle", [](const Form1& f) { return real(f.HandAngle); }},
        {"RightHalf", [](const Form1& f) { return integer(f.RightHalf); }},
        {"AlarmHour", [](const Form1& f) { return integer(f.AlarmHour); }},
        {"AlarmMinute", [](const Form1& f) { return integer(f.AlarmMinute); }},
        {"PressX", [](const Form1& f) { return integer(f.PressX); }},
        {"PressY", [](const Form1& f) { return integer(f.PressY); }},
    };
    return table;
}

std::optional<std::string> form1_state(const Form1& f, const std::string& name) {
    auto it = form1_table().find(name);
    if (it == form1_table().end()) return std::nullopt;
    return it->second(f);
}

std::optional<std::string> control_value(const Control& c, const std::string& prop) {
    // Caption and Text both read caption(), so either property name works on any control.
    static const std::map<std::string, std::function<std::string(const Control&)>> table{
        {"Left", [](const Control& c) { return real(c.left()); }},
        {"Top", [](const Control& c) { return real(c.top()); }},
        {"Width", [](const Control& c) { return real(c.width()); }},
        {"Height", [](const Control& c) { return real(c.height()); }},
        {"X1", [](const Control& c) { return real(c.x1()); }},
        {"Y1", [](const Control& c) { return real(c.y1()); }},
        {"X2", [](const Control& c) { return real(c.x2()); }},
        {"Y2", [](const Control& c) { return real(c.y2()); }},
        {"Visible", [](const Control& c) { return boolean(c.visible()); }},
        {"Enabled", [](const Control& c) { return boolean(c.enabled()); }},
        {"Caption", [](const Control& c) { return quote(c.caption()); }},
        {"Text", [](const Control& c) { return quote(c.caption()); }},
        {"BackStyle", [](const Control& c) { return integer(c.back_style()); }},
        {"BorderStyle", [](const Control& c) { return integer(c.border_style()); }},
        {"BorderWidth", [](const Control& c) { return integer(c.border_width()); }},
        {"BackColor", [](const Control& c) { return integer(c.back_color()); }},
        {"ForeColor", [](const Control& c) { return integer(c.fore_color()); }},
        {"BorderColor", [](const Control& c) { return integer(c.border_color()); }},
        {"FillColor", [](const Control& c) { return integer(c.fill_color()); }},
        {"FillStyle", [](const Control& c) { return integer(c.fill_style()); }},
        {"Shape", [](const Control& c) { return integer(c.shape()); }},
    };
    auto it = table.find(prop);
    if (it == table.end()) return std::nullopt;
    return it->second(c);
}

std::optional<std::string> form_value(const World& w, const std::string& form_name, const std::string& rest) {
    const Form* form = form_named(*w.program, form_name);
    // exists, Visible and topmost are answered before the missing-form check, so they print false
    // rather than none when the form does not exist.
    if (rest == "exists") return boolean(form != nullptr);
    if (rest == "Visible") return boolean(form && form->visible());
    if (rest == "topmost") {
        // Topmost is read from the native backend's window record found through the form's hwnd,
        // not from the form object.
        const auto* win = form ? w.native->window(form->hwnd()) : nullptr;
        return boolean(win && win->topmost);
    }
    const bool window_name = rest == "Left" || rest == "Top" || rest == "Width" || rest == "Height" ||
                             rest == "region" || rest == "BorderStyle";
    if (!form) {
        // A window that does not exist has no values; printing must not create it.
        if (window_name || rest.find('.') != std::string::npos) return "none";
        // Form1's state fields also print none while Form1 is missing, so dump still prints the
        // same set of names. Other unknown names stay nullopt.
        if (form_name == "Form1" && form1_table().count(rest)) return "none";
        return std::nullopt;
    }
    if (rest == "Left") return real(form->left());
    if (rest == "Top") return real(form->top());
    if (rest == "Width") return real(form->width());
    if (rest == "Height") return real(form->height());
    if (rest == "BorderStyle") return integer(form->border_style());
    if (rest == "region") {
        // A form without a region prints an empty quoted string, which is a different value from
        // none (no form).
        if (!form->region()) return quote("");
        const platform::PixelRect& r = form->pixel_rect();
        // The mask is copied into a mask the size of the form's pixel rect. Rows below the rect's
        // height are dropped, so the printed text follows the window's current size.
        platform::PixelMask clipped(r.width(), r.height());
        const platform::PixelMask& mask = form->region()->mask;
        for (int y = 0; y < std::min(mask.height(), r.height()); ++y)
            for (const auto& span : mask.row(y)) clipped.toggle(y, span.x0, span.x1);
        return quote(clipped.to_text());
    }
    // Form1's state fields are checked before any dotted path, so a field name is never treated as
    // a control name.
    if (form_name == "Form1")
        if (auto v = form1_state(static_cast<const Form1&>(*form), rest)) return v;

    const std::size_t dot = rest.find('.');
    if (dot == std::string::npos) return std::nullopt;
    // The split is at the first dot, so "Timer1.Interval" gives control "Timer1" and property
    // "Interval".
    const std::string control = rest.substr(0, dot), prop = rest.substr(dot + 1);
    // Lookup tries controls, then timers, then menu items. The first kind that has the name
    // decides, and if that kind lacks the property the result is nullopt without trying the other
    // kinds.
    if (const Control* c = form->find_control(control)) return control_value(*c, prop);
    if (const platform::Timer* t = form->find_timer(control)) {
        if (prop == "Interval") return integer(t->interval());
        if (prop == "Enabled") return boolean(t->enabled());
        return std::nullopt;
    }
    if (const platform::MenuItem* m = form->find_menu(control)) {
        if (prop == "Checked") return boolean(m->checked());
        if (prop == "Caption") return quote(m->caption());
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// Only the double quote, backslash, CR and LF are escaped; every other byte is copied as it is.
// For example a"b prints as "a\"b" in quotes.
std::string quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

std::optional<std::string> value_of(const World& w, const std::string& name) {
    // The fixed names are tested first, so they never reach the form or program lookups.
    if (name == "exited") return boolean(w.native->exited());
    if (name == "sounds") return joined(w.native->sound_commands());
    if (name == "messages") {
        std::vector<std::string> texts;
        for (const auto& m : w.native->message_boxes()) texts.push_back(m.text);
        return joined(texts);
    }
    if (name == "tray") {
        // Prints the icon count followed by each tip in quotes, space-separated, for example 1
        // "Clock".
        std::string out = integer((long long)w.native->tray_icons().size());
        for (const auto& icon : w.native->tray_icons()) out += " " + quote(icon.tip);
        return out;
    }
    if (name == "settings" || name == "usersettings") {
        const std::string& path = name == "settings" ? w.settings_path : w.user_settings_path;
        // An empty path (no user folder) and a file that cannot be opened both print none.
        // Otherwise the file's exact bytes are quoted.
        if (path.empty()) return "none";
        // u8path reads the stored path as UTF-8, so non-ASCII folder names open correctly on
        // Windows too.
        std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
        if (!in) return "none";
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return quote(bytes.str());
    }
    const std::size_t dot = name.find('.');
    // Only a prefix that names one of the four forms goes to form_value. Any other dotted name
    // falls through to program_value, whose table has no dotted keys, so it comes back nullopt.
    if (dot != std::string::npos && is_form_name(name.substr(0, dot)))
        return form_value(w, name.substr(0, dot), name.substr(dot + 1));
    return program_value(*w.program, name);
}

std::vector<std::string> all_names(const World& w) {
    std::vector<std::string> names{"SkinPath",  "SizeDivisor", "TrayIconOn", "MouseX",    "MouseY",
                                   "Form1DX",   "Form1DY",     "Form3DX",    "Form3DY",   "DragOn",
                                   "DragPrevX", "DragPrevY",   "CountdownMin"};
    for (const char* form_name : {"Form1", "Form2", "Form3", "Form4"}) {
        const std::string f = form_name;
        // exists is listed for every form. The rest of each form's names are added only when the
        // form exists.
        names.push_back(f + ".exists");
        const Form* form = form_named(*w.program, f);
        if (!form) continue;
        for (const char* p : {"Visible", "Left", "Top", "Width", "Height", "topmost", "region"})
            names.push_back(f + "." + p);
        if (f == "Form1")
            for (const auto& entry : form1_table()) names.push_back(f + "." + entry.first);
        for (const auto& c : form->controls()) {
            static const char* const line_props[] = {"X1", "Y1", "X2", "Y2", "Visible"};
            static const char* const box_props[] = {"Left", "Top", "Width", "Height", "Visible"};
            const bool line = c->kind() == platform::ControlKind::Line;
            // Line controls are listed by their end points, and every other control by its box.
            for (const char* p : line ? line_props : box_props) names.push_back(f + "." + c->name() + "." + p);
            // Labels also get their caption and look, because those are the label properties that
            // get dumped.
            if (c->kind() == platform::ControlKind::Label)
                for (const char* p : {"Caption", "BackStyle", "BorderStyle", "BackColor"})
                    names.push_back(f + "." + c->name() + "." + p);
        }
        for (const auto& t : form->timers()) {
            names.push_back(f + "." + t->name() + ".Enabled");
            names.push_back(f + "." + t->name() + ".Interval");
        }
        if (const platform::MenuItem* root = form->find_menu("mnuPopup")) {
            // A std::function is used so the lambda can call itself. Only leaf items under
            // mnuPopup are listed, with their Checked state; submenu headers are skipped.
            std::function<void(const platform::MenuItem&)> walk = [&](const platform::MenuItem& m) {
                if (m.children().empty()) names.push_back(f + "." + m.name() + ".Checked");
                for (const auto& child : m.children()) walk(*child);
            };
            walk(*root);
        }
    }
    // The world-wide names come last, after every form, in this fixed order.
    for (const char* n : {"sounds", "tray", "settings", "usersettings", "messages", "exited"}) names.push_back(n);
    return names;
}

}  // namespace rc::sim
