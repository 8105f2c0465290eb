#pragma once
// The HTTP clients and the server gateway as the container hands them out.

#include "core/api/frappe_client.h"
#include "core/api/http_client.h"
#include "core/di/container.h"

#include <memory>

// The plain client: the shared options only, no base address, no credentials, no handlers. Made
// once and kept for the whole run; sign-in, registration and provisioning talk through it.
extern const di::Provider<std::shared_ptr<HttpClient>> authHttpClientProvider;

// The client of every signed-in call. Without a session it talks to the build's server
// (appConfigProvider) without credentials. Defined by the composition (app/composition.cpp): it joins
// the session, the client and the outbox, which this layer knows nothing of.
extern const di::Provider<std::shared_ptr<HttpClient>> httpClientProvider;

// A FrappeClient over httpClientProvider; rebuilt with it.
extern const di::Provider<std::shared_ptr<FrappeClient>> frappeClientProvider;

// Whether a failed exchange means the server refused the credentials: a 401, or the 403 with
// "session_expired" that a real server gives for an expired or unknown session.
bool credentialsRefused(const TransportError& error);
