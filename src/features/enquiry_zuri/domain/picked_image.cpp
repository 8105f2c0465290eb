#include "features/enquiry_zuri/domain/picked_image.h"

#include <QFile>
#include <QFileInfo>

QByteArray PickedImage::readBytes() const
{
    if (m_bytes)
        return *m_bytes;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        throw PickedImageReadFailure(QStringLiteral("Could not read the photo %1.").arg(QFileInfo(m_path).fileName()));
    return file.readAll();
}
