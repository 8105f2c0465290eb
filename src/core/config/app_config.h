#pragma once
// The build configuration: the server address fixed at build time and the environment name.

#include <QString>
#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>

struct AppConfig {
    QString baseUrl;
    QString environment;
    bool operator==(const AppConfig&) const = default;

    bool isDev() const { return environment == QLatin1String("dev"); }

    // Throws StateError when the address cannot be right for a production build.
    void validate() const;
};

// A programming or configuration error that stops what was started (not a server failure).
class StateError : public std::logic_error {
public:
    explicit StateError(const QString& message) : std::logic_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// How long to wait before trying a failed provider again, given the retries already made;
// nullopt means no further attempt.
std::optional<std::chrono::milliseconds> retryPolicy(int retryCount, const std::exception_ptr& error);
