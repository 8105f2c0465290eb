#include "core/design/tinted_image.h"

#include "core/logging/log_categories.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QQuickWindow>
#include <QUrl>
#include <array>
#include <cmath>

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

// The artwork comes with renditions at the sizes the screens show it, `<name>@<w>x<h>.<ext>` in
// device pixels, made ahead (assets/brand/render_brand.cpp) the way this item scales: decoding one is
// a fraction of the work of decoding and scaling the full image, which is left for other sizes.
void openRendition(QImageReader& reader, const QString& path, QSize target)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString rendition = path.left(dot) + QStringLiteral("@%1x%2").arg(target.width()).arg(target.height())
                              + path.mid(dot);
    openArtwork(reader, dot > 0 && QFile::exists(rendition) ? rendition : path);
}

}  // namespace

QImage tintedArtwork(const QImage& artwork, const QColor& color)
{
    // The artwork's coverage (its alpha) times the colour, premultiplied. Done by hand rather than
    // with a painter: the toolkit spreads a composed fill of this size over worker threads, which
    // then stay alive for a while with their stacks and heaps.
    QImage out = artwork.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return out;
    const QRgb ink = qPremultiply(color.rgba());
    const auto scaled = [](uint channel, uint coverage) { return (channel * coverage + 127) / 255; };
    // One pixel per coverage value, worked out once.
    std::array<QRgb, 256> inked;
    for (uint coverage = 0; coverage < inked.size(); ++coverage)
        inked[coverage] = qRgba(scaled(qRed(ink), coverage), scaled(qGreen(ink), coverage),
                                scaled(qBlue(ink), coverage), scaled(qAlpha(ink), coverage));
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = inked[qAlpha(line[x])];
    }
    return out;
}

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
        qCWarning(logDesign, "image %s could not be read", qPrintable(source));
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
        const QSize target = reader.size().scaled(size, Qt::KeepAspectRatio);
        openRendition(reader, m_path, target);
        reader.setScaledSize(target);
        QImage scaled = tintedArtwork(reader.read(), m_color);
        if (scaled.isNull())
            return;
        scaled.setDevicePixelRatio(dpr);
        m_tinted = scaled;
        m_tintedSize = size;
        m_tintedColor = m_color;
    }
    // Whole device pixels: the image is already at its shown size, so it is copied, not resampled.
    const QSizeF drawn = m_tinted.deviceIndependentSize();
    const QPointF at(std::round((width() - drawn.width()) / 2 * dpr) / dpr, std::round((height() - drawn.height()) / 2 * dpr) / dpr);
    // Without smoothing the toolkit copies the pixels straight (smoothing only matters when scaling).
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(at, m_tinted);
}
