#pragma once
// A one-colour image (white artwork on transparent) painted in a colour of the theme. Painted
// on the CPU so it looks the same under every scene-graph backend, the software one included.

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>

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
    bool ready() const { return !m_image.isNull(); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void sourceChanged();
    void colorChanged();

private:
    QString m_source;
    QColor m_color = Qt::black;
    QImage m_image;
    QImage m_tinted;   // m_image scaled to the item and tinted; rebuilt when either changes
    QSize m_tintedSize;
    QColor m_tintedColor;
};
