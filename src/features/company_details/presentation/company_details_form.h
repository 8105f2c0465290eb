#pragma once
// The rules of the company details form, apart from its view model: the fields' checks, the record a
// save sends, and the text a failed save shows.
//
//   const QString key = companyDetailsFieldCheck(CompanyDetailsField::bin, text);   // "" passes
//   const CompanyDetails toSave = companyDetailsToSave(loaded, texts);

#include "features/company_details/domain/company_details.h"

#include <QMap>
#include <QString>
#include <exception>
#include <optional>

class AppLocalizations;

// The form's fields, top to bottom; `name` is shown only.
enum class CompanyDetailsField { name, bin, city, address, phone, email, website, bankName, bankAccount, bik };

// The name QML and the view model use for a field ("bankAccount"), and back (nullopt for none).
QString companyDetailsFieldName(CompanyDetailsField field);
std::optional<CompanyDetailsField> companyDetailsFieldNamed(const QString& name);

// The catalogue key of a field's message, "" when the text passes. Only the BIN, the e-mail, the IBAN
// and the BIC are checked; an empty (or blank) text passes every check.
QString companyDetailsFieldCheck(CompanyDetailsField field, const QString& text);

// The IBAN as it is sent: every white-space character gone (tabs and no-break spaces too).
QString compactIban(const QString& text);

// The record a save sends: `company` and `name` as loaded; the other fields' texts trimmed, the IBAN
// compacted; letters keep the case they were typed in. A field missing from `texts` is empty.
CompanyDetails companyDetailsToSave(const CompanyDetails& loaded, const QMap<CompanyDetailsField, QString>& texts);

// What the error box says after a failed save: a refusal's own text, or the error view's refusal text
// in the active language when the server said nothing; any other server failure its text; any other
// error its own words. Never an empty box.
QString companyDetailsFailureText(const std::exception_ptr& error, const AppLocalizations& l10n);
