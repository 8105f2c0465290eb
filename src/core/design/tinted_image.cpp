#include "core/design/tinted_image.h"

#include <QImageReader>
#include <QPainter>
#include <QQuickWindow>
#include <QUrl>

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
    m_readable = !path.isEmpty() && QImageReader(path).canRead();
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
        QImageReader reader(m_path);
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
