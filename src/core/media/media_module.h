#pragma once
// The media module: a library of its own, loaded when audio input or a camera is first asked about. It
// alone links Qt Multimedia, whose dozen libraries (the sound server's client and its codecs among
// them) would otherwise be loaded and linked at every start, before the first screen. The program
// reaches it through `core/media/media_library.h`; these are the functions it resolves by name.

class QAudioFormat;
class QIODevice;
class QObject;
class QVariant;

extern "C" {
// Whether the system has a default audio input.
bool tavrin_media_has_audio_input();
// Opens the default audio input for `wanted` where the device takes that format, else in the device's
// preferred one; `format` receives the format it delivers and `device` the stream to read. Answers the
// open input, to be closed with `tavrin_media_close_audio_input`; null when there is no input or it
// cannot be opened.
QObject* tavrin_media_open_audio_input(const QAudioFormat* wanted, QAudioFormat* format, QIODevice** device);
// Stops and deletes an input that `tavrin_media_open_audio_input` opened.
void tavrin_media_close_audio_input(QObject* input);
// Whether the system has a camera.
bool tavrin_media_has_camera();
// The camera facing away from the user (`rear`) or towards them where there is one, else the default
// one: a QVariant holding a QCameraDevice, which QML's Camera takes as its device.
void tavrin_media_preferred_camera(bool rear, QVariant* camera);
}
