#pragma once
// The company details screen: the read's state, the form's field texts, their checks, and the save.
// The fields are filled once, when the form first shows; a refresh leaves typed text alone. After a
// successful save the record read again refills the fields the user has not touched since the save
// began, so the form shows what the server stored. A failed read drops the form: the next record
// builds it afresh.
//
//   CompanyDetailsViewModel { id: company }
//   company.phase                                  // "loading", "error" or "content"
//   AppTextField { Component.onCompleted: text = company.field("bin"); onTextEdited: company.setField("bin", text) }
//   AppButton { busy: company.saving; enabled: !company.saving; onClicked: company.save() }

#include "core/presentation/view_model.h"
#include "features/company_details/presentation/company_details_form.h"

#include <QMap>
#include <QSet>
#include <optional>

class CompanyDetailsViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "loading" until the first record (and after a change of session); afterwards the form
    // ("content") or the error view ("error") stays on screen while the record is read again.
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // A read is under way behind what is shown.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString errorKind READ errorKind NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    // The last failed save's text, "" for none; cleared when a save passes the checks.
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)
    // The checks' messages in the active language, "" for none; set by each save attempt only.
    Q_PROPERTY(QString binError READ binError NOTIFY changed)
    Q_PROPERTY(QString emailError READ emailError NOTIFY changed)
    Q_PROPERTY(QString bankAccountError READ bankAccountError NOTIFY changed)
    Q_PROPERTY(QString bikError READ bikError NOTIFY changed)
public:
    explicit CompanyDetailsViewModel(QObject* parent = nullptr);

    QString phase() const { return m_phase; }
    bool refreshing() const { return m_refreshing; }
    QString error() const { return m_error; }
    QString errorKind() const { return m_errorKind; }
    bool saving() const { return m_saving; }
    QString failureText() const { return m_failureText; }
    QString binError() const { return m_checks.value(CompanyDetailsField::bin); }
    QString emailError() const { return m_checks.value(CompanyDetailsField::email); }
    QString bankAccountError() const { return m_checks.value(CompanyDetailsField::bankAccount); }
    QString bikError() const { return m_checks.value(CompanyDetailsField::bik); }

    // A field's text by its name ("bin", "bankAccount", ...); "" for an unknown name.
    Q_INVOKABLE QString field(const QString& name) const;
    // The user typed into a field.
    Q_INVOKABLE void setField(const QString& name, const QString& text);
    // The refresh action, F5, a pull, and the error view's "Try again".
    Q_INVOKABLE void refresh();
    // Runs the checks; when one fails, its message shows and nothing is sent (false). Otherwise
    // sends the form; a press while a save runs does nothing (false).
    Q_INVOKABLE bool save();

Q_SIGNALS:
    void changed();
    // The fields' texts were set from a record: each field takes its text again.
    void filled();
    // A save went through; `notice` is what its notice says.
    void saved(const QString& notice);

protected:
    void started() override;

private:
    void apply(const di::AsyncValue<CompanyDetails>& value);
    void fill(const CompanyDetails& record, bool onlyUntouched);
    QString text(const QString& key) const;

    QString m_phase = QStringLiteral("loading");
    bool m_refreshing = false;
    QString m_error;
    QString m_errorKind;
    bool m_saving = false;
    QString m_failureText;
    QMap<CompanyDetailsField, QString> m_checks;

    std::optional<CompanyDetails> m_loaded;   // the form's record; none while no form shows
    QMap<CompanyDetailsField, QString> m_texts;
    QSet<CompanyDetailsField> m_touched;      // typed into since the last save began
    bool m_refillAfterSave = false;
    std::optional<di::AsyncValue<CompanyDetails>> m_last;
};
