#pragma once
// The enquiry card's form: the customer's name, the measurer, the conversion and, when the server
// finds several customers of that name, the candidates to choose from.
//
// "Create as new customer" sends what "Create enquiry" sends. When the server answers it with the
// same ambiguity for the same typed name, pressing it again could never succeed: the candidates
// stay, the button goes (`newCustomerBlocked`) until the name is edited.

#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/enquiry_zuri/domain/customer_candidate.h"

#include <QList>
#include <optional>

class EnquiryStepViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString capture READ capture WRITE setCapture NOTIFY changed)
    // The name field's text, as typed.
    Q_PROPERTY(QString customerName READ customerName WRITE setCustomerName NOTIFY changed)
    // The chosen measurer's e-mail; "" for none.
    Q_PROPERTY(QString measurer READ measurer WRITE setMeasurer NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // The banner's text; "" for no banner.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // One row per candidate: `name` (sent back), `title`, `subtitle` ("" without a mobile number).
    Q_PROPERTY(RowListModel* candidates READ candidates CONSTANT)
    Q_PROPERTY(bool hasCandidates READ hasCandidates NOTIFY changed)
    Q_PROPERTY(bool newCustomerBlocked READ newCustomerBlocked NOTIFY changed)
    // The staff list: `value` (e-mail), `label` ("<display name> (<position>)"). Shown only once read;
    // while it loads or when it fails the form goes without it.
    Q_PROPERTY(RowListModel* measurers READ measurers CONSTANT)
    Q_PROPERTY(bool measurersShown READ measurersShown NOTIFY changed)
    Q_PROPERTY(int measurerIndex READ measurerIndex NOTIFY changed)
public:
    explicit EnquiryStepViewModel(QObject* parent = nullptr);

    QString capture() const { return m_capture; }
    void setCapture(const QString& capture);
    QString customerName() const { return m_customerName; }
    void setCustomerName(const QString& name);
    QString measurer() const { return m_measurer; }
    void setMeasurer(const QString& email);
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    RowListModel* candidates() const { return m_candidates; }
    bool hasCandidates() const { return !m_candidates->isEmpty(); }
    bool newCustomerBlocked() const { return m_newCustomerBlocked; }
    RowListModel* measurers() const { return m_measurers; }
    bool measurersShown() const { return m_measurersShown; }
    int measurerIndex() const;

    // "Create enquiry": nothing while a conversion of this button runs.
    Q_INVOKABLE void createEnquiry();
    // A candidate's tile: that customer, with the typed name.
    Q_INVOKABLE void chooseCandidate(const QString& name);
    // "Create as new customer": the typed name, no customer.
    Q_INVOKABLE void createAsNew();

Q_SIGNALS:
    void changed();

protected:
    void started() override;

private:
    enum class Origin { button, candidate, asNew };
    void convert(Origin origin, std::optional<QString> chosen);
    void setCandidates(const QList<CustomerCandidate>& candidates);

    QString m_capture;
    QString m_customerName;
    QString m_measurer;
    bool m_busy = false;
    QString m_error;
    RowListModel* m_candidates;
    RowListModel* m_measurers;
    bool m_measurersShown = false;
    // The typed name the shown candidates were found for.
    QString m_ambiguousName;
    bool m_newCustomerBlocked = false;
};
