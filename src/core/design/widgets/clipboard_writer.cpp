/*
 * Writes text to the system clipboard, first checking for a QGuiApplication, because
 * QGuiApplication::clipboard() relies on one.
 */
#include "core/design/widgets/clipboard_writer.h"

#include <QClipboard>
#include <QGuiApplication>

bool ClipboardWriter::copy(const QString& text) const
{
    QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard)
        return false;
    clipboard->setText(text, QClipboard::Clipboard);
    return true;
}
