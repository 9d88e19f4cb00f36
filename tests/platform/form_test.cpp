// The window runtime as handlers meet it: which handler a press, move and release reach, clicks
// and double clicks as the platform reports them, windows destroyed from inside their own handlers,
// timers, and the end of the program with its last window.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/runtime.h"
#include "platform/virtual/virtual_native.h"
#include "shape/transparent_form.h"

namespace rc::platform {
namespace {

// A 100 x 50 window at (10, 20), cut to a shape over its client area with a line across it; a label
// brought in at (60..80, 10..30) once the outline is cut. It logs what its handlers see.
class TestForm final : public Form {
public:
    // Constructor sizes are in twips, 15 to a pixel. The 1500 x 750 shape covers the 100 x 50
    // client area, the line runs at 300 twips (20 pixels), and the label starts at x = -3000,
    // outside the window.
    explicit TestForm(Runtime& runtime, std::vector<std::string>& log)
        : Form(runtime, "Test", 100, 50), log_(log) {
        Control& back = add_control("Back", ControlKind::Shape);
        back.move(0, 0, 1500, 750);
        back.set_back_style(1);
        line = &add_control("Line", ControlKind::Line);
        line->set_x1(0);
        line->set_y1(300);
        line->set_x2(1500);
        line->set_y2(300);
        label = &add_control("Label", ControlKind::Label);
        label->move(-3000, 150, 300, 300);
        // A 100 ms timer, created but not started.
        timer = &add_timer("Tick", 100, false);
        on_mouse_down = [this](const MouseArgs& a) { note("form down", a); };
        on_mouse_move = [this](const MouseArgs& a) { note("form move", a); };
        on_mouse_up = [this](const MouseArgs& a) { note("form up", a); };
        on_click = [this] { log_.push_back("form click"); };
        on_dbl_click = [this] { log_.push_back("form dblclick"); };
        label->on_mouse_down = [this](const MouseArgs& a) { note("label down", a); };
        label->on_mouse_move = [this](const MouseArgs& a) { note("label move", a); };
        label->on_mouse_up = [this](const MouseArgs& a) { note("label up", a); };
        label->on_click = [this] { log_.push_back("label click"); };
        label->on_dbl_click = [this] { log_.push_back("label dblclick"); };
        timer->on_tick = [this] { log_.push_back("tick"); };
    }

    Control* line = nullptr;
    Control* label = nullptr;
    Timer* timer = nullptr;

protected:
    void Form_Load() override {
        // The outline is cut before the label is moved in, so the label stays out of the outline
        // (see the last test). Left 150 and top 300 twips put the window at pixel (10, 20).
        MakeTransparent(*this);
        label->move(60, 10, 20, 20);
        set_left(150);
        set_top(300);
        show();
    }

private:
    void note(const char* what, const MouseArgs& a) {
        log_.push_back(std::string(what) + " " + std::to_string(int(a.x)) + "," + std::to_string(int(a.y)));
    }
    std::vector<std::string>& log_;
};

class FormTest : public ::testing::Test {
protected:
    FormTest() : runtime(native) {
        form = std::make_unique<TestForm>(runtime, log);
        // load runs under a Runtime::Dispatch guard, the same way the framed-window test loads its
        // form.
        Runtime::Dispatch guard(runtime);
        form->load();
    }
    // Turns client coordinates into screen coordinates by adding the window's origin at (10, 20).
    void at(int x, int y) { native.pointer_move(10 + x, 20 + y); }

    VirtualNative native;
    Runtime runtime;
    std::vector<std::string> log;
    std::unique_ptr<TestForm> form;
};

TEST_F(FormTest, PositionsAreWholePixelsReadAsTwips) {
    EXPECT_EQ(form->left(), 150);
    // Twips are rounded to whole pixels, halves to even: 1312.5 / 15 = 87.5 becomes 88, and 1297.5
    // / 15 = 86.5 becomes 86.
    form->set_left(1312.5);  // 87.5 pixels: the even neighbour
    EXPECT_EQ(form->left(), 88 * 15);
    form->set_left(1297.5);  // 86.5 pixels
    EXPECT_EQ(form->left(), 86 * 15);
    EXPECT_EQ(native.window(form->hwnd())->rect.left, 86);
}

TEST_F(FormTest, PressMoveReleaseReachWhatIsUnderThePointer) {
    at(5, 30);  // on the shape, which lets the pointer through to the window
    native.pointer_down(Button::Left);
    native.pointer_up(Button::Left);
    at(65, 15);  // on the label
    native.pointer_down(Button::Right);
    native.pointer_up(Button::Right);
    // Each move is logged before its press. Label coordinates are relative to the label, so (65,
    // 15) minus (60, 10) gives (5, 5). A right-button press and release also counts as a click.
    EXPECT_EQ(log, (std::vector<std::string>{"form move 5,30", "form down 5,30", "form up 5,30", "form click",
                                             "label move 5,5", "label down 5,5", "label up 5,5", "label click"}));
}

TEST_F(FormTest, HiddenLabelsLetThePointerThrough) {
    form->label->hide();
    at(65, 15);
    native.pointer_down(Button::Left);
    EXPECT_EQ(log.back(), "form down 65,15");
}

TEST_F(FormTest, ThePressTargetKeepsThePointerUntilRelease) {
    at(65, 15);
    native.pointer_down(Button::Left);
    native.pointer_move(500, 500);  // far outside the window
    native.pointer_up(Button::Left);
    // The press target keeps getting events after the pointer leaves. Screen (500, 500) minus the
    // window origin (10, 20) and the label's place (60, 10) gives (430, 470).
    EXPECT_EQ(log, (std::vector<std::string>{"label move 5,5", "label down 5,5", "label move 430,470",
                                             "label up 430,470"}))
        << "moves and the release go to the label wherever the pointer is; a release elsewhere is no click";
}

TEST_F(FormTest, ADoubleClickArrivesAsAClickThenADoubleClickOnWhatIsUnderThePointer) {
    struct Case {
        int x, y;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {5, 5, {"form move 5,5", "form down 5,5", "form up 5,5", "form click", "form dblclick", "form up 5,5"}},
        {65, 15, {"label move 5,5", "label down 5,5", "label up 5,5", "label click", "label dblclick",
                  "label up 5,5"}},
    };
    for (const Case& c : cases) {
        log.clear();
        at(c.x, c.y);
        native.pointer_down(Button::Left);
        native.pointer_up(Button::Left);
        native.pointer_double_click(Button::Left);
        native.pointer_up(Button::Left);
        EXPECT_EQ(log, c.expected) << "at " << c.x << "," << c.y;
    }
}

TEST_F(FormTest, AHandlerMayDestroyItsOwnWindow) {
    std::unique_ptr<Form> owned = std::move(form);
    TestForm* raw = static_cast<TestForm*>(owned.get());
    raw->on_click = [&] {
        // Ownership passes to the runtime inside the handler. The label is still used afterwards,
        // and once the click is over no window is left and the program has exited.
        runtime.retire(std::move(owned));
        raw->label->set_caption("still alive while its handler runs");  // ASan would catch a freed window
        log.push_back("retired");
    };
    at(5, 5);
    native.pointer_down(Button::Left);
    native.pointer_up(Button::Left);
    EXPECT_EQ(log.back(), "retired");
    EXPECT_TRUE(native.windows().empty());
    EXPECT_TRUE(native.exited()) << "the last window is gone: the program ends";
}

// A canvas that runs `on_first_draw` the first time the window draws on it.
class HookCanvas final : public Canvas {
public:
    std::function<void()> on_first_draw;
    void draw_picture(const Picture&, int, int) override { hook(); }
    void fill_rect(const PixelRect&, std::uint32_t) override { hook(); }
    void fill_ellipse(double, double, double, double, std::uint32_t, std::uint32_t) override { hook(); }
    void draw_line(double, double, double, double, std::uint32_t, int, bool) override { hook(); }
    void draw_text(const PixelRect&, const std::string&, const Font&, std::uint32_t) override { hook(); }

private:
    void hook() {
        // std::exchange clears the hook before calling it, so it runs at most once even if the
        // call draws again.
        if (on_first_draw) std::exchange(on_first_draw, nullptr)();
    }
};

TEST_F(FormTest, AWindowUnloadedWhileItPaintsIsFreedOnlyOnceThePaintIsOver) {
    std::unique_ptr<Form> owned = std::move(form);
    TestForm* raw = static_cast<TestForm*>(owned.get());
    // Something the window holds tells when the window is freed.
    bool freed = false;
    struct Watch {
        explicit Watch(bool& flag) : freed(flag) {}
        ~Watch() { freed = true; }
        bool& freed;
    };
    auto watch = std::make_shared<Watch>(freed);
    raw->label->on_click = [watch] {};
    const NativeWindow window = raw->hwnd();
    HookCanvas canvas;
    canvas.on_first_draw = [&] {
        runtime.retire(std::move(owned));
        EXPECT_FALSE(freed) << "freed while its paint still runs";
    };
    // After the reset, the label's click handler holds the only reference to Watch, so freed turns
    // true only when the window itself is destroyed.
    watch.reset();
    // The paint is driven directly, and the retire happens inside the first drawing call made
    // during it.
    runtime.on_paint(window, canvas, {0, 0, 100, 50});
    EXPECT_TRUE(freed) << "freed once the paint is over";
}

TEST_F(FormTest, TimersTickWhileEnabledAndEnablingAgainDoesNotPostpone) {
    form->timer->start();
    native.advance(50);
    // Starting a running timer again does not restart its period: the single tick still arrives
    // 100 ms after the first start. After stop, 1000 ms pass with no further tick.
    form->timer->start();  // again, half-way: the tick still comes at 100 ms
    native.advance(50);
    EXPECT_EQ(log, std::vector<std::string>{"tick"});
    form->timer->stop();
    native.advance(1000);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(FormTest, ATimerMayDestroyItsWindowFromItsTick) {
    std::unique_ptr<Form> owned = std::move(form);
    TestForm* raw = static_cast<TestForm*>(owned.get());
    raw->timer->on_tick = [&] {
        runtime.retire(std::move(owned));
        // The timer's name is still readable inside the tick that retired it. Only one tick is
        // logged across 1000 ms of a 100 ms timer.
        log.push_back(raw->timer->name());
    };
    raw->timer->start();
    native.advance(1000);
    EXPECT_EQ(log, std::vector<std::string>{"Tick"}) << "the destroyed window's timer fires no more";
}

TEST_F(FormTest, AFramedWindowCannotBeCut) {
    std::vector<std::string> other_log;
    TestForm framed(runtime, other_log);
    // A border style of 1 makes load show one message box and end both the native side and the
    // runtime.
    framed.set_border_style(1);
    Runtime::Dispatch guard(runtime);
    framed.load();
    ASSERT_EQ(native.message_boxes().size(), 1u);
    EXPECT_EQ(native.message_boxes()[0].text, "Change the borderstyle to 0!");
    EXPECT_EQ(native.message_boxes()[0].title, "ACK!");
    EXPECT_EQ(native.message_boxes()[0].style, 16);
    EXPECT_TRUE(native.exited());
    EXPECT_TRUE(runtime.ended());
}

TEST_F(FormTest, TheWindowsOutlineIgnoresVisibilityAndLaterMoves) {
    // The outline is taken as it was at load. Hiding the label or moving the line afterwards
    // leaves it unchanged.
    const PixelMask before = form->region()->mask;
    form->label->hide();
    form->line->set_y1(0);
    EXPECT_EQ(form->region()->mask, before);
    // The shape fills the client area and the line's band is cut out of it; the label came later.
    EXPECT_TRUE(before.contains(5, 5));
    EXPECT_TRUE(before.contains(65, 15));
    // The point (5, 20) lies on the line at pixel row 20, whose band is cut out of the outline.
    EXPECT_FALSE(before.contains(5, 20));
}

}  // namespace
}  // namespace rc::platform
