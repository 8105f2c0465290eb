#pragma once
// The proposal card's form (one item drafted into a quotation) and the order card's form (the
// drafted quotation accepted as a sales order on a delivery date).

#include "core/presentation/view_model.h"
#include "core/time/date_picker_bounds.h"

#include <QDate>
#include <optional>

// A number typed into the proposal form: "." is the decimal point; anything that does not read as
// a finite number ("1,5", letters, an empty field, "inf", "1e999") gives `fallback`. No range check.
double proposalNumber(const QString& text, double fallback);

// The delivery date picker opens 14 days ahead.
constexpr int kDeliveryDateDaysAhead = 14;

// The date as it is shown and sent: yyyy-MM-dd.
QString deliveryDateText(const QDate& date);

class ProposalStepViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString capture READ capture WRITE setCapture NOTIFY changed)
    Q_PROPERTY(QString enquiry READ enquiry WRITE setEnquiry NOTIFY changed)
    // Set once, before the form shows: the item name starts as it, else "Мебель на заказ".
    Q_PROPERTY(QString productHint WRITE setProductHint READ itemName NOTIFY changed)
    Q_PROPERTY(QString itemName READ itemName WRITE setItemName NOTIFY changed)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed)
    Q_PROPERTY(QString quantity READ quantity WRITE setQuantity NOTIFY changed)
    Q_PROPERTY(QString unitPrice READ unitPrice WRITE setUnitPrice NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
public:
    explicit ProposalStepViewModel(QObject* parent = nullptr);

    // The item name of every language when the capture names no product.
    static QString defaultItemName() { return QStringLiteral("Мебель на заказ"); }

    QString capture() const { return m_capture; }
    void setCapture(const QString& v) { set(m_capture, v); }
    QString enquiry() const { return m_enquiry; }
    void setEnquiry(const QString& v) { set(m_enquiry, v); }
    void setProductHint(const QString& hint) { set(m_itemName, hint.isEmpty() ? defaultItemName() : hint); }
    QString itemName() const { return m_itemName; }
    void setItemName(const QString& v) { set(m_itemName, v); }
    QString description() const { return m_description; }
    void setDescription(const QString& v) { set(m_description, v); }
    QString quantity() const { return m_quantity; }
    void setQuantity(const QString& v) { set(m_quantity, v); }
    QString unitPrice() const { return m_unitPrice; }
    void setUnitPrice(const QString& v) { set(m_unitPrice, v); }
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }

    // "Draft proposal": nothing while a draft runs.
    Q_INVOKABLE void draft();

Q_SIGNALS:
    void changed();

private:
    void set(QString& field, const QString& value);

    QString m_capture;
    QString m_enquiry;
    QString m_itemName = defaultItemName();
    QString m_description;
    QString m_quantity = QStringLiteral("1");
    QString m_unitPrice;
    bool m_busy = false;
    QString m_error;
};

class OrderStepViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString capture READ capture WRITE setCapture NOTIFY changed)
    Q_PROPERTY(QString quotation READ quotation WRITE setQuotation NOTIFY changed)
    // The chosen day; an invalid date while none is chosen. `deliveryDateText` is "" then.
    Q_PROPERTY(QDate deliveryDate READ deliveryDate WRITE setDeliveryDate NOTIFY changed)
    Q_PROPERTY(QString deliveryDateText READ deliveryDateText NOTIFY changed)
    Q_PROPERTY(bool canAccept READ canAccept NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
public:
    explicit OrderStepViewModel(QObject* parent = nullptr);

    QString capture() const { return m_capture; }
    void setCapture(const QString& v);
    QString quotation() const { return m_quotation; }
    void setQuotation(const QString& v);
    QDate deliveryDate() const { return m_date; }
    // A chosen date clears the error.
    void setDeliveryDate(const QDate& date);
    QString deliveryDateText() const { return m_date.isValid() ? ::deliveryDateText(m_date) : QString(); }
    bool canAccept() const { return m_date.isValid() && !m_busy; }
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }

    // The picker's days as yyyy-MM-dd, from the system clock at this moment: {initial, first, last}.
    Q_INVOKABLE QVariantMap pickerBounds() const;
    // The picker's choice, yyyy-MM-dd; anything else changes nothing.
    Q_INVOKABLE void chooseDate(const QString& isoDate) { setDeliveryDate(QDate::fromString(isoDate, Qt::ISODate)); }
    // "Accept and create order".
    Q_INVOKABLE void accept();

Q_SIGNALS:
    void changed();

private:
    QString m_capture;
    QString m_quotation;
    QDate m_date;
    bool m_busy = false;
    QString m_error;
};
