#pragma once
// The text catalogues as the application reads them: tables made at build time by
// compile_texts.py (the catalogue files themselves are checked by Catalogue::load in the tests).

#include <QStringView>
#include <algorithm>

namespace l10n::compiled {

struct Text {
    const char16_t* data;  // null where the catalogue has no text
    int size;

    bool present() const { return data != nullptr; }
    QStringView view() const { return QStringView(data, size); }
};

// The keys, sorted by UTF-16 code unit, and for each supported language (in the order of
// supportedLanguages()) its patterns indexed like the keys.
extern const int keyCount;
extern const Text* const keys;
extern const Text* const patterns[3];

// The index of `key` in keys, or -1.
inline int indexOf(QStringView key)
{
    const Text* end = keys + keyCount;
    const Text* found = std::lower_bound(keys, end, key, [](const Text& k, QStringView wanted) {
        return QStringView(k.view()).compare(wanted) < 0;
    });
    return found != end && found->view() == key ? int(found - keys) : -1;
}

}  // namespace l10n::compiled
