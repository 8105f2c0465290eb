#pragma once
// A soft round glow behind artwork: a disc filling the item, its colour at the centre fading to
// nothing at the rim. Painted on the CPU, so it looks the same under every scene-graph backend.
// The glow has no edges or detail, so it is painted into a texture of a quarter of the item's
// size in each direction and scaled up smoothly: a sixteenth of the memory of a full-size one.

#include <QColor>
#include <QQuickPaintedItem>

class RadialHalo : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The colour at the centre, with its alpha; the rim is the same colour, fully transparent.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit RadialHalo(QQuickItem* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

    // The texture size for an item of `size`: a quarter in each direction, at least one pixel.
    static QSize textureSizeFor(QSizeF size);

Q_SIGNALS:
    void colorChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QColor m_color = Qt::transparent;
};
