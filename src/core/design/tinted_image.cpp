#include "core/design/tinted_image.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QQuickWindow>
#include <QUrl>

namespace {

// A reader that takes the format from the name. Left to guess, QImageReader loads every image
// plugin installed (and their libraries) to ask each about the file, on the first frames; the
// artwork is PNG, which the toolkit reads itself. A name without a suffix is still guessed.
void openArtwork(QImageReader& reader, const QString& path)
{
    reader.setFileName(path);
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (!format.isEmpty()) {
        reader.setFormat(format);
        reader.setAutoDetectImageFormat(false);
    }
}

}  // namespace

TintedImage::TintedImage(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void TintedImage::setSource(const QString& source)
{
    if (source == m_source)
        return;
    m_source = source;
    QString path = source;
    if (path.startsWith(QLatin1String("qrc:")))
        path = QLatin1Char(':') + QUrl(source).path();
    m_path = path;
    // Only the header is read here; the pixels come at the first paint, at the shown size.
    QImageReader reader;
    openArtwork(reader, path);
    m_readable = !path.isEmpty() && QFile::exists(path) && reader.canRead();
    if (!path.isEmpty() && !m_readable)
        qWarning("image %s could not be read", qPrintable(source));
    m_tinted = QImage();
    m_tintedSize = QSize();
    Q_EMIT sourceChanged();
    update();
}

void TintedImage::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void TintedImage::paint(QPainter* painter)
{
    if (!m_readable || width() <= 0 || height() <= 0)
        return;
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize size = (QSizeF(width(), height()) * dpr).toSize();
    if (m_tinted.isNull() || m_tintedSize != size || m_tintedColor != m_color) {
        QImageReader reader;
        openArtwork(reader, m_path);
        reader.setScaledSize(reader.size().scaled(size, Qt::KeepAspectRatio));
        QImage scaled = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (scaled.isNull())
            return;
        QPainter p(&scaled);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(scaled.rect(), m_color);
        p.end();
        scaled.setDevicePixelRatio(dpr);
        m_tinted = scaled;
        m_tintedSize = size;
        m_tintedColor = m_color;
    }
    const QSizeF drawn = m_tinted.deviceIndependentSize();
    painter->drawImage(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), m_tinted);
}
