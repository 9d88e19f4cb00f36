// Where the clock stands through its life: centred at the first start where it fits, wholly on the
// screen where it does not, its face's centre kept across a reload, brought back when the screen
// shrinks, and its hover bar beside the face on the screen.
#include <gtest/gtest.h>

#include "app/form2.h"
#include "tests/support/program_fixture.h"

namespace rc {
namespace {

using platform::PixelPoint;
using platform::PixelRect;
using testing_support::ProgramFixture;

PixelPoint centre(const PixelRect& r) { return {r.left + r.width() / 2, r.top + r.height() / 2}; }

bool inside(const PixelRect& r, const PixelRect& screen) {
    return r.left >= screen.left && r.top >= screen.top && r.right <= screen.right && r.bottom <= screen.bottom;
}

class Placement : public ProgramFixture {
protected:
    const PixelRect& face() { return program->form1().pixel_rect(); }
    const PixelRect& knob() { return program->form3().pixel_rect(); }
    // Presses on the face away from its controls and moves the pointer by (dx, dy).
    void drag_clock(int dx, int dy) {
        const PixelPoint from = on_clock(40, face().height() / 2);
        native.pointer_move(from.x, from.y);
        native.pointer_down(platform::Button::Left);
        native.pointer_move(from.x + dx, from.y + dy);
        native.advance(50);
        native.pointer_up(platform::Button::Left);
    }
    void choose_size(const char* item) {
        native.queue_menu_answer(item);
        native.tray_notify(platform::TrayEvent::RightButtonDown);
    }
};

TEST_F(Placement, TheFirstStartCentresWhereTheFaceFitsAndKeepsItOnTheScreenWhereNot) {
    const struct {
        int width, height;
        int x, y;
    } screens[] = {
        {1920, 1080, 628, 366},  // the 663 x 348 design window centred, the face at its top-left corner
        {1280, 1024, 308, 338},
        {640, 400, 0, 26},       // 200 % of 1280 x 800: the centred design window starts at -11
        {512, 384, 0, 18},       // 200 % of 1024 x 768
        {150, 120, 0, 0},        // smaller than the face: its top-left corner on the screen's
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        platform::VirtualNative fresh_native;
        fresh_native.set_program_folder(folder.string());
        fresh_native.set_screen(s.width, s.height);
        platform::Runtime fresh_runtime(fresh_native);
        Program fresh(fresh_runtime);
        fresh.start();
        const PixelRect& r = fresh.form1().pixel_rect();
        EXPECT_EQ(r, (PixelRect{s.x, s.y, s.x + 200, s.y + 200}));
    }
}

TEST_F(Placement, ASizeChangeAfterADragKeepsTheFacesCentre) {
    start();
    drag_clock(300, -120);
    const PixelPoint dragged = centre(face());
    ASSERT_EQ(dragged, (PixelPoint{628 + 300 + 100, 366 - 120 + 100}));
    for (const char* size : {"mnu05", "mnu01", "mnu09", "mnu11"}) {
        SCOPED_TRACE(size);
        choose_size(size);
        EXPECT_EQ(centre(face()), dragged);
        const PixelPoint p = on_clock(face().width() / 5, face().height() / 2);
        native.pointer_move(p.x, p.y);
        EXPECT_NEAR(centre(knob()).x, dragged.x, 1) << "the knob on the new face, at 12";
    }
}

TEST_F(Placement, AFaceGrownByASizeChangeStaysWhollyOnTheScreen) {
    write_file("ZapisNastroika.txt", "\r\n2\r\n");
    start();
    ASSERT_EQ(face().width(), 100);
    drag_clock(1920 - face().right, 1080 - face().bottom);  // into the bottom-right corner
    ASSERT_EQ(face(), (PixelRect{1820, 980, 1920, 1080}));
    choose_size("mnu11");
    EXPECT_EQ(face(), (PixelRect{1720, 880, 1920, 1080}));
}

TEST_F(Placement, ARebuiltClockIsCutToItsDiscOnAScreenLeftOfTheOrigin) {
    native.set_screen(1920, 1080, -1920, 0);
    start();
    drag_clock(-face().right, 0);  // against the screen's right edge: x -200
    ASSERT_EQ(face().left, -200);
    choose_size("mnu11");
    ASSERT_EQ(face().left, -200);
    // Only the disc: nothing parked at the window's edge adds a corner to it.
    const platform::PixelMask& mask = program->form1().region()->mask;
    int outside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            outside += mask.contains(x, y) && (x - 99.5) * (x - 99.5) + (y - 99.5) * (y - 99.5) > 101 * 101;
    EXPECT_EQ(outside, 0);
}

TEST_F(Placement, AShrinkingScreenTakesTheClockAndItsKnobAlong) {
    start();
    drag_clock(1000, 500);
    const PixelRect before = face();
    const PixelPoint knob_offset{knob().left - before.left, knob().top - before.top};
    native.change_screen(1280, 800);
    EXPECT_TRUE(inside(face(), {0, 0, 1280, 800}));
    EXPECT_EQ(face(), (PixelRect{1080, 600, 1280, 800}));
    EXPECT_EQ(knob().left - face().left, knob_offset.x);
    EXPECT_EQ(knob().top - face().top, knob_offset.y);
    // A screen that grows leaves it where it is.
    native.change_screen(2560, 1440);
    EXPECT_EQ(face(), (PixelRect{1080, 600, 1280, 800}));
}

TEST_F(Placement, TheHoverBarIsBesideTheFaceOnTheScreen) {
    start();
    const auto hover = [&] {
        const PixelPoint p = on_clock(40, 100);
        native.pointer_move(p.x, p.y);
        native.pointer_move(p.x + 1, p.y);
        return program->form2().pixel_rect();
    };
    PixelRect bar = hover();
    EXPECT_EQ(bar.left, face().right) << "right of the face where there is room";
    EXPECT_EQ(bar.top, face().top + 17);

    drag_clock(1920 - face().right, -face().top - 50);  // at the right edge, partly over the top
    bar = hover();
    EXPECT_TRUE(inside(bar, {0, 0, 1920, 1080}));
    EXPECT_EQ(bar.right, face().left) << "left of the face at the screen's right edge";
    EXPECT_EQ(bar.top, 0);
}

}  // namespace
}  // namespace rc
