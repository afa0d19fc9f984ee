// The desktop portal's screenshot (org.freedesktop.portal.Screenshot): one picture of all
// screens, asked for without blocking the event loop.
#include "PortalScreenshot_p.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace tintora {

namespace {
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kObject = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
// GNOME and KDE ask the user at the first screenshot: time enough to read and answer.
constexpr int kTimeoutMs = 10000;

// The path of the request object for our token (the portal's documented rule), so that its
// Response is listened to before the call can answer.
QString RequestPath(const QDBusConnection &bus, const QString &token)
{
    QString sender = bus.baseService(); // ":1.42"
    sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

TPortalScreenshot *gRunning = nullptr; // the request whose answer a gesture waits for
} // namespace

TPortalScreenshot::TPortalScreenshot(QDBusConnection bus, int timeoutMs, TDone done)
    : FBus(std::move(bus)), FDone(std::move(done))
{
    FTimer.setSingleShot(true);
    FTimer.setInterval(timeoutMs);
    connect(&FTimer, &QTimer::timeout, this, &TPortalScreenshot::TimedOut);
}

void TPortalScreenshot::Start()
{
    static unsigned counter = 0;
    const QString token = QStringLiteral("tintora%1").arg(++counter);
    Listen(RequestPath(FBus, token));
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kObject, kScreenshot,
                                                       QStringLiteral("Screenshot"));
    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    options.insert(QStringLiteral("interactive"), false);
    call << QString() << options;
    auto *watcher = new QDBusPendingCallWatcher(FBus.asyncCall(call, kTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &TPortalScreenshot::CallFinished);
    FTimer.start();
}

void TPortalScreenshot::Listen(const QString &path)
{
    if (path == FPath) return;
    if (!FPath.isEmpty())
        FBus.disconnect(kService, FPath, kRequest, QStringLiteral("Response"), this,
                        SLOT(Response(uint, QVariantMap)));
    FPath = path;
    FBus.connect(kService, FPath, kRequest, QStringLiteral("Response"), this,
                 SLOT(Response(uint, QVariantMap)));
}

void TPortalScreenshot::CallFinished(QDBusPendingCallWatcher *watcher)
{
    watcher->deleteLater();
    QDBusPendingReply<QDBusObjectPath> reply = *watcher;
    if (reply.isError()) {
        const QDBusError e = reply.error();
        const std::string detail = (e.name() + QStringLiteral(": ") + e.message()).toStdString();
        switch (e.type()) {
        case QDBusError::ServiceUnknown:
        case QDBusError::NoServer:
        case QDBusError::Disconnected:
            Answer(TFreezeError::feNoPortal, detail);
            break;
        case QDBusError::UnknownInterface:
        case QDBusError::UnknownMethod:
        case QDBusError::UnknownObject:
            Answer(TFreezeError::feNoScreenshot, detail);
            break;
        case QDBusError::NoReply:
        case QDBusError::Timeout:
        case QDBusError::TimedOut:
            Answer(TFreezeError::feTimeout, detail);
            break;
        default:
            Answer(TFreezeError::feRefused, detail);
            break;
        }
        return;
    }
    // A portal older than the path rule names another request object.
    Listen(reply.value().path());
}

void TPortalScreenshot::Response(uint response, const QVariantMap &results)
{
    const QString uri = results.value(QStringLiteral("uri")).toString();
    if (FAnswered) {
        // Too late for the gesture; the file is still ours to remove.
        if (response == 0 && !uri.isEmpty()) TakePortalPicture(uri, nullptr);
        deleteLater();
        return;
    }
    if (response == 1) {
        Answer(TFreezeError::feRefused, "cancelled");
        return;
    }
    if (response != 0) {
        Answer(TFreezeError::feFailed, "the screenshot failed (" + std::to_string(response) + ")");
        return;
    }
    // A picture of several screens takes a while to decode: not on the event loop's thread.
    struct TResult
    {
        QImage picture;
        std::string why;
    };
    auto result = std::make_shared<TResult>();
    QThread *reader =
        QThread::create([uri, result] { result->picture = TakePortalPicture(uri, &result->why); });
    connect(reader, &QThread::finished, this, [this, reader, result] {
        reader->deleteLater();
        if (result->picture.isNull())
            Answer(TFreezeError::feBadFile, result->why);
        else
            Answer(TFreezeError::feNone, {}, std::move(result->picture));
    });
    reader->start();
}

void TPortalScreenshot::TimedOut()
{
    // The portal is asked to drop the request (and the desktop its dialog); should its answer
    // still come, the file is removed then. Given up after a minute. All of it before the
    // answer: that shows a message box, and the portal's late answer, come while the box is up,
    // deletes this request.
    if (!FPath.isEmpty())
        FBus.asyncCall(
            QDBusMessage::createMethodCall(kService, FPath, kRequest, QStringLiteral("Close")));
    QTimer::singleShot(60000, this, &QObject::deleteLater);
    Answer(TFreezeError::feTimeout,
           "no answer within " + std::to_string(FTimer.interval() / 1000) + " s");
}

void TPortalScreenshot::Answer(TFreezeError e, const std::string &detail, QImage image)
{
    if (FAnswered) return;
    FAnswered = true;
    FTimer.stop();
    if (gRunning == this) gRunning = nullptr;
    if (e != TFreezeError::feTimeout) deleteLater();
    TDone done = std::move(FDone);
    if (done) done(e, detail, std::move(image));
}

namespace {
bool isInside(const QString &path, const QString &folder)
{
    if (folder.isEmpty()) return false;
    const QString root = QFileInfo(folder).canonicalFilePath();
    return !root.isEmpty() && path.startsWith(root + QLatin1Char('/'));
}

// Where portals put the screenshots they hand over: the user's runtime folder or pictures
// folder (at any depth), or the system's temporary folder itself (where the wlroots portal
// writes its one file). A file elsewhere was not written for us, whatever the answer says.
bool isScreenshotFolder(const QString &path)
{
    const QString dir = QFileInfo(path).absolutePath();
    return isInside(path, qEnvironmentVariable("XDG_RUNTIME_DIR")) ||
           isInside(path, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)) ||
           dir == QFileInfo(QDir::tempPath()).canonicalFilePath();
}
} // namespace

QImage TakePortalPicture(const QString &uri, std::string *why)
{
    auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return QImage();
    };
    const QUrl url(uri);
    if (!url.isLocalFile()) return fail("not a local file: " + uri.toStdString());
    const QString path = url.toLocalFile();
    // Only a plain file of the user's own is read: never what a link points to, never a pipe
    // that would keep the reader waiting. It is opened once and read through that handle.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st
    {
    };
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
        if (fd >= 0) ::close(fd);
        return fail("not a plain file of the user: " + path.toStdString());
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail("cannot read " + path.toStdString());
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    QImage picture = reader.read();
    const std::string error = reader.errorString().toStdString();
    file.close();
    if (picture.isNull()) return fail(path.toStdString() + ": " + error);
    // The screenshot is ours to remove once read; anything else the answer named (a file
    // that is no picture, or lies elsewhere) stays as it is. The name must still be the file
    // that was read.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    struct stat now
    {
    };
    if (isScreenshotFolder(canonical) && ::lstat(QFile::encodeName(path).constData(), &now) == 0 &&
        now.st_dev == st.st_dev && now.st_ino == st.st_ino)
        ::unlink(QFile::encodeName(path).constData());
    return picture;
}

void RequestScreenshot(TScreenshotDone done)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Answered from the event loop all the same, as every other outcome is.
        QTimer::singleShot(0, [done, e = bus.lastError().message().toStdString()] {
            done(TFreezeError::feNoPortal, e.empty() ? "no session bus" : e, QImage());
        });
        return;
    }
    auto *request = new TPortalScreenshot(bus, kTimeoutMs, std::move(done));
    gRunning = request;
    request->Start();
}

} // namespace tintora
