/*
 * Writes messages whose category begins with "tintora." to standard output as UTF-8 lines, flushed
 * one by one, and passes the rest to the handler installed before it, if there was one. The switch
 * happens when the QCoreApplication is constructed.
 */
#include "log_p.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace tintora {

// Quiet unless a rule turns them on.
Q_LOGGING_CATEGORY(lcBoxes, "tintora.boxes", QtInfoMsg)
Q_LOGGING_CATEGORY(lcEyedropper, "tintora.eyedropper", QtInfoMsg)

long long SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

namespace {
QtMessageHandler gToolkitHandler = nullptr;

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The eight characters compared include the dot, so "tintora.boxes" matches and a bare
    // "tintora" does not.
    if (context.category && std::strncmp(context.category, "tintora.", 8) == 0) {
        const QByteArray line = message.toUtf8();
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        return;
    }
    if (gToolkitHandler) gToolkitHandler(type, context, message);
}

void installHandler()
{
    gToolkitHandler = qInstallMessageHandler(handleMessage);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(installHandler)

} // namespace tintora
