#include "app/startup_aids.h"
#include "app/screen_warmup.h"

#include "core/auth/credential_store.h"
#include "core/auth/secret_prefetch.h"
#include "core/design/app_fonts.h"
#include "core/design/font_warmup.h"
#include "core/navigation/start_screens.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// The start fills some ten megabytes of fresh memory on the UI thread, and the first touch of each 4-KB
// page is a page fault. The heap grows once by this much, in 2-MB pages where transparent huge pages
// are enabled for memory that asks for them.
constexpr std::size_t kStartHeap = std::size_t(16) << 20;
// The C library's own padding of the heap's top.
constexpr int kLibraryTopPad = 128 * 1024;

void reserveStartHeap()
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    if (mallopt(M_TOP_PAD, static_cast<int>(kStartHeap)) != 1)
        return;
    auto* const before = static_cast<char*>(sbrk(0));
    // Blocks below the mapping threshold come from the heap: use up its top so that it grows now, by
    // the padding, before anything touches the new stretch. A heap that cannot grow in place (the
    // library then maps memory elsewhere) is left as it is.
    std::array<void*, 64> blocks{};
    std::size_t used = 0;
    while (used < blocks.size() && static_cast<char*>(sbrk(0)) == before)
        blocks[used++] = std::malloc(64 * 1024);
    auto* const after = static_cast<char*>(sbrk(0));
    while (used > 0)
        std::free(blocks[--used]);
    // Only whole 2-MB stretches can be huge pages.
    constexpr std::uintptr_t huge = std::uintptr_t(2) << 20;
    const std::uintptr_t lo = (reinterpret_cast<std::uintptr_t>(before) + huge - 1) & ~(huge - 1);
    const std::uintptr_t hi = reinterpret_cast<std::uintptr_t>(after) & ~(huge - 1);
    if (after > before && hi > lo)
        madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_HUGEPAGE);
#endif
}

// The heap again keeps only the library's usual free space at its top, and gives back now what the
// start left unused. Blocks of 128 KB and more stay mapped on their own (the library no longer moves
// that threshold once the padding has been set).
void endStartHeap()
{
#if defined(__GLIBC__)
    mallopt(M_TOP_PAD, kLibraryTopPad);
    malloc_trim(kLibraryTopPad);
#endif
}

}  // namespace

bool StartupAids::wantedByEnvironment()
{
    const QByteArray plain = qgetenv("TAVRIN_PLAIN_START");
    return plain.isEmpty() || plain == "0";
}

StartupAids::StartupAids(bool on) : m_on(on) {}

StartupAids::~StartupAids()
{
    if (m_on)
        secret_prefetch::stop();
}

void StartupAids::beforeApplication()
{
    if (m_on)
        reserveStartHeap();
}

void StartupAids::afterApplication()
{
    if (!m_on)
        return;
    // The credentials first: whether they are stored decides the first screen.
    secret_prefetch::start(KeychainSecretStore::defaultService(),
                           {SecureCredentialStore::credentialsKey, SecureCredentialStore::serverKey});
    prepareAppFonts();
}

void StartupAids::attachEngine(QQmlApplicationEngine& engine, const QUrl& root)
{
    if (!m_on)
        return;
    // The window's files load on the engine's own thread while the rest of the start runs here; first
    // the file that has that thread build the Qt namespace's enum table (see QtEnumTable.qml).
    m_warmup = std::make_unique<ScreenWarmup>(engine);
    m_warmup->warm({QUrl(QStringLiteral("qrc:/Tavrin/app/QtEnumTable.qml")), root});
}

void StartupAids::detachEngine()
{
    m_warmup.reset();
}

void StartupAids::warmFirstScreens(const QString& location)
{
    if (!m_warmup)
        return;
    // The window's files are still loading then, and this thread only serves that loading meanwhile.
    constexpr std::chrono::milliseconds keyringGrace(20);
    const std::optional<bool> credentials = secret_prefetch::storedWithin(
        KeychainSecretStore::defaultService(), SecureCredentialStore::credentialsKey, keyringGrace);
    m_warmup->warm(screens::atStart(credentials, location));
}

void StartupAids::prepareFontsWhileLoading(const QUrl& root, const QString& language)
{
    if (!m_warmup)
        return;
    const QList<QFont> fonts = commonInterfaceFonts();
    const QString letters = commonLetters(language);
    qsizetype prepared = 0;
    m_warmup->whileLoading(root, [&fonts, &letters, &prepared] {
        if (prepared == fonts.size())
            return false;
        prepareFontEngine(fonts[prepared++], letters);
        return true;
    });
}

void StartupAids::pastSplash(QQmlApplicationEngine& engine)
{
    if (!m_on)
        return;
    // The held files are released once the change to the first screen has been handled: that screen is
    // made from them at that moment, and what comes later loads as it always did.
    QTimer::singleShot(0, &engine, [this] {
        if (m_warmup)
            m_warmup->release();
    });
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window) {
        endStartHeap();
        return;
    }
    // In the frame's own signal (this render loop draws on this thread), not queued as `afterNextFrame`
    // does: trimmed a moment later, the heap kept about 0.5 MB more.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] { endStartHeap(); }, Qt::SingleShotConnection);
}
