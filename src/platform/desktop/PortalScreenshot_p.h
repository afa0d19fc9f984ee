// The desktop portal's screenshot, asked for without blocking. Private to the component library.
#pragma once

#include "FrozenScreen_p.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

namespace tintora {

// One request: the Screenshot call, then the Response signal of its request object, or the
// time limit. The answer is handed on once; a late answer only has its file removed.
class TPortalScreenshot : public QObject
{
    Q_OBJECT
public:
    using TDone = std::function<void(TFreezeError, const std::string &, QImage)>;
    TPortalScreenshot(QDBusConnection bus, int timeoutMs, TDone done);
    void Start();

private Q_SLOTS:
    void CallFinished(QDBusPendingCallWatcher *watcher);
    void Response(uint response, const QVariantMap &results);
    void TimedOut();

private:
    void Listen(const QString &path);
    void Answer(TFreezeError e, const std::string &detail, QImage image = {});

    QDBusConnection FBus;
    TDone FDone;
    QTimer FTimer;
    QString FPath; // the request object listened to
    bool FAnswered = false;
};

// Reads the portal's picture and removes its file: a plain local file only.
QImage TakePortalPicture(const QString &uri, std::string *why);

} // namespace tintora
