#include "core/design/app_fonts.h"

#include "core/logging/log_categories.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>
#include <QStringList>
#include <QtEndian>

#include <array>
#include <future>

#include <fontconfig/fontconfig.h>

#include "carried_inter_heads.h"

QString iconFontFamily(bool filled)
{
    return filled ? QStringLiteral("Material Symbols Rounded Filled") : QStringLiteral("Material Symbols Rounded");
}

QString iconFontPath(bool filled)
{
    return filled ? QStringLiteral(":/fonts/MaterialSymbolsRounded-Filled.ttf")
                  : QStringLiteral(":/fonts/MaterialSymbolsRounded.ttf");
}

namespace AppFonts {

std::pair<qsizetype, qsizetype> sfntTableRange(QByteArrayView font, QByteArrayView tag)
{
    // Offset table: version (4), numTables (2), three search fields (6); then 16-byte records of
    // tag, checksum, offset and length.
    constexpr qsizetype headerSize = 12, recordSize = 16;
    if (tag.size() != 4 || font.size() < headerSize)
        return {0, 0};
    const auto* bytes = reinterpret_cast<const uchar*>(font.data());
    const qsizetype tables = qFromBigEndian<quint16>(bytes + 4);
    if (font.size() < headerSize + tables * recordSize)
        return {0, 0};
    for (qsizetype i = 0; i < tables; ++i) {
        const uchar* record = bytes + headerSize + i * recordSize;
        if (QByteArrayView(record, 4) != tag)
            continue;
        const qsizetype offset = qFromBigEndian<quint32>(record + 8);
        const qsizetype length = qFromBigEndian<quint32>(record + 12);
        return {offset, length};
    }
    return {0, 0};
}

QByteArray sfntTable(QByteArrayView font, QByteArrayView tag)
{
    const auto [offset, length] = sfntTableRange(font, tag);
    if (length <= 0 || offset > font.size() || length > font.size() - offset)
        return {};
    return font.sliced(offset, length).toByteArray();
}

}  // namespace AppFonts

namespace {

// The bytes of a font resource where they lie in the program's image: the fonts are stored
// uncompressed, so nothing is copied and only the pages read become resident.
QByteArray resourceBytes(const QString& path)
{
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size()));
}

bool addFont(const QString& path)
{
    const QByteArray bytes = resourceBytes(path);
    const int id = !bytes.isEmpty() ? QFontDatabase::addApplicationFontFromData(bytes)
                                    : QFontDatabase::addApplicationFont(path);
    if (id < 0)
        qCWarning(logFonts, "font %s could not be loaded", qPrintable(path));
    return id >= 0;
}

// The "head" table of a font file on disk, read without loading the face; empty when unreadable.
QByteArray headOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = file.read(12);
    if (header.size() < 12)
        return {};
    const int tables = qFromBigEndian<quint16>(header.constData() + 4);
    const QByteArray directory = header + file.read(qint64(tables) * 16);
    // The directory alone locates the table; read just that table's bytes.
    const auto [offset, length] = AppFonts::sfntTableRange(directory, "head");
    if (length <= 0 || length > 4096 || offset > file.size() - length || !file.seek(offset))
        return {};
    const QByteArray head = file.read(length);
    return head.size() == length ? head : QByteArray();
}

// The carried face's "head" table, compiled in so that asking about it reads none of the copy.
QByteArrayView carriedHead(int weight)
{
    switch (weight) {
    case 400:
        return QByteArrayView(CarriedInterHeads::w400, sizeof CarriedInterHeads::w400);
    case 500:
        return QByteArrayView(CarriedInterHeads::w500, sizeof CarriedInterHeads::w500);
    case 600:
        return QByteArrayView(CarriedInterHeads::w600, sizeof CarriedInterHeads::w600);
    }
    return {};
}

// Whether fontconfig offers upright Inter at `weight` from the very file the application carries
// (fonts-inter installed): the font database then has that face already, and registering the
// carried copy too would only have the same face read twice.
bool systemOffers(int weight)
{
    const QByteArrayView carried = carriedHead(weight);
    if (carried.isEmpty())
        return false;
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, "Inter", FC_WEIGHT, FcTypeInteger,
                                        FcWeightFromOpenType(weight), FC_SLANT, FcTypeInteger, FC_SLANT_ROMAN,
                                        nullptr);
    FcObjectSet* properties = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* found = pattern && properties ? FcFontList(nullptr, pattern, properties) : nullptr;
    bool same = false;
    for (int i = 0; found && i < found->nfont && !same; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(found->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            same = headOfFile(QFile::decodeName(reinterpret_cast<const char*>(file))) == carried;
    }
    if (found)
        FcFontSetDestroy(found);
    if (properties)
        FcObjectSetDestroy(properties);
    if (pattern)
        FcPatternDestroy(pattern);
    return same;
}

// The Inter faces the application carries, with their weights.
struct CarriedFace {
    const char* path;
    int weight;
};
constexpr std::array kCarriedInter{CarriedFace{":/fonts/Inter-Regular.otf", 400},
                                   CarriedFace{":/fonts/Inter-Medium.otf", 500},
                                   CarriedFace{":/fonts/Inter-SemiBold.otf", 600}};
// For each carried face, whether the system offers that very file.
using Offers = std::array<bool, kCarriedInter.size()>;

Offers askSystem()
{
    Offers offered{};
    for (std::size_t i = 0; i < kCarriedInter.size(); ++i)
        offered[i] = systemOffers(kCarriedInter[i].weight);
    return offered;
}

std::future<Offers>& pendingOffers()
{
    static std::future<Offers> pending;
    return pending;
}

}  // namespace

void prepareAppFonts()
{
    if (pendingOffers().valid())
        return;
    pendingOffers() = std::async(std::launch::async, [] { return askSystem(); });
}

bool registerAppFonts()
{
    static const bool loaded = [] {
        const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
        // Asked before any face is added, so the answers are the system's alone.
        const Offers system = pendingOffers().valid() ? pendingOffers().get() : gui ? askSystem() : Offers{};
        bool ok = true;
        for (std::size_t i = 0; i < kCarriedInter.size(); ++i) {
            if (gui && system[i])
                qCDebug(logFonts, "%s is drawn from the system's copy", kCarriedInter[i].path);
            else
                ok = addFont(QString::fromLatin1(kCarriedInter[i].path)) && ok;
        }
        for (const bool filled : {false, true})
            ok = addFont(iconFontPath(filled)) && ok;
        // Texts outside the kit (plain Text items, the toolkit's own controls) use the application font:
        // make it Inter too, so no screen falls back to whatever the system has.
        if (gui) {
            QFont font = QGuiApplication::font();
            font.setFamilies({QStringLiteral("Inter")});
            QGuiApplication::setFont(font);
        }
        return ok;
    }();
    return loaded;
}

bool registerTabularFonts()
{
    // Figures in columns appear on few screens: the copies are not read until one asks for them.
    // Without a GUI application there is no font database yet; a later call, with one, registers them.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    static const bool loaded = [] {
        bool ok = true;
        for (const char* weight : {"Regular", "Medium", "SemiBold"})
            ok = addFont(QStringLiteral(":/fonts/InterTabular-%1.otf").arg(QLatin1String(weight))) && ok;
        return ok;
    }();
    return loaded;
}
