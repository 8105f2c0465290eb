#include "core/platform/shared_library.h"

#include <QFile>

#include <dlfcn.h>

namespace desktop {

SharedLibrary::SharedLibrary(const QString& file) : m_file(file)
{
    // Called from the program's own code, so the loader also looks in the program's run path (the
    // folder the program is installed in, where its own modules lie).
    m_handle = dlopen(QFile::encodeName(file).constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!m_handle)
        m_error = QString::fromLocal8Bit(dlerror());
}

void* SharedLibrary::address(const char* symbol)
{
    if (!m_handle)
        return nullptr;
    void* const found = dlsym(m_handle, symbol);
    if (!found && m_error.isEmpty())
        m_error = QStringLiteral("%1 lacks %2").arg(m_file, QLatin1String(symbol));
    return found;
}

void SharedLibrary::unload()
{
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
}

}  // namespace desktop
