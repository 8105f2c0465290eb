// Reading a provider that already exists should cost about one hash lookup: measured against a plain
// std::unordered_map lookup of the same size.
#include "core/di/container.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <unordered_map>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    constexpr int kProviders = 200;
    constexpr int kReads = 2'000'000;
    std::vector<std::unique_ptr<di::Provider<int>>> providers;
    for (int i = 0; i < kProviders; ++i)
        providers.push_back(std::make_unique<di::Provider<int>>(QStringLiteral("p"), [i](di::Ref) { return i; }));
    di::Container container;
    for (auto& p : providers)
        container.read(*p);

    std::unordered_map<const void*, int> plain;
    for (auto& p : providers)
        plain[p.get()] = 1;

    using Clock = std::chrono::steady_clock;
    long long sink = 0;
    auto t0 = Clock::now();
    for (int i = 0; i < kReads; ++i)
        sink += container.read(*providers[i % kProviders]);
    auto t1 = Clock::now();
    for (int i = 0; i < kReads; ++i)
        sink += plain.find(providers[i % kProviders].get())->second;
    auto t2 = Clock::now();
    const double c = std::chrono::duration<double, std::nano>(t1 - t0).count() / kReads;
    const double m = std::chrono::duration<double, std::nano>(t2 - t1).count() / kReads;
    std::printf("read of an existing provider: %.1f ns; plain hash lookup: %.1f ns; ratio %.2f (sink %lld)\n", c, m,
                c / m, sink);
    return 0;
}
