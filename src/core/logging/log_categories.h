#pragma once
// One logging category per area, so that a run can be told to show one area's messages only:
//   QT_LOGGING_RULES="tavrin.*.debug=false;tavrin.outbox.debug=true"
// A new area adds its line here and in the .cpp file.

#include <QLoggingCategory>

// The type a view model or a detached task is given to say where its messages go.
using LogCategory = const QLoggingCategory& (*)();

Q_DECLARE_LOGGING_CATEGORY(logApi)
Q_DECLARE_LOGGING_CATEGORY(logApp)
Q_DECLARE_LOGGING_CATEGORY(logAssistant)
Q_DECLARE_LOGGING_CATEGORY(logAuth)
Q_DECLARE_LOGGING_CATEGORY(logContact)
Q_DECLARE_LOGGING_CATEGORY(logContainer)
Q_DECLARE_LOGGING_CATEGORY(logDashboard)
Q_DECLARE_LOGGING_CATEGORY(logDesign)
Q_DECLARE_LOGGING_CATEGORY(logEnquiry)
Q_DECLARE_LOGGING_CATEGORY(logEvents)
Q_DECLARE_LOGGING_CATEGORY(logFonts)
Q_DECLARE_LOGGING_CATEGORY(logHttp)
Q_DECLARE_LOGGING_CATEGORY(logItems)
Q_DECLARE_LOGGING_CATEGORY(logL10n)
Q_DECLARE_LOGGING_CATEGORY(logLists)
Q_DECLARE_LOGGING_CATEGORY(logNavigation)
Q_DECLARE_LOGGING_CATEGORY(logNotifications)
Q_DECLARE_LOGGING_CATEGORY(logOutbox)
Q_DECLARE_LOGGING_CATEGORY(logProduction)
Q_DECLARE_LOGGING_CATEGORY(logProfile)
Q_DECLARE_LOGGING_CATEGORY(logPush)
Q_DECLARE_LOGGING_CATEGORY(logRealtime)
Q_DECLARE_LOGGING_CATEGORY(logSales)
Q_DECLARE_LOGGING_CATEGORY(logSearch)
Q_DECLARE_LOGGING_CATEGORY(logSettings)
Q_DECLARE_LOGGING_CATEGORY(logTasks)
Q_DECLARE_LOGGING_CATEGORY(logTeam)
Q_DECLARE_LOGGING_CATEGORY(logAdminStats)
Q_DECLARE_LOGGING_CATEGORY(logToday)
