// Clicks and double clicks on the clock, wherever the face shows.
#include <gtest/gtest.h>

#include "tests/support/program_fixture.h"

namespace rc {
namespace {

using platform::PixelPoint;
using testing_support::ProgramFixture;

class WindowClicks : public ProgramFixture {};

TEST_F(WindowClicks, AtHalfSizeTheLowerMiddleOfTheFaceTakesClicksAndDoubleClicks) {
    // Divisor 2 makes the clock half size, 100 pixels across, so (50, 70) lies below the centre.
    write_file("ZapisNastroika.txt", "\r\n2\r\n");
    start();
    const auto topmost = [&] { return native.window(program->form1().hwnd())->topmost; };
    ASSERT_TRUE(topmost());
    const PixelPoint p = on_clock(50, 70);  // on the countdown's empty read-out
    native.pointer_move(p.x, p.y);
    native.pointer_down(platform::Button::Left);
    // The down, up, double-click, up order is how the platform reports a double click.
    native.pointer_up(platform::Button::Left);
    native.pointer_double_click(platform::Button::Left);
    native.pointer_up(platform::Button::Left);
    EXPECT_FALSE(topmost()) << "a double click takes the clock out of the topmost layer";
    EXPECT_EQ(program->form1().TopmostOff, 1);
    // A single click after the double click must put the window back in the topmost layer.
    native.pointer_down(platform::Button::Left);
    native.pointer_up(platform::Button::Left);
    EXPECT_TRUE(topmost()) << "a click puts it back";
}

}  // namespace
}  // namespace rc
