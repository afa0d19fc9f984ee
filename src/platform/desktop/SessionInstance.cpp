// The session's one Tintora on D-Bus.
#include "SessionInstance.h"

#include "DesktopCalls.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVirtualObject>

#include <unistd.h>

namespace tintora {

namespace {

// One side of this code sends a colour as a blocking D-Bus method call, and the other answers it
// from a virtual object registered on the same path. ServeInstance puts the object on the session
// bus and then claims the name. SendColourToInstance calls that name and turns the reply, or the
// kind of error, into a TInstanceAnswer. Both sides must agree on the path, the interface and the
// signature yyy, which handleMessage checks before it unpacks the colour.
const QString kService = QLatin1String(kInstanceService);
const QString kPath = QLatin1String(kInstancePath);
const QString kInterface = QLatin1String(kInstanceInterface);

class TInstanceObject : public QDBusVirtualObject
{
public:
    explicit TInstanceObject(std::function<void(std::uint8_t, std::uint8_t, std::uint8_t)> add)
        : FAdd(std::move(add))
    {}

    QString introspect(const QString &path) const override
    {
        if (path != kPath) return QString();
        return QStringLiteral("<interface name=\"%1\"><method name=\"AddColour\">"
                              "<arg name=\"red\" type=\"y\" direction=\"in\"/>"
                              "<arg name=\"green\" type=\"y\" direction=\"in\"/>"
                              "<arg name=\"blue\" type=\"y\" direction=\"in\"/>"
                              "</method></interface>")
            .arg(kInterface);
    }

    // False leaves the message to Qt, which answers the caller with its own error; true means a
    // reply has been sent here, a refusal included.
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.type() != QDBusMessage::MethodCallMessage || message.path() != kPath)
            return false;
        // D-Bus lets a caller leave the interface out; such a call does not match here either.
        if (message.interface() != kInterface || message.member() != QLatin1String("AddColour"))
            return false;
        // A session bus may be shared (a bus address handed to another user's process, a
        // container): the caller must be this user, as the bus itself tells.
        const QDBusReply<uint> uid = connection.interface()->serviceUid(message.service());
        // An invalid reply, as when the sender has already left the bus, is refused like a foreign
        // user.
        if (!uid.isValid() || uid.value() != uint(::getuid())) {
            connection.send(message.createErrorReply(QDBusError::AccessDenied,
                                                     QStringLiteral("not the same user")));
            return true;
        }
        // Guards the indexing below: past this check there are exactly three arguments, each a
        // byte, so 255, 128, 0 arrives unchanged by the casts.
        if (message.signature() != QLatin1String("yyy")) {
            connection.send(message.createErrorReply(QDBusError::InvalidArgs,
                                                     QStringLiteral("AddColour takes (yyy)")));
            return true;
        }
        const QVariantList a = message.arguments();
        const auto r = std::uint8_t(a[0].toUInt()), g = std::uint8_t(a[1].toUInt()),
                   b = std::uint8_t(a[2].toUInt());
        // Sent before the colour is added, so the sender's iaAdded means the call was accepted,
        // not that add has finished.
        connection.send(message.createReply());
        DesktopCall([&] { FAdd(r, g, b); });
        return true;
    }

private:
    std::function<void(std::uint8_t, std::uint8_t, std::uint8_t)> FAdd;
};

} // namespace

TInstanceAnswer SendColourToInstance(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                     std::string &why)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return TInstanceAnswer::iaNone;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("AddColour"));
    // uchar travels as D-Bus type y; a plain int would go as i and fail the receiver's signature
    // check.
    call << QVariant::fromValue(uchar(r)) << QVariant::fromValue(uchar(g))
         << QVariant::fromValue(uchar(b));
    // Never started by the bus: a window is opened by the caller itself when none runs.
    call.setAutoStartService(false);
    constexpr int kWait = 10000; // ms
    const QDBusMessage reply = bus.call(call, QDBus::Block, kWait);
    if (reply.type() == QDBusMessage::ReplyMessage) return TInstanceAnswer::iaAdded;
    if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return TInstanceAnswer::iaNone;
    // Reached on a refusal or a timeout too; why is written on this path alone.
    why = (reply.errorName() + QLatin1String(": ") + reply.errorMessage()).toStdString();
    return TInstanceAnswer::iaFailed;
}

bool ServeInstance(std::function<void(std::uint8_t, std::uint8_t, std::uint8_t)> add)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    // Owned by the connection's lifetime: it serves as long as the program runs.
    static TInstanceObject *object = nullptr;
    // A second call after a successful one returns false, and its add is dropped.
    if (object) return false;
    object = new TInstanceObject(std::move(add));
    // The object comes first, so whoever finds the name finds something behind it. A failure
    // undoes both steps and clears the pointer, so a later call can try again.
    if (!bus.registerVirtualObject(kPath, object) || !bus.registerService(kService)) {
        bus.unregisterObject(kPath);
        delete object;
        object = nullptr;
        return false;
    }
    return true;
}

} // namespace tintora
