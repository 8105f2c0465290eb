#pragma once
// The update feature has its place in the shell but is inert: nothing sets the state, and the
// banner renders nothing.

#include "core/di/container.h"

#include <QString>

struct UpdateState {
    QString version;
    QString notes;
    QString url;
    bool operator==(const UpdateState&) const = default;
};

class UpdateController : public di::Notifier<UpdateState> {
public:
    UpdateState build() const { return UpdateState{}; }
};

extern const di::NotifierProvider<UpdateController> updateControllerProvider;
