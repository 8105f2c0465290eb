#pragma once
// The days a date picker offers, counted from today: it opens some days ahead, and today to 365
// days ahead can be chosen (365 days, not a calendar year). Dates travel to the kit's
// AppDatePicker as yyyy-MM-dd texts.
//
//   const DatePickerBounds bounds = DatePickerBounds::from(QDate::currentDate(), 3);
//   picker.openAt(bounds.initial, bounds.first, bounds.last)   // QML, with toVariantMap()

#include <QDate>
#include <QString>
#include <QVariantMap>

struct DatePickerBounds {
    QDate initial;
    QDate first;
    QDate last;
    bool operator==(const DatePickerBounds&) const = default;

    static constexpr int kDaysOffered = 365;
    static DatePickerBounds from(const QDate& today, int initialDaysAhead);
    // {initial, first, last} as yyyy-MM-dd.
    QVariantMap toVariantMap() const;
};

// A day as it is sent and handed to the picker: yyyy-MM-dd.
QString isoDateText(const QDate& date);
