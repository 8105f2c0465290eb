#pragma once
// The selection of a list that stands beside the selected row's detail (`ListDetailLayout`): the
// orders list beside an order, and the lists to come that are shaped the same. A window at least
// 1024 wide and 600 high shows both; a smaller one shows the list alone, and a tap opens the row's
// own page instead. The selection lives as long as its screen: it survives resizes, new filters and
// rows that leave the list; on a narrow window it is kept, only not shown.
//
//   ListSelection { id: selection; windowSize: Qt.size(Window.width, Window.height); firstKey: ... }
//   onTapped: if (selection.open(key)) Navigation.push(path)

#include <QObject>
#include <QQmlEngine>
#include <QSizeF>
#include <QString>

namespace kit {
// Whether a window of this size shows the list beside the detail.
bool listBesideDetail(const QSizeF& window);
}  // namespace kit

class ListSelection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QSizeF windowSize READ windowSize WRITE setWindowSize NOTIFY windowSizeChanged)
    Q_PROPERTY(bool wide READ wide NOTIFY wideChanged)
    // The key of the list's first row; "" while the list holds no rows. On a wide window with
    // nothing selected, the first row becomes the selection as soon as there is one.
    Q_PROPERTY(QString firstKey READ firstKey WRITE setFirstKey NOTIFY firstKeyChanged)
    // Whether the list is on screen. A list covered by a page pushed over it (an order's page opened
    // by its path builds the list beneath) selects nothing by itself, so it makes no pane nobody sees.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    // "" until a row is selected.
    Q_PROPERTY(QString selection READ selection NOTIFY selectionChanged)

public:
    using QObject::QObject;

    QSizeF windowSize() const { return m_windowSize; }
    void setWindowSize(const QSizeF& size);
    bool wide() const { return kit::listBesideDetail(m_windowSize); }
    QString firstKey() const { return m_firstKey; }
    void setFirstKey(const QString& key);
    bool shown() const { return m_shown; }
    void setShown(bool shown);
    QString selection() const { return m_selection; }

    // A tap on the row `key`: on a wide window it becomes the selection and false is answered; on
    // a narrow one nothing changes and true is answered: the caller opens the row's own page.
    Q_INVOKABLE bool open(const QString& key);

Q_SIGNALS:
    void windowSizeChanged();
    void wideChanged();
    void firstKeyChanged();
    void shownChanged();
    void selectionChanged();

private:
    void selectFirstWhenNone();

    QSizeF m_windowSize;
    QString m_firstKey;
    QString m_selection;
    bool m_shown = true;
};
