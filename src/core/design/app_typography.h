#pragma once
// The application's type scale in Inter. Line heights are kept in pixels (QML's fixed line
// height); the scale multiplies sizes, line heights and spacing alike.

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QString>

#include <vector>

// One text style. A Q_GADGET so QML can read it: `AppText { textStyle: Theme.bodyMedium }`.
struct TextStyle {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QFont font READ font)
    Q_PROPERTY(double size MEMBER size)
    Q_PROPERTY(int weight MEMBER weight)
    Q_PROPERTY(double lineHeight MEMBER lineHeight)
    Q_PROPERTY(double letterSpacing MEMBER letterSpacing)
    Q_PROPERTY(bool tabular MEMBER tabular)
    Q_PROPERTY(QColor color READ color)
public:
    QString name;
    QString family = QStringLiteral("Inter");
    double size = 14;
    int weight = 400;
    double lineHeight = 20;   // pixels
    double letterSpacing = 0; // pixels
    // Tabular figures ("tnum"). Qt 6.4 cannot switch OpenType features on, so such a style is drawn
    // in "Inter Tabular", a copy of Inter made at build time whose default figures are the tabular ones
    // (registered when a style first asks for it).
    bool tabular = false;
    QRgb rgba = 0xFF000000;

    QFont font() const;
    QColor color() const { return QColor::fromRgba(rgba); }
    TextStyle scaled(double factor) const;
    bool operator==(const TextStyle&) const = default;
};
Q_DECLARE_METATYPE(TextStyle)

namespace AppTypography {

inline const QString fontFamily = QStringLiteral("Inter");
inline const QString tabularFontFamily = QStringLiteral("Inter Tabular");

// The text colour of every style in a brightness.
QRgb textColor(bool dark);

// The eleven styles, in the order of the type scale (display small ... label small).
std::vector<TextStyle> textTheme(bool dark);
// One style of textTheme by name ("bodyMedium"); body medium when the name is unknown.
TextStyle style(const QString& name, bool dark);

// Section labels and task sections: the style with letter spacing 0.8.
TextStyle overline(const TextStyle& style);
// Figures that stand in columns: the style with tabular figures and nothing else changed.
TextStyle tabular(const TextStyle& style);

}  // namespace AppTypography
