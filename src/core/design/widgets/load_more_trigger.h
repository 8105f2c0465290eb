#pragma once
// When a paged list asks for its next page: once the reader scrolls within 400 of the end, and only
// once for each length of the list, so a page is never asked for twice by the view. The paged list
// controller ignores repeats too; this keeps the view from flooding it on every scroll step.

#include <QObject>
#include <QQmlEngine>

class LoadMoreTrigger : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    static constexpr double threshold = 400;

    using QObject::QObject;

    // Called on every change of the scroll position. `position` is how far the view has scrolled,
    // `maxPosition` how far it can scroll. True when the next page should be asked for now.
    Q_INVOKABLE bool shouldLoadMore(double position, double maxPosition, int count, bool hasMore, bool loadingMore);
    // A refresh starts the list again.
    Q_INVOKABLE void reset() { m_askedAtCount = -1; }

private:
    int m_askedAtCount = -1;
};
