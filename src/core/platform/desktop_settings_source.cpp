/*
 * Reads single settings from the portal and from GNOME, and hands each value, or nullopt, to a
 * callback on the caller's thread. A portal read is a chain of GIO callbacks run by that thread's
 * GLib loop, with a heap object passed from one to the next. A GNOME read runs on a single worker
 * and comes back through a promise and a future watcher. Both convert their result with
 * `fromGVariant`, and both tie delivery to the caller's `context`.
 */
#include "core/platform/desktop_settings_source.h"

#include "core/platform/gio.h"

#include <QAbstractEventDispatcher>
#include <QFutureWatcher>
#include <QPointer>
#include <QPromise>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

namespace desktop {

bool glibLoopRuns()
{
    // The dispatcher is null on a thread that has none. `inherits` goes by class name and also
    // accepts dispatchers derived from GLib's.
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
    return dispatcher && dispatcher->inherits("QEventDispatcherGlib");
}

namespace {

template <class T, void (*Free)(T*)>
struct GFree {
    // unique_ptr calls its deleter only for a non-null pointer, so `Free` needs no null check.
    void operator()(T* p) const { Free(p); }
};
// Only made once GIO has loaded.
void unrefSchema(GSettingsSchema* schema) { gio::functions()->schemaUnref(schema); }
// GIO's functions are pointers found at run time and cannot be template arguments, hence these
// wrappers; `g_variant_unref` is linked and goes in directly.
void unrefObject(GSettings* settings) { gio::functions()->objectUnref(settings); }
using SchemaPtr = std::unique_ptr<GSettingsSchema, GFree<GSettingsSchema, unrefSchema>>;
using VariantPtr = std::unique_ptr<GVariant, GFree<GVariant, g_variant_unref>>;
using SettingsPtr = std::unique_ptr<GSettings, GFree<GSettings, unrefObject>>;

// One worker for every GNOME read: they queue rather than load GIO's backend side by side, and the
// thread ends soon after the last read.
QThreadPool& gnomeReader()
{
    static QThreadPool pool;
    // A local static is initialised once even if several threads arrive together, so the limits
    // are set before the pool is handed out.
    static const bool configured = [] {
        pool.setMaxThreadCount(1);
        pool.setExpiryTimeout(1000);
        return true;
    }();
    Q_UNUSED(configured);
    return pool;
}

// Keeps the rule that an answer comes after the read call has returned, even when nothing can be
// asked. With `context` as the timer's receiver, destroying it cancels the answer.
void answerLater(QObject* context, SettingsSource::Answer answer)
{
    QTimer::singleShot(0, context, [answer = std::move(answer)] { answer(std::nullopt); });
}

// One "Read" of the settings portal, through GIO's connection to the session bus (the one the
// keyring's library opens as well). Both steps answer on the caller's thread, whose loop is GLib's.
struct PortalRead {
    // GIO's callbacks may run after the context has been destroyed; this then reads as null and
    // the answer is dropped.
    QPointer<QObject> context;
    SettingsSource::Answer answer;
    QByteArray ns;
    QByteArray key;
    int timeoutMs;

    // Takes over `read` and frees it on return, answered or not. Each path through the callbacks
    // ends here or in `unanswered` exactly once, and `read` must not be touched afterwards.
    static void finish(PortalRead* read, std::optional<QVariant> value)
    {
        const std::unique_ptr<PortalRead> owned(read);
        if (owned->context)
            owned->answer(std::move(value));
    }

    static void unanswered(PortalRead* read)
    {
        const std::unique_ptr<PortalRead> owned(read);
        if (owned->context)
            owned->answer(std::nullopt);
    }

    static void onBus(GObject*, GAsyncResult* result, gpointer data)
    {
        const gio::Functions& gio = *gio::functions();
        auto* read = static_cast<PortalRead*>(data);
        GDBusConnection* bus = gio.busGetFinish(result, nullptr);
        // A bus handed over by `busGetFinish` carries a reference, which has to be given back even
        // when the context is gone and no call is made.
        if (!bus || !read->context) {
            if (bus)
                gio.objectUnref(bus);
            unanswered(read);
            return;
        }
        // The call takes over the floating argument tuple, which has its own copies of both
        // strings. A reply of another shape than "(v)" or one past the timeout arrives in
        // `onReply` as an error.
        gio.connectionCall(bus, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                           "org.freedesktop.portal.Settings", "Read",
                           g_variant_new("(ss)", read->ns.constData(), read->key.constData()), G_VARIANT_TYPE("(v)"),
                           G_DBUS_CALL_FLAGS_NONE, read->timeoutMs, nullptr, &PortalRead::onReply, read);
        // The pending call holds its own reference to the connection, so this one can go at once.
        gio.objectUnref(bus);
    }

    // `bus` is the connection the call went through.
    static void onReply(GObject* bus, GAsyncResult* result, gpointer data)
    {
        // Null on any error, timeout included; `value` then stays nullopt.
        const VariantPtr reply(gio::functions()->connectionCallFinish(reinterpret_cast<GDBusConnection*>(bus), result, nullptr));
        std::optional<QVariant> value;
        if (reply) {
            // The reply is a tuple around the value. For dark it is (<<uint32 1>>): child 0 is the
            // outer variant, and `fromGVariant` strips both layers to give the uint 1.
            const VariantPtr inner(g_variant_get_child_value(reply.get(), 0));
            value = fromGVariant(inner.get());
        }
        finish(static_cast<PortalRead*>(data), std::move(value));
    }
};

class SystemSettingsSource : public SettingsSource {
public:
    explicit SystemSettingsSource(std::chrono::milliseconds portalTimeout) : m_portalTimeout(portalTimeout) {}

    void readPortal(const QString& ns, const QString& key, QObject* context, Answer answer) override
    {
        const gio::Functions* gio = gio::functions();
        // Without a GLib loop on this thread GIO's callbacks would not run here, and the caller
        // would wait for an answer without end.
        if (!gio || !glibLoopRuns()) {
            answerLater(context, std::move(answer));
            return;
        }
        // The names are kept as UTF-8 bytes in the object because they are first used in `onBus`,
        // after this function has returned. The default timeout of 3 seconds becomes 3000.
        auto* read = new PortalRead{context, std::move(answer), ns.toUtf8(), key.toUtf8(), int(m_portalTimeout.count())};
        gio->busGet(G_BUS_TYPE_SESSION, nullptr, &PortalRead::onBus, read);
    }

    void readGnome(const QString& schema, const QString& key, QObject* context, Answer answer) override
    {
        // The worker only fills the promise; the watcher, which lives and dies with `context` on the
        // caller's thread, hands the value over.
        auto promise = std::make_shared<QPromise<std::optional<QVariant>>>();
        auto* watcher = new QFutureWatcher<std::optional<QVariant>>(context);
        // Connected before `setFuture`, so that `finished` cannot be missed.
        QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, answer = std::move(answer)] {
            watcher->deleteLater();
            // The answer may destroy `context` and with it the watcher, so the future is copied
            // out first and the watcher is not used after the answer.
            const QFuture<std::optional<QVariant>> future = watcher->future();
            answer(future.resultCount() > 0 ? future.result() : std::nullopt);
        });
        watcher->setFuture(promise->future());
        promise->start();
        // The worker holds copies of the names and a share of the promise, nothing of `context`.
        // If the context goes first, the read still completes and its result is discarded.
        gnomeReader().start([promise, schema, key] {
            promise->addResult(readGnomeSettingNow(schema, key));
            promise->finish();
        });
    }

private:
    std::chrono::milliseconds m_portalTimeout;
};

}  // namespace

// Borrows `value`: the caller keeps its reference. Wrapped variants are opened by recursion, one
// layer per call, whatever their depth.
std::optional<QVariant> fromGVariant(GVariant* value)
{
    if (!value)
        return std::nullopt;
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_VARIANT)) {
        const VariantPtr inner(g_variant_get_variant(value));
        return fromGVariant(inner.get());
    }
    // GLib's boolean is an int, so the cast is what makes the QVariant hold a bool.
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN))
        return QVariant(bool(g_variant_get_boolean(value)));
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING))
        return QVariant(QString::fromUtf8(g_variant_get_string(value, nullptr)));
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_DOUBLE))
        return QVariant(g_variant_get_double(value));
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_INT32))
        return QVariant(int(g_variant_get_int32(value)));
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32))
        return QVariant(uint(g_variant_get_uint32(value)));
    return std::nullopt;
}

std::optional<QVariant> readGnomeSettingNow(const QString& schema, const QString& key)
{
    const gio::Functions* gio = gio::functions();
    // Also null where the system has no compiled schemas at all.
    GSettingsSchemaSource* installed = gio ? gio->schemaSourceGetDefault() : nullptr;
    if (!installed)
        return std::nullopt;
    // TRUE extends the search to the parent sources, so a schema in any of the installed
    // directories is found.
    const SchemaPtr found(gio->schemaSourceLookup(installed, schema.toUtf8().constData(), TRUE));
    const QByteArray keyName = key.toUtf8();
    // Both checks must come before the settings object is made and read, since GLib ends the
    // process over a missing key.
    if (!found || !gio->schemaHasKey(found.get(), keyName.constData()))
        return std::nullopt;
    // The two nulls choose the default backend and the schema's own path.
    const SettingsPtr settings(gio->settingsNewFull(found.get(), nullptr, nullptr));
    const VariantPtr value(gio->settingsGetValue(settings.get(), keyName.constData()));
    return fromGVariant(value.get());
}

std::shared_ptr<SettingsSource> systemSettingsSource(std::chrono::milliseconds portalTimeout)
{
    return std::make_shared<SystemSettingsSource>(portalTimeout);
}

constinit const di::Provider<std::shared_ptr<SettingsSource>> settingsSourceProvider(
    u"settingsSourceProvider", [](di::Ref) { return systemSettingsSource(); });

}  // namespace desktop
