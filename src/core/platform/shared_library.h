#pragma once
// Libraries the program is not linked with, loaded when first used: each brings more libraries of its
// own, and a start that does not need one should not load it. A library stays loaded for the rest of
// the run once loaded (its types or threads may outlive any one user).

#include <QString>

namespace desktop {

class SharedLibrary {
public:
    // `file` as the dynamic loader takes it: a file name with its version ("libgio-2.0.so.0"), looked
    // for in the program's own run path, then in the system's folders; or a path.
    explicit SharedLibrary(const QString& file);

    bool loaded() const { return m_handle != nullptr; }
    // Why the library did not load, or which function it lacks.
    const QString& error() const { return m_error; }

    // Looks `symbol` up into `function`, null when the library lacks it.
    template <class F>
    void resolve(F& function, const char* symbol)
    {
        function = reinterpret_cast<F>(address(symbol));
    }
    // Whether the library loaded and had every function asked for so far.
    bool complete() const { return loaded() && m_error.isEmpty(); }
    // Lets the library go: for one found wanting, whose functions will not be called.
    void unload();

private:
    void* address(const char* symbol);

    QString m_file;
    void* m_handle = nullptr;
    QString m_error;
};

}  // namespace desktop
