#pragma once
// The enquiry pipeline screen: the recent captures, which of them is shown, and the choice of
// another one. The selection lives as long as the screen and survives reloads of the list; until
// the user picks one, the newest capture is shown.

#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/enquiry_zuri/domain/capture_summary.h"

#include <QList>

class EnquiryZuriViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AsyncState* state READ state CONSTANT)
    // One row per capture: `value` (its name), `label` ("<hint, else spoken text> (<status>)").
    Q_PROPERTY(RowListModel* captures READ captures CONSTANT)
    // Loaded, and no capture at all.
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    // What the body shows: "loading" (the first read), "error" (the last read failed, also when a
    // list read before is kept: a reload after an action that fails is said, not hidden), "empty"
    // or "content" (the pipeline).
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // More than one capture: the user chooses which one is shown.
    Q_PROPERTY(bool selectable READ selectable NOTIFY changed)
    // The capture whose pipeline shows; "" while there is none.
    Q_PROPERTY(QString shownCapture READ shownCapture NOTIFY changed)
    // Its row in `captures`, -1 when it is not listed.
    Q_PROPERTY(int shownIndex READ shownIndex NOTIFY changed)
public:
    explicit EnquiryZuriViewModel(QObject* parent = nullptr);

    AsyncState* state() const { return m_state; }
    RowListModel* captures() const { return m_captures; }
    bool empty() const { return m_loaded && m_list.isEmpty(); }
    bool selectable() const { return m_list.size() > 1; }
    QString phase() const;
    QString shownCapture() const;
    int shownIndex() const;

    // An empty name changes nothing.
    Q_INVOKABLE void select(const QString& name);
    Q_INVOKABLE void retry();

    void setCaptures(const QList<CaptureSummary>& captures);

Q_SIGNALS:
    void changed();

protected:
    void started() override;

private:
    AsyncState* m_state;
    RowListModel* m_captures;
    QList<CaptureSummary> m_list;
    QString m_selected;
    bool m_loaded = false;
};
