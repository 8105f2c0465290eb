#include "core/design/radial_halo.h"

#include <QPainter>
#include <cmath>

namespace {

// The disc filling `pixels`: `colour` at the centre, its opacity falling in a straight line with
// the distance to nothing at the radius (half the shorter side), premultiplied ARGB32.
QImage discImage(QSize pixels, const QColor& colour)
{
    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    const QRgb ink = qPremultiply(colour.rgba());
    const double cx = pixels.width() / 2.0;
    const double cy = pixels.height() / 2.0;
    const double radius = std::min(pixels.width(), pixels.height()) / 2.0;
    for (int y = 0; y < pixels.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const double reach = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
            const double left = reach < 1 ? 1 - reach : 0;
            const auto part = [left](int channel) { return uint(std::lround(channel * left)); };
            line[x] = qRgba(part(qRed(ink)), part(qGreen(ink)), part(qBlue(ink)), part(qAlpha(ink)));
        }
    }
    return out;
}

}  // namespace

RadialHalo::RadialHalo(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setSmooth(true);
}

void RadialHalo::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

QSize RadialHalo::textureSizeFor(QSizeF size)
{
    return QSize(std::max(1, int(std::ceil(size.width() / 4))), std::max(1, int(std::ceil(size.height() / 4))));
}

void RadialHalo::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        setTextureSize(textureSizeFor(newGeometry.size()));
}

void RadialHalo::paint(QPainter* painter)
{
    if (width() <= 0 || height() <= 0 || m_color.alpha() == 0)
        return;
    // The disc is worked out pixel by pixel at the size it lands on the painter's device (the
    // texture), then copied there unscaled. A gradient fill by the painter would be spread over
    // the toolkit's worker threads, which then stay alive for a while with their stacks and heaps.
    const QRectF target = painter->transform().mapRect(QRectF(0, 0, width(), height()));
    const QSize pixels(std::max(1, int(std::lround(target.width()))), std::max(1, int(std::lround(target.height()))));
    const QImage disc = discImage(pixels, m_color);
    painter->save();
    painter->resetTransform();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(QPointF(std::round(target.x()), std::round(target.y())), disc);
    painter->restore();
}
