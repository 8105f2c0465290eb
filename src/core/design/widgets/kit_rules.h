#pragma once
// The decisions of the screen frame, cards and state views that are worth a test: which tab opens
// first, when a card shows its status chip, how tall a figure tile is, what an error view says.
// QML reaches them through `KitRules` (a stateless element a component creates for itself), so the
// components only lay out.

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

// Where an EntityCard puts its status chip. QML: `StatusPlacement.Header`.
namespace StatusPlacements {
Q_NAMESPACE
QML_NAMED_ELEMENT(StatusPlacement)
enum Placement { Header = 0, Metadata = 1 };
Q_ENUM_NS(Placement)
}  // namespace StatusPlacements

// The colour of an empty state's illustration. QML: `StateTone.Neutral`.
namespace StateTones {
Q_NAMESPACE
QML_NAMED_ELEMENT(StateTone)
enum Tone { Neutral = 0, Success = 1 };
Q_ENUM_NS(Tone)
}  // namespace StateTones

namespace kit {

// The tab a tabbed screen opens on: the asked index kept within the tabs (0 without tabs).
int initialTabIndex(int initialTab, int tabCount);

// A status chip needs both a label and a known tone; half a status shows nothing.
bool showsStatusChip(const QString& label, const QVariant& intent);

// The glyph of a status tone (the neutral one for an unknown tone).
int statusGlyph(const QVariant& intent);

// The height a KpiTile takes at a text scale: the card's padding, the icon row (at least the
// icon), the gap and the figure.
double kpiTileHeightFor(double textScale);

// What an error view shows for a failure kind as AsyncState names it ("network", ...).
struct ErrorContent {
    int glyph;
    QString titleKey;  // catalogue key of the title
};
ErrorContent errorContent(const QString& kind);

// The error view's second line: the failure's own text for a server failure of any kind, made plain
// (no exception class, markup or character reference), none for other errors; nothing when it says
// the same as the title (in the active language or as the failure's own default wording).
QString errorDetail(const QString& kind, const QString& message, const QString& title);

}  // namespace kit

class KitRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;

    Q_INVOKABLE int initialTabIndex(int initialTab, int tabCount) const { return kit::initialTabIndex(initialTab, tabCount); }
    Q_INVOKABLE bool showsStatusChip(const QString& label, const QVariant& intent) const
    {
        return kit::showsStatusChip(label, intent);
    }
    Q_INVOKABLE int statusGlyph(const QVariant& intent) const { return kit::statusGlyph(intent); }
    Q_INVOKABLE double kpiTileHeightFor(double textScale) const { return kit::kpiTileHeightFor(textScale); }
    Q_INVOKABLE int errorGlyph(const QString& kind) const { return kit::errorContent(kind).glyph; }
    Q_INVOKABLE QString errorTitleKey(const QString& kind) const { return kit::errorContent(kind).titleKey; }
    Q_INVOKABLE QString errorDetail(const QString& kind, const QString& message, const QString& title) const
    {
        return kit::errorDetail(kind, message, title);
    }
    // A state view's button exists only with both its label and its action.
    Q_INVOKABLE bool showsButton(const QString& label, const QVariant& action) const
    {
        return !label.isEmpty() && action.isValid() && !action.isNull();
    }
    // A state view's second line shows only when it adds something to the title.
    Q_INVOKABLE bool showsMessage(const QString& title, const QString& message) const
    {
        return !message.isEmpty() && message != title;
    }
    // The phase of a record's page from its read (AsyncState's rule): the error while no record
    // was read, or over one unless the page keeps the data it shows; the record once read; else
    // loading.
    Q_INVOKABLE QString recordPhase(bool hasValue, bool hasError, bool keepsShownData) const;
};
