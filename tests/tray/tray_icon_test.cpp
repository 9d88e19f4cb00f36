// The notification icon: installed once with its tip, its notifications reaching the clock's
// replaced window procedure, which passes every message on.
#include <gtest/gtest.h>

#include "tests/support/program_fixture.h"
#include "tray/tray_icon.h"

namespace rc {
namespace {

// Has no members of its own; every test below calls start() and then inspects what the native
// layer recorded about icons, menus and windows.
class TrayIcon : public testing_support::ProgramFixture {};

TEST_F(TrayIcon, InstalledOnceAtStartWithItsRecord) {
    start();
    ASSERT_EQ(native.tray_icons().size(), 1u);
    const auto& icon = native.tray_icons()[0];
    EXPECT_EQ(icon.window, program->form1().hwnd());
    EXPECT_EQ(icon.id, native.instance_handle());
    EXPECT_EQ(icon.tip, kTrayTip);
    // The callback message and flags are checked as the raw values the install leaves in the
    // record.
    EXPECT_EQ(program->TrayIconData.uCallbackMessage, 1039u);
    EXPECT_EQ(program->TrayIconData.uFlags, 7u);
    // TrayTip holds the tip text followed by one NUL, so it is one character longer than kTrayTip.
    EXPECT_EQ(program->TrayTip, std::string(kTrayTip) + '\0');
    EXPECT_EQ(native.caption_animations(), 1);
    EXPECT_TRUE(program->form1().visible()) << "hidden by the install, shown again by start-up";
}

TEST_F(TrayIcon, DoubleClickShowsTheClockAndRightButtonOpensTheMenu) {
    start();
    // The clock is hidden first so that showing it can be seen; the single press that follows must
    // leave it hidden.
    program->form1().hide();
    native.tray_notify(platform::TrayEvent::LeftButtonDown);  // a single click does nothing
    EXPECT_FALSE(program->form1().visible());
    native.tray_notify(platform::TrayEvent::LeftDoubleClick);
    EXPECT_TRUE(program->form1().visible());
    EXPECT_TRUE(native.menus_opened().empty());
    // An empty answer is queued before the right press, so the menu it opens has an answer to
    // take.
    native.queue_menu_answer(std::nullopt);
    native.tray_notify(platform::TrayEvent::RightButtonDown);
    EXPECT_EQ(native.menus_opened(), std::vector<std::string>{"mnuPopup"});
}

TEST_F(TrayIcon, EveryMessagePassesOnToTheReplacedProcedure) {
    start();
    std::vector<std::intptr_t> seen;
    // The recorder stores each lparam and returns 7, so the checks below can see that on_message
    // hands back the replaced procedure's result unchanged.
    program->OldWindowProc = [&](platform::NativeWindow, std::uint32_t, std::uintptr_t, std::intptr_t lparam) {
        seen.push_back(lparam);
        return std::intptr_t(7);
    };
    const std::vector<std::intptr_t> sent = {std::intptr_t(platform::TrayEvent::LeftDoubleClick),
                                             std::intptr_t(platform::TrayEvent::LeftButtonUp),
                                             std::intptr_t(platform::TrayEvent::MouseMove)};
    // Sent straight to the runtime with the instance handle as wparam, the same value the icon's
    // id was installed with.
    for (std::intptr_t lparam : sent)
        EXPECT_EQ(runtime->on_message(program->form1().hwnd(), kTrayCallbackMessage, native.instance_handle(), lparam), 7);
    // Compared in order, so each message is passed on exactly once and in arrival order, the
    // double click included.
    EXPECT_EQ(seen, sent);
}

TEST_F(TrayIcon, RemoveDeletesTheIconTheRecordNames) {
    start();
    RemoveTray(*program);
    EXPECT_TRUE(native.tray_icons().empty());
}

TEST_F(TrayIcon, ALaterStartShowsTheHiddenClockButNeverRaisesAClosedOne) {
    start();
    program->form1().hide();
    ShowForLaterStart(*program);
    EXPECT_TRUE(program->form1().visible());
    EXPECT_EQ(native.tray_icons().size(), 1u) << "shown as the icon shows it, not reloaded";

    // Closed, with the event loop about to end: a request that arrives now must not make a new clock.
    native.queue_menu_answer("mnuClose");
    native.tray_notify(platform::TrayEvent::RightButtonDown);
    ASSERT_TRUE(native.exited());
    // A request arriving after the close must create no form and no native window.
    ShowForLaterStart(*program);
    EXPECT_FALSE(program->has_form1());
    EXPECT_TRUE(native.windows().empty());
}

}  // namespace
}  // namespace rc
