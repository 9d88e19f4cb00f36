// The Linux desktop program: the clock on Qt 6 Widgets.
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/program.h"
#include "platform/qt/platform_choice.h"
#include "platform/qt/qt_native.h"
#include "platform/qt/single_instance.h"
#include "platform/runtime.h"
#include "platform/wayland/display.h"
#include "tray/tray_icon.h"

int main(int argc, char** argv) {
    // A tick repaints a few small rectangles: shared-memory images gain nothing there, and each of
    // their completion events would wake the program once more every second.
    if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    namespace qt = rc::platform::qt;
    const qt::SessionEnvironment session{
        qEnvironmentVariable("QT_QPA_PLATFORM").toStdString(), qEnvironmentVariable("DISPLAY").toStdString(),
        qEnvironmentVariable("WAYLAND_DISPLAY").toStdString(), qEnvironmentVariable("XDG_SESSION_TYPE").toStdString(),
        qt::platform_argument(argc, argv)};
    // The overlays' input and pictures each have a connection of their own (platform/qt/overlay_windows.h).
    std::unique_ptr<rc::platform::wayland::Display> overlay_input, overlay_pictures;
    if (qt::overlays_possible(session)) {
        overlay_input = rc::platform::wayland::Display::connect();
        if (overlay_input) overlay_pictures = rc::platform::wayland::Display::connect();
    }
    const qt::PlatformChoice choice = qt::choose_platform(session, overlay_input && overlay_pictures);
    if (!choice.overlays) overlay_input.reset(), overlay_pictures.reset();
    if (!choice.qt_platform.empty()) qputenv("QT_QPA_PLATFORM", choice.qt_platform.c_str());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("roundclock"));
    QApplication::setApplicationDisplayName(QStringLiteral("RoundClock"));
    // The clock speaks Bulgarian whatever the desktop's language, and so do Qt's own buttons and
    // dialogs where Qt's translations are installed (English where they are not).
    QTranslator qt_texts;
    if (qt_texts.load(QStringLiteral("qtbase_bg"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt_texts);

    // One clock per user: a later start shows the running clock and ends before it makes a window.
    rc::platform::qt::SingleInstance instance;
    if (!instance.claim()) return 0;

    qt::QtNative native(std::move(overlay_input), std::move(overlay_pictures));
    rc::platform::Runtime runtime(native);
    rc::Program program(runtime);
    program.start();
    instance.on_show = [&program, &runtime] {
        rc::ShowForLaterStart(program);
        // A clock on its way out has nothing to show: the later start is told so and takes over.
        return !runtime.ended() && program.has_form1();
    };
    // A start-up that already closed every window has nothing left to run.
    if (runtime.ended()) return 0;
    return app.exec();
}
