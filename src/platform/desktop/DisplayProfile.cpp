/*
 * Finds the raw ICC profile of a monitor and turns such bytes into a conversion to sRGB.
 * DisplayProfileAt asks the X server first and the colour manager on the system bus second. Both
 * lookups give an empty vector for a failed query as well as for a missing profile, so a caller
 * cannot tell the two apart. FromIcc builds the conversion from profile bytes, and Apply then runs
 * it on one colour at a time.
 */
#include "DisplayProfile.h"

#include "screenpixels_p.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tintora {

std::unique_ptr<TProfileTransform> TProfileTransform::FromIcc(const std::uint8_t *data,
                                                              std::size_t size)
{
    // The upper bound also keeps the cast to cmsUInt32Number below from cutting the size.
    if (!data || size < 132 || size > (64u << 20)) return nullptr; // no header, or absurd
    cmsHPROFILE device = cmsOpenProfileFromMem(data, static_cast<cmsUInt32Number>(size));
    if (!device) return nullptr;
    std::unique_ptr<TProfileTransform> t;
    // The transform reads three doubles per colour, so a profile of another colour space, such as
    // CMYK or grey, leaves t null.
    if (cmsGetColorSpace(device) == cmsSigRgbData) {
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsHTRANSFORM h = cmsCreateTransform(device, TYPE_RGB_DBL, srgb, TYPE_RGB_DBL,
                                             INTENT_RELATIVE_COLORIMETRIC, 0);
        // Little CMS needs the profiles only while it creates the transform, so both are closed
        // here whether or not h was made.
        cmsCloseProfile(srgb);
        if (h) {
            t.reset(new TProfileTransform);
            t->FTransform = h;
            char name[256] = {};
            // The returned size counts the closing zero, so 1 means an empty description.
            if (cmsGetProfileInfoASCII(device, cmsInfoDescription, "en", "US", name, sizeof name) >
                1)
                t->FName = name;
            // Trailing blanks and zeros some profile makers leave.
            while (!t->FName.empty() &&
                   (t->FName.back() == ' ' || t->FName.back() == '\0' || t->FName.back() == '\n'))
                t->FName.pop_back();
            if (t->FName.empty()) t->FName = "ICC";
        }
    }
    cmsCloseProfile(device);
    return t;
}

TProfileTransform::~TProfileTransform()
{
    if (FTransform) cmsDeleteTransform(static_cast<cmsHTRANSFORM>(FTransform));
}

// The doubles come back unbounded for colours outside sRGB: 1.04 becomes 1 and -0.02 becomes 0.
// The finite test comes first because clamp would let a NaN through; an infinity of either sign
// gives 0.
void TProfileTransform::Apply(const double device[3], double srgb[3]) const
{
    cmsDoTransform(static_cast<cmsHTRANSFORM>(FTransform), device, srgb, 1);
    for (int i = 0; i < 3; ++i)
        srgb[i] = std::isfinite(srgb[i]) ? std::clamp(srgb[i], 0.0, 1.0) : 0.0;
}

// Written as !(v > 0) so that NaN also gives 0. For 0.5 the sum is 127.5 + 0.5, which gives 128.
std::uint8_t FractionTo8(double v)
{
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<std::uint8_t>(std::floor(v * 255 + 0.5));
}

namespace {
constexpr qint64 kProfileLimit = 64 << 20; // bytes; a display profile has a few kilobytes

// One answer of the colour manager on the system bus, or an invalid variant. Short: the pick
// waits for it (only at its start, and only where the X server keeps no profile).
QVariant askColord(const QString &path, const QString &interface, const QString &method,
                   const QVariantList &arguments)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) return QVariant();
    QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ColorManager"),
                                                    path, interface, method);
    m.setArguments(arguments);
    // Blocks for at most 500 ms. ColordProfileFor makes up to three such calls in a row, so a slow
    // service can hold the caller for about 1.5 seconds.
    const QDBusMessage r = bus.call(m, QDBus::Block, 500);
    if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty()) return QVariant();
    return r.arguments().first();
}

QVariant colordProperty(const QString &path, const QString &interface, const QString &name)
{
    const QVariant v = askColord(path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                 QStringLiteral("Get"), {interface, name});
    // Properties.Get wraps its answer in a D-Bus variant, which is taken off here; the invalid
    // variant of a failed call passes through unchanged.
    return v.canConvert<QDBusVariant>() ? v.value<QDBusVariant>().variant() : v;
}
} // namespace

std::vector<std::uint8_t> ColordProfileFor(const std::string &output)
{
    std::vector<std::uint8_t> bytes;
    if (output.empty()) return bytes;
    // The colour manager knows a display by its RandR output's name; its device's first
    // profile is the one in use.
    const QVariant device = askColord(
        QStringLiteral("/org/freedesktop/ColorManager"),
        QStringLiteral("org.freedesktop.ColorManager"), QStringLiteral("FindDeviceByProperty"),
        {QStringLiteral("XRANDR_name"), QString::fromStdString(output)});
    // An invalid variant converts to an empty object path, so this one test covers a failed call
    // too.
    const QString devicePath = device.value<QDBusObjectPath>().path();
    if (devicePath.isEmpty()) return bytes;
    const QVariant profiles =
        colordProperty(devicePath, QStringLiteral("org.freedesktop.ColorManager.Device"),
                       QStringLiteral("Profiles"));
    QList<QDBusObjectPath> list;
    // Qt hands over an array of object paths still marshalled, as a QDBusArgument that has to be
    // streamed out. A failed property read takes the other branch and leaves the list empty.
    if (profiles.canConvert<QDBusArgument>())
        profiles.value<QDBusArgument>() >> list;
    else
        list = qdbus_cast<QList<QDBusObjectPath>>(profiles);
    if (list.isEmpty()) return bytes;
    const QString file =
        colordProperty(list.first().path(), QStringLiteral("org.freedesktop.ColorManager.Profile"),
                       QStringLiteral("Filename"))
            .toString();
    if (file.isEmpty()) return bytes;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kProfileLimit) return bytes;
    // The read is bounded as well, in case the file grows after the size check.
    const QByteArray data = f.read(kProfileLimit);
    bytes.assign(data.begin(), data.end());
    return bytes;
}

std::vector<std::uint8_t> DisplayProfileAt(TPoint p)
{
    std::vector<std::uint8_t> bytes = X11ProfileAt(p);
    if (bytes.empty()) bytes = ColordProfileFor(ScreenMonitorName(ScreenMonitorIndex(p)));
    return bytes;
}

std::vector<std::uint8_t> X11ProfileAt(TPoint p)
{
    std::vector<std::uint8_t> bytes;
#if QT_CONFIG(xcb)
    // On any other platform, such as Wayland, the empty result sends DisplayProfileAt on to the
    // colour manager.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return bytes;
    auto *x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x ? x->connection() : nullptr;
    if (!c) return bytes;
    const int monitor = ScreenMonitorIndex(p);
    if (monitor < 0) return bytes;
    const std::string name =
        monitor == 0 ? std::string("_ICC_PROFILE") : "_ICC_PROFILE_" + std::to_string(monitor);
    // The 1 asks for the atom only if it exists, so looking for a profile adds no name to the
    // server.
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    if (!atom) return bytes;
    const xcb_atom_t a = atom->atom;
    std::free(atom);
    if (a == XCB_ATOM_NONE) return bytes; // nobody ever named it: no such property
    const xcb_screen_t *s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    // Up to 64 MiB (the length counts 32-bit units); a profile is a few kilobytes.
    xcb_get_property_reply_t *r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, s->root, a, XCB_GET_PROPERTY_TYPE_ANY, 0, 16u << 20), nullptr);
    if (!r) return bytes;
    // A missing property comes back with format 0 and leaves bytes empty. With format 8 the value
    // length is a plain byte count.
    if (r->format == 8) {
        const auto *data = static_cast<const std::uint8_t *>(xcb_get_property_value(r));
        bytes.assign(data, data + xcb_get_property_value_length(r));
    }
    // The value lies inside the reply, so it is copied out before the reply is freed.
    std::free(r);
#else
    Q_UNUSED(p);
#endif
    return bytes;
}

} // namespace tintora
