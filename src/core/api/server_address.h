#pragma once
// The one rule for where a password, a key or a session may travel: https to any server, plain
// http only to this machine. Sign-in, the workspace claim, the status check before it and the
// HTTP layer itself all ask here, so no path can send secrets readably across a network.

#include <QString>

// "localhost" or a loopback address (127.0.0.0/8, ::1).
bool isLoopbackHost(const QString& host);

// Whether a password or key may be sent to this (normalised) address: https anywhere, plain http
// only to this machine.
bool isSecureServerUrl(const QString& normalisedUrl);
