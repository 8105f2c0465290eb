#pragma once
// The last few searches of one searchable list (its scope), newest first, kept in the preferences
// so the search field can offer them again after a restart.

#include "core/di/container.h"
#include "core/settings/preferences.h"

#include <QString>
#include <QStringList>
#include <memory>

class RecentSearchesNotifier : public di::Notifier<QStringList> {
public:
    static constexpr int maxEntries = 5;
    static constexpr int minLength = 2;  // in user-perceived characters

    RecentSearchesNotifier(QString scope, std::shared_ptr<Preferences> preferences);

    const QString& scope() const { return m_scope; }
    // The preference key of this scope: "search.recent." + scope.
    QString key() const;

    // The stored list of this scope, or an empty one.
    QStringList stored() const;
    // Puts the trimmed query first; an entry that differs only in letter case gives way to it.
    // Queries shorter than two characters are ignored.
    void record(const QString& query);
    void clear();

private:
    QString m_scope;
    std::shared_ptr<Preferences> m_preferences;
};

// One history per scope ("leads", "deals", "customers", ...).
extern const di::Family<di::NotifierProvider<RecentSearchesNotifier>, QString> recentSearchesProvider;
