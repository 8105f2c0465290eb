#pragma once
// Audio input and cameras, through the media module (core/media/media_module.h), which is loaded at the
// first question and kept loaded. Where it cannot be loaded, a warning says why once, and there is no
// audio input and no camera.

#include <QAudioFormat>
#include <QVariant>
#include <memory>
#include <optional>

class QIODevice;
class QObject;

namespace media {

// An open audio input: it stops when this goes.
struct AudioInput {
    struct Close {
        void operator()(QObject* input) const;
    };
    std::unique_ptr<QObject, Close> owner;
    QIODevice* device = nullptr;  // the stream to read, owned by `owner`
    QAudioFormat format;          // what `device` delivers
};

bool hasAudioInput();
// The default audio input in `wanted` where it takes that format, else in its preferred one; nothing
// when there is no input or it cannot be opened.
std::optional<AudioInput> openAudioInput(const QAudioFormat& wanted);

bool hasCamera();
// The camera facing away from the user (`rear`) or towards them where there is one, else the default
// one, as QML's Camera takes it; null when there is no camera.
QVariant preferredCamera(bool rear);

}  // namespace media
