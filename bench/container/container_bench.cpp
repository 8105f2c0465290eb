// Reading a provider that already exists should cost about one hash lookup: measured against a plain
// std::unordered_map lookup of the same size. The providers are constants, as the program's are.
#include "core/di/container.h"

#include <QCoreApplication>
#include <array>
#include <chrono>
#include <cstdio>
#include <unordered_map>
#include <utility>

namespace {

constexpr int kProviders = 200;

// Each i makes a separate constant object that returns its own number. They all carry the name
// "p"; the plain map in main tells them apart by address.
template <int i>
constinit const di::Provider<int> numberProvider(u"p", [](di::Ref) { return i; });

template <int... i>
constexpr std::array<const di::Provider<int>*, sizeof...(i)> providersOf(std::integer_sequence<int, i...>)
{
    return {&numberProvider<i>...};
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    constexpr int kReads = 2'000'000;
    constexpr auto providers = providersOf(std::make_integer_sequence<int, kProviders>());
    di::Container container;
    // The first read of each provider happens here, outside the timed loops, which then measure
    // providers that already exist.
    for (const auto* p : providers)
        container.read(*p);

    std::unordered_map<const void*, int> plain;
    for (const auto* p : providers)
        plain[p] = 1;

    using Clock = std::chrono::steady_clock;
    // Both loops add to a sum that is printed, so the compiler cannot drop the lookups. 2,000,000
    // reads are 10,000 rounds over 0 to 199, which makes 199,000,000; the map adds 2,000,000 ones,
    // for 201,000,000 in all.
    long long sink = 0;
    auto t0 = Clock::now();
    for (int i = 0; i < kReads; ++i)
        sink += container.read(*providers[i % kProviders]);
    auto t1 = Clock::now();
    for (int i = 0; i < kReads; ++i)
        sink += plain.find(providers[i % kProviders])->second;
    auto t2 = Clock::now();
    const double c = std::chrono::duration<double, std::nano>(t1 - t0).count() / kReads;
    const double m = std::chrono::duration<double, std::nano>(t2 - t1).count() / kReads;
    std::printf("read of an existing provider: %.1f ns; plain hash lookup: %.1f ns; ratio %.2f (sink %lld)\n", c, m,
                c / m, sink);
    return 0;
}
