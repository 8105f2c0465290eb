#include "support/test_main.h"

#include <QQmlEngineExtensionPlugin>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// The test programs' shared `main`: `<program> <test name> [Qt Test arguments]`, where the test name is
// the test file's base name. The test runs under the name of the program it used to be built as
// (<kind>_<test name>): Qt names the application after argv[0], and the application's name keeps apart
// what tests running side by side store under their user's folders.

// The application's QML module, for the tests that load its screens.
Q_IMPORT_QML_PLUGIN(TavrinPlugin)

namespace {

std::map<std::string, testing::TestEntry>& entries()
{
    static std::map<std::string, testing::TestEntry> registered;
    return registered;
}

std::string stemOf(const char* path)
{
    std::string name(path);
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.find('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}

bool clash = false;

}  // namespace

bool testing::registerTestEntry(const char* sourceFile, TestEntry entry)
{
    const bool added = entries().emplace(stemOf(sourceFile), entry).second;
    if (!added) {
        std::fprintf(stderr, "Two tests are named %s\n", stemOf(sourceFile).c_str());
        clash = true;
    }
    return added;
}

int main(int argc, char** argv)
{
    if (clash)
        return 2;
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "Usage: %s <test name> [Qt Test arguments]\nTests in this program:\n", argv[0]);
        for (const auto& [name, entry] : entries())
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    const auto found = entries().find(argv[1]);
    if (found == entries().end()) {
        std::fprintf(stderr, "No test named %s in %s\n", argv[1], argv[0]);
        return 2;
    }
    std::string program(argv[0]);
    const auto slash = program.find_last_of('/');
    program = program.substr(0, slash == std::string::npos ? 0 : slash + 1) + TAVRIN_TEST_KIND "_" + argv[1];
    std::vector<char*> arguments{program.data()};
    for (int i = 2; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    return found->second(static_cast<int>(arguments.size()) - 1, arguments.data());
}
