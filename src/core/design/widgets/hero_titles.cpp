/*
 * Keeps a register of title items by tag and finds, for a given title, the newest other one in the
 * same window. `enter` and `leave` maintain the register and drop titles destroyed meanwhile;
 * `returnTo` takes a title out and hands its flight to the partner from the event loop. The
 * functions in `hero` work out how the flying copy looks and touch no shared state.
 */
#include "core/design/widgets/hero_titles.h"

#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace hero {

std::optional<int> flightLineLimit(std::optional<int> lower, std::optional<int> upper)
{
    const int lowerCount = lower.value_or(1);
    const int upperCount = upper.value_or(1);
    // With lower 1 and upper absent both count 1, so the answer is absent: no limit. With lower 3
    // and upper absent it is 3.
    if (lowerCount > upperCount)
        return lower;
    return upper;
}

TextStyle lerpStyle(const TextStyle& from, const TextStyle& to, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    const auto mix = [t](double a, double b) { return a + (b - a) * t; };
    TextStyle out = t < 0.5 ? from : to;
    out.name = QString();
    out.size = mix(from.size, to.size);
    out.weight = int(std::lround(mix(from.weight, to.weight)));
    out.lineHeight = mix(from.lineHeight, to.lineHeight);
    out.letterSpacing = mix(from.letterSpacing, to.letterSpacing);
    // Each 8-bit channel is mixed on its own, so none carries into its neighbour: 0 to 255 at 0.5
    // gives 127.5, rounded to 128.
    const auto channel = [&](int shift) {
        const double a = (from.rgba >> shift) & 0xFF;
        const double b = (to.rgba >> shift) & 0xFF;
        return QRgb(std::lround(mix(a, b))) << shift;
    };
    out.rgba = channel(24) | channel(16) | channel(8) | channel(0);
    return out;
}

}  // namespace hero

void HeroTitles::enter(const QString& tag, QQuickItem* title)
{
    if (!title || tag.isEmpty())
        return;
    // Entering again moves the title to the newest end, under its new tag, instead of listing it
    // twice.
    leave(title);
    m_entries.push_back({tag, title});
}

void HeroTitles::leave(QQuickItem* title)
{
    std::erase_if(m_entries, [title](const Entry& e) { return !e.title || e.title == title; });
}

QQuickItem* HeroTitles::partnerOf(const QString& tag, QQuickItem* title) const
{
    if (!title || tag.isEmpty())
        return nullptr;
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->title && it->title != title && it->tag == tag && it->title->window() == title->window())
            return it->title;
    }
    return nullptr;
}

void HeroTitles::returnTo(const QString& tag, QQuickItem* leaving, const QVariantList& flyInArgs)
{
    QPointer<QQuickItem> partner = partnerOf(tag, leaving);
    leave(leaving);
    // The title has left the register either way; the size check guards the five indexed arguments
    // below.
    if (!partner || flyInArgs.size() != 5)
        return;
    // Later, so that a partner torn down with the same page (or window) is gone by then.
    QTimer::singleShot(0, this, [partner, flyInArgs] {
        if (!partner || !partner->isVisible() || !partner->window())
            return;
        QMetaObject::invokeMethod(partner, "_takeBack", Q_ARG(QVariant, flyInArgs[0]), Q_ARG(QVariant, flyInArgs[1]),
                                  Q_ARG(QVariant, flyInArgs[2]), Q_ARG(QVariant, flyInArgs[3]),
                                  Q_ARG(QVariant, flyInArgs[4]));
    });
}

int HeroTitles::flightLineLimit(int lower, int upper) const
{
    const auto toOptional = [](int n) { return n > 0 ? std::optional<int>(n) : std::nullopt; };
    return hero::flightLineLimit(toOptional(lower), toOptional(upper)).value_or(0);
}
