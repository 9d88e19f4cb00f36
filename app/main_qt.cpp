// The Linux desktop program: the clock on Qt 6 Widgets.
#include <QApplication>

#include "app/program.h"
#include "platform/qt/qt_native.h"
#include "platform/runtime.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("roundclock"));
    QApplication::setApplicationDisplayName(QStringLiteral("RoundClock"));

    rc::platform::QtNative native;
    rc::platform::Runtime runtime(native);
    rc::Program program(runtime);
    program.start();
    // A start-up that already closed every window has nothing left to run.
    if (runtime.ended()) return 0;
    return app.exec();
}
