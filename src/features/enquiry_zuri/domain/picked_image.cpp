#include "features/enquiry_zuri/domain/picked_image.h"

#include <QFile>
#include <QFileInfo>

QString PickedImage::fileName() const
{
    return QFileInfo(m_path).fileName();
}

qint64 PickedImage::size() const
{
    if (m_bytes)
        return m_bytes->size();
    const QFileInfo info(m_path);
    return info.exists() ? info.size() : 0;
}

QByteArray PickedImage::readBytes() const
{
    if (size() > maxBytes)
        throw PickedImageTooLarge(fileName());
    if (m_bytes)
        return *m_bytes;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        throw PickedImageReadFailure(QStringLiteral("Could not read the photo %1.").arg(fileName()));
    // Never more than the limit in memory, also when the file grows while it is read.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        throw PickedImageTooLarge(fileName());
    return bytes;
}
