/*
 * Keeps camera photos as files in a folder whose name is worked out afresh on each call rather
 * than stored. Saving, the test for a shot and both kinds of removal use that same folder by
 * default, so they agree as long as the environment's paths stay the same. Saving hands the file
 * over to the caller, who has to discard it.
 */
#include "features/enquiry_zuri/application/camera_shots.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace camera_shots {

QString folder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    // One folder per configuration, as there is one running instance per configuration: a start
    // clears only its own leftovers.
    const QString scope = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The first 16 hex digits of the hash give a short name of fixed length that is valid in a
    // file system whatever characters the configuration path holds.
    const QByteArray hash = QCryptographicHash::hash(QDir(scope).absolutePath().toUtf8(), QCryptographicHash::Sha256)
                                .toHex()
                                .left(16);
    return QDir(base).filePath(QStringLiteral("tavrin-zazi-shots-") + QString::fromLatin1(hash));
}

std::optional<QString> save(const QImage& image, int quality)
{
    const QString dir = folder();
    if (!QDir().mkpath(dir))
        return std::nullopt;
    // The photos are the customer's home: readable by this user alone.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The X's are replaced by characters that make the name unique, so a new shot does not
    // overwrite an earlier one.
    QTemporaryFile file(QDir(dir).filePath(QStringLiteral("photo-XXXXXX.jpg")));
    // Otherwise the file would vanish with this object, before the caller could use the returned
    // path.
    file.setAutoRemove(false);
    if (!file.open())
        return std::nullopt;
    if (!image.save(&file, "JPG", quality)) {
        // With automatic removal off, a partly written file has to be removed by hand.
        file.remove();
        return std::nullopt;
    }
    return file.fileName();
}

bool isShot(const QString& path, const QString& dir)
{
    if (path.isEmpty() || dir.isEmpty())
        return false;
    const QFileInfo file(path);
    // Compares the parent folder only, so a file in a subfolder of `dir` is not a shot.
    return QDir::cleanPath(file.absolutePath()) == QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
}

void discard(const QString& path, const QString& dir)
{
    if (isShot(path, dir))
        QFile::remove(path);
}

int removeLeftovers(const QString& dir)
{
    int removed = 0;
    const QDir shots(dir);
    if (!shots.exists())
        return 0;
    for (const QFileInfo& file : shots.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        removed += QFile::remove(file.absoluteFilePath()) ? 1 : 0;
    return removed;
}

}  // namespace camera_shots
