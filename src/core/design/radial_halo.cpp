#include "core/design/radial_halo.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>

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
    const QPointF centre(width() / 2, height() / 2);
    const qreal radius = std::min(width(), height()) / 2;
    QColor rim = m_color;
    rim.setAlpha(0);
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, m_color);
    gradient.setColorAt(1, rim);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawEllipse(centre, radius, radius);
}
