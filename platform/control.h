#pragma once
// A control of a window: a line, a shape, a label, an image or one of the windowed kinds. One
// class for all kinds keeps the region builder, the painter and the simulator's property names
// simple; a property that a kind does not have is simply never used for it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/device_picture.h"
#include "platform/native.h"
#include "platform/picture.h"
#include "platform/region.h"

namespace rc::platform {

class Form;

enum class ControlKind { Line, Shape, Label, Image, PictureBox, TextBox, CommandButton };

// A pointer event as a control or a window sees it: position in the window's scale unit, relative
// to the control's (or window's) top-left corner.
struct MouseArgs {
    Button button = Button::Left;
    double x = 0;
    double y = 0;
};

class Control {
public:
    Control(Form& owner, std::string name, ControlKind kind);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    ControlKind kind() const { return kind_; }
    Form& form() const { return owner_; }

    // Geometry, in the window's current scale unit (twips until the window switches to pixels).
    float left() const { return left_; }
    float top() const { return top_; }
    float width() const { return width_; }
    float height() const { return height_; }
    void set_left(double v);
    void set_top(double v);
    void set_width(double v);
    void set_height(double v);
    void move(double left, double top, double width, double height);

    float x1() const { return x1_; }
    float y1() const { return y1_; }
    float x2() const { return x2_; }
    float y2() const { return y2_; }
    void set_line(double x1, double y1, double x2, double y2);
    void set_x1(double v);
    void set_y1(double v);
    void set_x2(double v);
    void set_y2(double v);

    bool visible() const { return visible_; }
    void set_visible(bool v);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    bool enabled() const { return enabled_; }
    void set_enabled(bool v) { enabled_ = v; }

    const std::string& caption() const { return caption_; }  // also a text box's text
    void set_caption(std::string text);

    int back_style() const { return back_style_; }  // 0 transparent, 1 opaque
    void set_back_style(int v);
    int border_style() const { return border_style_; }  // label: 0/1; line: 3 dotted
    void set_border_style(int v);
    int border_width() const { return border_width_; }
    void set_border_width(int v);
    std::uint32_t back_color() const { return back_color_; }  // 0x00BBGGRR
    void set_back_color(std::uint32_t v);
    std::uint32_t fore_color() const { return fore_color_; }
    void set_fore_color(std::uint32_t v);
    std::uint32_t border_color() const { return border_color_; }
    void set_border_color(std::uint32_t v);
    std::uint32_t fill_color() const { return fill_color_; }
    void set_fill_color(std::uint32_t v);
    int fill_style() const { return fill_style_; }  // 0 solid, 1 transparent
    void set_fill_style(int v);
    int shape() const { return shape_; }  // 0..5
    void set_shape(int v);
    const Font& font() const { return font_; }
    void set_font(Font f) { font_ = std::move(f); }

    const Picture& picture() const { return picture_; }
    // A picture box sizes itself to the picture it holds.
    void set_picture(Picture p);

    // Called by the window when it switches its scale unit.
    void rescale(double factor);
    // The pixels this control paints on, in window pixels; empty when nothing.
    PixelRect paint_bounds() const;
    // The same pixels as a few rectangles that hug them closely (a slanted line gives a band).
    void paint_areas(std::vector<PixelRect>& areas) const;
    // Whether a pointer at window pixel (x, y) falls on this control (labels, images and windowed
    // controls take pointer input; lines and shapes let it through).
    bool hit(double x, double y) const;
    void paint(Canvas& canvas) const;

    // Pointer handlers: a press, its moves and its release, with the offset inside the control.
    std::function<void(const MouseArgs&)> on_mouse_down;
    std::function<void(const MouseArgs&)> on_mouse_move;
    std::function<void(const MouseArgs&)> on_mouse_up;
    std::function<void()> on_click;
    std::function<void()> on_dbl_click;

private:
    template <class F>
    void change(F&& mutate);
    // The picture at the box's corner, at the canvas's resolution.
    void draw_own_picture(Canvas& canvas, const PixelRect& box) const;

    Form& owner_;
    std::string name_;
    ControlKind kind_;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    std::string caption_;
    int back_style_ = 1;
    int border_style_ = 0;
    int border_width_ = 1;
    std::uint32_t back_color_ = kButtonFaceColour;
    std::uint32_t fore_color_ = 0x000000;
    std::uint32_t border_color_ = 0x000000;
    std::uint32_t fill_color_ = 0x000000;
    int fill_style_ = 1;
    int shape_ = 0;
    Font font_;
    Picture picture_;
    mutable DevicePicture device_picture_;  // picture_ as a finer canvas last wanted it
};

}  // namespace rc::platform
