/*
 * Defines the functions behind the logging categories, each tying a C++ name to the dotted text
 * that filter rules match, so a rule for "tavrin.*" reaches every one here.
 */
#include "core/logging/log_categories.h"

Q_LOGGING_CATEGORY(logApi, "tavrin.api")
Q_LOGGING_CATEGORY(logApp, "tavrin.app")
Q_LOGGING_CATEGORY(logAssistant, "tavrin.assistant")
Q_LOGGING_CATEGORY(logAuth, "tavrin.auth")
Q_LOGGING_CATEGORY(logContact, "tavrin.contact")
Q_LOGGING_CATEGORY(logLists, "tavrin.lists")
Q_LOGGING_CATEGORY(logNavigation, "tavrin.navigation")
Q_LOGGING_CATEGORY(logOutbox, "tavrin.outbox")
Q_LOGGING_CATEGORY(logProfile, "tavrin.profile")
Q_LOGGING_CATEGORY(logPush, "tavrin.push")
Q_LOGGING_CATEGORY(logSearch, "tavrin.search")
Q_LOGGING_CATEGORY(logSettings, "tavrin.settings")
