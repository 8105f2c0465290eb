#pragma once
// A one-colour image (white artwork on transparent) painted in a colour of the theme. Painted
// on the CPU so it looks the same under every scene-graph backend, the software one included.
// The artwork is decoded at the size it is shown, when first painted (from its rendition at that
// size when the build made one); the full-size image is never kept.

#include <QColor>
#include <QImage>
#include <QSize>
#include <QQuickPaintedItem>

// The artwork's coverage painted in `color`: every pixel takes the colour, its opacity scaled by
// the artwork's alpha. Premultiplied ARGB32.
QImage tintedArtwork(const QImage& artwork, const QColor& color);

class TintedImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A resource path (":/assets/brand/tavrin_mark.png") or a qrc: URL.
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY sourceChanged)
public:
    explicit TintedImage(QQuickItem* parent = nullptr);

    QString source() const { return m_source; }
    void setSource(const QString& source);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    bool ready() const { return m_readable; }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void sourceChanged();
    void colorChanged();

private:
    QString m_source;
    QString m_path;    // the source as a resource or file path
    bool m_readable = false;
    QColor m_color = Qt::black;
    QImage m_tinted;   // the artwork decoded at the item's size and tinted; rebuilt when either changes
    QSize m_tintedSize;
    QColor m_tintedColor;
};
