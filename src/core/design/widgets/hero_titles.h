#pragma once
// Titles that fly between a list card and the detail header. Every HeroTitle on screen is known
// here by its tag; a title that appears looks up the one it came from and flies from its place.

#include "core/design/app_typography.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

#include <optional>
#include <vector>

namespace hero {

inline constexpr int flightMs = 300;

// Line limit of the flying title: the larger of the two, an absent limit counting as one; when
// both count the same, the upper route's (which may be absent).
std::optional<int> flightLineLimit(std::optional<int> lower, std::optional<int> upper);

// The style at `t` (0 = from, 1 = to): sizes, weight, spacing and colour interpolated; the family
// and the tabular flag switch at the midpoint.
TextStyle lerpStyle(const TextStyle& from, const TextStyle& to, double t);

}  // namespace hero

class HeroTitles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int flightDuration READ flightDuration CONSTANT)
public:
    using QObject::QObject;

    int flightDuration() const { return hero::flightMs; }

    // A title with `tag` is on a page; the newest one with a tag is the one that lands.
    Q_INVOKABLE void enter(const QString& tag, QQuickItem* title);
    Q_INVOKABLE void leave(QQuickItem* title);
    // The title with the same tag that `title` flies from or back to: the newest other one in the
    // same window, or null.
    Q_INVOKABLE QQuickItem* partnerOf(const QString& tag, QQuickItem* title) const;

    // `leaving` goes (its page is popped): it leaves the register, and once the page is gone the
    // title it came from, if still on screen, takes the copy back: `_takeBack(args...)` is called on it.
    Q_INVOKABLE void returnTo(const QString& tag, QQuickItem* leaving, const QVariantList& flyInArgs);

    // For QML, where 0 means "no limit".
    Q_INVOKABLE int flightLineLimit(int lower, int upper) const;
    Q_INVOKABLE TextStyle lerpStyle(const TextStyle& from, const TextStyle& to, double t) const
    {
        return hero::lerpStyle(from, to, t);
    }

private:
    struct Entry {
        QString tag;
        QPointer<QQuickItem> title;
    };
    std::vector<Entry> m_entries;  // oldest first
};
